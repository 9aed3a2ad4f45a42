#include "menus/home/AppMenuHomeNotice.h"

#include "app/AppApplicationManager.h"
#include "engine/scene/Fields.h"
#include "menus/home/AppMenuHomeControl.h"
#include "ui/button/AppButtonEventManager.h"

REGISTER_TYPE(AppMenuHomeNotice);
REGISTER_TYPE(AppMenuHomeComeBack);

void AppMenuHomeSidePanel::Describe(Fields<AppMenuHomeSidePanel>& fields) {
    fields.Add("CANCEL_BUTTON", &AppMenuHomeSidePanel::CANCEL_BUTTON);
}

void AppMenuHomeSidePanel::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitButtonEvent(m_button_group, false);
    if (CANCEL_BUTTON) {
        AppButtonEventManager::Instance().RegistButton(m_button_group, ToInt(eButtonID::Cancel), CANCEL_BUTTON);
    }
    CallOnStandby(this);
}

void AppMenuHomeSidePanel::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    SetRno(0, 0, 0);
    CallOnInitialized(this);
}

void AppMenuHomeSidePanel::Disp() {
    AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::PopupMenu, m_button_group,
                                                       CANCEL_BUTTON, false);
    SetActive(true);
}

void AppMenuHomeSidePanel::Hide() {
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::PopupMenu);
    SetActive(false);
}

void AppMenuHomeSidePanel::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (!CANCEL_BUTTON || info.button != CANCEL_BUTTON) return;
    CallOnEvent(
        stEventInfo{ToInt(AppMenuHomeControl::eEventID::ChangeMenu), nullptr, AppMenuHomeControl::eMenuID::HomeMenu});
}

void AppMenuHomeSidePanel::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(m_button_group);
    AppScriptBaseMenuExtend::MenuEndRelease();
}
