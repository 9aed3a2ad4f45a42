/*
 * Fills the mission detail popup and ties its close button to both the button hub and the back
 * key. Show stores the settings and the callback, writes the text, registers the button and then
 * opens the popup through the base class. A press only reports eButtonID::Close to the callback;
 * hiding the window is left to whoever receives it. Once the window is hidden, HideEndCallback
 * gives the registrations back.
 */
#include "menus/home/mission/AppMissionDetailWindow.h"

#include "app/AppApplicationManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMissionDetailWindow);

using AppBackKey::eProcessPriId;

void AppMissionDetailWindow::Describe(Fields<AppMissionDetailWindow>& fields) {
    using W = AppMissionDetailWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("TITLE_TEXT_COM", &W::TITLE_TEXT_COM);
    fields.Add("DETAIL_TEXT_COM", &W::DETAIL_TEXT_COM);
    fields.Add("REST_TIME_TEXT_PARENT", &W::REST_TIME_TEXT_PARENT);
    fields.Add("REST_TIME_TEXT_LIST", &W::REST_TIME_TEXT_LIST);
    fields.Add("CLOSE_BUTTON_OBJ", &W::CLOSE_BUTTON_OBJ);
}

void AppMissionDetailWindow::Show(const stSettingInfo& info, OnButtonClick callback) {
    m_info = info;
    m_button_click_callback = std::move(callback);
    OpenDetailWindow();
    InitButtonEvent();
    AppPopupBase::Show(eFilterType::Alpha, eRectTransformType::StretchFill);
}

void AppMissionDetailWindow::OpenDetailWindow() {
    SetText(m_info.detail, m_info.recieved ? m_info.reward_get_limit : m_info.mission_end_limit);
}

void AppMissionDetailWindow::SetText(const std::string& detail, const std::string&) {
    // The limits stand on the row already; the window tells only what the mission asks.
    if (DETAIL_TEXT_COM) DETAIL_TEXT_COM->SetText(detail, true);
    if (REST_TIME_TEXT_PARENT) REST_TIME_TEXT_PARENT->SetActive(false);
}

void AppMissionDetailWindow::InitButtonEvent() {
    auto& hub = AppButtonEventManager::Instance();
    // Clears a group left by an earlier Show, so that showing the window again does not add to old
    // registrations.
    hub.DeleteGroup(MENU_BUTTON_PRI);
    hub.CreateGroup(MENU_BUTTON_PRI, Bind(this, &AppMissionDetailWindow::OnSelectButtonEvent));
    if (!CLOSE_BUTTON_OBJ) return;
    hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::Close), CLOSE_BUTTON_OBJ->GetSceneObject());
    AppApplicationManager::RegistBackKeyCallbackButton(eProcessPriId::PopupMenu, MENU_BUTTON_PRI,
                                                       CLOSE_BUTTON_OBJ->GetSceneObject(), false);
}

void AppMissionDetailWindow::ReleaseButtonEvent() {
    // The back key entry for PopupMenu is shared with other popups. It is released only while it
    // still belongs to this window's group, or another popup would lose its own.
    const auto held = AppApplicationManager::GetRegistBackKeyCallbackInfo(eProcessPriId::PopupMenu);
    if (held.btnInfo.gpPri == MENU_BUTTON_PRI) AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::PopupMenu);
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
}

void AppMissionDetailWindow::OnSelectButtonEvent(const AppButtonEvent::stEventInfo& info) {
    if (CLOSE_BUTTON_OBJ && info.button == CLOSE_BUTTON_OBJ->GetSceneObject())
        m_button_click_callback(eButtonID::Close);
}

void AppMissionDetailWindow::HideEndCallback() {
    ReleaseButtonEvent();
}
