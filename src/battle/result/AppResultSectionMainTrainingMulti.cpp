/*
 * Drives the result of a training battle between players and, alongside it, the reopening of their
 * network room. The ranking plates are made once at the start, while Execution keeps matching the
 * next button to the room's trans_battle flag. The host clears that flag through SendNetRoomData,
 * and OnSendRoomData ends the wait or drops the connection. Pressing Next moves on to the end
 * section a single time.
 */
#include "battle/result/AppResultSectionMainTrainingMulti.h"

#include "base/Format.h"
#include "battle/result/AppResultControl.h"
#include "battle/result/AppResultRankingPlates.h"
#include "engine/scene/SceneObject.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"

namespace {

using Front = AppFilterControl::eBackFilterFlgID;

/// The end section's place in the result flow: loading, main, end, error.
constexpr int END_SECTION = 2;

constexpr int TEXT_CONNECTION_ERROR = 104;

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

} // namespace

AppResultSectionMainTrainingMulti::AppResultSectionMainTrainingMulti(Ref<AppResultControlBase> control,
                                                                     stBattleResultInfo info,
                                                                     std::shared_ptr<const AppBattleSetting> setting)
    : AppResultSectionMainBase(control),
      m_setting(std::move(setting)),
      m_info(std::move(info)),
      m_menu_com_result(control.As<AppResultControl>()) {}

void AppResultSectionMainTrainingMulti::InitializeExecution() {
    AppResultSectionMainBase::InitializeExecution();
    AppButtonEventManager::Instance().SetActiveButtonWork(true);
    // Without the control no plates are made; Execution and Terminate both allow for that.
    if (!m_menu_com_result) return;
    m_menu_com_result->HiddenNextButton();
    m_menu_com_result->HiddenContinueButton();
    m_menu_com_result->GetSceneObject()->SetActive(true);
    m_menu_com_result->ShowRankingList();

    // Reset before PreparationNextBattle, because SendNetRoomData refuses to send while it is set.
    m_is_send_room_data = false;
    m_plates = Make<AppResultRankingPlates>();
    PreparationNextBattle();
    UpdateNextButtonStyle();
    m_plates->Listen(LISTENER_NAME);
    m_plates->Create(m_info, m_setting,
                     {.origin = m_menu_com_result->GetRankObjectOrigin(),
                      .parent = m_menu_com_result->GetScoreObjectParent(),
                      .on_shown = Bind(this, &AppResultSectionMainTrainingMulti::OnPlatesShown)});
    // The plates know this once Create has run. From then on the next button no longer waits for
    // the room.
    m_is_own_retire = m_plates->IsOwnRetire();
    // Stored in the base section's list, which its Dispose releases, so the sprites outlast the
    // plates' Release in Terminate.
    m_use_sprite_list = m_plates->TakeUsedSprites();
}

void AppResultSectionMainTrainingMulti::OnPlatesShown() {
    if (m_menu_com_result) m_menu_com_result->ShowNextButton();
}

// The way on

void AppResultSectionMainTrainingMulti::PreparationNextBattle() {
    if (!NetStatus().IsActivateNet() || m_is_own_retire) return;
    // The standby state is changed before the member data goes out, so that the others receive the
    // new value.
    NetStatus().SetMemberDataStandby(false);
    NetStatus().SendSelfMemberData({});
    SendNetRoomData();
}

void AppResultSectionMainTrainingMulti::SendNetRoomData() {
    // Sending is the host's task, one message at a time; a retired player takes no part in the
    // next battle.
    if (m_is_send_room_data || m_is_own_retire || !NetStatus().IsHost()) return;
    AppNetRoomData* const room_data = NetStatus().GetRoomData();
    // A host without room data cannot open the room again, so it gives up the connection instead.
    if (!room_data) return NetStatus().RequestDisactivateNet();
    room_data->data.trans_battle = false;
    // Set before the send: a reply arriving within the call clears it in OnSendRoomData, and
    // setting it afterwards would block the button for good.
    m_is_send_room_data = true;
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Clear, Front::Http, "", true, false);
    NetStatus().SendRoomData(Bind(this, &AppResultSectionMainTrainingMulti::OnSendRoomData));
}

void AppResultSectionMainTrainingMulti::OnSendRoomData(int result) {
    // Cleared on success and failure alike, together with the filter that SendNetRoomData put up.
    m_is_send_room_data = false;
    AppFilterControl::HideBackFilter(Front::Http);
    // Zero means success. Any other result closes the connection, after which
    // UpdateNextButtonStyle lets the player leave without the room.
    if (result == 0) return;
    NetStatus().RequestDisactivateNet();
    AppMessageBox::ShowYes("", Format(AppLocalize::GetMsg(TEXT_CONNECTION_ERROR), ""),
                           Bind(this, &AppResultSectionMainTrainingMulti::OnEndMessageBoxSendRoomData));
}

void AppResultSectionMainTrainingMulti::OnEndMessageBoxSendRoomData(AppMessageBoxButton::eButtonID) {
    AppMessageBox::HideAll();
}

void AppResultSectionMainTrainingMulti::UpdateNextButtonStyle() {
    if (!m_menu_com_result) return;
    // Offline or retired players need not wait for anyone. For a connected guest, trans_battle
    // true gives a disabled button, and the host's update to false enables it.
    if (!NetStatus().IsActivateNet() || m_is_own_retire) return m_menu_com_result->SetEnableNextButton(true);
    if (m_is_send_room_data) return m_menu_com_result->SetEnableNextButton(false);
    const AppNetRoomData* room_data = NetStatus().GetRoomData();
    if (!room_data) return m_menu_com_result->SetEnableNextButton(false);
    m_menu_com_result->SetEnableNextButton(!room_data->data.trans_battle);
    // The host still sees the flag set when no send has cleared it, so it sends again; the check
    // for a running send above prevents doubles.
    if (room_data->data.trans_battle && NetStatus().IsHost()) SendNetRoomData();
}

void AppResultSectionMainTrainingMulti::Execution() {
    if (!m_is_selected && m_menu_com_result) {
        if (m_menu_com_result->IsNextButtonSelected()) {
            // A retired player leaves the realtime room at this point, not when the result opens.
            if (m_is_own_retire) NetStatus().RequestDisactivateNet();
            RequestChangeSection(END_SECTION);
            m_is_selected = true;
        } else {
            // Asked again on each run until Next is chosen, since the room data can change through
            // other players.
            UpdateNextButtonStyle();
        }
    }
    // Outside the check above, so the plates keep running after the choice.
    if (m_plates) m_plates->Execution();
}

void AppResultSectionMainTrainingMulti::Terminate() {
    AppResultSectionMainBase::Terminate();
    if (m_plates) m_plates->Release();
    m_menu_com_result = nullptr;
    m_setting = nullptr;
}
