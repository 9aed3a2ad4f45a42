/*
 * Runs a popup that shows one of three layouts and turns presses on its buttons into a callback or
 * a page. Show records the layout and the callbacks, makes sure that the button group exists and
 * switches on the matching window. OnSelectButtonEvent then decides by layout: contract buttons
 * lead to ShowWebViewPopup, some after a download of the constants table, while the other layouts
 * pass the id to the caller. m_disp_type ties these steps together until HideEndCallback resets
 * it, and Release gives up the button group, the request and the web view.
 */
#include "menus/home/etc/AppEtcPopup.h"

#include "app/AppApplicationManager.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/helper/MenuServices.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "net/http/requests/MasterDataRequests.h"
#include "platform/AppWebViewPopup.h"
#include "schema/AppTableNameDef.h"
#include "storage/db/AppLocalDbUtil.h"
#include "ui/button/AppButtonEventManager.h"

REGISTER_TYPE(AppEtcPopup);

using AppBackKey::eProcessPriId;
using eButtonID = AppEtcPopup::eButtonID;
using eType = AppEtcPopup::eType;

namespace {

constexpr char WEBVIEW_BLUEPRINT[] = "Blueprints/WebView/WebViewWindow";

// Relies on the declaration order of eButtonID: the ids from Contract_Content (6) to
// Contract_Close (12) count, Privacy_Policy (7) among them. An id added for another layout must
// stay outside this range.
bool IsContractButton(eButtonID id) {
    return id >= eButtonID::Contract_Content && id <= eButtonID::Contract_Close;
}

/// The terms whose pages may have moved with the constants, which are fetched again first.
bool WaitsForConstants(eButtonID id) {
    return id == eButtonID::Contract_Content || id == eButtonID::Contract_Jem || id == eButtonID::Contract_Fund ||
           id == eButtonID::Contract_Advertising;
}

} // namespace

void AppEtcPopup::Describe(Fields<AppEtcPopup>& fields) {
    using W = AppEtcPopup;
    fields.Inherit<AppPopupBase>();
    fields.Add("USER_TITLE_NAME_CHANGE_WINDOW", &W::USER_TITLE_NAME_CHANGE_WINDOW);
    fields.Add("USER_NAME_CHANGE_BTN", &W::USER_NAME_CHANGE_BTN);
    fields.Add("USER_TITLE_CHANGE_BTN", &W::USER_TITLE_CHANGE_BTN);
    fields.Add("USER_TITLE_CLOSE_BTN", &W::USER_TITLE_CLOSE_BTN);
    fields.Add("USER_TITLE_NAME_CHANGE_FILTER", &W::USER_TITLE_NAME_CHANGE_FILTER);
    fields.Add("COPYRIGHT_WINDOW", &W::COPYRIGHT_WINDOW);
    fields.Add("COPYRIGHT_CREDIT_BTN", &W::COPYRIGHT_CREDIT_BTN);
    fields.Add("COPYRIGHT_LICENSE_BTN", &W::COPYRIGHT_LICENSE_BTN);
    fields.Add("COPYRIGHT_CLOSE_BTN", &W::COPYRIGHT_CLOSE_BTN);
    fields.Add("COPYRIGHT_FILTER", &W::COPYRIGHT_FILTER);
    fields.Add("CONTRACT_WINDOW", &W::CONTRACT_WINDOW);
    fields.Add("CONTENT_CONTRACT_BTN", &W::CONTENT_CONTRACT_BTN);
    fields.Add("PRIVACY_POLICY_BTN", &W::PRIVACY_POLICY_BTN);
    fields.Add("JEM_CONTRACT_BTN", &W::JEM_CONTRACT_BTN);
    fields.Add("SCTL_BTN", &W::SCTL_BTN);
    fields.Add("FUND_SETTLEMENT_BTN", &W::FUND_SETTLEMENT_BTN);
    fields.Add("ADVERTISING_ID_BTN", &W::ADVERTISING_ID_BTN);
    fields.Add("CONTRACT_CLOSE_BTN", &W::CONTRACT_CLOSE_BTN);
    fields.Add("CONTRACT_FILTER", &W::CONTRACT_FILTER);
    fields.Add("BACK_FILTER", &W::BACK_FILTER);
}

