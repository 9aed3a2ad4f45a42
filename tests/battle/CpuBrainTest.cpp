/*
 * Starts battles from a few configured teams and checks which brain each team gets, at what level,
 * by which table it plays, and when auto mode holds the player's fighter. Each test sets the
 * tutorial state, teams or auto mode it needs before StartBattle, and asks for the brains only
 * afterwards.
 */
#include <gtest/gtest.h>

#include "battle/control/AppController.h"
#include "battle/cpu/AppCPUController.h"
#include "battle/cpu/AppCpuManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "engine/Clock.h"
#include "support/BattleTest.h"

namespace {

using AppCpu::eLevel;
using eState = AppCPUController::eState;
using eCpuFlag = AppCPUController::eCpuFlag;

class CpuBrainTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        PutFighters();
    }

    static std::shared_ptr<AppCPUController> Cpu(int team) { return AppBattleManager::GetCpu(team); }
};

TEST_F(CpuBrainTest, EveryComputerTeamAndThePlayersOwnGetABrainAtTheirLevel) {
    SetTutorialFinished(false);
    Team(setting, 0, {.chara_1 = 1});
    Team(setting, 1, {.chara_1 = 2, .cpu = true, .level = eLevel::Hard});
    Team(setting, 2, {.chara_1 = 3, .cpu = true, .level = eLevel::Easy});
    StartBattle();
    // A missing brain ends the test here, before the level checks below would go through a null
    // pointer.
    ASSERT_TRUE(Cpu(0) && Cpu(1) && Cpu(2));
    EXPECT_FALSE(Cpu(3));
    // Team 0 isn't marked as a computer team, yet it has a brain at the auto level; IsCpu must
    // still say no for it, so having a brain doesn't tell who plays.
    EXPECT_EQ(Cpu(0)->GetCpuLevel(), eLevel::AutoMode);
    EXPECT_EQ(Cpu(1)->GetCpuLevel(), eLevel::Hard);
    EXPECT_FALSE(AppBattleManager::IsCpu(0));
    EXPECT_TRUE(AppBattleManager::IsCpu(2));
}

TEST_F(CpuBrainTest, AfterTheTutorialAFighterWithoutATableOfItsOwnPlaysByTheCommonOne) {
    SetTutorialFinished(true);
    Team(setting, 0, {.chara_1 = 1});
    Team(setting, 1, {.chara_1 = 2, .cpu = true});
    StartBattle();
    EXPECT_EQ(Cpu(1)->GetCpuParamList()->GetDataList()->GetName(), "CPU_00_CMN00");
}

TEST_F(CpuBrainTest, DuringTheTutorialTheOpponentPlaysByTheTutorialsTable) {
    // The teams match the test before; only this flag differs, so the other table name comes from
    // it alone.
    SetTutorialFinished(false);
    Team(setting, 0, {.chara_1 = 1});
    Team(setting, 1, {.chara_1 = 2, .cpu = true});
    StartBattle();
    EXPECT_EQ(Cpu(1)->GetCpuParamList()->GetDataList()->GetName(), "CPU_00_TUTORIAL");
}

TEST_F(CpuBrainTest, AutoModeTakesOverThePlayersTeamAndYieldsToATouch) {
    Team(setting, 0, {.chara_1 = 1});
    Team(setting, 1, {.chara_1 = 2, .cpu = true, .level = eLevel::VeryEasy});
    AppBattleManager::SetAutoMode(true);
    StartBattle();
    const auto brain = Cpu(0);
    // Auto mode must not take over at once: the flag is still off after 30 steps, then comes on
    // within two more seconds of steps.
    Step(30);
    EXPECT_FALSE(brain->IsCpuFlag(eCpuFlag::PlayingAutoMode));
    EXPECT_TRUE(StepUntil([&] { return brain->IsCpuFlag(eCpuFlag::PlayingAutoMode); }, 2 * Clock::STEPS_PER_SECOND));

    // A finger on the pad hands the fighter back at once.
    const auto controller = AppBattleManager::GetController(0);
    // Both calls use finger 1 and come before a single step, so a drag of 120 to the right must
    // clear the flag within that step.
    controller->InputTapStart(1, Vector2{300, 300}, false);
    controller->InputMove(1, Vector2{420, 300});
    Step();
    EXPECT_FALSE(brain->IsCpuFlag(eCpuFlag::PlayingAutoMode));
}

} // namespace
