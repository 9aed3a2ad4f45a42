/*
 * Runs a convention final's room on top of the base lobby, changing only what differs: who sees
 * the number and the buttons, the rules panel, the regulation window and the way a lost connection
 * ends the lobby. What a user sees and may press hangs on the user type in the shared hand-over
 * state, which also holds the rules being edited. The frame handler looks for a network error
 * before the base lobby gets its turn, so an error stops the base's work in the statuses that are
 * watched. The regulation window is fetched on its first opening, kept between openings and given
 * back on release.
 */
#include "menus/convention/AppMenuConventionFinalLobby.h"

#include "app/cache/AppShareCacheObject.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/convention/AppConventionBattleRegulationWindow.h"
#include "menus/convention/AppMenuConventionControl.h"
#include "net/realtime/AppNetParams.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuConventionFinalLobby);

namespace {

using Lobby = AppMenuConventionFinalLobby;
using eStatusID = AppMenuMultiLobby::eStatusID;
using eButtonID = AppMenuMultiLobby::eButtonID;
using eEventID = AppMenuRankedControlBase::eEventID;
using eButtonMode = AppButtonStyleComponent::eButtonMode;
using Back = AppFilterControl::eBackFilterFlgID;

constexpr int TEXT_PUBLIC = 2317;
constexpr int TEXT_PRIVATE = 2318;

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

AppMenuStatusInfo& HandOver() {
    return AppMenuStatusInfo::Instance();
}

// A label that is not set is skipped, so a blueprint without one of the texts still works.
void SetText(const Ref<vqGui::AppTextComponent>& text, const std::string& value) {
    if (text) text->SetText(value);
}

} // namespace

void Lobby::Describe(Fields<Lobby>& fields) {
    fields.Inherit<AppMenuMultiLobby>();
    fields.Add("ID_PANEL", &Lobby::ID_PANEL);
    fields.Add("MEMBER_MAX_TEXT", &Lobby::MEMBER_MAX_TEXT);
    fields.Add("PUBLIC_RULE_TEXT", &Lobby::PUBLIC_RULE_TEXT);
}

bool Lobby::IsAdministrator() {
    return HandOver().m_convention_info.user_type == AppMenuConst::eConventionUserType::Admini;
}

void Lobby::SetRoomIDPanel(int room_id) {
    // Players come by the number, which the administrator alone is shown, to pass on.
    if (ID_PANEL) ID_PANEL->SetActive(IsAdministrator());
    // The base call runs for everyone, also when the panel has just been hidden. It must stay
    // qualified, since a plain call would come back to this override.
    AppMenuMultiLobby::SetRoomIDPanel(room_id);
}

int Lobby::GetTransMenuEventId() const {
    return ToInt(eEventID::TransMenu);
}

int Lobby::GetBattleStartEventId() const {
    return ToInt(eEventID::BattleStart);
}

bool Lobby::IsOwnControl(const std::type_info& type) const {
    // The comparison is exact: a class derived from the control would not count as the own
    // control.
    return type == typeid(AppMenuConventionControl);
}

void Lobby::FillBattleSetting(AppBattleSetting& setting) const {
    // The final counts in the convention that its home was opened for: its end is reported with that convention.
    HandOver().SetConventionBattleSettingFromRoomData(setting, HandOver().m_convention_info.GetCompeID());
}

// The rules and the buttons

void Lobby::UpdateRuleInfo() {
    InitBattleRulePanel(NetStatus().GetParamRoomSetting());
}

// With null settings the maximum is shown as an empty label, while the public or private text is
// still filled from the hand-over state.
void Lobby::InitBattleRulePanel(const AppParamRoomSetting* settings) {
    // The qualified call is essential: this class's UpdateRuleInfo calls InitBattleRulePanel, so a
    // virtual call here would recurse without end.
    AppMenuMultiLobby::UpdateRuleInfo();
    // Every member reads the room's own maximum: only its maker's hand-over state knows the number chosen.
    SetText(MEMBER_MAX_TEXT, settings ? std::to_string(settings->m_btl_member_max) : "");
    const bool is_open = HandOver().m_battle_info.rule_info.is_open;
    SetText(PUBLIC_RULE_TEXT, AppLocalize::GetMsg(is_open ? TEXT_PUBLIC : TEXT_PRIVATE));
}

void Lobby::UpdateButtonStyles() {
    const bool admin = IsAdministrator();
    for (const Ref<AppButton>& button : {BATTLE_START_BUTTON, CHANGE_STAGE_BUTTON, CHANGE_REGULATION_BUTTON}) {
        if (button) button->GetSceneObject()->SetActive(admin);
    }
    // For everyone else the three buttons are already hidden, so their styles need no work.
    if (!admin) return;
    UpdateBattleStartButtonStyle();
    // These two stay enabled for the administrator whatever the members do; only the start button
    // depends on their state.
    for (const eButtonID id : {eButtonID::ChangeStage, eButtonID::ChangeRegulation}) {
        AppButtonEventManager::Instance().ButtonStyleEvent().SetButtonModeColorEnable(BUTTON_GROUP, ToInt(id), true,
                                                                                      eButtonMode::Positive, false);
    }
}

