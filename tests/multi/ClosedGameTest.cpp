// A game closed at each moment of a qualifier's battle and of its end, as a player closes its window: it ends within
// seconds, whatever it was doing.

#include "multi/RankedPlay.h"

namespace {

using namespace multi;

/// A closed game that takes longer than this to end is one that waits on something.
constexpr double CLOSE_SECONDS = 10;

/// A moment of the winner's battle, as its state shows it, and how long after it the window is closed.
struct Moment {
    const char* name;
    PlayerProcess::Condition reached;
    double then_seconds = 0;
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

bool IsInPhase(const Json& state, std::string_view phase) {
    return GetPhase(state) == phase;
}

const Moment MOMENTS[] = {
    {"InTheFight", [](const Json& state) { return IsInPhase(state, "Main"); }},
    {"JustAfterGameSet", [](const Json& state) { return IsInPhase(state, "End"); }, 0.15},
    {"WhileItsEndIsReported", [](const Json& state) { return IsInPhase(state, "ToResult"); }},
    {"OnTheResult", &IsInResult},
};

class ClosedGame : public testing::TestWithParam<Moment> {};

INSTANTIATE_TEST_SUITE_P(Moments, ClosedGame, testing::ValuesIn(MOMENTS),
                         [](const testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

TEST_P(ClosedGame, AQualifiersWinnerClosedAtThisMomentEndsWithinSeconds) {
    const Moment& moment = GetParam();
    ServerProcess server({}, ServerLocal(FIRST_QUALIFIER_MORNING));
    RankedPlayers players(server, {"closes", "leaves"});
    ASSERT_TRUE(players.ReachRank(CONVENTION_RANK));
    ASSERT_TRUE(PressBattleTogether(players, FIRST_QUALIFIER_NAME));
    ASSERT_TRUE(AllWait({&players[0], &players[1]}, &HasFoughtLongEnough, "the fight under way", 120));

    // The other's game goes, so that the one that stays wins alone and goes through the whole of the end.
    PlayerProcess& closes = players[0];
    if (std::string_view(moment.name) != "InTheFight") players[1].Kill();
    ASSERT_TRUE(closes.WaitState(moment.reached, moment.name, 90));
    if (moment.then_seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(moment.then_seconds));
    const std::optional<double> took = closes.Close(CLOSE_SECONDS);
    EXPECT_TRUE(took) << "the closed game was still running " << CLOSE_SECONDS << " s later\n"
                      << closes.GetTranscript();
    if (took) RecordProperty("seconds_to_end", std::to_string(*took));
}

TEST(ClosedGame, AQualifiersLoserClosedJustAfterGameSetEndsWithinSeconds) {
    ServerProcess server({}, ServerLocal(FIRST_QUALIFIER_MORNING));
    RankedPlayers players(server, {"one", "other"});
    ASSERT_TRUE(players.ReachRank(CONVENTION_RANK));
    ASSERT_TRUE(PressBattleTogether(players, FIRST_QUALIFIER_NAME));
    ASSERT_TRUE(AllWait({&players[0], &players[1]}, &HasFoughtLongEnough, "the fight under way", 120));
    // The computer fights for both, to the end.
    for (const size_t i : {0, 1}) ASSERT_TRUE(players[i].Do("tap ButtonAuto"));
    ASSERT_TRUE(players[0].WaitState([](const Json& state) { return IsInPhase(state, "End"); }, "Game set", 300));
    const Json& state = players[0].GetLastState();
    const Json* own = FindTeam(state, GetOwnTeam(state));
    ASSERT_NE(own, nullptr);
    PlayerProcess& loser = (*own)["stock"].AsInt32() == 0 ? players[0] : players[1];
    if (&loser != &players[0]) {
        ASSERT_TRUE(loser.WaitState([](const Json& state) { return IsInPhase(state, "End"); }, "Game set", 30));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::optional<double> took = loser.Close(CLOSE_SECONDS);
    EXPECT_TRUE(took) << "the closed game was still running " << CLOSE_SECONDS << " s later\n" << loser.GetTranscript();
}

} // namespace
