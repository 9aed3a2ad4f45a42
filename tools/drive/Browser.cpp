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

void Configure(httplib::SSLClient& client) {
    client.set_ca_cert_path(ClientSettings::Get().Text("network.ca_file").c_str());
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(TIME_OUT_SECONDS);
    client.set_read_timeout(TIME_OUT_SECONDS);
}

} // namespace

DriveBrowser* DriveBrowser::GetInstalled() {
    return dynamic_cast<DriveBrowser*>(&Device::Get());
}

bool DriveBrowser::OpenWebPage(const std::string& url) {
    m_opened_pages.push_back(url);
    return true;
}

void DriveBrowser::SignIn(std::string_view name, std::string_view password) {
    if (m_signed_in >= m_opened_pages.size()) throw DriveError("the game has opened no page to sign in on");
    const std::string address = m_opened_pages[m_signed_in++];
    const std::optional<Url> page = ParseUrl(address);
    if (!page || page->scheme != "https") throw DriveError(Format("{0} is no sign-in page", address));

    httplib::SSLClient client(page->host, GetPort(address));
    Configure(client);
    const std::string target = page->path + page->query;
    const httplib::Result form = client.Get(target);
    if (!form || form->status != OK) throw DriveError(Format("{0} did not show its form", address));

    // The form posts the page's own query back with what the player typed.
    const std::string body = page->query.substr(page->query.empty() ? 0 : 1) + "&name=" + EscapeUrl(name) +
                             "&password=" + EscapeUrl(password);
    const httplib::Result answer = client.Post(target, body, "application/x-www-form-urlencoded");
    if (!answer || answer->status != SEE_OTHER || !answer->has_header("Location"))
        throw DriveError(Format("the sign-in was refused: {0}", answer ? answer->body : std::string("no answer")));
    if (!LinkInbox::Send(Application::GetProfileFolder(), answer->get_header_value("Location")))
        throw DriveError("the game takes no links");
}
