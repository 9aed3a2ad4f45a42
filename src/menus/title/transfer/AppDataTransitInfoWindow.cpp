/*
 * Drives the two windows for moving an account and the limit window that may follow them. The base
 * class handles the buttons and the sign-in, and passes the player's choice to SendQid or
 * SendPlatform, where the derived window sends its own request. The answers come back through
 * bound callbacks, which show a notice or the limit window and then hide the window with one of
 * the caller's callbacks. Once a window is hidden, HideEndCallback calls Release, which undoes
 * what Open registered.
 */
#include "menus/title/transfer/AppDataTransitInfoWindow.h"

#include "app/AppApplicationManager.h"
#include "app/cache/AppShareCacheObject.h"
#include "base/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqSendMessage.h"
#include "menus/MenuBoxes.h"
#include "menus/MenuButtons.h"
#include "net/http/requests/TransferRequests.h"
#include "platform/AppAchieveHelper.h"
#include "schema/AppConstDef.h"
#include "storage/AppConstantContainer.h"
#include "storage/AppLocalize.h"
#include "ui/text/AppTextComponent.h"

// The base they share isn't registered: it has pure virtual methods, so it can't be created by
// itself.
REGISTER_TYPE(AppDataTransitInfoGetWindow);
REGISTER_TYPE(AppDataTransitInfoSetWindow);
REGISTER_TYPE(AppDataTransitInfoLimitWindow);

namespace {

using AppBackKey::eProcessPriId;
using Answer = AppMessageBoxButton::eButtonID;
using eEntryType = AppDataMigrationByQIDController::eEntryType;

// The texts, by their ids in the table of texts.
constexpr int TEXT_PLATFORM_NAME = 1031;
constexpr int TEXT_SET_CANCELLED = 1045;
constexpr int TEXT_SET_WAITING = 1046;
constexpr int TEXT_GET_WAITING = 1049;
constexpr int TEXT_TAKEN = 1051;
constexpr int TEXT_REGISTERED = 1053;
constexpr int TEXT_GET_CANCELLED = 1054;
constexpr int TEXT_NO_GAMES_SERVICE = 1056;

// Each window needs a group number of its own, the limit window's 299 included, because Release
// deletes the buttons by this number and uses it to tell whether the back key is still its own.
constexpr int SET_BUTTON_GROUP = 297;
constexpr int GET_BUTTON_GROUP = 298;

/// The bound label that holds a window's number.
constexpr int NUMBER_BIND = 1;

/// Where the title hears that the account on this device has changed.
constexpr std::string_view TITLE_MAILBOX = "AppMenuTitle";

int GetMonthlyMaximum() {
    return AppConstantContainer::GetInstance().GetConstIntValue(AppConstDef::TRANSIT_CNT_PER_MONTH_MAX);
}

// A label that the blueprint leaves unbound is skipped, so callers needn't check it.
void SetNumber(const Ref<vqGui::AppTextBindComponent>& bind, int number) {
    if (!bind) return;
    bind->SetText(NUMBER_BIND, std::to_string(number));
    bind->ReflectSetting();
}

} // namespace

// What the two share

void AppDataTransitInfoWindowBase::Describe(Fields<AppDataTransitInfoWindowBase>& fields) {
    using W = AppDataTransitInfoWindowBase;
    fields.Inherit<AppPopupBase>();
    fields.Add("REST_TEXT_BIND", &W::REST_TEXT_BIND);
    fields.Add("QID_TRANSIT_BTN", &W::QID_TRANSIT_BTN);
    fields.Add("PLATFORM_BTN", &W::PLATFORM_BTN);
    fields.Add("PLATFORM_BTN_TEXT", &W::PLATFORM_BTN_TEXT);
    fields.Add("CLOSE_BTN", &W::CLOSE_BTN);
    fields.Add("FILTER", &W::FILTER);
}

