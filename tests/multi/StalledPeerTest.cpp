// A player whose rival's game stalls at the battle's end, on the still stage: it is told that its game waits for the
// others, and goes on to the result once the rooms have let the stalled game go.

#include "multi/MultiPlay.h"

namespace {

using namespace multi;

/// The fight of the short rules, with both fighters in the computer's hands, and its end.
constexpr double FIGHT_SECONDS = 150;

TEST(StalledPeer, APlayerWhoseRivalStallsAtGameSetIsToldThatItsGameWaitsForTheOthers) {
    ServerProcess server({});
    PlayerProcess host(server, "host");
    PlayerProcess guest(server, "stalls");
    StartTwoPlayerFight(host, guest);
    for (PlayerProcess* player : {&host, &guest}) ASSERT_TRUE(player->Do("tap ButtonAuto"));

    // The rival's game stands still as soon as its "Game set" shows, before it says that it is ready for the scores.
    ASSERT_TRUE(guest.WaitState([](const Json& state) { return GetPhase(state) == "End"; }, "Game set", FIGHT_SECONDS));
    guest.Stop();
    ASSERT_TRUE(host.WaitState([](const Json& state) { return GetPhase(state) == "End"; }, "Game set", 30));
    std::string told;
    const Patience patience = host.Wait(10);
    while (told.empty() && !patience.IsOver()) {
        told = PlayerProcess::GetShownText(host.Dump(), "Back/Message");
        ASSERT_TRUE(host.Do("frames 5"));
    }
    EXPECT_EQ(told, "Waiting for the other players…");
    EXPECT_EQ(GetPhase(host.State()), "End") << "it waits for the stalled game";

    // The rooms drop the stalled game, and the notice goes with the wait.
    ASSERT_TRUE(host.WaitState(&IsInResult, "the result", 60));
    EXPECT_EQ(PlayerProcess::GetShownText(host.Dump(), "Back/Message"), "");
    guest.Continue();
}

} // namespace
