// The result room's flow after a battle: which screen, and where each of its buttons leads.

#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppMenuRooms.h"
#include "app/room/AppRoomBattle.h"
#include "app/room/AppRoomManager.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/result/AppCharacterScoreRankingObject.h"
#include "battle/result/AppResultControl.h"
#include "battle/result/AppResultSectionController.h"
#include "engine/ui/Image.h"
#include "framework/vqSendMessage.h"
#include "menus/training/AppMenuTrainingMenuControl.h"
#include "support/UiTest.h"
#include "ui/button/AppButton.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

namespace {

using ePhase = AppBattleManager::ePhase;
using eRoomId = AppRoomManager::eRoomId;
using eMenuID = AppMenuTrainingMenuControl::eMenuID;
using AppConst::eBattleType;

// Stands in for the result room: EndBattle leaves the battle manager as a finished battle would
// and Step drives the controller by hand. The tests judge the outcome from what the controller
// leaves behind, namely the message in the training room's mailbox, the next room id and the
// battle phase.
class ResultTest : public UiTest {
protected:
    /// A battle of that kind has just ended, in that phase.
    void EndBattle(eBattleType type, ePhase phase = ePhase::ToResult) {
        const auto setting = std::make_shared<AppBattleSetting>();
        setting->m_battle_mode = AppConst::eBattleMode::Training;
        setting->m_battle_type = type;
        AppBattleManager::GetInstance().SetSetting(setting);
        AppBattleManager::SetPhase(phase);
        // Setting and phase go in first, since the screen and the ways out depend on both. The
        // controller finds them in place from its first call.
        controller = Make<AppResultSectionController>();
        controller->Initialize();
        // A failed ASSERT returns from this helper only, so the calling test still runs its own
        // next lines.
        ASSERT_TRUE(controller->HasSections());
    }

    /// As the result room steps it.
    void Step(int frames) {
        // Each controller step is paired with one UI frame, so a tap followed by Step(2) gives the
        // controller two chances to react.
        for (int i = 0; i < frames; ++i) {
            controller->Execution();
            Run(1);
        }
    }

    /// The menu that the result told the training room to open, if it told it one.
    static std::optional<eMenuID> TakeLobbyMessage() {
        vqSendMessageFactory::stRequestInfo message;
        // An empty mailbox gives nullopt, which the tests read as "no lobby was asked for".
        if (!vqSendMessage::GetInstance().Get(AppRoomTrainingMenu::MAILBOX, message)) return std::nullopt;
        // The menu id is wrapped twice: the message holds a stMenuTransInfo, whose data0 holds the
        // eMenuID. The pointer form of any_cast gives null on another type instead of throwing, so
        // a message of a different shape also ends as nullopt.
        const auto* info = std::any_cast<AppMenuStatusInfo::stMenuTransInfo>(&message.detail.data);
        const auto* menu = info ? std::any_cast<eMenuID>(&info->data0) : nullptr;
        return menu ? std::optional(*menu) : std::nullopt;
    }

    // A plain int, because NO_ROOM is compared with it as well as the room ids, which go through
    // ToInt.
    static int NextRoom() { return AppRoomManager::GetInstance().GetNextRoomId(); }

