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
#include "support/BattleTest.h"

namespace {

using ePhase = AppBattleManager::ePhase;
using eRoomId = AppRoomManager::eRoomId;
using Section = AppBattleSectionControl::Section;

constexpr int STAGE_ID = 101;
/// Long enough for the opening of any battle on the offscreen driver.
constexpr int PATIENCE = 30 * 60;

/// A battle entered as the lobby enters it: a setting, then room Battle, whose sections do the rest.
class BattleRoomTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        InstallDownloaded(BundleLayout::eCategory::Bullet, "Bullet");
        setting.m_StageID = STAGE_ID;
        setting.m_Time = 8;
        setting.m_IsUseSuddenDeath = false;
        setting.m_ItemRateType = AppDataConst::eItemRule::None;
        // Fighters whose models and animations the package holds.
        PutRows(std::vector<AppDbTable::CharaRecord>{{.id = 1, .resource_idstr = "ren"},
                                                     {.id = 2, .resource_idstr = "mabel"}});
        Team(setting, 0, {.chara_1 = 1});
        Team(setting, 1, {.chara_1 = 2, .cpu = true});
    }

    /// The bundles of a category as a finished download leaves them.
    static void InstallDownloaded(BundleLayout::eCategory category, const char* folder) {
        const std::filesystem::path from = Application::GetContentFolder() / "bundles" / folder;
        const std::filesystem::path to = AppAssetBundleHelper::GetDirectoryPath(category);
        std::filesystem::create_directories(to);
        for (const auto& bundle : std::filesystem::directory_iterator(from)) {
            std::filesystem::copy_file(bundle.path(), to / BundleLayout::GetFileName(bundle.path().stem().string()),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    void EnterBattle() {
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::Battle);
        driver.WaitUntil([] { return BattleRoom() != nullptr; }, "the battle room");
    }

    static std::shared_ptr<AppRoomBattle> BattleRoom() {
        return std::dynamic_pointer_cast<AppRoomBattle>(AppRoomManager::GetInstance().GetCurrentRoom());
    }
    static Section CurrentSection() { return BattleRoom()->GetSectionControl()->GetCurrentSectionID(); }

    void WaitForFight() {
        driver.WaitUntil(
            [] { return AppBattleManager::GetPhase() == ePhase::Main && AppBattleUIController::IsAnalogPadShow(); },
            "the fight", PATIENCE);
    }

    /// What the battle tells the result room, as it hands over.
    AppRoomResult::stBattleResultInfo WaitForResult() {
        const int score_info = int(AppRoomResult::eSendMesID::score_info);
        driver.WaitUntil(
            [&] { return vqSendMessage::GetInstance().Peek(AppRoomResult::MAILBOX, score_info).GetCount() > 0; },
            "the hand-over to the result", PATIENCE);
        const auto messages = vqSendMessage::GetInstance().Peek(AppRoomResult::MAILBOX, score_info);
        const auto result = std::any_cast<AppRoomResult::stBattleResultInfo>(messages[0].detail.data);
        WaitForRoom(eRoomId::Result);
        return result;
    }

    void WaitForRoom(eRoomId room) {
        driver.WaitUntil([room] { return AppRoomManager::GetInstance().GetCurrentRoomId() == ToInt(room); },
                         "the next room", PATIENCE);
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
