/*
 * Runs whole battles through the static calls of AppBattleManager and checks how they are loaded,
 * timed, paused, scored and judged. The fixture fills the inherited setting with one fighter for
 * team 0 and one for team 1. A test may still change that setting until it calls StartBattle;
 * after that it moves the battle on with Step and reads the outcome from the time, team, score and
 * judge managers. The battle lives behind GetInstance, so a test that needs a second one releases
 * the first. The tests of the owner ids and of the answers without a manager use no fixture.
 */
#include <gtest/gtest.h>

#include "battle/core/AppBattleJudgeManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/team/AppPlayer.h"
#include "storage/rows/CharacterRows.h"
#include "support/BattleTest.h"

namespace {

using ePhase = AppBattleManager::ePhase;

/// Two fighters whose figures come with their animations.
class BattleManager : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        PutFighters();
        Team(setting, 0, {.chara_1 = 1});
        Team(setting, 1, {.chara_1 = 2});
    }

    static float Elapsed() { return AppBattleManager::GetTimeManager()->GetElapsedTime(); }
};

TEST_F(BattleManager, TheClockRunsWhileTwoTeamsHaveStock) {
    StartBattle();
    Step(30);
    // Thirty steps count as one second of battle. The tolerance has room for one frame more or
    // less, about 0.033 s, but not for two.
    EXPECT_NEAR(Elapsed(), 1.0f, 0.05f);

    // The stock comes first and the team second: this leaves team 1 without stock, and only one
    // team still has some.
    AppBattleManager::GetTeamManager()->SetTeamStock(0, 1);
    const float frozen = Elapsed();
    Step(30);
    EXPECT_EQ(Elapsed(), frozen);
}

TEST_F(BattleManager, PauseFreezesTheClockUntilRestart) {
    StartBattle();
    Step(10);
    AppBattleManager::BattlePause();
    const float paused = Elapsed();
    Step(30);
    EXPECT_EQ(Elapsed(), paused);
    EXPECT_TRUE(AppBattleManager::IsBattlePause());

    AppBattleManager::Restart();
    Step(30);
    // The clock goes on from where it stood. Had it made up for the 30 steps spent paused, it
    // would read about paused + 2.
    EXPECT_NEAR(Elapsed(), paused + 1.0f, 0.05f);
}

TEST_F(BattleManager, ABattleEndsByTime) {
    // Only the clock decides a battle for score.
    setting.m_Rule = AppBattleSetting::eBattleRule::ScoreOnly;
    // The limit is one second, or 30 steps: the first check comes after 20 steps, about 0.67 s,
    // and the second after 40, about 1.33 s.
    setting.m_Time = 1;
    StartBattle();
    Step(20);
    EXPECT_FALSE(AppBattleManager::GetJudgeManager()->IsJudge());
    Step(20);
    EXPECT_TRUE(AppBattleManager::GetJudgeManager()->IsJudge());
    EXPECT_EQ(AppBattleManager::GetJudgeManager()->GetJudgedType(), AppBattleJudgeBase::eJudgeType::Time);
}

} // namespace

namespace {

TEST_F(BattleManager, ABattleLoadsAfterALoadThatWasReleasedHalfway) {
    AppBattleManager& battle = AppBattleManager::GetInstance();
    AppBattleManager::LoadCmn({});
    EXPECT_FALSE(battle.IsDoneRequestCreatePlayerModel());
    // No frame runs between the request and the release, so the load is dropped with its models
    // still outstanding.
    battle.BattleRelease();

    bool loaded = false;
    AppBattleManager::LoadCmn(Bind(&battle, [&loaded] { loaded = true; }));
    driver.WaitUntil([&] { return loaded; }, "the common assets");
    EXPECT_TRUE(AppBattleManager::GetCmnAnimationList());
    driver.WaitUntil([&] { return battle.IsDoneRequestCreatePlayerModel(); }, "the models");
    // Each team names one fighter. A request left over from the released load would show here as a
    // second entry.
    EXPECT_EQ(AppBattleManager::GetRequestedCharacter(0, 0).size(), 1u);
    EXPECT_EQ(AppBattleManager::GetRequestedCharacter(1, 0).size(), 1u);
}

TEST_F(BattleManager, ScoresAreTheEventsPointsTimesTheRateTruncated) {
    StartBattle();
    const int points = AppBattleManager::GetScore()->GetScore(AppBattleScore::eId::ATK_N);
    AppBattleManager::AddScore(1, AppBattleScore::eId::ATK_N, 0.5f);
    // Each gain is cut to a whole number before it is added up. With an event worth 25 points the
    // gains would be 12 and 7, 19 in all, where a single cut of 25 * 0.8 would give 20.
    EXPECT_EQ(AppBattleManager::GetTeamManager()->GetTeamScore(1), static_cast<int>(points * 0.5f));
    AppBattleManager::AddScore(1, AppBattleScore::eId::ATK_N, 0.3f);
    EXPECT_EQ(AppBattleManager::GetTeamManager()->GetTeamScore(1),
              static_cast<int>(points * 0.5f) + static_cast<int>(points * 0.3f));
}

} // namespace

