// The result room's flow after a battle: which screen, and where each of its buttons leads.

#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppMenuRooms.h"
#include "app/room/AppRoomManager.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/result/AppResultControl.h"
#include "battle/result/AppResultSectionController.h"
#include "framework/vqSendMessage.h"
#include "menus/training/AppMenuTrainingMenuControl.h"
#include "support/UiTest.h"

namespace {

using ePhase = AppBattleManager::ePhase;
using eRoomId = AppRoomManager::eRoomId;
using eMenuID = AppMenuTrainingMenuControl::eMenuID;
using AppConst::eBattleType;

class ResultTest : public UiTest {
protected:
    /// A battle of that kind has just ended, in that phase.
    void EndBattle(eBattleType type, ePhase phase = ePhase::ToResult) {
        const auto setting = std::make_shared<AppBattleSetting>();
        setting->m_battle_mode = AppConst::eBattleMode::Training;
        setting->m_battle_type = type;
        AppBattleManager::GetInstance().SetSetting(setting);
        AppBattleManager::SetPhase(phase);
        controller = Make<AppResultSectionController>();
        controller->Initialize();
        ASSERT_TRUE(controller->HasSections());
    }

    /// As the result room steps it.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            controller->Execution();
            Run(1);
        }
    }

    /// The menu that the result told the training room to open, if it told it one.
    static std::optional<eMenuID> TakeLobbyMessage() {
        vqSendMessageFactory::stRequestInfo message;
        if (!vqSendMessage::GetInstance().Get(AppRoomTrainingMenu::MAILBOX, message)) return std::nullopt;
        const auto* info = std::any_cast<AppMenuStatusInfo::stMenuTransInfo>(&message.detail.data);
        const auto* menu = info ? std::any_cast<eMenuID>(&info->data0) : nullptr;
        return menu ? std::optional(*menu) : std::nullopt;
    }

    static int NextRoom() { return AppRoomManager::GetInstance().GetNextRoomId(); }

    std::shared_ptr<AppResultSectionController> controller;
};

TEST_F(ResultTest, NextAfterASoloBattleTellsTheTrainingRoomToOpenTheSoloLobby) {
    EndBattle(eBattleType::Single);
    Step(3);
    driver.WaitText("BATTLE OVER");
    Screenshot("result-training");
    EXPECT_NE(Driver::Find("Continue"), nullptr);
    EXPECT_EQ(NextRoom(), AppRoomManager::NO_ROOM) << "the screen waits for the player";

    driver.Tap("Next");
    Step(2);
    EXPECT_EQ(TakeLobbyMessage(), eMenuID::SingleLobby);
    EXPECT_EQ(NextRoom(), ToInt(eRoomId::Training));
    EXPECT_EQ(AppBattleManager::GetPhase(), ePhase::ToMenu);
}

TEST_F(ResultTest, ContinueAfterASoloBattleFightsAgainWithoutTheLobby) {
    EndBattle(eBattleType::Single);
    Step(3);
    driver.Tap("Continue");
    Step(2);
    EXPECT_EQ(TakeLobbyMessage(), std::nullopt);
    EXPECT_EQ(NextRoom(), ToInt(eRoomId::Battle));
    EXPECT_EQ(AppBattleManager::GetPhase(), ePhase::Continue);
}

TEST_F(ResultTest, AKindOfTrainingThatTheMenusDontStartStillHasItsWayOn) {
    EndBattle(eBattleType::Regular);
    Step(3);
    driver.Tap("Next");
    Step(2);
    EXPECT_EQ(TakeLobbyMessage(), std::nullopt);
    EXPECT_EQ(NextRoom(), ToInt(eRoomId::Training));
}

TEST_F(ResultTest, ABattleThatEndedInAnErrorLeavesForTrainingWithoutAScore) {
    EndBattle(eBattleType::Single, ePhase::ToTitle_Err);
    Step(3);
    EXPECT_FALSE(Driver::ShowsText("BATTLE OVER"));
    EXPECT_EQ(NextRoom(), ToInt(eRoomId::Training)) << "not the title";
    EXPECT_EQ(AppBattleManager::GetPhase(), ePhase::ToMenu);
}

} // namespace
