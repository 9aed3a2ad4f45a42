/*
 * Checks how AppBattleJudgeManager picks the judges for a battle, lets one of them decide it, and
 * keeps that decision. The judges read the battle through AppBattleJudgeView, which TableBattle
 * fills from plain fields, so a test changes a field and calls Execution to see the outcome.
 * Initialize has to come first, since it builds the list from the rule, the time limit and the
 * battle's mode and type. The later tests cover arming again, clearing, disposing and a battle
 * that is destroyed before its judges.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/core/AppBattleJudgeManager.h"
#include "battle/core/AppBattleTime.h"
#include "support/TestProgress.h"

using testing::ElementsAreArray;

namespace {

using eJudgeType = AppBattleJudgeBase::eJudgeType;
using eBattleRule = AppBattleSetting::eBattleRule;
using AppConst::eBattleMode;
using AppConst::eBattleType;

/// A battle described by a table row: the judges see exactly what it says.
struct TableBattle : AppBattleJudgeView {
    const AppBattleSetting& GetSetting() const override { return setting; }
    // The pointer lasts only until SetTimeUp puts another clock in place, so it must be fetched
    // anew after that.
    const AppBattleTime* GetTimeManager() const override { return clock.get(); }
    int GetLiveTeamCount() const override { return live_teams; }
    bool HasTeamManager() const override { return has_teams; }
    int GetControlTeamIndex() const override { return own_team; }
    // Throws for a team outside the four slots instead of reading past them.
    int GetTeamStock(int team) const override { return stocks.at(team); }
    bool IsControlPlayerLost() const override { return own_lost; }
    bool IsSelectGiveUp() const override { return gave_up; }
    bool IsTutorialCompleted() const override { return tutorial_done; }

    /// A clock at its limit, or one that has time left.
    void SetTimeUp(bool up) { clock = std::make_shared<AppBattleTime>(up ? 0 : 60); }

    AppBattleSetting setting;
    std::shared_ptr<AppBattleTime> clock = std::make_shared<AppBattleTime>(60);
    int live_teams = 2;
    bool has_teams = true;
    int own_team = 0;
    // Two teams with two stocks each; the last two slots are unused and count as 0.
    std::array<int, 4> stocks = {2, 2, 0, 0};
    bool own_lost = false;
    bool gave_up = false;
    bool tutorial_done = false;
};

// Collects the types in the order of their numbers, not the order in which the judges were added.
// ElementsAreArray compares order too, so the expected lists must follow the enum.
std::vector<eJudgeType> TypesOf(const AppBattleJudgeManager& judges) {
    std::vector<eJudgeType> types;
    for (int type = 1; type <= 5; ++type) {
        if (judges.FindJudge(static_cast<eJudgeType>(type))) types.push_back(static_cast<eJudgeType>(type));
    }
    return types;
}

class Judges : public testing::Test {
protected:
    // Some tests leave the tutorial unfinished, so each one starts by setting it finished again.
    void SetUp() override { SetTutorialFinished(true); }

    // Must stay declared before judges, whose initializer reads it: members are initialized in the
    // order of declaration.
    std::shared_ptr<TableBattle> battle = std::make_shared<TableBattle>();
    AppBattleJudgeManager judges{battle};
};

TEST_F(Judges, AreChosenByRuleTimeLimitModeAndType) {
    using enum eJudgeType;
    struct Case {
        eBattleRule rule;
        bool is_time;
        bool tutorial_finished;
        eBattleMode mode;
        eBattleType type;
        std::vector<eJudgeType> judges;
    };
    // The time limit brings Time, and a rule with stocks brings Stock. Mode and type add the
    // judges about the player: the first and sixth rows differ only in the tutorial, which when
    // unfinished puts TutorialComplete in place of OwnStockLost and GiveUp. The value 7, a mode or
    // type without judges of its own, leaves just those of rule and time.
    const Case cases[] = {
        {eBattleRule::Stock_Score,
         true,
         true,
         eBattleMode::Training,
         eBattleType::Single,
         {Time, Stock, OwnStockLost, GiveUp}},
        {eBattleRule::StockOnly,
         false,
         true,
         eBattleMode::ChanpionShip,
         eBattleType::Single,
         {Stock, OwnStockLost, GiveUp}},
        {eBattleRule::ScoreOnly, true, true, eBattleMode::Training, eBattleType::Multi, {Time, GiveUp}},
        {eBattleRule::ObjectOnly, false, true, eBattleMode::RankStadium, eBattleType::Single, {GiveUp}},
        {eBattleRule::Stock_Score, true, true, eBattleMode::Convention, eBattleType::Event, {Time, Stock, GiveUp}},
        {eBattleRule::Stock_Score,
         true,
         false,
         eBattleMode::Training,
         eBattleType::Single,
         {Time, Stock, TutorialComplete}},
        {eBattleRule::Stock_Score, true, true, static_cast<eBattleMode>(7), eBattleType::Single, {Time, Stock}},
        {eBattleRule::Stock_Score, true, true, eBattleMode::Training, static_cast<eBattleType>(7), {Time, Stock}},
    };
    for (const Case& each : cases) {
        SetTutorialFinished(each.tutorial_finished);
        // Mode and type reach the manager through the battle, so they are set before Initialize
        // runs.
        battle->setting.m_battle_mode = each.mode;
        battle->setting.m_battle_type = each.type;
        AppBattleJudgeManager chosen(battle);
        chosen.Initialize(each.rule, each.is_time);
        EXPECT_THAT(TypesOf(chosen), ElementsAreArray(each.judges))
            << "rule " << static_cast<int>(each.rule) << ", mode " << static_cast<int>(each.mode) << ", type "
            << static_cast<int>(each.type);
    }
}

TEST_F(Judges, EndTheBattleByTimeStockOwnLossGivingUpAndTheTutorial) {
    struct Case {
        const char* what;
        bool time_up = false;
        int live_teams = 2;
        std::array<int, 4> stocks = {2, 2, 0, 0};
        bool own_lost = false;
        bool gave_up = false;
        bool tutorial_done = false;
        bool has_teams = true;
        eJudgeType decides = eJudgeType::None;
        // True by default because a battle that nothing has decided counts as won until a judge
        // says otherwise.
        bool win = true;
    };
    // When time is up, the own stock must be strictly above that of every other slot, unused ones
    // included: 3 against 2, 1 and 0 wins, 2 against 2 loses, and 0 against an unused 0 loses as
    // well. When several judges fire at once, OwnStockLost goes before Stock, and so does Time. In
    // the last row Stock stays silent although the others have no stock, because it goes by the
    // number of live teams, still 2.
    const Case cases[] = {
        {.what = "nothing has happened"},
        {.what = "time is up on equal stocks", .time_up = true, .decides = eJudgeType::Time, .win = false},
        {.what = "time is up ahead of every slot",
         .time_up = true,
         .stocks = {3, 2, 1, 0},
         .decides = eJudgeType::Time},
        {.what = "time is up behind an unused slot",
         .time_up = true,
         .stocks = {0, 0, 0, 0},
         .decides = eJudgeType::Time,
         .win = false},
        {.what = "time is up without teams", .time_up = true, .has_teams = false, .decides = eJudgeType::Time},
        {.what = "the own team is out",
         .live_teams = 1,
         .stocks = {0, 1, 0, 0},
         .decides = eJudgeType::Stock,
         .win = false},
        {.what = "the others are out", .live_teams = 1, .stocks = {1, 0, 0, 0}, .decides = eJudgeType::Stock},
        {.what = "the own fighter is lost as the teams run out",
         .live_teams = 1,
         .stocks = {1, 0, 0, 0},
         .own_lost = true,
         .decides = eJudgeType::OwnStockLost,
         .win = false},
        {.what = "time is up as the stocks run out",
         .time_up = true,
         .live_teams = 1,
         .stocks = {1, 0, 0, 0},
         .decides = eJudgeType::Time},
        {.what = "the player gave up",
         .stocks = {3, 0, 0, 0},
         .gave_up = true,
         .decides = eJudgeType::GiveUp,
         .win = false},
    };
    for (const Case& each : cases) {
        battle->SetTimeUp(each.time_up);
        battle->live_teams = each.live_teams;
        battle->stocks = each.stocks;
        battle->own_lost = each.own_lost;
        battle->gave_up = each.gave_up;
        battle->has_teams = each.has_teams;
        // A new manager for each row, since a decision once made would hold for the rows after it.
        AppBattleJudgeManager deciding(battle);
        deciding.Initialize(eBattleRule::Stock_Score, true);
        deciding.Execution();
        EXPECT_EQ(deciding.IsJudge(), each.decides != eJudgeType::None) << each.what;
        EXPECT_EQ(deciding.GetJudgedType(), each.decides) << each.what;
        EXPECT_EQ(deciding.IsWin(), each.win) << each.what;
    }
}

TEST_F(Judges, EndATutorialBattleWhenItsTutorialIsDoneWithoutChangingTheWin) {
    SetTutorialFinished(false);
    // Without stocks or a time limit, the tutorial is all that can end this battle.
    judges.Initialize(eBattleRule::ScoreOnly, false);
    judges.Execution();
    // A run that decides nothing leaves the judges armed, so the next Execution can still decide.
    EXPECT_FALSE(judges.IsJudge());

    battle->tutorial_done = true;
    judges.Execution();
    EXPECT_EQ(judges.GetJudgedType(), eJudgeType::TutorialComplete);
    EXPECT_TRUE(judges.IsWin());
}

TEST_F(Judges, DecideOnceUntilTheyAreArmedAgainKeepingTheirEnableFlags) {
    judges.Initialize(eBattleRule::Stock_Score, true);
    battle->gave_up = true;
    judges.Execution();
    ASSERT_EQ(judges.GetJudgedType(), eJudgeType::GiveUp);

    battle->gave_up = false;
    battle->SetTimeUp(true);
    // Time is up with 3 stocks against none, which would be a win by Time if the battle were not
    // already decided by giving up.
    battle->stocks = {3, 0, 0, 0};
    judges.Execution();
    EXPECT_EQ(judges.GetJudgedType(), eJudgeType::GiveUp);
    EXPECT_FALSE(judges.IsWin());

    // A disabled judge that fires neither decides nor stands in the way.
    judges.DisableJudge(eJudgeType::Time);
    // Now Stock fires for a win, while the clock is still up and would fire Time if that judge
    // were enabled.
    battle->live_teams = 1;
    judges.ResetWin();
    judges.Initialize(eBattleRule::Stock_Score, true);
    // Initialize forgets the earlier decision, but the Time judge is still disabled afterwards.
    EXPECT_FALSE(judges.IsJudge());
    EXPECT_EQ(judges.GetJudgedType(), eJudgeType::None);
    EXPECT_FALSE(judges.FindJudge(eJudgeType::Time)->IsEnable());
    EXPECT_TRUE(judges.CheckJudge());
    judges.Execution();
    EXPECT_EQ(judges.GetJudgedType(), eJudgeType::Stock);
    EXPECT_TRUE(judges.IsWin());

    judges.EnableJudge(eJudgeType::Time);
    // No Execution runs in between: GetJudged finds the judge that fires now, and with Time
    // enabled again that is Time ahead of Stock, although Stock made the decision.
    EXPECT_EQ(judges.GetJudged()->GetJudgeType(), eJudgeType::Time);
}

TEST_F(Judges, RefuseAJudgeTwiceAnUnknownOneAndAnyBeforeTheyHaveAList) {
    // Before Initialize there is no list to add to, so the result is null.
    EXPECT_FALSE(judges.AddJudge(eJudgeType::Time));
    battle->setting.m_battle_mode = eBattleMode::RankStadium;
    // This combination brings neither Time nor OwnStockLost, which leaves both free to be added by
    // hand.
    judges.Initialize(eBattleRule::ScoreOnly, false);
    const auto time = judges.AddJudge(eJudgeType::Time);
    ASSERT_TRUE(time);
    EXPECT_EQ(time->GetJudgePriority(), AppBattleJudgeBase::eJudgeProprity::Middle);
    // The higher priority is what lets a lost own fighter decide before Stock when both fire in
    // the same run.
    EXPECT_EQ(judges.AddJudge(eJudgeType::OwnStockLost)->GetJudgePriority(), AppBattleJudgeBase::eJudgeProprity::High);
    EXPECT_FALSE(judges.AddJudge(eJudgeType::Time));
    EXPECT_FALSE(judges.AddJudge(eJudgeType::None));
    // One past the last type that TypesOf looks for.
    EXPECT_FALSE(judges.AddJudge(static_cast<eJudgeType>(6)));
    // No team has won yet, which is told by -1 since 0 is a valid team.
    EXPECT_EQ(time->GetWinnerTeamId(), -1);

    battle->gave_up = true;
    judges.Execution();
    judges.ClearJudge();
    EXPECT_FALSE(judges.IsJudge());
    // Clearing drops the decision and the list, but does not turn the loss from giving up back
    // into a win.
    EXPECT_FALSE(judges.IsWin());
    EXPECT_FALSE(judges.FindJudge(eJudgeType::GiveUp));

    judges.Dispose();
    // After Dispose the manager refuses judges just as it did before Initialize.
    EXPECT_FALSE(judges.AddJudge(eJudgeType::GiveUp));
    EXPECT_FALSE(judges.CheckJudge());
}

TEST_F(Judges, SeeNothingOnceTheBattleIsGone) {
    judges.Initialize(eBattleRule::Stock_Score, true);
    battle->SetTimeUp(true);
    // With time up and no team left, the judges would decide at once if they could still reach the
    // battle.
    battle->live_teams = 0;
    // The fixture holds the only owning pointer, so the battle dies at the end of this statement.
    // The assertion below fails if the manager or a judge ever keeps a shared_ptr to it.
    const std::weak_ptr<TableBattle> gone = std::exchange(battle, nullptr);
    ASSERT_TRUE(gone.expired());
    judges.Execution();
    EXPECT_FALSE(judges.IsJudge());
}

} // namespace
