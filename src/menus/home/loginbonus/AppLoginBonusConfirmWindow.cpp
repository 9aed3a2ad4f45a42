/*
 * Shows the reward pop-up that follows a press on a login-bonus window. Show unpacks the settings
 * from the std::any, opens the base pop-up, ties the close button and the back key to one button
 * group, and then fills in title, icon and message. A press gives up the back key and hides the
 * pop-up. The button group outlives a hide and goes only in Release.
 */
#include "menus/home/loginbonus/AppLoginBonusConfirmWindow.h"

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "base/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/home/loginbonus/AppLoginBonusDayIconComponent.h"
#include "net/http/requests/LoginBonusRequests.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppLoginBonusConfirmWindow);

using AppBackKey::eProcessPriId;
using AppDataConst::eLogboType;

namespace {

constexpr int TEXT_RECEIVED = 3708;

// 0 means that there is no title for the type; SetContent then leaves the title text as it is.
int GetTitleText(eLogboType type) {
    switch (type) {
        case eLogboType::Cat101: return 3704;
        case eLogboType::Cat201: return 3706;
        case eLogboType::Cat202: return 3707;
        case eLogboType::Cat301: return 3705;
    }
    return 0;
}

} // namespace

void AppLoginBonusConfirmWindow::Describe(Fields<AppLoginBonusConfirmWindow>& fields) {
    fields.Inherit<AppPopupBase>();
    fields.Add("TITLE_TEXT", &AppLoginBonusConfirmWindow::TITLE_TEXT);
    fields.Add("ICON_COM", &AppLoginBonusConfirmWindow::ICON_COM);
    fields.Add("MESSAGE_TEXT", &AppLoginBonusConfirmWindow::MESSAGE_TEXT);
    fields.Add("CLOSE_BTN", &AppLoginBonusConfirmWindow::CLOSE_BTN);
}

void AppLoginBonusConfirmWindow::Show(std::any data, Callback on_close, eFilterType filter_type,
                                      eRectTransformType trans_type) {
    // The pointer form of any_cast gives null for another type instead of throwing. The std::any
    // must hold exactly a stSettingInfo, otherwise Show returns before the base sees the call and
    // on_close is not taken over.
    const auto* setting = std::any_cast<stSettingInfo>(&data);
    if (!setting) return;
    m_setting_info = *setting;
    AppPopupBase::Show(data, std::move(on_close), filter_type, trans_type);
    InitCloseButton();
    if (CLOSE_BTN) {
        AppApplicationManager::RegistBackKeyCallbackButton(eProcessPriId::LimitFreePopup, BUTTON_GROUP,
                                                           CLOSE_BTN->GetSceneObject(), false);
    }
    SetContent();
}

void AppLoginBonusConfirmWindow::InitCloseButton() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // The group remains after a hide, so a second Show finds it and does not register the button
    // twice.
    if (!CLOSE_BTN || hub.IsRegistGroupPri(BUTTON_GROUP)) return;
    hub.CreateGroup(BUTTON_GROUP, Bind(this, &AppLoginBonusConfirmWindow::OnSelectButtonEvent));
    hub.RegistButton(BUTTON_GROUP, ToInt(eButtonID::Close), CLOSE_BTN->GetSceneObject());
}

void AppLoginBonusConfirmWindow::SetContent() {
    if (const int title = GetTitleText(m_setting_info.type); title && TITLE_TEXT) {
        TITLE_TEXT->SetText(AppLocalize::GetMsg(title));
    }
    // The icon component ignores a null day, so this needs no check of its own.
    if (ICON_COM) ICON_COM->Initialize(m_setting_info.data);

    // Without today's day there is no reward to name.
    const auto& day = m_setting_info.data;
    if (!MESSAGE_TEXT || !day || !day->GetMasterData()) return;
    const auto& item = day->GetMasterData()->GetItemData();
    // The item's name and its formatted amount form one string, which is put into the localized
    // sentence as its single argument.
    const std::string reward = AppMenuItemHelper::GetItemName(item) +
                               AppMenuHelper::NumFormatByMarkItem(item->GetItemKind(), item->GetItemAmount(), false);
    MESSAGE_TEXT->SetText(Format(AppLocalize::GetMsg(TEXT_RECEIVED), reward));
}

void AppLoginBonusConfirmWindow::OnSelectButtonEvent(AppButtonEvent::stEventInfo) {
    // The back key is let go before the pop-up hides, so that it no longer leads to a button that
    // is out of sight.
    AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::LimitFreePopup);
    Hide();
}

void AppLoginBonusConfirmWindow::Release() {
    AppPopupBase::Release();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    // The back-key entry belongs to a priority, not to this window. After a normal close another
    // window may hold it, so it is released only while it still names this button group.
    const auto held = AppApplicationManager::GetRegistBackKeyCallbackInfo(eProcessPriId::LimitFreePopup);
    if (held.btnInfo.gpPri == BUTTON_GROUP)
        AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::LimitFreePopup);
}
