// What a player's frame records tell the others of its battle, between processes on one server.

#include "multi/MultiPlay.h"

namespace {

using namespace multi;

/// How far a record's clock may lag the reader's own: the record is a few frames old when it is read, more so on a
/// busy machine, where a player may go a moment without a turn.
constexpr double CLOCK_LAG = 1.5;
/// How far the reader's own clock runs between its two readings.
constexpr double CLOCK_RUN = 4;

/// The battle clock as the player itself reads it, and as the newest record of the other team shows it.
struct Clocks {
    double own = 0;
    double received = 0;
};

::testing::AssertionResult ReadClocks(PlayerProcess& player, int other_team, Clocks& clocks) {
    const Json state = player.State();
    const Json* other = FindTeam(state, other_team);
    if (!other || !(*other)["received_clock"].IsNumber())
        return ::testing::AssertionFailure()
               << player.GetName() << " has no record of team " << other_team << " in " << state.Dump();
    clocks = {state["battle"]["clock"].AsReal(), (*other)["received_clock"].AsReal()};
    return ::testing::AssertionSuccess();
}

TEST(FrameRecord, EachPlayersRecordsCarryTheBattleClockThatTheOthersRead) {
    ServerProcess server({});
    PlayerProcess host(server, "host");
    PlayerProcess guest(server, "guest");
    ASSERT_TRUE(MeetInRoom(host, {&guest}));
    ASSERT_TRUE(StartBattle(host, {&host, &guest}));
    const int host_team = GetOwnTeam(host.GetLastState());
    const int guest_team = GetOwnTeam(guest.GetLastState());
    ASSERT_NE(host_team, guest_team);

    // Once the clock has run a while, each reads in the other's records nearly its own time, and it keeps running.
    const auto under_way = [](const Json& state) { return state["battle"]["clock"].AsReal() > 4; };
    for (auto [reader, other_team] : {std::pair{&host, guest_team}, {&guest, host_team}}) {
        ASSERT_TRUE(reader->WaitState(under_way, "the clock under way", 30));
        Clocks before;
        ASSERT_TRUE(ReadClocks(*reader, other_team, before));
        EXPECT_GT(before.received, 2) << reader->GetName();
        EXPECT_NEAR(before.received, before.own, CLOCK_LAG) << reader->GetName();
        ASSERT_TRUE(reader->WaitState(
            [&](const Json& state) { return state["battle"]["clock"].AsReal() > before.own + CLOCK_RUN; },
            "the clock run on", 20));
        Clocks after;
        ASSERT_TRUE(ReadClocks(*reader, other_team, after));
        EXPECT_NEAR(after.received, after.own, CLOCK_LAG) << reader->GetName();
        EXPECT_GT(after.received, before.received + CLOCK_RUN - CLOCK_LAG) << reader->GetName();
    }
}

} // namespace