void AppDataTransitInfoWindowBase::Open(const stCallbacks& callbacks,
                                        std::shared_ptr<AppDataMigrationByQIDController> qid_controller) {
    m_callbacks = callbacks;
    m_qid_controller = std::move(qid_controller);
    m_platform_name = AppLocalize::GetMsg(TEXT_PLATFORM_NAME);

    // The order of this list has to match eButtonID, because OnSelectButton casts the pressed
    // button's priority straight to that enum.
    CreateButtonGroup(m_page.button_group, Bind(this, &AppDataTransitInfoWindowBase::OnSelectButton),
                      {QID_TRANSIT_BTN, PLATFORM_BTN, CLOSE_BTN});
    if (PLATFORM_BTN_TEXT) PLATFORM_BTN_TEXT->SetText(m_platform_name);
    if (CLOSE_BTN) {
        AppApplicationManager::RegistBackKeyCallbackButton(eProcessPriId::PopupMenu, m_page.button_group,
                                                           CLOSE_BTN->GetSceneObject(), false);
    }
    // FillTexts is the derived window's and reads its m_setting_info, which is why the derived
    // Open fills that before it calls this one.
    FillTexts();
    if (FILTER) FILTER->SetActive(false);
    m_status = eStatusID::Active;
    m_data_transit_type = eDataTransitType::Non;
    GetSceneObject()->SetActive(true);
    Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppDataTransitInfoWindowBase::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    // From StartQid until OnCode the status isn't Active, so presses in that time are dropped and
    // a second sign-in can't start over the first.
    if (m_status != eStatusID::Active) return;
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::QID_Transit: return StartQid();
        case eButtonID::Platform_Transit:
            if (AppAchieveHelper::GetInstance().IsLogin()) {
                m_data_transit_type = eDataTransitType::Platform;
                return SendPlatform();
            }
            // Without a games service login the window stays open and Active after the notice, so
            // the player can still choose the other way.
            ShowNoticeBox("", Format(AppLocalize::GetMsg(TEXT_NO_GAMES_SERVICE), m_platform_name));
            return;
        case eButtonID::Close: return Hide(m_callbacks.on_back);
    }
}

void AppDataTransitInfoWindowBase::StartQid() {
    m_data_transit_type = eDataTransitType::QID;
    // This only asks for the browser. OnFrame opens it once the waiting box is up, and a cancel
    // before then finds the controller not running.
    m_status = eStatusID::QidStart;
    AppMessageBox::Show("", AppLocalize::GetMsg(m_page.waiting_text_id),
                        {{{Answer::Cancel}, Bind(this, &AppDataTransitInfoWindowBase::OnCancelWaiting)}});
}

void AppDataTransitInfoWindowBase::OnFrame() {
    AppPopupBase::OnFrame();
    // The browser opens only once the player can see what to come back to.
    const bool is_waiting_shown =
        AppMessageBox::IsActiveWindowHandle(Bind(this, &AppDataTransitInfoWindowBase::OnCancelWaiting));
    if (m_status != eStatusID::QidStart || !is_waiting_shown || !m_qid_controller) return;
    // The status changes before the call, so the page is opened once and not on every frame, and
    // an answer that came during the call would keep the Active that OnCode sets.
    m_status = eStatusID::QidWait;
    m_qid_controller->OpenURL(m_page.entry_type, Bind(this, &AppDataTransitInfoWindowBase::OnCode));
}

void AppDataTransitInfoWindowBase::OnCancelWaiting(Answer) {
    // The controller answers with the empty code, as if the browser had come back without one.
    if (m_qid_controller && m_qid_controller->IsRunning()) return m_qid_controller->OnWebProcCancel();
    // Reached when the player cancels before the browser was opened. OnCode puts the status back
    // to Active, so OnFrame no longer opens it.
    OnCode("");
}

void AppDataTransitInfoWindowBase::OnCode(const std::string& code) {
    // Both endings pass here. When the link came back the waiting box is still up and has to be
    // taken down before the next box or request.
    AppMessageBox::Hide(AppMessageBox::GetHandle(Bind(this, &AppDataTransitInfoWindowBase::OnCancelWaiting)));
    m_status = eStatusID::Active;
    if (!code.empty()) return SendQid(code);
    // A cancel closes the window with on_success, so that callback alone doesn't prove that an
    // account was moved.
    ShowNoticeBox("", AppLocalize::GetMsg(m_page.cancelled_text_id),
                  Bind(this, [this] { Hide(m_callbacks.on_success); }));
}

