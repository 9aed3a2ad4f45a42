#include "app/room/AppRoomBattle.h"
#include "app/room/AppRoomManager.h"
#include "battle/control/AppController.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/flow/hud/AppBattleMenu.h"
#include "battle/flow/hud/AppBattleMenuControl.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/hud/AppPauseMenu.h"
#include "battle/flow/sections/AppBattleSectionControl.h"
#include "battle/team/AppTeamManager.h"
#include "framework/vqSendMessage.h"
#include "support/FightTest.h"

namespace {

/// A short fight of Kairo against a computer Suri.
class BattleRoomTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        setting.m_Time = 8;
        Team(setting, 0, {.chara_1 = 2});
        Team(setting, 1, {.chara_1 = 6, .cpu = true});
    }
};

TEST_F(BattleRoomTest, ASingleTrainingRunsFromTheLoadingThroughTheFightToTheResult) {
    EnterBattle();
    EXPECT_EQ(CurrentSection(), Section::StartNetwork);
    WaitForFight();
    EXPECT_EQ(CurrentSection(), Section::Main);
    EXPECT_TRUE(AppBattleManager::GetTimeManager()->IsUpdate());

    // The time runs out with both teams on their stock: no sudden death in a single training.
    driver.WaitUntil([] { return AppBattleManager::GetPhase() == ePhase::End; }, "the end", PATIENCE);
    const AppRoomResult::stBattleResultInfo result = WaitForResult();
    EXPECT_EQ(result.ControllID, 0);
    EXPECT_EQ(result.TeamScore.size(), 2u);
    EXPECT_EQ(result.TeamStatus.at(0), AppRoomResult::eTeamStatus::None);
}

TEST_F(BattleRoomTest, TheOpeningBringsBothFightersOnAndHandsThemTheFight) {
    EnterBattle();
    WaitForFight();
    using r0 = AppCharacterBase::r0;
    for (int team = 0; team < 2; ++team) {
        const auto fighter = Fighter(team);
        ASSERT_TRUE(fighter);
        EXPECT_TRUE(StepUntil(
            [&] { return fighter->GetCurState() != r0::entry_stage_wait && fighter->GetCurState() != r0::entry_stage; },
            120))
            << "team " << team << " is still coming on";
    }
    // The computer opponent leaves its starting place by itself.
    const Vector3 start = Fighter(1)->GetLocalPosition();
    EXPECT_TRUE(StepUntil([&] { return Distance(Fighter(1)->GetLocalPosition(), start) > 1; }, 10 * 30));
}

TEST_F(BattleRoomTest, ATieAtTimeUpGoesToSuddenDeathWithOneStockEach) {
    setting.m_IsUseSuddenDeath = true;
    EnterBattle();
    WaitForFight();
    driver.WaitUntil([] { return AppBattleManager::GetPhase() == ePhase::ToSuddenDeath; }, "the sudden death",
                     PATIENCE);
    WaitForFight();
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    EXPECT_EQ(teams->GetTeamStock(0), 1);
    EXPECT_EQ(teams->GetTeamStock(1), 1);
    EXPECT_EQ(CurrentSection(), Section::Main);
}

TEST_F(BattleRoomTest, ABattleThatCannotStartLeavesForTheMenus) {
    setting.m_StageID = 99999;
    EnterBattle();
    WaitForRoom(eRoomId::Training);
}

} // namespace
