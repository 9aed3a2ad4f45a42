#include "server/CallServer.h"

// clang-format off
#include "base/Asio.h"
#include <asio/read.hpp>
#include <asio/read_until.hpp>
#include <asio/ssl.hpp>
#include <asio/strand.hpp>
// clang-format on

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <map>
#include <mutex>
#include <optional>
#include <set>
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
/// long throws away what its client still sends, so that it hears the answer rather than a reset; and how much of it.
constexpr auto CLOSING_TIME = std::chrono::seconds(1);
constexpr size_t MOST_THROWN_AWAY = 1 << 20;
constexpr size_t THROWN_AWAY_AT_ONCE = 16 << 10;
/// The threads that carry the connections' handshakes, reads and writes.
constexpr int CONNECTION_THREADS = 4;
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
    struct Connection;
    using Held = std::shared_ptr<Connection>;

public:
    Core(const Options& options, Handler handler) : m_limits(options.limits), m_handler(std::move(handler)) {
        try {
            m_tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_compression);
            SSL_CTX_set_min_proto_version(m_tls.native_handle(), TLS1_2_VERSION);
            // A connection that waits for its answer keeps no buffers of its own.
            SSL_CTX_set_mode(m_tls.native_handle(), SSL_MODE_RELEASE_BUFFERS);
            SSL_CTX_set_client_hello_cb(m_tls.native_handle(), &OnClientHello, nullptr);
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
        m_door = std::jthread([this] { m_door_io.run(); });
        for (int i = 0; i < CONNECTION_THREADS; ++i) m_threads.emplace_back([this] { m_io.run(); });
    }

    /// Cuts everything and waits for the threads, which then have nothing left to do.
    void Stop() {
        {
            const std::scoped_lock lock(m_mutex);
            if (m_stopped) return;
            m_stopped = true;
            for (const auto& [id, connection] : m_connections) PostClose(connection);
            m_connections.clear();
            m_handshaking.clear();
            m_handshaking_at.clear();
            m_reading.clear();
            m_closing.clear();
        }
        asio::post(m_door_io, [this] {
            asio::error_code ignored;
            m_acceptor.close(ignored);
            m_accept_again.cancel();
        });
        m_busy.reset();
        if (m_door.joinable()) m_door.join();
        for (std::jthread& thread : m_threads) thread.join();
    }

    /// Runs `work` in the connection's turn, unless it or the server has gone.
    void Post(uint64_t id, std::function<void(const Held&)> work);

    /// The answer of a call with its handler.
    void Write(const Held& connection, Answer answer);
    /// In the connection's turn.
    void End(const Held& connection);