TEST(BattleOwnerIds, TypeAndUniqueIdComeFromTheUpperAndLowerHalves) {
    using eOwnerType = AppBattleManager::eOwnerType;
    // An upper half of 0 means a player, up to 0xFFFF, and 1 means a stage object. An upper half
    // of 2 and negative ids belong to no type.
    const struct {
        int id;
        eOwnerType type;
    } cases[] = {{0, eOwnerType::Player},     {0xFFFF, eOwnerType::Player}, {0x10005, eOwnerType::StageObject},
                 {0x20000, eOwnerType::None}, {-1, eOwnerType::None},       {INT32_MIN, eOwnerType::None}};
    for (const auto& each : cases) EXPECT_EQ(AppBattleManager::GetOwnerType(each.id), each.type) << each.id;
    // The number already has the type in its upper half, and setting it again changes nothing;
    // adding it would give 0x22345.
    EXPECT_EQ(AppBattleManager::GetOwnerId(eOwnerType::StageObject, 0x12345), 0x12345);
    EXPECT_EQ(AppBattleManager::GetOwnerUniqId(0x10005), 5);
}

TEST(BattleWithoutManager, QueriesAnswerTheirDefaults) {
    // A manager left behind by another test would make the answers below meaningless, so the test
    // stops here if there is one.
    ASSERT_EQ(AppBattleManager::Find(), nullptr);
    EXPECT_TRUE(AppBattleManager::IsPreBattle());
    // The defaults don't add up to one state: the battle is before its start, started and paused
    // at once. A caller can't conclude one from another.
    EXPECT_TRUE(AppBattleManager::IsBattleStart());
    EXPECT_TRUE(AppBattleManager::IsBattlePause());
    EXPECT_TRUE(AppBattleManager::IsTimeInfinity());
    EXPECT_FALSE(AppBattleManager::IsBattleEnd());
    EXPECT_EQ(AppBattleManager::GetLiveStockTeamCount(), -1);
    EXPECT_EQ(AppBattleManager::GetPhase(), AppBattleManager::ePhase::None);
    EXPECT_EQ(AppBattleManager::GetPlayer(0, 0), nullptr);
    EXPECT_FLOAT_EQ(AppBattleManager::GetTutorialDmgDecreaseRate(), 1.0f);
}

namespace {

/// A fighter that has lost waits for the end of the battle.
void Lose(int team) {
    // The state is set directly instead of being fought for; the judge has to notice it in the
    // frames that follow.
    AppBattleManager::GetActivePlayer(team)->GetCharacter()->ChgState(AppCharacterBase::r0::gameover_wait, true);
}

TEST_F(BattleManager, ABattleEndsByStockOrByThePlayersOwnLoss) {
    // The player is on team 0, so the same kind of loss is judged differently depending on the
    // side it happens to.
    const struct {
        int loser;
        AppBattleJudgeBase::eJudgeType judged;
        bool won;
    } cases[] = {{0, AppBattleJudgeBase::eJudgeType::OwnStockLost, false},
                 {1, AppBattleJudgeBase::eJudgeType::Stock, true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.loser);
        StartBattle();
        Step(5);
        ASSERT_EQ(AppBattleManager::GetLiveTeamCount(), 2);
        EXPECT_FALSE(AppBattleManager::GetJudgeManager()->IsJudge());

        Lose(each.loser);
        Step(3);
        EXPECT_TRUE(AppBattleManager::GetJudgeManager()->IsJudge());
        EXPECT_EQ(AppBattleManager::GetJudgeManager()->GetJudgedType(), each.judged);
        EXPECT_EQ(AppBattleManager::GetJudgeManager()->IsWin(), each.won);
        AppBattleManager::SetPhase(ePhase::ToMenu);
        // Both cases share one fixture, so the judged battle has to go before the next pass starts
        // its own.
        AppBattleManager::GetInstance().BattleRelease();
    }
}

} // namespace

namespace {

TEST_F(BattleManager, ABattleEndsWhenThePlayerGivesUp) {
    StartBattle();
    AppBattleUIController::CreateInstance();
    Step(5);
    EXPECT_FALSE(AppBattleManager::GetJudgeManager()->IsJudge());
    AppBattleUIController::OnGiveUpSelect();
    Step(2);
    EXPECT_EQ(AppBattleManager::GetJudgeManager()->GetJudgedType(), AppBattleJudgeBase::eJudgeType::GiveUp);
    EXPECT_FALSE(AppBattleManager::GetJudgeManager()->IsWin());
    // The checks above are EXPECTs, which don't end the test, so the controller is deleted even
    // when one of them fails.
    AppBattleUIController::DeleteInstance();
}

} // namespace
