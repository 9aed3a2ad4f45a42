#include "server/CallServer.h"

// clang-format off
#include "base/Asio.h"
#include <asio/read.hpp>
#include <asio/read_until.hpp>
#include <asio/ssl.hpp>
// clang-format on

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "base/Text.h"

using asio::ip::tcp;

namespace {

using SteadyClock = std::chrono::steady_clock;

/// A request's line and headers: far more than any call's.
constexpr size_t MOST_HEAD = 16 << 10;
/// How long an answered connection waits for its client's side of the closing, and how long one whose body was too
/// long reads what its client still sends, so that it hears the answer rather than a reset.
constexpr auto CLOSING_TIME = std::chrono::seconds(1);
constexpr int LISTEN_BACKLOG = 1024;
constexpr auto ACCEPT_AGAIN_AFTER = std::chrono::milliseconds(50);

std::string_view GetStatusText(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

struct Head {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers; ///< By their names in lower case.

    const std::string* Find(const std::string& name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? nullptr : &found->second;
    }
};

/// The request line and headers, up to the empty line; none for what isn't HTTP/1.
std::optional<Head> ReadHead(std::string_view text) {
    std::vector<std::string> lines = Split(text, "\r\n");
    if (lines.empty()) return std::nullopt;
    const std::vector<std::string> words = Split(lines[0], " ");
    if (words.size() != 3 || !words[2].starts_with("HTTP/1.") || words[1].empty()) return std::nullopt;
    Head head{.method = words[0], .target = words[1]};
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const size_t colon = lines[i].find(':');
        if (colon == std::string::npos || colon == 0) return std::nullopt;
        head.headers[ToLower(Trim(lines[i].substr(0, colon)))] = std::string(Trim(lines[i].substr(colon + 1)));
    }
    return head;
}

std::optional<size_t> ReadLength(const std::string& text) {
    size_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return length;
}

std::string Serialize(const CallServer::Answer& answer) {
    std::string text =
        "HTTP/1.1 " + std::to_string(answer.status) + " " + std::string(GetStatusText(answer.status)) + "\r\n";
    for (const auto& [name, value] : answer.headers) text += name + ": " + value + "\r\n";
    if (!answer.content_type.empty()) text += "Content-Type: " + answer.content_type + "\r\n";
    text += "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    return text + answer.body;
}

} // namespace

class CallServer::Core {
public:
    Core(const Options& options, Handler handler) : m_limits(options.limits), m_handler(std::move(handler)) {
        try {
            m_tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_compression);
            SSL_CTX_set_min_proto_version(m_tls.native_handle(), TLS1_2_VERSION);
            m_tls.use_certificate_chain_file(options.certificate_file.string());
            m_tls.use_private_key_file(options.key_file.string(), asio::ssl::context::pem);
        } catch (const std::system_error& error) {
            throw std::runtime_error(options.certificate_file.string() + ": can't be used: " + error.what());
        }
        const tcp::endpoint endpoint(asio::ip::make_address(options.address), static_cast<uint16_t>(options.port));
        asio::error_code error;
        m_acceptor.open(endpoint.protocol(), error);
        if (!error) m_acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        if (!error) m_acceptor.bind(endpoint, error);
        if (!error) m_acceptor.listen(LISTEN_BACKLOG, error);
        if (error) throw std::runtime_error("port " + std::to_string(options.port) + " is not free");
        m_port = m_acceptor.local_endpoint().port();
    }

    int GetPort() const { return m_port; }

    void Start(const std::shared_ptr<Core>& self) {
        m_self = self;
        Accept();
        m_thread = std::jthread([this] { m_io.run(); });
    }

    /// Cuts everything and waits for the thread, which then has nothing left to do.
    void Stop() {
        {
            const std::scoped_lock lock(m_mutex);
            if (m_stopped) return;
            m_stopped = true;
            asio::post(m_io, [this] {
                asio::error_code ignored;
                m_acceptor.close(ignored);
                m_accept_again.cancel();
                for (auto& [id, connection] : m_connections) Close(*connection);
                m_connections.clear();
            });
        }
        if (m_thread.joinable()) m_thread.join();
    }

    /// Runs `work` on the server's thread, unless it has stopped.
    void Post(std::function<void()> work) {
        const std::scoped_lock lock(m_mutex);
        if (!m_stopped) asio::post(m_io, std::move(work));
    }

    void Write(uint64_t id, Answer answer);
    void Cut(uint64_t id);

