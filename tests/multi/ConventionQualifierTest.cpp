// The convention's qualifiers between players, each in a process of its own on one server whose clock stands in a
// qualifier's week: the matching, the battle and its end, the standings the server keeps, and the second qualifier
// that only those who passed the first may play.

#include "multi/RankedPlay.h"

namespace {

using namespace multi;

/// Late on the first qualifier's last day, and soon after midnight, in the second: one game day, which begins at
/// 4:00, so that the games play on through the change without going back to the title. In the server's zone.
constexpr char FIRST_QUALIFIER[] = "2027-01-06 23:30:00";
constexpr char SECOND_QUALIFIER[] = "2027-01-07 00:30:00";
constexpr char OPEN_BATTLES[] = "open_battle";
constexpr char STANDINGS[] = "compe_standing";
/// What the second qualifier tells a player who did not pass the first.
constexpr char NOT_QUALIFIED[] = "２次予選に参加できません";

/// From home to the home of the qualifier that runs.
::testing::AssertionResult EnterConvention(PlayerProcess& player, const std::string& qualifier) {
    return player.Do({"tap Convention", "wait-text " + qualifier});
}

::testing::AssertionResult AtTheHome(PlayerProcess& player, const std::string& qualifier) {
    return player.Do({"wait-text " + qualifier, "wait-object Buttons/Battle"});
}

bool IsFighting(const Json& state) {
    return GetPhase(state) == "Main" && state["battle"]["time_left"].AsReal() < 115;
}

bool IsWaitingAlone(const Json& state) {
    const Json& matching = state["menus"]["matching"]["status"];
    return matching.IsString() && matching.AsString() == "Matching" && state["network"]["members"].AsInt32() == 1;
}

/// The rank and the rating that the qualifier's home shows.
std::pair<std::string, std::string> GetShownStanding(PlayerProcess& player) {
    const Json dump = player.Dump();
    return {WithoutSeparators(PlayerProcess::GetShownText(dump, "Standing/Rank/Value")),
            WithoutSeparators(PlayerProcess::GetShownText(dump, "Standing/Rate/Value"))};
}

/// The rating that a first qualifier's points page tells, and the points that a second's tells.
constexpr char TOTAL_RATING[] = "Points/Base/TotalRating/Value";
constexpr char TOTAL_POINTS[] = "Points/Base/TotalPoints/Value";

/// The result's pages, from the ranking to what the battle paid, and back to the qualifier's home; with the rating, or
/// the points, that the points page told.
::testing::AssertionResult LeaveResult(PlayerProcess& player, std::string& told_rating,
                                       const std::string& total = TOTAL_RATING) {
    if (::testing::AssertionResult points = player.TapUntil("Ranking/Next", total); !points) return points;
    const auto read = [&](const Json& dump) {
        told_rating = WithoutSeparators(PlayerProcess::GetShownText(dump, total));
    };
    if (::testing::AssertionResult rewards = player.TapUntil("Points/Next", "Rewards/Next", read); !rewards)
        return rewards;
    return player.TapUntil("Rewards/Next", "Buttons/Battle");
}

/// What the server keeps of a player in the convention.
struct Kept {
    Json::List open_battles;
    Json::List standings;
    int deck = -1;
};

std::vector<Kept> ReadKept(ServerProcess& server, const RankedPlayers& players) {
    std::vector<Kept> kept(players.size());
    EditStore(server, [&](Store& store) {
        for (size_t i = 0; i < players.size(); ++i) {
            const int64_t user_id = players.GetUserId(i);
            kept[i] = {store.GetRows(user_id, OPEN_BATTLES), store.GetRows(user_id, STANDINGS),
                       store.GetRows(user_id, AppTableNameDef::USER_DATA).at(0)["cur_deck_idx"].AsInt32()};
        }
    });
    return kept;
}

/// Two players who press Battle together in a qualifier, in their fight: the gold that each holds then, by user id.
std::map<int64_t, int> MeetInTheQualifier(ServerProcess& server, RankedPlayers& players,
                                          const std::string& qualifier = FIRST_QUALIFIER_NAME) {
    std::map<int64_t, int> gold;
    EXPECT_TRUE(PressBattleTogether(players, qualifier));
    EXPECT_TRUE(AllWait({&players[0], &players[1]}, &HasFoughtLongEnough, "the fight under way", 120));
    EditRunningStore(server, [&](Store& store) {
        for (size_t i = 0; i < players.size(); ++i) {
            const int64_t user_id = players.GetUserId(i);
            gold[user_id] = store.GetRows(user_id, AppTableNameDef::USER_DATA).at(0)["gold_num"].AsInt32();
        }
    });
    return gold;
}

/// The player's game started again: the home of the qualifier that runs shows the rating that the server keeps in its
/// latest standing, and the store has paid it that much gold since `gold`.
void ExpectPaidAfterARestart(ServerProcess& server, RankedPlayers& players, size_t player,
                             const std::map<int64_t, int>& gold, int rating, int gained,
                             const std::string& qualifier = FIRST_QUALIFIER_NAME) {
    ASSERT_TRUE(players.Restart(player));
    ASSERT_TRUE(EnterConvention(players[player], qualifier));
    EXPECT_EQ(GetShownStanding(players[player]).second, std::to_string(rating)) << players[player].GetName();
    const int64_t user_id = players.GetUserId(player);
    EditRunningStore(server, [&](Store& store) {
        const Json::List standings = store.GetRows(user_id, STANDINGS);
        ASSERT_FALSE(standings.empty()) << players[player].GetName();
        EXPECT_EQ(standings.back()["score"].AsInt32(), rating) << players[player].GetName();
        EXPECT_EQ(store.GetRows(user_id, AppTableNameDef::USER_DATA).at(0)["gold_num"].AsInt32(),
                  gold.at(user_id) + gained)
            << players[player].GetName();
    });
}

TEST(ConventionQualifier, AWinnerWhoseGameStoodStillAcrossItsTimeUpKeepsItsWinOverALoserClosedOnItsOwnTimeUp) {
    ServerProcess server({}, ServerLocal(FIRST_QUALIFIER_MORNING));
    RankedPlayers players(server, {"wins", "closes"});
    ASSERT_TRUE(players.ReachRank(CONVENTION_RANK));
    const std::map<int64_t, int> gold = MeetInTheQualifier(server, players);
    PlayerProcess& winner = players[0];
    Json at_time_up;
    ASSERT_TRUE(CloseTheLoserOnItsTimeUpWhileTheWinnerStandsStill(winner, players[1], at_time_up));
    ASSERT_GT(GetOwnStock(at_time_up), 0) << "the clock, not a knock-out, ended the fight: " << at_time_up.Dump();

    ASSERT_TRUE(winner.WaitState(&IsInResult, "the winner's result", 120));
    EXPECT_FALSE(ShowsALeaverOnItsRanking(winner, "qualifier-winner-still-at-time-up.png"));
    std::string told_rating;
    ASSERT_TRUE(LeaveResult(winner, told_rating));
    EXPECT_EQ(told_rating, "1032") << "the first qualifier's +32";
    ExpectPaidAfterARestart(server, players, 0, gold, 1032, 500);
    ExpectPaidAfterARestart(server, players, 1, gold, 968, 360);
}

TEST(ConventionQualifier, ASecondQualifiersWinnerWhoseGameStoodStillAcrossItsTimeUpKeepsItsWinOverALoserClosedThen) {
    ServerProcess server({}, ServerLocal(FIRST_QUALIFIER));
    RankedPlayers players(server, {"wins", "closes"});
    ASSERT_TRUE(players.ReachRank(CONVENTION_RANK));

    // Both play the first qualifier, which passes them both: one's game is killed in the fight, and its home counts
    // the battle when it starts again.
    MeetInTheQualifier(server, players);
    players[1].Kill();
    ASSERT_TRUE(WinsAlone(players[0], GetOwnTeam(players[1].GetLastState())));
    std::string first_rating;
    ASSERT_TRUE(LeaveResult(players[0], first_rating));
    ASSERT_TRUE(players.Restart(1));
    ASSERT_TRUE(EnterConvention(players[1], FIRST_QUALIFIER_NAME));
    server.Kill();
    server.SetClock(ServerLocal(SECOND_QUALIFIER));
    server.Start();
    for (const size_t i : {0, 1}) ASSERT_TRUE(players.Restart(i));

    const std::string second_qualifier = "Tidewater Second Qualifier";
    const std::map<int64_t, int> gold = MeetInTheQualifier(server, players, second_qualifier);
    PlayerProcess& winner = players[0];
    Json at_time_up;
    ASSERT_TRUE(CloseTheLoserOnItsTimeUpWhileTheWinnerStandsStill(winner, players[1], at_time_up));
    ASSERT_GT(GetOwnStock(at_time_up), 0) << "the clock, not a knock-out, ended the fight: " << at_time_up.Dump();
    ASSERT_TRUE(winner.WaitState(&IsInResult, "the winner's result", 120));
    EXPECT_FALSE(ShowsALeaverOnItsRanking(winner, "second-qualifier-winner-still-at-time-up.png"));
    std::string told_points;
    ASSERT_TRUE(LeaveResult(winner, told_points, TOTAL_POINTS));
    EXPECT_EQ(told_points, "100") << "the second qualifier's first place";
    // The winner's place pays 600 gold, and its first hundred points reach the reward of 800 more.
    ExpectPaidAfterARestart(server, players, 0, gold, 100, 600 + 800, second_qualifier);
    ExpectPaidAfterARestart(server, players, 1, gold, 60, 440, second_qualifier);
}

TEST(ConventionQualifier, AWinnerClosedAsTheLosersLastStockFellIsFirstOnTheLosersRankingAndIsPaidItsWin) {
    ServerProcess server({}, ServerLocal(FIRST_QUALIFIER_MORNING));
    RankedPlayers players(server, {"one", "other"});
    ASSERT_TRUE(players.ReachRank(CONVENTION_RANK));
    const std::map<int64_t, int> gold = MeetInTheQualifier(server, players);
    KnockOut knock_out;
    ASSERT_TRUE(CloseTheWinnerAsTheLastStockFalls(players[0], players[1], knock_out));
    const auto [winner, winner_team] = knock_out;
    PlayerProcess& loser = players[1 - winner];

    bool marked = false;
    ASSERT_TRUE(AwaitTheResultWatching(loser, winner_team, marked));
    EXPECT_FALSE(marked) << "the loser's game took the winner for a leaver";
    EXPECT_FALSE(ShowsALeaverOnItsRanking(loser, "qualifier-loser-beside-winner-closed-at-knock-out.png"));
    std::string told_rating;
    ASSERT_TRUE(LeaveResult(loser, told_rating));
    EXPECT_EQ(told_rating, "968");
    ExpectPaidAfterARestart(server, players, winner, gold, 1032, 500);
    ExpectPaidAfterARestart(server, players, 1 - winner, gold, 968, 360);
}

TEST(ConventionQualifier, TwoPlayersMeetTheirStandingsHoldThroughARestartAndOnlyTheyPlayTheSecondQualifier) {
    ServerProcess server({}, ServerLocal(FIRST_QUALIFIER));
    RankedPlayers players(server, {"plays", "killed", "late"});
    ASSERT_TRUE(players.ReachRank(CONVENTION_RANK));
    const std::string first_qualifier = "Tidewater First Qualifier";
    for (const size_t i : {0, 1}) ASSERT_TRUE(EnterConvention(players[i], first_qualifier));

    // The home of the first qualifier: the time left, the rating to start from, the league's rewards and the
    // convention's banner.
    PlayerProcess& plays = players[0];
    ASSERT_TRUE(plays.Do({"wait-text Ends in", "wait-object Rewards/League", "wait-object Banner/List"}));
    EXPECT_EQ(GetShownStanding(plays).second, "1000");

    // The other one leads with its second team, which is saved before it looks for opponents.
    ASSERT_TRUE(players[1].Do("tap Team/Right"));
    for (const size_t i : {0, 1}) ASSERT_TRUE(players[i].Do("tap Buttons/Battle"));
    ASSERT_TRUE(AllWait({&players[0], &players[1]}, &HasFoughtLongEnough, "the fight under way", 120));
    const int room = plays.GetLastState()["network"]["room_number"].AsInt32();
    EXPECT_EQ(players[1].State()["network"]["room_number"].AsInt32(), room) << "one room";

    // One game is killed in the fight; the other plays it out alone and wins.
    const int killed_team = GetOwnTeam(players[1].GetLastState());
    players[1].Kill();
    ASSERT_TRUE(WinsAlone(plays, killed_team));
    std::string told_rating;
    ASSERT_TRUE(LeaveResult(plays, told_rating));
    ASSERT_TRUE(AtTheHome(plays, first_qualifier));
    const std::pair<std::string, std::string> shown = GetShownStanding(plays);
    EXPECT_EQ(shown.first, "1");
    EXPECT_EQ(shown.second, told_rating);

    std::vector<Kept> kept = ReadKept(server, players);
    ASSERT_EQ(kept[0].standings.size(), 1u);
    EXPECT_EQ(std::to_string(kept[0].standings[0]["score"].AsInt32()), told_rating);
    EXPECT_TRUE(kept[0].open_battles.empty());
    // The killed game's battle stays open, as it started it: of the qualifier, in the room of both.
    ASSERT_EQ(kept[1].open_battles.size(), 1u);
    EXPECT_EQ(kept[1].open_battles[0]["ingame_type"].AsInt32(), 31);
    EXPECT_EQ(kept[1].open_battles[0]["compe_id"].AsInt32(), 1);
    const Json& members = kept[1].open_battles[0]["member_user_ids"];
    EXPECT_TRUE(members.IsArray() && std::ranges::count(members.Items(), Json(players.GetUserId(0))) == 1)
        << members.Dump();
    EXPECT_EQ(kept[1].deck, 1);

    // Started again, the killed player's home counts that battle, which the other's end decided, as its last place,
    // so that its next Battle looks for opponents at once.
    ASSERT_TRUE(players.Restart(1));
    PlayerProcess& killed = players[1];
    ASSERT_TRUE(EnterConvention(killed, first_qualifier));
    ASSERT_TRUE(killed.Do("tap Buttons/Battle"));
    ASSERT_TRUE(killed.WaitState(&IsWaitingAlone, "a room alone"));
    ASSERT_TRUE(killed.Do("tap Cancel"));
    ASSERT_TRUE(AtTheHome(killed, first_qualifier));
    kept = ReadKept(server, players);
    EXPECT_TRUE(kept[1].open_battles.empty());
    ASSERT_EQ(kept[1].standings.size(), 1u);
    EXPECT_LT(kept[1].standings[0]["score"].AsInt32(), kept[0].standings[0]["score"].AsInt32());

    // The ranking's top lists both, the winner first.
    ASSERT_TRUE(AtTheHome(plays, first_qualifier));
    ASSERT_TRUE(plays.Do({"tap Buttons/Ranking", "wait-object Views/Primary/Top", "tap Views/Primary/Top",
                          "wait-text " + players.GetPlayerName(1), "frames 10"}));
    const std::vector<std::string> both{players.GetPlayerName(0), players.GetPlayerName(1)};
    std::vector<std::string> listed;
    std::string texts;
    for (int look = 0; look < 20 && listed != both; ++look) {
        listed.clear();
        const Json dump = plays.Dump();
        texts = "objects: " + std::to_string(dump["objects"].Items().size()) + "\n";
        for (const Json& object : dump["objects"].Items()) {
            const Json& text = object["text"];
            if (!text.IsString()) continue;
            texts += object["path"].AsString() + ": " + text.AsString() + "\n";
            if (std::ranges::find(both, text.AsString()) != both.end()) listed.push_back(text.AsString());
        }
        ASSERT_TRUE(plays.Do("frames 15"));
    }
    EXPECT_EQ(listed, both) << texts;
    ASSERT_TRUE(plays.Do("key Escape"));
    ASSERT_TRUE(AtTheHome(plays, first_qualifier));

    // After a restart of the server and the games, the standings are as they were.
    const std::vector<Kept> before = kept;
    for (const size_t i : {0, 1}) ASSERT_TRUE(players.Restart(i));
    for (const size_t i : {0, 1}) ASSERT_TRUE(EnterConvention(players[i], first_qualifier));
    EXPECT_EQ(GetShownStanding(players[0]), shown);
    kept = ReadKept(server, players);
    for (const size_t i : {0, 1}) EXPECT_EQ(kept[i].standings, before[i].standings) << players[i].GetName();

    // The week goes on to the second qualifier, which the games learn from the server's next answers: the two who
    // played the first pass its border and meet again; the one who never played is told once that it may not, and
    // has no Battle.
    server.Kill();
    server.SetClock(ServerLocal(SECOND_QUALIFIER));
    server.Start();
    const std::string second_qualifier = "Tidewater Second Qualifier";
    for (const size_t i : {0, 1}) ASSERT_TRUE(players[i].Do({"tap HomeButton", "wait-text Rank Stadium"}));
    PlayerProcess& late = players[2];
    ASSERT_TRUE(late.Do({"tap Convention", "wait-text " + std::string(NOT_QUALIFIED), "tap Slot0",
                         "wait-text " + second_qualifier, "frames 10"}));
    EXPECT_FALSE(PlayerProcess::Shows(late.Dump(), "Buttons/Battle"));
    ASSERT_TRUE(late.Do(
        {"key Escape", "wait-text Rank Stadium", "tap Convention", "wait-text " + second_qualifier, "frames 20"}));
    EXPECT_FALSE(late.State()["menus"]["message"].IsObject()) << "told once";

    for (const size_t i : {0, 1}) ASSERT_TRUE(EnterConvention(players[i], second_qualifier));
    ASSERT_TRUE(players[0].Do("tap Buttons/Battle"));
    ASSERT_TRUE(players[0].WaitState(&IsWaitingAlone, "a room alone"));
    ASSERT_TRUE(players[1].Do("tap Buttons/Battle"));
    ASSERT_TRUE(AllWait({&players[0], &players[1]}, &IsFighting, "the second qualifier's fight", 120));
    EXPECT_EQ(players[0].GetLastState()["network"]["room_number"].AsInt32(),
              players[1].GetLastState()["network"]["room_number"].AsInt32());
}

} // namespace

