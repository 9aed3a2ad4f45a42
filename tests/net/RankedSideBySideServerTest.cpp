// Ranked battles of the real server fought side by side, a room for each row, whose members send their frames over its
// rooms as games do: an honest winner is paid its win and the loser no more than a loser's pay, whichever end comes
// first, however late either game loaded, and beside a member that quit before; in the rank stadium, in each of the
// convention's qualifiers and in its final, each paying in its own figures.

#include <iostream>

#include "RankedRooms.h"

namespace {

using namespace ranked_rooms;

Step Loads(int as, double at) {
    return At(at, [as](RankedRoom& b) { b.SendFrames(as, 1); });
}
Step KnockedOut(int as, double at) {
    return At(at, [as](RankedRoom& b) { b.SendFrames(as, 0); });
}
Step Ends(int as, double at, std::vector<int> places) {
    return At(at, [as, places](RankedRoom& b) { b.End(as, places); });
}
Step Closes(int as, double at) {
    return At(at, [as](RankedRoom& b) { b.Close(as); });
}
/// From then on its frames say that its team has that stock left, its battle clock at `clock`.
Step Says(int as, double at, int stock, double clock = 0) {
    return At(at, [=](RankedRoom& b) { b.SendFrames(as, stock, clock); });
}

std::string Seconds(double seconds) {
    return std::to_string(static_cast<int>(seconds));
}

/// What each member's standing and gold gain, in the room's order.
struct Pay {
    std::vector<int> points;
    std::vector<int> gold;
};

/// A venue's honest pay: of a room of two, the winner's and the loser's; of a dispute, in which both take the
/// second place; of a room of three, the winner's, the second's and a leaver's.
struct Pays {
    Pay two;
    Pay dispute;
    Pay three;

