// The server's side of the conventions: which race runs, the players' standings in it, qualifier battles from their
// start to their end, the closing of a race's window with its qualification and rewards, and the rankings.

#include <optional>

#include "net/RankedServerFixture.h"

namespace {

using namespace AppTableNameDef;

constexpr int COMPE = 31;
constexpr int FIRST = 1; ///< The compe rows of the first qualifier, the second and the final.
constexpr int SECOND = 2;
constexpr int FINAL = 3;
constexpr int ROOM = 5151;

class ConventionServer : public RankedServerFixture {
protected:
    /// A Monday: the first qualifier runs.
    ConventionServer() : RankedServerFixture(DateTime::FromParts(2027, 1, 4, 10).value(), 3, 20, ROOM, COMPE) {}

    Json Start(int as, int compe_id) { return StartWith(as, COMPE, {{"compe_id", compe_id}}, ROOM); }

    /// The players' places, in the order of `room_players`.
    Reply End(int as, std::vector<int> places, int code = 201) {
        return EndWith(as, ResultWithPlaces(places), COMPE, code);
    }

    /// Everyone in the room starts, fights, and ends with the places of `places` in `room_players`' order; the
    /// replies in that order.
    std::vector<Reply> Play(int compe_id, const std::vector<int>& places) {
        for (const int index : room_players) EXPECT_EQ(Code(Start(index, compe_id)), "S0000");
        Fight();
        std::vector<Reply> replies = EndInTurn(room_players, [&](int as) { return End(as, places); });
        for (const Json& reply : replies) EXPECT_EQ(Code(reply), "S0000");
        return replies;
    }

    /// The final's battle in its administrator's room, fought by `fighters` and ended by each with `places`.
    std::vector<Reply> PlayFinal(const std::vector<int>& fighters, const std::vector<int>& places) {
        room_players = fighters;
        final_fighters = fighters;
        battle_began = now;
        Fight();
        return EndInTurn(fighters, [&](int as) { return End(as, places); });
    }

    /// The room as the realtime server reports a final's room whose host started the battle with those players.
    Json ReportRoom(int64_t asked) const override {
        Json room = RankedServerFixture::ReportRoom(asked);
        if (room.IsNull() || !final_fighters) return room;
        Json fighters = Json::MakeArray();
        for (const int index : *final_fighters)
            fighters.Append(Fields({{"client_id", players[index].client_id}, {"user_id", players[index].user_id}}));
        room.Set("final_battle_members", fighters);
        if (room.Find("battle")) {
            Json battle = room["battle"];
            Json removed = Json::MakeArray();
            for (const int index : removed_by_administrator)
                removed.Append(Fields({{"client_id", players[index].client_id}, {"user_id", players[index].user_id}}));
            battle.Set("removed", std::move(removed));
            room.Set("battle", std::move(battle));
        }
        return room;
    }

    Json List(int as = 0) { return Call("CompeList", Json::MakeObject(), as)["result"]["compe_list"]; }
    /// The players whom the realtime server saw in the battle slots of a final's room as its host started it.
    std::optional<std::vector<int>> final_fighters;
    /// Those whom the final's administrator took out of the room mid-battle.
    std::vector<int> removed_by_administrator;

    /// As the close of the second qualifier lets a player through to the final.
    void QualifyForFinal(int as) {
        store.AddRow(players[as].user_id, USER_COMPE_REG, Fields({{"compe_type_id", 1}, {"join_qual_compe_race2", 1}}));
    }

