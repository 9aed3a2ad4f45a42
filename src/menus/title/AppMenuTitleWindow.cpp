/*
 * Implements the title's menu window, the terms of service window, the maintenance window and the
 * promotion button. Each window registers its buttons as a group under its own number and receives
 * their taps in one handler, and Release deletes that group. The menu answers its owner through
 * the callback given to Show, while taking over an account runs through several steps: the terms
 * if they aren't agreed to yet, then the constants table, then the transfer window. The
 * maintenance window hands taps on its promotion button to the component on that button.
 */
#include "menus/title/AppMenuTitleWindow.h"

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "engine/scene/Fields.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"
#include "menus/MenuBoxes.h"
#include "menus/MenuButtons.h"
#include "menus/home/etc/AppEtcInquiryMenu.h"
#include "menus/title/transfer/AppDataTransitInfoWindow.h"
#include "net/http/requests/MasterDataRequests.h"
#include "net/http/requests/TransferRequests.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "platform/AppWebView.h"
#include "platform/AppWebViewPopup.h"
#include "platform/promotion/Nimbrello.h"
#include "schema/AppTableNameDef.h"
#include "storage/AppConstantContainer.h"
#include "storage/AppLocalize.h"

REGISTER_TYPE(AppMenuTitleWindow);
REGISTER_TYPE(AppMenuTitleTOSWindow);
REGISTER_TYPE(AppMaintenanceWindow);
REGISTER_TYPE(AppMenuTitleIchioshiButton);

namespace {

using Back = AppFilterControl::eBackFilterFlgID;
using Answer = AppMessageBoxButton::eButtonID;
using AppBackKey::eProcessPriId;

constexpr int MENU_WINDOW_GROUP = 211;
constexpr int TERMS_GROUP = 212;
constexpr int MAINTENANCE_GROUP = 342;

constexpr int TEXT_CACHE_CLEAR_QUESTION = 1206;

// Builds the address from the constants table, so that table has to be loaded. With a web_ver of
// 5, "use.html" becomes web/5/terms/use.html behind the base, which must bring its own closing
// slash. Without a web view component nothing opens.
void ShowTermsDocument(const std::string& file) {
    AppConstantContainer& constants = AppConstantContainer::GetInstance();
    const std::string address = constants.GetConstStringValue("web_base_url") + "web/" +
                                constants.GetConstStringValue("web_ver") + "/terms/" + file;
    if (const Ref<AppWebViewPopup> page = AppWebView::GetWebViewComponent()) {
        page->Show(address, {}, AppPopupBase::eFilterType::Alpha, AppUIHelper::eRectTransformType::StretchFill, {});
    }
}

} // namespace

// The menu

void AppMenuTitleWindow::Describe(Fields<AppMenuTitleWindow>& fields) {
    fields.Inherit<AppPopupBase>();
    fields.Add("CACHE_CLEAR_BUTTON", &AppMenuTitleWindow::CACHE_CLEAR_BUTTON);
    fields.Add("OFFICIAL_SITE_BUTTON", &AppMenuTitleWindow::OFFICIAL_SITE_BUTTON);
    fields.Add("DATA_INHERIT_BUTTON", &AppMenuTitleWindow::DATA_INHERIT_BUTTON);
    fields.Add("INQUERY_BUTTON", &AppMenuTitleWindow::INQUERY_BUTTON);
    fields.Add("CLOSE_BUTTON", &AppMenuTitleWindow::CLOSE_BUTTON);
    fields.Add("FILTER", &AppMenuTitleWindow::FILTER);
    fields.Add("BG", &AppMenuTitleWindow::BG);
}

void AppMenuTitleWindow::Initialize() {
    m_master_dl = Make<AppMenuReqHttpMasterDL>();
    // The list follows the order of eButtonID, because OnClickCallback casts a button's priority
    // to that type. INQUERY_BUTTON stands at index 3, which is Inquery; a new button needs the
    // same place in both.
    CreateButtonGroup(MENU_WINDOW_GROUP, Bind(this, &AppMenuTitleWindow::OnClickCallback),
                      {CACHE_CLEAR_BUTTON, OFFICIAL_SITE_BUTTON, DATA_INHERIT_BUTTON, INQUERY_BUTTON, CLOSE_BUTTON});
    // Fetched once and kept hidden until it is needed. If it can't be had, the component stays
    // null, and OpenTakeoverWindow then returns without doing anything.
    if (!m_data_transit_info_window_obj) {
        m_data_transit_info_window_obj =
            AppShareCacheObject::Instance().GetObject(AppDataTransitInfoGetWindow::BLUEPRINT_PATH);
        if (m_data_transit_info_window_obj) {
            m_data_transit_info_window_obj->SetActive(false);
            m_data_transit_info_window_com =
                m_data_transit_info_window_obj->GetComponent<AppDataTransitInfoGetWindow>();
        }
    }
    SetActive(false);
}

