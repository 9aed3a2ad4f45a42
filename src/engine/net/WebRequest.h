#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Files.h"
#include "base/Routine.h"

/// One transfer over HTTP or HTTPS, or from a "file://" address. It runs on the transfers' thread, so it moves on
/// however long the frames take, and the main thread sees it end when it asks; dropping it ends it. Certificates are
/// verified, against "network.ca_file" if that is set.
class WebRequest final : public Operation {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    struct Options {
        std::string url;
        std::optional<Pairs> form; ///< With one it is a POST.
        Pairs headers;
        float time_out = 0; ///< For the whole transfer, in real seconds; 0 for none.
    };

    static std::shared_ptr<WebRequest> Send(const Options& options);

    static bool IsAnyOpen();

    WebRequest();
    ~WebRequest() override;

    bool IsDone() override;
    float GetProgress() override;
    void Abort();

    /// Empty while it runs and after a success. Any status but 2xx is an error.
    const std::string& GetError() const { return m_error; }

    /// 0 if no server answered.
    int GetStatus() const { return m_status; }
    const Bytes& GetBody() const { return m_body; }
    /// Where the body came from, after any redirections; empty until it is done.
    const std::string& GetFinalUrl() const { return m_final_url; }

    /// Of the last response, in their order.
    const Pairs& GetHeaders() const { return m_headers; }
    std::optional<std::string> FindHeader(std::string_view name) const;

    /// What the transfers' thread fills.
    struct Transfer;

private:
    void Start(const Options& options);
    void Finish(std::string error);

    std::shared_ptr<Transfer> m_transfer; ///< Null once it is done.
    std::string m_error;
    int m_status = 0;
    Bytes m_body;
    Pairs m_headers;
    std::string m_final_url;
};