private:
    enum class eStage { Reading, Handled, Closing };

    struct Connection {
        Connection(asio::io_context& io, asio::ssl::context& tls, tcp::socket socket)
            : stream(std::move(socket), tls), deadline(io) {}

        uint64_t id = 0;
        asio::ssl::stream<tcp::socket> stream;
        asio::steady_timer deadline;
        SteadyClock::time_point accepted = SteadyClock::now();
        eStage stage = eStage::Reading;
        std::string input;
        std::string output;
        std::string remote_address;
    };
    using Held = std::shared_ptr<Connection>;

    void Accept();
    void Admit(tcp::socket socket);
    void ReadHead(const Held& connection);
    void ReadBody(const Held& connection, Request request, size_t length);
    void Hand(const Held& connection, Request request);
    /// Writes the answer and closes the connection; one whose request was too long reads on for a while, so that its
    /// client hears it.
    void Finish(const Held& connection, Answer answer, bool drain = false);
    void Drain(const Held& connection);
    void Close(Connection& connection);
    void Forget(const Connection& connection);

    const Limits m_limits;
    const Handler m_handler;
    asio::io_context m_io;
    asio::ssl::context m_tls{asio::ssl::context::tls_server};
    tcp::acceptor m_acceptor{m_io};
    asio::steady_timer m_accept_again{m_io};
    int m_port = 0;
    std::weak_ptr<Core> m_self;
    /// Those open, by their ids; on the server's thread only.
    std::map<uint64_t, Held> m_connections;
    uint64_t m_next_id = 1;

    std::mutex m_mutex;
    bool m_stopped = false;
    std::jthread m_thread;
};

struct CallServer::Reply::Pending {
    Pending(std::shared_ptr<Core> core, uint64_t connection) : core(std::move(core)), connection(connection) {}
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
    ~Pending() {
        if (!is_done.exchange(true)) core->Post([core = core.get(), id = connection] { core->Cut(id); });
    }

    const std::shared_ptr<Core> core;
    const uint64_t connection;
    std::atomic<bool> is_done = false;
};

void CallServer::Reply::Send(Answer answer) const {
    if (m_pending->is_done.exchange(true)) return;
    m_pending->core->Post([core = m_pending->core.get(), id = m_pending->connection, answer = std::move(answer)] {
        core->Write(id, answer);
    });
}

void CallServer::Reply::Cut() const {
    if (m_pending->is_done.exchange(true)) return;
    m_pending->core->Post([core = m_pending->core.get(), id = m_pending->connection] { core->Cut(id); });
}

void CallServer::Core::Accept() {
    m_acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
        if (!m_acceptor.is_open()) return;
        if (!error) {
            Admit(std::move(socket));
            return Accept();
        }
        // Out of files, most likely: the connections waiting in the backlog are taken once some have gone.
        m_accept_again.expires_after(ACCEPT_AGAIN_AFTER);
        m_accept_again.async_wait([this](const asio::error_code& error) {
            if (!error && m_acceptor.is_open()) Accept();
        });
    });
}

void CallServer::Core::Admit(tcp::socket socket) {
    if (m_connections.size() >= m_limits.most_connections) {
        // The one that has read its request the longest gives way; calls with their handlers are never cut.
        Connection* slowest = nullptr;
        for (auto& [id, connection] : m_connections) {
            if (connection->stage == eStage::Reading && (!slowest || connection->accepted < slowest->accepted))
                slowest = connection.get();
        }
        if (!slowest) return; // The socket closes as it goes.
        Close(*slowest);
        Forget(*slowest);
    }
    asio::error_code error;
    const tcp::endpoint remote = socket.remote_endpoint(error);
    if (error) return;
    socket.set_option(tcp::no_delay(true), error);

    const Held connection = std::make_shared<Connection>(m_io, m_tls, std::move(socket));
    connection->id = m_next_id++;
    connection->remote_address = remote.address().to_string();
    m_connections.emplace(connection->id, connection);

    connection->deadline.expires_after(m_limits.request_time);
    connection->deadline.async_wait([this, weak = std::weak_ptr(connection)](const asio::error_code& error) {
        const Held connection = weak.lock();
        if (error || !connection || connection->stage != eStage::Reading) return;
        Close(*connection);
        Forget(*connection);
    });
    connection->stream.async_handshake(asio::ssl::stream_base::server,
                                       [this, connection](const asio::error_code& error) {
                                           if (error) return Forget(*connection);
                                           ReadHead(connection);
                                       });
}