void AppMenuTitleWindow::Release() {
    AppPopupBase::Release();
    if (m_master_dl) m_master_dl->Release();
    m_inquiry_com = nullptr;
    // The exchange clears the reference as the object is deleted, so a second Release skips it and
    // ShowInquiry would fetch a new one.
    if (m_inquiry_obj) AppShareCacheObject::Instance().DeleteObject(std::exchange(m_inquiry_obj, nullptr));
    if (m_qid_controller) m_qid_controller->Dispose();
    m_data_transit_info_window_com = nullptr;
    if (m_data_transit_info_window_obj)
        AppShareCacheObject::Instance().DeleteObject(std::exchange(m_data_transit_info_window_obj, nullptr));
    AppButtonEventManager::Instance().DeleteGroup(MENU_WINDOW_GROUP);
    SetActive(false);
}

void AppMenuTitleWindow::Show(OnClick on_click) {
    m_on_click_callback = std::move(on_click);
    UpdateInquiryButton();
    // Without a BG there is nothing to redraw, so the refresh isn't started.
    m_is_win_refresh = bool(BG);
    m_win_refresh_state = 0;
    // Starts each opening undimmed, even if the window was last closed with one of its own windows
    // open.
    if (FILTER) FILTER->SetActive(false);
    // Paired with HideEndCallback, which removes the same NormalMost filter once the window has
    // closed.
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::NormalMost);
    Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppMenuTitleWindow::OnFrame() {
    AppPopupBase::OnFrame();
    if (!m_is_win_refresh || !BG) return;
    // The state is compared before it is raised. In the first frame 0 > 0 is false, so BG goes off
    // and the state becomes 1; in the second 1 > 0 turns it on and the state becomes 2, which ends
    // the refresh.
    BG->SetActive(m_win_refresh_state++ > 0);
    m_is_win_refresh = m_win_refresh_state < 2;
}

void AppMenuTitleWindow::HideEndCallback() {
    AppFilterControl::HideBackFilter(Back::NormalMost);
}

// Inquiries are offered only once the terms have been agreed to. Besides Show, the terms window's
// answer calls this, since that may just have saved the key.
void AppMenuTitleWindow::UpdateInquiryButton() {
    INQUERY_BUTTON->GetSceneObject()->SetActive(AppMenuHelper::HasTOSAgreeKey());
}

void AppMenuTitleWindow::OnClickCallback(AppButtonEvent::stEventInfo info) {
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::CacheClear:
            ShowQuestionBox(AppLocalize::GetMsg(TEXT_CACHE_CLEAR_QUESTION), Bind(this, [this](bool clears) {
                                // A refusal sends nothing, and the menu stays open. Clearing the
                                // cache itself is left to whoever receives the message.
                                if (clears) m_on_click_callback(eSendMessageID::SelectCacheClear);
                            }));
            return;
        case eButtonID::OfficialSite: return AppMenuHelper::OpenPublisherPage("legal_notice");
        case eButtonID::DataInherit: return AppMenuHelper::HasTOSAgreeKey() ? StartTakeover() : AskForTerms();
        case eButtonID::Inquery: return ShowInquiry();
        case eButtonID::Close: return m_on_click_callback(eSendMessageID::SelectClose);
    }
}