    Json Reg(int as) {
        const Json::List rows = store.GetRows(players[as].user_id, USER_COMPE_REG);
        return rows.empty() ? Json() : rows.front();
    }
};

TEST_F(ConventionServer, EachRaceIsListedInItsWeeklyWindowWithTheBorderOfTheNext) {
    const struct {
        DateTime moment;
        int compe_id;
        int border;
    } cases[] = {{DateTime::FromParts(2027, 1, 4, 0).value(), FIRST, 8},
                 {DateTime::FromParts(2027, 1, 6, 23, 59).value(), FIRST, 8},
                 {DateTime::FromParts(2027, 1, 7, 0).value(), SECOND, 2},
                 {DateTime::FromParts(2027, 1, 9, 12).value(), FINAL, 0},
                 {DateTime::FromParts(2027, 1, 11, 9).value(), FIRST, 8}};
    for (const auto& [moment, compe_id, border] : cases) {
        now = moment;
        const Json list = List();
        ASSERT_EQ(list.Items().size(), 1u) << moment.ToString();
        EXPECT_EQ(list.Items()[0]["compe_id"].AsInt32(), compe_id) << moment.ToString();
        EXPECT_EQ(list.Items()[0]["compe_status_type"].AsInt32(), 1);
        EXPECT_EQ(list.Items()[0]["user_info"]["rank_border"].AsInt32(), border);
        EXPECT_EQ(list.Items()[0]["user_info"]["rank_no"].AsInt32(), 0);
    }
    // After the convention's end nothing runs.
    now = DateTime::FromParts(2031, 1, 2, 10).value();
    EXPECT_TRUE(List().Items().empty());
}

TEST_F(ConventionServer, AFirstQualifierBattleMovesTheRatingByPlaceAndPaysThePlace) {
    const int gold = User(0)["gold_num"].AsInt32();
    const std::vector<Reply> replies = Play(FIRST, {1, 2});
    const Json& first = replies[0];
    EXPECT_EQ(first["result"]["now_rank_total_point"].AsInt32(), 1032);
    EXPECT_EQ(first["result"]["acquired_gold_num"].AsInt32(), 500);
    EXPECT_EQ(User(0)["gold_num"].AsInt32(), gold + 500);
    // The first eight go through: a first place is within them.
    EXPECT_EQ(first["result"]["within_eff_type"].AsInt32(), static_cast<int>(AppDataConst::eWithinEffType::Up));
    EXPECT_EQ(replies[1]["result"]["now_rank_total_point"].AsInt32(), 968);
    EXPECT_EQ(replies[1]["result"]["now_rank_no"].AsInt32(), 2);
    EXPECT_EQ(replies[1]["result"]["pre_rank_no"].AsInt32(), 0) << "where it stood before the battle";

    const Json entry = List(1).Items()[0];
    EXPECT_EQ(entry["user_info"]["rating"].AsInt32(), 968);
    EXPECT_EQ(entry["user_info"]["rank_no"].AsInt32(), 2);
    EXPECT_EQ(store.GetRows(players[0].user_id, USER_COMPE).at(0)["executed_times"].AsInt32(), 1);
}

TEST_F(ConventionServer, TheListsAndAStartReadTheStandingsOfTheWindowThatTheyShowHoweverManyPastWindowsThereAre) {
    const std::vector<int64_t> past =
        AddClosedWeeks("compe_standing", "compe_closed_window", {{"compe_id", FIRST}}, "window", 40, 1000);
    Play(FIRST, {1, 2});
    const auto calls = [&] {
        EXPECT_EQ(List().Items().size(), 1u);
        const Json ranking = Call("CompeRankingList", Fields({{"compe_type_id", 1},
                                                              {"compe_race_id", 1},
                                                              {"compe_league_type_id", 1},
                                                              {"ranking_extract_type", 1}}));
        EXPECT_EQ(ranking["result"]["user_list"].Items().size(), 2u) << "this window's players alone";
        // Refused only after it has closed what is due and counted what was decided, as every start does.
        EXPECT_EQ(Code(Start(0, SECOND)), "E1401");
    };
    const double beside_many = Fastest(calls);
    store.Transact([&] {
        for (const int64_t id : past) store.RemoveRow(id);
    });
    const double beside_none = Fastest(calls);
    EXPECT_LT(beside_many, LIKE_NONE * beside_none + LIKE_NONE_SLACK)
        << beside_none << " s beside no past window, " << beside_many << " s beside 40,000 standings of 40";
}

TEST_F(ConventionServer, ARatingMovesByThePlaceAmongThePlayers) {
    // n players: round(32 × (n + 1 − 2 × place) / (n − 1)).
    room_players = {0, 1, 2};
    Play(FIRST, {2, 3, 1});
    const auto rating = [&](int as) { return List(as).Items()[0]["user_info"]["rating"].AsInt32(); };
    EXPECT_EQ(rating(2), 1032);
    EXPECT_EQ(rating(0), 1000);
    EXPECT_EQ(rating(1), 968);
}

TEST_F(ConventionServer, ThePlaceAfterABattleCountsThePlayersWhoHaveYetToHaveItCounted) {
    room_players = {0, 1, 2};
    for (const int index : room_players) ASSERT_EQ(Code(Start(index, FIRST)), "S0000");
    Fight();
    // Player 0 comes third and ends first, the winner last; each is told its place among all three outcomes.
    const std::vector<Reply> replies = EndInTurn({0, 2, 1}, [&](int as) { return End(as, {3, 1, 2}); });
    EXPECT_EQ(replies[0]["result"]["now_rank_total_point"].AsInt32(), 968);
    EXPECT_EQ(replies[0]["result"]["now_rank_no"].AsInt32(), 3);
    EXPECT_EQ(replies[1]["result"]["now_rank_no"].AsInt32(), 2);
    EXPECT_EQ(replies[2]["result"]["now_rank_no"].AsInt32(), 1);
    // What each was told is what the home says.
    for (const auto& [as, place] : {std::pair{0, 3}, std::pair{1, 1}, std::pair{2, 2}})
        EXPECT_EQ(List(as).Items()[0]["user_info"]["rank_no"].AsInt32(), place) << as;

    // So also in the final, by points, whose players the realtime server saw fight.
    now = DateTime::FromParts(2027, 1, 9, 10).value();
    for (const int as : {0, 1}) QualifyForFinal(as);
    const std::vector<Reply> final_replies = PlayFinal({0, 1}, {2, 1});
    EXPECT_EQ(final_replies[0]["result"]["now_rank_no"].AsInt32(), 2);
    EXPECT_EQ(final_replies[1]["result"]["now_rank_no"].AsInt32(), 1);
}

TEST_F(ConventionServer, ABattleLeftOpenClosesFromTheHomeAsThePlaceTheOthersSawItLeaveIn) {
    for (const int as : {0, 1}) ASSERT_EQ(Code(Start(as, FIRST)), "S0000");
    ASSERT_EQ(Code(Start(0, FIRST)), "E1092");
    Fight();
    CloseMidFight({0});
    ASSERT_EQ(End(1, {2, 1})["result"]["now_rank_total_point"].AsInt32(), 1032);
    // The home sends no players of the battle that it closes. It loses as the last of two, and is paid nothing.
    const int gold = User(0)["gold_num"].AsInt32();
    const std::vector<int> seated = std::exchange(room_players, {});
    const Json closed = End(0, {}, 902);
    room_players = seated;
    ASSERT_EQ(Code(closed), "S0000");
    EXPECT_EQ(closed["result"]["now_rank_total_point"].AsInt32(), 968);
    EXPECT_EQ(closed["result"]["acquired_gold_num"].AsInt32(), 0);
    EXPECT_EQ(User(0)["gold_num"].AsInt32(), gold);
    // Once closed, it is not there to end again.
    EXPECT_EQ(Code(End(0, {1, 2})), "E1401");
}

TEST_F(ConventionServer, AQualifierLoserWhoseGameClosesJustAfterGameSetIsPaidItsPlaceNotLeftAsALeaver) {
    battle_began = now;
    for (const int as : {0, 1}) ASSERT_EQ(Code(Start(as, FIRST)), "S0000");
    Fight();
    const DateTime finish = now;
    // The loser's game closes 0.35 s after Game set, as the rooms saw; the server's own look sees it gone soon after.
    now = finish + TimeSpan::FromSeconds(0.35);
    left_at.emplace(1, now);
    left_room = {1};
    now = finish + TimeSpan::FromSeconds(0.5);
    DecideDue();
    // The winner's end comes after the finish that its game shows.
    now = finish + TimeSpan::FromSeconds(Api::Judge::FINISH_SECONDS + 0.1);
    ASSERT_EQ(End(0, {1, 2})["result"]["now_rank_total_point"].AsInt32(), 1032);
    // The loser's home counts it as the second place: the rating that a loss takes, and a loss's gold.
    const int gold = User(1)["gold_num"].AsInt32();
    EXPECT_EQ(List(1).Items()[0]["user_info"]["rating"].AsInt32(), 968);
    EXPECT_EQ(User(1)["gold_num"].AsInt32(), gold + 360);
    EXPECT_EQ(store.GetRows(players[1].user_id, USER_COMPE).at(0)["finished_times"].AsInt32(), 1);
}

TEST_F(ConventionServer, AQualifierLoserAStockBehindWhenTheTimeRanOutWhoseGameClosesOnGameSetIsPaidItsPlace) {
    battle_began = now;
    for (const int as : {0, 1}) ASSERT_EQ(Code(Start(as, FIRST)), "S0000");
    Fight();
    // Both clocks run out with the loser a stock behind; its game closes 0.5 s into its Game set, and the winner's
    // end comes 2.7 s after that.
    const DateTime time_up = now + TimeSpan::FromSeconds(60);
    stocks_left = {{0, 2}, {1, 1}};
    clocks_out = {{0, time_up}, {1, time_up}};
    now = time_up + TimeSpan::FromSeconds(0.5);
    left_at.emplace(1, now);
    left_room = {1};
    now = now + TimeSpan::FromSeconds(0.2);
    DecideDue();
    now = time_up + TimeSpan::FromSeconds(0.5 + 2.7);
    ASSERT_EQ(End(0, {1, 2})["result"]["now_rank_total_point"].AsInt32(), 1032);
    const int gold = User(1)["gold_num"].AsInt32();
    EXPECT_EQ(List(1).Items()[0]["user_info"]["rating"].AsInt32(), 968);
    EXPECT_EQ(User(1)["gold_num"].AsInt32(), gold + 360);
}

TEST_F(ConventionServer, AQualifierLoserWhoseOwnClockRanOutFirstAStockBehindIsPaidItsPlaceInBothQualifiers) {
    // The clock ends the fight with the loser a stock behind; its game closes with no end, each game's clock having
    // run out as the case says, in seconds after that close; the winner's end comes 2.7 s after its own time up.
    struct Case {
        std::string what;
        int compe_id;
        double winners_clock;
        double losers_clock;
        int loser_gold; ///< What the loser's home pays it.
    };
    const Case cases[] = {
        {"the first, the loser's clock 0.8 s ahead", FIRST, 0.6, -0.2, 360},
        {"the second, the loser's clock 0.8 s ahead", SECOND, 0.6, -0.2, 440},
        {"the second, the loser's clock says time up mid-fight", SECOND, 20, -0.2, 0},
    };
    for (const Case& each : cases) {
        if (each.compe_id == SECOND && now < DateTime::FromParts(2027, 1, 7, 10).value()) {
            now = DateTime::FromParts(2027, 1, 7, 10).value();
            List();
        }
        left_room.clear();
        left_at.clear();
        battle_began = now;
        for (const int as : {0, 1}) ASSERT_EQ(Code(Start(as, each.compe_id)), "S0000") << each.what;
        const int gold = User(1)["gold_num"].AsInt32();
        Fight();
        const DateTime closed = now + TimeSpan::FromSeconds(60);
        stocks_left = {{0, 2}, {1, 1}};
        clocks_out = {{0, closed + TimeSpan::FromSeconds(each.winners_clock)},
                      {1, closed + TimeSpan::FromSeconds(each.losers_clock)}};
        now = closed;
        left_at.emplace(1, now);
        left_room = {1};
        for (double at = 0.5; at < std::max(0.0, each.winners_clock) + 2.7; at += 0.5) {
            now = closed + TimeSpan::FromSeconds(at);
            DecideDue();
        }
        now = closed + TimeSpan::FromSeconds(std::max(0.0, each.winners_clock) + 2.7);
        ASSERT_EQ(Code(End(0, {1, 2})), "S0000") << each.what;
        List(1);
        EXPECT_EQ(User(1)["gold_num"].AsInt32() - gold, each.loser_gold) << each.what;
    }
}

TEST_F(ConventionServer, AQualifierWinnerWhoseGameClosesOnItsEndBesideAStalledLoserKeepsItsWin) {
    struct Case {
        std::string what;
        std::vector<int> loser_places; ///< The stalled loser's end, in the room's order: the winner, then itself.
        bool loser_dropped;            ///< Whether the rooms dropped the stalled game's link before its end came.
        /// Whether the winner's game ended before it closed; else it waited for the stalled one's game to come to its
        /// end too, and was closed while it waited.
        bool winner_ends = true;
    };
    const Case cases[] = {
        {"its end names the winner first", {1, 2}, false},
        {"its end names itself alone, the winner having left its room", {0, 2}, false},
        {"its link was dropped before its end", {0, 2}, true},
        {"the winner closes before its end, and the loser's link was dropped before its end", {1, 2}, true, false},
        {"the winner closes before its end, and the loser's end names itself alone", {0, 2}, false, false},
    };
    for (const Case& each : cases) {
        left_room = {};
        left_at.clear();
        stalls.clear();
        battle_began = now;
        std::vector<int> ratings;
        std::vector<int> gold;
        for (const int as : {0, 1}) {
            ASSERT_EQ(Code(Start(as, FIRST)), "S0000") << each.what;
            ratings.push_back(List(as).Items()[0]["user_info"]["rating"].AsInt32());
            gold.push_back(User(as)["gold_num"].AsInt32());
        }
        Fight();
        const DateTime finish = now;
        const auto at = [&](double seconds) { now = finish + TimeSpan::FromSeconds(seconds); };
        // The loser's game stalls on Game set, as a busy machine's may, and goes on 32 s later.
        stalls[1] = {finish, finish + TimeSpan::FromSeconds(32)};
        at(Api::Judge::FINISH_SECONDS);
        if (each.winner_ends) EXPECT_TRUE(End(0, {1, 2}).awaiting_others) << each.what;
        // The winner's player closes the window before it is told that it waits for the other.
        at(Api::Judge::FINISH_SECONDS + 0.1);
        left_room = {0};
        left_at.emplace(0, now);
        DecideDue();
        if (each.loser_dropped) {
            at(Api::Judge::FINISH_SECONDS + 15);
            left_room = {0, 1};
            left_at.emplace(1, now);
            DecideDue();
        }
        at(32.1);
        EXPECT_EQ(Code(End(1, each.loser_places)), "S0000") << each.what;
        DecideDue();
        EXPECT_EQ(List(0).Items()[0]["user_info"]["rating"].AsInt32() - ratings[0], 32) << each.what;
        EXPECT_EQ(List(1).Items()[0]["user_info"]["rating"].AsInt32() - ratings[1], -32) << each.what;
        EXPECT_EQ(User(0)["gold_num"].AsInt32() - gold[0], 500) << each.what;
        EXPECT_EQ(User(1)["gold_num"].AsInt32() - gold[1], 360) << each.what;
    }
}

TEST_F(ConventionServer, ClosingTheFirstQualifierQualifiesItsBestBoxesItsLeaguesRewardAndStartsAfresh) {
    room_players = {0, 1};
    Play(FIRST, {1, 2});
    const int gold = User(2)["gold_num"].AsInt32();
    const int winner_gold = User(1)["gold_num"].AsInt32();
    // A player outside the border loses a qualification of the week before.
    store.AddRow(players[2].user_id, USER_COMPE_REG, Fields({{"compe_type_id", 1}, {"join_qual_compe_race1", 1}}));

    now = DateTime::FromParts(2027, 1, 7, 10).value();
    ASSERT_EQ(List().Items()[0]["compe_id"].AsInt32(), SECOND);
    EXPECT_EQ(Reg(0)["join_qual_compe_race1"].AsInt32(), 1);
    EXPECT_EQ(Reg(1)["join_qual_compe_race1"].AsInt32(), 1);
    EXPECT_EQ(Reg(2)["join_qual_compe_race1"].AsInt32(), 0);
    EXPECT_EQ(User(2)["gold_num"].AsInt32(), gold);
    // The league's rewards wait for each who fought in it in the present box, under the race's name and with what
    // they are for, until the player takes them out.
    EXPECT_EQ(User(1)["gold_num"].AsInt32(), winner_gold);
    const auto from_the_race = [&](int as) {
        Json::List presents = store.GetRows(players[as].user_id, USER_PRESENT);
        std::erase_if(presents, [](const Json& present) { return present["title"] != "Tidewater First Qualifier"; });
        return presents;
    };
    const Json::List presents = from_the_race(1);
    const auto league_gold = std::ranges::find_if(presents, [](const Json& present) {
        return present["item_kind"].AsInt32() == static_cast<int>(AppDataConst::eItemKind::Gold);
    });
    ASSERT_NE(league_gold, presents.end());
    EXPECT_EQ((*league_gold)["message"], "For taking part in the Tidewater First Qualifier.");
    EXPECT_EQ((*league_gold)["item_amount"], 2000);
    EXPECT_TRUE(from_the_race(2).empty()) << "nothing for one who never fought";
    ASSERT_EQ(Code(Call("UserPresentReceive", Fields({{"user_present_id", (*league_gold)["id"]}}), 1)), "S0000");
    EXPECT_EQ(User(1)["gold_num"].AsInt32(), winner_gold + 2000);

    // The next week's first qualifier starts from fresh standings.
    now = DateTime::FromParts(2027, 1, 11, 10).value();
    EXPECT_EQ(List().Items()[0]["user_info"]["rank_no"].AsInt32(), 0);
    EXPECT_EQ(List().Items()[0]["user_info"]["rating"].AsInt32(), 1000);
}

TEST_F(ConventionServer, TheSecondQualifierTakesOnlyThoseWhoPassedTheFirstAndPaysWhatItsRewardPageShows) {
    Play(FIRST, {1, 2});
    now = DateTime::FromParts(2027, 1, 7, 10).value();
    List();

    // One who never played is refused, and nothing changes.
    room_players = {0, 2};
    const Json before = User(2);
    EXPECT_EQ(Code(Start(2, SECOND)), "E1401");
    EXPECT_EQ(User(2), before);
    EXPECT_EQ(Code(Call("IngameCheck", Json::MakeObject(), 2)), "S0000");

    // The gold on the home moves by what the reward page shows: the place's gold, and the point reward reached with
    // the first hundred points. The entry takes nothing, since no screen would tell of it.
    room_players = {0, 1};
    const int gold = User(0)["gold_num"].AsInt32();
    for (const int index : room_players) ASSERT_EQ(Code(Start(index, SECOND)), "S0000");
    EXPECT_EQ(User(0)["gold_num"].AsInt32(), gold);
    Fight();
    const Json first = EndInTurn({0, 1}, [&](int as) { return End(as, {1, 2}); })[0]["result"];
    int shown = first["acquired_gold_num"].AsInt32();
    for (const Json& reached : first["point_reward"].Items()) {
        for (const Json& reward : catalog.GetRows(MASTER_POINT_REWARD)) {
            if (reward["id"] == reached["point_reward_id"] &&
                reward["item_kind"].AsInt32() == static_cast<int>(AppDataConst::eItemKind::Gold))
                shown += reward["item_amount"].AsInt32();
        }
    }
    EXPECT_EQ(shown, 600 + 800);
    EXPECT_EQ(User(0)["gold_num"].AsInt32(), gold + shown);

    // When the race closes, its place's reward waits in the present box, telling the place.
    const int gems = User(0)["free_gem_num"].AsInt32();
    now = DateTime::FromParts(2027, 1, 9, 10).value();
    List();
    EXPECT_EQ(User(0)["free_gem_num"].AsInt32(), gems);
    const Json::List presents = store.GetRows(players[0].user_id, USER_PRESENT);
    const auto reward = std::ranges::find(presents, Json("Tidewater Second Qualifier"),
                                          [](const Json& present) { return present["title"]; });
    ASSERT_NE(reward, presents.end());
    EXPECT_EQ((*reward)["message"], "For place 1 in the Tidewater Second Qualifier.");
    EXPECT_EQ((*reward)["item_kind"].AsInt32(), static_cast<int>(AppDataConst::eItemKind::FreeGem));
    EXPECT_EQ((*reward)["item_amount"], 150);
}

TEST_F(ConventionServer, AStandInIsSentOnlyIntoARunningQualifierOfTheRoomsRaceThatItsAccountMayPlay) {
    using enum AppDataConst::eRankingMethod;
    const auto may = [&](int as, int race, AppDataConst::eRankingMethod method) {
        return Api::MayEnterQualifier(store, catalog, now, players[as].user_id, race, method);
    };
    // The room's player searched the race by its id and method, or named none.
    EXPECT_TRUE(may(2, 0, Rating));
    EXPECT_TRUE(may(2, 1, Rating));
    EXPECT_FALSE(may(2, 1, Point)) << "the first qualifier ranks by rating";
    EXPECT_FALSE(may(2, 2, Point)) << "the second qualifier does not run yet";

    Play(FIRST, {1, 2});
    now = DateTime::FromParts(2027, 1, 7, 10).value();
    List();
    EXPECT_TRUE(may(0, 0, Rating));
    EXPECT_TRUE(may(1, 2, Point));
    EXPECT_FALSE(may(2, 0, Rating)) << "it never played the first";
    EXPECT_FALSE(may(0, 1, Rating));

    // The final is fought in the rooms of its administrators.
    now = DateTime::FromParts(2027, 1, 9, 12).value();
    List();
    EXPECT_FALSE(may(0, 0, Rating));
}

TEST_F(ConventionServer, TheStandInsTakePartInTheFirstQualifierAndPassItSoThatTheyMeetALonePlayerInTheSecond) {
    using enum AppDataConst::eRankingMethod;
    const std::vector<Api::StandIn> stand_ins = Api::KeepStandIns(store, catalog, now, 2);
    // The first qualifier's home is opened; one player fights another; the third never plays.
    List();
    Play(FIRST, {2, 1});
    const auto top = [&](int race, int league) {
        return Call("CompeRankingList", Fields({{"compe_type_id", 1},
                                                {"compe_race_id", race},
                                                {"compe_league_type_id", league},
                                                {"ranking_extract_type", 1}}))["result"]["user_list"];
    };
    // Until they fight there, they are listed nowhere and take nobody's place.
    const Json standings = top(1, 1);
    ASSERT_EQ(standings.Items().size(), 2u) << "the two players alone";
    EXPECT_EQ(standings.Items()[0]["user_id"].AsInt64(), players[1].user_id);
    EXPECT_EQ(standings.Items()[1]["user_id"].AsInt64(), players[0].user_id);
    EXPECT_EQ(List(0).Items()[0]["user_info"]["rank_no"].AsInt32(), 2) << "the loser follows the winner alone";

    // Its close lets them through, as it lets the players within the border: a stand-in may play the second
    // qualifier, as one who passed it would, and the server takes its start there by the same rule.
    now = DateTime::FromParts(2027, 1, 7, 10).value();
    ASSERT_EQ(List().Items()[0]["compe_id"].AsInt32(), SECOND);
    for (const Api::StandIn& stand_in : stand_ins) {
        EXPECT_TRUE(Api::MayEnterQualifier(store, catalog, now, stand_in.user_id, 2, Point));
        const Json::List reg = store.GetRows(stand_in.user_id, USER_COMPE_REG);
        ASSERT_EQ(reg.size(), 1u);
        EXPECT_EQ(reg[0]["join_qual_compe_race1"].AsInt32(), 1);
    }
    EXPECT_FALSE(Api::MayEnterQualifier(store, catalog, now, players[2].user_id, 2, Point));

    // They don't stand in the second qualifier, whose border leads to the final, until they fight in it.
    List();
    EXPECT_TRUE(top(2, 2).Items().empty());
}

TEST_F(ConventionServer, AStartIsRefusedOutsideTheRunningRaceItsRoomOrItsKind) {
    EXPECT_EQ(Code(Start(0, SECOND)), "E1401");
    EXPECT_EQ(Code(Start(0, 99)), "E1401");
    room_kind = 11;
    EXPECT_EQ(Code(Start(0, FIRST)), "E1401");
    room_kind = COMPE;
    room_players = {1, 2};
    EXPECT_EQ(Code(Start(0, FIRST)), "E1401");
    // A body without its setting is a bad request.
    EXPECT_EQ(Code(Call("IngameStart", Fields({{"ingame_type", COMPE},
                                               {"client_id", players[0].client_id},
                                               {"room_id", ROOM},
                                               {"compe_id", FIRST}}))),
              "E0001");
    EXPECT_EQ(Code(Call("IngameCheck", Json::MakeObject())), "S0000");
}

TEST_F(ConventionServer, TheRankingsListTheTopThoseAroundAndThoseFollowed) {
    room_players = {0, 1, 2};
    Play(FIRST, {2, 3, 1});
    const auto ranking = [&](int view, int as = 0) {
        return Call("CompeRankingList",
                    Fields({{"compe_type_id", 1},
                            {"compe_race_id", 1},
                            {"compe_league_type_id", 1},
                            {"ranking_extract_type", view}}),
                    as);
    };
    const Json top = ranking(1)["result"]["user_list"];
    ASSERT_EQ(top.Items().size(), 3u);
    EXPECT_EQ(top.Items()[0]["user_id"].AsInt64(), players[2].user_id);
    EXPECT_EQ(top.Items()[0]["rating"].AsInt32(), 1032);
    EXPECT_EQ(top.Items()[2]["rank_no"].AsInt32(), 3);
    EXPECT_EQ(ranking(2)["result"]["user_list"].Items().size(), 3u);
    // Following nobody, a player's own row is all.
    EXPECT_EQ(ranking(3)["result"]["user_list"].Items().size(), 1u);
    EXPECT_EQ(Code(Call("CompeRankingList", Fields({{"compe_type_id", 1},
                                                    {"compe_race_id", 2},
                                                    {"compe_league_type_id", 1},
                                                    {"ranking_extract_type", 1}}))),
              "E1401");
}

TEST_F(ConventionServer, AnAdministratorIsMarkedInTheFinalsEntryOnly) {
    Api::MarkConventionAdministrator(store, players[1].user_id);
    EXPECT_EQ(List(1).Items()[0]["user_type"].AsInt32(), 0);
    now = DateTime::FromParts(2027, 1, 9, 10).value();
    EXPECT_EQ(List(1).Items()[0]["user_type"].AsInt32(), 2);
    EXPECT_EQ(List(0).Items()[0]["user_type"].AsInt32(), 0);
}

TEST_F(ConventionServer, AFinalsEndCountsOnceForEachPlayerTheRealtimeServerSawFightInItsRoom) {
    now = DateTime::FromParts(2027, 1, 9, 10).value(); // Saturday: the final.
    // Without a start of the battle that the realtime server saw, there is nothing to end.
    EXPECT_EQ(Code(End(0, {1, 2})), "E1401");

    for (const int as : {0, 1}) QualifyForFinal(as);
    const std::vector<Reply> replies = PlayFinal({0, 1}, {1, 2});
    ASSERT_EQ(Code(replies[0]), "S0000");
    ASSERT_EQ(Code(replies[1]), "S0000");
    EXPECT_EQ(replies[0]["result"]["now_rank_total_point"].AsInt32(), 100);
    EXPECT_EQ(replies[1]["result"]["now_rank_total_point"].AsInt32(), 50);
    EXPECT_EQ(Code(End(0, {1, 2})), "E1401") << "once for each player and room";
    // One who didn't fight in the room, and a place that isn't its own, are refused and change nothing.
    room_players = {0, 1, 2};
    EXPECT_EQ(Code(End(2, {1, 2, 3})), "E1401");
    EXPECT_EQ(Code(End(2, {1, 2, 3}, 902)), "E1401");

    const Json ranking = Call(
        "CompeRankingList",
        Fields({{"compe_type_id", 1}, {"compe_race_id", 3}, {"compe_league_type_id", 3}, {"ranking_extract_type", 1}}));
    const Json& users = ranking["result"]["user_list"];
    ASSERT_EQ(users.Items().size(), 2u);
    EXPECT_EQ(users.Items()[0]["user_id"].AsInt64(), players[0].user_id);
    EXPECT_EQ(users.Items()[1]["user_id"].AsInt64(), players[1].user_id);

    // Outside the final's window the same room's end is refused.
    final_fighters = std::vector<int>{0, 2};
    room_players = {0, 2};
    now = DateTime::FromParts(2027, 1, 11, 10).value();
    EXPECT_EQ(Code(End(2, {2, 1})), "E1401");
}

TEST_F(ConventionServer, AFinalsEndSoonerThanItsBattleCouldHaveBeenFoughtLosesAsAGiveUpAndCountsForNothingToTheOther) {
    now = DateTime::FromParts(2027, 1, 9, 10).value();
    for (const int as : {0, 1}) QualifyForFinal(as);
    room_players = {0, 1};
    final_fighters = std::vector<int>{0, 1};
    // The fight's first seconds are counted from when both games had loaded it, however long after the host began;
    // each final's room is ended once.
    for (const double loading : {0.0, 25.0}) {
        room_id = ROOM + static_cast<int>(loading);
        battle_began = now;
        loaded_at = {{0, now + TimeSpan::FromSeconds(loading)}, {1, now + TimeSpan::FromSeconds(loading)}};
        now = now + TimeSpan::FromSeconds(loading + Api::Judge::LEAST_FIGHT_SECONDS - 1);
        const int gold = User(0)["gold_num"].AsInt32();
        // Whether an end came too soon is told at the decision: it waits for the other's, which fought on past it.
        EXPECT_TRUE(End(0, {1, 2}).awaiting_others) << loading;
        Fight();
        const Json other = End(1, {2, 1});
        ASSERT_EQ(Code(other), "S0000") << loading;
        EXPECT_EQ(other["result"]["now_rank_total_point"].AsInt32(), 0) << loading;
        EXPECT_EQ(other["result"]["acquired_gold_num"].AsInt32(), 0) << loading;
        const Json early = End(0, {1, 2});
        ASSERT_EQ(Code(early), "S0000") << loading;
        EXPECT_EQ(early["result"]["now_rank_total_point"].AsInt32(), 0) << "the last of two gains no points";
        EXPECT_EQ(User(0)["gold_num"].AsInt32(), gold) << loading;
    }
}

TEST_F(ConventionServer, AFinalistWhomTheAdministratorTookOutOfItsBattleIsNoMemberOfItAndNoLeaver) {
    now = DateTime::FromParts(2027, 1, 9, 10).value();
    for (const int as : {0, 1, 2}) QualifyForFinal(as);
    room_players = {0, 1, 2};
    final_fighters = std::vector<int>{0, 1, 2};
    battle_began = now;
    Fight();
    removed_by_administrator = {2};
    left_room = {2};
    // The two left fight it out among themselves.
    const std::vector<Reply> replies = EndInTurn({0, 1}, [&](int as) { return End(as, {1, 2, 3}); });
    EXPECT_EQ(replies[0]["result"]["now_rank_total_point"].AsInt32(), 100);
    EXPECT_EQ(replies[1]["result"]["now_rank_total_point"].AsInt32(), 50);
    // The one taken out neither wins nor loses by it, at its home or by an end of its own.
    List(2);
    EXPECT_TRUE(store.GetRows(players[2].user_id, USER_COMPE).empty());
    EXPECT_EQ(Code(End(2, {3, 2, 1})), "E1401");
    EXPECT_TRUE(store.GetRows(players[2].user_id, USER_COMPE).empty());
}

TEST_F(ConventionServer, AFinalistWhoGaveUpOrClosedItsGameMidFightTakesThePlaceTheOthersSawItLeaveIn) {
    now = DateTime::FromParts(2027, 1, 9, 10).value();
    for (const int as : {0, 1}) QualifyForFinal(as);
    const int gold = User(1)["gold_num"].AsInt32();
    // The one who gives up sends no end and leaves the room; the other wins, and its end needs no wait for it.
    room_players = {0, 1};
    final_fighters = std::vector<int>{0, 1};
    battle_began = now;
    Fight();
    CloseMidFight({1});
    const Reply winner = End(0, {1, 2});
    EXPECT_FALSE(winner.awaiting_others);
    EXPECT_EQ(winner["result"]["now_rank_total_point"].AsInt32(), 100);

    // At its home, the final counts for it as the second place, without the gold of one that fought to the end.
    const Json entry = List(1).Items()[0];
    EXPECT_EQ(entry["compe_id"].AsInt32(), FINAL);
    EXPECT_EQ(entry["user_info"]["rank_no"].AsInt32(), 2);
    EXPECT_EQ(entry["user_info"]["point"].AsInt32(), 0) << "one who left gains no points";
    EXPECT_EQ(User(1)["gold_num"].AsInt32(), gold);
    const Json::List counted = store.GetRows(players[1].user_id, USER_COMPE);
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0]["rank_no"].AsInt32(), 2);
    EXPECT_EQ(counted[0]["finished_times"].AsInt32(), 1);
    // Once counted, it counts once, and its end is not taken any more.
    List(1);
    EXPECT_EQ(store.GetRows(players[1].user_id, USER_COMPE).at(0)["finished_times"].AsInt32(), 1);
    EXPECT_EQ(Code(End(1, {1, 2})), "E1401");
}

