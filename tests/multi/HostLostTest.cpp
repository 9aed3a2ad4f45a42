// A player lost between the start in the lobby and the battle's clock, while the battle loads, opens or counts in:
// the one left is not kept waiting for the lost one, and wins.

#include "multi/MultiPlay.h"

namespace {

using namespace multi;

/// The player is in the battle room, in the phase of that name, and the clock has not run.
PlayerProcess::Condition IsInOpening(std::string phase) {
    return [phase = std::move(phase)](const Json& state) {
        return IsInRoom(state, "Battle") && GetPhase(state) == phase &&
               state["battle"]["time_left"].AsReal() == SHORT_TIME;
    };
}

/// Two players of a server of their own: the host has started the battle from the lobby, and neither is in it yet.
class LostBeforeTheClock : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(MeetInRoom(host, {&guest}));
        ASSERT_TRUE(
            host.WaitState([](const Json& state) { return state["network"]["ready"].AsInt32() == 2; }, "both ready"));
        ASSERT_TRUE(host.Do("tap Area/Start"));
    }

    ServerProcess server{{}};
    PlayerProcess host{server, "host"};
    PlayerProcess guest{server, "guest"};
};

TEST_F(LostBeforeTheClock, AHostLostWhileTheBattleLoadsLeavesTheGuestTheWinnerAndTheHostOfTheRoom) {
    ASSERT_TRUE(guest.WaitState(IsInOpening("Loding"), "the battle's loading", 60));
    const int host_team = 1 - GetOwnTeam(guest.GetLastState());
    host.Kill();

    ASSERT_TRUE(WinsAlone(guest, host_team));
    ASSERT_TRUE(TakesOverTheRoom(guest));
}

TEST_F(LostBeforeTheClock, AGuestLostInTheOpeningLeavesTheHostTheWinnerInItsRoom) {
    ASSERT_TRUE(host.WaitState(IsInOpening("Begin"), "the battle's opening", 60)) << "guest: " << guest.State().Dump();
    const int guest_team = 1 - GetOwnTeam(host.GetLastState());
    guest.Kill();

    ASSERT_TRUE(WinsAlone(host, guest_team));
    ASSERT_TRUE(host.Do({"tap Next", "wait-object MultiRoom"}));
    ASSERT_TRUE(host.WaitState(
        [](const Json& state) {
            return state["network"]["is_host"].AsBool() && state["network"]["members"].AsInt32() == 1;
        },
        "the room without its guest"));
    ASSERT_TRUE(host.Do({"tap Rules/Change", "wait-object Time60"}));
}

} // namespace
