#pragma once

#include <string>

#include "base/Delegate.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "framework/vqBase.h"

class AppWebViewPopup;
class RectTransform;
class SceneObject;
class WebView;

/// A web page inside the game. It routes the view's events to its owner, shows the packaged offline page when the
/// page can't be had, and turns links of the game's own schemes into commands: "gacha" opens the gacha room,
/// "openurl" opens a page in the system's browser.
class AppWebView : public vqBase {
public:
    /// The back key's code, as the system gives it.
    static constexpr int BACK_KEY_CODE = 4;
    static constexpr char OFFLINE_PAGE[] = "web/error.html";

    using OnLoadBegin = Delegate<void(Ref<WebView> webView, const std::string& url)>;
    using OnLoadComplete = Delegate<void(Ref<WebView> webView, int status_code, const std::string& url)>;
    using OnReceivedMessageDelegate =
        Delegate<void(Ref<WebView> webView, const std::string& key, const std::string& values)>;
    using OnBackButton = Delegate<void(Ref<WebView> webView)>;

    /// The shared window that shows pages.
    static Ref<AppWebViewPopup> GetWebViewComponent();

    void Create();
    void Dispose() override;

    void SetLoadBeginDelegate(OnLoadBegin callback) { m_load_begin_delegate = std::move(callback); }
    void SetLoadCompleteDelegate(OnLoadComplete callback) { m_load_complete_delegate = std::move(callback); }

    /// Kept for the owner: the game's own links are handled here.
    void SetReceivedMessageDelegate(OnReceivedMessageDelegate callback) {
        m_received_message_delegate = std::move(callback);
    }

    /// For the back key on the first page of the history.
    void SetBackButtonDelegate(OnBackButton callback) { m_backbutton_delegate = std::move(callback); }
    void SetCloseDelegate(Delegate<void()> callback) { m_close_delegate = std::move(callback); }

    void SetURL(std::string url) { m_url = std::move(url); }

    /// A page among the packaged files.
    void SetLocalURL(std::string_view path);

    /// Nothing without a page.
    void LoadStart();
    void LoadStart(std::string url);
    void LoadStart(std::string url, OnLoadComplete onComplete);
    void ReLoad();

    /// The page fills the rectangle, less a margin of `inset` inside each of its edges.
    void SetSizeFromRect(Ref<RectTransform> rect, Vector2 inset = {});

    /// Without a second finger, which would only pinch the page.
    void Show();
    void Hidden();

    /// The back key, as if the system had given it to the page.
    void BackKeyFromMenu() { OnReceivedKey(m_webView, BACK_KEY_CODE); }

    void SetID(int id) { m_id = id; }
    int GetID() const { return m_id; }

    Ref<WebView> GetView() const { return m_webView; }
    const std::string& GetURL() const { return m_url; }

private:
    void OnLoadStarted(const std::string& url);
    void OnLoadFinished(int status_code, const std::string& url);
    void OnReceivedError(int status_code, const std::string& error);
    void OnReceivedKey(Ref<WebView> webView, int key_code);
    void OnReceivedMessage(const std::string& message);
    void Close();

    Ref<WebView> m_webView;
    Ref<SceneObject> m_game_object;
    int m_id = 0;
    std::string m_url;
    OnLoadBegin m_load_begin_delegate;
    OnLoadComplete m_load_complete_delegate;
    OnReceivedMessageDelegate m_received_message_delegate;
    OnBackButton m_backbutton_delegate;
    Delegate<void()> m_close_delegate;
};
