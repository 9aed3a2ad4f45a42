/*
 * Checks the page parser and the link resolver on plain strings, then drives the shared web window
 * against a local server. A window test opens a page, waits for its title, taps a line or a
 * button, and waits for the window to go. Pages are awaited in real time, since the server does
 * not run in frames. The window's close callback sets closed, which nothing resets, so a test
 * opens the window once.
 */
#include <thread>
#include <tuple>

#include "base/Log.h"
#include "engine/device/WebView.h"
#include "engine/ui/text/Text.h"
#include "platform/AppUrlReceiver.h"
#include "platform/AppWebView.h"
#include "platform/AppWebViewPopup.h"
#include "schema/ServerPaths.h"
#include "support/LocalServer.h"
#include "support/UiTest.h"
#include "ui/dialog/AppMessageBoxWindow.h"

namespace {

using eFilterType = AppPopupBase::eFilterType;
using eRectTransformType = AppPopupBase::eRectTransformType;

/// The shared window, over the running game and the local server's pages.
class WebViewPopup : public UiTest {
protected:
    static std::string GetPageUrl(std::string_view page) {
        return ClientSettings::Get().Text("network.db_host") + "/web/1/news/" + std::string(page);
    }

    void Open(std::string url) {
        popup = AppWebView::GetWebViewComponent();
        popup->Show(std::move(url), Bind(owner, [this] { closed = true; }), eFilterType::Alpha,
                    eRectTransformType::Center, {});
    }

    // Null as long as the window holds no web view. Open has to come first, as it sets popup.
    Ref<WebView> GetView() const { return popup->GetWebView() ? popup->GetWebView()->GetView() : nullptr; }

