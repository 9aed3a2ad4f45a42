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

/// Plays every row in a room of its own at the venue, all side by side on one server whose clock stands where the
/// venue is open, and checks what each member was paid.
void PlaySideBySide(const Venue& venue, const Pays& pays) {
    const std::vector<Case> rows = Rows(pays);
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
        EXPECT_EQ(gold, row.gold) << venue.name << ", " << row.name << ": " << row.what;
        if (points != row.points || gold != row.gold)
            std::cout << "The judge's record of " << row.name << ":\n" << rooms[i]->GetRecord();
    }
}

TEST(RankedSideBySideServer, PaysTheHonestWinnerItsWinWhicheverEndComesFirstAndHoweverLateEitherGameLoaded) {
    PlaySideBySide(RANK_STADIUM, STADIUM_PAYS);
}

TEST(RankedSideBySideServer, PaysTheFirstQualifiersHonestWinnerItsRatingAndGoldHoweverTheEndsAndLoadingsCame) {
    PlaySideBySide(FIRST_QUALIFIER, FIRST_QUALIFIER_PAYS);
}

TEST(RankedSideBySideServer, PaysTheSecondQualifiersHonestWinnerItsPointsAndGoldHoweverTheEndsAndLoadingsCame) {
    PlaySideBySide(SECOND_QUALIFIER, SECOND_QUALIFIER_PAYS);
}

TEST(RankedSideBySideServer, PaysTheFinalsHonestWinnerItsPointsAndGoldHoweverTheEndsAndLoadingsCame) {
    PlaySideBySide(FINAL, FINAL_PAYS);
}

} // namespace
