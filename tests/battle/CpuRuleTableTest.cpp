/*
 * Checks how a computer fighter picks its next action from a table of rules, and how far its mover
 * data says it can travel. A table test builds rows, loads them through an asset into an
 * AppCpuParamList and gives the list a view of the fighter. CheckAction_Base then starts a fresh
 * search, and CheckAction_ConnectNext carries on from the row in progress. The list remembers that
 * row and its counts between calls, so the order of the expectations within a test matters. The
 * rank, life, stock and score conditions are static and run without a battle. The last tests set
 * one team's jump and step figures by hand and ask the battle's manager who targets whom.
 */
#include <gtest/gtest.h>

#include "battle/cpu/AppCpuManager.h"
#include "battle/cpu/AppCpuParamList.h"
#include "battle/fighter/AppCharacterBase.h"
#include "framework/util/vqRandom.h"
#include "support/BattleTest.h"

namespace {

using AppCpu::eThinkState;
using eDistDir = AppCpuParam::eDistDir;
using eRank = AppCpuParam::eRank;

// With the default of 100 the row's chance always comes up, so a test that leaves percent alone
// depends on no draw.
AppCpuParam Row(int id, eThinkState action, int percent = 100) {
    AppCpuParam row;
    row.id = id;
    row.action = action;
    row.percent = static_cast<uint8_t>(percent);
    return row;
}

/// A battle of two, with a rule table of the test's own for the second team.
class CpuRuleTableTest : public BattleTest {
protected:
    // The fighters' rows go in before the teams that name them by id. The seed is set last, so
    // that draws made during the start and the two steps can't shift those of the searches.
    void SetUp() override {
        BattleTest::SetUp();
        PutFighters();
        Team(setting, 0, {.chara_1 = 1});
        Team(setting, 1, {.chara_1 = 2, .cpu = true});
        StartBattle();
        Step(2);
        vqRandom::vqEngineGenerator::Initialize(7);
    }

    // Asset and list are members of the fixture, so the returned reference stays good for the
    // whole test; a second call would refill the same list. Rows in next are reached only through
    // another row's next_action.
    AppCpuParamList& Table(const std::vector<AppCpuParam>& rows, const std::vector<AppCpuParam>& next = {}) {
        asset = CreateAsset<AppCpuParamListScriptable>("CPU_test");
        asset->m_ParamList = Array<AppCpuParam>(rows);
        asset->m_NextList = Array<AppCpuParam>(next);
        // An EXPECT, because an ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(list.Initialize(asset, 1));
        // The rows are judged against a fighter of the second team that stands on the ground.
        AppCpu::stCharaParam view;
        // No target is set in this view, so each table starts out with a fighter that is after
        // nobody.
        view.Initialize();
        view.chara = fighter;
        view.pos = Vector3{3, 0, 0};
        view.Set(AppCpu::eCharaFlag::Active, true);
        view.Set(AppCpu::eCharaFlag::Landing, true);
        list.SetNowCharaParam(view);
        return list;
    }

