#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Delegate.h"
#include "engine/device/WebPage.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEvent.h"

class RectTransform;
class ScrollView;
class Text;
class WebRequest;

/// Web pages in a rectangle of the screen: their headings, paragraphs and links in a column that scrolls. It follows
/// links, keeps a history, and hands an address of a scheme that it was given to its owner instead of going there.
/// It runs no script, draws no picture and keeps no cookie: it is no browser.
///
/// Its blueprint gives the column and an inactive sample of each kind of line, which set the look.
class WebView : public Component {
public:
    static void Describe(Fields<WebView>& fields);

    /// The address of a page among the game's packaged files.
    static std::string GetStreamingAssetUrl(std::string_view path);

    void AddUrlScheme(std::string scheme);

    /// A page of http, https or the package. Any other address is handed on if its scheme was added, else ignored.
    void Load(std::string url);
    void Reload();
    bool CanGoBack() const { return !m_history.empty(); }
    void GoBack();

    /// Of the page shown, or being loaded.
    const std::string& GetUrl() const { return m_url; }
    const WebPage& GetPage() const { return m_page; }
    bool IsLoading() const { return m_request != nullptr; }

    /// Lays the view over `area`, which it then follows, kept `inset` inside each of its edges.
    void FollowRect(Ref<RectTransform> area, Vector2 inset = {});

    void Show();
    void Hide();

    Delegate<void(const std::string& url)> on_started;
    Delegate<void(int status, const std::string& url)> on_finished;
    Delegate<void(int status, const std::string& error)> on_error; ///< Status 0 when no server answered.
    Delegate<void(const std::string& message)> on_message;         ///< The whole address of a link of an added scheme.

    Ref<ScrollView> scroll;
    Ref<RectTransform> content;
    Ref<Text> heading;
    Ref<Text> paragraph;
    Ref<Text> link;

protected:
    void OnFrame() override;

private:
    friend class WebViewLink;

    void Open(std::string url, bool remembers);
    void Finish();
    void Present();

    std::shared_ptr<WebRequest> m_request;
    std::string m_url;
    std::vector<std::string> m_history;
    std::vector<std::string> m_schemes;
    WebPage m_page;
};

/// A line of a page that leads somewhere.
class WebViewLink : public Component, public PressHandler {
public:
    void OnPointerClick(PointerEvent& event) override;

    Ref<WebView> view;
    std::string url;
};
