// What a player's frame records tell the others of its battle, between processes on one server.

#include <tuple>

#include "engine/Clock.h"
#include "multi/MultiPlay.h"

namespace {

using namespace multi;

/// How far the reader's own clock runs between its two readings.
constexpr double CLOCK_RUN = 4;
/// How far a clock that runs with the frames may stand from them in a record: its float's rounding.
constexpr double CLOCK_ROUNDING = 0.05;

/// The newest record of the other team as a player holds it: the battle clock it carries and the frame it was sent at.
struct Received {
    double clock = 0;
    int64_t frame = 0;
};

::testing::AssertionResult ReadReceived(PlayerProcess& player, int other_team, Received& received) {
    const Json state = player.State();
    const Json* other = FindTeam(state, other_team);
    if (!other || !(*other)["received"]["clock"].IsNumber())
        return ::testing::AssertionFailure()
               << player.GetName() << " has no record of team " << other_team << " in " << state.Dump();
    received = {(*other)["received"]["clock"].AsReal(), (*other)["received"]["frame"].AsInt64()};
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

    // Once the clock has run a while, each reads in the other's records a battle clock that runs with the frames that
    // carry it, a step a frame, and with the real time that the sender's frames lost to the wall clock, which the rooms
    // keep: its drive caught that up. Records come late on a busy machine, so the clock is held to the record's own
    // frame, not to the reader's clock, and what was caught up between two records to what the sender caught up from
    // before the first was sent until after the second was.
    const auto under_way = [](const Json& state) { return state["battle"]["clock"].AsReal() > 6; };
    for (auto [reader, sender, other_team] :
         {std::tuple{&host, &guest, guest_team}, std::tuple{&guest, &host, host_team}}) {
        ASSERT_TRUE(reader->WaitState(under_way, "the clock under way", 30));
        const Json sender_before = sender->State();
        const int64_t sent_after = sender_before["frame"].AsInt64();
        ASSERT_TRUE(reader->WaitState(
            [&](const Json& state) {
                const Json* other = FindTeam(state, other_team);
                const Json& frame = other ? (*other)["received"]["frame"] : Json();
                return frame.IsNumber() && frame.AsInt64() > sent_after;
            },
            "a record sent after that", 20));
        Received before;
        ASSERT_TRUE(ReadReceived(*reader, other_team, before));
        EXPECT_GT(before.clock, 1) << reader->GetName();
        const double own_before = reader->GetLastState()["battle"]["clock"].AsReal();
        ASSERT_TRUE(reader->WaitState(
            [&](const Json& state) { return state["battle"]["clock"].AsReal() > own_before + CLOCK_RUN; },
            "the clock run on", 20));
        Received after;
        ASSERT_TRUE(ReadReceived(*reader, other_team, after));
        ASSERT_GT(after.frame, before.frame) << reader->GetName() << " had no newer record";
        const double caught_up =
            sender->State()["seconds_caught_up"].AsReal() - sender_before["seconds_caught_up"].AsReal();

        const double steps = static_cast<double>(after.frame - before.frame) * Clock::STEP;
        EXPECT_GE(after.clock - before.clock, steps - CLOCK_ROUNDING) << reader->GetName();
        EXPECT_LE(after.clock - before.clock, steps + caught_up + CLOCK_ROUNDING) << reader->GetName();
    }
}

} // namespace
