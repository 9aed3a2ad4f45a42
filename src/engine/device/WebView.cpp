/*
 * Loads web pages one at a time and shows each as a column of text lines cloned from samples.
 * Every navigation goes through Open, which hands over, refuses or requests the address; OnFrame
 * then polls the request, and Finish parses the answer and rebuilds the column. The current
 * address changes as soon as a request starts, but the shown page only when it succeeds.
 */
#include "engine/device/WebView.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Text.h"
#include "base/Url.h"
#include "engine/Application.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/text/Text.h"

REGISTER_TYPE(WebView);
REGISTER_TYPE(WebViewLink);

namespace {

bool IsPageScheme(std::string_view scheme) {
    return scheme == "http" || scheme == "https" || scheme == "file";
}

} // namespace

void WebView::Describe(Fields<WebView>& fields) {
    fields.Add("scroll", &WebView::scroll);
    fields.Add("content", &WebView::content);
    fields.Add("heading", &WebView::heading);
    fields.Add("paragraph", &WebView::paragraph);
    fields.Add("link", &WebView::link);
}

std::string WebView::GetStreamingAssetUrl(std::string_view path) {
    return MakeFileUrl(Application::GetContentFolder() / "package" / path);
}

// Takes the scheme without its colon, as GetUrlScheme returns it; the lower case makes the
// comparison in Open match.
void WebView::AddUrlScheme(std::string scheme) {
    m_schemes.push_back(ToLower(scheme));
}

void WebView::Load(std::string url) {
    Open(std::move(url), true);
}

void WebView::Reload() {
    if (!m_url.empty()) Open(m_url, false);
}

void WebView::GoBack() {
    if (m_history.empty()) return;
    std::string url = std::move(m_history.back());
    m_history.pop_back();
    Open(std::move(url), false);
}

void WebView::Open(std::string url, bool remembers) {
    const std::string scheme = GetUrlScheme(url);
    if (std::ranges::find(m_schemes, scheme) != m_schemes.end()) return on_message(url);
    if (!IsPageScheme(scheme)) {
        Log::Warning("The web view goes to no address of \"" + scheme + ":\"");
        return;
    }

    // An address still loading was never shown, so it isn't remembered: with A shown, B loading
    // and then C asked for, the newest entry of the history stays A.
    if (remembers && !m_url.empty() && !m_request) m_history.push_back(m_url);
    m_url = std::move(url);
    m_request = WebRequest::Send({.url = m_url});
    on_started(m_url);
}

void WebView::OnFrame() {
    if (m_request && m_request->IsDone()) Finish();
}

void WebView::Finish() {
    // Cleared before any delegate runs, so a handler may start another load; the local copy keeps
    // the body alive until it is parsed.
    const std::shared_ptr<WebRequest> request = std::exchange(m_request, nullptr);
    // A packaged page has no status of its own.
    const int status = request->GetStatus() != 0 || !request->GetError().empty() ? request->GetStatus() : 200;
    if (!request->GetError().empty()) return on_error(status, request->GetError());
    // A page that was moved resolves its links from where it is, as a browser's do.
    if (!request->GetFinalUrl().empty()) m_url = request->GetFinalUrl();

    const Bytes& body = request->GetBody();
    m_page = WebPage::Parse({reinterpret_cast<const char*>(body.data()), body.size()});
    Present();
    on_finished(status, m_url);
}

void WebView::Present() {
    // Goes through a copy of the list, as destroying a line changes the list itself. The samples
    // must live outside `content`, or they would be destroyed with the old lines.
    for (const Ref<SceneObject>& line : std::vector(content->GetSceneObject()->GetChildren())) DestroyImmediate(line);

    for (const WebPage::Line& line : m_page.lines) {
        using enum WebPage::Line::eKind;
        const Ref<Text> sample = line.kind == Heading ? heading : line.kind == Link ? link : paragraph;
        const Ref<SceneObject> copy = Clone(sample->GetSceneObject(), content->GetSceneObject());
        copy->GetComponent<Text>()->SetText(line.text);
        if (line.kind == Link) {
            const Ref<WebViewLink> target = copy->AddComponent<WebViewLink>();
            target->view = Ref<WebView>(this);
            // Resolved now, while m_url is this page's own address; the next load changes it while
            // these lines are still up.
            target->url = ResolveUrl(m_url, line.href);
        }
        copy->SetActive(true);
    }
    scroll->StopMovement();
    scroll->SetNormalizedPosition(1, 1);
}

void WebView::FollowRect(Ref<RectTransform> area, Vector2 inset) {
    GetSceneObject()->SetParent(area->GetSceneObject(), false);
    const Ref<RectTransform> own = RectTransform::Of(GetSceneObject());
    own->SetAnchors({0, 0}, {1, 1});
    // Measured from the stretched anchors: an inset of {10, 20} leaves 10 free at the left and
    // right, and 20 at the top and bottom.
    own->SetOffsets(inset, -inset);
}

void WebView::Show() {
    GetSceneObject()->SetActive(true);
}

void WebView::Hide() {
    GetSceneObject()->SetActive(false);
}

void WebViewLink::OnPointerClick(PointerEvent&) {
    view->Load(url);
}
