// A player whose line goes quiet in the middle of a battle, as a frozen program or a lost signal leaves it: the server
// gives up on it after a while, the others go on without it, and the quiet one, once it runs again, is told.

#include "multi/MultiPlay.h"

namespace {

/// Short for the test; the server's own time is longer.
constexpr double QUIET_SECONDS = 8;
/// The first line of what a player who lost the connection in a multi battle is told.
constexpr char CONNECTION_LOST[] = "The connection was lost.";

PlayerProcess::Condition IsOut(int team) {
    return [team](const Json& state) {
        const Json* described = multi::FindTeam(state, team);
        return described && (*described)["disqualified"].AsBool();
    };
}

TEST(QuietPlayer, AGuestFrozenInTheFightIsDisqualifiedTheHostWinsAndTheGuestLearnsItsConnectionWasLost) {
    ServerProcess server({}, 0, 0, QUIET_SECONDS);
    PlayerProcess host(server, "host");
    PlayerProcess guest(server, "guest");
    ASSERT_TRUE(multi::MeetInRoom(host, {&guest}));
    ASSERT_TRUE(multi::StartBattle(host, {&host, &guest}));
    const auto under_way = [](const Json& state) {
        return multi::GetPhase(state) == "Main" && state["battle"]["time_left"].AsReal() < multi::SHORT_TIME - 3;
    };
    ASSERT_TRUE(guest.WaitState(under_way, "the fight under way", 30));
    const int guest_team = multi::GetOwnTeam(guest.GetLastState());

    guest.Stop();
    ASSERT_TRUE(host.WaitState(IsOut(guest_team), "the frozen guest's disqualification", QUIET_SECONDS + 20));
    ASSERT_TRUE(host.WaitState([](const Json& state) { return multi::IsInRoom(state, "Result"); }, "the result", 60));
    const Json& result = host.GetLastState();
    EXPECT_EQ((*multi::FindTeam(result, multi::GetOwnTeam(result)))["rank"].AsString(), "First");
    ASSERT_TRUE(host.Do({"tap Next", "wait-object MultiRoom"}));
    ASSERT_TRUE(host.WaitState(
        [](const Json& state) {
            return state["network"]["is_host"].AsBool() && state["network"]["members"].AsInt32() == 1;
        },
        "the room without its guest"));

    guest.Continue();
    ASSERT_TRUE(guest.Do({"wait-text " + std::string(CONNECTION_LOST), "tap Slot0"}));
    ASSERT_TRUE(
        guest.WaitState([](const Json& state) { return multi::IsInRoom(state, "Training"); }, "the training room"));
    ASSERT_TRUE(guest.Do("wait-object SelfPlay"));
}

} // namespace