bool AppDataTransitInfoWindowBase::OpenLimitWindow(int number, Callback then) {
    // The window is taken from the cache on first need and kept until Release. If there is none,
    // false tells the caller to hide this window itself; otherwise its closing does that, so a
    // caller must not hide after true.
    if (!m_data_transit_limit_com)
        m_data_transit_limit_com = AppDataTransitInfoLimitWindow::Take(m_data_transit_limit_obj);
    if (!m_data_transit_limit_com) return false;
    if (FILTER) FILTER->SetActive(true);
    m_data_transit_limit_com->Open(number, Bind(this, [this, then] {
                                       if (FILTER) FILTER->SetActive(false);
                                       Hide(then);
                                   }));
    return true;
}

void AppDataTransitInfoWindowBase::Release() {
    AppPopupBase::Release();
    m_status = eStatusID::Invalid;
    AppButtonEventManager::Instance().DeleteGroup(m_page.button_group);
    // The back key is let go only if this window still holds it. If the limit window's group 299
    // is registered, for example, a Set window with 297 leaves it alone.
    const auto held = AppApplicationManager::GetRegistBackKeyCallbackInfo(eProcessPriId::PopupMenu);
    if (held.btnInfo.gpPri == m_page.button_group)
        AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::PopupMenu);
    // The component belongs to the object that goes back to the cache, so the reference to it is
    // dropped first, and the next OpenLimitWindow takes both afresh.
    m_data_transit_limit_com = nullptr;
    AppDataTransitInfoLimitWindow::GiveBack(m_data_transit_limit_obj);
    GetSceneObject()->SetActive(false);
}

// Taking an account over

void AppDataTransitInfoGetWindow::Describe(Fields<AppDataTransitInfoGetWindow>& fields) {
    fields.Inherit<AppDataTransitInfoWindowBase>();
}

void AppDataTransitInfoGetWindow::Open(Callback on_back, Callback on_success, Callback on_error,
                                       std::shared_ptr<AppMenuHttpReqTransitInfoFlow> transit_info_flow,
                                       std::shared_ptr<AppMenuHttpReqNativeidDataTakeoverFlow> nativeid_takeover_flow,
                                       std::shared_ptr<AppMenuHttpReqQidDataTakeoverFlow> qid_takeover_flow,
                                       std::shared_ptr<AppDataMigrationByQIDController> qid_controller) {
    // The callbacks and the controller are copied here because the call below still needs them;
    // only there are they moved on.
    m_setting_info = {on_back,
                      on_success,
                      on_error,
                      std::move(transit_info_flow),
                      std::move(nativeid_takeover_flow),
                      std::move(qid_takeover_flow),
                      qid_controller};
    AppDataTransitInfoWindowBase::Open({std::move(on_back), std::move(on_success), std::move(on_error)},
                                       std::move(qid_controller));
}

AppDataTransitInfoGetWindow::AppDataTransitInfoGetWindow()
    : AppDataTransitInfoWindowBase({.button_group = GET_BUTTON_GROUP,
                                    .waiting_text_id = TEXT_GET_WAITING,
                                    .cancelled_text_id = TEXT_GET_CANCELLED,
                                    .entry_type = eEntryType::GetUser}) {}

void AppDataTransitInfoGetWindow::FillTexts() {
    // The device may have no account yet, so the maximum is the game's own, not a count of the server's.
    if (m_setting_info.transit_info_flow && GetMonthlyMaximum() >= 0) SetNumber(REST_TEXT_BIND, GetMonthlyMaximum());
}

void AppDataTransitInfoGetWindow::SendQid(const std::string& code) {
    const auto& flow = m_setting_info.qid_takeover_flow;
    // A missing flow counts as a failed request, so the caller still gets an answer.
    if (!flow) return Hide(m_callbacks.on_error);
    flow->Request(code,
                  Bind(this, [this](auto&&...) { OnTaken(m_setting_info.qid_takeover_flow->GetRestTransitCnt()); }),
                  Bind(this,
                       [this](auto&&...) {
                           const auto& failed = m_setting_info.qid_takeover_flow;
                           // Both the error type and the error text must match. Any other failure
                           // goes to on_error without the limit window.
                           OnNotTaken(failed->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ProcessMove &&
                                      failed->GetErrorStr() == AppHttpRequestQidDataTakeover::LIMIT_REACHED);
                       }),
                  false);
}

