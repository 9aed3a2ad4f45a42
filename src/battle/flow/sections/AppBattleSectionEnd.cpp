/*
 * Closes a battle in one of two ways, each a small state machine that moves on through m_Rno from
 * frame to frame. The regular end starts the sounds and the production, waits for the production's
 * callback, and then either goes straight to the result or first reports itself ready and waits
 * for the other clients. A tutorial battle takes a branch of its own that changes the room without
 * a result section. The error exit clears old messages in one frame and leaves for a room in the
 * next.
 */
#include "battle/flow/sections/AppBattleSectionEnd.h"

#include "app/AppApplicationManager.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppMenuRooms.h"
#include "app/room/AppRoomBattle.h"
#include "app/room/AppRoomManager.h"
#include "battle/core/AppBattleJudgeManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "battle/tutorial/AppBattleTutorial.h"
#include "framework/vqSendMessage.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "sound/AudioManager.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"

namespace {

using eRoomId = AppRoomManager::eRoomId;
using ePlNetworkState = AppCharacterBase::ePlNetworkState;

constexpr char BATTLE_SOUNDS[] = "SE_BATTLE";
constexpr float BATTLE_SOUNDS_FADE = 0.5f;
/// The rank stadium's menu that comes back from a battle.
constexpr int RANK_STADIUM_MENU_FROM_BATTLE = 6;

// Either choice in the HUD counts as leaving, and such a player is not made to wait for the others
// at the end.
bool HasPlayerLeft() {
    return AppBattleUIController::IsSelectExitToResult() || AppBattleUIController::IsSelectGiveUp();
}

} // namespace

// The end

void AppBattleSectionEnd::InitializeExecution() {
    AppBattleSectionBase::InitializeExecution();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Battle);
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::BattleMenu);
    Vexa::AudioManager::StopCategory(BATTLE_SOUNDS, BATTLE_SOUNDS_FADE);
    Vexa::AudioManager::PauseBattleExecution(false);

    // A tutorial battle gets no win or lose music and no production; Execution only waits for this
    // fade before it changes the room.
    if (AppBattleManager::IsTutorialNow()) {
        m_Rno = RNO_TUTORIAL;
        AppFadeControl::StartFadeOut(-1);
        return;
    }

    Vexa::AudioManager::BattleGameSet();
    // Raised before the production starts: if the callback came during StartEndEffect, raising the
    // flag afterwards would undo it and the section would wait forever.
    m_is_wait_end_production = true;
    const std::shared_ptr<AppBattleJudgeManager> judges = AppBattleManager::GetJudgeManager();
    // Leaving for the result counts as a loss here even if the judges see a win, and so does a
    // battle without judges.
    const bool is_win = judges && judges->IsWin() && !AppBattleUIController::IsSelectExitToResult();
    Vexa::AudioManager::BattleWinLose(is_win, AppBattleManager::GetControlTeamIndex());
    Vexa::AudioManager::PlayBGM(is_win ? Vexa::AudioManager::eBGM::BattleWin : Vexa::AudioManager::eBGM::BattleLose,
                                -1);

    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    AppBattleUIController::StartEndEffect(Bind(this, &AppBattleSectionEnd::OnEndProduction),
                                          setting ? setting->m_battle_mode : AppConst::eBattleMode::Training,
                                          setting ? setting->m_battle_type : AppConst::eBattleType::Single, is_win);
    // Without a HUD there is no production to wait for.
    if (!AppBattleUIController::Exists()) m_is_wait_end_production = false;
    m_Rno = RNO_WAIT_PRODUCTION;
}

