// The server's side of the championship: which sections a player may enter, and what a battle's start and end do.

#include <gtest/gtest.h>

#include <optional>

#include "base/Files.h"
#include "engine/Application.h"
#include "schema/AppTableNameDef.h"
#include "server/Catalog.h"
#include "server/Store.h"
#include "server/api/Api.h"

namespace {

using namespace AppTableNameDef;

constexpr int WARM_UP = 1;    ///< The first section, open from the start.
constexpr int TWO_ON_ONE = 2; ///< Opened by the warm-up.
constexpr int PASS_MATCH = 7; ///< Takes an Arena Pass.
constexpr int DAILY_DUEL = 8; ///< Once a day.
constexpr int ARENA_PASS = 2001;
// The answer to a well-formed request that the player's standing doesn't allow, such as an end
// with no battle open. A malformed request or an impossible report is answered E0001 instead.
constexpr char REFUSED[] = "E1401";

Json Fields(std::initializer_list<Json::Member> members) {
    return Json::MakeObject(Json::Map(members));
}

/// A won battle, as the client reports it: quick, with a stock kept, and hit once.
Json MakeReport(int seconds = 30) {
    Json chara = Json::MakeObject({{"chara_id", 2}, {"chara_use_cond", 1}, {"hp_gauge_type", 3}, {"remain_hp", 0.8}});
    for (const char* key :
         {"ring_out_own_count", "ring_out_atk_count", "atkh_hit_count", "atkh_count", "atksp_hit_count", "atksp_count",
          "atk_air_hit_count", "atkh_air_hit_count", "atksp_air_hit_count", "atk_hit_count", "atk_count",
          "double_jump_count", "atkh_ring_out_atk_count", "sp_ring_out_atk_count"}) {
        chara.Set(key, 1);
    }
    // Its ring-outs dealt are all of them, by hard and special attacks among them.
    chara.Set("ring_out_atk_count", 2);
    return Fields({{"is_no_damage", 0},
                   {"res_stock_num", 1},
                   {"chara_change_count", 0},
                   {"damage_floor_hit_count", 0},
                   {"elapsed_time", seconds},
                   {"use_item_count", 0},
                   {"chara_list", Json::MakeArray({chara})}});
}

// The fixture answers API calls in process, against a store in a temporary folder and a clock that
// the tests set by hand. The helpers act for `player`, so a test that assigns another account to
// it turns them all to that account.
class ChampionshipServer : public testing::Test {
protected:
    ChampionshipServer()
        : store(folder.GetPath() / "server.db"),
          catalog(Application::GetContentFolder(), folder.GetPath(), store, now, {}) {
        // Signing up already goes through the API, so it has to wait until the store and the
        // catalog stand.
        player = SignUp("device-a");
    }

    struct Account {
        int64_t user_id = 0;
        std::string token;
    };

    // Logs in with a device id not seen before in the test, which makes the account. A refused
    // login is recorded as a failure but doesn't stop the test, since a gtest ASSERT can't be used
    // in a function that returns a value.
    Account SignUp(const std::string& device) {
        const Json reply = Api::Answer("Login", Fields({{"uuid", device}, {"login_type", 2}}), store, catalog, now);
        EXPECT_EQ(reply["result_code"].AsString(), "S0000");
        return {reply["user_id"].AsInt64(), reply["token"].AsString()};
    }

    // Sends a request as `as`, or as `player` when it is null. The account's id and token
    // overwrite any that `params` holds, so a test of mismatched credentials has to pass an
    // account of its own making.
    Json Call(std::string_view api, Json params, const Account* as = nullptr) {
        const Account& account = as ? *as : player;
        params.Set("user_id", account.user_id);
        params.Set("token", account.token);
        params.Set("ignore_dl_chk", 1);
        return Api::Answer(api, params, store, catalog, now);
    }

    // The section is taken as Json, not as int, so that a test can also send one of the wrong
    // type, such as the string "1". The setting names section 1 whichever section is started.
    Json Start(Json section_id) {
        return Call("IngameStart", Fields({{"ingame_type", 1},
                                           {"championship_id", std::move(section_id)},
                                           {"stage_id", 0},
                                           {"setting_param", Json::MakeObject({{"m_champ_section_id", 1}})}}));
    }