    // Made by the test and not taken from the battle, so the list knows its place and its footing
    // only from the view filled in above.
    std::shared_ptr<AppCharacterBase> fighter = Make<AppCharacterBase>();
    Ref<AppCpuParamListScriptable> asset;
    AppCpuParamList list;
};

TEST_F(CpuRuleTableTest, TheFirstRowWhoseChanceComesUpIsTakenAndZeroNeverIs) {
    // Row 1 can't come up at 0 percent and row 2 always does, so the search ends before row 3,
    // which would hold as well.
    AppCpuParamList& table =
        Table({Row(1, eThinkState::Smash, 0), Row(2, eThinkState::Away), Row(3, eThinkState::Combo)});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(table.CheckAction_Base(), eThinkState::Away);
    EXPECT_EQ(table.GetExecActionParam()->id, 2);
}

TEST_F(CpuRuleTableTest, AWaitCountSitsOutTheSearchesBeforeTheRowComesBack) {
    AppCpuParam first = Row(1, eThinkState::Approach);
    // The search that takes the row counts as the first of the three: taken in search 1, it sits
    // out 2 and 3 and is back in 4.
    first.wait_count = 3;
    AppCpuParamList& table = Table({first, Row(2, eThinkState::Away)});
    EXPECT_EQ(table.CheckAction_Base(), eThinkState::Approach);
    table.ClearExecActionParam();
    EXPECT_EQ(table.CheckAction_Base(), eThinkState::Away);
    table.ClearExecActionParam();
    EXPECT_EQ(table.CheckAction_Base(), eThinkState::Away);
    table.ClearExecActionParam();
    EXPECT_EQ(table.CheckAction_Base(), eThinkState::Approach);
}

TEST_F(CpuRuleTableTest, ARowRepeatsItsCountAndItsFollowUpTakesOverTheCount) {
    AppCpuParam first = Row(1, eThinkState::Combo);
    first.act_count = 2;
    first.next_action = 101;
    AppCpuParam follow = Row(101, eThinkState::Away);
    // The count is not started afresh for the follow-up. Combo has run twice by then, which
    // already meets this 2, so Away comes once and, with no next_action, None follows.
    follow.act_count = 2;
    AppCpuParamList& table = Table({first}, {follow});
    EXPECT_EQ(table.CheckAction_Base(), eThinkState::Combo);
    EXPECT_EQ(table.CheckAction_ConnectNext(), eThinkState::Combo);
    EXPECT_EQ(table.CheckAction_ConnectNext(), eThinkState::Away);
    EXPECT_EQ(table.CheckAction_ConnectNext(), eThinkState::None);
}

TEST_F(CpuRuleTableTest, AFollowUpChainThatLoopsBackEndsInsteadOfRunningForEver) {
    AppCpuParam first = Row(1, eThinkState::Combo);
    first.next_action = 101;
    AppCpuParam a = Row(101, eThinkState::Appeal);
    a.next_action = 102;
    AppCpuParam b = Row(102, eThinkState::Away);
    // 101 leads to 102 and 102 back to 101.
    b.next_action = 101;
    AppCpuParamList& table = Table({first}, {a, b});
    // What matters is that this call returns at all. Only the check of the chain is cut short:
    // played step by step, the two follow-ups go on taking turns, as the last expectation shows.
    EXPECT_TRUE(table.CheckEnableAction(first, true));
    EXPECT_EQ(table.CheckAction_Base(), eThinkState::Combo);
    EXPECT_EQ(table.CheckAction_ConnectNext(), eThinkState::Appeal);
    EXPECT_EQ(table.CheckAction_ConnectNext(), eThinkState::Away);
    EXPECT_EQ(table.CheckAction_ConnectNext(), eThinkState::Appeal);
}

TEST_F(CpuRuleTableTest, DistanceAndDirectionBandsCombineByThePerfectBit) {
    AppCpuParamList& table = Table({Row(1, eThinkState::Idle)});
    const Vector3 me{0, 0, 0};
    const Vector3 facing_right{1, 0, 0};
    // Off any floor the ground counts as hindering, which narrows the bands to 0.7.
    EXPECT_EQ(table.CheckDist(me, Vector3{5, 0, 0}, 6, 12, -1), eDistDir::Middle);
    // Narrowed, the limits 6 and 12 become 4.2 and 8.4. So 5 is already Middle and 9 is Far, where
    // the full limits would give Near and Middle.
    EXPECT_EQ(table.CheckDist(me, Vector3{9, 0, 0}, 6, 12, -1), eDistDir::Far);
    EXPECT_EQ(AppCpuParamList::CheckDir(me, facing_right, Vector3{-2, 0, 0}, 0), eDistDir::Back);
    // A target straight above, with no distance across, still counts as in front.
    EXPECT_EQ(AppCpuParamList::CheckDir(me, facing_right, Vector3{0, 2, 0}, 0), eDistDir::Front | eDistDir::Up);
    EXPECT_EQ(AppCpuParamList::CheckDir(me, facing_right, Vector3{3, 2, 0}, 2), 0);

    AppCpuParam row = Row(1, eThinkState::Combo);
    const Vector3 behind{-2, 0, 0};
    row.ta_dist_dir = eDistDir::Near | eDistDir::Front;
    EXPECT_TRUE(table.CheckDistDir(row, me, facing_right, behind, 6, 12, -1));
    // Without this bit one match is enough: 2 away is Near although the target is behind. With it
    // the distance and the direction must both fit, and Front fails.
    row.ta_dist_dir |= eDistDir::Perfect;
    EXPECT_FALSE(table.CheckDistDir(row, me, facing_right, behind, 6, 12, -1));
}

TEST_F(CpuRuleTableTest, WhereTheTargetStandsCountsOnlyOnceTheViewHoldsTheTargetAndNotAtAllWithoutOne) {
    AppCpuParam first = Row(1, eThinkState::Combo);
    first.ta_dist_dir = eDistDir::Near | eDistDir::Front;
    first.next_action = 101;
    AppCpuParam follow = Row(101, eThinkState::Away);
    follow.ta_dist_dir = eDistDir::Near;
    AppCpuParamList& table = Table({first, Row(2, eThinkState::Approach)}, {follow});

    // No target at all: a row's target conditions are passed over, the follow-up's too.
    EXPECT_EQ(table.CheckAction_Base(), eThinkState::Combo);
    EXPECT_EQ(table.CheckAction_ConnectNext(), eThinkState::Away);

    // A target chosen that the fighter's view doesn't hold yet: the rows that ask where it stands wait.
    AppCpu::stCharaParam target;
    target.Initialize();
    target.pos = Vector3{4, 0, 0};
    target.Set(AppCpu::eCharaFlag::Active, true);
    ASSERT_TRUE(table.ChangeTargetPlayer(0, target));
    // Row 1 is still passed over in the next search, and row 2 is taken because it asks nothing
    // about the target.
    table.ClearExecActionParam();
    EXPECT_EQ(table.CheckAction_Base(), eThinkState::Approach);

    // Once the view has it, a near target in front is judged as such.
    AppCpu::stCharaParam view;
    view.Initialize();
    view.chara = fighter;
    view.pos = Vector3{3, 0, 0};
    view.front = Vector3{1, 0, 0};
    // The same side as was given to ChangeTargetPlayer. With the fighter at 3 facing right and the
    // target at 4, the target is 1 away and in front, so both of row 1's bits fit.
    view.target_side = 0;
    view.Set(AppCpu::eCharaFlag::Active, true);
    view.Set(AppCpu::eCharaFlag::Landing, true);
    table.SetNowCharaParam(view);
    table.SetNowTargetParam(target);
    table.ClearExecActionParam();
    EXPECT_EQ(table.CheckAction_Base(), eThinkState::Combo);
}

TEST(CpuRuleConditions, RanksDependOnHowManyTeamsThereAre) {
    struct Case {
        eRank rank;
        int place;
        int teams;
        bool holds;
    };
    // Places count from 0, so the lowest of three teams is 2. With two teams Middle holds for both
    // places, and a rank value outside the known ones sets no condition.
    const Case cases[] = {
        {eRank::Middle, 1, 2, true},  {eRank::Middle, 0, 2, true},   {eRank::Middle, 1, 3, true},
        {eRank::Middle, 2, 3, false}, {eRank::Middle, 2, 4, true},   {eRank::Lowest, 1, 2, true},
        {eRank::Lowest, 2, 3, true},  {eRank::Lowest, 2, 4, false},  {eRank::Not_Lowest, 3, 4, false},
        {eRank::High, 1, 2, false},   {eRank::High, 1, 3, true},     {eRank::Low, 1, 3, true},
        {eRank::Low, 1, 4, false},    {eRank::Not_Top, 0, 4, false}, {static_cast<eRank>(9), 3, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.rank) << " " << c.place << "/" << c.teams);
        EXPECT_EQ(AppCpuParamList::CheckRank(c.rank, c.place, c.teams), c.holds);
    }
}