void AppMenuTitleWindow::ShowInquiry() {
    // Created on the first tap and reused for later ones until Release deletes it.
    if (!m_inquiry_obj) {
        m_inquiry_obj = AppShareCacheObject::Instance().GetObject(AppEtcInquiryMenu::BLUEPRINT_PATH);
        if (!m_inquiry_obj) return;
        m_inquiry_obj->SetActive(false);
        m_inquiry_com = m_inquiry_obj->GetComponent<AppEtcInquiryMenu>();
    }
    if (!m_inquiry_com) return;
    if (FILTER) FILTER->SetActive(true);
    m_inquiry_com->Show(Bind(this, [this](AppEtcInquiryMenu::eButtonID id) {
        // Only Close ends the inquiry window; its other buttons leave it open and the menu dimmed.
        if (id != AppEtcInquiryMenu::eButtonID::Close) return;
        m_inquiry_com->Hide();
        if (FILTER) FILTER->SetActive(false);
    }));
}

void AppMenuTitleWindow::AskForTerms() {
    // Runs as the terms window begins to close. The key is saved here, ahead of on_end, so it is
    // already in place when the takeover starts, and the inquiry button appears at the same
    // moment.
    const auto on_hide_start = [this](Answer answer) {
        if (answer == Answer::Yes) AppMenuHelper::SaveTOSAgreeKey();
        UpdateInquiryButton();
    };
    // Waits until the terms window has closed, so that the transfer window doesn't open over it.
    // After a No the player is simply back in the menu.
    const auto on_end = [this](Answer answer) {
        if (answer == Answer::Yes) StartTakeover();
    };
    AppMenuTitleTOSWindow::GetInstance()->Show(Bind(this, on_end), Bind(this, on_hide_start));
}

// Requests the constants table anew each time, and opens the transfer window only when that
// succeeds. Of the errors, S0001 is reported to the owner as HttpMaintenance; the others send no
// message.
void AppMenuTitleWindow::StartTakeover() {
    const auto on_constants = [this](const std::string&, const std::any&) { OpenTakeoverWindow(); };
    const auto on_error = [this](const std::string& code, const std::any&) {
        if (code == AppHttpResult::eCode::S0001) m_on_click_callback(eSendMessageID::HttpMaintenance);
    };
    m_master_dl->RequestMasterDownload(std::string(AppTableNameDef::MASTER_CONSTANT), Bind(this, on_constants),
                                       Bind(this, on_error), false);
}

void AppMenuTitleWindow::OpenTakeoverWindow() {
    if (!m_data_transit_info_window_com) return;
    // The flows and the controller are made on the first opening, then shared with the window
    // again on each later one.
    if (!m_req_data_transit_info_flow) m_req_data_transit_info_flow = Make<AppMenuHttpReqTransitInfoFlow>();
    if (!m_req_nativeid_data_takeover_flow)
        m_req_nativeid_data_takeover_flow = Make<AppMenuHttpReqNativeidDataTakeoverFlow>();
    if (!m_req_qid_data_takeover_flow) m_req_qid_data_takeover_flow = Make<AppMenuHttpReqQidDataTakeoverFlow>();
    if (!m_qid_controller) m_qid_controller = Make<AppDataMigrationByQIDController>();

    if (FILTER) FILTER->SetActive(true);
    // The window's first two callbacks both just lift the dimming; the third also looks for
    // maintenance.
    m_data_transit_info_window_com->Open(
        Bind(this, &AppMenuTitleWindow::OnEndTakeoverWindow), Bind(this, &AppMenuTitleWindow::OnEndTakeoverWindow),
        Bind(this, &AppMenuTitleWindow::OnTakeoverWindowError), m_req_data_transit_info_flow,
        m_req_nativeid_data_takeover_flow, m_req_qid_data_takeover_flow, m_qid_controller);
}

void AppMenuTitleWindow::OnEndTakeoverWindow() {
    if (FILTER) FILTER->SetActive(false);
}

void AppMenuTitleWindow::OnTakeoverWindowError() {
    // The dimming is lifted for any error, and the owner is told only if the maintenance flag is
    // set.
    OnEndTakeoverWindow();
    if (AppNetContainerStatusManager::IsMaintenance()) m_on_click_callback(eSendMessageID::HttpMaintenance);
}

// The terms