void AppDataTransitInfoGetWindow::SendPlatform() {
    const auto& flow = m_setting_info.nativeid_takeover_flow;
    if (!flow) return Hide(m_callbacks.on_error);
    flow->Request(
        Bind(this, [this](auto&&...) { OnTaken(m_setting_info.nativeid_takeover_flow->GetRestTransitCnt()); }),
        Bind(this,
             [this](auto&&...) {
                 const auto& failed = m_setting_info.nativeid_takeover_flow;
                 OnNotTaken(failed->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ProcessMove &&
                            failed->GetErrorStr() == AppHttpRequestNativeidDataTakeover::LIMIT_REACHED);
             }),
        false);
}

void AppDataTransitInfoGetWindow::OnTaken(int rest) {
    // The title is told before the notice is shown, so it learns of the new account even while the
    // player is still reading.
    vqSendMessage::GetInstance().Add("AppDataTransitInfoGetWindow", TITLE_MAILBOX, {.req_id = 0});
    ShowNoticeBox("", Format(AppLocalize::GetMsg(TEXT_TAKEN), rest),
                  Bind(this, [this] { Hide(m_callbacks.on_success); }));
}

void AppDataTransitInfoGetWindow::OnNotTaken(bool is_limit) {
    // The order of the tests matters, as OpenLimitWindow already shows the window when it
    // succeeds. With a maximum of 3 the window shows 3, and on_error runs after it is closed. If a
    // test fails, the line below runs on_error instead, so it's one or the other.
    if (is_limit && GetMonthlyMaximum() >= 0 && OpenLimitWindow(GetMonthlyMaximum(), m_callbacks.on_error)) return;
    Hide(m_callbacks.on_error);
}

// Registering an account

void AppDataTransitInfoSetWindow::Describe(Fields<AppDataTransitInfoSetWindow>& fields) {
    fields.Inherit<AppDataTransitInfoWindowBase>();
    fields.Add("MAX_REST_TEXT_BIND", &AppDataTransitInfoSetWindow::MAX_REST_TEXT_BIND);
}

void AppDataTransitInfoSetWindow::Open(Callback on_back, Callback on_success, Callback on_error,
                                       std::shared_ptr<AppMenuHttpReqTransitInfoFlow> transit_info_flow,
                                       std::shared_ptr<AppMenuHttpReqNativeidAttachFlow> nativeid_attach_flow,
                                       std::shared_ptr<AppMenuHttpReqQidAttachFlow> qid_attach_flow,
                                       std::shared_ptr<AppDataMigrationByQIDController> qid_controller) {
    m_setting_info = {on_back,
                      on_success,
                      on_error,
                      std::move(transit_info_flow),
                      std::move(nativeid_attach_flow),
                      std::move(qid_attach_flow),
                      qid_controller};
    AppDataTransitInfoWindowBase::Open({std::move(on_back), std::move(on_success), std::move(on_error)},
                                       std::move(qid_controller));
}

AppDataTransitInfoSetWindow::AppDataTransitInfoSetWindow()
    : AppDataTransitInfoWindowBase({.button_group = SET_BUTTON_GROUP,
                                    .waiting_text_id = TEXT_SET_WAITING,
                                    .cancelled_text_id = TEXT_SET_CANCELLED,
                                    .entry_type = eEntryType::NewUser}) {}

void AppDataTransitInfoSetWindow::FillTexts() {
    const auto& flow = m_setting_info.transit_info_flow;
    // Unlike the Get window, this one shows the server's own counts. Until the flow has a result,
    // the labels keep the text they have.
    if (!flow || !flow->GetResultData()) return;
    SetNumber(MAX_REST_TEXT_BIND, flow->GetTransitCntPerMonthMax());
    SetNumber(REST_TEXT_BIND, flow->GetRestTransitCnt());
}

