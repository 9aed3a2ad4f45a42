/*
 * Runs the popup window around an `AppWebView`. `Show` creates the view, registers the buttons and
 * loads the address, unless the device is offline, when a message box takes the window's place.
 * The back button goes through the view's history first, and closing from the page or a button
 * ends in `Hide`. `Hide` disposes of the view at once, while the button group lasts until
 * `Release`.
 */
#include "platform/AppWebViewPopup.h"

#include "base/Format.h"
#include "base/Text.h"
#include "engine/device/Device.h"
#include "engine/device/WebView.h"
#include "engine/scene/Fields.h"
#include "engine/ui/text/Text.h"
#include "platform/AppWebView.h"
#include "sound/AudioManager.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"

REGISTER_TYPE(AppWebViewPopup);

namespace {

constexpr char SE_OPEN[] = "se_s_window_open1";
constexpr int TEXT_OFFLINE = 104;
constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float BLURRED = 10;

} // namespace

void AppWebViewPopup::Describe(Fields<AppWebViewPopup>& fields) {
    fields.Inherit<AppPopupBase>();
    fields.Add("CLOSE_BTN", &AppWebViewPopup::CLOSE_BTN);
    fields.Add("BACK_BTN", &AppWebViewPopup::BACK_BTN);
    fields.Add("WEBVIEW_RECT", &AppWebViewPopup::WEBVIEW_RECT);
    fields.Add("TITLE", &AppWebViewPopup::TITLE);
}

void AppWebViewPopup::Show(std::any data, Callback on_close, eFilterType filter_type, eRectTransformType trans_type,
                           Callback error) {
    if (!Device::Get().IsOnline()) {
        // The placeholder's line is cut out of the text before it is formatted.
        const std::string text = Format(ReplaceAll(AppLocalize::GetMsg(TEXT_OFFLINE), "{0}\n", ""), "offline");
        const auto on_button = [error, on_close](AppMessageBoxButton::eButtonID) {
            // One callback runs at most: `error` if it is alive, otherwise `on_close`.
            if (error.IsAlive()) {
                error();
            } else if (on_close.IsAlive()) {
                on_close();
            }
            AppMessageBox::HideAll();
        };
        AppMessageBox::ShowYes("", text, Bind(this, on_button));
        return;
    }

    Vexa::AudioManager::PlaySE(SE_OPEN);
    InitWebView();
    InitButton();
    // `url` points into `data`, so the load has to start before `data` is moved away below. If
    // `data` holds anything but a `std::string`, the cast gives null and the window opens without
    // loading a page.
    if (const std::string* url = std::any_cast<std::string>(&data); url && m_webview) m_webview->LoadStart(*url);
    AppPopupBase::Show(std::move(data), std::move(on_close), filter_type, trans_type);
    if (m_webview) m_webview->Show();
}

void AppWebViewPopup::InitWebView() {
    // An existing view is kept. Without a page area no view is made, which is why `Show` tests
    // `m_webview` before each use.
    if (m_webview || !WEBVIEW_RECT) return;
    m_webview = Make<AppWebView>();
    m_webview->Create();
    m_webview->SetSizeFromRect(WEBVIEW_RECT);
    m_webview->SetBackButtonDelegate(Bind(this, &AppWebViewPopup::OnWebViewBackKey));
    m_webview->SetCloseDelegate(Bind(this, &AppWebViewPopup::HideForWebview));
    m_webview->SetLoadCompleteDelegate(Bind(this, &AppWebViewPopup::OnLoadComplete));
    // The title stays blank until `OnLoadComplete` takes it from the loaded page.
    if (TITLE) TITLE->SetText("");
}

void AppWebViewPopup::OnLoadComplete(Ref<WebView> webview, int, const std::string&) {
    if (TITLE && webview) TITLE->SetText(webview->GetPage().title);
}

void AppWebViewPopup::InitButton() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // The group outlives the view and goes in `Release`, so a repeated `Show` before that must not
    // register the buttons twice. Both button fields have to be set by now.
    if (hub.IsRegistGroupPri(BUTTON_GROUP)) return;
    hub.CreateGroup(BUTTON_GROUP, Bind(this, &AppWebViewPopup::OnSelectButton));
    using eButtonActionType = AppButtonEventManager::eButtonActionType;
    hub.RegistButton(BUTTON_GROUP, ToInt(eButtonID::Close), CLOSE_BTN->GetSceneObject(), eButtonActionType::Button,
                     LONG_PRESS_TIME, BLURRED);
    hub.RegistButton(BUTTON_GROUP, ToInt(eButtonID::Back), BACK_BTN->GetSceneObject(), eButtonActionType::Button,
                     LONG_PRESS_TIME, BLURRED);
    BACK_BTN->GetSceneObject()->SetActive(true);
}

void AppWebViewPopup::OnSelectButton(AppButtonEvent::stEventInfo info) {
    // The priority is the number given at registration, here the `eButtonID`. Without a view the
    // back button does nothing.
    if (info.priority == ToInt(eButtonID::Back) && m_webview) return m_webview->BackKeyFromMenu();
    if (info.priority == ToInt(eButtonID::Close)) Hide();
}

void AppWebViewPopup::OnWebViewBackKey(Ref<WebView>) {
    Vexa::AudioManager::PlaySE(Vexa::AudioManager::eSE::Cancel);
    // Reached when the page has no earlier entry to go back to.
    Hide();
}

void AppWebViewPopup::HideForWebview() {
    // The close delegate takes no arguments, while `Hide` has a parameter, so it can't be bound
    // directly.
    Hide();
}

void AppWebViewPopup::Hide(Callback) {
    // The page goes before the window starts to hide, so `GetWebView` is null from here on.
    DisposeWebView();
    // Every caller passes no step of its own: the hiding ends by giving the window's share back.
    AppPopupBase::Hide(Bind(this, &AppWebViewPopup::Release));
}

void AppWebViewPopup::Release() {
    AppPopupBase::Release();
    // Does nothing after `Hide`, but is needed when the window is deleted while still open.
    DisposeWebView();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
}

void AppWebViewPopup::DisposeWebView() {
    if (!m_webview) return;
    // `Hidden` needs a live view and gives back multi-touch and the back key, so it comes before
    // `Dispose`.
    m_webview->Hidden();
    // The member is null before `Dispose` runs, so a nested call would return early.
    std::exchange(m_webview, nullptr)->Dispose();
}