    /// Of a room of two, the winner's beside a leaver's, which a room of three pays them too.
    Pay BesideALeaver() const { return {{three.points[0], three.points[2]}, {three.gold[0], three.gold[2]}}; }
    /// Of a room of two left in its first seconds, the leaver's, and the other's battle that counts for nothing.
    Pay LeftEarly() const { return {{three.points[2], 0}, {0, 0}}; }
};

/// The rank stadium's Bronze I league pays places; the first qualifier moves a rating by 32 at most, the second
/// qualifier and the final pay points by place, and reaching 100 points pays 800 gold more. One who left gains
/// nothing, and its gold is none.
const Pays STADIUM_PAYS{{{30, -20}, {300, 200}}, {{-20, -20}, {200, 200}}, {{30, 10, -20}, {300, 200, 0}}};
const Pays FIRST_QUALIFIER_PAYS{{{32, -32}, {500, 360}}, {{-32, -32}, {360, 360}}, {{32, 0, -32}, {500, 360, 0}}};
const Pays SECOND_QUALIFIER_PAYS{{{100, 60}, {1400, 440}}, {{60, 60}, {440, 440}}, {{100, 60, 0}, {1400, 440, 0}}};
const Pays FINAL_PAYS{{{100, 50}, {1800, 600}}, {{50, 50}, {600, 600}}, {{100, 50, 0}, {1800, 600, 0}}};

/// The winner A and the loser B of a room of two load at those moments; B is knocked out at 40 s and both end
/// naming A first, 0.3 s apart, the winner's end first or the loser's.
Case HonestEnds(double winner_loads, double loser_loads, bool winner_ends_first, const Pay& pay) {
    const bool winner_late = winner_loads > loser_loads;
    const double late = winner_late ? winner_loads : loser_loads;
    const std::string first = winner_ends_first ? "Winner" : "Loser";
    const int first_ender = winner_ends_first ? 0 : 1;
    return {std::string(winner_late ? "Winner" : "Loser") + "Loads" + Seconds(late) + "sIn" + first + "EndsFirst",
            std::string(winner_late ? "the winner's" : "the loser's") + " first frame comes " + Seconds(late) +
                " s in, the other's at 1 s; the loser is knocked out at 40 s; both end naming the winner first, the " +
                (winner_ends_first ? "winner's" : "loser's") + " end 0.3 s before the other's",
            2,
            {Loads(0, winner_loads), Loads(1, loser_loads), KnockedOut(1, 39.9), Ends(first_ender, 40, {1, 2}),
             Ends(1 - first_ender, 40.3, {1, 2})},
            pay.points,
            pay.gold};
}

std::vector<Case> Rows(const Pays& pays) {
    std::vector<Case> rows;
    for (const double late : {5, 20, 21, 25, 29}) {
        for (const bool winner_ends_first : {false, true})
            rows.push_back(HonestEnds(late, 1, winner_ends_first, pays.two));
    }
    for (const double late : {25, 29}) {
        for (const bool winner_ends_first : {false, true})
            rows.push_back(HonestEnds(1, late, winner_ends_first, pays.two));
    }
    // A loser whose first frame comes late, beside a winner that ends naming itself first as the loser's last stock
    // falls: the loser's going or its claim is what it would be after a prompt loading.
    rows.push_back({"LateLoserClosesAfterItsKnockOut",
                    "the loser's first frame comes 29 s in and its last stock falls at 44 s; the winner ends 0.3 s "
                    "later naming itself first; the loser never ends and closes at 50 s",
                    2,
                    {Loads(0, 1), Loads(1, 29), KnockedOut(1, 44), Ends(0, 44.3, {1, 2}), Closes(1, 50)},
                    pays.two.points,
                    pays.two.gold});
    // A loser that claims the win and stays makes a dispute, in which both take the worse place: after a prompt
    // loading of its own as after a late one.
    for (const double loser_loads : {1, 29}) {
        rows.push_back(
            {"LoserLoads" + Seconds(loser_loads) + "sInClaimsTheWinAndStays",
             "the loser's first frame comes " + Seconds(loser_loads) +
                 " s in and its last stock falls at 44 s; the winner ends 0.3 s later naming itself "
                 "first, and the loser 0.3 s after that naming itself first, staying in the room",
             2,
             {Loads(0, 1), Loads(1, loser_loads), KnockedOut(1, 44), Ends(0, 44.3, {1, 2}), Ends(1, 44.6, {2, 1})},
             pays.dispute.points,
             pays.dispute.gold});
    }
    // A room of three whose third quits with its stock left; the winner's window is closed 0.19 s after the second's
    // last stock fell, and the second's end comes 2.7 s later.
    for (const bool second_claims : {false, true}) {
        rows.push_back(
            {second_claims ? "ThreeTheWinnerClosedAsTheSecondsLastStockFellBesideAQuitterTheSecondClaimingTheWin"
                           : "ThreeTheWinnerClosedAsTheSecondsLastStockFellBesideAQuitter",
             std::string("three; the third closes at 25 s with its stock left; the second's last stock falls at "
                         "39.9 s and the winner's window is closed 0.19 s later; the second's end names ") +
                 (second_claims ? "itself first, the winner second, as a game that took the winner for a leaver"
                                : "the winner first"),
             3,
             Joined(LoadedAtOnce(3), {Closes(2, 25), KnockedOut(1, 39.9), Closes(0, 40.09),
                                      Ends(1, 42.8, second_claims ? std::vector{2, 1, 3} : std::vector{1, 2, 3})}),
             pays.three.points, pays.three.gold});
    }
    return rows;
}

/// Rooms of two beside a modified loser B whose frames say more stock than its team had left, or say it has stock
/// again after its last fell, and beside a late loader: the honest winner A is paid its win, or at worst the dispute
/// that any claim against an honest end makes, and B never a win.
std::vector<Case> StockRows(const Pays& pays) {
    std::vector<Case> rows;
    // A 30 s battle, A two stocks to B's one, B's frames saying three from 20 s; B's clock runs out as A's does, or
    // that much before, and its window is closed 0.3 s after, or it claims the win and is closed; A ends naming itself
    // first 3 s after its own time up, and stays.
    struct Forged {
        std::string name;
        double ahead;
        bool claims;
        Pay pay;
    };
    const Forged forgeries[] = {{"ItsClockHonest", 0, false, pays.two},
                                {"ItsClock1500msAhead", 1.5, false, pays.two},
                                {"ItsClock1900msAhead", 1.9, false, pays.two},
                                {"ItClaimsTheWin", 0, true, pays.BesideALeaver()}};
    for (const Forged& each : forgeries) {
        const double time_up = 30 - each.ahead;
        std::vector<Step> steps{Says(0, 1, 2),           Says(1, 1, 1),      Says(1, 20, 3),
                                Says(1, time_up, 3, 30), Says(0, 30, 2, 30), Closes(1, time_up + 0.3),
                                Ends(0, 33, {1, 2})};
        if (each.claims) steps.push_back(Ends(1, time_up + 0.2, {2, 1}));
        rows.push_back({"ForgedStockAtTheTimeUp" + each.name,
                        "B's frames say three stocks from 20 s where it has one, A two; B's clock runs out " +
                            (each.ahead > 0 ? std::to_string(each.ahead).substr(0, 3) + " s before A's" : "with A's") +
                            (each.claims ? ", it claims the win 0.2 s later" : "") +
                            " and is closed 0.3 s after its time up; A ends naming itself first 3 s after its own",
                        2, std::move(steps), each.pay.points, each.pay.gold, 30,
                        // The judge looks at B's going 2.4 s after it, and A's time up must have reached the rooms
                        // by then to make B's close a place: it is due 1.2 s before that look where B's clock is
                        // 1.5 s ahead, 0.8 s where 1.9 s, and a busy machine may send it later still. B's close is
                        // then a leave, paid nothing, but never a win. With the clocks at one, it is due 2.7 s before.
                        each.ahead > 0 ? pays.BesideALeaver().gold : std::vector<int>()});
    }
    // Beside it, the honest winner whose own time up decided its fight is paid its win still.
    rows.push_back({"WinnerAStockAheadClosedOnItsOwnTimeUp",
                    "A two stocks to B's one, A's clock runs out 1.5 s before B's and A is closed 0.2 s after; B's end "
                    "names A first 2.4 s after its own time up",
                    2,
                    {Says(0, 1, 2), Says(1, 1, 1), Says(0, 31, 2, 30), Closes(0, 31.2), Says(1, 32.5, 1, 30),
                     Ends(1, 34.9, {1, 2})},
                    pays.two.points,
                    pays.two.gold,
                    30});
    // B's last stock falls, and its frames then say that it has two: A, gone as the last standing, is paid its win.
    rows.push_back({"LastStandingBesideAStockThatCameBack",
                    "B's frames say that its last stock fell at 29 s, A is closed at 29.2 s without an end, as on its "
                    "Game set, and B's frames say two stocks from 30 s; B's end at 32 s names itself first",
                    2,
                    {Loads(0, 1), Loads(1, 1), KnockedOut(1, 29), Closes(0, 29.2), Says(1, 30, 2), Ends(1, 32, {2, 1})},
                    pays.two.points,
                    pays.two.gold});
    // A loads 25 s in and knocks B out at 40 s, and ends naming itself first; B's frames keep their stock, or say it
    // fell and then that it came back, and B claims the win later.
    for (const bool regains : {false, true}) {
        for (const double later : {2.5, 3.0}) {
            std::vector<Step> steps{Loads(0, 25), Loads(1, 1), Ends(0, 40.2, {1, 2}), Ends(1, 40.2 + later, {2, 1})};
            if (regains) steps.insert(steps.end(), {KnockedOut(1, 40), Says(1, 40.5, 1)});
            rows.push_back({std::string("LateWinnersEndBesideAStockThat") + (regains ? "CameBack" : "NeverFell") +
                                "ClaimedThe" + (later == 2.5 ? "Win2500msLater" : "Win3000msLater"),
                            "A's first frame comes 25 s in, and A ends at 40.2 s naming itself first; B's frames " +
                                std::string(regains ? "say that its last stock fell at 40 s and then that it has one"
                                                    : "keep its stock") +
                                ", and B claims the win " + std::to_string(later).substr(0, 3) + " s after A's end",
                            2, std::move(steps), pays.dispute.points, pays.dispute.gold});
        }
    }
    // A is gone as the last standing 14.1 s after B's late first frame.
    rows.push_back({"LastStandingSoonAfterTheOthersLateLoading",
                    "B's first frame comes 10 s in and its last stock falls at 24 s; A is closed at 24.1 s without an "
                    "end, and B's end at 26 s names itself first",
                    2,
                    {Loads(0, 1), Loads(1, 10), KnockedOut(1, 24), Closes(0, 24.1), Ends(1, 26, {2, 1})},
                    pays.two.points,
                    pays.two.gold});
    // An end too soon beside one whose frames said it had stock then, and for 15 s after, until its last stock fell:
    // that one fought on past it, and the end that claims the win in the first seconds leaves the battle.
    rows.push_back({"ClaimTooSoonBesideOneThatFoughtOnUntilItsLastStockFell",
                    "both load at 1 s; A ends at 15 s naming itself first and stays; B's last stock falls at 30 s and "
                    "B ends at 32.4 s naming itself first",
                    2,
                    {Loads(0, 1), Loads(1, 1), Ends(0, 15, {1, 2}), KnockedOut(1, 30), Ends(1, 32.4, {2, 1})},
                    pays.LeftEarly().points,
                    pays.LeftEarly().gold});
    return rows;
}

/// Plays every row in a room of its own at the venue, all side by side on one server whose clock stands where the
/// venue is open, and checks what each member was paid.
void PlaySideBySide(const Venue& venue, const std::vector<Case>& rows) {
    std::vector<std::string> names;
    int players = 0;
    for (const Case& row : rows) players += row.players;
    for (int i = 0; i < players; ++i) names.push_back("player-" + std::to_string(i + 1));
    // A final's room is made by an administrator of its own, whose accounts follow the players'.
    const int administrators = venue.is_final ? static_cast<int>(rows.size()) : 0;
    for (int i = 0; i < administrators; ++i) names.push_back("administrator-" + std::to_string(i + 1));
    ServerProcess server(names, venue.open);
    if (venue.IsConvention()) EnterConvention(server, players, administrators);
    ASSERT_NE(server.GetRealtimePort(), 0);

    // Every room is seated and plays its battle from its own start at the same time as the others; each one's members
    // avoid everyone else's, so that the matching seats each row's members together.
    std::vector<std::unique_ptr<RankedRoom>> rooms;
    for (int accounts = 0; const Case& row : rows) {
        rooms.push_back(std::make_unique<RankedRoom>(server, row.players, accounts, venue,
                                                     players + static_cast<int>(rooms.size())));
        rooms.back()->NoteHoldings();
        accounts += row.players;
    }
    std::vector<::testing::AssertionResult> seated(rows.size(), ::testing::AssertionSuccess());
    std::vector<std::thread> battles;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::vector<int64_t> others;
        for (const auto& room : rooms) {
            if (room != rooms[i]) std::ranges::copy(room->GetUserIds(), std::back_inserter(others));
        }
        battles.emplace_back([&, i, others] {
            seated[i] = rooms[i]->SeatAndBegin(rows[i].clock_limit, others);
            if (seated[i]) rooms[i]->Play(rows[i].steps);
        });
    }
    for (std::thread& battle : battles) battle.join();
    for (size_t i = 0; i < rows.size(); ++i) ASSERT_TRUE(seated[i]) << rows[i].name;
    // The store is read only once every end has its answer, each battle decided with it or soon after.
    // Meanwhile every room's games are heard, so that none waits on a full pipe.
    const auto drain_all = [&] {
        for (const auto& room : rooms) room->Drain();
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        drain_all();
        ASSERT_TRUE(rooms[i]->AwaitEnds()) << rows[i].name;
    }

