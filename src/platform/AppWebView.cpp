/*
 * Wraps the engine's web view for one owner and passes its events on through delegates. `Create`
 * builds the view hidden, the `LoadStart` overloads fill it, and `Show` and `Hidden` bracket its
 * time on screen. A load that reaches no server is replaced by the packaged offline page. Messages
 * from the page go through the link manager, whose parsed result is then read back to choose a
 * command. `Hidden` has to come before `Dispose`, which doesn't restore touch input or the back
 * key.
 */
#include "platform/AppWebView.h"

#include "app/AppApplicationManager.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/helper/MenuServices.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/assets/Resources.h"
#include "engine/device/Device.h"
#include "engine/device/WebView.h"
#include "engine/input/Input.h"
#include "framework/object/vqSceneObject.h"
#include "platform/AppUrlReceiver.h"
#include "platform/AppWebViewPopup.h"
#include "schema/AppDataConst.h"

namespace {

constexpr char WINDOW_BLUEPRINT[] = "Blueprints/WebView/WebViewWindow";
constexpr char VIEW_BLUEPRINT[] = "Blueprints/WebView/WebView";

constexpr char HOST_GACHA[] = "gacha";
constexpr char HOST_OPEN_URL[] = "openurl";

int ReadNumber(std::string_view text) {
    // A missing or unreadable number counts as 0.
    return ParseInt(text).value_or(0);
}

} // namespace

Ref<AppWebViewPopup> AppWebView::GetWebViewComponent() {
    return vqSceneObject::GetComponent<AppWebViewPopup>(AppShareCacheObject::Instance().GetObject(WINDOW_BLUEPRINT));
}

void AppWebView::Create() {
    m_game_object = Clone(Resources::Load<SceneObject>(VIEW_BLUEPRINT));
    m_game_object->SetName("WebView");
    m_webView = m_game_object->GetComponent<WebView>();
    m_webView->on_started = Bind(this, &AppWebView::OnLoadStarted);
    m_webView->on_finished = Bind(this, &AppWebView::OnLoadFinished);
    m_webView->on_error = Bind(this, &AppWebView::OnReceivedError);
    m_webView->on_message = Bind(this, &AppWebView::OnReceivedMessage);
    m_webView->AddUrlScheme(std::string(AppDataConst::URL_SCHEME));
    m_webView->AddUrlScheme(std::string(AppDataConst::URL_SCHEME_APP));
    m_webView->Hide();
}

void AppWebView::Dispose() {
    // The callbacks are bound to this object, so they are taken off before the view is destroyed.
    // Both references end up null, so a second call finds nothing to do.
    if (m_webView) {
        m_webView->on_started = nullptr;
        m_webView->on_finished = nullptr;
        m_webView->on_message = nullptr;
        m_webView->on_error = nullptr;
    }
    m_webView = nullptr;
    if (m_game_object) Destroy(std::exchange(m_game_object, nullptr));
}

void AppWebView::SetLocalURL(std::string_view path) {
    m_url = WebView::GetStreamingAssetUrl(path);
}

void AppWebView::LoadStart() {
    if (!m_url.empty() && m_webView) m_webView->Load(m_url);
}

void AppWebView::LoadStart(std::string url) {
    SetURL(std::move(url));
    LoadStart();
}

void AppWebView::LoadStart(std::string url, OnLoadComplete onComplete) {
    // This replaces a delegate set through `SetLoadCompleteDelegate`, and is in place before the
    // load can finish.
    m_load_complete_delegate = std::move(onComplete);
    LoadStart(std::move(url));
}

void AppWebView::ReLoad() {
    if (m_webView) m_webView->Reload();
}

void AppWebView::SetSizeFromRect(Ref<RectTransform> rect, Vector2 inset) {
    if (m_webView && rect) m_webView->FollowRect(rect, inset);
}

void AppWebView::Show() {
    // The setting belongs to the whole input system, not to this view, so each `Show` needs a
    // `Hidden` to turn multi-touch on again.
    Input::SetMultiTouchEnabled(false);
    // The view keeps no cookies, so every page starts without any.
    if (m_webView) m_webView->Show();
    // While the page is shown, the back key first walks back through its history.
    AppApplicationManager::RegistBackKeyCallback(AppBackKey::eProcessPriId::WebView, Bind(this, [this] {
                                                     BackKeyFromMenu();
                                                     return true;
                                                 }));
}

void AppWebView::Hidden() {
    Input::SetMultiTouchEnabled(true);
    if (m_webView) m_webView->Hide();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::WebView);
}

void AppWebView::OnLoadStarted(const std::string& url) {
    m_load_begin_delegate(m_webView, url);
}

void AppWebView::OnLoadFinished(int status_code, const std::string& url) {
    m_load_complete_delegate(m_webView, status_code, url);
}

void AppWebView::OnReceivedError(int status_code, const std::string& error) {
    // Without a server to answer, the page can only say so. A server's own refusal stays as it is.
    const bool is_unreachable = status_code == 0 || !Device::Get().IsOnline();
    // With the device online, a 404 returns here, while status 0 goes on to the offline page. The
    // second test stops a loop: if the offline page itself fails, it isn't loaded again.
    if (!is_unreachable || Contains(m_url, OFFLINE_PAGE)) return;
    Log::Warning("The page " + m_url + " can't be shown: " + error);
    // `m_url` now names the offline page, by which `OnReceivedKey` recognises it.
    SetLocalURL(OFFLINE_PAGE);
    LoadStart();
}

void AppWebView::OnReceivedKey(Ref<WebView> webView, int key_code) {
    // On the offline page any key closes, whatever its code. The view's own address is checked
    // too, since `m_url` holds the page last asked for, not the one reached by following links.
    if (Contains(m_url, OFFLINE_PAGE) || (webView && Contains(webView->GetUrl(), OFFLINE_PAGE))) return Close();
    if (key_code != BACK_KEY_CODE) return;
    if (webView && webView->CanGoBack()) return webView->GoBack();
    // With no history left, the owner decides what the back key does.
    m_backbutton_delegate(webView);
}

void AppWebView::OnReceivedMessage(const std::string& message) {
    // Both branches end in `UrlReceive`, so the link is parsed either way.
    if (const Ref<AppUrlReceiver> receiver =
            vqSceneObject::GetComponent<AppUrlReceiver>(SceneObject::Find(AppUrlReceiver::OBJECT_NAME))) {
        receiver->OnOpenUrl(message);
    } else {
        AppUrlReceiverManager::GetInstance().UrlReceive(message);
    }

    // A flow that waited for the link has already run inside `UrlReceive`. If it started another
    // wait, the link is forgotten, the host is empty and neither command below applies.
    const AppUrlReceiverManager& link = AppUrlReceiverManager::GetInstance();
    if (link.GetCurRecUrlHost() == HOST_GACHA) {
        // A link with type=2 and category=5 opens the menu with (2, 5); a value left out is passed
        // as 0.
        AppMenuHelper::TransGachaMenu(ReadNumber(link.GetResultDictValue("type")),
                                      ReadNumber(link.GetResultDictValue("category")));
        Close();
    } else if (link.GetCurRecUrlHost() == HOST_OPEN_URL) {
        // Only a web page leaves the game, and never through a shell.
        Device::Get().OpenUrl(link.GetResultDictValue("url"));
    }
}

void AppWebView::Close() {
    // The owner may dispose of this object inside the call, as `AppWebViewPopup` does, so callers
    // touch no member afterwards.
    m_close_delegate();
}