// Replaces both callbacks and picks the window by type. No window is switched off here;
// HideEndCallback does that by m_disp_type, so a layout still open when the type is overwritten
// would stay active.
void AppEtcPopup::Show(eType type, OnClose on_close, OnRequestError req_err_callback) {
    m_disp_type = type;
    m_on_close = std::move(on_close);
    m_req_err_callback = std::move(req_err_callback);
    InitButton();

    Ref<SceneObject> back_key_button;
    if (type == eType::Contract) {
        if (CONTRACT_WINDOW) CONTRACT_WINDOW->SetActive(true);
        if (ADVERTISING_ID_BTN) ADVERTISING_ID_BTN->SetActive(true);
        back_key_button = CONTRACT_CLOSE_BTN;
    } else if (type == eType::Copyright) {
        if (COPYRIGHT_WINDOW) COPYRIGHT_WINDOW->SetActive(true);
        back_key_button = COPYRIGHT_CLOSE_BTN;
    } else if (type == eType::UserTitleChange && USER_TITLE_NAME_CHANGE_WINDOW) {
        USER_TITLE_NAME_CHANGE_WINDOW->SetActive(true);
    }
    // The back key is tied to the layout's close button under BUTTON_PRI, the number that
    // HideEndCallback looks for before it lets the key go.
    if (back_key_button)
        AppApplicationManager::RegistBackKeyCallbackButton(eProcessPriId::Popup, BUTTON_PRI, back_key_button, false);

    AppFilterControl::ShowBackFilter(eFilterType::Alpha, AppFilterControl::eBackFilterFlgID::Normal);
    SetBackFilter(true);
    GetSceneObject()->SetActive(true);
    AppPopupBase::Show({}, nullptr, eFilterType::Alpha, eRectTransformType::Center);
}

// Registers the buttons under their index in the array, which OnSelectButtonEvent reads back as an
// eButtonID. The array must therefore follow the enum: FUND_SETTLEMENT_BTN stands at 10, and so
// does Contract_Fund.
void AppEtcPopup::InitButton() {
    // This comes before the early return, so that a page choice left from an earlier showing is
    // dropped on every Show.
    m_btn_prio = -1;
    auto& hub = AppButtonEventManager::Instance();
    // Hiding keeps the group and Release deletes it, so a second Show reuses the buttons already
    // registered.
    if (hub.IsRegistGroupPri(BUTTON_PRI)) return;
    hub.CreateGroup(BUTTON_PRI, Bind(this, &AppEtcPopup::OnSelectButtonEvent));
    const Ref<SceneObject> buttons[] = {
        USER_NAME_CHANGE_BTN, USER_TITLE_CHANGE_BTN, USER_TITLE_CLOSE_BTN, COPYRIGHT_CREDIT_BTN, COPYRIGHT_LICENSE_BTN,
        COPYRIGHT_CLOSE_BTN,  CONTENT_CONTRACT_BTN,  PRIVACY_POLICY_BTN,   JEM_CONTRACT_BTN,     SCTL_BTN,
        FUND_SETTLEMENT_BTN,  ADVERTISING_ID_BTN,    CONTRACT_CLOSE_BTN};
    for (int id = 0; id < std::ssize(buttons); ++id) {
        // A button absent from the blueprint is skipped, and the later ones keep their ids.
        if (buttons[id]) hub.RegistButton(BUTTON_PRI, id, buttons[id]);
    }
}

void AppEtcPopup::OnSelectButtonEvent(const AppButtonEvent::stEventInfo& info) {
    if (!m_on_close) return;
    const auto id = eButtonID(info.priority);
    // The other two layouts leave the reaction to the caller, and nothing is hidden here.
    if (m_disp_type != eType::Contract) return m_on_close(id);
    if (!IsContractButton(id)) return;
    if (id == eButtonID::Contract_Close) return m_on_close(id);
    // The privacy policy and Contract_SCTL pages open at once, with no download before them.
    if (!WaitsForConstants(id)) return ShowWebViewPopup(id, nullptr);

    // Keeps the choice while the download runs. A second press overwrites it: after 6 and then 8,
    // the first completion opens the page of 8 and puts back -1, and a further completion finds -1
    // and opens nothing.
    m_btn_prio = info.priority;
    if (!m_req_master_dl) m_req_master_dl = Make<AppMenuReqHttpMasterDL>();
    const auto on_end = [this](const std::string&, const std::any&) {
        if (m_btn_prio >= 0) ShowWebViewPopup(eButtonID(std::exchange(m_btn_prio, -1)), nullptr);
    };
    m_req_master_dl->RequestMasterDownload(AppTableNameDef::MASTER_CONSTANT, Bind(this, on_end),
                                           Bind(this, &AppEtcPopup::OnErrEndRequestMasterDL), true);
}

// The path has to begin with a slash, because the prefix ends right after the version mark:
// "/terms/use.html" becomes "[web_base_url]web/[web_ver]/terms/use.html" before GetCustomUrl
// receives it.
std::string AppEtcPopup::GetPageURL(std::string_view path) {
    return AppLocalDbUtil::GetCustomUrl("[web_base_url]web/[web_ver]" + std::string(path));
}