void AppBattleSectionEnd::Execution() {
    // A pause also holds the base step. The production may still report its end meanwhile; the
    // cleared flag is then seen on the first frame after the pause.
    if (m_is_paused) return;
    AppBattleSectionBase::Execution();
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    const int control = AppBattleManager::GetControlTeamIndex();

    switch (m_Rno) {
        case RNO_TUTORIAL:
            if (AppFadeControl::IsNowFade()) break;
            AppBattleManager::SetPhase(ePhase::ToMenu);
            AppRoomManager::GetInstance().ChangeRoom(eRoomId::Tutorial);
            if (const auto tutorial = AppBattleManager::GetTutorial()) tutorial->CompleteBattleTutorial();
            // This state has no case of its own, so the room change is asked for just once.
            m_Rno = RNO_TUTORIAL_DONE;
            break;
        case RNO_WAIT_PRODUCTION: {
            if (m_is_wait_end_production) break;
            // Spectators, players who left and a team that gave up skip the ready exchange. In
            // audience mode, for example, this is false and the result is requested in the same
            // frame.
            const bool waits_for_others =
                !AppBattleManager::IsAudienceMode() && !HasPlayerLeft() && !(teams && teams->IsGiveup(control));
            if (!waits_for_others) {
                RequestChangeSection(ToInt(eBattleSection::ToResult));
                m_Rno = RNO_DONE;
                break;
            }
            const std::shared_ptr<AppPlayer> player = AppBattleManager::GetActivePlayer(control);
            // Without a player or character the state stays as it is, and the next frame tries
            // again.
            if (!player || !player->GetCharacter()) break;
            // The own client reports the same state that RNO_WAIT_PEERS asks about from the next
            // frame on.
            player->GetCharacter()->SetReadyToNext(ePlNetworkState::ReadyToCalcScore, true);
            m_Rno = RNO_WAIT_PEERS;
            break;
        }
        case RNO_WAIT_PEERS:
            if (!AppBattleNetworkManager::GetInstance().IsReadyToNext(int(ePlNetworkState::ReadyToCalcScore))) {
                m_others_wait.Step();
                break;
            }
            m_others_wait.End();
            RequestChangeSection(ToInt(eBattleSection::ToResult));
            m_Rno = RNO_DONE;
            break;
        default: break;
    }
}

void AppBattleSectionEnd::Terminate() {
    // The section can be left in the middle of the wait, for instance by a lost connection, and
    // the notice must not outlive it.
    m_others_wait.End();
    AppBattleSectionBase::Terminate();
}

// The error exit

void AppBattleSectionError::InitializeExecution() {
    AppBattleSectionBase::InitializeExecution();
    m_Rno = RNO_CLEAR;
    // An error phase that is already set, such as the one from a failed load, is kept; otherwise
    // the exit leads to the menus. The control publishes this value right after the setup.
    m_ErrPhase = AppBattleManager::IsErrorPhase() ? AppBattleManager::GetPhase() : ePhase::ToMenu_Err;
}

// A title error outweighs the battle's kind. Otherwise the mode decides: Convention has no case,
// so ToMenu_Err leads to the title there, while a battle without a setting goes to Training.
int AppBattleSectionError::ChooseRoom(ePhase error_phase, const AppBattleSetting* setting) {
    if (error_phase == ePhase::ToTitle_Err) return ToInt(eRoomId::Title);
    if (!setting) return ToInt(eRoomId::Training);
    switch (setting->m_battle_mode) {
        case AppConst::eBattleMode::RankStadium: return ToInt(eRoomId::RankStadium);
        case AppConst::eBattleMode::Training: return ToInt(eRoomId::Training);
        case AppConst::eBattleMode::ChanpionShip: return ToInt(eRoomId::Championship);
        default: return ToInt(eRoomId::Title);
    }
}

void AppBattleSectionError::Execution() {
    vqSendMessage& mailbox = vqSendMessage::GetInstance();
    switch (m_Rno) {
        case RNO_CLEAR:
            // The old messages go a frame before RNO_LEAVE posts its own under the same request
            // name; clearing afterwards could take the new one along.
            mailbox.Delete(AppRoomBattle::REQUEST_NAME);
            mailbox.Delete(AppRoomResult::MAILBOX);
            m_Rno = RNO_LEAVE;
            break;
        case RNO_LEAVE: {
            AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
            const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
            const int room = ChooseRoom(m_ErrPhase, setting.get());
            // Of the rooms chosen here, only the rank stadium is told which menu to open, and the
            // message is posted before the room change is requested.
            if (room == ToInt(eRoomId::RankStadium)) {
                const AppMenuStatusInfo::stMenuTransInfo info{.data0 = RANK_STADIUM_MENU_FROM_BATTLE};
                mailbox.Add(AppRoomBattle::REQUEST_NAME, AppRoomRankStadium::MAILBOX, 0, info);
            }
            // The screen is covered at once instead of by a timed fade, so the room change does
            // not have to wait.
            AppFadeControl::SetAlpha(1);
            AppRoomManager::GetInstance().ChangeRoom(room);
            AppNetContainerStatusManager::Instance().RequestDisactivateNet();
            m_Rno = RNO_DONE;
            break;
        }
        default: break;
    }
    AppBattleSectionBase::Execution();
}
