/*
 * Picks server addresses from the client settings and keeps what outlives a single call: the
 * cookies of a reply for the next post, and transfers that were given up. Calls fill both from
 * their routines, while `Execution` has to run regularly to let finished transfers go.
 */
#include "net/http/AppHttpRequestManager.h"

#include "base/ClientSettings.h"
#include "base/Singleton.h"
#include "base/Text.h"
#include "engine/net/WebRequest.h"
#include "schema/ServerPaths.h"

namespace {

/// Whether a part of a Set-Cookie header goes back to the server.
bool IsSentBack(std::string_view part) {
    const size_t equals = part.find('=');
    const std::string_view name = part.substr(0, equals);
    // A part without `=`, such as `Secure`, is a bare attribute and is dropped along with the
    // three named ones.
    return equals != part.npos && name != "expires" && name != "path" && name != "domain";
}

} // namespace

AppHttpRequestManager& AppHttpRequestManager::GetInstance() {
    return Singleton<AppHttpRequestManager>::Get();
}

std::string AppHttpRequestManager::GetGameServerURL(bool rev_special) {
    return ClientSettings::Get().Text(rev_special ? "network.review_api_url" : "network.api_url");
}

std::string AppHttpRequestManager::GetDbDownloadBaseURL(bool rev_special) {
    return ClientSettings::Get().Text(rev_special ? "network.review_db_host" : "network.db_host") +
           ServerPaths::TABLE_FILES;
}

// The argument is ignored: both environments share one address.
std::string AppHttpRequestManager::GetQIDEPURL(bool) {
    return ClientSettings::Get().Text("network.account_id_url");
}

std::string AppHttpRequestManager::GetCryptionKey() {
    return ClientSettings::Get().Text("network.cipher_key");
}

void AppHttpRequestManager::CopySustainHeaderFrom(const Headers& response_headers) {
    std::vector<std::string> cookies;
    for (const auto& [name, value] : response_headers) {
        if (EqualsIgnoringCase(name, "set-cookie"))
            std::ranges::copy_if(Split(value, "; "), std::back_inserter(cookies), IsSentBack);
    }
    // Replaces the whole header. From `a=1; path=/` and `b=2; Secure` it becomes `a=1; b=2`.
    m_sustain_header = {{"Cookie", Join(cookies, "; ")}};
}

void AppHttpRequestManager::AddWebRequestDisposer(std::shared_ptr<WebRequest> request) {
    m_web_request_disposer.push_back(std::move(request));
}

void AppHttpRequestManager::Execution() {
    // Transfers that are still running stay in the list for a later pass.
    std::erase_if(m_web_request_disposer, [](const auto& request) { return request->IsDone(); });
}

void AppHttpRequestManager::Dispose() {
    // Lets go of running transfers too, without waiting for their end.
    m_web_request_disposer.clear();
}
