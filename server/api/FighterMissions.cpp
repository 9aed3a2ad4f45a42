// The fighters' missions: level goals for each fighter, and the road of missions by which new fighters join. A
// fighter's level clears them, so they are set afresh whenever missions are looked at, not counted by calls.

#include <algorithm>

#include "base/Enum.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"
#include "server/api/Rewards.h"

using namespace AppDataConst;
using namespace AppTableNameDef;

namespace Api {
namespace {

Json FindRow(Catalog& catalog, const std::string& table, int id) {
    for (const Json& row : catalog.GetRows(table)) {
        if (row["id"].AsInt32() == id) return row;
    }
    return Json();
}

/// A fighter not owned is at level 0.
int GetCharaLevel(const Player& player, const Json& master) {
    const std::optional<Json> chara = player.FindRow(USER_CHARA, {{"chara_id", master["chara_id"]}});
    return chara ? (*chara)["level"].AsInt32() : 0;
}

std::optional<Json> FindUserMission(const Player& player, eMissionType type, const Json& mission_id) {
    return player.FindRow(USER_MISSION, {{"mission_type", ToInt(type)}, {"mission_id", mission_id}});
}

/// An entry mission waits for the one before it to be collected.
bool IsEntryOpen(const Player& player, const Json& master) {
    const int before = master["open_cond_mission_id1"].AsInt32();
    if (before == 0) return true;
    const std::optional<Json> row = FindUserMission(player, eMissionType::CharaEntry, before);
    return row && (*row)["mission_state"] == ToInt(eMissionState::ReceivesAlready);
}

/// A row for each mission, and its state by the level now. A collected one stays so.
void Keep(Player& player, eMissionType type, const Json& master, bool is_open) {
    const std::optional<Json> row = FindUserMission(player, type, master["id"]);
    if (row && (*row)["mission_state"] == ToInt(eMissionState::ReceivesAlready)) return;

    const bool cleared = is_open && GetCharaLevel(player, master) >= master["accomplish_num"].AsInt32();
    const int state = ToInt(cleared ? eMissionState::Cleared : eMissionState::NotCleared);
    if (row) {
        player.Update(USER_MISSION, *row, {{"mission_state", state}});
    } else {
        player.Insert(USER_MISSION,
                      {{"mission_id", master["id"]}, {"mission_type", ToInt(type)}, {"mission_state", state}});
    }
}

eMissionCharaEntryResult Enter(Call& call, int64_t id) {
    using enum eMissionCharaEntryResult;
    Player& player = call.GetPlayer();
    const std::optional<Json> row = player.FindRow(USER_MISSION, {{"id", id}});
    if (!row || (*row)["mission_type"] != ToInt(eMissionType::CharaEntry)) return UserMissionIdNotFound;
    const Json master = FindCharaEntryMission(call.catalog, (*row)["mission_id"].AsInt32());
    if (master.IsNull()) return CharaEntryMasterNotFound;

    const int state = (*row)["mission_state"].AsInt32();
    if (state == ToInt(eMissionState::ReceivesAlready)) return AlreadyDone;
    if (state != ToInt(eMissionState::Cleared)) return NotClearedMission;

    // A fighter that the player has already stays as it is.
    if (!player.FindRow(USER_CHARA, {{"chara_id", master["entry_chara_id"]}})) {
        player.Insert(USER_CHARA, {{"chara_id", master["entry_chara_id"]}, {"level", 1}});
    }
    player.Update(USER_MISSION, *row, {{"mission_state", ToInt(eMissionState::ReceivesAlready)}});
    // The missions behind it open, and the new fighter's own may already be met.
    UpdateMissions(player, call.catalog, call.now);
    return Success;
}

} // namespace

Json FindCharaMission(Catalog& catalog, int mission_id) {
    return FindRow(catalog, MASTER_MISSION_CHARA, mission_id);
}

Json FindCharaEntryMission(Catalog& catalog, int mission_id) {
    return FindRow(catalog, MASTER_MISSION_CHARA_ENTRY, mission_id);
}

int GetCharaMissionProgress(Player& player, Catalog& catalog, const Json& user_mission) {
    const Json master = FindCharaMission(catalog, user_mission["mission_id"].AsInt32());
    return master.IsNull() ? 0 : GetCharaLevel(player, master);
}

int GetCharaEntryMissionProgress(Player& player, Catalog& catalog, const Json& user_mission) {
    const Json master = FindCharaEntryMission(catalog, user_mission["mission_id"].AsInt32());
    return master.IsNull() ? 0 : GetCharaLevel(player, master);
}

void UpdateCharaMissions(Player& player, Catalog& catalog, DateTime) {
    for (const Json& master : catalog.GetRows(MASTER_MISSION_CHARA)) {
        if (master["delete_flg"].AsInt32() == 0) Keep(player, eMissionType::Character, master, true);
    }
}

/// Only the road of the player's own route, within its dates. An account begins on the first route and takes its own
/// at the tutorial's tag select, so what it holds of another road, and hasn't collected, goes.
void UpdateCharaEntryMissions(Player& player, Catalog& catalog, DateTime now) {
    const Json root = player.GetUserData()["chara_entry_root_type"];
    for (const Json& row : player.GetRows(USER_MISSION)) {
        if (row["mission_type"] != ToInt(eMissionType::CharaEntry) ||
            row["mission_state"] == ToInt(eMissionState::ReceivesAlready))
            continue;
        const Json master = FindCharaEntryMission(catalog, row["mission_id"].AsInt32());
        if (!master.IsNull() && master["chara_entry_root_type"] != root) player.Delete(USER_MISSION, row);
    }
    for (const Json& master : catalog.GetRows(MASTER_MISSION_CHARA_ENTRY)) {
        if (master["chara_entry_root_type"] != root || !IsOpenAt(master, now)) continue;
        Keep(player, eMissionType::CharaEntry, master, IsEntryOpen(player, master));
    }
}

void UserMissionCharaEntry(Call& call) {
    const std::vector<int64_t> ids = GetIdList(call, "user_mission_ids");
    Player& player = call.GetPlayer();
    UpdateMissions(player, call.catalog, call.now);

    Json results = Json::MakeArray();
    for (const int64_t id : ids) {
        results.Append(
            Json::MakeObject({{"user_mission_id", id}, {"mission_chara_entry_result", ToInt(Enter(call, id))}}));
    }
    call.SetResult("mission_chara_entry_list", std::move(results));
}

} // namespace Api
