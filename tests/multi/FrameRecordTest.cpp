// What a player's frame records tell the others of its battle, between processes on one server.

#include "multi/MultiPlay.h"

namespace {

using namespace multi;

/// How far the other's clock may move otherwise than the reader's own between two readings: a record is a few frames
/// old when it is read, more so on a busy machine, where a player may go a moment without a turn.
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

    // Once the clock has run a while, each reads in the other's records a clock that runs as its own does. Each
    // player's clock starts with its own fight, after an opening that a busy machine draws out, so the two may stand
    // a moment apart.
    const auto under_way = [](const Json& state) { return state["battle"]["clock"].AsReal() > 6; };
    for (auto [reader, other_team] : {std::pair{&host, guest_team}, {&guest, host_team}}) {
        ASSERT_TRUE(reader->WaitState(under_way, "the clock under way", 30));
        Clocks before;
        ASSERT_TRUE(ReadClocks(*reader, other_team, before));
        EXPECT_GT(before.received, 1) << reader->GetName();
        ASSERT_TRUE(reader->WaitState(
            [&](const Json& state) { return state["battle"]["clock"].AsReal() > before.own + CLOCK_RUN; },
            "the clock run on", 20));
        Clocks after;
        ASSERT_TRUE(ReadClocks(*reader, other_team, after));
        EXPECT_NEAR(after.received - before.received, after.own - before.own, CLOCK_LAG) << reader->GetName();
    }
}

} // namespace