private:
    /// Where a connection stands. Those handshaking, reading and closing may be cut for others; a call with its
    /// handler never is.
    enum class eStage { Handshaking, Reading, Handled, Closing };

    struct Connection {
        Connection(tcp::socket socket, asio::ssl::context& tls, uint64_t id, std::string remote_address)
            : id(id),
              remote_address(std::move(remote_address)),
              stream(std::move(socket), tls),
              deadline(stream.get_executor()) {
            SSL_set_ex_data(stream.native_handle(), GetCutMarkIndex(), &is_cut);
        }

        const uint64_t id;
        const std::string remote_address;
        const SteadyClock::time_point accepted = SteadyClock::now();
        /// Set when it is cut from another thread, before its socket closes in its own turn: a greeting read
        /// meanwhile costs no key exchange.
        std::atomic<bool> is_cut = false;
        asio::ssl::stream<tcp::socket> stream;
        asio::steady_timer deadline;
        /// Under the server's lock.
        eStage stage = eStage::Handshaking;
        std::string input;
        std::string output;
        size_t thrown_away = 0;
    };

    static int GetCutMarkIndex() {
        static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
        return index;
    }
    static int OnClientHello(SSL* ssl, int* alert, void*) {
        const auto* is_cut = static_cast<const std::atomic<bool>*>(SSL_get_ex_data(ssl, GetCutMarkIndex()));
        if (!is_cut || !*is_cut) return SSL_CLIENT_HELLO_SUCCESS;
        *alert = SSL_AD_INTERNAL_ERROR;
        return SSL_CLIENT_HELLO_ERROR;
    }

    void Accept();
    void Admit(tcp::socket socket);
    /// With the lock held: the connection that a new one cuts to stay within the bound of all, if any may be cut.
    std::optional<uint64_t> ChooseToCut() const;
    /// With the lock held: forgets it at once, and closes it in its own turn.
    void Cut(uint64_t id);
    void PostClose(const Held& connection);

    void Handshake(const Held& connection);
    void ReadHead(const Held& connection);
    /// Answers a request that can't be read.
    void Decline(const Held& connection, Answer answer);
    void ReadBody(const Held& connection, Request request, size_t length);
    void Hand(const Held& connection, Request request);
    /// Writes the answer of a connection that closes, and closes it, waiting a moment for its client's side.
    void Finish(const Held& connection, Answer answer);
    /// Writes the answer to a request that is too long, throws away for a moment what the client sends on, unread,
    /// so that it hears the answer, and closes the connection.
    void Refuse(const Held& connection, Answer answer);
    void ThrowAway(const Held& connection);
    /// Ends the connection at `time`, unless it is given another deadline before, or its call goes to its handler.
    void SetDeadline(const Held& connection, SteadyClock::time_point time);

    /// Moves it on, if it is still kept and where `from` says; false once it has been cut.
    bool Advance(const Connection& connection, eStage from, eStage to);
    bool IsKept(const Connection& connection);
    /// With the lock held.
    void Forget(const Connection& connection);
    std::set<uint64_t>* GetStageSet(eStage stage);
    static void Close(Connection& connection);

    const Limits m_limits;
    const Handler m_handler;
    asio::ssl::context m_tls{asio::ssl::context::tls_server};
    /// The new connections' thread.
    asio::io_context m_door_io;
    tcp::acceptor m_acceptor{m_door_io};
    asio::steady_timer m_accept_again{m_door_io};
    /// The connections' threads, each connection in a strand of its own.
    asio::io_context m_io;
    asio::executor_work_guard<asio::io_context::executor_type> m_busy = asio::make_work_guard(m_io);
    int m_port = 0;
    std::weak_ptr<Core> m_self;

    /// Those kept, by their ids in the order of their acceptance, and by their stages.
    std::mutex m_mutex;
    std::map<uint64_t, Held> m_connections;
    std::set<uint64_t> m_handshaking;
    std::map<std::string, std::set<uint64_t>> m_handshaking_at;
    std::set<uint64_t> m_reading;
    std::set<uint64_t> m_closing;
    uint64_t m_next_id = 1;
    bool m_stopped = false;

    std::jthread m_door;
    std::vector<std::jthread> m_threads;
};

struct CallServer::Reply::Pending {
    Pending(std::shared_ptr<Core> core, uint64_t connection) : core(std::move(core)), connection(connection) {}
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
    ~Pending() {
        if (!is_done.exchange(true)) core->Post(connection, [core = core.get()](const auto& held) { core->End(held); });
    }

    const std::shared_ptr<Core> core;
    const uint64_t connection;
    std::atomic<bool> is_done = false;
};

void CallServer::Reply::Send(Answer answer) const {
    if (m_pending->is_done.exchange(true)) return;
    m_pending->core->Post(m_pending->connection,
                          [core = m_pending->core.get(), answer = std::move(answer)](const auto& held) mutable {
                              core->Write(held, std::move(answer));
                          });
}

void CallServer::Reply::Cut() const {
    if (m_pending->is_done.exchange(true)) return;
    m_pending->core->Post(m_pending->connection, [core = m_pending->core.get()](const auto& held) { core->End(held); });
}

void CallServer::Core::Post(uint64_t id, std::function<void(const Held&)> work) {
    const std::scoped_lock lock(m_mutex);
    if (m_stopped) return;
    const auto found = m_connections.find(id);
    if (found == m_connections.end()) return;
    asio::post(found->second->stream.get_executor(),
               [connection = found->second, work = std::move(work)] { work(connection); });
}

