// The server's own accounts, which stand in for players that aren't there. Each is made as a new player's is, then
// brought to the rank at which every ranked mode is open, the convention's qualifiers as well as the rank stadium,
// with its tutorial behind it, and kept under a Vorpa ID: the game that plays it takes it over as a player takes over
// a moved account.

#include <algorithm>

#include "base/Digest.h"
#include "base/Enum.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Text.h"
#include "schema/AppConstDef.h"
#include "schema/AppTableNameDef.h"
#include "server/Catalog.h"
#include "server/Store.h"
#include "server/api/Api.h"
#include "server/api/Names.h"
#include "server/api/Player.h"
#include "server/api/Ranked.h"

using namespace AppDataConst;
using namespace AppTableNameDef;

namespace Api {

namespace {

/// The server's own record of its stand-ins, one row each, belonging to nobody.
constexpr int64_t NOBODY = 0;
constexpr char STAND_INS[] = "stand_in";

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

/// A name that a player could have taken, as the slot's look gives it; one of its own without a look.
std::string NameOf(const StandInLook* look, int slot) {
    return look && !look->name.empty() ? look->name : Format("Stand-in {0}", slot + 1);
}

void Rename(Player& player, const StandInLook* look, int slot) {
    player.Update(USER_DATA, player.GetUserData(), {{"player_name", NameOf(look, slot)}});
}

/// A stand-in kept from before whose name a player could not have taken, as one named when names were longer, takes
/// its slot's name.
void KeepNameFit(Player& player, const StandInLook* look, int slot) {
    if (Names::CheckPlayerName(player.GetUserData()["player_name"].AsString()) != Names::PlayerNameFault::None)
        Rename(player, look, slot);
}

/// The words of its title, each a word that the content has at that place in a title; like a player, it owns only
/// the word that begins it. A word that the content lacks leaves that place as it was.
void TakeTitle(Player& player, Catalog& catalog, const StandInLook& look) {
    constexpr const char* COLUMNS[] = {"rankname_id1", "rankname_id2", "rankname_id3"};
    Json::Map chosen;
    for (size_t place = 0; place < look.title.size(); ++place) {
        const Json word = FindById(catalog, MASTER_RANKNAME, look.title[place]);
        if (word.IsNull() || word["rankname_pos"].AsInt32() != ToInt(eRanknamePos::First) + static_cast<int>(place)) {
            Log::Warning(Format("a stand-in's title has no word {0} at place {1}", look.title[place], place + 1));
            continue;
        }
        if (place == 0) player.Put(USER_RANKNAME, {{"rankname_id", look.title[place]}}, {{"num", 1}});
        chosen.emplace_back(COLUMNS[place], look.title[place]);
    }
    if (!chosen.empty()) player.Update(USER_DATA, player.GetUserData(), chosen);
}

/// Its current team: the look's two fighters, each one of its own, under the look's name.
void TakeTeam(Player& player, Catalog& catalog, const StandInLook& look) {
    const int deck = player.GetUserData()["cur_deck_idx"].AsInt32();
    std::vector<int64_t> fighters;
    for (const int chara_id : look.fighters) {
        if (FindById(catalog, MASTER_CHARA, chara_id).IsNull()) {
            Log::Warning(Format("a stand-in's team has no fighter {0}", chara_id));
            return;
        }
        const std::optional<Json> own = player.FindRow(USER_CHARA, {{"chara_id", chara_id}});
        fighters.push_back(own ? (*own)["id"].AsInt64()
                               : player.Insert(USER_CHARA, {{"chara_id", chara_id}, {"level", 1}})["id"].AsInt64());
    }
    for (int slot = 0; slot < std::ssize(fighters); ++slot) {
        player.Put(USER_DECK_SET, {{"deck_idx", deck}, {"deck_slot_idx", slot}}, {{"user_chara_id", fighters[slot]}});
    }
    if (!look.team_name.empty()) player.Put(USER_DECK, {{"deck_idx", deck}}, {{"deck_name", look.team_name}});
}

void TakeLook(Player& player, Catalog& catalog, const StandInLook* look) {
    if (!look) return;
    TakeTitle(player, catalog, *look);
    TakeTeam(player, catalog, *look);
}

/// Its name, the rank at which the ranked modes open, and no tutorial left to play.
void Prepare(Store& store, Catalog& catalog, DateTime now, int64_t user_id, const StandInLook* look, int slot) {
    Player player(store, user_id, now);
    Rename(player, look, slot);
    TakeLook(player, catalog, look);
    RaiseToOpenRank(player, catalog);
    for (const char* step : TUTORIAL_STEPS) {
        player.Put(USER_TUTORIAL_PROG, {{"tutorial_ident", step}}, {{"tutorial_done", ToInt(eTutorialDone::Cleared)}});
    }
}

} // namespace

std::vector<StandInLook> ReadStandInLooks(const std::filesystem::path& file) {
    const std::optional<Bytes> text = ReadFile(file);
    const std::optional<Json> entries = text ? Json::Parse(*text) : std::nullopt;
    if (!entries || !entries->IsArray()) throw std::runtime_error(file.string() + " holds no list of stand-ins");
    std::vector<StandInLook> looks;
    for (const Json& entry : entries->Items()) {
        const Json& title = entry["title"];
        const Json& fighters = entry["fighters"];
        if (!entry["name"].IsString() || !entry["team"].IsString() || !title.IsArray() || title.Items().size() != 3 ||
            !fighters.IsArray() || fighters.Items().size() != 2) {
            throw std::runtime_error(
                Format("{0}: stand-in {1} needs a name, a title of three words, a team and two "
                       "fighters",
                       file.string(), looks.size() + 1));
        }
        StandInLook& look =
            looks.emplace_back(StandInLook{.name = entry["name"].AsString(), .team_name = entry["team"].AsString()});
        for (size_t i = 0; i < look.title.size(); ++i) look.title[i] = title.Items()[i].AsInt32();
        for (size_t i = 0; i < look.fighters.size(); ++i) look.fighters[i] = fighters.Items()[i].AsInt32();
    }
    return looks;
}

std::vector<StandIn> KeepStandIns(Store& store, Catalog& catalog, DateTime now, int count,
                                  std::span<const StandInLook> looks) {
    const auto look_of = [&](int slot) { return slot < std::ssize(looks) ? &looks[slot] : nullptr; };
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
            KeepNameFit(player, look_of(slot), slot);
            TakeLook(player, catalog, look_of(slot));
        });
    }
    for (int slot = 0; slot < count; ++slot) {
        if (is_there[slot]) continue;
        const int64_t user_id = MakeAccount(store, catalog, now);
        stand_ins[slot] = {user_id, Format("stand-in-{0}", user_id)};
        store.Transact([&] {
            Prepare(store, catalog, now, user_id, look_of(slot), slot);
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
