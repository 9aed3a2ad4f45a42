// The server's side of the rank stadium: which rows are held, the players' standings, ranked battles from their start
// to their end, and the closing of a league.

#include <array>
#include <limits>
#include <tuple>

#include "net/RankedServerFixture.h"
#include "schema/AppDataUtil.h"

namespace {

using namespace AppTableNameDef;

constexpr int REGULAR = 11;
constexpr int LIMITED = 21;
constexpr int BRONZE1_ROW = 7; ///< The regular type's row of the league where every player starts.
constexpr int SILVER3_ROW = 2;
constexpr int EMBER_CUP_ROW = 101;
constexpr int ROOM = 4242;

class RankStadiumServer : public RankedServerFixture {
protected:
    /// A Wednesday: the week's league is open.
    RankStadiumServer() : RankedServerFixture(DateTime::FromParts(2027, 3, 3, 10).value(), 4, 10, ROOM, REGULAR) {}

    Json Start(int as, int rankstadium_id = BRONZE1_ROW, int kind = REGULAR, int room = ROOM) {
        return StartWith(as, kind, {{"rankstadium_id", rankstadium_id}}, room);
    }

    /// The players' places, in the order of `room_players`.
    Reply End(int as, std::vector<int> places, int kind = REGULAR, int code = 201) {
        return EndWith(as, ResultWithPlaces(places), kind, code);
    }

    Reply EndWith(int as, Json result, int kind = REGULAR, int code = 201) {
        return RankedServerFixture::EndWith(as, std::move(result), kind, code);
    }

    /// Everyone in the room starts, fights, and each ends with the places of `places` in `room_players`' order; the
    /// replies in that order.
    std::vector<Reply> Play(const std::vector<int>& places, int rankstadium_id = BRONZE1_ROW, int kind = REGULAR) {
        for (const int index : room_players) EXPECT_EQ(Code(Start(index, rankstadium_id, kind)), "S0000");
        Fight();
        return EndInTurn(room_players, [&](int as) { return End(as, places, kind); });
    }

    void PlayRegular(const std::vector<int>& places) {
        for (const Json& reply : Play(places)) ASSERT_EQ(Code(reply), "S0000");
    }

    Json ListEntry(int as, int rankstadium_id) {
        const Reply reply = Call("RankstadiumList", Json::MakeObject(), as);
        for (const Json& entry : reply["result"]["rankstadium_list"].Items()) {
            if (entry["rankstadium_id"].AsInt32() == rankstadium_id) return entry;
        }
        return Json();
    }

    bool HasOpenBattle(int as) { return Code(Call("IngameCheck", Json::MakeObject(), as)) == "E1092"; }

    /// The player's rating or points as its standing holds them, whether or not it has called since; 0 for none.
    int Standing(int as) {
        const Json::List rows = store.GetRows(players[as].user_id, "rank_standing");
        return rows.empty() ? 0 : rows.back()["score"].AsInt32();
    }

    /// The room's players' scores (the first rating for none) and gold, in the room's order.
    struct Holdings {
        std::vector<int> points;
        std::vector<int> gold;
    };

    /// The players of `room`, in a room of their own, start a battle; what they hold as it begins.
    Holdings StartInFreshRoom(const std::vector<int>& room) {
        room_players = room;
        left_room = {};
        left_at.clear();
        frames_stopped.clear();
        stalls.clear();
        stocks_left.clear();
        clocks_out.clear();
        battle_began = now;
        Holdings held;
        for (const int as : room_players) {
            EXPECT_EQ(Code(Start(as)), "S0000");
            held.points.push_back(Standing(as) == 0 ? 1000 : Standing(as));
            held.gold.push_back(User(as)["gold_num"].AsInt32());
        }
        return held;
    }

    /// What each of the room's players has gained since `before`, once its home has counted what its game left open.
    Holdings GainedSince(const Holdings& before) {
        Holdings gained;
        for (size_t i = 0; i < room_players.size(); ++i) {
            const int as = room_players[i];
            EXPECT_TRUE(ListEntry(as, BRONZE1_ROW).IsObject());
            gained.points.push_back(Standing(as) - before.points[i]);
            gained.gold.push_back(User(as)["gold_num"].AsInt32() - before.gold[i]);
        }
        return gained;
    }

