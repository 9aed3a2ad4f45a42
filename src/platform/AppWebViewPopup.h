#pragma once

#include <memory>

#include "ui/button/AppButtonEvent.h"
#include "ui/dialog/AppPopupBase.h"

class AppButton;
class AppWebView;
class RectTransform;
class Text;
class WebView;

/// The window around a web page, with a close and a back button. A fresh view covers its page area at every show.
class AppWebViewPopup : public AppPopupBase {
public:
    static constexpr int BUTTON_GROUP = 343;
    enum class eButtonID { Close, Back };

    static void Describe(Fields<AppWebViewPopup>& fields);

    using AppPopupBase::Show;

    /// `data` is the page's address. Offline it opens nothing, and says so in a message box whose button calls
    /// `error`, or else `on_close`.
    void Show(std::any data, Callback on_close, eFilterType filter_type, eRectTransformType trans_type, Callback error);
    void Hide(Callback callback = {}) override;
    void Release() override;

    /// Null while it is hidden.
    const std::shared_ptr<AppWebView>& GetWebView() const { return m_webview; }

protected:
    void OnDeleted() override { Release(); }

private:
    void InitWebView();
    void InitButton();
    void OnSelectButton(AppButtonEvent::stEventInfo info);
    void OnWebViewBackKey(Ref<WebView> webview);
    void HideForWebview();
    void DisposeWebView();
    void OnLoadComplete(Ref<WebView> webview, int status_code, const std::string& url);

    Ref<AppButton> CLOSE_BTN;
    Ref<AppButton> BACK_BTN;
    Ref<RectTransform> WEBVIEW_RECT;
    Ref<Text> TITLE; ///< Shows the title of the page.

    std::shared_ptr<AppWebView> m_webview;
};