void AppMenuTitleTOSWindow::Describe(Fields<AppMenuTitleTOSWindow>& fields) {
    fields.Inherit<AppPopupBase>();
    fields.Add("CONTENT_TOS_BUTTON", &AppMenuTitleTOSWindow::CONTENT_TOS_BUTTON);
    fields.Add("GEM_TOS_BUTTON", &AppMenuTitleTOSWindow::GEM_TOS_BUTTON);
    fields.Add("PRIVACY_POLICY_BUTTON", &AppMenuTitleTOSWindow::PRIVACY_POLICY_BUTTON);
    fields.Add("ADVERTISING_ID_BUTTON", &AppMenuTitleTOSWindow::ADVERTISING_ID_BUTTON);
    fields.Add("AGREE_BUTTON", &AppMenuTitleTOSWindow::AGREE_BUTTON);
    fields.Add("DISAGREE_BUTTON", &AppMenuTitleTOSWindow::DISAGREE_BUTTON);
    fields.Add("AGREE_CHECK_BOX", &AppMenuTitleTOSWindow::AGREE_CHECK_BOX);
}

// One window is shared by all callers and created on first use. It is switched off right away, so
// it stays unseen until Show.
Ref<AppMenuTitleTOSWindow> AppMenuTitleTOSWindow::GetInstance() {
    if (!m_instance) {
        m_instance = AppShareCacheObject::Instance()
                         .GetObject("Blueprints/Title/TitleTOSMenuWindow")
                         ->GetComponent<AppMenuTitleTOSWindow>();
        m_instance->SetActive(false);
    }
    return m_instance;
}

void AppMenuTitleTOSWindow::OnCreate() {
    // The handler is static and needs no Bind, because it reaches the Agree button by group and
    // priority and not through a member.
    AGREE_CHECK_BOX->on_changed.Add(&OnChangeAgreeCheck);
}

void AppMenuTitleTOSWindow::Release() {
    AppPopupBase::Release();
    AppButtonEventManager::Instance().DeleteGroup(TERMS_GROUP);
    SetActive(false);
}

void AppMenuTitleTOSWindow::Show(AppMessageBox::OnSelect end_callback, AppMessageBox::OnSelect hide_start_callback) {
    m_end_callback = std::move(end_callback);
    m_hide_start_callback = std::move(hide_start_callback);
    // The group must exist before OnChangeAgreeCheck below, which looks up the Agree button in it.
    // The order of the list has to match eButtonID here too: AGREE_BUTTON is at index 4, the value
    // of Agree.
    CreateButtonGroup(TERMS_GROUP, Bind(this, &AppMenuTitleTOSWindow::OnSelectButton),
                      {CONTENT_TOS_BUTTON, GEM_TOS_BUTTON, PRIVACY_POLICY_BUTTON, ADVERTISING_ID_BUTTON, AGREE_BUTTON,
                       DISAGREE_BUTTON});
    AGREE_CHECK_BOX->SetOn(false);
    // Called directly as well, so that Agree starts out disabled even if SetOn reports no change
    // on a box that was already clear.
    OnChangeAgreeCheck(false);
    // The back key counts as a No and takes the same way out as the Disagree button.
    AppApplicationManager::RegistBackKeyCallback(eProcessPriId::MostPopup, Bind(this, [this] {
                                                     Close(Answer::No);
                                                     return true;
                                                 }));
    Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppMenuTitleTOSWindow::OnChangeAgreeCheck(bool is_ticked) {
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnableRate(
        false, TERMS_GROUP, ToInt(eButtonID::Agree), is_ticked, false, true, true);
}

void AppMenuTitleTOSWindow::OnSelectButton(AppButtonEvent::stEventInfo info) {
    // The first four buttons open a page and leave the window as it is; only the last two give an
    // answer and close it.
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::ContentTOS: return ShowTermsDocument("use.html");
        case eButtonID::GemTOS: return ShowTermsDocument("gem_use.html");
        case eButtonID::PrivacyPolicy: return AppMenuHelper::OpenPublisherPage("privacy_policy");
        case eButtonID::AdvertisingID: return AppMenuHelper::OpenPublisherPage("advertising_id");
        case eButtonID::Agree: return Close(Answer::Yes);
        case eButtonID::DisAgree: return Close(Answer::No);
    }
}

void AppMenuTitleTOSWindow::Close(AppMessageBoxButton::eButtonID answer) {
    // Stored before Hide, because both callbacks read the answer from here: one within Hide, the
    // other in HideEndCallback.
    m_click_button_id = answer;
    Hide();
}

void AppMenuTitleTOSWindow::Hide(Callback callback) {
    AppPopupBase::Hide(std::move(callback));
    // The exchange empties the callback before calling it, so it hears of one answer per Show at
    // most.
    std::exchange(m_hide_start_callback, nullptr)(m_click_button_id);
}

