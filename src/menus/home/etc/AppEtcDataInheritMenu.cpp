#include "menus/home/etc/AppEtcDataInheritMenu.h"

#include "app/AppApplicationManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "net/http/requests/TransferRequests.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppEtcDataInheritMenu);

using AppBackKey::eProcessPriId;
using eButtonID = AppEtcDataInheritMenu::eButtonID;

void AppEtcDataInheritMenu::Describe(Fields<AppEtcDataInheritMenu>& fields) {
    using W = AppEtcDataInheritMenu;
    fields.Inherit<AppPopupBase>();
    fields.Add("TITLE_TEXT_COM", &W::TITLE_TEXT_COM);
    fields.Add("DETAIL_TEXT_COM", &W::DETAIL_TEXT_COM);
    fields.Add("DATA_INHERIT_BUTTON_OBJ", &W::DATA_INHERIT_BUTTON_OBJ);
    fields.Add("DATA_INHERIT_TEXT_COM", &W::DATA_INHERIT_TEXT_COM);
    fields.Add("ATTENTION_TEXT_COM", &W::ATTENTION_TEXT_COM);
    fields.Add("CLOSE_BUTTON_OBJ", &W::CLOSE_BUTTON_OBJ);
}

void AppEtcDataInheritMenu::Open(Callback on_back, Callback on_next, Callback on_error,
                                 std::shared_ptr<AppMenuHttpReqTransitInfoFlow> req_com) {
    m_setting_info = {std::move(on_back), std::move(on_next), std::move(on_error), std::move(req_com)};
    auto& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(MENU_BUTTON_PRI);
    hub.CreateGroup(MENU_BUTTON_PRI, Bind(this, &AppEtcDataInheritMenu::OnSelectButton));
    if (DATA_INHERIT_BUTTON_OBJ)
        hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::DataInherit), DATA_INHERIT_BUTTON_OBJ);
    if (CLOSE_BUTTON_OBJ) {
        hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::Close), CLOSE_BUTTON_OBJ);
        AppApplicationManager::RegistBackKeyCallbackButton(eProcessPriId::PopupMenu, MENU_BUTTON_PRI, CLOSE_BUTTON_OBJ,
                                                           false);
    }
    GetSceneObject()->SetActive(true);
    AppPopupBase::Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppEtcDataInheritMenu::SetText(const std::string& title, const std::string& detail, const std::string& btn_text,
                                    const std::string& attention_text) {
    if (TITLE_TEXT_COM) TITLE_TEXT_COM->SetText(title);
    if (DETAIL_TEXT_COM) DETAIL_TEXT_COM->SetText(detail, true);
    if (DATA_INHERIT_TEXT_COM) DATA_INHERIT_TEXT_COM->SetText(btn_text);
    if (ATTENTION_TEXT_COM) ATTENTION_TEXT_COM->SetText(attention_text, true);
}

void AppEtcDataInheritMenu::CloseThen(Callback next) {
    Hide(std::move(next));
}

void AppEtcDataInheritMenu::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    const auto id = eButtonID(info.priority);
    const auto& flow = m_setting_info.req_com;
    if (id != eButtonID::DataInherit || !flow) return CloseThen(m_setting_info.on_back);

    const auto on_success = [this](const std::string&, const std::any&) { CloseThen(m_setting_info.on_next); };
    const auto on_error = [this](const std::string&, const std::any&) { CloseThen(m_setting_info.on_error); };
    flow->Request(Bind(this, on_success), Bind(this, on_error));
}

void AppEtcDataInheritMenu::HideEndCallback() {
    GetSceneObject()->SetActive(false);
    const auto held = AppApplicationManager::GetRegistBackKeyCallbackInfo(eProcessPriId::PopupMenu);
    if (held.btnInfo.gpPri == MENU_BUTTON_PRI) AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::PopupMenu);
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
}
