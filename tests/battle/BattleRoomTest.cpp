#include "app/room/AppRoomBattle.h"
#include "app/room/AppRoomManager.h"
#include "battle/control/AppController.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/cpu/AppCPUController.h"
#include "battle/flow/hud/AppBattleMenu.h"
#include "battle/flow/hud/AppBattleMenuControl.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/hud/AppPauseMenu.h"
#include "battle/flow/sections/AppBattleSectionBegin.h"
#include "battle/flow/sections/AppBattleSectionControl.h"
#include "battle/team/AppTeamManager.h"
#include "engine/ui/UiComponent.h"
#include "framework/task/vqObjectTaskManager.h"
#include "framework/vqSendMessage.h"
#include "sound/AudioManager.h"
#include "storage/AppLocalDataContainer.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/rows/CompetitionRows.h"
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

TEST_F(BattleRoomTest, ARankedBattlePlaysTheMusicOfItsLeagueOverTheStages) {
    PutRows(std::vector<AppDbTable::RankstadiumRecord>{{.id = 44, .sound_name = "bgm_rank"}});
    setting.m_battle_mode = AppConst::eBattleMode::RankStadium;
    setting.m_RankStadiumId = 44;
    EnterBattle();
    WaitForFight();
    const auto begin = BattleRoom()->GetSectionControl()->GetSection<AppBattleSectionBegin>(Section::Begin);
    ASSERT_TRUE(begin);
    EXPECT_EQ(begin->GetBgmId(), Vexa::AudioManager::eBGM::RankStadium);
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

TEST_F(BattleRoomTest, ABattleThatCannotStartLeavesForTheMenus) {
    setting.m_StageID = 99999;
    EnterBattle();
    WaitForRoom(eRoomId::Training);
}

TEST_F(BattleRoomTest, ThePauseMenuFreezesTheClockAndThePosesItsSettingsApplyAndGivingUpLoses) {
    setting.m_Time = 60;
    EnterBattle();
    WaitForFight();
    // Both fighters are in the fight, and the computer moves.
    ASSERT_TRUE(StepUntil([] { return Fighter(1)->GetCurState() != AppCharacterBase::r0::entry_stage; }, 120));
    Step(30);

    driver.Tap("ButtonMenu");
    driver.WaitText("Give up");
    ASSERT_TRUE(AppBattleManager::IsBattlePause());
    const float clock = AppBattleManager::GetTimeManager()->GetElapsedTime();
    struct Pose {
        Vector3 position;
        AppCharacterBase::r0 state;
        float frame;
    };
    const auto pose_of = [](int team) {
        const auto fighter = Fighter(team);
        return Pose{fighter->GetLocalPosition(), fighter->GetCurState(), fighter->GetCurrentAnimationTime(0)};
    };
    const Pose before[] = {pose_of(0), pose_of(1)};
    Step(60);
    EXPECT_EQ(AppBattleManager::GetTimeManager()->GetElapsedTime(), clock);
    for (int team = 0; team < 2; ++team) {
        const Pose now = pose_of(team);
        EXPECT_EQ(now.position, before[team].position) << "team " << team;
        EXPECT_EQ(now.state, before[team].state) << "team " << team;
        EXPECT_EQ(now.frame, before[team].frame) << "team " << team;
    }

    // A setting changed over the paused fight applies at once, and the fight goes on where it stood.
    ASSERT_FALSE(Vexa::AudioManager::GetMuteFlagSE());
    driver.Tap("Settings");
    driver.WaitObject("Effects/Off");
    Step(20);
    driver.Tap("Effects/Off");
    driver.Tap("OK");
    EXPECT_TRUE(Vexa::AudioManager::GetMuteFlagSE());
    EXPECT_TRUE(AppLocalDataContainer::GetInstance().GetSeMuteFlag());
    driver.WaitText("Give up");
    EXPECT_EQ(AppBattleManager::GetTimeManager()->GetElapsedTime(), clock);
    driver.Tap("Close");
    EXPECT_TRUE(StepUntil([&] { return AppBattleManager::GetTimeManager()->GetElapsedTime() > clock; }, 60));

    driver.Tap("ButtonMenu");
    driver.WaitText("Give up");
    Step(10);
    driver.Tap("GiveUp");
    driver.WaitText("It counts as a loss");
    driver.Tap("Slot0");
    const AppRoomResult::stBattleResultInfo result = WaitForResult();
    EXPECT_EQ(result.TeamStatus.at(0), AppRoomResult::eTeamStatus::Retire);
    // The one who gave up ranks last.
    EXPECT_EQ(result.TeamScore.back().first, 0);
}

TEST_F(BattleRoomTest, ThePadAndTheAttackButtonWorkTogetherAndOnlyAFullHoldSmashes) {
    setting.m_Time = 60;
    EnterBattle();
    WaitForFight();
    const auto fighter = Fighter(0);
    ASSERT_TRUE(StepUntil([&] { return fighter->GetCurState() == AppCharacterBase::r0::idle; }, 120));
    const Vector2 attack = Driver::GetCenter(AppBattleUIController::GetMenuControl()->GetBattleMenu()->m_button_a_obj);
    const auto is_smash = [&] {
        const auto state = fighter->GetCurState();
        return state >= AppCharacterBase::r0::attack_smash && state <= AppCharacterBase::r0::attack_smash_air10;
    };

    // The left thumb pushes the pad while the right one holds the attack: the fighter runs, and the attack charges.
    const float x0 = fighter->GetLocalPosition().x;
    driver.Down({400, 300}, 0);
    driver.Move({520, 300}, 0);
    driver.Down(attack, 1);
    Step(10);
    EXPECT_NE(fighter->GetLocalPosition().x, x0) << "the pad moves the fighter while the attack is held";
    EXPECT_GT(AppBattleManager::GetController(0)->GetBattleCommand()->GetLongPressTimeNormalize(
                  AppBattleCommand::eCommandID::A),
              0);
    driver.Up(0);

    // Let go before 0.6 s: an ordinary attack, no smash.
    Step(4);
    driver.Up(1);
    EXPECT_FALSE(StepUntil(is_smash, 30));
    ASSERT_TRUE(StepUntil([&] { return fighter->GetCurState() == AppCharacterBase::r0::idle; }, 120));

    // Held for 0.6 s and let go: a smash.
    driver.Down(attack, 1);
    Step(20);
    driver.Up(1);
    EXPECT_TRUE(StepUntil(is_smash, 10));
}

TEST_F(BattleRoomTest, FightingAgainTwiceLeavesNothingBehind) {
    setting.m_Time = 3;
    const auto fight_again = [&] {
        WaitForResult();
        driver.Tap("Continue");
        WaitForRoom(eRoomId::Battle);
        WaitForFight();
        Step(30);
    };
    EnterBattle();
    WaitForFight();
    Step(30);
    fight_again();
    const int tasks = vqObjectTaskManager::GetInstance().GetNowTaskCount();
    const int objects = CountObjects();
    const auto icons = [] {
        return AppAssetBundleSpriteCache::GetInstance().CountReferences(
            AppAssetBundleSpriteCache::eCategory::CharacterIcon);
    };
    const int icon_uses = icons();
    EXPECT_GT(icon_uses, 0) << "the team panels show their fighters' faces";
    fight_again();
    EXPECT_EQ(vqObjectTaskManager::GetInstance().GetNowTaskCount(), tasks);
    EXPECT_EQ(CountObjects(), objects);
    EXPECT_EQ(icons(), icon_uses);
}

/// At time-up the team with more stock left wins, and the solo result's heading says how it went.
class SoloResultTest : public BattleRoomTest {
protected:
    void FightToTimeUp(int own_stock, int rival_stock, std::string_view heading, std::string_view not_shown) {
        setting.m_Time = 3;
        setting.m_TeamSetting[0].stock = own_stock;
        setting.m_TeamSetting[1].stock = rival_stock;
        EnterBattle();
        WaitForFight();
        WaitForResult();
        driver.WaitText(heading);
        driver.Frames(30);
        EXPECT_FALSE(driver.ShowsText(not_shown));
        Screenshot(own_stock > rival_stock ? "solo-result-won" : "solo-result-lost");
    }
};

TEST_F(SoloResultTest, APlayerWithMoreStockAtTimeUpReadsThatItWon) {
    FightToTimeUp(2, 1, "YOU WIN!", "YOU LOSE");
}

TEST_F(SoloResultTest, APlayerWithLessStockAtTimeUpReadsThatItLost) {
    FightToTimeUp(1, 2, "YOU LOSE", "YOU WIN!");
}

TEST_F(BattleRoomTest, ATieAtTimeUpGoesToASuddenDeathWithOneStockEachThatIsFoughtToItsEnd) {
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

    // The player runs off the edge with the one stock left, and the computer wins.
    driver.Down({400, 300}, 0);
    driver.Move({200, 300}, 0);
    driver.WaitUntil([] { return AppBattleManager::GetPhase() == ePhase::End; }, "the end of the sudden death",
                     PATIENCE);
    driver.Up(0);
    const AppRoomResult::stBattleResultInfo result = WaitForResult();
    ASSERT_EQ(result.TeamScore.size(), 2u);
    EXPECT_EQ(result.TeamScore.front().first, 1);
    EXPECT_EQ(teams->GetTeamStock(0), 0);
}

TEST_F(BattleRoomTest, TheTeamsTiedAtTimeUpAllGoIntoTheSuddenDeathThoughAStockChangesBeforeItsSetUp) {
    setting.m_IsUseSuddenDeath = true;
    EnterBattle();
    WaitForFight();
    driver.WaitUntil([] { return AppBattleManager::GetPhase() == ePhase::ToSuddenDeath; }, "the sudden death",
                     PATIENCE);
    // Both were tied on two stocks. Before this side has set the sudden death up, the other team's stock reads one,
    // as it does when the frame record of a peer that has already set it up comes in.
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    ASSERT_EQ(teams->GetTeamStock(0), 2);
    ASSERT_EQ(teams->GetTeamStock(1), 2);
    teams->SetTeamStock(1, 1);
    // The computer holds still: on the small ring its special could end the sudden death within the second below.
    AppBattleManager::GetCpu(1)->SetCpuLevel(AppCpu::eLevel::None);
    WaitForFight();
    EXPECT_EQ(teams->GetTeamStock(0), 1);
    EXPECT_EQ(teams->GetTeamStock(1), 1);
    EXPECT_EQ(teams->GetTeamLoseTime(1), AppTeamManager::NOT_LOST_TIME);
    EXPECT_FALSE(Fighter(1)->IsLose());
    // Nobody is out, so the sudden death goes on.
    driver.Frames(30);
    EXPECT_EQ(AppBattleManager::GetPhase(), ePhase::Main);
    EXPECT_EQ(teams->GetTeamLoseTime(0), AppTeamManager::NOT_LOST_TIME);
}

TEST_F(SoloResultTest, TheLastSecondsCountDownInDigitsThatStayWholeUntilTheNextOne) {
    setting.m_Time = 3;
    EnterBattle();
    WaitForFight();
    driver.WaitUntil(
        [] {
            const Ref<SceneObject> number = Driver::Find("RestTime/CountDown");
            return number && number->IsActiveInHierarchy();
        },
        "the countdown");
    const Ref<CanvasGroup> fade = Driver::Find("RestTime/CountDown")->GetComponent<CanvasGroup>();
    ASSERT_TRUE(fade);
    // From the first number that lands to the time-up.
    driver.WaitUntil([&] { return fade->alpha > 0; }, "a number");
    int frames = 0;
    int whole = 0;
    while (AppBattleManager::GetPhase() == ePhase::Main && frames < 200) {
        if (fade->alpha >= 0.99f) ++whole;
        if (frames == 3) Screenshot("countdown");
        driver.Frames(1);
        ++frames;
    }
    // A number is seen over the stage as it lands and for most of its second, not through a fade.
    EXPECT_GE(whole * 4, frames * 3) << whole << " of " << frames << " frames";
}

} // namespace