TEST_F(ConventionServer, AFinalPaysNoOneWhoDidNotGoThroughTheSecondQualifierThoughItFoughtThere) {
    now = DateTime::FromParts(2027, 1, 9, 10).value();
    room_players = {0, 2};
    final_fighters = std::vector<int>{0, 2};
    battle_began = now;
    Fight();
    QualifyForFinal(0);
    const Json outsider = User(2);
    const Json finalist = User(0);
    // It claims the first place of a battle that the realtime server saw it fight.
    EXPECT_EQ(Code(End(2, {2, 1})), "E1401");
    EXPECT_EQ(User(2), outsider);
    EXPECT_TRUE(store.GetRows(players[2].user_id, USER_COMPE).empty());
    EXPECT_EQ(User(0), finalist);

    // The finalist's own end counts, once the outsider has gone, at the place that its own report gives it: the
    // outsider's closed game does not make it the winner of a battle that it says it lost.
    left_room = {1};
    Reply paid = End(0, {2, 1});
    EXPECT_TRUE(paid.awaiting_others) << "the outsider is still in the room";
    left_room = {1, 2};
    paid = End(0, {2, 1});
    ASSERT_EQ(Code(paid), "S0000");
    EXPECT_EQ(paid["result"]["now_rank_total_point"].AsInt32(), 50);
}