TEST(CpuRuleConditions, LifeStockAndScoreBoundsIncludeTheirEnds) {
    // Lower bound, upper bound, life, full life. An upper bound of 0 means none, so 0 and 0 let
    // any life pass, and 40 and 0 let 90 pass. A lower bound of 0 leaves the upper one in force.
    EXPECT_TRUE(AppCpuParamList::CheckLife(0, 0, 10, 100));
    EXPECT_TRUE(AppCpuParamList::CheckLife(20, 50, 50, 100));
    EXPECT_TRUE(AppCpuParamList::CheckLife(20, 50, 20, 100));
    EXPECT_FALSE(AppCpuParamList::CheckLife(20, 50, 51, 100));
    EXPECT_FALSE(AppCpuParamList::CheckLife(0, 30, 31, 100));
    EXPECT_TRUE(AppCpuParamList::CheckLife(40, 0, 90, 100));

    AppCpuParam row;
    row.my_stock = 2;
    row.my_stock_over = static_cast<uint8_t>(AppCpuParam::eAnderOver::Over);
    EXPECT_TRUE(AppCpuParamList::CheckMyStock(row, 2));
    EXPECT_FALSE(AppCpuParamList::CheckMyStock(row, 1));
    // A mode that is neither Over nor Ander switches the condition off, so even a stock of 0
    // passes.
    row.my_stock_over = 7;
    EXPECT_TRUE(AppCpuParamList::CheckMyStock(row, 0));

    row.ta_score = 300;
    row.ta_score_over = static_cast<uint8_t>(AppCpuParam::eAnderOver::Ander);
    // The bound applies to the gap between the two scores: 400 less 100 is just 300 and passes,
    // 301 doesn't.
    EXPECT_TRUE(AppCpuParamList::CheckScore(row, 100, 400));
    EXPECT_FALSE(AppCpuParamList::CheckScore(row, 100, 401));
}

} // namespace