void AppEtcPopup::ShowWebViewPopup(eButtonID id, Callback on_close) {
    // The outside pages are the publisher's, whose addresses are settings.
    switch (id) {
        case eButtonID::Privacy_Policy: return AppMenuHelper::OpenPublisherPage("privacy_policy");
        case eButtonID::Contract_SCTL: return AppMenuHelper::OpenPublisherPage("legal_notice");
        case eButtonID::Contract_Advertising: return AppMenuHelper::OpenPublisherPage("advertising_id");
        default: break;
    }
    // An id that has neither a publisher page nor a path here, such as Contract_Close, ends with a
    // null path and opens nothing.
    const char* path = id == eButtonID::Contract_Content ? "/terms/use.html"
                       : id == eButtonID::Contract_Jem   ? "/terms/gem_use.html"
                       : id == eButtonID::Contract_Fund  ? "/terms/payment_law.html"
                                                         : nullptr;
    if (!path) return;
    // The web view is fetched for the first in-game page and kept for the next ones until Release.
    if (!m_webview_popup_obj) {
        m_webview_popup_obj = AppShareCacheObject::Instance().GetObject(WEBVIEW_BLUEPRINT);
        if (m_webview_popup_obj) m_webview_popup_com = m_webview_popup_obj->GetComponent<AppWebViewPopup>();
    }
    if (!m_webview_popup_com) return;
    // An empty on_close is replaced by a binding that does nothing, so the web view is given a
    // callback in either case.
    m_webview_popup_com->Show(GetPageURL(path), on_close ? on_close : Bind(this, [] {}), eFilterType::None,
                              eRectTransformType::StretchFill, nullptr);
}

// Forgets the waiting page first, so that it can't open after a failure. Only the two results that
// go to the title reach the caller's error callback; on others the popup just stays as it is.
void AppEtcPopup::OnErrEndRequestMasterDL(const std::string& code, const std::any& data) {
    m_btn_prio = -1;
    const auto type = AppHttpResult::GetLocalState(code);
    if (type == AppHttpResult::eCtrlType::ComReqErrToTitle || type == AppHttpResult::eCtrlType::InnerResToTitle) {
        if (m_req_err_callback) m_req_err_callback(code, data);
    }
}

// Max has no filter, and SetActiveFilter takes the null as nothing to switch.
Ref<SceneObject> AppEtcPopup::GetLayoutFilter() const {
    switch (m_disp_type) {
        case eType::Contract: return CONTRACT_FILTER;
        case eType::Copyright: return COPYRIGHT_FILTER;
        case eType::UserTitleChange: return USER_TITLE_NAME_CHANGE_FILTER;
        case eType::Max: return nullptr;
    }
    return nullptr;
}

Ref<SceneObject> AppEtcPopup::GetLayoutWindow() const {
    switch (m_disp_type) {
        case eType::Contract: return CONTRACT_WINDOW;
        case eType::Copyright: return COPYRIGHT_WINDOW;
        case eType::UserTitleChange: return USER_TITLE_NAME_CHANGE_WINDOW;
        case eType::Max: return nullptr;
    }
    return nullptr;
}

void AppEtcPopup::SetActiveFilter(bool state) {
    if (const Ref<SceneObject> filter = GetLayoutFilter()) filter->SetActive(state);
}

void AppEtcPopup::SetBackFilter(bool active) {
    if (BACK_FILTER) BACK_FILTER->SetActive(active);
}

void AppEtcPopup::HideEndCallback() {
    // The window has to be looked up before m_disp_type becomes Max. After that GetLayoutWindow
    // returns null, and the old layout would still be active at the next Show.
    if (const Ref<SceneObject> window = GetLayoutWindow()) window->SetActive(false);
    m_disp_type = eType::Max;
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
    SetBackFilter(false);
    const auto held = AppApplicationManager::GetRegistBackKeyCallbackInfo(eProcessPriId::Popup);
    // The key is released only while this popup's group holds it, so a registration made since by
    // another group is left alone.
    if (held.btnInfo.gpPri == BUTTON_PRI) AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::Popup);
}

void AppEtcPopup::Release() {
    // A download that completes late then finds -1 and opens no page.
    m_btn_prio = -1;
    m_req_err_callback = nullptr;
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRI);
    if (const auto flow = std::exchange(m_req_master_dl, nullptr)) flow->Release();
    // The component is released before its object is handed to DeleteObject, since it belongs to
    // that object. Both members are emptied by the exchange, so a later page fetches the web view
    // anew.
    if (const auto page = std::exchange(m_webview_popup_com, nullptr)) page->Release();
    if (m_webview_popup_obj) AppShareCacheObject::Instance().DeleteObject(std::exchange(m_webview_popup_obj, nullptr));
    AppPopupBase::Release();
}
