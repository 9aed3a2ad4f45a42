#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/vqBase.h"

class WebRequest;

/// What all calls to the game server share: its addresses, the cipher key and the session cookie.
class AppHttpRequestManager : public vqBase {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static AppHttpRequestManager& GetInstance();

    /// `rev_special` chooses the review environment over the live one.
    static std::string GetGameServerURL(bool rev_special);
    static std::string GetDbDownloadBaseURL(bool rev_special);
    static std::string GetQIDEPURL(bool rev_special);

    static std::string GetCryptionKey();

    /// The headers that go with every post.
    const Headers& GetSustainHeader() const { return m_sustain_header; }

    /// Keeps the cookies of this reply, and no others.
    void CopySustainHeaderFrom(const Headers& response_headers);

    /// Takes over a transfer that its call has given up, until it has ended.
    void AddWebRequestDisposer(std::shared_ptr<WebRequest> request);

    /// Once per frame.
    void Execution();

    void Dispose() override;

private:
    Headers m_sustain_header;
    std::vector<std::shared_ptr<WebRequest>> m_web_request_disposer;
};
