/*
 * Puts up a popup from which the room's number is shared, and reports what was tapped through two
 * callbacks. Show stores the callbacks, builds the buttons and moves the window into the menu
 * layer; HideEndCallback undoes the last two steps. A share first asks the net container to hold
 * the connection through the suspend, then opens the messenger, and OnAppPaused withdraws that
 * request on return.
 */
#include "menus/training/AppInvitationWindow.h"

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "base/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/MenuButtons.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "platform/AppSNSAccess.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFilterControl.h"

REGISTER_TYPE(AppInvitationWindow);

namespace {

using Back = AppFilterControl::eBackFilterFlgID;

constexpr int TEXT_SHARE_TWITTER = 1323;
constexpr int TEXT_SHARE_LINE = 1324;

} // namespace

void AppInvitationWindow::Describe(Fields<AppInvitationWindow>& fields) {
    fields.Inherit<AppPopupBase>();
    fields.Add("LINE_BTN_OBJ", &AppInvitationWindow::LINE_BTN_OBJ);
    fields.Add("TWITTER_BTN_OBJ", &AppInvitationWindow::TWITTER_BTN_OBJ);
    fields.Add("CLOSE_BUTTON", &AppInvitationWindow::CLOSE_BUTTON);
}

void AppInvitationWindow::OnCreate() {
    AppPopupBase::OnCreate();
    // Registered for the object's whole life and not just from Show to hide, so the return from
    // the share page is noticed even when the click callback has closed the window by then.
    AppApplicationManager::RegistOnAppPausedCallback(Bind(this, &AppInvitationWindow::OnAppPaused), false);
}

void AppInvitationWindow::OnDeleted() {
    AppPopupBase::OnDeleted();
    AppApplicationManager::UnRegistOnAppPausedCallback(Bind(this, &AppInvitationWindow::OnAppPaused), false);
}

void AppInvitationWindow::Show(Callback on_click, Callback on_end) {
    m_click_callback = std::move(on_click);
    m_end_callback = std::move(on_end);
    InitButtons();
    // Read before AttachMenu moves the window; HideEndCallback needs it to put the window back.
    m_parent = GetSceneObject()->GetParent();
    AppFilterControl::AttachMenu(GetSceneObject(), AppUIHelper::eRectTransformType::TypeMax);
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::Normal);
    AppApplicationManager::RegistBackKeyCallback(AppBackKey::eProcessPriId::Popup,
                                                 Bind(this, &AppInvitationWindow::OnBackKey));
    AppPopupBase::Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppInvitationWindow::InitButtons() {
    // The order of the buttons has to follow eButtonID, as OnSelectButton casts the priority back:
    // the second button is 1, Twitter.
    CreateButtonGroup(BUTTON_GROUP, Bind(this, &AppInvitationWindow::OnSelectButton),
                      {LINE_BTN_OBJ, TWITTER_BTN_OBJ, CLOSE_BUTTON});
}

void AppInvitationWindow::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    const auto id = static_cast<eButtonID>(info.priority);
    if (id == eButtonID::Close) {
        if (m_end_callback.IsAlive()) m_end_callback();
        return;
    }
    Share(id);
    // Once an opening: the lobby closes the window in it.
    if (const Callback click = std::exchange(m_click_callback, {}); click.IsAlive()) click();
}

std::string AppInvitationWindow::GetShareText(int text_id) {
    AppNetContainerStatusManager& net = AppNetContainerStatusManager::Instance();
    const int room_id = net.IsActivateNet() ? net.GetInputRoomID() : -1;
    const std::string format = AppLocalize::GetMsg(text_id);
    return format.empty() ? "" : Format(format, AppMenuHelper::BattleRoomIDToString(room_id));
}

void AppInvitationWindow::Share(eButtonID target) {
    const std::string text = GetShareText(target == eButtonID::Line ? TEXT_SHARE_LINE : TEXT_SHARE_TWITTER);
    // Leaves before the flag is set: with no page opened there is no return on which OnAppPaused
    // would clear it.
    if (text.empty()) return;
    // The share page sends the game to the background, which would end the connection.
    AppNetContainer::GetInstance().SetAvoidDisconnectAtSuspendMode(true);
    if (target == eButtonID::Line) {
        AppSNSAccess::OpenLine(text);
    } else {
        AppSNSAccess::OpenTwitter(text);
    }
}

// Does the same as the close button; false means there was no live callback to run.
bool AppInvitationWindow::OnBackKey() {
    if (!m_end_callback.IsAlive()) return false;
    m_end_callback();
    return true;
}

void AppInvitationWindow::OnAppPaused(bool pause_status) {
    // Only the return clears the flag; clearing it on the pause itself would drop the protection
    // just when it is needed.
    if (!pause_status) AppNetContainer::GetInstance().SetAvoidDisconnectAtSuspendMode(false);
}

void AppInvitationWindow::HideEndCallback() {
    AppFilterControl::HideBackFilter(Back::Normal);
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Popup);
    AppFilterControl::DetachMenu(GetSceneObject());
    if (m_parent) GetSceneObject()->SetParent(m_parent, false);
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
}
