/*
 * Fills the master tables with a few handmade rows, builds the reward table from them and checks
 * the lists that come out for each type id. The fixture supplies the league, point and rank
 * rewards; each test adds stadiums or cups, whose target ids say which of those rewards they give.
 * A build runs over several frames and reports through a callback, so Build waits for it before a
 * test calls Get. The table is reached through static functions, so all of a test's calls work on
 * the same one. Describe turns a list into short strings, which lets one comparison cover order,
 * grouping and amounts.
 */
#include "app/ShellTest.h"
#include "battle/flow/AppBattleRewardData.h"
#include "support/TestTables.h"

namespace {

using namespace AppDbTable;
using AppRewardData::stRewardInfo;
using eRewardMode = AppBattleRewardData::eRewardMode;

RankstadiumRecord Stadium(int id, int type_id, int sort_no, int league_target, int point_target = 0,
                          int rank_target = 0) {
    RankstadiumRecord row;
    row.id = id;
    row.rankstadium_type_id = type_id;
    row.sort_no = sort_no;
    row.name = "Stadium " + std::to_string(id);
    // The target ids are the link to the reward rows. The default of 0 for points and ranks
    // matches none of the fixture's rows.
    row.league_reward_target_id = league_target;
    row.point_reward_target_id = point_target;
    row.rank_reward_target_id = rank_target;
    return row;
}

CompeRecord Convention(int id, int type_id, int race_id, int sort_no, int target) {
    CompeRecord row;
    row.id = id;
    row.compe_type_id = type_id;
    row.compe_race_id = race_id;
    row.sort_no = sort_no;
    row.name = "Cup " + std::to_string(id);
    // One target goes into all three columns, so a cup can reach any reward row with that number:
    // 500 has only league rows, 800 only point and rank rows.
    row.league_reward_target_id = row.point_reward_target_id = row.rank_reward_target_id = target;
    return row;
}

CompeRaceRecord Race(int id, AppDataConst::eRankingMethod method) {
    CompeRaceRecord row;
    row.id = id;
    row.ranking_method = ToInt(method);
    return row;
}

template <class Record>
Record Reward(int id, int target_id, int item_amount) {
    Record row;
    row.id = id;
    row.target_id = target_id;
    row.item_kind = 1;
    // The amount is what Describe prints, so it serves as the mark by which a test recognises the
    // row.
    row.item_amount = item_amount;
    return row;
}

PointRewardRecord PointReward(int id, int target_id, int thresh_point) {
    // Ten times the threshold, so the step for 300 points reads 3000.
    PointRewardRecord row = Reward<PointRewardRecord>(id, target_id, thresh_point * 10);
    row.thresh_point = thresh_point;
    return row;
}

RankRewardRecord RankReward(int id, int target_id, int rank_no) {
    // The row's id doubles as its amount, so the expected strings show which rows were taken and
    // in what order.
    RankRewardRecord row = Reward<RankRewardRecord>(id, target_id, id);
    row.rank_no = rank_no;
    return row;
}

/// For each step of a list: its event's name and the amounts of its items.
std::vector<std::string> Describe(const AppRewardData::stRewardParamInfo& info) {
    std::vector<std::string> steps;
    // The list is only dereferenced once it is known to be valid. An invalid one gives no steps,
    // just like an empty one.
    if (!info.IsValidData()) return steps;
    for (const auto& detail : *info.reward_list) {
        std::string step = detail.reward_type_info.name + ":";
        for (const auto& item : detail.item_array) step += " " + std::to_string(item.num);
        steps.push_back(step);
    }
    return steps;
}

class RewardData : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Target 500 has two rows, which have to end up as two items of one step.
        PutRows<LeagueRewardRecord>({Reward<LeagueRewardRecord>(1, 500, 1), Reward<LeagueRewardRecord>(2, 500, 2),
                                     Reward<LeagueRewardRecord>(3, 600, 3), Reward<LeagueRewardRecord>(4, 700, 4)});
        // The thresholds are out of order and 100 occurs twice, so the builder has to sort as well
        // as group. The rank rows below do the same with rank 1, and with falling ids.
        PutRows<PointRewardRecord>(
            {PointReward(1, 800, 100), PointReward(2, 800, 300), PointReward(3, 800, 100), PointReward(4, 800, 200)});
        PutRows<RankRewardRecord>({RankReward(9, 800, 3), RankReward(7, 800, 1), RankReward(5, 800, 1)});
    }

    /// Builds the table and waits for its end.
    void Build(eRewardMode mode, std::vector<int> ids) {
        // The callback writes to this local through a reference, so the wait below has to see it
        // run before Build returns.
        bool is_built = false;
        ASSERT_TRUE(AppBattleRewardData::Create(mode, ids, Bind(room, [&] { is_built = true; })));
        // No frame has run since the first Create, so that build is still under way and a second
        // is refused.
        EXPECT_FALSE(AppBattleRewardData::Create(mode, ids, nullptr)) << "one build at a time";
        driver.WaitUntil([&] { return is_built; }, "the reward table");
    }
};

} // namespace