namespace {

using AppCpu::AppCpuMoveInfo;

/// A battle of three whose second team's mover data the test sets itself.
class CpuReachTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        PutFighters();
        Team(setting, 0, {.chara_1 = 1});
        Team(setting, 1, {.chara_1 = 2, .cpu = true});
        Team(setting, 2, {.chara_1 = 3, .cpu = true});
        StartBattle();
        move.Initialize(1);
        // Round figures that the expected distances below are worked out from.
        move.SetMember(0,
                       {.jump_height = 8.1f, .jump_dist = 6, .step_dist = 3, .step_air_dist = 4, .step_air_fall = 1});
    }

    AppCpuMoveInfo move;
};

TEST_F(CpuReachTest, StepsCountOnlyAsFarAsTheJumpsAndAJumpCarriesByItsFlight) {
    // Five steps are cut to the two jumps: 12 from the jumps and 6 from the steps make 18. In the
    // next line a negative jump count leaves no steps either, so the result is 0.
    EXPECT_FLOAT_EQ(move.CalcMoveDist(0, 2, 5, 1), 2 * 6 + 2 * 3);
    EXPECT_FLOAT_EQ(move.CalcMoveDist(0, -1, 3, 1), 0);
    EXPECT_FLOAT_EQ(move.CalcMoveHeight(0, 2), 2 * AppCpuMoveInfo::ONE_JUMP_HEIGHT);
    // Rising for 5 frames at 0.25 less each, and as long down, at 0.25 a frame across, lands 0.7 short.
    EXPECT_FLOAT_EQ(AppCpuMoveInfo::CalcJumpDist(1, 0.25f, 0.25f), 5 * 2 * 0.25f - 0.7f);
    // A start speed below zero gives no flight at all, and the 0.7 is still taken off: the result
    // isn't held at zero.
    EXPECT_FLOAT_EQ(AppCpuMoveInfo::CalcJumpDist(-0.1f, 0.1f, 0.25f), -0.7f);
    // The member on the field is the first one.
    EXPECT_FLOAT_EQ(move.GetJumpDist(), 6);
}

TEST_F(CpuReachTest, APlaceIsWithinReachWhenSomeFlightPathCrossesIt) {
    const Vector3 from{0, 0, 0};
    EXPECT_FALSE(move.ChcekMoveTarget(from, Vector3{3, 2, 0}, 0, true, 1));
    // The top of one jump, 3 across and 4 up.
    EXPECT_TRUE(move.ChcekMoveTarget(from, Vector3{3, 3.5f, 0}, 1, false, 1));
    // The same place mirrored to the left: reach doesn't depend on the side.
    EXPECT_TRUE(move.ChcekMoveTarget(from, Vector3{-3, 3.5f, 0}, 1, false, 1));
    // Too high for one jump, not for two.
    EXPECT_FALSE(move.ChcekMoveTarget(from, Vector3{6, 7, 0}, 1, false, 1));
    EXPECT_TRUE(move.ChcekMoveTarget(from, Vector3{6, 7, 0}, 2, false, 1));
    // Past where a jump lands, an air step at the top carries on.
    EXPECT_FALSE(move.ChcekMoveTarget(from, Vector3{9, 1, 0}, 1, false, 1));
    // The jump alone comes down 6 across. From its top, 3 across, the air step adds 4 more for a
    // drop of 1, and the fall from there carries on past 9.
    EXPECT_TRUE(move.ChcekMoveTarget(from, Vector3{9, 1, 0}, 1, true, 1));
}

TEST_F(CpuReachTest, EachSideRecordsWhoTargetsItAndAChangeClearsTheOldRecord) {
    AppCpuManager& cpu = *AppBattleManager::GetCpuManager();
    cpu.ChangeTarget(1, 0);
    cpu.ChangeTarget(2, 0);
    EXPECT_EQ(cpu.GetTargetingNum(0), 2);
    EXPECT_EQ(cpu.GetNowViews()[1].target_side, 0);

    // Side 2 turns from side 0 to side 1, so side 0 loses one of its two pursuers, and its entry
    // for side 2 goes back to -1, the mark for not being targeted.
    cpu.ChangeTarget(2, 1);
    EXPECT_EQ(cpu.GetTargetingNum(0), 1);
    EXPECT_EQ(cpu.GetTargetingNum(1), 1);
    EXPECT_EQ(cpu.GetNowViews()[0].to_taget_time[2], -1);

    // As a target, -1 means nobody and releases side 0; as the side that chooses, further down, it
    // is ignored.
    cpu.ChangeTarget(1, -1);
    EXPECT_EQ(cpu.GetTargetingNum(0), 0);
    // Sides outside the battle change nothing.
    cpu.ChangeTarget(4, 0);
    cpu.ChangeTarget(-1, 0);
    EXPECT_EQ(cpu.GetTargetingNum(0), 0);
}

} // namespace