void CallServer::Core::ReadHead(const Held& connection) {
    asio::async_read_until(
        connection->stream, asio::dynamic_buffer(connection->input, MOST_HEAD), "\r\n\r\n",
        [this, connection](const asio::error_code& error, size_t head_size) {
            if (error) return Forget(*connection);
            const std::optional<Head> head = ::ReadHead(std::string_view(connection->input).substr(0, head_size));
            if (!head) return Finish(connection, {.status = 400});
            connection->input.erase(0, head_size);

            Request request{.method = head->method,
                            .path = head->target.substr(0, head->target.find('?')),
                            .remote_address = connection->remote_address};
            if (head->Find("transfer-encoding")) return Finish(connection, {.status = 411});
            const std::string* length_text = head->Find("content-length");
            const std::optional<size_t> length = length_text ? ReadLength(*length_text) : size_t(0);
            if (!length) return Finish(connection, {.status = 400});
            if (*length > m_limits.most_body) return Finish(connection, {.status = 413}, true);

            const std::string* expect = head->Find("expect");
            if (expect && ToLower(*expect) == "100-continue" && connection->input.size() < *length) {
                connection->output = "HTTP/1.1 100 Continue\r\n\r\n";
                return asio::async_write(connection->stream, asio::buffer(connection->output),
                                         [this, connection, request = std::move(request), length = *length](
                                             const asio::error_code& error, size_t) mutable {
                                             if (error) return Forget(*connection);
                                             ReadBody(connection, std::move(request), length);
                                         });
            }
            ReadBody(connection, std::move(request), *length);
        });
}

void CallServer::Core::ReadBody(const Held& connection, Request request, size_t length) {
    if (connection->input.size() >= length) {
        connection->input.resize(length);
        request.body = std::move(connection->input);
        return Hand(connection, std::move(request));
    }
    asio::async_read(
        connection->stream, asio::dynamic_buffer(connection->input),
        asio::transfer_exactly(length - connection->input.size()),
        [this, connection, request = std::move(request), length](const asio::error_code& error, size_t) mutable {
            if (error) return Forget(*connection);
            ReadBody(connection, std::move(request), length);
        });
}

void CallServer::Core::Hand(const Held& connection, Request request) {
    connection->stage = eStage::Handled;
    connection->deadline.cancel();
    m_handler(std::move(request), Reply(std::make_shared<Reply::Pending>(m_self.lock(), connection->id)));
}

void CallServer::Core::Write(uint64_t id, Answer answer) {
    const auto found = m_connections.find(id);
    if (found == m_connections.end() || found->second->stage != eStage::Handled) return;
    Finish(found->second, std::move(answer));
}

void CallServer::Core::Cut(uint64_t id) {
    const auto found = m_connections.find(id);
    if (found == m_connections.end()) return;
    const Held connection = found->second;
    Close(*connection);
    Forget(*connection);
}

void CallServer::Core::Finish(const Held& connection, Answer answer, bool drain) {
    connection->stage = eStage::Closing;
    connection->output = Serialize(answer);
    connection->deadline.expires_after(drain ? m_limits.request_time : m_limits.request_time + CLOSING_TIME);
    connection->deadline.async_wait([this, weak = std::weak_ptr(connection)](const asio::error_code& error) {
        const Held connection = weak.lock();
        if (error || !connection) return;
        Close(*connection);
        Forget(*connection);
    });
    asio::async_write(
        connection->stream, asio::buffer(connection->output),
        [this, connection, drain](const asio::error_code& error, size_t) {
            if (error) {
                Close(*connection);
                return Forget(*connection);
            }
            if (drain) return Drain(connection);
            connection->deadline.expires_after(CLOSING_TIME);
            connection->deadline.async_wait([this, weak = std::weak_ptr(connection)](const asio::error_code& error) {
                const Held connection = weak.lock();
                if (error || !connection) return;
                Close(*connection);
                Forget(*connection);
            });
            connection->stream.async_shutdown([this, connection](const asio::error_code&) {
                Close(*connection);
                Forget(*connection);
            });
        });
}

void CallServer::Core::Drain(const Held& connection) {
    connection->input.resize(MOST_HEAD);
    connection->stream.async_read_some(asio::buffer(connection->input),
                                       [this, connection](const asio::error_code& error, size_t) {
                                           if (!error) return Drain(connection);
                                           Close(*connection);
                                           Forget(*connection);
                                       });
}

void CallServer::Core::Close(Connection& connection) {
    asio::error_code ignored;
    connection.deadline.cancel();
    connection.stream.lowest_layer().shutdown(tcp::socket::shutdown_both, ignored);
    connection.stream.lowest_layer().close(ignored);
}

void CallServer::Core::Forget(const Connection& connection) {
    // Its handlers may still hold it, and its socket closes once they have gone.
    m_connections.erase(connection.id);
}

CallServer::CallServer(const Options& options, Handler handler)
    : m_core(std::make_shared<Core>(options, std::move(handler))), m_port(m_core->GetPort()) {
    m_core->Start(m_core);
}

CallServer::~CallServer() {
    m_core->Stop();
}
