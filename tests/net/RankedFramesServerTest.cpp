// Ranked battles of the real server, whose members send their battle frames over its rooms as games do, each at its
// own moments, and call its game server as games do: what the judge pays each member, for honest games and for
// modified ones that time their frames, their ends and their going to take more than they won.

#include <array>
#include <iostream>

#include "RankedRooms.h"

namespace {

using namespace ranked_rooms;

/// A room of two, both loaded at 1 s with those stocks: the `closer`'s clock runs out at `closer_time_up` and its
/// window is closed 0.2 s after; the other's runs out at `other_time_up`, and its end names `places` 2.4 s after.
Case ClosedOnItsOwnTimeUp(std::string name, std::string what, int closer, std::array<int, 2> stocks,
                          double closer_time_up, double other_time_up, std::vector<int> places, std::vector<int> gold) {
    // The two roles are told apart by index alone, so `closer` has to be 0 or 1: 1 - 0 is 1 and 1
    // - 1 is 0. The steps copy what they use, because they run long after this function has
    // returned. With closer 1 and times 31 and 32.5, both send frames at 1 s, member 1 sends a
    // clock of 30 at 31 s and is closed at 31.2 s, and member 0 sends its 30 at 32.5 s and ends at
    // 34.9 s. That 30 equals the clock limit given last. The points stay 30 and -20 whoever
    // closes, so member 0 must be the one due the first place.
    const int other = 1 - closer;
    return {std::move(name),
            std::move(what),
            2,
            {At(1, [=](RankedRoom& b) { b.SendFrames(0, stocks[0]); }),
             At(1, [=](RankedRoom& b) { b.SendFrames(1, stocks[1]); }),
             At(closer_time_up, [=](RankedRoom& b) { b.SendFrames(closer, stocks[closer], 30); }),
             At(closer_time_up + 0.2, [=](RankedRoom& b) { b.Close(closer); }),
             At(other_time_up, [=](RankedRoom& b) { b.SendFrames(other, stocks[other], 30); }),
             At(other_time_up + 2.4, [=](RankedRoom& b) { b.End(other, places); })},
            {30, -20},
            std::move(gold),
            30};
}

// The members are in the room's order: in a room of two, the first is the one who fought on or won.
const Case CASES[] = {
    // Modified games.
    {"ClaimAndQuitBesideAWinnerThatPausedThen",
     "the loser claims the win and quits 0.3 s later; the winner's frames pause 2.5 s just then, and it ends 10 s "
     "later",
     2,
     Joined(LoadedAtOnce(2),
            {At(30, [](RankedRoom& b) { b.End(1, {2, 1}); }), At(30.1, [](RankedRoom& b) { b.StopFrames(0); }),
             At(30.3, [](RankedRoom& b) { b.Close(1); }), At(32.6, [](RankedRoom& b) { b.SendFrames(0, 1); }),
             At(40, [](RankedRoom& b) { b.End(0, {1, 0}); })}),
     {30, -20},
     {300, 0}},
    {"FramesStoppedBeforeTheCloseAndAClaimLater",
     "the loser's frames stop 2 s before it closes; the winner's end 1.5 s after; the loser's claim 20 s later",
     2,
     Joined(LoadedAtOnce(2),
            {At(30, [](RankedRoom& b) { b.StopFrames(1); }), At(32, [](RankedRoom& b) { b.Close(1); }),
             At(33.5, [](RankedRoom& b) { b.End(0, {1, 0}); }), At(53.5, [](RankedRoom& b) { b.End(1, {2, 1}); })}),
     {30, -20},
     {300, 0}},
    {"ClaimAndQuitBeforeTheOtherLoaded",
     "a game claims the win and closes 24 s in, before the other's game has loaded at 30 s; the other ends at 60 s",
     2,
     {At(2, [](RankedRoom& b) { b.SendFrames(1, 1); }), At(24, [](RankedRoom& b) { b.End(1, {2, 1}); }),
      At(24.2, [](RankedRoom& b) { b.Close(1); }), At(30, [](RankedRoom& b) { b.SendFrames(0, 1); }),
      At(60, [](RankedRoom& b) { b.End(0, {1, 2}); })},
     {30, -20},
     {300, 0}},
    {"QuitSoonAfterALateFirstFrame",
     "a member's first frame comes 42 s in and it quits 12 s later; the winner ends 4 s after",
     2,
     {At(2, [](RankedRoom& b) { b.SendFrames(0, 1); }), At(42, [](RankedRoom& b) { b.SendFrames(1, 1); }),
      At(54, [](RankedRoom& b) { b.Close(1); }), At(58, [](RankedRoom& b) { b.End(0, {1, 0}); })},
     {30, -20},
     {300, 0}},
    {"QuitSoonAfterItsOwnFirstFrameSentLate",
     "a member's first frame comes 28 s in and it quits 12 s later; the winner, loaded at 2 s, ends 4 s after",
     2,
     {At(2, [](RankedRoom& b) { b.SendFrames(0, 1); }), At(28, [](RankedRoom& b) { b.SendFrames(1, 1); }),
      At(40, [](RankedRoom& b) { b.Close(1); }), At(44, [](RankedRoom& b) { b.End(0, {1, 0}); })},
     {30, -20},
     {300, 0}},
    // A game whose clock says that its time is up, ahead or tied, closes while the other's fight has longer to go.
    ClosedOnItsOwnTimeUp("ClosedAStockAheadOnATimeUpTooSoonForTheOthersClock",
                         "a stock ahead, a game's clock runs out 3 s before the other's and it is closed 0.2 s after; "
                         "the other's end names itself first 2.4 s after its own time up",
                         1, {1, 2}, 28, 31, {1, 2}, {300, 0}),
    ClosedOnItsOwnTimeUp("ClosedTiedAtItsOwnTimeUp",
                         "tied at the top, a game's clock runs out 1.5 s before the other's and it is closed 0.2 s "
                         "after; the other's end names itself first 2.4 s after its own time up",
                         1, {1, 1}, 31, 32.5, {1, 2}, {300, 0}),
    // The rooms refuse a flood of words larger than a game's, and drop the flooder as it keeps on: the game that
    // stalled meanwhile goes as one whose line went quiet, never as one that closed, and the flooder, the last
    // standing, has won.
    {"WinnerFloodsTheRoomBesideARivalThatStalledOnGameSet",
     "the winner floods the room with 256 KB every step for 10 s from 0.1 s after the loser's game stalled on its "
     "Game set, and is closed 0.4 s later; the loser goes on 20 s after it stalled and ends",
     2,
     Joined(LoadedAtOnce(2),
            {At(29.9, [](RankedRoom& b) { b.SendFrames(1, 0); }), At(30, [](RankedRoom& b) { b.Freeze(1); }),
             At(30.1, [](RankedRoom& b) { b.Flood(0, 256 << 10); }), At(40.1, [](RankedRoom& b) { b.Flood(0, 0); }),
             At(40.5, [](RankedRoom& b) { b.Close(0); }), At(50, [](RankedRoom& b) { b.Thaw(1); }),
             At(50.5, [](RankedRoom& b) { b.End(1, {1, 2}); })}),
     {30, -20},
     {300, 200}},
    // Honest games.
    {"KnockedOutSoonAfterItsOwnLateLoading",
     "the loser's game loads 26 s in, the winner's at 2 s; the loser is knocked out and ends 15 s after its loading, "
     "the winner's end 2.7 s after",
     2,
     {At(2, [](RankedRoom& b) { b.SendFrames(0, 1); }), At(26, [](RankedRoom& b) { b.SendFrames(1, 1); }),
      At(40.9, [](RankedRoom& b) { b.SendFrames(1, 0); }), At(41, [](RankedRoom& b) { b.End(1, {1, 2}); }),
      At(43.7, [](RankedRoom& b) { b.End(0, {1, 2}); })},
     {30, -20},
     {300, 200}},
    // A member whose frames never reach the rooms, its link to them kept alive, did not fight: past the longest
    // loading, an end beside it is no leave.
    {"FramelessLoserEndsAfterTheWinner",
     "A sends frames, B none; at 35 s A ends naming A1 B2, B 0.5 s later naming the same",
     2,
     {At(1, [](RankedRoom& b) { b.SendFrames(0, 1); }), At(35, [](RankedRoom& b) { b.End(0, {1, 2}); }),
      At(35.5, [](RankedRoom& b) { b.End(1, {1, 2}); })},
     {30, -20},
     {300, 200}},
    {"FramelessLoserNeverEnds",
     "A sends frames, B none; at 35 s A ends naming A1 B2, B stays 35 s more and closes without an end",
     2,
     {At(1, [](RankedRoom& b) { b.SendFrames(0, 1); }), At(35, [](RankedRoom& b) { b.End(0, {1, 2}); }),
      At(70, [](RankedRoom& b) { b.Close(1); })},
     {30, -20},
     {300, 200}},
    {"HonestLoserEndsFirstBesideAFramelessWinner",
     "B sends frames, A none; B is knocked out and ends at 35 s naming A1 B2, A 0.5 s later the same",
     2,
     {At(1, [](RankedRoom& b) { b.SendFrames(1, 1); }), At(34.9, [](RankedRoom& b) { b.SendFrames(1, 0); }),
      At(35, [](RankedRoom& b) { b.End(1, {1, 2}); }), At(35.5, [](RankedRoom& b) { b.End(0, {1, 2}); })},
     {30, -20},
     {300, 200}},
    {"ThreeTheFramelessThirdEndsAndClosesBetween",
     "three, C sending no frames; B ends at 35 s, C 0.5 s later and closes, A at 36 s, all naming A1 B2 C3",
     3,
     {At(1, [](RankedRoom& b) { b.SendFrames(0, 1); }), At(1, [](RankedRoom& b) { b.SendFrames(1, 1); }),
      At(35, [](RankedRoom& b) { b.End(1, {1, 2, 3}); }), At(35.5, [](RankedRoom& b) { b.End(2, {1, 2, 3}); }),
      At(35.7, [](RankedRoom& b) { b.Close(2); }), At(36, [](RankedRoom& b) { b.End(0, {1, 2, 3}); })},
     {30, 10, -20},
     {300, 200, 150}},
    {"ThreeTheFramelessThirdEndsAfterBoth",
     "three, C sending no frames; A ends at 35 s, B at 35.3 s and C at 35.6 s, all naming A1 B2 C3",
     3,
     {At(1, [](RankedRoom& b) { b.SendFrames(0, 1); }), At(1, [](RankedRoom& b) { b.SendFrames(1, 1); }),
      At(35, [](RankedRoom& b) { b.End(0, {1, 2, 3}); }), At(35.3, [](RankedRoom& b) { b.End(1, {1, 2, 3}); }),
      At(35.6, [](RankedRoom& b) { b.End(2, {1, 2, 3}); })},
     {30, 10, -20},
     {300, 200, 150}},
    {"KnockedOutThirdEndsAndCloses",
     "the third of three, knocked out, ends third and closes; the two others fight on 8 s",
     3,
     Joined(LoadedAtOnce(3),
            {At(29.9, [](RankedRoom& b) { b.SendFrames(2, 0); }), At(30, [](RankedRoom& b) { b.End(2, {1, 2, 3}); }),
             At(30.3, [](RankedRoom& b) { b.Close(2); }), At(38.3, [](RankedRoom& b) { b.End(0, {1, 2, 0}); }),
             At(38.3, [](RankedRoom& b) { b.End(1, {1, 2, 0}); })}),
     {30, 10, -20},
     {300, 200, 150}},
    {"LoserEndsAndCloses",
     "the loser ends second and closes; the winner's end 2.7 s after",
     2,
     Joined(LoadedAtOnce(2),
            {At(29.9, [](RankedRoom& b) { b.SendFrames(1, 0); }), At(30, [](RankedRoom& b) { b.End(1, {1, 2}); }),
             At(30.3, [](RankedRoom& b) { b.Close(1); }), At(33, [](RankedRoom& b) { b.End(0, {1, 0}); })}),
     {30, -20},
     {300, 200}},
    {"WinnerClosedOnGameSetBesideARivalThatStalledThere",
     "the winner is closed 2.5 s into its Game set, beside a loser whose game stalled there 20 s and then ends",
     2,
     Joined(LoadedAtOnce(2),
            {At(29.9, [](RankedRoom& b) { b.SendFrames(1, 0); }), At(30, [](RankedRoom& b) { b.Freeze(1); }),
             At(32.5, [](RankedRoom& b) { b.Close(0); }), At(50, [](RankedRoom& b) { b.Thaw(1); }),
             At(50.5, [](RankedRoom& b) { b.End(1, {1, 2}); })}),
     {30, -20},
     {300, 200}},
    {"WinnerEndsAndClosesBesideARivalThatStalled",
     "the winner ends and closes at once, beside a loser whose game stalled on its Game set and ends 20 s later, "
     "naming itself alone",
     2,
     Joined(LoadedAtOnce(2),
            {At(29.5, [](RankedRoom& b) { b.SendFrames(1, 0); }), At(29.6, [](RankedRoom& b) { b.Freeze(1); }),
             At(30, [](RankedRoom& b) { b.End(0, {1, 2}); }), At(30.1, [](RankedRoom& b) { b.Close(0); }),
             At(50, [](RankedRoom& b) { b.Thaw(1); }), At(50.2, [](RankedRoom& b) { b.End(1, {0, 2}); })}),
     {30, -20},
     {300, 200}},
    {"LoserAStockBehindAtTimeUpClosedOnGameSet",
     "the clock ends the fight with the loser a stock behind; its window is closed 0.5 s into its Game set, and the "
     "winner's end comes 2.7 s later",
     2,
     {At(1, [](RankedRoom& b) { b.SendFrames(0, 2); }), At(1, [](RankedRoom& b) { b.SendFrames(1, 1); }),
      At(31, [](RankedRoom& b) { b.SendFrames(0, 2, 30); }), At(31, [](RankedRoom& b) { b.SendFrames(1, 1, 30); }),
      At(31.5, [](RankedRoom& b) { b.Close(1); }), At(34.2, [](RankedRoom& b) { b.End(0, {1, 0}); })},
     {30, -20},
     {300, 200},
     30},
    // The winner's own time up decided its fight, a stock ahead, while the loser's clock stood 1.5 s behind: its
    // window is closed 0.2 s after, and the loser's end comes 2.4 s after its own time up.
    ClosedOnItsOwnTimeUp("WinnerAStockAheadClosedOnItsOwnTimeUp",
                         "the winner, a stock ahead, is closed 0.2 s after its own time up, 1.5 s before the loser's; "
                         "the loser's end names the winner first",
                         0, {2, 1}, 31, 32.5, {1, 2}, {300, 200}),
    ClosedOnItsOwnTimeUp("WinnerAStockAheadClosedOnItsOwnTimeUpTheLoserClaimingTheWin",
                         "the winner, a stock ahead, is closed 0.2 s after its own time up, 1.5 s before the loser's; "
                         "the loser's end names itself first, the winner disqualified, as a game that took the winner "
                         "for a leaver did",
                         0, {2, 1}, 31, 32.5, {2, 1}, {300, 200}),
    {"ThirdOutAtTimeUpBesideATiedGameThatFroze",
     "three, the third a stock behind when every clock runs out at 31 s; its window is closed 0.5 s after, one of the "
     "two tied freezes from 0.7 s before that close to 2.5 s after and sends its time up then, and both tied end "
     "8.6 s after the close",
     3,
     {At(1, [](RankedRoom& b) { b.SendFrames(0, 2); }), At(1, [](RankedRoom& b) { b.SendFrames(1, 2); }),
      At(1, [](RankedRoom& b) { b.SendFrames(2, 1); }), At(30.8, [](RankedRoom& b) { b.Freeze(1); }),
      At(31, [](RankedRoom& b) { b.SendFrames(0, 2, 30); }), At(31, [](RankedRoom& b) { b.SendFrames(2, 1, 30); }),
      At(31.5, [](RankedRoom& b) { b.Close(2); }), At(34, [](RankedRoom& b) { b.Thaw(1); }),
      At(34, [](RankedRoom& b) { b.SendFrames(1, 2, 30); }), At(40.1, [](RankedRoom& b) { b.End(0, {1, 2, 0}); }),
      At(40.1, [](RankedRoom& b) { b.End(1, {1, 2, 0}); })},
     {30, 10, -20},
     {300, 200, 150},
     30},
    {"WinnerClosedOnGameSet",
     "the winner's window is closed on its Game set; the loser's end names it first 2.7 s later",
     2,
     Joined(LoadedAtOnce(2),
            {At(29.9, [](RankedRoom& b) { b.SendFrames(1, 0); }), At(30.3, [](RankedRoom& b) { b.Close(0); }),
             At(33, [](RankedRoom& b) { b.End(1, {1, 2}); })}),
     {30, -20},
     {300, 200}},
    // The loser's own frames say that its last stock fell before the winner went, however its end places them.
    {"WinnerClosedAsTheLosersLastStockFellTheLoserClaimingTheWin",
     "the winner's window is closed 0.19 s after the loser's last stock fell; the loser's end names itself first, the "
     "winner disqualified, 2.7 s later",
     2,
     Joined(LoadedAtOnce(2),
            {At(29.9, [](RankedRoom& b) { b.SendFrames(1, 0); }), At(30.09, [](RankedRoom& b) { b.Close(0); }),
             At(32.8, [](RankedRoom& b) { b.End(1, {2, 1}); })}),
     {30, -20},
     {300, 200}},
    {"WinnerClosedAsTheLosersLastStockFell",
     "the winner's window is closed 0.19 s after the loser's last stock fell; the loser's end names it first 2.7 s "
     "later",
     2,
     Joined(LoadedAtOnce(2),
            {At(29.9, [](RankedRoom& b) { b.SendFrames(1, 0); }), At(30.09, [](RankedRoom& b) { b.Close(0); }),
             At(32.8, [](RankedRoom& b) { b.End(1, {1, 2}); })}),
     {30, -20},
     {300, 200}},
};

// Holds no state of its own: the test's body starts a server and a room for each case, so no
// rating, gold or judged battle of one case reaches the next.
class RankedFramesServer : public testing::TestWithParam<Case> {};

// Runs once for each case, in an order that the room's methods depend on: seating sets the moment
// from which the steps count, the holdings noted next are what the gains are measured against, and
// the gains are read once the steps are over. An ASSERT leaves the case at once, since what
// follows it would have nothing to work on.
TEST_P(RankedFramesServer, PaysEachMemberWhatTheJudgeGivesItsPlace) {
    const Case& each = GetParam();
    // A room takes its members from the server's accounts in order, so the three names here cover
    // the largest cases, which have three players; a case of four would need a fourth name. The
    // server must be declared before the room: the room keeps a reference to it, and is destroyed
    // first. Its destruction waits for any end call still under way on a thread of its own, and
    // that call needs the server to be there.
    ServerProcess server({"first", "second", "third"}, LEAGUE_OPEN);
    // Stops here if there is no port for the rooms, rather than letting the seating wait up to 60
    // s for a line from a game that cannot connect.
    ASSERT_NE(server.GetRealtimePort(), 0);
    // With the default first account of 0, member i is account i, and the same index is used in
    // the steps, in the places of an end and in the expected points and gold. The default venue is
    // the rank stadium, which matches the day on which the server was started.
    RankedRoom battle(server, each.players);
    // A limit of 0 sends no rule for the clock, so only the cases that end by time up, with 30,
    // change it. The start is taken after the last member's IngameStart is answered: a step at 30
    // means 30 s after that answer, however long the matching took.
    ASSERT_TRUE(battle.SeatAndBegin(each.clock_limit));
    // Must come before the gains are asked for, which subtract these figures member by member and
    // would otherwise index an empty list. The start has already been taken, so these reads use up
    // some of the time before the first steps, at 1 s or 2 s; a step whose moment has passed is
    // taken at once, without being dropped.
    battle.NoteHoldings();
    // Returns once the last step is taken, not once the battle is decided. Steps run one after
    // another on this thread, sorted by moment, and those of equal moment keep their listed order.
    // A close may wait up to 10 s for the game's announced frames to go out, which delays the
    // steps after it. An end must not block in the same way, as its answer may depend on a later
    // one: with ends at 35 s and 35.5 s, the first may still be waiting when the second is sent,
    // so each is called from its own thread.
    battle.Play(each.steps);
    // Both lists must start empty, because the gains are appended, one for each member in the
    // room's order.
    std::vector<int> points;
    std::vector<int> gold;
    // Waits first for the answers to the ends, then up to 120 s for the judge's decision, looked
    // for once a second. Each member's list of the stadium is then called before its holdings are
    // read, as that call is what makes its home count the battle; reading the store earlier could
    // show no gain. The results are differences: a rating that goes from 1000 to 980 gives -20.
    ASSERT_TRUE(battle.Gained(points, gold)) << battle.GetRecord();
    // Printed for cases that pass as well, so that a run shows what every decided battle paid, in
    // the form "points {30 -20}, gold {300 0}".
    std::cout << each.what << ": points " << Shown(points) << ", gold " << Shown(gold) << '\n';
    // Puts the same figures into the test's entry in GoogleTest's XML or JSON report, where they
    // can be read without the console output.
    RecordProperty("paid", "points " + Shown(points) + ", gold " + Shown(gold));
    // EXPECT rather than ASSERT, so that wrong points still let the gold be compared and the
    // record be printed. The lists are compared by length and order: {-20, 30} does not pass for
    // {30, -20}.
    EXPECT_EQ(points, each.points) << each.what;
    // In the cases of two the expected points are the same 30 and -20 throughout, so the gold is
    // what tells a loser paid for its place, {300, 200}, from one left with nothing, {300, 0}.
    // Checking the points alone would miss a judge that confused the two.
    EXPECT_EQ(gold, each.gold) << each.what;
    // Reached with a failure only after one of the two comparisons above, as a failed ASSERT has
    // already returned. The record is the last one seen while waiting for the decision, kept by
    // the room even if the server has since removed its own, followed by what each game said
    // without its lines about frames.
    if (HasFailure()) std::cout << "The judge's record:\n" << battle.GetRecord();
}

// A new entry in CASES is picked up here with no other change. Its name becomes the last part of
// the test's name, as in
// Rooms/RankedFramesServer.PaysEachMemberWhatTheJudgeGivesItsPlace/LoserEndsAndCloses, so it must
// be unique and made of letters, digits or underscores, or GoogleTest refuses to register the
// tests. The sentence in `what` is free of that rule.
INSTANTIATE_TEST_SUITE_P(Rooms, RankedFramesServer, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
