/*
 * Runs web requests through libcurl on one background thread while the main thread polls for
 * results. `Start` sets up a `Transfer` and hands it to `Connections`, whose thread drives it
 * until `End` sets `done`. `IsDone` then moves the results into the request, so body, headers and
 * status are there only after it has returned true. Request and thread share ownership of the
 * transfer, so either may let go first.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "base/ClientSettings.h"
#include "base/Format.h"
#include "base/Singleton.h"
#include "base/Text.h"

namespace {

/// Far beyond the largest bundle, and short of taking all memory.
constexpr size_t MAX_BODY_SIZE = 512 << 20;
constexpr long MAX_REDIRECTS = 5;

/// How long the transfers' thread sleeps while nothing happens. A new transfer, or a dropped one, wakes it at once.
constexpr int IDLE_WAIT_MS = 1000;

// Escapes names and values before joining them, so an "&" or "=" inside one can't split a field:
// "a b" with "1&2" becomes "a%20b=1%262".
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

/// One transfer's handle and what arrives for it. Once it is handed to the transfers' thread, only that thread touches
/// it until `done` is set; then only the main thread does. `received` and `expected` may be read at any time.
struct WebRequest::Transfer {
    Transfer() = default;
    // libcurl's callbacks hold this object's address, so it must stay where it was made.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void AddHeaderLine(std::string_view line) {
        // Each response in a chain of redirects starts with a status line. Clearing there leaves
        // the headers of the last response alone.
        if (line.starts_with("HTTP/")) return headers.clear();
        const size_t colon = line.find(':');
        // Splits at the first colon, so a value may hold more of them. The blank line that ends
        // the headers has none and is dropped.
        if (colon != line.npos) headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
    }

    void End(CURLcode result) {
        long code = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &code);
        status = int(code);
        const char* url = nullptr;
        // The text belongs to the handle, so it is copied.
        if (curl_easy_getinfo(easy.get(), CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) final_url = url;
        if (result != CURLE_OK) {
            error = curl_easy_strerror(result);
        } else if (status != 0 && status / 100 != 2) { // A file has no status.
            error = Format("HTTP status {0}", status);
        }
        // Must come last: the release, paired with the acquire in `IsDone`, makes all the writes
        // above visible to the main thread.
        done.store(true, std::memory_order_release);
    }

    // Declared before `easy` so that it is destroyed after it, as the handle uses the list without
    // copying it.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> request_headers{nullptr, &curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{curl_easy_init(), &curl_easy_cleanup};

    Bytes body;
    Pairs headers;
    std::string error;
    std::string final_url;
    int status = 0;

    std::atomic<int64_t> received = 0;
    std::atomic<int64_t> expected = 0; ///< 0 while the length is unknown.
    std::atomic<bool> done = false;
};

namespace {

using Transfer = WebRequest::Transfer;

/// The thread that moves every transfer on, and the connections that they share. Only it touches the multi handle.
class Connections {
public:
    Connections() : m_thread([this](const std::stop_token& stop) { Run(stop); }) {}
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    // The wake-up ends a poll that could otherwise hold up the join for a second. After the join
    // no other thread uses the multi handle, so the transfers still running can be taken out
    // before their own handles are cleaned up.
    ~Connections() {
        m_thread.request_stop();
        curl_multi_wakeup(m_multi.get());
        m_thread.join();
        for (const auto& [easy, transfer] : m_running) curl_multi_remove_handle(m_multi.get(), easy);
    }

    void Add(std::shared_ptr<Transfer> transfer) {
        ++open_transfers;
        Change([&] { m_added.push_back(std::move(transfer)); });
    }

    /// It may already have ended on the thread.
    void Remove(std::shared_ptr<Transfer> transfer) {
        --open_transfers;
        Change([&] { m_removed.push_back(std::move(transfer)); });
    }

    // Counts from `Add` to `Remove`, so a transfer that has ended but was not yet collected is
    // still open.
    int open_transfers = 0; ///< Of the main thread.

private:
    template <class Edit>
    void Change(Edit&& edit) {
        {
            const std::scoped_lock lock(m_mutex);
            edit();
        }
        // One of the few libcurl calls that another thread may make on a multi handle in use. It
        // comes after the unlock, so the woken thread needn't wait for the mutex.
        curl_multi_wakeup(m_multi.get());
    }

    void Run(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            TakeChanges();
            int running = 0;
            curl_multi_perform(m_multi.get(), &running);
            for (int left = 0; const CURLMsg* message = curl_multi_info_read(m_multi.get(), &left);) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* const easy = message->easy_handle;
                // Copied out first, because removing the handle invalidates the message.
                const CURLcode result = message->data.result;
                const auto found = m_running.find(easy);
                // Has to precede `End`, since `done` gives the transfer to the main thread.
                curl_multi_remove_handle(m_multi.get(), easy);
                if (found == m_running.end()) continue;
                found->second->End(result);
                m_running.erase(found);
            }
            // A wake-up sent before the poll begins is not lost; the poll then returns at once.
            curl_multi_poll(m_multi.get(), nullptr, 0, IDLE_WAIT_MS, nullptr);
        }
    }

    void TakeChanges() {
        std::vector<std::shared_ptr<Transfer>> added;
        std::vector<std::shared_ptr<Transfer>> removed;
        {
            const std::scoped_lock lock(m_mutex);
            // Swapping keeps the lock short, and libcurl is called without it.
            added.swap(m_added);
            removed.swap(m_removed);
        }
        // Additions go first. A transfer sent and aborted between two passes is in both lists, and
        // in the other order it would be left running.
        for (std::shared_ptr<Transfer>& transfer : added) {
            CURL* const easy = transfer->easy.get();
            curl_multi_add_handle(m_multi.get(), easy);
            m_running.emplace(easy, std::move(transfer));
        }
        // Out of the multi handle before the transfer may go, as the last holder is likely to be this list.
        for (const std::shared_ptr<Transfer>& transfer : removed) {
            // False for a transfer that ended by itself, as `Run` has already taken it out.
            if (m_running.contains(transfer->easy.get())) {
                curl_multi_remove_handle(m_multi.get(), transfer->easy.get());
                m_running.erase(transfer->easy.get());
            }
        }
    }

    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> m_multi{curl_multi_init(), &curl_multi_cleanup};
    std::mutex m_mutex;
    std::vector<std::shared_ptr<Transfer>> m_added;
    std::vector<std::shared_ptr<Transfer>> m_removed;
    std::map<CURL*, std::shared_ptr<Transfer>> m_running; ///< Of the thread.

    /// Last, so that it starts once the rest is there.
    std::jthread m_thread;
};

} // namespace

WebRequest::WebRequest() = default;

WebRequest::~WebRequest() {
    Abort();
}

// Returns a request even if it couldn't start; that one is done at once and holds an error.
std::shared_ptr<WebRequest> WebRequest::Send(const Options& options) {
    const auto request = Make<WebRequest>();
    request->Start(options);
    return request;
}

// Sets every option before `Add`, because the handle belongs to the thread from then on.
void WebRequest::Start(const Options& options) {
    auto transfer = std::make_shared<Transfer>();
    CURL* easy = transfer->easy.get();

    for (const auto& [name, value] : options.headers) {
        std::string line = name;
        line.append(": ").append(value);
        // A line break would let one value smuggle in further headers. `m_transfer` is still null
        // here, so `Finish` just records the error.
        if (line.find_first_of("\r\n") != line.npos) return Finish("a header holds a line break");
        // Appending returns the head of the list, so ownership is released for the call and taken
        // back from its result.
        transfer->request_headers.reset(curl_slist_append(transfer->request_headers.release(), line.c_str()));
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->request_headers.get());
    // libcurl has to copy the text, as the encoded string is gone after this statement. The option
    // also makes the request a POST.
    if (options.form) curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, EncodeForm(*options.form).c_str());

    curl_easy_setopt(easy, CURLOPT_URL, options.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A redirect can't lead to a local file, nor from https down to http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, options.url.starts_with("https:") ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Keeps libcurl from using signals for its time-outs, which don't go well with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Seconds become milliseconds, 1.5 to 1500, and cover the whole transfer. 0 sets no limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(options.time_out * 1000));
    if (const std::string& ca_file = ClientSettings::Get().Text("network.ca_file"); !ca_file.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, ca_file.c_str());
    }

    // On the transfers' thread.
    const curl_write_callback on_body = [](char* data, size_t, size_t size, void* self) -> size_t {
        Transfer& transfer = *static_cast<Transfer*>(self);
        // Taking fewer bytes than offered makes libcurl end the transfer with a write error.
        if (transfer.body.size() + size > MAX_BODY_SIZE) return 0;
        transfer.body.append(data, size);
        if (transfer.expected == 0) {
            curl_off_t total = 0;
            curl_easy_getinfo(transfer.easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
            // libcurl reports -1 for an unknown length, which is kept as 0.
            transfer.expected = std::max<curl_off_t>(total, 0);
        }
        transfer.received = static_cast<int64_t>(transfer.body.size());
        return size;
    };
    const curl_write_callback on_header = [](char* data, size_t, size_t size, void* self) {
        static_cast<Transfer*>(self)->AddHeaderLine({data, size});
        return size;
    };
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, on_header);
    for (const CURLoption option : {CURLOPT_WRITEDATA, CURLOPT_HEADERDATA})
        curl_easy_setopt(easy, option, transfer.get());

    // Kept before the hand-over, which moves the local pointer away.
    m_transfer = transfer;
    Singleton<Connections>::Get().Add(std::move(transfer));
}

bool WebRequest::IsAnyOpen() {
    const Connections* connections = Singleton<Connections>::Find();
    return connections && connections->open_transfers > 0;
}

// Collects the results on the first call after the end. `Finish` then clears `m_transfer`, so
// later calls return true without touching them.
bool WebRequest::IsDone() {
    if (m_transfer && m_transfer->done.load(std::memory_order_acquire)) {
        Transfer& transfer = *m_transfer;
        m_status = transfer.status;
        m_body = std::move(transfer.body);
        m_headers = std::move(transfer.headers);
        m_final_url = std::move(transfer.final_url);
        Finish(std::move(transfer.error));
    }
    return !m_transfer;
}

float WebRequest::GetProgress() {
    // Also makes sure that `m_transfer` isn't null below.
    if (IsDone()) return 1;
    const int64_t total = m_transfer->expected;
    // 50 of 200 bytes give 0.25; an unknown length gives 0 until the end.
    return total > 0 ? std::min(float(m_transfer->received) / float(total), 1.0f) : 0;
}

// Does nothing once the results are collected. A transfer that has ended but wasn't collected
// still counts as aborted, and its results are dropped.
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
    // After the tear-down the thread is gone, and the transfer with it.
    if (const std::shared_ptr<Transfer> transfer = std::exchange(m_transfer, nullptr)) {
        // Needed for ended transfers too, as it brings the count of open ones down.
        if (Connections* connections = Singleton<Connections>::Find()) connections->Remove(transfer);
    }
}
