// What battles pay: the game rewards that a battle draws, and the experience that raises the player's rank.

#include "server/api/Winnings.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "base/Enum.h"
#include "base/Random.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Call.h"

using namespace AppDataConst;
using namespace AppTableNameDef;

namespace Api {

Json::List DrawGameRewards(Catalog& catalog, int64_t target_id, Random& random) {
    // The map keeps the groups in ascending group_no, which fixes the order in which they draw
    // from random and in which their rows are returned.
    std::map<int, Json::List> groups;
    for (const Json& row : catalog.GetRows(MASTER_GAME_REWARD)) {
        if (row["target_id"].AsInt64() == target_id && row["delete_flg"].AsInt32() == 0)
            groups[row["group_no"].AsInt32()].push_back(row);
    }
    Json::List drawn;
    constexpr int STEPS = 1'000'000;
    for (const auto& [group, rows] : groups) {
        const double total = std::accumulate(rows.begin(), rows.end(), 0.0, [](double sum, const Json& row) {
            return sum + row["item_probe"].AsReal();
        });
        // A group whose weights add up to nothing gives no row and uses up no random number.
        if (total <= 0) continue;
        // Scaled to the group's own total, so the weights need not add up to 1 or 100: with
        // weights 1 and 3, a step of 500,000 gives 2, which falls to 1 and then to -2, so the
        // second row is drawn.
        double pick = random.Range(0, STEPS) * total / STEPS;
        for (const Json& row : rows) {
            pick -= row["item_probe"].AsReal();
            // Strictly below zero, so that a row of weight 0 is not drawn even when pick is 0.
            if (pick < 0) {
                drawn.push_back(row);
                break;
            }
        }
    }
    return drawn;
}

const Json* FindRankRow(Catalog& catalog, int rank) {
    const Json::List& ranks = catalog.GetRows(MASTER_PLAYER_PARAM);
    const auto found = std::ranges::find_if(ranks, [&](const Json& row) { return row["rank"].AsInt32() == rank; });
    return found == ranks.end() ? nullptr : &*found;
}

int GetFollowLimit(Catalog& catalog, int rank) {
    const Json* row = FindRankRow(catalog, rank);
    return row ? (*row)["follow_num_max"].AsInt32() : 0;
}

void AddExperience(Call& call, int gained) {
    Player& player = call.GetPlayer();
    const Json user = player.GetUserData();
    int rank = user["player_level"].AsInt32();
    int64_t exp = user["player_exp"].AsInt64() + gained;
    // A rank passed sets the limit to its own figure, the one that the rank-up box announces, also for an account made
    // when the limit was one figure for all.
    int follow_max = user["follow_num_max"].AsInt32();
    int gems = 0;
    const auto row_of = [&](int r) { return FindRankRow(call.catalog, r); };
    // Needs the next rank's row as well, so at the table's last rank the experience just piles up,
    // and row_of(rank) below is never null. With next_exp 100 at rank 1 and 150 at rank 2, 270 at
    // rank 1 ends as 20 at rank 3, if that rank asks for more.
    for (const Json* row = row_of(rank); row && row_of(rank + 1); row = row_of(rank)) {
        const int64_t next = (*row)["next_exp"].AsInt64();
        // A next_exp of 0 would otherwise pass the rank at no cost.
        if (next <= 0 || exp < next) break;
        exp -= next;
        ++rank;
        const Json& reached = *row_of(rank);
        gems += reached["gem_num"].AsInt32();
        if (const int limit = reached["follow_num_max"].AsInt32(); limit > 0) follow_max = limit;
    }
    // Written once after the loop, so no rank in between is stored.
    player.Update(USER_DATA, user, {{"player_level", rank}, {"player_exp", exp}, {"follow_num_max", follow_max}});
    if (gems > 0)
        player.Grant(
            Json::MakeObject({{"item_kind", ToInt(eItemKind::FreeGem)}, {"item_id", 0}, {"item_amount", gems}}));
}

// Copies just these item fields, so a drawn row's weight and group stay out of the entry.
Json MakeGameReward(eIngameRewardType type, const Json& item) {
    return Json::MakeObject({{"ingame_reward_type", ToInt(type)},
                             {"item_kind", item["item_kind"]},
                             {"item_id", item["item_id"]},
                             {"item_amount", item["item_amount"]}});
}

} // namespace Api