TEST_F(ConventionServer, AQualifierBattleOfOneMemberPaysNothingAndTwoWhoBothClaimFirstAreBothPaidAsSecond) {
    room_players = {0};
    const Json alone = User(0);
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(Code(Start(0, FIRST)), "S0000");
        Fight();
        const Json reply = End(0, {1});
        ASSERT_EQ(Code(reply), "S0000");
        EXPECT_EQ(reply["result"]["now_rank_total_point"].AsInt32(), 1000);
        EXPECT_EQ(reply["result"]["acquired_gold_num"].AsInt32(), 0);
    }
    EXPECT_EQ(User(0)["gold_num"], alone["gold_num"]);
    EXPECT_EQ(List(0).Items()[0]["user_info"]["rank_no"].AsInt32(), 0);

    room_players = {0, 1};
    for (const int as : {0, 1}) ASSERT_EQ(Code(Start(as, FIRST)), "S0000");
    Fight();
    const std::vector<Reply> replies =
        EndInTurn({0, 1}, [&](int as) { return End(as, as == 0 ? std::vector{1, 2} : std::vector{2, 1}); });
    for (const Json& reply : replies) {
        EXPECT_EQ(reply["result"]["now_rank_total_point"].AsInt32(), 968);
        EXPECT_EQ(reply["result"]["acquired_gold_num"].AsInt32(), 360);
    }
}