// All four conditions must hold: the own member exists, more than one member is there, the sync
// state is 0 and everyone stands by. With two members of whom one is not ready, IsAllStandby fails
// and the button turns Negative and disabled. The own member is tested first, so without it the
// other checks are not made.
void Lobby::UpdateBattleStartButtonStyle() {
    const bool can_start =
        m_net_member_self && NetStatus().IsMemberMoreThanOne() && NetStatus().GetNowSyncState() == 0 && IsAllStandby();
    AppButtonEventManager::Instance().ButtonStyleEvent().SetButtonModeColorEnable(
        BUTTON_GROUP, ToInt(eButtonID::StartBattle), can_start,
        can_start ? eButtonMode::Positive : eButtonMode::Negative, false);
}

// Returns false when the window's object or its component can't be had, and then neither window
// nor filter is shown. Later openings skip the fetching and attaching and go straight to Show.
bool Lobby::OpenRegulationWindow() {
    if (!m_regulation_window_obj) {
        m_regulation_window_obj = AppShareCacheObject::Instance().GetObject(REGULATION_WINDOW_PATH);
        if (!m_regulation_window_obj) return false;
        m_regulation_window_com = m_regulation_window_obj->GetComponent<AppConventionBattleRegulationWindow>();
        if (!m_regulation_window_com) {
            // An object without the component is given back and the member emptied, so that the
            // next attempt fetches again and never reaches Show with a null component.
            AppShareCacheObject::Instance().DeleteObject(std::exchange(m_regulation_window_obj, nullptr));
            return false;
        }
        AppFilterControl::AttachMenu(m_regulation_window_obj, AppUIHelper::eRectTransformType::StretchFill);
    }
    m_regulation_window_com->Show(Bind(this, &Lobby::OnCloseRegulationWindow));
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, Back::NormalMost);
    return true;
}

void Lobby::OnCloseRegulationWindow(bool success) {
    // The stock and the life travel in the room's data, which the decision of the window does not send.
    const auto& rules = HandOver().m_battle_info.rule_info;
    // Compared before the base handler runs, so the result does not depend on what that does with
    // the window or the rules. If the stock was 3 and is now 4, the room's data is sent after the
    // base has finished; if the window ends without success, nothing is sent, whatever the values.
    const bool data_changed = success && m_regulation_window_com &&
                              (rules.stock != m_regulation_window_com->GetBeforeRule().stock ||
                               rules.life != m_regulation_window_com->GetBeforeRule().life);
    AppMenuMultiLobby::OnCloseRegulationWindow(success);
    if (data_changed) SendRoomData();
}

void Lobby::HideRegulationWindow() {
    if (m_regulation_window_com) m_regulation_window_com->Hide();
}

void Lobby::ReleaseRegulationWindow() {
    // The component is released while its object still exists. Both members are null afterwards,
    // so a second call does nothing and the next opening fetches the window anew.
    if (m_regulation_window_com) m_regulation_window_com->Release();
    m_regulation_window_com = nullptr;
    if (m_regulation_window_obj)
        AppShareCacheObject::Instance().DeleteObject(std::exchange(m_regulation_window_obj, nullptr));
}

// The realtime connection

void Lobby::OnFrame() {
    const eStatusID status = GetStatus();
    // In any other status an error is left alone and the base frame runs as usual.
    const bool watches = status == eStatusID::Active || status == eStatusID::ChangeRegulation ||
                         status == eStatusID::IsKickMember || status == eStatusID::NetworkError;
    if (watches && CheckNetworkError()) return;
    AppMenuMultiLobby::OnFrame();
}

// Returns true for as long as there is an error, even while it only waits, and so keeps the base
// frame from running.
bool Lobby::CheckNetworkError() {
    AppNetContainerStatusManager& net = NetStatus();
    if (!net.IsNetworkError()) return false;
    if (net.IsDisplayedErrMessage()) {
        // The message has already been displayed, so the lobby ends without another one. While
        // another menu process is busy the end is put off, and a later frame tries again.
        if (!AppNetContainerStatusManager::IsMenuOtherProcess()) OnEndMessageBoxNetworkError();
        return true;
    }
    // The check is repeated while the error lasts, so this test keeps a message that is still open
    // from being shown again.
    if (!net.IsNowShowErrMessage())
        net.ShowFirstErrMessage(Bind(this, [this](AppMessageBoxButton::eButtonID) { OnEndMessageBoxNetworkError(); }));
    return true;
}

void Lobby::OnEndMessageBoxNetworkError() {
    // Both the message's button and the frame check lead here, so a lobby that is already hidden
    // must not be ended and returned from twice.
    if (GetStatus() == eStatusID::MenuHide) return;
    EndMenuWork(eStatusID::MenuHide);
    AppFilterControl::HideBackFilter(Back::Normal);
    ClearAndReturn();
}
