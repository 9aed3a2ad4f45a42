// Brings every player of a stopped server up to a rank, as the championship's wins would, with the tutorial behind
// them: for journeys that start where those wins lead.
//   journey-raise-rank DATA_FOLDER RANK

#include <cstdlib>
#include <iostream>

#include "base/Enum.h"
#include "base/Text.h"
#include "schema/AppDataConst.h"
#include "schema/AppTableNameDef.h"
#include "server/Store.h"
#include "server/api/Player.h"

int main(int argc, char** argv) {
    using namespace AppTableNameDef;
    const std::optional<int> rank = argc == 3 ? ParseInt(argv[2]) : std::nullopt;
    if (!rank) {
        std::cerr << "journey-raise-rank DATA_FOLDER RANK\n";
        return EXIT_FAILURE;
    }
    try {
        Store store(std::filesystem::path(argv[1]) / "private" / "server.db");
        store.Transact([&] {
            for (const auto& [user_id, user] : store.GetAllRows(USER_DATA)) {
                if (user["player_level"].AsInt32() >= *rank) continue;
                Player player(store, user_id, DateTime::SystemUtcNow() + AppDataConst::SERVER_TIME_ZONE);
                player.Update(USER_DATA, user, {{"player_level", *rank}, {"player_exp", 0}});
                player.Put(USER_TUTORIAL_PROG, {{"tutorial_ident", "tutorial"}},
                           {{"tutorial_done", ToInt(AppDataConst::eTutorialDone::Cleared)}});
            }
        });
    } catch (const std::exception& error) {
        std::cerr << "journey-raise-rank: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