    /// Until a page with that title shows. The server answers in its own time, not in frames.
    void WaitForPage(std::string_view title) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        const auto is_shown = [&] {
            const Ref<WebView> view = GetView();
            return view && !view->IsLoading() && view->GetPage().title == title;
        };
        while (!is_shown()) {
            ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "no page " << title;
            Run(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Run(3);
    }

    // Looks for the exact text among the direct children, each of which must have a Text. It needs
    // a page on show, so WaitForPage comes first.
    Ref<SceneObject> FindLine(std::string_view text) const {
        for (const Ref<SceneObject>& line : GetView()->content->GetSceneObject()->GetChildren()) {
            if (line->GetComponent<Text>()->GetText() == text) return line;
        }
        return nullptr;
    }

    void WaitForClose() {
        // The callback and the removal of the web view are two separate signs, and both are waited
        // for.
        driver.WaitUntil([&] { return closed && !popup->GetWebView(); }, "the window to close");
    }

    LocalServer server;
    Ref<AppWebViewPopup> popup;
    bool closed = false;
};

TEST(WebPage, ReadsHeadingsParagraphsAndLinksAndNothingElse) {
    // The link cuts its paragraph into three lines: "A bold word", "Rules" and "end". Runs of
    // white space shrink to one space, an anchor without href counts as paragraph text, and a
    // paragraph with nothing but a style gives no line.
    const WebPage page = WebPage::Parse(
        "<title> Cup </title><h1>Spring\n cup</h1><script>run()</script><p>A <b>bold</b>\n  word "
        "<a href='rules.html'>Rules</a> end<img src=x.png></p><a>no target</a><p><style>p{}</style></p>");
    using enum WebPage::Line::eKind;
    const std::vector<std::tuple<WebPage::Line::eKind, std::string, std::string>> expected{
        {Heading, "Spring cup", ""},
        {Paragraph, "A bold word", ""},
        {Link, "Rules", "rules.html"},
        {Paragraph, "end", ""},
        {Paragraph, "no target", ""}};
    ASSERT_EQ(page.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(std::tie(page.lines[i].kind, page.lines[i].text, page.lines[i].href), expected[i]) << i;
    }
    EXPECT_EQ(page.title, "Cup");
}

TEST(WebPage, LinksLeadBesideThePageOrFromTheHost) {
    constexpr std::string_view BASE = "https://h:8/web/1/news/index.html?x=1";
    // A relative link replaces the page's name and query. Five steps up from a folder three deep
    // stop at the host, which leaves /x. A bare #top keeps the page but drops its query, and a
    // link with a scheme of its own is taken whole.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"cup.html", "https://h:8/web/1/news/cup.html"},
        {"/web/1/terms/use.html", "https://h:8/web/1/terms/use.html"},
        {"../about/./company.html", "https://h:8/web/1/about/company.html"},
        {"../../../../../x", "https://h:8/x"},
        {"#top", "https://h:8/web/1/news/index.html#top"},
        {"//other/page", "https://other/page"},
        {"jp.quenzo.vorpa://gacha?type=1", "jp.quenzo.vorpa://gacha?type=1"},
    };
    for (const auto& [href, url] : cases) EXPECT_EQ(ResolveUrl(BASE, href), url) << href;
    EXPECT_EQ(ResolveUrl("file:///game/web/error.html", "index.html"), "file:///game/web/index.html");
}

TEST_F(WebViewPopup, ShowsAPageFollowsALinkGoesBackAndCloses) {
    // The news are asked for at the game server's address, which sends the page on to its own place: its links lead
    // on from there.
    Open(ClientSettings::Get().Text("network.db_host") + ServerPaths::API + "/web_News?player_id=1");
    WaitForPage("News");
    EXPECT_EQ(GetView()->GetPage().lines.front().text, "The spring cup opens");
    Screenshot("webview_news");

    Tap(FindLine("Rules of the spring cup"));
    WaitForPage("Rules of the spring cup");
    EXPECT_TRUE(FindLine("A team is one main fighter and one tag partner."));
    Screenshot("webview_cup");

    Tap(popup->GetSceneObject()->FindDescendant("Back"));
    WaitForPage("News");
    // Going back must shorten the history: had it added the news as a new page, the next tap on
    // Back would not close the window.
    EXPECT_FALSE(GetView()->CanGoBack());

    Tap(popup->GetSceneObject()->FindDescendant("Back")); // On the first page it closes the window.
    WaitForClose();
}

TEST_F(WebViewPopup, HandsTheGamesLinksOnAndClosesForAGacha) {
    Open(GetPageUrl("index.html"));
    WaitForPage("News");
    Tap(FindLine("See the draw"));
    // Nothing taps Back here: the link itself closes the window, and the receiver still holds its
    // host and values afterwards.
    WaitForClose();

    const AppUrlReceiverManager& link = AppUrlReceiverManager::GetInstance();
    EXPECT_EQ(link.GetCurRecUrlHost(), "gacha");
    EXPECT_EQ(link.GetResultDictValue("category"), "1") << "the Starlight Draw, which the news are about";
    Log::TakeFaults(); // The gacha room is not there yet.
}

TEST_F(WebViewPopup, WithTheServerDownShowsTheOfflinePageWhichAnyKeyCloses) {
    // Stopped before the window opens, so the very first request fails.
    server.Stop();
    Open(GetPageUrl("index.html"));
    WaitForPage("No connection");
    Screenshot("webview_offline");

    PressBackKey();
    WaitForClose();
}

TEST_F(WebViewPopup, OfflineItOpensNothingAndSaysSo) {
    // The server still runs here; the device's state alone keeps the web view from being made.
    device->reachability = Reachability::NotReachable;
    Open(GetPageUrl("index.html"));
    Run(20);
    EXPECT_FALSE(popup->GetWebView());
    Screenshot("webview_no_network");

    // at(0) throws if no box is up. The close callback is due once the box is answered, although
    // no page was ever open.
    Tap(ActiveComponents<AppMessageBoxWindow>().at(0)->GetSceneObject()->FindDescendant("Buttons")->GetChild(0));
    Run(30);
    EXPECT_TRUE(closed);
}

} // namespace