void CallServer::Core::Accept() {
    // Each connection is accepted into a strand of its own on the connections' threads.
    m_acceptor.async_accept(asio::make_strand(m_io), [this](const asio::error_code& error, tcp::socket socket) {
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
    asio::error_code error;
    const tcp::endpoint remote = socket.remote_endpoint(error);
    if (error) return;
    socket.set_option(tcp::no_delay(true), error);
    std::string address = remote.address().to_string();

    Held connection;
    {
        const std::scoped_lock lock(m_mutex);
        if (m_stopped) return;
        if (const auto same = m_handshaking_at.find(address);
            same != m_handshaking_at.end() && same->second.size() >= m_limits.most_handshakes_per_address)
            Cut(*same->second.begin());
        if (!m_handshaking.empty() && m_handshaking.size() >= m_limits.most_handshakes) Cut(*m_handshaking.begin());
        if (m_connections.size() >= m_limits.most_connections) {
            const std::optional<uint64_t> cut = ChooseToCut();
            if (!cut) return; // The socket closes as it goes.
            Cut(*cut);
        }
        connection = std::make_shared<Connection>(std::move(socket), m_tls, m_next_id++, std::move(address));
        m_connections.emplace(connection->id, connection);
        m_handshaking.insert(connection->id);
        m_handshaking_at[connection->remote_address].insert(connection->id);
    }
    asio::post(connection->stream.get_executor(), [this, connection] { Handshake(connection); });
}

std::optional<uint64_t> CallServer::Core::ChooseToCut() const {
    // Those whose answers are written or refused lose the least, and then the one that has read the longest.
    if (!m_closing.empty()) return *m_closing.begin();
    if (m_handshaking.empty() && m_reading.empty()) return std::nullopt;
    if (m_handshaking.empty()) return *m_reading.begin();
    if (m_reading.empty()) return *m_handshaking.begin();
    return std::min(*m_handshaking.begin(), *m_reading.begin());
}

void CallServer::Core::Cut(uint64_t id) {
    const auto found = m_connections.find(id);
    if (found == m_connections.end()) return;
    const Held connection = found->second;
    Forget(*connection);
    PostClose(connection);
}

void CallServer::Core::PostClose(const Held& connection) {
    connection->is_cut = true;
    asio::post(connection->stream.get_executor(), [connection] { Close(*connection); });
}

void CallServer::Core::Handshake(const Held& connection) {
    SetDeadline(connection, connection->accepted + m_limits.handshake_time);
    connection->stream.async_handshake(asio::ssl::stream_base::server,
                                       [this, connection](const asio::error_code& error) {
                                           if (error || !Advance(*connection, eStage::Handshaking, eStage::Reading))
                                               return End(connection);
                                           SetDeadline(connection, connection->accepted + m_limits.request_time);
                                           ReadHead(connection);
                                       });
}

void CallServer::Core::SetDeadline(const Held& connection, SteadyClock::time_point time) {
    connection->deadline.expires_at(time);
    connection->deadline.async_wait([this, weak = std::weak_ptr(connection)](const asio::error_code& error) {
        const Held connection = weak.lock();
        // A wait that had come as its deadline moved on, or its call went to its handler, is still woken.
        if (error || !connection || connection->deadline.expiry() > SteadyClock::now()) return;
        {
            const std::scoped_lock lock(m_mutex);
            if (connection->stage == eStage::Handled) return;
        }
        End(connection);
    });
}

void CallServer::Core::ReadHead(const Held& connection) {
    asio::async_read_until(
        connection->stream, asio::dynamic_buffer(connection->input, MOST_HEAD), "\r\n\r\n",
        [this, connection](const asio::error_code& error, size_t head_size) {
            if (error) return End(connection);
            const std::optional<Head> head = ::ReadHead(std::string_view(connection->input).substr(0, head_size));
            if (!head) return Decline(connection, {.status = 400});
            connection->input.erase(0, head_size);

            Request request{.method = head->method,
                            .path = head->target.substr(0, head->target.find('?')),
                            .remote_address = connection->remote_address};
            if (head->Find("transfer-encoding")) return Decline(connection, {.status = 411});
            const std::string* length_text = head->Find("content-length");
            const std::optional<size_t> length = length_text ? ReadLength(*length_text) : size_t(0);
            if (!length) return Decline(connection, {.status = 400});
            if (*length > m_limits.most_body) return Refuse(connection, {.status = 413});

            const std::string* expect = head->Find("expect");
            if (expect && ToLower(*expect) == "100-continue" && connection->input.size() < *length) {
                connection->output = "HTTP/1.1 100 Continue\r\n\r\n";
                return asio::async_write(connection->stream, asio::buffer(connection->output),
                                         [this, connection, request = std::move(request), length = *length](
                                             const asio::error_code& error, size_t) mutable {
                                             if (error) return End(connection);
                                             ReadBody(connection, std::move(request), length);
                                         });
            }
            ReadBody(connection, std::move(request), *length);
        });
}

void CallServer::Core::Decline(const Held& connection, Answer answer) {
    if (!Advance(*connection, eStage::Reading, eStage::Closing)) return End(connection);
    Finish(connection, std::move(answer));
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
            if (error) return End(connection);
            ReadBody(connection, std::move(request), length);
        });
}

void CallServer::Core::Hand(const Held& connection, Request request) {
    if (!Advance(*connection, eStage::Reading, eStage::Handled)) return End(connection);
    connection->deadline.cancel();
    m_handler(std::move(request), Reply(std::make_shared<Reply::Pending>(m_self.lock(), connection->id)));
}