    static int Gained(const Json& reply) {
        return reply["result"]["now_rank_total_point"].AsInt32() - reply["result"]["pre_rank_total_point"].AsInt32();
    }
};

TEST_F(RankStadiumServer, TheListHoldsTheLeagueOfThePlayersGradeAndTheEventWithTheStandingBeforeAFirstBattle) {
    const Json regular = ListEntry(0, BRONZE1_ROW);
    ASSERT_TRUE(regular.IsObject());
    EXPECT_EQ(regular["rankstadium_status_type"].AsInt32(), 1);
    EXPECT_EQ(regular["user_info"]["rank_no"].AsInt32(), 0);
    EXPECT_EQ(regular["user_info"]["rating"].AsInt32(), 1000);
    EXPECT_EQ(regular["user_info"]["mission_rankstadium_id"].AsInt32(), 1);
    EXPECT_EQ(regular["user_info"]["mission_rankstadium_val"].AsInt32(), 1);
    EXPECT_EQ(regular.Find("league_result"), nullptr);
    EXPECT_TRUE(ListEntry(0, EMBER_CUP_ROW).IsObject());
    EXPECT_TRUE(ListEntry(0, SILVER3_ROW).IsNull());

    // Sunday night the week's ranking is counted; after the cup's end its result is shown for a week.
    now = DateTime::FromParts(2027, 3, 7, 23, 10).value();
    EXPECT_EQ(ListEntry(0, BRONZE1_ROW)["rankstadium_status_type"].AsInt32(), 2);
    now = DateTime::FromParts(2027, 7, 2, 12).value();
    const Json ended = ListEntry(0, EMBER_CUP_ROW);
    EXPECT_EQ(ended["rankstadium_status_type"].AsInt32(), 0);
    EXPECT_EQ(ended["rankstadium_result_flg"].AsInt32(), 1);
    now = DateTime::FromParts(2027, 7, 9, 12).value();
    EXPECT_TRUE(ListEntry(0, EMBER_CUP_ROW).IsNull());
}

TEST_F(RankStadiumServer,
       AStartIsRefusedForAnotherLeagueAnotherRoomAnotherKindARoomNotMatchedOrABadBodyAndStoresNothing) {
    EXPECT_EQ(Code(Start(0, SILVER3_ROW)), "E1401");
    EXPECT_EQ(Code(Start(0, EMBER_CUP_ROW)), "E1401"); // A limited row as a regular battle.
    EXPECT_EQ(Code(Start(0, BRONZE1_ROW, REGULAR, ROOM + 1)), "E1401");
    EXPECT_EQ(Code(Start(2)), "E1401"); // Not in the room.
    room_kind = LIMITED;
    EXPECT_EQ(Code(Start(0)), "E1401");
    room_kind = REGULAR;
    // A room of the kind that its host made and the matching did not: the host would pick its opponent.
    made_by_matching = false;
    EXPECT_EQ(Code(Start(0)), "E1401");
    made_by_matching = true;
    EXPECT_EQ(Code(Call("IngameStart", Fields({{"ingame_type", REGULAR}, {"rankstadium_id", BRONZE1_ROW}}))), "E0001");
    now = DateTime::FromParts(2027, 3, 7, 23, 10).value(); // Counting.
    EXPECT_EQ(Code(Start(0)), "E1401");
    EXPECT_FALSE(HasOpenBattle(0));
    EXPECT_TRUE(store.GetRows(players[0].user_id, USER_RANKSTADIUM).empty());

    now = DateTime::FromParts(2027, 3, 3, 10).value();
    EXPECT_EQ(Code(Start(0)), "S0000");
    EXPECT_TRUE(HasOpenBattle(0));
    EXPECT_EQ(store.GetRows(players[0].user_id, USER_RANKSTADIUM).at(0)["executed_times"].AsInt32(), 1);
    EXPECT_EQ(Code(Start(0)), "E1092");
}

TEST_F(RankStadiumServer, AnEndTakesOnlyTheRoomsPlayersOnceAndPaysTheCallersPlace) {
    EXPECT_EQ(Code(End(0, {1, 2})), "E1401");
    for (const int as : {0, 1}) ASSERT_EQ(Code(Start(as)), "S0000");
    Fight();

    const auto with_users = [&](std::vector<std::pair<int64_t, int>> users) {
        Json list = Json::MakeArray();
        for (const auto& [user_id, place] : users)
            list.Append(Fields({{"user_id", user_id}, {"client_id", 1}, {"result_rank", place}}));
        return Fields({{"is_no_damage", 1}, {"chara_list", Json::MakeArray()}, {"user_list", list}});
    };
    const int64_t own = players[0].user_id;
    const int64_t other = players[1].user_id;
    EXPECT_EQ(Code(EndWith(0, with_users({{own, 1}, {players[2].user_id, 2}}))), "E0001"); // Not of the room.
    EXPECT_EQ(Code(EndWith(0, with_users({{own, 1}, {own, 2}}))), "E0001");
    EXPECT_EQ(Code(EndWith(0, with_users({{own, 1}, {other, 1}}))), "E0001");
    EXPECT_EQ(Code(EndWith(0, with_users({{own, 5}, {other, 1}}))), "E0001");
    EXPECT_EQ(Code(EndWith(0, Fields({{"user_list", 3}}))), "E0001");
    EXPECT_TRUE(HasOpenBattle(0));

    const Json user = User(0);
    const std::vector<Reply> replies = EndInTurn({1, 0}, [&](int as) {
        return as == 0 ? EndWith(0, with_users({{own, 1}, {other, 2}, {0, 0}})) : End(1, {1, 2});
    });
    const Reply& reply = replies[1];
    ASSERT_EQ(Code(reply), "S0000");
    EXPECT_FALSE(reply.awaiting_others) << "the last end decides the battle";
    const Json& result = reply["result"];
    for (const char* key : {"rank_grade", "pre_rank_no", "now_rank_no", "pre_rank_total_point", "now_rank_total_point",
                            "within_eff_type", "pre_gold_num", "acquired_gold_num", "pre_player_rank", "pre_player_exp",
                            "acquired_player_exp", "game_reward", "daily_reward", "daily_play_num", "point_reward"}) {
        EXPECT_NE(result.Find(key), nullptr) << key;
    }
    EXPECT_EQ(result["rank_grade"].AsInt32(), 71);
    EXPECT_EQ(result["pre_rank_no"].AsInt32(), 0);
    EXPECT_EQ(result["now_rank_no"].AsInt32(), 1);
    EXPECT_EQ(result["pre_rank_total_point"].AsInt32(), 1000);
    EXPECT_EQ(result["now_rank_total_point"].AsInt32(), 1030);
    EXPECT_EQ(result["acquired_gold_num"].AsInt32(), 300);
    EXPECT_EQ(result["daily_play_num"].AsInt32(), 1);
    EXPECT_EQ(result["daily_reward"].Items().at(0)["mission_rankstadium_id"].AsInt32(), 1);
    EXPECT_EQ(User(0)["gold_num"].AsInt32(), user["gold_num"].AsInt32() + 300);
    EXPECT_GT(User(0)["player_exp"].AsInt32() + User(0)["player_level"].AsInt32() * 1000,
              user["player_exp"].AsInt32() + user["player_level"].AsInt32() * 1000);
    EXPECT_FALSE(HasOpenBattle(0));
    // The loser of two loses as the last place of any league battle does.
    EXPECT_EQ(replies[0]["result"]["now_rank_total_point"].AsInt32(), 980);
    EXPECT_EQ(replies[0]["result"]["acquired_gold_num"].AsInt32(), 200);

    const Json info = ListEntry(0, BRONZE1_ROW)["user_info"];
    EXPECT_EQ(info["rank_no"].AsInt32(), 1);
    EXPECT_EQ(info["rating"].AsInt32(), 1030);
    EXPECT_EQ(info["mission_rankstadium_id"].AsInt32(), 2);
    EXPECT_EQ(info["mission_rankstadium_val"].AsInt32(), 2);
}

TEST_F(RankStadiumServer, NoEndIsToldItsPlaceBeforeEveryoneWhoStartedHasEndedOrLeft) {
    room_players = {0, 1, 2};
    for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000");
    Fight();
    const Json before = User(0);
    // The first end is kept and told that the battle is not decided yet: nothing counts before.
    Reply first = End(0, {1, 2, 3});
    ASSERT_EQ(Code(first), "E1092");
    EXPECT_TRUE(first.awaiting_others);
    EXPECT_EQ(User(0)["gold_num"], before["gold_num"]);
    // Its end is the server's now: no open battle keeps it from its next one.
    EXPECT_FALSE(HasOpenBattle(0));
    // Made again, as the server makes it while it holds the answer back, it still waits, whatever it says now.
    EXPECT_TRUE(End(0, {3, 2, 1}).awaiting_others);
    EXPECT_TRUE(End(1, {1, 2, 3}).awaiting_others);

    // The third has gone from the room without an end: the battle is decided, and it left as the last.
    left_room = {2};
    const Reply second = End(1, {1, 2, 3});
    EXPECT_FALSE(second.awaiting_others);
    EXPECT_EQ(second["result"]["now_rank_total_point"].AsInt32(), 1010);
    const Json again = End(0, {3, 2, 1});
    EXPECT_EQ(again["result"]["now_rank_total_point"].AsInt32(), 1030) << "its first report is the one kept";
    EXPECT_EQ(again["result"]["now_rank_no"].AsInt32(), 1);
    EXPECT_FALSE(HasOpenBattle(0));
    const std::vector<int> seated = std::exchange(room_players, {});
    EXPECT_EQ(End(2, {}, REGULAR, 902)["result"]["now_rank_total_point"].AsInt32(), 980);
    room_players = seated;

    // A battle whose room tells nothing more is decided once it has lasted longer than any battle does.
    left_room = {};
    for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000");
    Fight();
    Reply waits = End(0, {1, 2, 3});
    EXPECT_TRUE(waits.awaiting_others);
    now = now + TimeSpan::FromSeconds(Api::Judge::LONGEST_BATTLE_SECONDS);
    const Reply decided = End(0, {1, 2, 3});
    EXPECT_FALSE(decided.awaiting_others);
    EXPECT_EQ(decided["result"]["now_rank_total_point"].AsInt32(), 1030 + 30);
}

TEST_F(RankStadiumServer, ABattleLeftInItsFirstSecondsByAnyWayIsLostByTheLeaverAndCountsForNothingToTheOthers) {
    struct Case {
        std::string what;
        std::function<Reply()> leave; ///< Player 0 leaves the battle 19 s in; its reply, if it sends one.
    };
    const Case cases[] = {
        {"a played end too soon", [&] { return End(0, {1, 2}); }},
        {"a give-up", [&] { return End(0, {1, 2}, REGULAR, 901); }},
        {"a closed connection, closed from its home later",
         [&] {
             left_room = {0};
             return Reply();
         }},
    };
    int rating = 1000;
    for (const Case& each : cases) {
        left_room = {};
        for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000") << each.what;
        now = now + TimeSpan::FromSeconds(Api::Judge::LEAST_FIGHT_SECONDS - 1);
        const Json gold = User(0)["gold_num"];
        Reply left = each.leave();
        if (left.IsNull()) {
            // The other, alone in the room, ends at once; the leaver's home closes the battle later.
            const Json other = End(1, {2, 1});
            ASSERT_EQ(Code(other), "S0000") << each.what;
            EXPECT_EQ(other["result"]["now_rank_total_point"].AsInt32(), 1000) << each.what;
            const std::vector<int> seated = std::exchange(room_players, {});
            left = End(0, {}, REGULAR, 902);
            room_players = seated;
        }
        // Whether an end came too soon is told at the decision: it waits for the other's, which fights on past it.
        std::optional<Reply> other;
        if (left.awaiting_others) {
            Fight();
            other = End(1, {2, 1});
            left = End(0, {1, 2});
        }
        // The one who left loses as the last of two does, without gold, once the battle is decided.
        ASSERT_EQ(Code(left), "S0000") << each.what;
        EXPECT_FALSE(left.awaiting_others) << each.what;
        rating -= 20;
        EXPECT_EQ(left["result"]["now_rank_total_point"].AsInt32(), rating) << each.what;
        EXPECT_EQ(left["result"]["acquired_gold_num"].AsInt32(), 0) << each.what;
        EXPECT_EQ(User(0)["gold_num"], gold) << each.what;
        EXPECT_FALSE(HasOpenBattle(0)) << each.what;
        // The other's battle counts for nothing: no rating, no gold.
        if (!left_room.empty()) continue;
        if (!other) {
            Fight();
            other = End(1, {2, 1});
        }
        ASSERT_EQ(Code(*other), "S0000") << each.what;
        EXPECT_EQ((*other)["result"]["now_rank_total_point"].AsInt32(), 1000) << each.what;
        EXPECT_EQ((*other)["result"]["acquired_gold_num"].AsInt32(), 0) << each.what;
    }
    EXPECT_EQ(ListEntry(1, BRONZE1_ROW)["user_info"]["rating"].AsInt32(), 1000);

    // A played end whom everybody else has left that soon is no leave, but the battle counts for nothing either.
    left_room = {};
    for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000");
    now = now + TimeSpan::FromSeconds(5);
    left_room = {1};
    const Reply alone = End(0, {1, 2});
    ASSERT_EQ(Code(alone), "S0000");
    EXPECT_EQ(alone["result"]["now_rank_total_point"].AsInt32(), rating);
    EXPECT_EQ(alone["result"]["acquired_gold_num"].AsInt32(), 0);
    EXPECT_TRUE(alone["result"]["game_reward"].Items().empty());
}

TEST_F(RankStadiumServer, ADecidedBattleIsInEveryMembersStandingAtOnceAndTheServerDecidesOneAtItsDeadline) {
    // The loser closes its game mid-fight and stays away: the winner's end decides the battle for both.
    for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000");
    Fight();
    CloseMidFight({1});
    ASSERT_EQ(End(0, {1, 2})["result"]["now_rank_total_point"].AsInt32(), 1030);
    EXPECT_EQ(Standing(1), 980) << "the loss is taken though the loser never came back";
    // Its home tells it so and closes the battle that its game left open, so its next start takes nothing more.
    const Json home = ListEntry(1, BRONZE1_ROW)["user_info"];
    EXPECT_EQ(home["rating"].AsInt32(), 980);
    EXPECT_EQ(home["rank_no"].AsInt32(), 2);
    EXPECT_FALSE(HasOpenBattle(1));
    EXPECT_EQ(Standing(1), 980);

    // One ends, the other never does and nobody calls: the server decides it at its deadline, for both.
    left_room = {};
    for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000");
    Fight();
    const Reply waits = End(0, {1, 2});
    ASSERT_TRUE(waits.awaiting_others);
    EXPECT_TRUE(DecideDue().empty()) << "not before its deadline";
    now = now + TimeSpan::FromSeconds(Api::Judge::LONGEST_BATTLE_SECONDS);
    EXPECT_EQ(DecideDue().size(), 1u);
    EXPECT_EQ(Standing(0), 1060);
    EXPECT_EQ(Standing(1), 960);
    // The winner is paid at its next look, once.
    const int gold = User(0)["gold_num"].AsInt32();
    EXPECT_EQ(ListEntry(0, BRONZE1_ROW)["user_info"]["rating"].AsInt32(), 1060);
    EXPECT_EQ(User(0)["gold_num"].AsInt32(), gold + 300);
    ListEntry(0, BRONZE1_ROW);
    EXPECT_EQ(User(0)["gold_num"].AsInt32(), gold + 300);
}

TEST_F(RankStadiumServer, AGiveUpInABattleOfTwoDecidesItAtOnceAndTellsTheGiverItsPlaceBehindTheWinner) {
    for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000");
    now = now + TimeSpan::FromSeconds(Api::Judge::LEAST_FIGHT_SECONDS + 5);
    const Json giver = End(0, {1, 2}, REGULAR, 901);
    ASSERT_EQ(Code(giver), "S0000");
    EXPECT_EQ(giver["result"]["now_rank_total_point"].AsInt32(), 980);
    EXPECT_EQ(giver["result"]["now_rank_no"].AsInt32(), 2);
    EXPECT_EQ(Standing(1), 1030);
    // The one who stays, whose fight ends as the other gives up, is told the same.
    const Json winner = End(1, {2, 1});
    ASSERT_EQ(Code(winner), "S0000");
    EXPECT_EQ(winner["result"]["now_rank_total_point"].AsInt32(), 1030);
    EXPECT_EQ(winner["result"]["now_rank_no"].AsInt32(), 1);
    EXPECT_EQ(winner["result"]["acquired_gold_num"].AsInt32(), 300);
}

TEST_F(RankStadiumServer, AWeekClosesOnStandingsThatHoldEveryBattleFoughtInIt) {
    PlayRegular({2, 1});
    // Late on Sunday the first wins a battle that the other never ends; nobody calls until the week has closed.
    now = DateTime::FromParts(2027, 3, 7, 22, 40).value();
    for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000");
    Fight();
    const Reply waits = End(0, {1, 2});
    ASSERT_TRUE(waits.awaiting_others);
    now = DateTime::FromParts(2027, 3, 8, 9).value();
    ASSERT_EQ(Code(Call("RankstadiumList", Json::MakeObject(), 1)), "S0000");
    // The week closed on both its battles: the first's win counts in the week that it was fought in.
    EXPECT_EQ(Standing(0), 1010);
    EXPECT_EQ(Standing(1), 1010);
    EXPECT_EQ(store.GetRows(players[0].user_id, "rank_standing").size(), 1u);
}

TEST_F(RankStadiumServer, TheListsAndAStartReadTheStandingsOfTheWeekThatTheyShowHoweverManyPastWeeksThereAre) {
    constexpr int REGULAR_TYPE = 10000;
    const std::vector<int64_t> past =
        AddClosedWeeks("rank_standing", "rank_closed_cycle",
                       {{"rankstadium_type_id", REGULAR_TYPE}, {"league_type_id", 71}}, "cycle", 40, 1000);
    PlayRegular({1, 2});
    const auto calls = [&] {
        EXPECT_EQ(Code(Call("RankstadiumList", Json::MakeObject())), "S0000");
        const Reply ranking =
            Call("RankingList",
                 Fields({{"rankstadium_type_id", REGULAR_TYPE}, {"league_type_id", 71}, {"ranking_extract_type", 1}}));
        EXPECT_EQ(ranking["result"]["user_list"].Items().size(), 2u) << "this week's players alone";
        // Refused only after it has closed what is due and counted what was decided, as every start does.
        EXPECT_EQ(Code(Start(0, SILVER3_ROW)), "E1401");
    };
    const double beside_many = Fastest(calls);
    store.Transact([&] {
        for (const int64_t id : past) store.RemoveRow(id);
    });
    const double beside_none = Fastest(calls);
    // Read through every week's standings, they took a hundred times as long.
    EXPECT_LT(beside_many, LIKE_NONE * beside_none + LIKE_NONE_SLACK)
        << beside_none << " s beside no past week, " << beside_many << " s beside 40,000 standings of 40";
}

TEST_F(RankStadiumServer, AnOlderStoresStandingsAreRankedAndClosedWithTheirWeek) {
    // Rows that a server before the standings' keys wrote for this week, which nobody has called since.
    const Json type = Api::FindById(catalog, MASTER_RANKSTADIUM_TYPE, 10000);
    const std::string week = AppDataUtil::GetNowOriginDateTime(type["agrgt_origin_date"].AsString(),
                                                               type["agrgt_cycle_days"].AsInt32(), now.ToString())
                                 .ToString();
    store.Transact([&] {
        for (int as = 0; as < 4; ++as) {
            store.AddRow(players[as].user_id, "rank_standing",
                         Fields({{"rankstadium_type_id", 10000},
                                 {"cycle", week},
                                 {"rankstadium_id", BRONZE1_ROW},
                                 {"league_type_id", 71},
                                 {"score", 1100 - 50 * as}}));
        }
    });
    EXPECT_EQ(ListEntry(2, BRONZE1_ROW)["user_info"]["rank_no"].AsInt32(), 3);
    now = DateTime::FromParts(2027, 3, 8, 9).value();
    ASSERT_EQ(Code(Call("RankstadiumList", Json::MakeObject(), 3)), "S0000");
    EXPECT_EQ(User(0)["rank_grade"].AsInt32(), 61) << "the first two of four move up";
    EXPECT_EQ(User(1)["rank_grade"].AsInt32(), 61);
    EXPECT_EQ(User(2)["rank_grade"].AsInt32(), 71);
}

TEST_F(RankStadiumServer, ALeaveIsTimedFromWhenEveryGameHadLoadedTheBattleWhateverTheRoomsSawOfItsHostsStart) {
    constexpr double NEVER = std::numeric_limits<double>::infinity();
    struct Case {
        std::string what;
        std::optional<double> host_started; ///< The seconds after the players' starts, if the rooms saw it at all.
        std::array<double, 2> loaded;       ///< When each game sent its first frame, after the players' starts.
        double left;                        ///< When the second player leaves.
        bool gives_up;                      ///< Or closes its game.
        int gained;                         ///< By the one who stays.
        bool rooms_restart = false;         ///< The rooms start again after both games loaded, and forget them.
    };
    const Case cases[] = {
        {"a game closed 2 s in, without a battle that the rooms saw", std::nullopt, {0, 0}, 2, false, 0},
        {"a give-up 23 s into the fight, the host's start 15 s after the players' and the loading 2 s after it",
         15,
         {17, 17},
         40,
         true,
         30},
        {"a give-up 15 s after both games loaded, 25 s after the starts", 0, {25, 25}, 40, true, 0},
        {"a game closed 10 s after both games loaded", 0, {25, 25}, 35, false, 0},
        {"a give-up 15 s after both games loaded, the rooms started again since", 0, {25, 25}, 40, true, 0, true},
        // Its own loading is its own word, and moves nothing of its own going: a fight that it gives up 37 s after
        // the other's loading is a fought one, as after a prompt loading of its own.
        {"a give-up 12 s after its own slow game loaded, 37 s after the other's", 0, {3, 28}, 40, true, 30},
        {"a give-up 22 s after its own slow game loaded", 0, {3, 28}, 50, true, 30},
        {"a give-up 5 s after the other's slow game loaded, 27 s after its own", 0, {25, 3}, 30, true, 0},
        {"a game that never loaded closed 27 s after the other's loaded", 0, {3, NEVER}, 30, false, 30},
    };
    for (const Case& each : cases) {
        left_room = {};
        room_known = true;
        battle_began.reset();
        loaded_at.clear();
        never_loaded.clear();
        const DateTime start = now;
        for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000") << each.what;
        if (each.host_started) battle_began = start + TimeSpan::FromSeconds(*each.host_started);
        for (size_t i = 0; i < each.loaded.size(); ++i) {
            if (each.loaded[i] == NEVER)
                never_loaded.insert(room_players[i]);
            else
                loaded_at.emplace(room_players[i], start + TimeSpan::FromSeconds(each.loaded[i]));
        }
        if (each.rooms_restart) {
            // The server's own look sees the games loaded, before the rooms forget them.
            now = start + TimeSpan::FromSeconds(std::ranges::max(each.loaded) + 1);
            DecideDue();
            room_known = false;
        }
        now = start + TimeSpan::FromSeconds(each.left);
        if (each.gives_up) {
            ASSERT_EQ(Code(End(1, {1, 2}, REGULAR, 901)), "S0000") << each.what;
        } else {
            left_room = {1};
            DecideDue();
        }
        now = now + TimeSpan::FromSeconds(1);
        const Json stayed = End(0, {1, 2});
        ASSERT_EQ(Code(stayed), "S0000") << each.what;
        EXPECT_EQ(Gained(stayed), each.gained) << each.what;
        EXPECT_EQ(stayed["result"]["acquired_gold_num"].AsInt32(), each.gained > 0 ? 300 : 0) << each.what;
        if (!each.gives_up) {
            const std::vector<int> seated = std::exchange(room_players, {});
            ASSERT_EQ(Code(End(1, {}, REGULAR, 902)), "S0000") << each.what;
            room_players = seated;
        }
    }
}

TEST_F(RankStadiumServer, ALoadingThatComesLateNeitherLetsAClaimMadeBeforeItStandNorMakesAQuitAfterItEarly) {
    struct Case {
        std::string what;
        std::array<double, 2> loaded; ///< When each game sent its first frame, after the players' starts.
        double goes;                  ///< When the second player's game goes.
        std::optional<double> claims; ///< When it ended claiming the win, if it did.
        double other_ends;            ///< When the first player ends with `other_places`, in the room's order.
        std::vector<int> other_places;
        std::vector<int> points; ///< What each one's standing gains, in the room's order.
        std::vector<int> gold;
    };
    const Case cases[] = {
        // Its game had loaded and waited for the other's, which loaded only after it went: it fought nobody, and
        // the other was still to fight.
        {"a claim 24 s in and a close, the other's game loading at 30 s",
         {30, 2},
         24.2,
         24,
         60,
         {1, 2},
         {30, -20},
         {300, 0}},
        {"a claim 24 s in and a close, the other's game loading at 30 s and naming itself alone",
         {30, 2},
         24.2,
         24,
         60,
         {1, 0},
         {30, -20},
         {300, 0}},
        // A game's own first frame, however late, makes its own quit no earlier: it is counted from the other's
        // loading.
        {"a quit 12 s after its first frame, sent 42 s in", {2, 42}, 54, std::nullopt, 58, {1, 0}, {30, -20}, {300, 0}},
        {"a quit 12 s after its first frame, sent 28 s in", {2, 28}, 40, std::nullopt, 44, {1, 0}, {30, -20}, {300, 0}},
        // A quit within the first seconds after the other had loaded still pays the one who stays nothing.
        {"a quit 12 s after the other's first frame, sent 28 s in",
         {28, 2},
         40,
         std::nullopt,
         44,
         {1, 0},
         {0, -20},
         {0, 0}},
        {"a claim 12 s in and a close, the other's game loading at 30 s",
         {30, 2},
         12.2,
         12,
         60,
         {1, 2},
         {0, -20},
         {0, 0}},
    };
    for (const Case& each : cases) {
        loaded_at.clear();
        const Holdings before = StartInFreshRoom({0, 1});
        const DateTime start = now;
        for (size_t i = 0; i < each.loaded.size(); ++i)
            loaded_at.emplace(room_players[i], start + TimeSpan::FromSeconds(each.loaded[i]));
        const auto at = [&](double seconds) {
            // The server looks at the battle every moment, whether or not anybody calls.
            for (double look = (now - start).TotalSeconds() + 1; look < seconds; ++look) {
                now = start + TimeSpan::FromSeconds(look);
                DecideDue();
            }
            now = start + TimeSpan::FromSeconds(seconds);
        };
        if (each.claims) {
            at(*each.claims);
            End(1, {2, 1});
        }
        at(each.goes);
        left_room = {1};
        left_at.emplace(1, now);
        DecideDue();
        at(each.other_ends);
        ASSERT_EQ(Code(End(0, each.other_places)), "S0000") << each.what;
        const Holdings gained = GainedSince(before);
        EXPECT_EQ(gained.points, each.points) << each.what;
        EXPECT_EQ(gained.gold, each.gold) << each.what;
    }
}

TEST_F(RankStadiumServer, AnEndAskedAgainAfterItsPlayersNextStartFindsItsOwnBattle) {
    for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000");
    Fight();
    const Reply waits = End(0, {1, 2});
    ASSERT_TRUE(waits.awaiting_others);
    // The player's next battle, in another room, is open when the server asks its end again.
    room_id = ROOM + 1;
    room_players = {0, 2};
    ASSERT_EQ(Code(Start(0, BRONZE1_ROW, REGULAR, ROOM + 1)), "S0000");
    room_id = ROOM;
    room_players = {0, 1};
    const Reply again = End(0, {1, 2});
    EXPECT_EQ(Code(again), "E1092");
    EXPECT_TRUE(again.awaiting_others);
    ASSERT_EQ(Code(End(1, {1, 2})), "S0000");
    EXPECT_EQ(End(0, {1, 2})["result"]["now_rank_total_point"].AsInt32(), 1030);
    EXPECT_TRUE(HasOpenBattle(0)) << "its next battle is untouched";
}

TEST_F(RankStadiumServer, AWinnerWhoseGameClosesAfterTheFightIsPlacedByTheLosersReportAndTheLoserByItsOwn) {
    const auto own_loss_alone = [&] {
        return Fields({{"is_no_damage", 0},
                       {"chara_list", Json::MakeArray()},
                       {"user_list", Json::MakeArray({Fields({{"user_id", players[1].user_id},
                                                              {"client_id", players[1].client_id},
                                                              {"result_rank", 2}})})}});
    };
    const std::pair<std::string, std::function<Json()>> reports[] = {
        {"the loser's report names the winner first", [&] { return ResultWithPlaces({1, 2}); }},
        {"the winner was gone before the loser's report, which places itself second", own_loss_alone},
    };
    for (const auto& [what, report] : reports) {
        left_room = {};
        for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000") << what;
        Fight();
        const int winner_before = Standing(0) == 0 ? 1000 : Standing(0);
        // The winner's game closes on its result page before its end reaches the server.
        left_room = {0};
        const Json loser = EndWith(1, report());
        ASSERT_EQ(Code(loser), "S0000") << what;
        EXPECT_EQ(Gained(loser), -20) << what;
        EXPECT_EQ(loser["result"]["acquired_gold_num"].AsInt32(), 200) << what << ": as a second place pays";
        EXPECT_EQ(Standing(0), winner_before + 30) << what;
        // The winner's game comes back: its home pays the win, once.
        const int gold = User(0)["gold_num"].AsInt32();
        EXPECT_EQ(ListEntry(0, BRONZE1_ROW)["user_info"]["rating"].AsInt32(), winner_before + 30) << what;
        EXPECT_EQ(User(0)["gold_num"].AsInt32(), gold + 300) << what;
        EXPECT_FALSE(HasOpenBattle(0)) << what;
    }
}

TEST_F(RankStadiumServer, AGameStartedAgainAfterItClosedOnItsResultIsPaidItsWinBeforeItsFirstHome) {
    for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000");
    Fight();
    const int gold = User(0)["gold_num"].AsInt32();
    // The winner's game closes on its result page before its end reaches the server; the loser's end decides.
    left_room = {0};
    ASSERT_EQ(Code(End(1, {1, 2})), "S0000");

    // Started again, the game looks for battles that it left open on its way to its home: the look pays the win, and
    // its answer carries the gold that the home then shows.
    const Reply look = Call("IngameCheck", Json::MakeObject(), 0);
    ASSERT_EQ(Code(look), "S0000") << look.Dump();
    EXPECT_EQ(User(0)["gold_num"].AsInt32(), gold + 300);
    const auto paid = std::ranges::find_if(look["result"]["op_logs"].Items(), [](const Json& change) {
        return change.Items().at(1).AsString() == AppTableNameDef::USER_DATA;
    });
    ASSERT_NE(paid, look["result"]["op_logs"].Items().end()) << look.Dump();
    EXPECT_EQ(paid->Items().at(2)["gold_num"].AsInt32(), gold + 300);
    EXPECT_FALSE(look["result"].Find("ingame_list"));

    // The rank stadium's home then pays nothing more.
    EXPECT_EQ(ListEntry(0, BRONZE1_ROW)["user_info"]["rating"].AsInt32(), 1030);
    EXPECT_EQ(User(0)["gold_num"].AsInt32(), gold + 300);
}

TEST_F(RankStadiumServer, AGameThatWentAsTheOnlyOneWithStockLeftKeepsItsWinWhateverTheOthersEndsSay) {
    // The winner's game closes 0.2 s after the loser's last stock fell, which the loser's own last frames say; the
    // loser ends 2.6 s later, naming the winner first as an honest game does, or itself, or the winner as a leaver.
    struct Case {
        std::string what;
        std::function<Json()> report;
        bool loser_out_of_stock = true;
        int winner_points = 30;
        int winner_gold = 300;
    };
    const auto leaver_second = [&] {
        return Fields({{"is_no_damage", 0},
                       {"chara_list", Json::MakeArray()},
                       {"user_list", Json::MakeArray({Fields({{"user_id", players[1].user_id},
                                                              {"client_id", players[1].client_id},
                                                              {"result_rank", 1}})})}});
    };
    const Case cases[] = {
        {"the loser names the winner first", [&] { return ResultWithPlaces({1, 2}); }},
        {"the loser names itself first", [&] { return ResultWithPlaces({2, 1}); }},
        {"the loser names itself alone, first", leaver_second},
        // Where the loser's frames said that it had stock left, the fight went on when the winner went.
        {"the loser's frames had its stock left", [&] { return ResultWithPlaces({2, 1}); }, false, -20, 0},
    };
    for (const Case& each : cases) {
        const Holdings before = StartInFreshRoom({0, 1});
        Fight();
        if (each.loser_out_of_stock)
            out_of_stock = {1};
        else
            out_of_stock.clear();
        left_at.emplace(0, now + TimeSpan::FromSeconds(0.2));
        frames_stopped.emplace(0, now + TimeSpan::FromSeconds(0.2));
        now = now + TimeSpan::FromSeconds(0.3);
        left_room = {0};
        DecideDue();
        now = now + TimeSpan::FromSeconds(Api::Judge::FINISH_SECONDS + 0.2);
        const Json loser = EndWith(1, each.report());
        ASSERT_EQ(Code(loser), "S0000") << each.what;
        DecideDue();
        const Holdings gained = GainedSince(before);
        EXPECT_EQ(gained.points, (std::vector<int>{each.winner_points, each.loser_out_of_stock ? -20 : 30}))
            << each.what;
        EXPECT_EQ(gained.gold, (std::vector<int>{each.winner_gold, each.loser_out_of_stock ? 200 : 300})) << each.what;
    }
}

TEST_F(RankStadiumServer, AGameThatClosesAfterTheFightIsPaidByItsPlaceAndOneThatClosesWhileItGoesOnIsALeaver) {
    struct Case {
        std::string what;
        double closes; ///< When the loser's game closes, as the rooms saw it, in seconds after the fight's finish.
        double seen;   ///< When the server's own look first sees it gone.
        double ended;  ///< When the winner's end comes in.
        int gold;      ///< What the loser is paid at its home.
        /// When its game sent its last frame of the battle, where that was before the rooms saw it go.
        std::optional<double> last_frame = std::nullopt;
        bool had_stock = false; ///< Whether its last frames said that its team had stock left.
    };
    const Case cases[] = {
        {"closed 0.35 s after Game set", 0.35, 0.5, Api::Judge::FINISH_SECONDS + 0.1, 200},
        {"closed on its result, a few seconds after its knock-out", 4, 4, Api::Judge::FINISH_SECONDS + 0.1, 200},
        // Its going ends the winner's fight, whose end comes after the finish that it shows; the server's own look
        // saw it go later than the rooms did.
        {"closed mid-fight", -0.05, 0.45, Api::Judge::FINISH_SECONDS + 0.1, 0, std::nullopt, true},
        // Its last stock had gone: the fight that the other's game showed over for 2.4 s and more was over when it
        // went, however long that one's end took.
        {"closed on Game set, the other's end 2.7 s after", 0, 0.2, 2.7, 200},
        {"closed on Game set, the other's end 4 s after", 0, 0.2, 4, 200},
        // The one that the end puts second had its last stock and closed its game as the other's last stock fell,
        // 0.2 s before the other's Game set: the other's game saw it go with its stock left, and its end, which
        // shows it disqualified, is of a fight that went on after its frames stopped, though its going was seen
        // later.
        {"closed as the other's last stock fell", 0.4, 0.5, 0.2 + Api::Judge::FINISH_SECONDS, 0, 0, true},
    };
    for (const Case& each : cases) {
        left_room = {};
        left_at.clear();
        frames_stopped.clear();
        battle_began = now;
        for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000") << each.what;
        Fight();
        const DateTime finish = now;
        const int before = ListEntry(1, BRONZE1_ROW)["user_info"]["rating"].AsInt32();
        left_at.emplace(1, finish + TimeSpan::FromSeconds(each.closes));
        if (each.last_frame) frames_stopped.emplace(1, finish + TimeSpan::FromSeconds(*each.last_frame));
        out_of_stock.clear();
        if (!each.had_stock) out_of_stock.insert(1);
        const std::function<void()> close = [&] { left_room = {1}; };
        const std::function<void()> look = [&] { DecideDue(); };
        const std::function<void()> end = [&] { End(0, {1, 2}); };
        std::vector<std::pair<double, const std::function<void()>*>> steps = {
            {each.closes, &close}, {each.seen, &look}, {each.ended, &end}};
        std::ranges::stable_sort(steps, {}, &std::pair<double, const std::function<void()>*>::first);
        for (const auto& [at, step] : steps) {
            now = std::max(now, finish + TimeSpan::FromSeconds(at));
            (*step)();
        }
        DecideDue();
        // The loser's home counts the battle that its game left open.
        const int gold = User(1)["gold_num"].AsInt32();
        EXPECT_EQ(ListEntry(1, BRONZE1_ROW)["user_info"]["rating"].AsInt32(), before - 20) << each.what;
        EXPECT_EQ(User(1)["gold_num"].AsInt32(), gold + each.gold) << each.what;
        EXPECT_FALSE(HasOpenBattle(1)) << each.what;
    }
}

TEST_F(RankStadiumServer, AClosedGameThatNoReportNamesTakesTheWorstPlaceLeftWhereTheOthersReportsDisagree) {
    struct Case {
        std::vector<int> room;
        /// Each stayer's places, in the room's order; the last of the room closed its game mid-fight and is in none.
        std::vector<std::vector<int>> reports;
    };
    const Case cases[] = {
        {{0, 1, 2}, {{1, 2, 0}, {2, 1, 0}}},
        {{0, 1, 2, 3}, {{1, 2, 3, 0}, {2, 1, 3, 0}, {2, 3, 1, 0}}},
    };
    for (const Case& each : cases) {
        room_players = each.room;
        left_room = {};
        const int closed = each.room.back();
        for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000");
        Fight();
        const int before = ListEntry(closed, BRONZE1_ROW)["user_info"]["rating"].AsInt32();
        CloseMidFight({closed});
        EndInTurn({room_players.begin(), room_players.end() - 1},
                  [&](int as) { return EndWith(as, ResultWithPlaces(each.reports[as])); });
        // It is the last, and left as a loser does: no gold.
        const int gold = User(closed)["gold_num"].AsInt32();
        EXPECT_EQ(ListEntry(closed, BRONZE1_ROW)["user_info"]["rating"].AsInt32(), before - 20) << each.room.size();
        EXPECT_EQ(User(closed)["gold_num"].AsInt32(), gold) << each.room.size();
    }
}

TEST_F(RankStadiumServer, OneLieInARoomOfThreeDoesNotPutAWinnerWhoseGameClosedAfterTheFightBehindItsLiar) {
    room_players = {0, 1, 2};
    // What each one's standing gained.
    const auto gains = [&](const std::vector<std::vector<int>>& reports, bool winner_closes) {
        left_room = {};
        std::vector<int> before;
        for (const int as : room_players) {
            EXPECT_EQ(Code(Start(as)), "S0000");
            before.push_back(Standing(as) == 0 ? 1000 : Standing(as));
        }
        Fight();
        std::vector<int> enders = room_players;
        if (winner_closes) {
            // The winner's game closes on its result page, before its end reaches the server.
            left_room = {0};
            DecideDue();
            enders = {1, 2};
        }
        for (const Reply& reply : EndInTurn(enders, [&](int as) { return End(as, reports[as]); }))
            EXPECT_EQ(Code(reply), "S0000");
        DecideDue();
        std::vector<int> gained;
        for (const int as : room_players) {
            // Its home counts the battle that a closed game left open.
            EXPECT_TRUE(ListEntry(as, BRONZE1_ROW).IsObject());
            gained.push_back(Standing(as) - before[as]);
        }
        return gained;
    };
    const std::vector<int> honest = gains({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, false);
    // The last's game, modified, claims the win and puts the winner last, or leaves it out.
    EXPECT_EQ(gains({{}, {1, 2, 3}, {3, 2, 1}}, true), honest);
    EXPECT_EQ(gains({{}, {1, 2, 3}, {0, 2, 1}}, true), honest);
}

TEST_F(RankStadiumServer, AGameThatQuitsWhileTheFightGoesOnGainsNothingByTheFirstPlaceThatAnAccompliceGivesIt) {
    struct Case {
        std::string what;
        std::vector<int> room; ///< The last of them quits 30 s into the battle, while the others fight on.
        /// Each one's places, in the room's order; the honest games no longer see the one that quit.
        std::vector<std::vector<int>> reports;
        int accomplice; ///< The one whose modified game puts the quitter first, or who ends first.
        /// Whether its end comes before the quit, so that the fight looks over when the quitter goes.
        bool ends_before;
        std::vector<int> points; ///< What each one's standing gains, in the room's order.
        std::vector<int> gold;
    };
    // The rooms and the reports in which the accomplice puts the quitter first.
    const std::vector<int> FOUR = {0, 1, 2, 3};
    const std::vector<std::vector<int>> FOUR_LIE = {{1, 2, 3, 0}, {1, 2, 3, 0}, {3, 4, 2, 1}};
    const std::vector<int> THREE = {0, 1, 2};
    const std::vector<std::vector<int>> THREE_LIE = {{1, 2, 0}, {3, 2, 1}};
    const Case cases[] = {
        {"four, the accomplice ends with the others", FOUR, FOUR_LIE, 2, false, {30, 10, -10, -20}, {300, 200, 150, 0}},
        {"three, the accomplice ends with the winner", THREE, THREE_LIE, 1, false, {10, 10, -20}, {200, 200, 0}},
        // An end before the quit does not make the fight over for those who fought on after it.
        {"four, the accomplice ends first", FOUR, FOUR_LIE, 2, true, {30, 10, -10, -20}, {300, 200, 150, 0}},
        {"three, the accomplice ends first", THREE, THREE_LIE, 1, true, {10, 10, -20}, {200, 200, 0}},
        {"four, the accomplice ends first and names the quitter last",
         FOUR,
         {{1, 2, 3, 0}, {1, 2, 3, 0}, {1, 2, 3, 4}},
         2,
         true,
         {30, 10, -10, -20},
         {300, 200, 150, 0}},
        // The accomplice, placed ahead of those who fought on, gives itself no place, and leaves the quitter the
        // first place that nobody took.
        {"three, the accomplice ends first and gives its place away",
         THREE,
         {{2, 1, 0}, {1, 0, 0}},
         1,
         true,
         {10, 10, -20},
         {200, 200, 0}},
        {"four, the accomplice ends first and gives its place away",
         FOUR,
         {{2, 3, 1, 0}, {2, 3, 1, 0}, {0, 0, 0, 0}},
         2,
         true,
         {10, -10, -10, -20},
         {200, 150, 150, 0}},
        // No accomplice: an honest player knocked out early ends first, its game placing the two who fight on by
        // chance, and the quitter outlasted it.
        {"three, one knocked out ends first", THREE, {{1, 2, 0}, {1, 3, 2}}, 1, true, {30, 10, -20}, {300, 200, 0}},
    };
    for (const Case& each : cases) {
        const Holdings before = StartInFreshRoom(each.room);
        const int quitter = each.room.back();
        Fight();
        const auto end = [&](int as) { return End(as, each.reports[as]); };
        if (each.ends_before) {
            now = now + TimeSpan::FromSeconds(5);
            EXPECT_TRUE(end(each.accomplice).awaiting_others) << each.what;
            now = now + TimeSpan::FromSeconds(5);
            CloseMidFight({quitter});
            now = now + TimeSpan::FromSeconds(30);
        } else {
            now = now + TimeSpan::FromSeconds(10);
            CloseMidFight({quitter});
        }
        for (const Reply& reply : EndInTurn({room_players.begin(), room_players.end() - 1}, end))
            EXPECT_EQ(Code(reply), "S0000") << each.what;
        DecideDue();
        const Holdings gained = GainedSince(before);
        EXPECT_EQ(gained.points, each.points) << each.what;
        EXPECT_EQ(gained.gold, each.gold) << each.what;
    }
}

TEST_F(RankStadiumServer, AQuitterIsALeaverHoweverItsAccountEndsAndAGameClosedOnItsOwnHonestEndIsPaidItsPlace) {
    struct Case {
        std::string what;
        std::vector<int> room; ///< The last of them goes `quits` into the fight.
        /// The quitter's own end, made when `quitter_ends` says, in seconds after the quit; before it, its game was
        /// still in the room. Without it, its game closed with no end.
        std::vector<int> quitter_places;
        std::optional<double> quitter_ends;
        /// The others' places, in the room's order; an accomplice's modified game ends as `accomplice_ends` says,
        /// the honest ones `others_end` after the quit, their games no longer seeing the one that went.
        std::vector<std::vector<int>> reports;
        std::optional<int> accomplice;
        double accomplice_ends = 3;
        std::vector<int> points; ///< What each one's standing gains, in the room's order.
        std::vector<int> gold;
        double quits = 10; ///< When the quitter's game goes, in seconds into the fight.
        double others_end = 3;
        /// Whether the others' games stall, as a busy machine's may, from just before the quit until their ends.
        bool others_stall = false;
        /// Whether the quitter's last frames said that its team had no stock left, as a modified game's may.
        bool quitter_out_of_stock = false;
        /// When every game's battle clock ran out, in seconds after the quit, with what the teams had left, in the
        /// room's order (one stock each where none are given); and when an accomplice's modified game says that its
        /// own clock ran out.
        std::optional<double> clock_out;
        std::vector<int> stocks;
        std::optional<double> accomplice_clock_out;
        /// How long the others' stall lasts, where it ends before their ends; and how long before its quit the
        /// quitter's frames stopped, its link lingering.
        double others_stall_for = 0;
        double quitter_frames_stop = 0;
    };
    const std::vector<int> TWO = {0, 1};
    const std::vector<int> THREE = {0, 1, 2};
    const std::vector<int> FOUR = {0, 1, 2, 3};
    const Case cases[] = {
        {"two, from another device", TWO, {2, 1}, 0.5, {{1, 0}}, {}, 3, {30, -20}, {300, 0}},
        {"two, placing nobody", TWO, {0, 0}, 0.5, {{1, 0}}, {}, 3, {30, -20}, {300, 0}},
        {"three, with an accomplice", THREE, {3, 2, 1}, 1, {{1, 2, 0}, {3, 2, 1}}, 1, 3, {10, 10, -20}, {200, 200, 0}},
        {"four, with an accomplice",
         FOUR,
         {3, 4, 2, 1},
         1,
         {{1, 2, 3, 0}, {1, 2, 3, 0}, {3, 4, 2, 1}},
         2,
         3,
         {30, 10, -10, -20},
         {300, 200, 150, 0}},
        {"four, with an accomplice that ended before the quit",
         FOUR,
         {3, 4, 2, 1},
         1,
         {{1, 2, 3, 0}, {1, 2, 3, 0}, {3, 4, 2, 1}},
         2,
         -5,
         {30, 10, -10, -20},
         {300, 200, 150, 0}},
        // Its game ended claiming the win while the other fought on, and went before that end could be answered:
        // it left as a leaver does, and its own word puts it ahead of nobody.
        {"two, its end made just before its game went", TWO, {2, 1}, -0.3, {{1, 0}}, {}, 3, {30, -20}, {300, 0}},
        {"two, its end made 2 s before its game went", TWO, {2, 1}, -2, {{1, 0}}, {}, 3, {30, -20}, {300, 0}},
        // Its frames' word that it had lost excuses no end of its own that puts it ahead of the one who fought on.
        {"two, its end made just before its game went, its frames saying it had lost",
         TWO,
         {2, 1},
         -0.3,
         {{1, 0}},
         {},
         3,
         {30, -20},
         {300, 0},
         10,
         3,
         false,
         true},
        {"three, its end made just before its game went",
         THREE,
         {3, 2, 1},
         -0.3,
         {{1, 2, 0}, {1, 2, 0}},
         {},
         3,
         {30, 10, -20},
         {300, 200, 0}},
        // An end that had its answer, still undecided, before its game went was of a game that stayed for it: one
        // report against one, each takes the worse place, and the quitter no better than an honest loss.
        {"two, its end answered before its game went",
         TWO,
         {2, 1},
         -(Api::Judge::ENDS_HELD_SECONDS + 1),
         {{1, 0}},
         {},
         3,
         {-20, -20},
         {200, 200},
         45},
        {"three, its end made just before its game went, with an accomplice",
         THREE,
         {3, 2, 1},
         -0.3,
         {{1, 2, 0}, {3, 2, 1}},
         1,
         3,
         {10, 10, -20},
         {200, 200, 0}},
        // An honest end that puts its own game behind those who fought on after it went keeps its place, however
        // long they fought on and whether or not their games stalled meanwhile.
        {"three, knocked out, ends third and closes; the others fight on 8 s",
         THREE,
         {1, 2, 3},
         -0.3,
         {{1, 2, 3}, {1, 2, 3}},
         {},
         3,
         {30, 10, -20},
         {300, 200, 150},
         10,
         8},
        {"two, the loser ends and closes; the winner's end 2.7 s after",
         TWO,
         {1, 2},
         -0.3,
         {{1, 2}},
         {},
         3,
         {30, -20},
         {300, 200},
         10,
         2.7},
        {"two, the loser ends and closes; the winner's stalled game ends 2.7 s after",
         TWO,
         {1, 2},
         -0.3,
         {{1, 2}},
         {},
         3,
         {30, -20},
         {300, 200},
         10,
         2.7,
         true},
        // The winner ends and closes at once, beside a loser whose game stalled before the winner went: it did not
        // fight on after, however late its end, which may no longer name the winner that had left its room.
        {"two, the winner ends and closes; the loser's stalled game ends 32 s after",
         TWO,
         {2, 1},
         -0.1,
         {{2, 1}},
         {},
         3,
         {-20, 30},
         {200, 300},
         10,
         32,
         true},
        {"two, the winner ends and closes; the loser's stalled game ends 32 s after, naming itself alone",
         TWO,
         {2, 1},
         -0.1,
         {{2, 0}},
         {},
         3,
         {-20, 30},
         {200, 300},
         10,
         32,
         true},
        // The winner's window is closed 0.3 s into its Game set, before its end is made; the loser's game, which
        // showed the Game set too, ends 2.7 s later naming it first.
        {"two, the winner closes with no end on Game set; the loser's end names it first 2.7 s after",
         TWO,
         {},
         std::nullopt,
         {{2, 1}},
         {},
         3,
         {-20, 30},
         {200, 300},
         10,
         2.7},
        // Nor does the word of an accomplice that fought on make the quitter's going one after the fight.
        {"three, with an accomplice, the quitter with no end",
         THREE,
         {},
         std::nullopt,
         {{1, 2, 0}, {3, 2, 1}},
         1,
         3,
         {10, 10, -20},
         {200, 200, 0}},
        // The clock ended the fight with the loser a stock behind: its window is closed 0.5 s into its Game set, with
        // no end, and the winner's end, which places it second, comes 2.7 s later.
        {"two, time up a stock behind, the loser closes with no end on Game set",
         TWO,
         {},
         std::nullopt,
         {{1, 2}},
         {},
         3,
         {30, -20},
         {300, 200},
         10,
         2.7,
         false,
         false,
         -0.5,
         {2, 1}},
        // The third was out when the clock ran out, and the two tied ahead of it fight their sudden death on.
        {"three, time up a stock behind the two tied, the third closes with no end; they fight on 8 s",
         THREE,
         {},
         std::nullopt,
         {{1, 2, 3}, {1, 2, 3}},
         {},
         3,
         {30, 10, -20},
         {300, 200, 150},
         10,
         8,
         false,
         false,
         -1,
         {2, 2, 1}},
        // A tie at time up is fought on in a sudden death, and one that leaves it leaves a fight that goes on; so
        // does one that closes before the time is up, whatever it had left.
        {"two, tied at time up, the quitter leaves the sudden death",
         TWO,
         {},
         std::nullopt,
         {{1, 2}},
         {},
         3,
         {30, -20},
         {300, 0},
         10,
         3,
         false,
         false,
         -10,
         {2, 2}},
        {"two, a stock behind, the quitter closes 5 s before time up",
         TWO,
         {},
         std::nullopt,
         {{1, 2}},
         {},
         3,
         {30, -20},
         {300, 0},
         10,
         3,
         false,
         false,
         5,
         {2, 1}},
        // An accomplice's frames that say its clock ran out don't stand for those of one who fought on.
        {"three, a stock behind, the quitter with no end and an accomplice whose clock says time up",
         THREE,
         {},
         std::nullopt,
         {{1, 2, 0}, {3, 2, 1}},
         1,
         3,
         {10, 10, -20},
         {200, 200, 0},
         10,
         3,
         false,
         false,
         std::nullopt,
         {2, 2, 1},
         -1},
        // The one who fought on stalled 2.5 s just as the quitter went, and then fought on: a game whose fight was
        // over had no more than its Game set to show after it went on.
        {"two, its end made just before its game went; the other's game stalls 2.5 s then and ends 10 s after",
         TWO,
         {2, 1},
         -0.3,
         {{1, 0}},
         {},
         3,
         {30, -20},
         {300, 0},
         10,
         10,
         true,
         false,
         std::nullopt,
         {},
         std::nullopt,
         2.5},
        // Where it ends sooner after, its frames had no more time than a Game set's rest: a claim of one who stayed.
        {"two, its end made just before its game went; the other's game stalls 2.5 s then and ends 5 s after",
         TWO,
         {2, 1},
         -0.3,
         {{1, 0}},
         {},
         3,
         {-20, 30},
         {200, 300},
         10,
         5,
         true,
         false,
         std::nullopt,
         {},
         std::nullopt,
         2.5},
        // The winner's game froze on its Game set and was closed 3 s later; the loser, out of stock, ends at once
        // after, naming itself alone: it had lost, and fought on after nobody's going.
        {"two, the winner's game freezes on Game set and is closed 3 s later; the loser's end 0.3 s after",
         TWO,
         {},
         std::nullopt,
         {{2, 0}},
         {},
         3,
         {-20, 30},
         {200, 300},
         10,
         0.3,
         false,
         false,
         std::nullopt,
         {0, 1},
         std::nullopt,
         0,
         3},
        // Its frames stopped 2 s before its link went, which its game closed: it went with its frames, and its
        // claim sent from elsewhere afterwards is of a fight that it had left.
        {"two, its frames stop 2 s before it closes; the other ends 1.5 s after, its claim 20 s later",
         TWO,
         {2, 1},
         21.5,
         {{1, 0}},
         {},
         3,
         {30, -20},
         {300, 0},
         10,
         1.5,
         false,
         false,
         std::nullopt,
         {},
         std::nullopt,
         0,
         2},
    };
    for (const Case& each : cases) {
        const Holdings before = StartInFreshRoom(each.room);
        const int quitter = each.room.back();
        out_of_stock.clear();
        if (each.quitter_out_of_stock) out_of_stock.insert(quitter);
        for (size_t i = 0; i < each.stocks.size(); ++i) stocks_left[room_players[i]] = each.stocks[i];
        Fight();
        const DateTime quit = now + TimeSpan::FromSeconds(each.quits);
        for (const int as : room_players) {
            const std::optional<double> out = each.accomplice == as ? each.accomplice_clock_out : each.clock_out;
            if (out) clocks_out[as] = quit + TimeSpan::FromSeconds(*out);
        }
        std::vector<std::pair<double, std::function<void()>>> steps = {
            {0,
             [&] {
                 left_room.push_back(quitter);
                 left_at.emplace(quitter, now);
                 if (each.quitter_frames_stop > 0)
                     frames_stopped.emplace(quitter, now - TimeSpan::FromSeconds(each.quitter_frames_stop));
                 DecideDue();
             }},
        };
        if (each.quitter_ends) steps.emplace_back(*each.quitter_ends, [&] { End(quitter, each.quitter_places); });
        for (size_t i = 0; i + 1 < room_players.size(); ++i) {
            const int as = room_players[i];
            steps.emplace_back(each.accomplice == as ? each.accomplice_ends : each.others_end,
                               [&, as] { End(as, each.reports[as]); });
            if (each.others_stall)
                stalls[as] = {quit - TimeSpan::FromSeconds(0.5),
                              quit + TimeSpan::FromSeconds(each.others_stall_for > 0 ? each.others_stall_for - 0.5
                                                                                     : each.others_end - 0.1)};
        }
        std::ranges::stable_sort(steps, {}, &std::pair<double, std::function<void()>>::first);
        for (const auto& [at, step] : steps) {
            now = std::max(now, quit + TimeSpan::FromSeconds(at));
            step();
        }
        DecideDue();
        const Holdings gained = GainedSince(before);
        EXPECT_EQ(gained.points, each.points) << each.what;
        EXPECT_EQ(gained.gold, each.gold) << each.what;
    }
}

TEST_F(RankStadiumServer, ALoserWhoseOwnClockRanOutFirstAStockBehindIsPaidItsPlaceWithinTheSpreadOfHonestClocks) {
    // The last of the room closes its game with no end; each game's battle clock runs out as `clocks` says, in seconds
    // after that close (none: not within the battle), with the stocks that the teams had left; the others end `ends`
    // after it, their games no longer seeing the one that went.
    struct Case {
        std::string what;
        std::vector<int> room;
        std::vector<int> stocks;
        std::vector<std::optional<double>> clocks;
        std::vector<std::vector<int>> reports;
        double ends = 3;
        std::vector<int> points;
        std::vector<int> gold;
    };
    const std::vector<int> TWO = {0, 1};
    const std::vector<int> THREE = {0, 1, 2};
    constexpr double APART = Api::Judge::CLOCKS_APART_SECONDS;
    const Case cases[] = {
        {"both clocks together, closed 0.5 s after the time up",
         TWO,
         {2, 1},
         {-0.5, -0.5},
         {{1, 2}},
         2.2,
         {30, -20},
         {300, 200}},
        {"the loser's clock 0.8 s ahead, closed 0.2 s after its own time up, the winner's end 2.7 s after its own",
         TWO,
         {2, 1},
         {0.6, -0.2},
         {{1, 2}},
         3.3,
         {30, -20},
         {300, 200}},
        {"the loser's clock ahead by as much as honest clocks stand apart",
         TWO,
         {2, 1},
         {APART - 0.2, -0.2},
         {{1, 2}},
         APART + 2.5,
         {30, -20},
         {300, 200}},
        {"the third's clock 0.8 s ahead of the two tied, who fight their sudden death 8 s",
         THREE,
         {2, 2, 1},
         {0.6, 0.6, -0.2},
         {{1, 2, 3}, {1, 2, 3}},
         8.6,
         {30, 10, -20},
         {300, 200, 150}},
        // Its own clock gives it nothing more than that: one that says its time is up mid-fight, or further ahead
        // than honest clocks stand, or tied at the top, or that closes before its own time up, leaves a fight that
        // goes on.
        {"its own clock says time up mid-fight, the winner's runs out 20 s later",
         TWO,
         {2, 1},
         {20, -0.2},
         {{1, 2}},
         3,
         {30, -20},
         {300, 0}},
        {"its own clock further ahead than honest clocks stand",
         TWO,
         {2, 1},
         {APART + 0.3, -0.2},
         {{1, 2}},
         3,
         {30, -20},
         {300, 0}},
        {"tied at the top when its own clock ran out", TWO, {1, 1}, {0.6, -0.2}, {{1, 2}}, 3.3, {30, -20}, {300, 0}},
        {"closed 0.3 s before its own time up", TWO, {2, 1}, {1.1, 0.3}, {{1, 2}}, 3.8, {30, -20}, {300, 0}},
        {"an accomplice's clock and its own say time up, the honest one's runs out 20 s later",
         THREE,
         {2, 2, 1},
         {20, -0.2, -0.2},
         {{1, 2, 0}, {3, 2, 1}},
         3,
         {10, 10, -20},
         {200, 200, 0}},
    };
    for (const Case& each : cases) {
        const Holdings before = StartInFreshRoom(each.room);
        const int closes = each.room.back();
        for (size_t i = 0; i < each.room.size(); ++i) stocks_left[each.room[i]] = each.stocks[i];
        Fight();
        const DateTime closed = now + TimeSpan::FromSeconds(10);
        for (size_t i = 0; i < each.room.size(); ++i) {
            if (each.clocks[i]) clocks_out[each.room[i]] = closed + TimeSpan::FromSeconds(*each.clocks[i]);
        }
        // The server looks at its battles every half second, whether or not anybody calls.
        for (double at = 0; at < each.ends; at += 0.5) {
            now = closed + TimeSpan::FromSeconds(at);
            if (at == 0) {
                left_room.push_back(closes);
                left_at.emplace(closes, now);
            }
            DecideDue();
        }
        now = closed + TimeSpan::FromSeconds(each.ends);
        for (size_t i = 0; i + 1 < each.room.size(); ++i) End(each.room[i], each.reports[i]);
        DecideDue();
        const Holdings gained = GainedSince(before);
        EXPECT_EQ(gained.points, each.points) << each.what;
        EXPECT_EQ(gained.gold, each.gold) << each.what;
    }
}

TEST_F(RankStadiumServer, AReportAloneIsTakenAsItStandsAndTheClosedGameThatItPlacesIsPaidItsPlace) {
    // The winner's game closes on Game set; the loser's, modified, claims the win as the finish ends. Nothing tells
    // it from a winner whose loser closed its game on Game set, and the standings must move for that one: so one
    // report wins what its place pays, and the one whose game closed is paid the place that it gives it.
    for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000");
    Fight();
    now = now + TimeSpan::FromSeconds(0.2);
    left_room = {0};
    DecideDue();
    now = now + TimeSpan::FromSeconds(Api::Judge::FINISH_SECONDS - 0.1);
    const Json claim = End(1, {2, 1});
    ASSERT_EQ(Code(claim), "S0000");
    EXPECT_EQ(claim["result"]["now_rank_total_point"].AsInt32(), 1030);
    EXPECT_EQ(claim["result"]["acquired_gold_num"].AsInt32(), 300);
    // The other, whose game closed after the fight, is paid the second place at its home, not left as a leaver.
    const int gold = User(0)["gold_num"].AsInt32();
    EXPECT_EQ(ListEntry(0, BRONZE1_ROW)["user_info"]["rating"].AsInt32(), 980);
    EXPECT_EQ(User(0)["gold_num"].AsInt32(), gold + 200);
}

TEST_F(RankStadiumServer, ABattleThatCannotBeDecidedHoldsUpNoOtherBattleAndNoOnesCall) {
    // Two battles in rooms that the realtime server has forgotten since, each ended by its winner alone.
    for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000");
    Fight();
    room_known = false;
    ASSERT_TRUE(End(0, {1, 2}).awaiting_others);
    room_known = true;
    room_id = ROOM + 1;
    room_players = {2, 3};
    for (const int as : room_players) ASSERT_EQ(Code(Start(as, BRONZE1_ROW, REGULAR, ROOM + 1)), "S0000");
    Fight();
    room_known = false;
    ASSERT_TRUE(End(2, {1, 2}).awaiting_others);

    // The first battle's record is damaged; both reach their deadline.
    Json::List battles = store.GetRows(Store::SERVER_ROWS, Api::Judge::BATTLES);
    ASSERT_EQ(battles.size(), 2u);
    Json& damaged = battles[0]["room_id"].AsInt64() == ROOM ? battles[0] : battles[1];
    damaged.Set("left_seconds", Fields({{"somebody", 3}}));
    store.SaveRow(damaged);
    now = now + TimeSpan::FromSeconds(Api::Judge::LONGEST_BATTLE_SECONDS);
    const Api::DueBattles due = Api::DecideDueBattles(store, catalog, now, [](int64_t) { return Json(); });
    EXPECT_EQ(due.decided.size(), 1u);
    ASSERT_EQ(due.failed.size(), 1u);
    EXPECT_EQ(due.failed[0].first, damaged["id"].AsInt64());
    EXPECT_EQ(Standing(2), 1030);
    EXPECT_EQ(Standing(3), 980);
    // The ranked calls of other players are answered, and the first battle is still there to be decided.
    EXPECT_EQ(Code(Call("RankstadiumList", Json::MakeObject(), 3)), "S0000");
    EXPECT_EQ(
        Code(Call("RankingList",
                  Fields({{"rankstadium_type_id", 10000}, {"league_type_id", 71}, {"ranking_extract_type", 1}}), 2)),
        "S0000");
    EXPECT_EQ(store.GetRows(Store::SERVER_ROWS, Api::Judge::UNDECIDED).size(), 1u);
}

TEST_F(RankStadiumServer, AnEndThatAwaitsAnotherSaysSoAndNeitherCountsNorKeepsThePlayerFromItsNextBattle) {
    for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000");
    Fight();
    const Json before = User(0);
    // The other stays in the room and says nothing.
    Reply waits = End(0, {1, 2});
    EXPECT_EQ(Code(waits), "E1092");
    EXPECT_TRUE(waits.awaiting_others);
    EXPECT_EQ(User(0)["gold_num"], before["gold_num"]);
    EXPECT_EQ(ListEntry(0, BRONZE1_ROW)["user_info"]["rating"].AsInt32(), 1000);
    // Its next battle starts at once.
    ASSERT_EQ(Code(Start(0)), "S0000");

    // The silent one ends at last: the first battle is decided, and counts for the winner at its next look at home.
    const Json loser = End(1, {1, 2});
    ASSERT_EQ(Code(loser), "S0000");
    EXPECT_EQ(loser["result"]["now_rank_total_point"].AsInt32(), 980);
    EXPECT_EQ(ListEntry(0, BRONZE1_ROW)["user_info"]["rating"].AsInt32(), 1030);
    EXPECT_EQ(User(0)["gold_num"].AsInt32(), before["gold_num"].AsInt32() + 300);
    EXPECT_EQ(ListEntry(0, BRONZE1_ROW)["user_info"]["rating"].AsInt32(), 1030) << "once";
}

TEST_F(RankStadiumServer, ABattleWhoseRoomTheRealtimeServerNoLongerKnowsIsDecidedByItsEndsAndItsDeadlineAlone) {
    // The server stopped or started again mid-battle: nobody counts as having left for that.
    for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000");
    Fight();
    room_known = false;
    Reply first = End(0, {1, 2});
    EXPECT_TRUE(first.awaiting_others) << "the other may still end it";
    const Reply second = End(1, {2, 1});
    ASSERT_EQ(Code(second), "S0000");
    EXPECT_EQ(second["result"]["now_rank_total_point"].AsInt32(), 980) << "by both reports";

    // Only the deadline decides a battle whose other member never ends.
    room_known = true;
    for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000");
    Fight();
    room_known = false;
    Reply alone = End(1, {2, 1});
    EXPECT_TRUE(alone.awaiting_others);
    now = now + TimeSpan::FromSeconds(Api::Judge::LONGEST_BATTLE_SECONDS);
    alone = End(1, {2, 1});
    ASSERT_EQ(Code(alone), "S0000");
    EXPECT_EQ(alone["result"]["now_rank_total_point"].AsInt32(), 980 + 30);
}

TEST_F(RankStadiumServer, AJudgedBattleIsFoundThroughItsMembersOwnListsAndForgottenAfterAWeek) {
    const auto battles = [&] { return store.GetRows(Store::SERVER_ROWS, Api::Judge::BATTLES).size(); };
    const auto memberships = [&](int as) { return store.GetRows(players[as].user_id, Api::Judge::MEMBERSHIPS).size(); };
    ASSERT_EQ(Code(Start(0)), "S0000");
    EXPECT_EQ(battles(), 1u);
    EXPECT_EQ(memberships(0), 1u);
    EXPECT_EQ(memberships(1), 1u) << "a member that has yet to start finds the battle in its own list";
    ASSERT_EQ(Code(Start(1)), "S0000");
    EXPECT_EQ(battles(), 1u);

    // Played to the end, the battle goes with the lists' entries.
    Fight();
    EndInTurn({0, 1}, [&](int as) { return End(as, {1, 2}); });
    EXPECT_EQ(battles(), 0u);
    EXPECT_EQ(memberships(0) + memberships(1), 0u);

    // One that its members never end is forgotten a week later, when another battle begins.
    ASSERT_EQ(Code(Start(0)), "S0000");
    now = now + TimeSpan::FromDays(8);
    room_players = {2, 3};
    ASSERT_EQ(Code(Start(2)), "S0000");
    EXPECT_EQ(battles(), 1u);
    EXPECT_EQ(memberships(0) + memberships(1), 0u);
}

TEST_F(RankStadiumServer, ThePlaceAfterABattleCountsThePlayersWhoHaveYetToHaveItCounted) {
    room_players = {0, 1, 2};
    // Player 0 comes second, the winner ends last: each is told its place among all three outcomes.
    const std::vector<Reply> replies = [&] {
        for (const int index : room_players) EXPECT_EQ(Code(Start(index)), "S0000");
        Fight();
        // The winner's end decides the battle; the others' answers come after.
        const std::vector<Reply> in_turn = EndInTurn({0, 2, 1}, [&](int as) { return End(as, {2, 1, 3}); });
        return in_turn;
    }();
    EXPECT_EQ(replies[2]["result"]["now_rank_no"].AsInt32(), 1);
    EXPECT_EQ(replies[0]["result"]["now_rank_total_point"].AsInt32(), 1010);
    EXPECT_EQ(replies[0]["result"]["now_rank_no"].AsInt32(), 2);
    EXPECT_EQ(replies[1]["result"]["now_rank_total_point"].AsInt32(), 980);
    EXPECT_EQ(replies[1]["result"]["now_rank_no"].AsInt32(), 3);

    // What each was told is what the league says.
    for (const auto& [as, place] : {std::pair{0, 2}, std::pair{1, 1}, std::pair{2, 3}})
        EXPECT_EQ(ListEntry(as, BRONZE1_ROW)["user_info"]["rank_no"].AsInt32(), place) << as;
}

TEST_F(RankStadiumServer, TheArrowTellsOfAMoveIntoOrOutOfThePlacesThatMoveUpAndNotOfOneWithinThem) {
    using enum AppDataConst::eWithinEffType;
    struct Move {
        int pre_place;
        int now_place;
        AppDataConst::eWithinEffType arrow;
    };
    struct Battle {
        std::string what;
        std::vector<int> room;
        std::vector<int> places;
        std::vector<Move> moves; ///< Of the room's players, in its order.
    };
    // Half the league moves up, as it stands after each battle; the battles come one after the other.
    const Battle battles[] = {
        {"in a league of two only the winner is in them", {0, 1}, {2, 1}, {{0, 2, None}, {0, 1, Up}}},
        {"the second stays out of them, and a newcomer comes third", {0, 2}, {1, 2}, {{2, 2, None}, {0, 3, None}}},
        {"a fourth passes the third into the two that move up", {2, 3}, {2, 1}, {{3, 4, None}, {0, 2, Up}}},
        {"the third wins past it and out of them", {0, 3}, {1, 2}, {{3, 1, Up}, {2, 3, Down}}},
    };
    for (const Battle& battle : battles) {
        room_players = battle.room;
        const std::vector<Reply> replies = Play(battle.places);
        for (size_t i = 0; i < room_players.size(); ++i) {
            const Json& result = replies[i]["result"];
            const Move& move = battle.moves[i];
            EXPECT_EQ(result["pre_rank_no"].AsInt32(), move.pre_place) << battle.what;
            EXPECT_EQ(result["now_rank_no"].AsInt32(), move.now_place) << battle.what;
            EXPECT_EQ(result["within_eff_type"].AsInt32(), static_cast<int>(move.arrow)) << battle.what;
        }
    }
}

TEST_F(RankStadiumServer, EachPlayerIsToldAsManyPlacesMovingUpAsTheLeaguesCloseMovesUp) {
    const auto border = [&](int as) { return ListEntry(as, BRONZE1_ROW)["user_info"]["rank_border"].AsInt32(); };
    EXPECT_EQ(border(0), 0) << "an empty league moves nobody up";
    room_players = {0, 1};
    PlayRegular({1, 2});
    EXPECT_EQ(border(0), 1);
    EXPECT_EQ(border(1), 1) << "the second of a league of two does not move up";
    EXPECT_EQ(border(2), 1) << "nor does a player with no battle yet";
    room_players = {2, 3};
    PlayRegular({1, 2});
    for (const int as : {0, 1, 2, 3}) EXPECT_EQ(border(as), 2) << as;

    // At the close exactly the places told move up.
    now = DateTime::FromParts(2027, 3, 8, 9).value();
    ListEntry(0, BRONZE1_ROW);
    int moved_up = 0;
    for (const int as : {0, 1, 2, 3}) moved_up += User(as)["rank_grade"].AsInt32() == 61 ? 1 : 0;
    EXPECT_EQ(moved_up, 2);
    EXPECT_EQ(User(1)["rank_grade"].AsInt32(), 71) << "a loser stands below both winners";
}

TEST_F(RankStadiumServer, TodaysPlaysCountUntilTheGameDayEndsAtItsOriginHour) {
    const auto play = [&](DateTime at) {
        now = at;
        return Play({1, 2})[0]["result"]["daily_play_num"].AsInt32();
    };
    // The game day begins at 4:00, as the content says.
    EXPECT_EQ(play(DateTime::FromParts(2027, 3, 3, 23, 30).value()), 1);
    EXPECT_EQ(play(DateTime::FromParts(2027, 3, 4, 3, 58).value()), 2) << "still the same game day";
    EXPECT_EQ(play(DateTime::FromParts(2027, 3, 4, 4).value()), 1);
    EXPECT_EQ(ListEntry(0, BRONZE1_ROW)["user_info"]["mission_rankstadium_val"].AsInt32(), 2);
}

TEST_F(RankStadiumServer, ABattleLeftOpenOrGivenUpCountsAsThePlaceTheOthersSawItTakeAndGainsNothing) {
    // The one who closed its game mid-fight has left the room; the other ends, and saw it come last.
    for (const int index : room_players) ASSERT_EQ(Code(Start(index)), "S0000");
    Fight();
    CloseMidFight({0});
    const int gold = User(0)["gold_num"].AsInt32();
    const Reply winner = End(1, {2, 1});
    ASSERT_EQ(Code(winner), "S0000");
    EXPECT_FALSE(winner.awaiting_others) << "nobody else will end it";
    EXPECT_EQ(winner["result"]["now_rank_total_point"].AsInt32(), 1030);
    // Its home closes the battle that it left open: the end sends no players. It counts as the last of two, a loss,
    // and pays nothing: no gold, no experience, no play of the day.
    const std::vector<int> seated = std::exchange(room_players, {});
    const Json closed = End(0, {}, REGULAR, 902);
    room_players = seated;
    ASSERT_EQ(Code(closed), "S0000");
    EXPECT_FALSE(HasOpenBattle(0));
    EXPECT_EQ(closed["result"]["now_rank_total_point"].AsInt32(), 980);
    EXPECT_EQ(closed["result"]["acquired_gold_num"].AsInt32(), 0);
    EXPECT_EQ(closed["result"]["acquired_player_exp"].AsInt32(), 0);
    EXPECT_EQ(User(0)["gold_num"].AsInt32(), gold);
    EXPECT_EQ(closed["result"]["daily_play_num"].AsInt32(), 0);
    EXPECT_EQ(ListEntry(0, BRONZE1_ROW)["user_info"]["rank_no"].AsInt32(), 2);
    EXPECT_EQ(Code(End(0, {1, 2})), "E1401") << "once closed, it is not there to end again";

    // Given up at once, with no report of the other's to go by, both left it as the last place: neither gains, and a
    // place that pays is never reached by giving up.
    left_room = {};
    for (const int index : room_players) ASSERT_EQ(Code(Start(index)), "S0000");
    const Reply given_up = End(0, {1, 2}, REGULAR, 901);
    ASSERT_EQ(Code(given_up), "S0000");
    EXPECT_FALSE(given_up.awaiting_others) << "one who gives up is the last, whatever the others say";
    EXPECT_EQ(given_up["result"]["now_rank_total_point"].AsInt32(), 960);
    EXPECT_EQ(given_up["result"]["acquired_gold_num"].AsInt32(), 0);
    EXPECT_EQ(User(0)["gold_num"].AsInt32(), gold);
    EXPECT_EQ(given_up["result"]["daily_play_num"].AsInt32(), 0);
}

TEST_F(RankStadiumServer, ABattleOfOneMemberPaysNothingHoweverOftenItIsClaimed) {
    const auto claim = [&](const std::string& what) {
        const Json before = User(0);
        for (int round = 0; round < 5; ++round) {
            ASSERT_EQ(Code(Start(0)), "S0000") << what;
            Fight();
            const Reply reply = End(0, {1, 2});
            ASSERT_EQ(Code(reply), "S0000") << what;
            EXPECT_FALSE(reply.awaiting_others) << what;
            EXPECT_EQ(reply["result"]["now_rank_total_point"].AsInt32(), 1000) << what;
            EXPECT_EQ(reply["result"]["acquired_gold_num"].AsInt32(), 0) << what;
            EXPECT_EQ(reply["result"]["daily_play_num"].AsInt32(), 0) << what;
        }
        const Json after = User(0);
        for (const char* column : {"gold_num", "player_exp", "player_level", "rating", "rank_no"})
            EXPECT_EQ(after[column], before[column]) << what << ": " << column;
        EXPECT_EQ(ListEntry(0, BRONZE1_ROW)["user_info"]["rank_no"].AsInt32(), 0) << what;
        EXPECT_EQ(ListEntry(0, BRONZE1_ROW)["user_info"]["rating"].AsInt32(), 1000) << what;
    };
    // Seated with a second account that never starts.
    claim("a partner who never plays");
    // With the player's own second connection, or one that named no account.
    room_players = {0};
    other_connections = Json::MakeArray({Fields({{"client_id", 91}, {"user_id", players[0].user_id}})});
    claim("the player's own second connection");
    other_connections = Json::MakeArray({Fields({{"client_id", 92}, {"user_id", 0}})});
    claim("a connection without an account");
}

TEST_F(RankStadiumServer, ContradictingReportsGiveNoOneAPlaceThatTheOthersDoNotGiveIt) {
    const Json bystander = User(3);
    // Of two who both claim the first place, neither is paid it, whoever ends first: the one who lied gains nothing
    // over an honest loss, and the one who told the truth loses nothing by ending later.
    for (const std::vector<int>& order : {std::vector<int>{0, 1}, std::vector<int>{1, 0}}) {
        for (const int index : room_players) ASSERT_EQ(Code(Start(index)), "S0000");
        Fight();
        const int before = ListEntry(order[0], BRONZE1_ROW)["user_info"]["rating"].AsInt32();
        const std::vector<Reply> replies =
            EndInTurn(order, [&](int as) { return End(as, as == 0 ? std::vector{1, 2} : std::vector{2, 1}); });
        for (const Json& reply : replies) {
            EXPECT_EQ(
                reply["result"]["now_rank_total_point"].AsInt32() - reply["result"]["pre_rank_total_point"].AsInt32(),
                -20);
            EXPECT_EQ(reply["result"]["acquired_gold_num"].AsInt32(), 200) << "as a loss pays";
        }
        EXPECT_EQ(ListEntry(order[0], BRONZE1_ROW)["user_info"]["rating"].AsInt32(), before - 20);
    }

    // Of three, the two who agree decide the place of the one who claims another, though it ends first.
    room_players = {0, 1, 2};
    const std::vector<Reply> claimed = [&] {
        for (const int index : room_players) EXPECT_EQ(Code(Start(index)), "S0000");
        Fight();
        return EndInTurn({0, 1, 2},
                         [&](int as) { return End(as, as == 0 ? std::vector{1, 2, 3} : std::vector{3, 1, 2}); });
    }();
    EXPECT_EQ(
        claimed[0]["result"]["now_rank_total_point"].AsInt32() - claimed[0]["result"]["pre_rank_total_point"].AsInt32(),
        -20);
    EXPECT_EQ(claimed[0]["result"]["acquired_gold_num"].AsInt32(), 150);
    EXPECT_EQ(
        claimed[1]["result"]["now_rank_total_point"].AsInt32() - claimed[1]["result"]["pre_rank_total_point"].AsInt32(),
        30);
    EXPECT_EQ(User(3), bystander);

    // Of four, two against two leave every place in dispute: the honest winner, whom the other two put last, is not
    // put last, and the battle counts for nothing to anyone.
    room_players = {0, 1, 2, 3};
    const std::vector<Reply> split = [&] {
        for (const int index : room_players) EXPECT_EQ(Code(Start(index)), "S0000");
        Fight();
        return EndInTurn({0, 1, 2, 3},
                         [&](int as) { return End(as, as < 2 ? std::vector{1, 2, 3, 4} : std::vector{4, 3, 1, 2}); });
    }();
    for (const Json& reply : split) {
        ASSERT_EQ(Code(reply), "S0000");
        EXPECT_EQ(reply["result"]["now_rank_total_point"], reply["result"]["pre_rank_total_point"]);
        EXPECT_EQ(reply["result"]["acquired_gold_num"].AsInt32(), 0);
    }
}

TEST_F(RankStadiumServer, AClosedLeagueMovesItsFirstPlacesUpBoxesItsRewardsAndTellsEachPlayerOnce) {
    room_players = {0, 1, 2, 3};
    PlayRegular({1, 2, 3, 4});
    PlayRegular({2, 1, 3, 4});
    const Json before = User(3);
    const size_t presents = store.GetRows(players[3].user_id, USER_PRESENT).size();

    // Monday: the last week's league has closed.
    now = DateTime::FromParts(2027, 3, 8, 9).value();
    const Json entry = ListEntry(0, BRONZE1_ROW);
    EXPECT_TRUE(entry.IsNull()); // Its player is in Bronze II now.
    const Json promoted = ListEntry(0, 6);
    ASSERT_TRUE(promoted.IsObject());
    EXPECT_EQ(promoted["league_result"]["pre_rank_grade"].AsInt32(), 71);
    EXPECT_EQ(promoted["league_result"]["now_rank_grade"].AsInt32(), 61);
    EXPECT_EQ(promoted["user_info"]["rank_no"].AsInt32(), 0); // A new week.
    EXPECT_EQ(User(1)["rank_grade"].AsInt32(), 61);
    // Bronze I is the lowest: its last places stay.
    EXPECT_EQ(User(3)["rank_grade"].AsInt32(), 71);
    EXPECT_EQ(ListEntry(3, BRONZE1_ROW)["league_result"]["now_rank_grade"].AsInt32(), 71);

    // The league's rewards wait in the box, saying what they are for, and come to the purse once taken out.
    EXPECT_EQ(User(3)["gold_num"], before["gold_num"]);
    EXPECT_EQ(User(3)["free_gem_num"], before["free_gem_num"]);
    const Json::List boxed = store.GetRows(players[3].user_id, USER_PRESENT);
    ASSERT_EQ(boxed.size(), presents + 2);
    std::vector<std::pair<int, int>> rewards;
    for (size_t i = presents; i < boxed.size(); ++i) {
        EXPECT_EQ(boxed[i]["title"].AsString(), "Bronze I League");
        EXPECT_EQ(boxed[i]["message"].AsString(), "For your week in the Bronze I League.");
        rewards.emplace_back(boxed[i]["item_kind"].AsInt32(), boxed[i]["item_amount"].AsInt32());
    }
    EXPECT_EQ(rewards, (std::vector<std::pair<int, int>>{{3, 1000}, {2, 10}}));
    ASSERT_EQ(Code(Call("UserPresentReceive", Fields({{"user_present_id", boxed[presents]["id"]}}), 3)), "S0000");
    EXPECT_EQ(User(3)["gold_num"].AsInt32(), before["gold_num"].AsInt32() + 1000);

    ASSERT_EQ(Code(Call("UserTutorialDone", Fields({{"tutorial_ident", "game.slans_rankchg"}, {"tutorial_done", 99}}))),
              "S0000");
    EXPECT_EQ(ListEntry(0, 6).Find("league_result"), nullptr);
    EXPECT_TRUE(ListEntry(1, 6).Find("league_result"));
}

TEST_F(RankStadiumServer, OfTwoWithOneRatingTheOneWhoWonItsWayThereStandsAboveTheOneWhoGaveUpToIt) {
    // The first climbs to 1030 and the second falls to 980, each against another player.
    room_players = {0, 2};
    PlayRegular({1, 2});
    room_players = {1, 3};
    PlayRegular({2, 1});

    // The first gives up against the second: both stand at 1010, the one who won above the one who gave up, in its
    // answer, in the list and in the ranking, whoever of them reached 1010 first.
    room_players = {0, 1};
    for (const int index : room_players) ASSERT_EQ(Code(Start(index)), "S0000");
    Fight();
    const Json given_up = End(0, {1, 2}, REGULAR, 901);
    now = now + TimeSpan::FromSeconds(5);
    const Json won = End(1, {2, 1});
    ASSERT_EQ(Code(given_up), "S0000");
    ASSERT_EQ(Code(won), "S0000");
    EXPECT_EQ(given_up["result"]["now_rank_total_point"].AsInt32(), 1010);
    EXPECT_EQ(won["result"]["now_rank_total_point"].AsInt32(), 1010);
    EXPECT_EQ(won["result"]["now_rank_no"].AsInt32(), 2) << "below the other winner's 1030";
    EXPECT_EQ(ListEntry(1, BRONZE1_ROW)["user_info"]["rank_no"].AsInt32(), 2);
    EXPECT_EQ(ListEntry(0, BRONZE1_ROW)["user_info"]["rank_no"].AsInt32(), 3);
    const Json ranking = Call(
        "RankingList", Fields({{"rankstadium_type_id", 10000}, {"league_type_id", 71}, {"ranking_extract_type", 1}}));
    std::vector<int64_t> order;
    for (const Json& user : ranking["result"]["user_list"].Items()) order.push_back(user["user_id"].AsInt64());
    EXPECT_EQ(order,
              (std::vector<int64_t>{players[3].user_id, players[1].user_id, players[0].user_id, players[2].user_id}));
}

TEST_F(RankStadiumServer, ALimitedEventCountsPointsPaysEachThresholdOnceAndRanksItsPlayers) {
    room_kind = LIMITED;
    const Reply first = Play({1, 2}, EMBER_CUP_ROW, LIMITED)[0];
    ASSERT_EQ(Code(first), "S0000");
    EXPECT_EQ(first["result"]["now_rank_total_point"].AsInt32(), 100);
    ASSERT_EQ(first["result"]["point_reward"].Items().size(), 1u);
    EXPECT_EQ(first["result"]["point_reward"].Items()[0]["point_reward_id"].AsInt32(), 1);

    const Reply second = Play({2, 1}, EMBER_CUP_ROW, LIMITED)[0];
    EXPECT_EQ(second["result"]["now_rank_total_point"].AsInt32(), 170);
    EXPECT_TRUE(second["result"]["point_reward"].Items().empty());

    const auto ranking = [&](int view, int as) {
        std::vector<std::pair<int64_t, int>> list;
        const Reply reply = Call(
            "RankingList",
            Fields({{"rankstadium_type_id", 10001}, {"league_type_id", 1001}, {"ranking_extract_type", view}}), as);
        for (const Json& user : reply["result"]["user_list"].Items())
            list.emplace_back(user["user_id"].AsInt64(), user["point"].AsInt32());
        return list;
    };
    using Ranked = std::vector<std::pair<int64_t, int>>;
    EXPECT_EQ(ranking(1, 0), (Ranked{{players[0].user_id, 170}, {players[1].user_id, 170}}));
    EXPECT_EQ(ranking(2, 1), (Ranked{{players[0].user_id, 170}, {players[1].user_id, 170}}));
    EXPECT_EQ(ranking(3, 1), (Ranked{{players[1].user_id, 170}})); // It follows nobody.

    // Once the cup has closed, each one's place pays into the box, saying what for, beside the daily plays' rewards.
    const auto boxed = [&](int as) {
        std::vector<std::tuple<std::string, int, int>> presents;
        for (const Json& present : store.GetRows(players[as].user_id, USER_PRESENT)) {
            if (present["title"].AsString() == "Ember Cup" && present["message"].AsString().starts_with("For place"))
                presents.emplace_back(present["message"].AsString(), present["item_kind"].AsInt32(),
                                      present["item_amount"].AsInt32());
        }
        return presents;
    };
    now = DateTime::FromParts(2027, 7, 1, 10).value();
    ASSERT_EQ(Code(Call("RankstadiumList", Json::MakeObject(), 0)), "S0000");
    using Boxed = std::vector<std::tuple<std::string, int, int>>;
    EXPECT_EQ(boxed(0), (Boxed{{"For place 1 in the Ember Cup.", 2, 300}, {"For place 1 in the Ember Cup.", 401, 10}}));
    EXPECT_EQ(boxed(1), (Boxed{{"For place 2 in the Ember Cup.", 2, 200}}));
}

} // namespace
