/*
 * Stands in for the system's browser while the game is driven. The addresses that the game opens
 * are queued, and SignIn or HandOver takes them oldest first. SignIn fetches the page, posts its
 * form with the page's cookie and token, follows the redirect, and passes the link from the final
 * page to the game's inbox. Each stage needs what the one before it returned, and throws
 * DriveError when that is missing.
 */
#include "drive/Browser.h"

#include <httplib.h>

#include "base/ClientSettings.h"
#include "base/Format.h"
#include "base/Text.h"
#include "base/Url.h"
#include "drive/Driver.h"
#include "engine/Application.h"
#include "engine/device/LinkInbox.h"

namespace {

constexpr int OK = 200;
constexpr int SEE_OTHER = 303;
constexpr time_t TIME_OUT_SECONDS = 30;

constexpr int HTTPS_PORT = 443;

/// The port of "https://host:port/...", which `Url` leaves out.
int GetPort(std::string_view address) {
    address.remove_prefix(address.find("//") + 2);
    const std::string_view authority = address.substr(0, address.find_first_of("/?#"));
    const size_t colon = authority.rfind(':');
    return colon == std::string_view::npos ? HTTPS_PORT : ParseInt(authority.substr(colon + 1)).value_or(HTTPS_PORT);
}

// A server whose certificate doesn't verify against the configured file gives no result at all,
// which SignIn reports as a page without its form.
void Configure(httplib::SSLClient& client) {
    client.set_ca_cert_path(ClientSettings::Get().Text("network.ca_file").c_str());
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(TIME_OUT_SECONDS);
    client.set_read_timeout(TIME_OUT_SECONDS);
}

} // namespace

DriveBrowser* DriveBrowser::GetInstalled() {
    // The cast gives null when the installed device is of another kind.
    return dynamic_cast<DriveBrowser*>(&Device::Get());
}

bool DriveBrowser::LaunchBrowser(const std::string& url) {
    m_opened_pages.push_back(url);
    return true;
}

namespace {

/// The value of the first `attribute="..."` after `mark` in the page, as the browser reads it.
std::optional<std::string> FindAttribute(std::string_view html, std::string_view mark, std::string_view attribute) {
    const size_t at = html.find(mark);
    if (at == std::string_view::npos) return std::nullopt;
    // The search runs on from the mark, so the attribute has to stand after it in the page.
    const std::string opening = std::string(attribute) + "=\"";
    const size_t start = html.find(opening, at);
    if (start == std::string_view::npos) return std::nullopt;
    const size_t end = html.find('"', start + opening.size());
    if (end == std::string_view::npos) return std::nullopt;
    std::string value(html.substr(start + opening.size(), end - start - opening.size()));
    for (const auto& [entity, character] : {std::pair{"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}})
        value = ReplaceAll(value, entity, character);
    // The ampersand comes last: "&amp;lt;" has to end as "&lt;", and would become "<" if it were
    // decoded first.
    return ReplaceAll(value, "&amp;", "&");
}

} // namespace

void DriveBrowser::SignIn(std::string_view name, std::string_view password, bool is_new) {
    if (m_signed_in >= m_opened_pages.size()) throw DriveError("the game has opened no page to sign in on");
    // The page counts as answered before anything is tried, so after a throw the next call takes
    // the next page.
    const std::string address = m_opened_pages[m_signed_in++];
    const std::optional<Url> page = ParseUrl(address);
    if (!page || page->scheme != "https") throw DriveError(Format("{0} is no sign-in page", address));

    httplib::SSLClient client(page->host, GetPort(address));
    Configure(client);
    // The query still has its "?" here; the body below drops it.
    const std::string target = page->path + page->query;
    const httplib::Result form = client.Get(target);
    if (!form || form->status != OK) throw DriveError(Format("{0} did not show its form", address));
    // The page knows its browser by the cookie that it gives, and its form by a token of its own.
    const std::string cookie = form->get_header_value("Set-Cookie");
    // From "id=abc; Path=/" just "id=abc" goes back, as a browser would send it.
    const httplib::Headers headers{{"Cookie", cookie.substr(0, cookie.find(';'))}};
    const std::optional<std::string> token = FindAttribute(form->body, "name=\"form\"", "value");
    if (!token) throw DriveError(Format("{0} shows no form", address));

    // The form posts the page's own query back with what the player typed.
    std::string body = page->query.substr(page->query.empty() ? 0 : 1) + "&form=" + EscapeUrl(*token) +
                       "&name=" + EscapeUrl(name) + "&password=" + EscapeUrl(password);
    // A new name needs the password twice, as a player would type it.
    body += is_new ? "&password_again=" + EscapeUrl(password) + "&action=sign_up" : "&action=sign_in";
    httplib::Result answer = client.Post(target, headers, body, "application/x-www-form-urlencoded");
    // A post is answered with a redirect to the page that it made, which the browser fetches with its cookie.
    if (answer && answer->status == SEE_OTHER) answer = client.Get(answer->get_header_value("Location"), headers);
    // Whatever fails on the way leaves no link, and the error below then shows the page's body.
    const std::optional<std::string> link =
        answer && answer->status == OK ? FindAttribute(answer->body, "id=\"open-game\"", "href") : std::nullopt;
    if (!link) {
        throw DriveError(Format("the sign-in was refused: {0}", answer ? answer->body : std::string("no answer")));
    }
    if (!LinkInbox::Send(Application::GetProfileFolder(), *link)) throw DriveError("the game takes no links");
}