TEST(ConventionQualifier, AnOpponentWhoGivesUpIsBeatenAtOnceAndTheWinnerIsPaidOnItsOwnResult) {
    ServerProcess server({}, ServerLocal(FIRST_QUALIFIER));
    RankedPlayers players(server, {"stays", "leaves"});
    ASSERT_TRUE(players.ReachRank(CONVENTION_RANK));
    const std::string first_qualifier = "Tidewater First Qualifier";
    for (const size_t i : {0, 1}) ASSERT_TRUE(EnterConvention(players[i], first_qualifier));
    ASSERT_TRUE(players[0].Do("tap Buttons/Battle"));
    ASSERT_TRUE(players[0].WaitState(&IsWaitingAlone, "a room alone"));
    ASSERT_TRUE(players[1].Do("tap Buttons/Battle"));
    ASSERT_TRUE(AllWait(
        {&players[0], &players[1]},
        [](const Json& state) { return GetPhase(state) == "Main" && state["battle"]["time_left"].AsReal() < 90; },
        "half a minute of the fight", 150));

    // The give-up ends the battle for both at once: the one who stays is paid its first place there and then, and the
    // one who gave up sees what it lost, each on its own result's pages.
    ASSERT_TRUE(players[1].Do(
        {"tap ButtonMenu", "wait-text Give up", "tap GiveUp", "wait-text It counts as a loss", "tap Slot0"}));
    EXPECT_TRUE(IsEndAnsweredAtOnce(players[0]));
    ASSERT_TRUE(players[0].WaitState(&IsInResult, "the winner's result", 60));
    const std::filesystem::path shots = GetInstallFolder() / "screenshots";
    ASSERT_TRUE(players[0].TapUntil("Ranking/Next", "Points/Base/TotalRating/Value"));
    ASSERT_TRUE(players[0].Do({"frames 210", "screenshot " + (shots / "qualifier-won-over-give-up.png").string()}));
    std::string won_rating;
    ASSERT_TRUE(LeaveResult(players[0], won_rating));
    EXPECT_EQ(won_rating, "1032") << "the first qualifier's +32";
    std::string lost_rating;
    ASSERT_TRUE(LeaveResult(players[1], lost_rating));
    EXPECT_EQ(lost_rating, "968");

    const std::vector<Kept> kept = ReadKept(server, players);
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_TRUE(kept[i].open_battles.empty()) << i;
        ASSERT_EQ(kept[i].standings.size(), 1u) << i;
    }
    EXPECT_EQ(kept[0].standings[0]["score"].AsInt32(), 1032);
    EXPECT_EQ(kept[1].standings[0]["score"].AsInt32(), 968);
}