    std::shared_ptr<AppResultSectionController> controller;
};

TEST_F(ResultTest, NextAfterASoloBattleTellsTheTrainingRoomToOpenTheSoloLobby) {
    EndBattle(eBattleType::Single);
    Step(3);
    // No score_info message was posted for this battle, and the solo screen still comes up with
    // its headline.
    driver.WaitText("YOU LOSE");
    Screenshot("result-training");
    EXPECT_NE(Driver::Find("Continue"), nullptr);
    // Checked before the tap, so that the room change further down can only be put down to the
    // button.
    EXPECT_EQ(NextRoom(), AppRoomManager::NO_ROOM) << "the screen waits for the player";

    driver.Tap("Next");
    Step(2);
    // Both lobbies belong to the Training room, so the room id alone can't tell them apart. The
    // message carries which menu to open.
    EXPECT_EQ(TakeLobbyMessage(), eMenuID::SingleLobby);
    EXPECT_EQ(NextRoom(), ToInt(eRoomId::Training));
    EXPECT_EQ(AppBattleManager::GetPhase(), ePhase::ToMenu);
}

TEST_F(ResultTest, ContinueAfterASoloBattleFightsAgainWithoutTheLobby) {
    EndBattle(eBattleType::Single);
    Step(3);
    driver.Tap("Continue");
    Step(2);
    // Continue goes straight back to the Battle room, so a lobby message left here would have no
    // place in the flow. The phase is Continue and not ToMenu for the same reason.
    EXPECT_EQ(TakeLobbyMessage(), std::nullopt);
    EXPECT_EQ(NextRoom(), ToInt(eRoomId::Battle));
    EXPECT_EQ(AppBattleManager::GetPhase(), ePhase::Continue);
}

TEST_F(ResultTest, AKindOfTrainingThatTheMenusDontStartStillHasItsWayOn) {
    // Regular has no lobby of its own to name, so Next posts no message but must still set a room,
    // or the player would be stuck on the result screen.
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
    EXPECT_FALSE(Driver::ShowsText("YOU LOSE"));
    // Nothing is tapped in this test: the controller picks the room by itself within the three
    // steps, and turns the phase from ToTitle_Err into ToMenu.
    EXPECT_EQ(NextRoom(), ToInt(eRoomId::Training)) << "not the title";
    EXPECT_EQ(AppBattleManager::GetPhase(), ePhase::ToMenu);
}

TEST_F(ResultTest, AMultiplayerRankingSharesPlacesOfEqualTimesAndShowsOnlyTheFightersATeamHas) {
    using Result = AppRoomResult;
    // EndBattle is not used here because the team settings and the score message have to exist
    // before the controller is initialized.
    const auto setting = std::make_shared<AppBattleSetting>();
    setting->m_battle_mode = AppConst::eBattleMode::Training;
    setting->m_battle_type = eBattleType::Multi;
    setting->m_TeamSetting = Array<AppBattleSetting::stTeamSetting>(4);
    // A second fighter of -1 means the team has none. Only team 1, shown as "Player 2", is set up
    // so, and its partner icon must stay hidden.
    const int partners[] = {6, -1, 3, 4};
    for (int team = 0; team < 4; ++team) {
        setting->m_TeamSetting[team].characterId_1 = 2;
        setting->m_TeamSetting[team].characterId_2 = partners[team];
        setting->m_TeamSetting[team].player_name = "Player " + std::to_string(team + 1);
    }
    // An audience member's own team is none of the four, and the hand-over has no status for it.
    Result::stBattleResultInfo info;
    info.ControllID = -1;
    // The later a team lost, the better its place. Teams 0 and 1 tie at 900 and share the first
    // place, team 2 with 500 comes after both, and team 3 would be fourth with 400 but is marked
    // as disconnected.
    info.TeamLoseTime = {{0, 900}, {1, 900}, {2, 500}, {3, 400}};
    info.TeamStatus = {{0, Result::eTeamStatus::None},
                       {1, Result::eTeamStatus::None},
                       {2, Result::eTeamStatus::None},
                       {3, Result::eTeamStatus::Dissconnected}};
    vqSendMessage::GetInstance().Add(AppRoomBattle::REQUEST_NAME, Result::MAILBOX,
                                     ToInt(Result::eSendMesID::score_info), info);
    AppBattleManager::GetInstance().SetSetting(setting);
    AppBattleManager::SetPhase(ePhase::ToResult);
    controller = Make<AppResultSectionController>();
    controller->Initialize();
    ASSERT_TRUE(controller->HasSections());
    Step(3);

    const auto screen = Driver::Find("ResultMenuMulti");
    ASSERT_TRUE(screen);
    const auto plates = screen->GetComponentsInChildren<AppCharacterScoreRankingObject>(true);
    ASSERT_EQ(plates.size(), 4u);
    // Plates are looked up by the name they show, so the test doesn't depend on their order in the
    // scene. An unknown name gives null, which the ASSERT in the loop reports.
    const auto plate_of = [&](const std::string& name) {
        const auto found =
            std::ranges::find_if(plates, [&](const auto& plate) { return plate->Name->GetText() == name; });
        return found != plates.end() ? *found : nullptr;
    };
    // The rank is an index into SPRITE_PATTERN, counted from 0. Two teams at 0 push the next one
    // to 2, so 1 is not used, and the disconnected team gets sprite 5 instead of the 3 its time
    // would give.
    const struct {
        const char* name;
        int rank;
        bool partner;
    } expected[] = {{"Player 1", 0, true}, {"Player 2", 0, false}, {"Player 3", 2, true}, {"Player 4", 5, true}};
    for (const auto& [name, rank, partner] : expected) {
        const auto plate = plate_of(name);
        ASSERT_TRUE(plate) << name;
        EXPECT_EQ(plate->RankStyle->GetSceneObject()->GetComponent<Image>()->GetSprite(),
                  plate->RankStyle->SPRITE_PATTERN[rank])
            << name;
        EXPECT_EQ(plate->SubCharacterIcon->GetSceneObject()->IsActiveInHierarchy(), partner) << name;
        EXPECT_FALSE(plate->FollowButton->GetSceneObject()->IsActiveInHierarchy()) << "nobody to follow offline";
    }

    // Offline, Next takes the player back once the plates are in.
    Step(150);
    Screenshot("result-multi");
    driver.Tap("Next");
    Step(2);
    // The same button as after a solo battle, but the Multi battle type now selects the other
    // lobby.
    EXPECT_EQ(TakeLobbyMessage(), eMenuID::MultiLobby);
    EXPECT_EQ(NextRoom(), ToInt(eRoomId::Training));
}

} // namespace