void CallServer::Core::Write(const Held& connection, Answer answer) {
    if (!Advance(*connection, eStage::Handled, eStage::Closing)) return;
    Finish(connection, std::move(answer));
}

void CallServer::Core::End(const Held& connection) {
    {
        const std::scoped_lock lock(m_mutex);
        Forget(*connection);
    }
    Close(*connection);
}

void CallServer::Core::Finish(const Held& connection, Answer answer) {
    connection->output = Serialize(answer);
    SetDeadline(connection, SteadyClock::now() + m_limits.request_time + CLOSING_TIME);
    asio::async_write(
        connection->stream, asio::buffer(connection->output),
        [this, connection](const asio::error_code& error, size_t) {
            if (error || !IsKept(*connection)) return End(connection);
            SetDeadline(connection, SteadyClock::now() + CLOSING_TIME);
            connection->stream.async_shutdown([this, connection](const asio::error_code&) { End(connection); });
        });
}

void CallServer::Core::Refuse(const Held& connection, Answer answer) {
    if (!Advance(*connection, eStage::Reading, eStage::Closing)) return End(connection);
    connection->output = Serialize(answer);
    SetDeadline(connection, SteadyClock::now() + CLOSING_TIME);
    asio::async_write(connection->stream, asio::buffer(connection->output),
                      [this, connection](const asio::error_code& error, size_t) {
                          if (error || !IsKept(*connection)) return End(connection);
                          asio::error_code ignored;
                          connection->stream.next_layer().shutdown(tcp::socket::shutdown_send, ignored);
                          connection->input.assign(THROWN_AWAY_AT_ONCE, '\0');
                          ThrowAway(connection);
                      });
}

void CallServer::Core::ThrowAway(const Held& connection) {
    // Below the encryption, which would cost more to read.
    connection->stream.next_layer().async_read_some(asio::buffer(connection->input),
                                                    [this, connection](const asio::error_code& error, size_t size) {
                                                        connection->thrown_away += size;
                                                        if (error || connection->thrown_away >= MOST_THROWN_AWAY)
                                                            return End(connection);
                                                        ThrowAway(connection);
                                                    });
}

bool CallServer::Core::Advance(const Connection& connection, eStage from, eStage to) {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_connections.find(connection.id);
    if (found == m_connections.end() || found->second->stage != from) return false;
    Connection& kept = *found->second;
    if (std::set<uint64_t>* const stage = GetStageSet(from)) stage->erase(kept.id);
    if (from == eStage::Handshaking) {
        const auto same = m_handshaking_at.find(kept.remote_address);
        same->second.erase(kept.id);
        if (same->second.empty()) m_handshaking_at.erase(same);
    }
    kept.stage = to;
    if (std::set<uint64_t>* const stage = GetStageSet(to)) stage->insert(kept.id);
    return true;
}

bool CallServer::Core::IsKept(const Connection& connection) {
    const std::scoped_lock lock(m_mutex);
    return m_connections.contains(connection.id);
}

void CallServer::Core::Forget(const Connection& connection) {
    const auto found = m_connections.find(connection.id);
    if (found == m_connections.end()) return;
    if (std::set<uint64_t>* const stage = GetStageSet(connection.stage)) stage->erase(connection.id);
    if (connection.stage == eStage::Handshaking) {
        const auto same = m_handshaking_at.find(connection.remote_address);
        same->second.erase(connection.id);
        if (same->second.empty()) m_handshaking_at.erase(same);
    }
    // Its handlers may still hold it, and its socket closes once they have gone.
    m_connections.erase(found);
}

std::set<uint64_t>* CallServer::Core::GetStageSet(eStage stage) {
    switch (stage) {
        case eStage::Handshaking: return &m_handshaking;
        case eStage::Reading: return &m_reading;
        case eStage::Closing: return &m_closing;
        case eStage::Handled: return nullptr;
    }
    return nullptr;
}

void CallServer::Core::Close(Connection& connection) {
    asio::error_code ignored;
    connection.deadline.cancel();
    connection.stream.lowest_layer().shutdown(tcp::socket::shutdown_both, ignored);
    connection.stream.lowest_layer().close(ignored);
}

CallServer::CallServer(const Options& options, Handler handler)
    : m_core(std::make_shared<Core>(options, std::move(handler))), m_port(m_core->GetPort()) {
    m_core->Start(m_core);
}

CallServer::~CallServer() {
    m_core->Stop();
}
