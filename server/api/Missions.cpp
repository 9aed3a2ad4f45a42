// Missions: every player has a row for each open one, and the server counts what its calls see toward them.

#include <algorithm>

#include "base/Enum.h"
#include "base/Format.h"
#include "base/Text.h"
#include "schema/AppDataUtil.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"
#include "server/api/Rewards.h"

using namespace AppDataConst;
using namespace AppTableNameDef;

namespace Api {

namespace {

/// The progress of each of the player's counted missions, and since when it counts.
const std::string PROGRESS_TABLE = "mission_progress";

constexpr size_t MAX_IDS = 50;

Json FindMission(Catalog& catalog, int mission_id) {
    for (const Json& row : catalog.GetRows(MASTER_MISSION)) {
        if (row["id"].AsInt32() == mission_id) return row;
    }
    return Json();
}

// Null when the mission has no progress row, which UpdateMissions and CountForMissions take as a
// sign to leave the mission alone.
Json FindProgress(Player& player, const Json& user_mission) {
    return player.FindRow(PROGRESS_TABLE, {{"user_mission_id", user_mission["id"]}}).value_or(Json());
}

int GetCountedProgress(Player& player, Catalog&, const Json& user_mission) {
    return FindProgress(player, user_mission)["progress"].AsInt32();
}

/// The types that the server keeps, and how it treats each.
constexpr MissionKind MISSION_KINDS[] = {
    {eMissionType::Main, FindMission, GetCountedProgress},
    {eMissionType::Weekly, FindMission, GetCountedProgress},
    {eMissionType::Limited, FindMission, GetCountedProgress},
    {eMissionType::Character, FindCharaMission, GetCharaMissionProgress, UpdateCharaMissions},
    // Collected through UserMissionCharaEntry, which makes the fighter.
    {eMissionType::CharaEntry, FindCharaEntryMission, GetCharaEntryMissionProgress, UpdateCharaEntryMissions, false},
};

// The pointer goes into the constant table above, so it stays valid; null means a type that the
// server doesn't keep.
const MissionKind* FindKind(int type) {
    const auto kind = std::ranges::find(MISSION_KINDS, type, [](const MissionKind& kind) { return ToInt(kind.type); });
    return kind == std::end(MISSION_KINDS) ? nullptr : &*kind;
}

/// Weekly missions count from the start of their game week; the others from their row's making.
std::string GetPeriod(Catalog& catalog, const Json& mission, DateTime now) {
    // Other types have an empty period, and as "" >= "" holds, UpdateMissions never starts them
    // again.
    if (mission["mission_type"].AsInt32() != ToInt(eMissionType::Weekly)) return "";
    const int origin_hour = ParseInt(catalog.GetConstant("day_origin_hour")).value_or(0);
    return AppDataUtil::GetWeekOriginDateTime(origin_hour, mission["week_origin_wday"].AsInt32(), now).ToString();
}

/// Absent when the reward can be collected at any time.
std::optional<DateTime> GetRewardExpiration(const Json& mission) {
    const auto type = AppDataUtil::GetEnumValue<eRewardExpirationType>(mission, "reward_expiration_type");
    const std::string& value = mission["reward_expiration_val"].AsString();
    if (type == eRewardExpirationType::DateTime) return AppDataUtil::GetDateTimeFrom(value);
    if (type == eRewardExpirationType::Value) {
        // A value of "7" lets the reward be collected until 7 days after the mission's end; one
        // that isn't a number counts as 0 days.
        return AppDataUtil::GetDateTimeFrom(mission["end_date"].AsString()) +
               TimeSpan::FromDays(ParseInt(value).value_or(0));
    }
    return std::nullopt;
}

Json FindPresentTemplate(Catalog& catalog, int id) {
    for (const Json& row : catalog.GetRows(MASTER_PRESENT_TPL)) {
        if (row["id"].AsInt32() == id) return row;
    }
    return Json();
}

// Pays the reward of one cleared mission and says how it went. Each refusal returns before the
// state is changed, so a mission refused as Over stays Cleared and can be asked for again. An id
// that a request names twice is answered UserMissionIdReceivesAlready after it has been paid,
// since the row is read anew each time.
eMissionReceiveResult Receive(Call& call, int64_t user_mission_id) {
    using enum eMissionReceiveResult;
    Player& player = call.GetPlayer();
    const std::optional<Json> user_mission = player.FindRow(USER_MISSION, {{"id", user_mission_id}});
    const MissionKind* kind = user_mission ? FindKind((*user_mission)["mission_type"].AsInt32()) : nullptr;
    // A missing row, an unknown type, a kind that doesn't pay through here and a missing master
    // row all end as the null that answers UserMissionIdNotFound.
    const Json master =
        kind && kind->pays_present ? kind->find_master(call.catalog, (*user_mission)["mission_id"].AsInt32()) : Json();
    if (master.IsNull()) return UserMissionIdNotFound;

    const auto state = AppDataUtil::GetEnumValue<eMissionState>(*user_mission, "mission_state");
    if (state == eMissionState::NotCleared) return UserMissionIdNotCleared;
    if (state == eMissionState::ReceivesAlready) return UserMissionIdReceivesAlready;
    if (const auto expiration = GetRewardExpiration(master); expiration && call.now > *expiration) return Expired;

    const Json reward = FindPresentTemplate(call.catalog, master["present_tpl_id"].AsInt32());
    eMissionReceiveResult result = Success;
    // A reward that would pass a holding limit goes to the box instead of through Grant, which can
    // cut an amount at the limit.
    if (!reward.IsNull() && !player.CanHold(reward)) {
        if (!BoxPresent(player, call.catalog, call.now, reward["id"].AsInt32())) return Over;
        result = SuccessReceiveAsPresent;
    } else if (!reward.IsNull()) {
        player.Grant(reward);
    }
    player.Update(USER_MISSION, *user_mission, {{"mission_state", ToInt(eMissionState::ReceivesAlready)}});
    return result;
}

/// A weekly mission cleared and not collected when its week ended: its reward waits in the box, saying what it was
/// for, as the week starts the mission again.
void BoxUncollectedReward(Player& player, Catalog& catalog, const Json& mission) {
    const Json reward = FindPresentTemplate(catalog, mission["present_tpl_id"].AsInt32());
    if (reward.IsNull()) return;
    const std::string name = Format(mission["name"].AsString(), mission["accomplish_num"].AsInt32());
    BoxReward(player, reward, "Weekly mission", Format("Weekly mission not collected: {0}.", name));
}

} // namespace

// Brings the player's rows in line with the open missions: it adds missing ones, restarts weekly
// ones whose week is over, and then runs the update function of the kinds that have one.
// CountForMissions and UserMissionList call it before they read the rows.
void UpdateMissions(Player& player, Catalog& catalog, DateTime now) {
    for (const Json& mission : catalog.GetRows(MASTER_MISSION)) {
        if (!FindKind(mission["mission_type"].AsInt32()) || !IsOpenAt(mission, now)) continue;
        const std::string period = GetPeriod(catalog, mission, now);

        // USER_MISSION holds rows of several kinds, whose masters are looked up in different ways,
        // so the id needs its type beside it.
        const std::optional<Json> user_mission =
            player.FindRow(USER_MISSION, {{"mission_id", mission["id"]}, {"mission_type", mission["mission_type"]}});
        if (!user_mission) {
            const Json row = player.Insert(USER_MISSION, {{"mission_id", mission["id"]},
                                                          {"mission_type", mission["mission_type"]},
                                                          {"mission_state", ToInt(eMissionState::NotCleared)}});
            player.Insert(PROGRESS_TABLE, {{"user_mission_id", row["id"]}, {"progress", 0}, {"period", period}});
            continue;
        }

        // A new week starts a weekly mission again, whatever became of it in the last one.
        const Json progress = FindProgress(player, *user_mission);
        // The periods compare as date text: the stored week start equals this week's until the
        // next week begins, and only an earlier one goes on to the restart.
        if (progress.IsNull() || progress["period"].AsString() >= period) continue;
        // This has to come before the state is set back, as Cleared is what tells that a reward is
        // still uncollected.
        if ((*user_mission)["mission_state"].AsInt32() == ToInt(eMissionState::Cleared))
            BoxUncollectedReward(player, catalog, mission);
        player.Update(PROGRESS_TABLE, progress, {{"progress", 0}, {"period", period}});
        player.Update(USER_MISSION, *user_mission, {{"mission_state", ToInt(eMissionState::NotCleared)}});
    }
    for (const MissionKind& kind : MISSION_KINDS) {
        if (kind.update) kind.update(player, catalog, now);
    }
}

// Adds `amount` to the open missions of category `what` that aren't cleared yet, and marks those
// that reach their number as Cleared. The reward waits until the player asks for it.
void CountForMissions(Player& player, Catalog& catalog, DateTime now, eMissionCount what, int amount) {
    // Without this first, a mission that has just opened would have no row to count on, and a new
    // week's count would be added to the last week's.
    UpdateMissions(player, catalog, now);
    for (const Json& user_mission : player.GetRows(USER_MISSION)) {
        if (user_mission["mission_state"].AsInt32() != ToInt(eMissionState::NotCleared)) continue;
        const Json mission = FindMission(catalog, user_mission["mission_id"].AsInt32());
        // FindMission searches MASTER_MISSION alone, so the id of a row of another kind could hit
        // an unrelated mission there; comparing the types drops it.
        if (mission.IsNull() || mission["mission_type"] != user_mission["mission_type"]) continue;
        // UpdateMissions leaves the rows of closed missions in place, so the dates are checked
        // here again.
        if (mission["mission_cat"].AsInt32() != ToInt(what) || !IsOpenAt(mission, now)) continue;
        const Json progress = FindProgress(player, user_mission);
        if (progress.IsNull()) continue;

        // Progress stops where the mission is cleared.
        const int needed = mission["accomplish_num"].AsInt32();
        // With 8 of 10 reached, an amount of 5 gives min(13, 10) = 10 and clears the mission.
        const int reached = std::min(progress["progress"].AsInt32() + amount, needed);
        player.Update(PROGRESS_TABLE, progress, {{"progress", reached}});
        if (reached >= needed) {
            player.Update(USER_MISSION, user_mission, {{"mission_state", ToInt(eMissionState::Cleared)}});
        }
    }
}

// Reads 1 to 50 integer ids and throws for anything else. The whole list is checked before it is
// returned, so a bad item at its end stops the call before any reward is paid.
std::vector<int64_t> GetIdList(const Call& call, std::string_view key) {
    const Json::List& items = GetList(call.params, key);
    if (items.empty() || items.size() > MAX_IDS) throw Refusal{BAD_REQUEST};
    std::vector<int64_t> ids;
    for (const Json& item : items) {
        if (!item.IsInteger()) throw Refusal{BAD_REQUEST};
        ids.push_back(item.AsInt64());
    }
    return ids;
}

void UserMissionList(Call& call) {
    std::vector<const MissionKind*> kinds;
    for (const Json& type : GetList(call.params, "mission_type_list")) {
        const MissionKind* kind = type.IsInteger() ? FindKind(type.AsInt32()) : nullptr;
        // Types are checked before UpdateMissions runs, so a request refused here has changed no
        // mission.
        if (!kind) throw Refusal{BAD_REQUEST};
        kinds.push_back(kind);
    }

    Player& player = call.GetPlayer();
    UpdateMissions(player, call.catalog, call.now);
    Json list = Json::MakeArray();
    for (const Json& user_mission : player.GetRows(USER_MISSION)) {
        const auto kind = std::ranges::find(kinds, user_mission["mission_type"].AsInt32(),
                                            [](const MissionKind* kind) { return ToInt(kind->type); });
        // The end test comes first, since kinds.end() can't be dereferenced. A row whose master
        // isn't found is left out of the reply.
        if (kind == kinds.end() || (*kind)->find_master(call.catalog, user_mission["mission_id"].AsInt32()).IsNull())
            continue;
        list.Append(
            Json::MakeObject({{"user_mission_id", user_mission["id"]},
                              {"mission_id", user_mission["mission_id"]},
                              {"mission_type", user_mission["mission_type"]},
                              {"mission_state", user_mission["mission_state"]},
                              {"mission_progress", (*kind)->get_progress(player, call.catalog, user_mission)}}));
    }
    call.SetResult("mission_list", std::move(list));
}

void UserMissionRewardReceive(Call& call) {
    Json list = Json::MakeArray();
    for (const int64_t id : GetIdList(call, "user_mission_ids")) {
        // Each id gets its own result in the order asked, and a refused one doesn't stop the rest.
        list.Append(Json::MakeObject({{"user_mission_id", id}, {"mission_receive_result", ToInt(Receive(call, id))}}));
    }
    call.SetResult("receive_list", std::move(list));
}

} // namespace Api
