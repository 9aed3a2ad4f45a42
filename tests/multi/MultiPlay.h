#pragma once

// What players of a multiplayer room do together, as steps on PlayerProcesses: from a new account to the training
// menu, making and joining a room, getting ready, and reading the battle's state.

#include "app/AppMenuHelper.h"
#include "multi/PlayerProcess.h"

namespace multi {

/// The battle's state of one team as a player sees it, or null.
inline const Json* FindTeam(const Json& state, int team) {
    const Json& teams = state["battle"]["teams"];
    if (!teams.IsArray()) return nullptr;
    for (const Json& described : teams.Items()) {
        if (described["team"].AsInt32() == team) return &described;
    }
    return nullptr;
}

inline std::string GetPhase(const Json& state) {
    const Json& phase = state["battle"]["phase"];
    return phase.IsString() ? phase.AsString() : "";
}

inline bool IsInRoom(const Json& state, std::string_view room) {
    return state["room"].IsString() && state["room"].AsString() == room;
}

inline int GetOwnTeam(const Json& state) {
    return state["battle"]["own_team"].AsInt32();
}

/// The HP of a team's fighter on the stage.
inline float GetActiveHp(const Json& team) {
    const int active = team["active"].AsInt32();
    return active < 0 ? 0 : static_cast<float>(team["members"].Items().at(static_cast<size_t>(active))["hp"].AsReal());
}

inline float GetFighterX(const Json& team) {
    const int active = team["active"].AsInt32();
    return active < 0 ? 0 : static_cast<float>(team["members"].Items().at(static_cast<size_t>(active))["x"].AsReal());
}

/// What every player of a battle must agree on: for each team, who is on the stage, the stock, the score and the rank,
/// and each fighter's character and HP.
inline Json GetAgreedPart(const Json& state) {
    Json agreed = Json::MakeArray();
    const Json& teams = state["battle"]["teams"];
    if (!teams.IsArray()) return agreed;
    for (const Json& team : teams.Items()) {
        Json fighters = Json::MakeArray();
        for (const Json& member : team["members"].Items()) {
            fighters.Append(Json::MakeObject({{"character", member["character"]}, {"hp", member["hp"]}}));
        }
        agreed.Append(Json::MakeObject({{"team", team["team"]},
                                        {"active", team["active"]},
                                        {"stock", team["stock"]},
                                        {"score", team["score"]},
                                        {"rank", team["rank"]},
                                        {"fighters", fighters}}));
    }
    return agreed;
}

/// The first start of each player at once, up to the training menu.
inline ::testing::AssertionResult GoToTraining(std::initializer_list<PlayerProcess*> players) {
    const std::string first_start = std::string("include ") + JOURNEY_FOLDER + "/first-start.txt";
    for (PlayerProcess* player : players) player->Send(first_start);
    for (PlayerProcess* player : players) {
        if (::testing::AssertionResult done = player->Await(first_start, 180); !done) return done;
    }
    return ::testing::AssertionSuccess();
}

/// Makes a room with the first window's choices as they stand, and gives its number; 0 when that failed.
inline int MakeRoom(PlayerProcess& host) {
    const bool made = host.Do({"tap CreateRoom", "wait-object Decision", "tap Decision", "wait-object MultiRoom"}) &&
                      host.WaitState([](const Json& state) { return state["network"]["room_number"].AsInt32() > 0; },
                                     "the room's number");
    return made ? host.GetLastState()["network"]["room_number"].AsInt32() : 0;
}

/// Joins the room of that number from the training menu, and waits for the lobby.
inline ::testing::AssertionResult JoinByNumber(PlayerProcess& guest, int number) {
    const std::string digits = AppMenuHelper::BattleRoomIDToString(number);
    if (::testing::AssertionResult done =
            guest.Do({"tap SearchRoomNumber", "wait-object SearchRoomNum", "tap Tap", "key Backspace", "key Backspace",
                      "key Backspace", "key Backspace", "key Backspace", "type " + digits, "key Enter", "tap Join",
                      "wait-object MultiRoom"});
        !done) {
        return done;
    }
    return guest.WaitState([](const Json& state) { return state["network"]["own_slot"].AsInt32() >= 0; },
                           "a slot in the room");
}

/// Taps the player's own ready button in the lobby.
inline ::testing::AssertionResult GetReady(PlayerProcess& player) {
    const Json state = player.State();
    const int slot = state["network"]["own_slot"].AsInt32();
    return player.Do("tap Slot" + std::to_string(slot) + "/User/Ready");
}

/// The host waits for everyone to be ready, and starts; then every player waits for the fight.
inline ::testing::AssertionResult StartBattle(PlayerProcess& host, std::initializer_list<PlayerProcess*> players) {
    const int count = static_cast<int>(players.size());
    if (::testing::AssertionResult ready = host.WaitState(
            [count](const Json& state) {
                return state["network"]["ready"].AsInt32() == count && state["network"]["members"].AsInt32() == count;
            },
            "everyone ready");
        !ready) {
        return ready;
    }
    if (::testing::AssertionResult started = host.Do("tap Area/Start"); !started) return started;
    for (PlayerProcess* player : players) {
        if (::testing::AssertionResult fighting =
                player->WaitState([](const Json& state) { return GetPhase(state) == "Main"; }, "the fight", 120);
            !fighting) {
            return fighting;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace multi
