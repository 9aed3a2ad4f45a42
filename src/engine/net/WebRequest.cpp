#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>

#include "base/ClientSettings.h"
#include "base/Format.h"
#include "base/Singleton.h"
#include "base/Text.h"

namespace {

/// Far beyond the largest bundle, and short of taking all memory.
constexpr size_t MAX_BODY_SIZE = 512 << 20;
constexpr long MAX_REDIRECTS = 5;

/// The connections that all requests share. Each transfer keeps it, so that one may outlive the tear-down.
struct Connections : Shared {
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(), &curl_multi_cleanup};
    int open_transfers = 0;
};

std::string EncodeForm(const WebRequest::Pairs& form) {
    const auto escape = [](const std::string& text) {
        const std::unique_ptr<char, decltype(&curl_free)> escaped(
            curl_easy_escape(nullptr, text.data(), int(text.size())), &curl_free);
        return std::string(escaped.get());
    };
    std::vector<std::string> fields;
    for (const auto& [name, value] : form) fields.push_back(escape(name) + "=" + escape(value));
    return Join(fields, "&");
}

} // namespace

struct WebRequest::Transfer {
    Transfer() { ++connections->open_transfers; }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        curl_multi_remove_handle(connections->multi.get(), easy.get());
        --connections->open_transfers;
    }

    std::shared_ptr<Connections> connections = SharedFrom(&Singleton<Connections>::Get());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers{nullptr, &curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{curl_easy_init(), &curl_easy_cleanup};
};

WebRequest::WebRequest() = default;
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Send(const Options& options) {
    const auto request = Make<WebRequest>();
    request->Start(options);
    return request;
}

void WebRequest::Start(const Options& options) {
    m_transfer = std::make_unique<Transfer>();
    CURL* easy = m_transfer->easy.get();

    for (const auto& [name, value] : options.headers) {
        std::string line = name;
        line.append(": ").append(value);
        if (line.find_first_of("\r\n") != line.npos) return Finish("a header holds a line break");
        m_transfer->headers.reset(curl_slist_append(m_transfer->headers.release(), line.c_str()));
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, m_transfer->headers.get());
    if (options.form) curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, EncodeForm(*options.form).c_str());

    curl_easy_setopt(easy, CURLOPT_URL, options.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, options.url.starts_with("https:") ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(options.time_out * 1000));
    if (const std::string& ca_file = ClientSettings::Get().Text("network.ca_file"); !ca_file.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, ca_file.c_str());
    }

    const curl_write_callback on_body = [](char* data, size_t, size_t size, void* self) -> size_t {
        Bytes& body = static_cast<WebRequest*>(self)->m_body;
        if (body.size() + size > MAX_BODY_SIZE) return 0;
        body.append(data, size);
        return size;
    };
    const curl_write_callback on_header = [](char* data, size_t, size_t size, void* self) {
        static_cast<WebRequest*>(self)->AddHeaderLine({data, size});
        return size;
    };
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, on_header);
    for (const CURLoption option : {CURLOPT_WRITEDATA, CURLOPT_HEADERDATA, CURLOPT_PRIVATE})
        curl_easy_setopt(easy, option, this);

    curl_multi_add_handle(m_transfer->connections->multi.get(), easy);
}

void WebRequest::AdvanceAll() {
    if (!IsAnyOpen()) return;
    CURLM* multi = Singleton<Connections>::Get().multi.get();

    // One round reads little, so go on while there is more to be had without waiting.
    constexpr int MAX_ROUNDS = 64;
    int count = 1;
    for (int round = 0; round < MAX_ROUNDS && count > 0; ++round) {
        curl_multi_perform(multi, &count);
        curl_multi_wait(multi, nullptr, 0, 0, &count);
    }

    while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
        void* self = nullptr;
        long status = 0;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &self);
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);

        WebRequest& request = *static_cast<WebRequest*>(self);
        request.m_status = int(status);
        if (message->data.result != CURLE_OK) {
            request.Finish(curl_easy_strerror(message->data.result));
        } else {
            // A file has no status.
            request.Finish(status == 0 || status / 100 == 2 ? "" : Format("HTTP status {0}", status));
        }
    }
}

bool WebRequest::IsAnyOpen() {
    const Connections* connections = Singleton<Connections>::Find();
    return connections && connections->open_transfers > 0;
}

bool WebRequest::IsDone() {
    if (m_transfer) AdvanceAll();
    return !m_transfer;
}

float WebRequest::GetProgress() {
    if (IsDone()) return 1;
    curl_off_t total = 0;
    curl_easy_getinfo(m_transfer->easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    return total > 0 ? std::min(float(m_body.size()) / float(total), 1.0f) : 0;
}

void WebRequest::Abort() {
    if (m_transfer) Finish("aborted");
}

std::optional<std::string> WebRequest::FindHeader(std::string_view name) const {
    const auto found =
        std::ranges::find_if(m_headers, [&](const auto& header) { return EqualsIgnoringCase(header.first, name); });
    return found == m_headers.end() ? std::nullopt : std::optional(found->second);
}

void WebRequest::Finish(std::string error) {
    m_error = std::move(error);
    m_transfer.reset();
}

void WebRequest::AddHeaderLine(std::string_view line) {
    if (line.starts_with("HTTP/")) return m_headers.clear();
    const size_t colon = line.find(':');
    if (colon != line.npos) m_headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
}