void AppDataTransitInfoSetWindow::SendQid(const std::string& code) {
    const auto& flow = m_setting_info.qid_attach_flow;
    if (!flow) return Hide(m_callbacks.on_error);
    flow->Request(code,
                  Bind(this,
                       [this](auto&&...) {
                           const auto& attached = m_setting_info.qid_attach_flow;
                           OnRegistered(attached->GetRestTransitCnt(), attached->GetTransitCntPerMonth());
                       }),
                  Bind(this, [this](auto&&...) { Hide(m_callbacks.on_error); }));
}

void AppDataTransitInfoSetWindow::SendPlatform() {
    const auto& flow = m_setting_info.nativeid_attach_flow;
    if (!flow) return Hide(m_callbacks.on_error);
    flow->Request(Bind(this,
                       [this](auto&&...) {
                           const auto& attached = m_setting_info.nativeid_attach_flow;
                           OnRegistered(attached->GetRestTransitCnt(), attached->GetTransitCntPerMonth());
                       }),
                  Bind(this, [this](auto&&...) { Hide(m_callbacks.on_error); }));
}

void AppDataTransitInfoSetWindow::OnRegistered(int rest, int count) {
    // The two numbers are captured by value, as this runs only when the player closes the notice.
    // With rest 0 and count 3 the limit window follows and shows 3; with rest 2 the window just
    // closes. Both paths end in on_success, since the registration itself went through.
    ShowNoticeBox("", AppLocalize::GetMsg(TEXT_REGISTERED), Bind(this, [this, rest, count] {
                      if (rest == 0 && OpenLimitWindow(count, m_callbacks.on_success)) return;
                      Hide(m_callbacks.on_success);
                  }));
}

// The month's limit

void AppDataTransitInfoLimitWindow::Describe(Fields<AppDataTransitInfoLimitWindow>& fields) {
    fields.Inherit<AppPopupBase>();
    fields.Add("MAX_TRANSIT_NUM_BIND", &AppDataTransitInfoLimitWindow::MAX_TRANSIT_NUM_BIND);
    fields.Add("CLOSE_BTN", &AppDataTransitInfoLimitWindow::CLOSE_BTN);
}

Ref<AppDataTransitInfoLimitWindow> AppDataTransitInfoLimitWindow::Take(Ref<SceneObject>& object) {
    // An object that is already held is used again, so repeated calls don't take more from the
    // cache. The caller must keep the object as well as the window returned, because GiveBack
    // needs it.
    if (!object) object = AppShareCacheObject::Instance().GetObject(BLUEPRINT_PATH);
    if (!object) return nullptr;
    const auto window = object->GetComponent<AppDataTransitInfoLimitWindow>();
    if (!window) GiveBack(object);
    return window;
}

void AppDataTransitInfoLimitWindow::GiveBack(Ref<SceneObject>& object) {
    // The exchange leaves the caller's reference null, so giving back twice does nothing the
    // second time.
    if (object) AppShareCacheObject::Instance().DeleteObject(std::exchange(object, nullptr));
}

void AppDataTransitInfoLimitWindow::Open(int number, Callback on_end) {
    m_on_end = std::move(on_end);
    // There is one button, so the event isn't looked at. The callback is kept in the member
    // because the press comes long after Open has returned.
    CreateButtonGroup(BUTTON_GROUP, Bind(this, [this](const AppButtonEvent::stEventInfo&) { Hide(m_on_end); }),
                      {CLOSE_BTN});
    if (CLOSE_BTN) {
        // This uses the same PopupMenu slot as the window beneath, which is why each Release
        // checks the group before it frees the slot.
        AppApplicationManager::RegistBackKeyCallbackButton(eProcessPriId::PopupMenu, BUTTON_GROUP,
                                                           CLOSE_BTN->GetSceneObject(), false);
    }
    SetNumber(MAX_TRANSIT_NUM_BIND, number);
    GetSceneObject()->SetActive(true);
    Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppDataTransitInfoLimitWindow::Release() {
    AppPopupBase::Release();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    const auto held = AppApplicationManager::GetRegistBackKeyCallbackInfo(eProcessPriId::PopupMenu);
    if (held.btnInfo.gpPri == BUTTON_GROUP) AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::PopupMenu);
    // The object is only switched off here, not given back to the cache. That is left to the
    // window that took it, in its own Release.
    GetSceneObject()->SetActive(false);
}