TEST_F(ConventionServer, AQualifierOrFinalQuitterIsALeaverThoughItsAccountClaimsTheWinJustBeforeOrAfterItsGameWent) {
    struct Case {
        std::string what;
        bool final;
        std::vector<int> room; ///< The winner, then the quitter: a final is fought once.
        /// When the quitter's end claiming the win comes, in seconds after its game went: from another device after
        /// it, or from the game itself just before it quits.
        double quitter_ends;
        int winner_gain; ///< Rating or points, as its home shows them.
        int quitter_gain;
        int winner_gold;
    };
    const Case cases[] = {
        {"a qualifier, claimed from another device", false, {0, 1}, 0.5, 32, -32, 500},
        {"a qualifier, claimed just before the quit", false, {0, 1}, -0.3, 32, -32, 500},
        {"the final, claimed from another device", true, {0, 1}, 0.5, 100, 0, 1800},
        {"the final, claimed just before the quit", true, {2, 3}, -0.3, 100, 0, 1800},
    };
    players.push_back(SignUp("device-3", 23));
    for (const Case& each : cases) {
        room_players = each.room;
        const int winner = each.room[0];
        const int quitter = each.room[1];
        left_room = {};
        left_at.clear();
        if (each.final) {
            now = std::max(now, DateTime::FromParts(2027, 1, 9, 10).value());
            for (const int as : room_players) QualifyForFinal(as);
            final_fighters = room_players;
            battle_began = now;
        } else {
            for (const int as : room_players) ASSERT_EQ(Code(Start(as, FIRST)), "S0000");
        }
        const char* score = each.final ? "point" : "rating";
        std::vector<int> scores;
        std::vector<int> gold;
        for (const int as : room_players) {
            scores.push_back(List(as).Items()[0]["user_info"][score].AsInt32());
            gold.push_back(User(as)["gold_num"].AsInt32());
        }
        Fight();
        // The loser's game quits 10 s into the fight, and the winner's game ends the fight that its going ended.
        const DateTime quit = now + TimeSpan::FromSeconds(10);
        const auto at = [&](double seconds) { now = quit + TimeSpan::FromSeconds(seconds); };
        if (each.quitter_ends < 0) {
            at(each.quitter_ends);
            End(quitter, {2, 1});
        }
        at(0);
        left_room = {quitter};
        left_at.emplace(quitter, now);
        DecideDue();
        if (each.quitter_ends > 0) {
            at(each.quitter_ends);
            End(quitter, {2, 1});
        }
        at(0.5 + Api::Judge::FINISH_SECONDS);
        EndInTurn({winner}, [&](int as) { return End(as, {1, 0}); });
        DecideDue();
        EXPECT_EQ(List(winner).Items()[0]["user_info"][score].AsInt32() - scores[0], each.winner_gain) << each.what;
        EXPECT_EQ(List(quitter).Items()[0]["user_info"][score].AsInt32() - scores[1], each.quitter_gain) << each.what;
        EXPECT_EQ(User(winner)["gold_num"].AsInt32() - gold[0], each.winner_gold) << each.what;
        EXPECT_EQ(User(quitter)["gold_num"].AsInt32(), gold[1]) << each.what;
    }
}

} // namespace
