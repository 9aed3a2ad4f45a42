// The lobby of a multiplayer room between players, each in a process of its own on one server, played by their input
// alone: finding the room, meeting in it, its rules, and the ways out of it that a player does not choose.

#include <map>

#include "multi/MultiPlay.h"

namespace {

using namespace multi;

// What the game says, as its texts have it.
constexpr char NO_SUCH_ROOM[] = "No room has that number.";
constexpr char ROOM_FULL[] = "That room is full.";
constexpr char KICKED[] = "You were removed from the room by its host.";
constexpr char MODE_SELECT[] = "Solo Training";

const Json& Lobby(const Json& state) {
    return state["menus"]["lobby"];
}

/// The names in the lobby's slots, and the fighters of each, as one player sees them.
std::map<std::string, std::string> GetTeams(const Json& state) {
    std::map<std::string, std::string> teams;
    const Json& slots = Lobby(state)["slots"];
    if (!slots.IsArray()) return teams;
    for (const Json& slot : slots.Items()) teams[slot["name"].AsString()] = slot["characters"].Dump();
    return teams;
}

std::string GetOwnCharacters(const Json& state) {
    const int own = state["network"]["own_slot"].AsInt32();
    for (const Json& slot : Lobby(state)["slots"].Items()) {
        if (slot["slot"].AsInt32() == own) return slot["characters"].Dump();
    }
    return "";
}

bool LobbyIsActive(const Json& state) {
    return Lobby(state)["status"].IsString() && Lobby(state)["status"].AsString() == "Active";
}

/// Makes a room for that many players, and gives its number; 0 when that failed.
int MakeRoomFor(PlayerProcess& host, int players) {
    const bool made = host.Do({"tap CreateRoom", "wait-object Decision", "tap Member" + std::to_string(players),
                               "tap Decision", "wait-object MultiRoom"}) &&
                      host.WaitState([](const Json& state) { return state["network"]["room_number"].AsInt32() > 0; },
                                     "the room's number");
    return made ? host.GetLastState()["network"]["room_number"].AsInt32() : 0;
}

/// Finds the room of that number in the list of open rooms, and taps it.
::testing::AssertionResult JoinBySearch(PlayerProcess& guest, int number) {
    const std::string row = "Room" + std::to_string(number);
    if (auto found = guest.Do({"tap SearchRoom", "wait-object " + row}); !found) return found;
    const auto listed = guest.WaitState(
        [](const Json& state) { return state["menus"]["search"].AsString() == "Active"; }, "the list's entrance");
    if (!listed) return listed;
    if (auto tapped = guest.Do({"tap " + row, "wait-object MultiRoom"}); !tapped) return tapped;
    return guest.WaitState([](const Json& state) { return state["network"]["own_slot"].AsInt32() >= 0; },
                           "a slot in the room");
}

class LobbyTest : public ::testing::Test {
protected:
    ServerProcess server{{}};
};

TEST_F(LobbyTest, GuestsFoundBySearchAndByNumberMeetTheHostAndAllSeeTeamsAndRules) {
    PlayerProcess host(server, "host");
    PlayerProcess searcher(server, "searcher");
    PlayerProcess typist(server, "typist");
    const std::initializer_list<PlayerProcess*> players{&host, &searcher, &typist};
    ASSERT_TRUE(GoToTraining(players));
    const int number = MakeRoomFor(host, 3);
    ASSERT_GT(number, 0);
    ASSERT_TRUE(JoinBySearch(searcher, number));
    ASSERT_TRUE(typist.Do("tap SearchRoomNumber"));
    ASSERT_TRUE(TypeAndJoin(typist, AppMenuHelper::BattleRoomIDToString(number)));
    ASSERT_TRUE(typist.Do("wait-object MultiRoom"));

    // Everyone sees the same three players with the same fighters.
    const auto three_teams = [](const Json& state) { return GetTeams(state).size() == 3; };
    ASSERT_TRUE(host.WaitState(three_teams, "three teams"));
    const auto teams = GetTeams(host.GetLastState());
    for (PlayerProcess* player : players) {
        ASSERT_TRUE(player->WaitState([&](const Json& state) { return GetTeams(state) == teams; }, "the host's view"));
    }

    // A guest's other team reaches the others.
    const int slot = searcher.State()["network"]["own_slot"].AsInt32();
    const std::string before = GetOwnCharacters(searcher.State());
    ASSERT_TRUE(searcher.Do("tap Slot" + std::to_string(slot) + "/User/Tag/Right"));
    ASSERT_TRUE(searcher.WaitState([&](const Json& state) { return GetOwnCharacters(state) != before; },
                                   "the next team in the own slot"));
    const auto changed = GetTeams(searcher.GetLastState());
    EXPECT_NE(changed, teams);
    for (PlayerProcess* player : {&host, &typist}) {
        EXPECT_TRUE(player->WaitState([&](const Json& state) { return GetTeams(state) == changed; },
                                      "the searcher's other team"));
    }

    // The host's change of rules reaches both guests.
    ASSERT_TRUE(
        host.Do({"tap Rules/Change", "wait-object Time180", "tap Time180", "tap Items/Choices/No", "tap Decision"}));
    for (PlayerProcess* player : players) {
        EXPECT_TRUE(player->WaitState(
            [](const Json& state) {
                return LobbyIsActive(state) && Lobby(state)["time"].AsInt32() == 180 && !Lobby(state)["items"].AsBool();
            },
            "three minutes without items"));
        EXPECT_TRUE(player->Do("wait-text 180"));
    }
}

TEST_F(LobbyTest, AWrongNumberAFullRoomAndAKickEachSayWhyAndLeaveAScreenToGoOnWith) {
    PlayerProcess host(server, "host");
    PlayerProcess guest(server, "guest");
    PlayerProcess latecomer(server, "latecomer");
    ASSERT_TRUE(GoToTraining({&host, &guest, &latecomer}));
    const int number = MakeRoomFor(host, 2);
    ASSERT_GT(number, 0);
    ASSERT_TRUE(JoinByNumber(guest, number));

    // A number that no room has, then the room that has no seat left.
    const std::string digits = AppMenuHelper::BattleRoomIDToString(number);
    ASSERT_TRUE(latecomer.Do("tap SearchRoomNumber"));
    ASSERT_TRUE(TypeAndJoin(latecomer, digits == "99999" ? "99998" : "99999"));
    ASSERT_TRUE(Answer(latecomer, NO_SUCH_ROOM));
    ASSERT_TRUE(ByNumberIsUsable(latecomer));
    ASSERT_TRUE(TypeAndJoin(latecomer, digits));
    ASSERT_TRUE(Answer(latecomer, ROOM_FULL));
    ASSERT_TRUE(ByNumberIsUsable(latecomer));

    // The host removes the guest, who is told so and is back at the mode select.
    const int guest_slot = guest.State()["network"]["own_slot"].AsInt32();
    ASSERT_TRUE(
        host.Do({"tap Slot" + std::to_string(guest_slot) + "/User/Kick", "wait-text Remove this player", "tap Slot1"}));
    ASSERT_TRUE(guest.Do({std::string("wait-text ") + KICKED, "tap Slot0", std::string("wait-text ") + MODE_SELECT}));
    EXPECT_TRUE(guest.WaitState([](const Json& state) { return state["network"].IsNull(); }, "the connection's end"));
    // The box went with its answer: its shade no longer holds the mode select's taps.
    EXPECT_TRUE(guest.Do({"tap SelfPlay", "wait-object Teams"}));
    ASSERT_TRUE(host.WaitState([](const Json& state) { return GetTeams(state).size() == 1 && LobbyIsActive(state); },
                               "the host alone"));

    // The seat is free again, and the latecomer's screen still joins.
    ASSERT_TRUE(TypeAndJoin(latecomer, digits));
    ASSERT_TRUE(latecomer.Do("wait-object MultiRoom"));
    EXPECT_TRUE(host.WaitState([](const Json& state) { return GetTeams(state).size() == 2; }, "the latecomer"));
}

TEST_F(LobbyTest, AHostKilledInTheLobbyLeavesTheGuestTheRoomToHost) {
    PlayerProcess host(server, "host");
    PlayerProcess guest(server, "guest");
    ASSERT_TRUE(GoToTraining({&host, &guest}));
    const int number = MakeRoomFor(host, 2);
    ASSERT_GT(number, 0);
    ASSERT_TRUE(JoinByNumber(guest, number));
    ASSERT_TRUE(guest.WaitState([](const Json& state) { return GetTeams(state).size() == 2; }, "the host's team"));

    host.Kill();
    ASSERT_TRUE(Answer(guest, BECAME_HOST));
    ASSERT_TRUE(guest.WaitState(
        [&](const Json& state) {
            return state["network"]["is_host"].AsBool() && state["network"]["room_number"].AsInt32() == number &&
                   GetTeams(state).size() == 1 && LobbyIsActive(state);
        },
        "the room, alone and as its host"));

    // Hosting works: the rules are the guest's to change now.
    ASSERT_TRUE(guest.Do({"tap Rules/Change", "wait-object Time60", "tap Time60", "tap Decision"}));
    EXPECT_TRUE(
        guest.WaitState([](const Json& state) { return LobbyIsActive(state) && Lobby(state)["time"].AsInt32() == 60; },
                        "the room's new time"));
}

} // namespace