void AppMenuTitleTOSWindow::HideEndCallback() {
    // The back key is given up before the callback runs, so that whatever the callback opens can
    // register its own under the same priority.
    AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::MostPopup);
    m_end_callback(m_click_button_id);
}

// Maintenance

void AppMaintenanceWindow::Describe(Fields<AppMaintenanceWindow>& fields) {
    fields.Add("TIME_MES", &AppMaintenanceWindow::TIME_MES);
    fields.Add("PUSH_GAME_BUTTON", &AppMaintenanceWindow::PUSH_GAME_BUTTON);
    fields.Add("CLOSE_BUTTON", &AppMaintenanceWindow::CLOSE_BUTTON);
}

void AppMaintenanceWindow::Show(Delegate<void()> on_close) {
    m_on_close = std::move(on_close);
    CreateButtonGroup(MAINTENANCE_GROUP, Bind(this, &AppMaintenanceWindow::OnSelectButton),
                      {PUSH_GAME_BUTTON, CLOSE_BUTTON});
    // Ties the back key to the close button, so both ways of leaving end up in the same handler.
    AppApplicationManager::RegistBackKeyCallbackButton(eProcessPriId::Popup, MAINTENANCE_GROUP,
                                                       CLOSE_BUTTON->GetSceneObject(), false);
    TIME_MES->SetText(AppNetContainer::GetInstance().GetMaintMsg());
    // The flag is cleared once its message is on screen, so that a later check of IsMaintenance
    // reflects a new report and not this one.
    AppNetContainerStatusManager::SetMaintenance(false);
    SetActive(true);
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, Back::Normal);
}

void AppMaintenanceWindow::OnSelectButton(AppButtonEvent::stEventInfo info) {
    // Compares the component instead of casting the priority, so any button other than the close
    // button is treated as a promotion.
    if (info.button_com != CLOSE_BUTTON) return AppMenuTitleIchioshiButton::Tap(info.button);
    // Without a callback nobody would hide the window, so it stays open and keeps its back key.
    if (!m_on_close) return;
    AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::Popup);
    m_on_close();
}

void AppMaintenanceWindow::Hide() {
    SetActive(false);
    // Removes the filter that Show put up; Normal must be the same in both places.
    AppFilterControl::HideBackFilter(Back::Normal);
}

void AppMaintenanceWindow::Release() {
    AppButtonEventManager::Instance().DeleteGroup(MAINTENANCE_GROUP);
    // The Popup priority is shared, so another window may have registered there since. The entry
    // is released only if it still belongs to this window's group.
    if (AppApplicationManager::GetRegistBackKeyCallbackInfo(eProcessPriId::Popup).btnInfo.gpPri == MAINTENANCE_GROUP) {
        AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::Popup);
    }
}

// The promotion button

void AppMenuTitleIchioshiButton::Describe(Fields<AppMenuTitleIchioshiButton>& fields) {
    // These strings are the names the methods are called by from outside, so renaming a method
    // must not change its string.
    fields.Method("OnCurrentAdStart", &AppMenuTitleIchioshiButton::OnCurrentAdStart);
    fields.Method("OnCurrentAdVisible", &AppMenuTitleIchioshiButton::OnCurrentAdVisible);
}

void AppMenuTitleIchioshiButton::Tap(Ref<SceneObject> button) {
    if (const auto promotion = button->GetComponent<AppMenuTitleIchioshiButton>()) promotion->OnMouseUp();
}

void AppMenuTitleIchioshiButton::OnMouseUp() const {
    // Opens the ad named in adName, which is empty until OnCurrentAdStart has delivered a name.
    Nimbrello::Open(Nimbrello::GetAd<Nimbrello::Recommend>(adName));
}

// Lets the button be tapped only while its ad is visible. Group and priority are read from the
// button itself, so this works in whichever group a window has placed it. Without an AppButton on
// the object there is nothing to switch.
void AppMenuTitleIchioshiButton::OnCurrentAdVisible(bool visible) {
    const auto button = GetSceneObject()->GetComponent<AppButton>();
    if (!button) return;
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnable(
        button->IsMostButton(), button->GetButtonGroupPriority(), button->GetButtonPriority(), visible, true, true);
}