TEST_F(RewardData, ARegularStadiumHasLeagueRewardsAndAnEventOnePointAndRankRewards) {
    PutRows<RankstadiumRecord>({Stadium(1, 10000, 1, 500), Stadium(2, 10000, 3, 600), Stadium(3, 10000, 2, 500),
                                Stadium(4, 10001, 1, 700, 800, 800), Stadium(5, 10001, 2, 700, 900, 900)});
    // An empty list of ids is refused and starts nothing, or the Create inside Build would fail as
    // a second build.
    EXPECT_FALSE(AppBattleRewardData::Create(eRewardMode::RankStadium, {}, nullptr));
    // An id only selects its type. Stadiums 2 and 4 are not asked for, yet they count, because 3
    // and 1 bring in type 10000 and 5 brings in 10001.
    Build(eRewardMode::RankStadium, {3, 1, 5});

    const stRewardInfo regular = AppBattleRewardData::Get(10000);
    // By falling sort number the order is 2, 3, 1. Stadium 2 gives target 600 and stadium 3 gives
    // target 500; stadium 1 names 500 again and adds no step.
    EXPECT_EQ(Describe(regular.league_param_info), (std::vector<std::string>{"Stadium 2: 3", "Stadium 3: 1 2"}))
        << "the highest sort number first; a target once only; every event of the type";
    EXPECT_FALSE(regular.IsValidPointData() || regular.IsValidRankData());

    const stRewardInfo event = AppBattleRewardData::Get(10001);
    // Both event stadiums name league target 700, which has a row, but this type takes no league
    // rewards.
    EXPECT_FALSE(event.IsValidLeagueData());
    // The highest threshold comes first, and both rows for 100 points share the last step. Stadium
    // 5 adds nothing, as target 900 has no rows.
    EXPECT_EQ(Describe(event.point_param_info),
              (std::vector<std::string>{"Stadium 4: 3000", "Stadium 4: 2000", "Stadium 4: 1000 1000"}));
    // Ranks run from the best down, and within rank 1 the items go by id: 5 before 7, though 7 was
    // put in first.
    EXPECT_EQ(Describe(event.rank_param_info), (std::vector<std::string>{"Stadium 4: 5 7", "Stadium 4: 9"}));

    AppBattleRewardData::Release();
    EXPECT_FALSE(AppBattleRewardData::Get(10000).IsValidLeagueData());
    // The copy was taken before the release and still loses its data, so a caller must not keep
    // one beyond Release.
    EXPECT_FALSE(event.IsValidPointData()) << "a copy shares the table's lists";
}

TEST_F(RewardData, NothingCanBeReadOrReleasedWhileABuildRuns) {
    PutRows<RankstadiumRecord>({Stadium(1, 10000, 1, 500)});
    Build(eRewardMode::RankStadium, {1});
    ASSERT_TRUE(AppBattleRewardData::Get(10000).IsValidLeagueData());

    // The finished table from above is still there when this build starts, so the empty read below
    // comes from the running build and not from missing data.
    ASSERT_TRUE(AppBattleRewardData::Create(eRewardMode::RankStadium, std::vector{1}, nullptr));
    EXPECT_FALSE(AppBattleRewardData::Get(10000).IsValidLeagueData());
    AppBattleRewardData::Release();
    // This build has no callback to wait for, so the test lets a few frames pass instead.
    driver.Frames(3);
    EXPECT_TRUE(AppBattleRewardData::Get(10000).IsValidLeagueData()) << "the release was ignored";
}

TEST_F(RewardData, AConventionTypeHasTheRewardsOfEachRankingMethodOfItsRaces) {
    using enum AppDataConst::eRankingMethod;
    // There is no race 9, which cup 3 refers to.
    PutRows<CompeRaceRecord>({Race(1, Rating), Race(2, Point)});
    PutRows<CompeRecord>({Convention(1, 7, 1, 1, 500), Convention(2, 7, 2, 1, 800), Convention(3, 7, 9, 1, 600),
                          Convention(4, 7, 1, 2, 700)});
    Build(eRewardMode::Convention, {1});

    const stRewardInfo cup = AppBattleRewardData::Get(7);
    // Cup 4 has the higher sort number and gives amount 4, then cup 1 gives 1 and 2. Had cup 3
    // counted, its target 600 would have added a step with 3.
    EXPECT_EQ(Describe(cup.league_param_info), (std::vector<std::string>{"Cup 4: 4", "Cup 1: 1 2"}))
        << "a race that is not in the table counts for nothing";
    // These come from cup 2 alone, whose race ranks by points: thresholds 300, 200 and 100 make
    // three steps, ranks 1 and 3 make two.
    EXPECT_EQ(Describe(cup.point_param_info).size(), 3u);
    EXPECT_EQ(cup.point_param_info.reward_list->front().reward_type_info.race_id, 2);
    EXPECT_EQ(Describe(cup.rank_param_info).size(), 2u);
}

TEST_F(RewardData, WithoutRacesAConventionBuildEndsEmpty) {
    PutRows<CompeRecord>({Convention(1, 7, 1, 1, 500)});
    // Build also checks that Create accepts the request and that the callback arrives, so a
    // missing race table must end the build normally and not leave it hanging.
    Build(eRewardMode::Convention, {1});
    const stRewardInfo cup = AppBattleRewardData::Get(7);
    EXPECT_FALSE(cup.IsValidLeagueData() || cup.IsValidPointData() || cup.IsValidRankData());
}
