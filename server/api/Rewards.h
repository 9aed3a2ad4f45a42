#pragma once

#include <span>

#include "base/DateTime.h"
#include "base/Json.h"
#include "schema/AppDataConst.h"

class Call;
class Catalog;
class Player;

/// Missions and the present box, as the other calls feed them.
namespace Api {

/// What the server counts for missions. A mission's "mission_cat" names what it counts.
enum class eMissionCount {
    DaysPlayed = 101,       ///< The day's first login bonus call.
    NameChanges = 102,      ///< UserPlayerNameEdit.
    TitleChanges = 103,     ///< UserRanknameEdit.
    Follows = 104,          ///< FriendRequest.
    PresentsReceived = 105, ///< Each present taken out of the box.
};

/// How the missions of one type are listed and rewarded. Each type that the server keeps has one in Missions.cpp.
struct MissionKind {
    AppDataConst::eMissionType type;

    /// The master row of a mission of this type, or null.
    Json (*find_master)(Catalog& catalog, int mission_id);

    /// How far the player is with one of its "user_mission" rows.
    int (*get_progress)(Player& player, Catalog& catalog, const Json& user_mission);

    /// Keeps the player's rows of a type whose missions are not counted by calls, after the counted ones; null for
    /// none.
    void (*update)(Player& player, Catalog& catalog, DateTime now) = nullptr;

    /// Whether UserMissionRewardReceive pays its "present_tpl_id"; a type that is collected otherwise is not found
    /// there.
    bool pays_present = true;
};

/// Gives the player a row for every open mission and starts weekly ones again when their week is new.
void UpdateMissions(Player& player, Catalog& catalog, DateTime now);

/// Counts `amount` more of what missions count, clearing those that reach their number.
void CountForMissions(Player& player, Catalog& catalog, DateTime now, eMissionCount what, int amount = 1);

/// Puts each started present for every player into the box once.
void DeliverPresents(Player& player, Catalog& catalog, DateTime now);

/// A present of the template into the box, unless the box is full. False if it is.
bool BoxPresent(Player& player, Catalog& catalog, DateTime now, int present_tpl_id);

/// A reward that the player finds in the box with a word on what it is for: a present of that title and message
/// holding the reward's item, which does not expire. A full box can't tell of it: the reward is granted at once.
void BoxReward(Player& player, const Json& reward, const std::string& title, const std::string& message);

// FighterMissions.cpp: the level goals of each fighter, and the road of missions that unlocks new fighters, both
// cleared by fighters' levels.
Json FindCharaMission(Catalog& catalog, int mission_id);
Json FindCharaEntryMission(Catalog& catalog, int mission_id);
int GetCharaMissionProgress(Player& player, Catalog& catalog, const Json& user_mission);
int GetCharaEntryMissionProgress(Player& player, Catalog& catalog, const Json& user_mission);
void UpdateCharaMissions(Player& player, Catalog& catalog, DateTime now);
void UpdateCharaEntryMissions(Player& player, Catalog& catalog, DateTime now);

/// The ids of a list parameter: 1 to 50 integers, or the call is refused.
std::vector<int64_t> GetIdList(const Call& call, std::string_view key);

} // namespace Api