    /// The end of a battle that lasted the time that its report says, unless `fought_for` says another.
    Json End(int code, Json report = MakeReport(), std::optional<int> fought_for = std::nullopt) {
        // The clock moves one second further than the battle lasted: a report of 30 s moves it by
        // 31, and a `fought_for` of 3 by 4. It moves even if the end is then refused. The time
        // must be read here, before the report is moved into the request.
        now = now + TimeSpan::FromSeconds(fought_for.value_or(report["elapsed_time"].AsInt32()) + 1);
        return Call("IngameEnd", Fields({{"ingame_type", 1},
                                         {"ingame_end_code", code},
                                         {"stage_id", 101},
                                         {"result_param", std::move(report)}}));
    }

    // Flattens types, chapters and sections into ids, in the order of the reply. The request also
    // brings the stored daily counts up to date, which the daily test relies on.
    std::vector<int> ListedSections() {
        std::vector<int> listed;
        const Json reply = Call("ChampionshipList", Json::MakeObject());
        for (const Json& type : reply["result"]["championship_type_list"].Items()) {
            for (const Json& chapter : type["championship_ch_list"].Items()) {
                for (const Json& section : chapter["championship_list"].Items())
                    listed.push_back(section["championship_id"].AsInt32());
            }
        }
        return listed;
    }

    Json::List Rows(const std::string& table) { return store.GetRows(player.user_id, table); }

    // The player's stored row for a section as it is at this moment, or a null Json if there is
    // none. A row taken before a call doesn't show what the call changed.
    Json Progress(int section_id) {
        for (Json& row : Rows(USER_CHAMPIONSHIP)) {
            if (row["championship_id"] == section_id) return row;
        }
        return Json();
    }

    // Asks as a client does when it looks for a battle to resume. Any code other than E1092 reads
    // as no open battle.
    bool HasOpenBattle() { return Call("IngameCheck", Json::MakeObject())["result_code"].AsString() == "E1092"; }

    static std::string Code(const Json& reply) { return reply["result_code"].AsString(); }

