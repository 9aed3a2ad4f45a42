// The server's own accounts, which stand in for players that aren't there. Each is made as a new player's is, then
// brought to the rank at which every ranked mode is open, the convention's qualifiers as well as the rank stadium,
// with its tutorial behind it, and kept under a Vorpa ID: the game that plays it takes it over as a player takes over
// a moved account.

#include <algorithm>

#include "base/Digest.h"
#include "base/Enum.h"
#include "base/Format.h"
#include "base/Text.h"
#include "schema/AppConstDef.h"
#include "schema/AppTableNameDef.h"
#include "server/Catalog.h"
#include "server/Store.h"
#include "server/api/Api.h"
#include "server/api/Names.h"
#include "server/api/Player.h"

using namespace AppDataConst;
using namespace AppTableNameDef;

namespace Api {

namespace {

/// The server's own record of its stand-ins, one row each, belonging to nobody.
constexpr int64_t NOBODY = 0;
constexpr char STAND_INS[] = "stand_in";

/// Names that a player could have taken: a stand-in passes for one.
constexpr const char* STAND_IN_NAMES[] = {"Ferro Quin", "Misty Tarn", "Basalt Ox",  "Juni Vale",
                                          "Tal Finch",  "Cinder Imp", "Orrin Gale", "Pella Rook"};

constexpr const char* TUTORIAL_STEPS[] = {"tutorial", "help"};

constexpr int UUID_BYTES = 16;

/// As a new player's game would make it, on a device that no game will use.
int64_t MakeAccount(Store& store, Catalog& catalog, DateTime now) {
    const Json params =
        Json::MakeObject({{"uuid", ToHex(MakeSecureRandomBytes(UUID_BYTES))}, {"login_type", ToInt(eLoginType::New)}});
    const Json reply = Answer("Login", params, store, catalog, now);
    const int64_t user_id = reply["user_id"].IsInteger() ? reply["user_id"].AsInt64() : 0;
    if (user_id == 0) throw std::runtime_error("a stand-in's account could not be made: " + reply.Dump());
    return user_id;
}

/// The rank at which the last of the ranked modes opens.
int GetOpenRank(Catalog& catalog) {
    int rank = 1;
    for (const char* mode : {AppConstDef::PLAYER_RANK_FOR_RANKSTADIUM, AppConstDef::PLAYER_RANK_FOR_CONVENTION})
        rank = std::max(rank, ParseInt(catalog.GetConstant(mode)).value_or(1));
    return rank;
}

/// A stand-in below the rank at which the ranked modes open, as one kept from before a mode came, is brought up to it.
void RaiseToOpenRank(Player& player, Catalog& catalog) {
    const int open_rank = GetOpenRank(catalog);
    const Json user = player.GetUserData();
    if (user["player_level"].AsInt32() < open_rank)
        player.Update(USER_DATA, user, {{"player_level", open_rank}, {"player_exp", 0}});
}

void Rename(Player& player, int slot) {
    player.Update(USER_DATA, player.GetUserData(), {{"player_name", STAND_IN_NAMES[slot % std::size(STAND_IN_NAMES)]}});
}

/// A stand-in kept from before whose name a player could not have taken, as one named when names were longer, takes
/// its slot's name.
void KeepNameFit(Player& player, int slot) {
    if (Names::CheckPlayerName(player.GetUserData()["player_name"].AsString()) != Names::PlayerNameFault::None)
        Rename(player, slot);
}

/// Its name, the rank at which the ranked modes open, and no tutorial left to play.
void Prepare(Store& store, Catalog& catalog, DateTime now, int64_t user_id, int slot) {
    Player player(store, user_id, now);
    Rename(player, slot);
    RaiseToOpenRank(player, catalog);
    for (const char* step : TUTORIAL_STEPS) {
        player.Put(USER_TUTORIAL_PROG, {{"tutorial_ident", step}}, {{"tutorial_done", ToInt(eTutorialDone::Cleared)}});
    }
}

} // namespace

std::vector<StandIn> KeepStandIns(Store& store, Catalog& catalog, DateTime now, int count) {
    std::vector<StandIn> stand_ins(count);
    std::vector<bool> is_there(count);
    for (const Json& row : store.GetRows(NOBODY, STAND_INS)) {
        const int slot = row["slot"].AsInt32();
        if (slot < 0 || slot >= count || !store.FindAccount(row["user_id"].AsInt64())) continue;
        stand_ins[slot] = {row["user_id"].AsInt64(), row["id_name"].AsString()};
        is_there[slot] = true;
        store.Transact([&] {
            Player player(store, stand_ins[slot].user_id, now);
            RaiseToOpenRank(player, catalog);
            KeepNameFit(player, slot);
        });
    }
    for (int slot = 0; slot < count; ++slot) {
        if (is_there[slot]) continue;
        const int64_t user_id = MakeAccount(store, catalog, now);
        stand_ins[slot] = {user_id, Format("stand-in-{0}", user_id)};
        store.Transact([&] {
            Prepare(store, catalog, now, user_id, slot);
            store.AddRow(
                NOBODY, STAND_INS,
                Json::MakeObject({{"slot", slot}, {"user_id", user_id}, {"id_name", stand_ins[slot].id_name}}));
        });
    }
    return stand_ins;
}

std::vector<int64_t> GetStandInUserIds(Store& store) {
    std::vector<int64_t> user_ids;
    for (const Json& row : store.GetRows(NOBODY, STAND_INS)) {
        const int64_t user_id = row["user_id"].AsInt64();
        if (store.FindAccount(user_id)) user_ids.push_back(user_id);
    }
    return user_ids;
}

} // namespace Api
