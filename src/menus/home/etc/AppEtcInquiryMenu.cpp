#include "menus/home/etc/AppEtcInquiryMenu.h"

#include "app/AppApplicationManager.h"
#include "base/Digest.h"
#include "base/Format.h"
#include "engine/device/Device.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "platform/AppAchieveHelper.h"
#include "platform/AppDevice.h"
#include "platform/AppWebView.h"
#include "platform/AppWebViewPopup.h"
#include "schema/AppDataConst.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppEtcInquiryMenu);

using AppBackKey::eProcessPriId;
using eButtonID = AppEtcInquiryMenu::eButtonID;

namespace {

constexpr int TEXT_TITLE = 1008;
constexpr int TEXT_DETAIL = 1009;

constexpr char IDENTITY_QUERY[] = "dev_type={0}&uuid={1}&android_id={2}&native_account_ident={3}";

} // namespace

void AppEtcInquiryMenu::Describe(Fields<AppEtcInquiryMenu>& fields) {
    using W = AppEtcInquiryMenu;
    fields.Inherit<AppPopupBase>();
    fields.Add("TITLE_TEXT_COM", &W::TITLE_TEXT_COM);
    fields.Add("DETAIL_TEXT_COM", &W::DETAIL_TEXT_COM);
    fields.Add("ABOUT_GAME_BUTTON_OBJ", &W::ABOUT_GAME_BUTTON_OBJ);
    fields.Add("ABOUT_USER_DATA_BUTTON_OBJ", &W::ABOUT_USER_DATA_BUTTON_OBJ);
    fields.Add("CLOSE_BUTTON_OBJ", &W::CLOSE_BUTTON_OBJ);
}

void AppEtcInquiryMenu::Show(OnClick callback) {
    m_button_click_callback = std::move(callback);
    SetText(AppLocalize::GetMsg(TEXT_TITLE), AppLocalize::GetMsg(TEXT_DETAIL));

    auto& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(MENU_BUTTON_PRI);
    hub.CreateGroup(MENU_BUTTON_PRI, Bind(this, &AppEtcInquiryMenu::OnSelectButton));
    const std::pair<Ref<SceneObject>, eButtonID> buttons[] = {{ABOUT_GAME_BUTTON_OBJ, eButtonID::AboutGame},
                                                              {ABOUT_USER_DATA_BUTTON_OBJ, eButtonID::AboutUserData},
                                                              {CLOSE_BUTTON_OBJ, eButtonID::Close}};
    for (const auto& [button, id] : buttons) {
        if (button) hub.RegistButton(MENU_BUTTON_PRI, ToInt(id), button);
    }
    if (CLOSE_BUTTON_OBJ) {
        AppApplicationManager::RegistBackKeyCallbackButton(eProcessPriId::PopupMenu, MENU_BUTTON_PRI, CLOSE_BUTTON_OBJ,
                                                           false);
    }
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, AppFilterControl::eBackFilterFlgID::Normal);
    GetSceneObject()->SetActive(true);
    AppPopupBase::Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppEtcInquiryMenu::SetText(const std::string& title, const std::string& detail) {
    if (TITLE_TEXT_COM) TITLE_TEXT_COM->SetText(title);
    if (DETAIL_TEXT_COM) DETAIL_TEXT_COM->SetText(detail, true);
}

std::string AppEtcInquiryMenu::GetUserIdentifyURL() {
    const AppDevice& device = AppDevice::GetInstance();
    const AppAchieveHelper& games = AppAchieveHelper::GetInstance();
    return Format(IDENTITY_QUERY, ToInt(AppDataConst::eDevType::Android), ToHex(Sha256(device.GetUuid())),
                  device.GetAndroidId(), games.IsLogin() ? games.GetSocialUserId() : "");
}

std::string AppEtcInquiryMenu::GetInquiryGameURL() {
    return AppLocalDbUtil::GetCustomUrl("[api_base_url]/web_Inquiry_Game?" + GetUserIdentifyURL());
}

std::string AppEtcInquiryMenu::GetInquiryAccountURL() {
    return AppLocalDbUtil::GetCustomUrl("[api_base_url]/web_Inquiry_Account?" + GetUserIdentifyURL());
}

void AppEtcInquiryMenu::OpenWebView(const std::string& url) {
    if (const Ref<AppWebViewPopup> page = AppWebView::GetWebViewComponent()) {
        page->Show(url, nullptr, eFilterType::Alpha, eRectTransformType::StretchFill, nullptr);
    }
}

void AppEtcInquiryMenu::OpenURL(const std::string& url) {
    Device::Get().OpenUrl(url);
}

void AppEtcInquiryMenu::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    switch (eButtonID(info.priority)) {
        case eButtonID::AboutGame: return OpenWebView(GetInquiryGameURL());
        case eButtonID::AboutUserData: return OpenWebView(GetInquiryAccountURL());
        case eButtonID::Close:
            if (m_button_click_callback) m_button_click_callback(eButtonID::Close);
            return;
    }
}

void AppEtcInquiryMenu::HideEndCallback() {
    GetSceneObject()->SetActive(false);
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
    const auto held = AppApplicationManager::GetRegistBackKeyCallbackInfo(eProcessPriId::PopupMenu);
    if (held.btnInfo.gpPri == MENU_BUTTON_PRI) AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::PopupMenu);
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
}