    // The order of these members matters, as they are built from top to bottom: the store needs
    // the folder, and the catalog needs the folder, the store and the clock. They go in reverse,
    // so the store is closed before its folder is removed.
    TemporaryFolder folder;
    // Stands still except where `End` or a test moves it. At 10:00 it is well inside a game day,
    // which turns at 4:00.
    DateTime now = DateTime::FromParts(2027, 3, 6, 10).value();
    Store store;
    Catalog catalog;
    Account player;
};

TEST_F(ChampionshipServer, AWinCountsItsRunPaysItsRewardsAndOpensTheNextSection) {
    // The section that takes a pass is listed although the player holds none; only its start asks
    // for the pass.
    EXPECT_EQ(ListedSections(), (std::vector<int>{WARM_UP, 6, PASS_MATCH, DAILY_DUEL}));
    const int gold = Rows(USER_DATA).at(0)["gold_num"].AsInt32();

    ASSERT_EQ(Code(Start(WARM_UP)), "S0000");
    // A run is counted when it starts, so a battle that never ends has been counted too.
    EXPECT_EQ(Progress(WARM_UP)["executed_times"], 1);
    const Json open = Call("IngameCheck", Json::MakeObject());
    ASSERT_EQ(Code(open), "E1092");
    EXPECT_EQ(open["result"]["ingame_list"].Items().at(0)["setting_param"]["m_champ_section_id"], 1)
        << "the resume record comes back as it was sent";

    const Json reply = End(101);
    ASSERT_EQ(Code(reply), "S0000");
    const Json& result = reply["result"];
    EXPECT_EQ(result["pre_gold_num"], gold);
    // The gold is checked as a range because a section sets bounds for it, not one figure.
    EXPECT_GE(result["acquired_gold_num"].AsInt32(), 300);
    EXPECT_LE(result["acquired_gold_num"].AsInt32(), 500);
    EXPECT_EQ(result["pre_player_rank"], 1);
    EXPECT_EQ(Rows(USER_DATA).at(0)["player_level"], 2) << "150 or more experience passes the first rank";

    // A reward from each of the two groups, then the two conditions that the battle met: a win, within 90 seconds.
    std::vector<int> kinds;
    for (const Json& reward : result["game_reward"].Items()) kinds.push_back(reward["ingame_reward_type"].AsInt32());
    EXPECT_EQ(kinds, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(result["pre_achcond_status1"], 0);
    EXPECT_EQ(result["now_achcond_status1"], 1);
    EXPECT_EQ(result["now_achcond_status2"], 1);
    EXPECT_EQ(result["now_achcond_status3"], 0) << "the fighter was hit";
    EXPECT_EQ(Progress(WARM_UP)["clear_times"], 1);
    // The battle itself pays at most 500, so a rise above that shows that the goal's reward was
    // paid as well.
    EXPECT_GT(Rows(USER_DATA).at(0)["gold_num"].AsInt32(), gold + 500) << "the battle's gold and the first goal's";
    EXPECT_FALSE(HasOpenBattle());
    EXPECT_EQ(ListedSections(), (std::vector<int>{WARM_UP, TWO_ON_ONE, 6, PASS_MATCH, DAILY_DUEL}));

    // A met condition is paid once.
    ASSERT_EQ(Code(Start(WARM_UP)), "S0000");
    const Json again = End(101);
    // Only the two groups' rewards are left of the four, since both conditions were already met
    // before this win.
    EXPECT_EQ(again["result"]["game_reward"].Items().size(), 2);
    EXPECT_EQ(again["result"]["pre_achcond_status2"], 1);
}

TEST_F(ChampionshipServer, AnEndWithoutABattleOrWithABadReportChangesNothing) {
    // The report is a good one, so the refusal comes from there being no battle to end.
    EXPECT_EQ(Code(End(101)), REFUSED);
    ASSERT_EQ(Code(Start(WARM_UP)), "S0000");

    Json no_list = MakeReport();
    no_list.Remove("chara_list");
    // One case has an end code that isn't taken with a good report, the other a winning code with
    // the fighters missing. Neither closes the battle, so the single start above serves both and
    // the end after them.
    for (const auto& [code, report] : std::vector<std::pair<int, Json>>{{103, MakeReport()}, {101, no_list}}) {
        EXPECT_EQ(Code(End(code, report)), "E0001") << code;
        EXPECT_TRUE(HasOpenBattle());
    }
    EXPECT_EQ(Code(End(902)), "S0000");
    EXPECT_FALSE(HasOpenBattle());
    EXPECT_EQ(Progress(WARM_UP)["clear_times"], 0) << "a destroyed battle only closes";
}

TEST_F(ChampionshipServer, AWinThatItsSectionCouldNotHaveHadIsRefusedAndLeavesTheBattleOpen) {
    // The warm-up: 120 s on the clock, no sudden death, two stocks each against one computer team.
    const auto with = [](std::initializer_list<std::pair<const char*, int>> values) {
        // Starts from a report that would be accepted, so that a refusal can only come from the
        // values changed here.
        Json report = MakeReport();
        for (const auto& [key, value] : values) report.Set(key, value);
        return report;
    };
    const auto with_chara = [](const char* key, int value) {
        Json report = MakeReport();
        // The fighter is copied out, changed and put back in a new list, because the value to
        // change lies inside the report's list.
        Json charas = report["chara_list"];
        Json chara = charas.Items().at(0);
        chara.Set(key, value);
        report.Set("chara_list", Json::MakeArray({chara}));
        return report;
    };
    struct Case {
        const char* what;
        Json report;
        std::optional<int> fought_for;
    };
    // The limits come from the section: two stocks against one rival allow at most 2 ring-outs
    // dealt, so 3 is refused. The report's 2 ring-outs dealt are one hard and one special, so 2
    // hard ones no longer fit. For the time of 60 s, the clock moves only 21.
    const Case cases[] = {
        {"a win sooner than its opening and finish can be played", with({{"elapsed_time", 1}}), 3},
        {"a time past the clock and its finish", with({{"elapsed_time", 126}}), std::nullopt},
        {"a time longer than the battle lasted", with({{"elapsed_time", 60}}), 20},
        {"more stocks left than the section gives", with({{"res_stock_num", 3}}), std::nullopt},
        {"more ring-outs dealt than the rivals had stocks", with_chara("ring_out_atk_count", 3), std::nullopt},
        {"more of them by hard attacks than in all", with_chara("atkh_ring_out_atk_count", 2), std::nullopt},
        {"more ring-outs taken than its stocks", with_chara("ring_out_own_count", 3), std::nullopt},
    };
    for (const Case& each : cases) {
        // The refused win of the case before is still open here. A championship start is accepted
        // all the same.
        ASSERT_EQ(Code(Start(WARM_UP)), "S0000") << each.what;
        EXPECT_EQ(Code(End(101, each.report, each.fought_for)), "E0001") << each.what;
        EXPECT_TRUE(HasOpenBattle()) << each.what;
        EXPECT_EQ(Progress(WARM_UP)["clear_times"], 0) << each.what;
    }
    // The same win in a time that the battle allows meets the goal of a clear within 90 s.
    ASSERT_EQ(Code(Start(WARM_UP)), "S0000");
    // 89 s is just inside the goal, and 2 stocks left is the most that the section gives.
    const Json won = End(101, with({{"elapsed_time", 89}, {"res_stock_num", 2}}));
    ASSERT_EQ(Code(won), "S0000");
    EXPECT_EQ(won["result"]["now_achcond_status2"], 1);
    // A loss or a give-up says nothing that pays, and is taken as it comes.
    ASSERT_EQ(Code(Start(WARM_UP)), "S0000");
    // A time of 0 would be too short for a win, but a loss isn't held to that.
    EXPECT_EQ(Code(End(102, with({{"elapsed_time", 0}}))), "S0000");
}

TEST_F(ChampionshipServer, EverySectionPaysTheWinsThatItsBattleCanEndIn) {
    // As the game reports them. Its clock starts at "Go!", after the opening, and stops at the ring-out that leaves one
    // team in; a battle that ends on time runs it on through the finish until the end is sent (62 s on a 60 s clock);
    // a sudden death starts it again.
    constexpr int OPENING = 3;
    constexpr int FINISH = 3;
    // Seconds on the clock, indexed by `limit_time_type` less one: type 2 gives 120. The last, 0,
    // stands for a section without a clock, which can't end on time.
    constexpr int LIMITS[] = {60, 120, 180, 0};
    // `elapsed` is what the client reports and `fought_for` is how long the server's clock runs.
    // They differ because the opening and the finish take time that the game's clock may not
    // count.
    struct Win {
        std::string what;
        int elapsed = 0;
        int fought_for = 0;
        int stocks_left = 0;
        int ring_outs_dealt = 0;
        int ring_outs_taken = 0;
    };
    const auto wins_of = [&](const Json& section) {
        const int stocks = section["stock_num"].AsInt32();
        const int limit = LIMITS[section["limit_time_type"].AsInt32() - 1];
        const std::optional<Json> setting = Json::Parse(section["btl_setting"].AsString());
        // A rival is a team with at least one computer fighter; a team whose `cpu_list` is empty
        // isn't counted.
        const int rivals = static_cast<int>(std::ranges::count_if(
            (*setting)["tag_list"].Items(), [](const Json& team) { return !team["cpu_list"].Items().empty(); }));

        // Every rival's stocks rung out one after the other, straight after "Go!".
        std::vector<Win> wins = {{"a quick one", 4, OPENING + 4 + FINISH, stocks, stocks * rivals, 0}};
        // Each rival loses one stock and must still be in at the time-up, so this win needs at
        // least two stocks. On a 120 s clock it reports 122 s and lasts 3 + 120 + 3 = 126.
        if (limit > 0 && stocks > 1) {
            wins.push_back(
                {"on time, a stock ahead of every rival", limit + 2, OPENING + limit + FINISH, stocks, rivals, 0});
        }
        // The report says 0 s because the clock started again. With a 120 s clock the whole battle
        // lasts 3 + 120 + 3, then 3 + 1 + 3 more: 133 s.
        if (limit > 0 && section["sudden_death_flg"].AsInt32() != 0) {
            // Every team down to its last stock at the time-up, then every rival rung out once more.
            wins.push_back({"in a sudden death", 0, OPENING + limit + FINISH + OPENING + 1 + FINISH, 1, stocks * rivals,
                            stocks - 1});
        }
        return wins;
    };

    int won = 0;
    for (const Json& section : catalog.GetRows(MASTER_CHAMPIONSHIP)) {
        for (const Win& win : wins_of(section)) {
            const std::string what = section["name"].AsString() + ", " + win.what;
            // A player of its own, who has cleared every section and holds a pass for the one that takes it.
            player = SignUp("device-" + std::to_string(++won));
            store.Transact([&] {
                // One earlier clear of each section opens those that wait for another, and makes
                // the expected count after the win 2.
                for (const Json& each : catalog.GetRows(MASTER_CHAMPIONSHIP)) {
                    store.AddRow(player.user_id, USER_CHAMPIONSHIP,
                                 Fields({{"user_id", player.user_id},
                                         {"championship_id", each["id"]},
                                         {"clear_times", 1},
                                         {"delete_flg", 0}}));
                }
                store.AddRow(
                    player.user_id, USER_ITEM,
                    Fields({{"user_id", player.user_id}, {"item_id", ARENA_PASS}, {"num", 1}, {"delete_flg", 0}}));
            });
            const int gold = Rows(USER_DATA).at(0)["gold_num"].AsInt32();

            Json report = MakeReport(win.elapsed);
            report.Set("res_stock_num", win.stocks_left);
            Json chara = report["chara_list"].Items().at(0);
            chara.Set("ring_out_atk_count", win.ring_outs_dealt);
            // The default report has one hard and one special ring-out, which would be more than
            // the total where a win deals only one.
            chara.Set("atkh_ring_out_atk_count", 0);
            chara.Set("sp_ring_out_atk_count", 0);
            chara.Set("ring_out_own_count", win.ring_outs_taken);
            report.Set("chara_list", Json::MakeArray({chara}));

            ASSERT_EQ(Code(Start(section["id"])), "S0000") << what;
            const Json reply = End(101, report, win.fought_for);
            if (Code(reply) != "S0000") {
                // Records the failure and goes on, so that one refused win doesn't hide the
                // results of the others.
                ADD_FAILURE() << what << " is answered " << Code(reply);
                continue;
            }
            EXPECT_GE(reply["result"]["acquired_gold_num"].AsInt32(), section["gain_gold_min"].AsInt32()) << what;
            EXPECT_GT(Rows(USER_DATA).at(0)["gold_num"].AsInt32(), gold) << what;
            EXPECT_EQ(Progress(section["id"].AsInt32())["clear_times"].AsInt32(), 2) << what;
        }
    }
    // Without this, a catalog that gave no sections would pass, since the loops would check
    // nothing.
    EXPECT_GT(won, 8) << "every section, and more than one way for most";
}

TEST_F(ChampionshipServer, AStartThatMayNotBeMadeTakesNothing) {
    const Account other = SignUp("device-b");
    const Json::List before = Rows(USER_CHAMPIONSHIP);
    // In turn: a section not yet opened, an id of the wrong type, an id that doesn't exist, and
    // one whose pass the player lacks.
    for (const Json& section : {Json(TWO_ON_ONE), Json("1"), Json(99), Json(PASS_MATCH)}) {
        EXPECT_NE(Code(Start(section)), "S0000") << section.Dump();
        EXPECT_EQ(Rows(USER_CHAMPIONSHIP), before) << section.Dump();
        EXPECT_FALSE(HasOpenBattle()) << section.Dump();
    }
    EXPECT_EQ(Code(Start("1")), "E0001");
    EXPECT_EQ(Code(Start(PASS_MATCH)), REFUSED) << "without an Arena Pass";

    // A kind whose low 32 bits are the championship's, and a stage that the catalog doesn't have.
    const std::pair<Json, Json> kind_and_stage[] = {{Json(int64_t{0x1'0000'0001}), Json(0)}, {Json(1), Json(999'999)}};
    // 0x100000001 cut to 32 bits is 1, so a server that narrowed the kind before checking it would
    // take this for a championship. `Start` fixes the kind and the stage, so the request is
    // written out here.
    for (const auto& [kind, stage] : kind_and_stage) {
        const Json reply = Call("IngameStart", Fields({{"ingame_type", kind},
                                                       {"championship_id", WARM_UP},
                                                       {"stage_id", stage},
                                                       {"setting_param", Json::MakeObject()}}));
        EXPECT_NE(Code(reply), "S0000") << kind.Dump() << " " << stage.Dump();
        EXPECT_FALSE(HasOpenBattle()) << kind.Dump();
    }
    EXPECT_EQ(Rows(USER_CHAMPIONSHIP), before);

    // The id and the token are each valid, but belong to different accounts. The section is one
    // that a new player may enter, so only the mismatch can refuse it.
    Account stolen = other;
    stolen.token = player.token;
    EXPECT_EQ(Code(Call("IngameStart",
                        Fields({{"ingame_type", 1},
                                {"championship_id", WARM_UP},
                                {"stage_id", 0},
                                {"setting_param", Json::MakeObject()}}),
                        &stolen)),
              "S0002");
    EXPECT_TRUE(store.GetRows(other.user_id, USER_CHAMPIONSHIP).empty());
}

TEST_F(ChampionshipServer, TheDailySectionRefusesASecondRunUntilTheGameDayTurnsAtItsOriginHour) {
    ASSERT_EQ(Code(Start(DAILY_DUEL)), "S0000");
    // A loss uses up the day's run as a win does, since the run was counted at the start.
    ASSERT_EQ(Code(End(102)), "S0000");
    EXPECT_EQ(Code(Start(DAILY_DUEL)), REFUSED);
    EXPECT_EQ(Progress(DAILY_DUEL)["daily_executed_times"], 1);
    // Still 1: the refused second start was not counted.
    EXPECT_EQ(Progress(DAILY_DUEL)["executed_times"], 1);
    EXPECT_FALSE(HasOpenBattle());

    // The game day, which the login bonus and the client's day change also go by, begins at 4:00, not at midnight.
    now = DateTime::FromParts(2027, 3, 7, 3, 59, 59).value();
    // Called for its effect on the stored row, not for the list: it would set the day's count back
    // if the day had turned.
    ListedSections();
    EXPECT_EQ(Progress(DAILY_DUEL)["daily_executed_times"], 1) << "still the day of the first run";
    EXPECT_EQ(Code(Start(DAILY_DUEL)), REFUSED);

    // One second later than the refused try, and the day has turned.
    now = DateTime::FromParts(2027, 3, 7, 4).value();
    ListedSections();
    EXPECT_EQ(Progress(DAILY_DUEL)["daily_executed_times"], 0) << "the list tells the client the new day's count";
    ASSERT_EQ(Code(Start(DAILY_DUEL)), "S0000");
    ASSERT_EQ(Code(End(102)), "S0000");

    // A run after midnight belongs to the game day before it.
    now = DateTime::FromParts(2027, 3, 8, 1).value();
    // The date has changed since the last run, but the game day has not.
    EXPECT_EQ(Code(Start(DAILY_DUEL)), REFUSED) << "run at 4:00 on the 7th, in the day that ends at 4:00 on the 8th";
}

TEST_F(ChampionshipServer, ATicketSectionTakesItsPass) {
    store.Transact([&] {
        store.AddRow(player.user_id, USER_ITEM,
                     Fields({{"user_id", player.user_id}, {"item_id", ARENA_PASS}, {"num", 1}, {"delete_flg", 0}}));
    });
    ASSERT_EQ(Code(Start(PASS_MATCH)), "S0000");
    // Kept in a variable because the iterator found below points into it.
    const Json::List items = Rows(USER_ITEM);
    const auto pass = std::ranges::find_if(items, [](const Json& row) { return row["item_id"] == ARENA_PASS; });
    ASSERT_NE(pass, items.end());
    // The pass is spent at the start, before the battle has ended, and its row stays with a count
    // of 0.
    EXPECT_EQ((*pass)["num"], 0);
    // An open battle doesn't stop a championship start, so this refusal is for the spent pass.
    EXPECT_EQ(Code(Start(PASS_MATCH)), REFUSED);
}

} // namespace