    for (size_t i = 0; i < rows.size(); ++i) {
        const Case& row = rows[i];
        std::vector<int> points;
        std::vector<int> gold;
        drain_all();
        ASSERT_TRUE(rooms[i]->Gained(points, gold)) << row.name << "\n" << rooms[i]->GetRecord();
        std::cout << venue.name << ", " << row.name << ": " << row.what << ": points " << Shown(points) << ", gold "
                  << Shown(gold) << '\n';
        ::testing::Test::RecordProperty(row.name, "points " + Shown(points) + ", gold " + Shown(gold));
        EXPECT_EQ(points, row.points) << venue.name << ", " << row.name << ": " << row.what;
        if (row.or_gold.empty() || gold != row.or_gold)
            EXPECT_EQ(gold, row.gold) << venue.name << ", " << row.name << ": " << row.what;
        if (points != row.points || (gold != row.gold && gold != row.or_gold))
            std::cout << "The judge's record of " << row.name << ":\n" << rooms[i]->GetRecord();
    }
}

// The rank stadium and the first qualifier also play the rows of stocks that a modified game's frames say.
TEST(RankedSideBySideServer, PaysTheHonestWinnerItsWinWhicheverEndComesFirstAndHoweverLateEitherGameLoaded) {
    PlaySideBySide(RANK_STADIUM, Joined(Rows(STADIUM_PAYS), StockRows(STADIUM_PAYS)));
}

TEST(RankedSideBySideServer, PaysTheFirstQualifiersHonestWinnerItsRatingAndGoldHoweverTheEndsAndLoadingsCame) {
    PlaySideBySide(FIRST_QUALIFIER, Joined(Rows(FIRST_QUALIFIER_PAYS), StockRows(FIRST_QUALIFIER_PAYS)));
}

TEST(RankedSideBySideServer, PaysTheSecondQualifiersHonestWinnerItsPointsAndGoldHoweverTheEndsAndLoadingsCame) {
    PlaySideBySide(SECOND_QUALIFIER, Rows(SECOND_QUALIFIER_PAYS));
}

TEST(RankedSideBySideServer, PaysTheFinalsHonestWinnerItsPointsAndGoldHoweverTheEndsAndLoadingsCame) {
    PlaySideBySide(FINAL, Rows(FINAL_PAYS));
}

} // namespace
