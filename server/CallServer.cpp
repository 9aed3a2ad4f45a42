#include "server/CallServer.h"

// clang-format off
#include "base/Asio.h"
#include <asio/read.hpp>
#include <asio/read_until.hpp>
#include <asio/ssl.hpp>
#include <asio/strand.hpp>
// clang-format on

#include <poll.h>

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
/// An answer whose client has read none of it for this long is one that it has stopped reading, which a new
/// connection past the bound may cut: a game reads its answer as it comes.
constexpr auto READ_ON_TIME = std::chrono::seconds(1);
constexpr size_t THROWN_AWAY_AT_ONCE = 16 << 10;
/// The threads that carry the connections' handshakes, reads and writes.
constexpr int CONNECTION_THREADS = 8;
constexpr int LISTEN_BACKLOG = 4096;
/// A connection is taken from the system once its client's first bytes have come, or this long after it was made,
/// so that a silent one is no handshake under way until then.
constexpr int FIRST_BYTES_SECONDS = 1;
/// A client that has begun to send what it owes, its greeting, its answer to the server's or its request, sends the
/// rest at once: one whose rest the server still waits for this long after it was due trickles it.
constexpr auto WHOLE_TIME = std::chrono::milliseconds(50);
/// Past a bound, as many as this part of the connections looked at may be cut at once.
constexpr size_t CUT_AT_ONCE_OF = 4;
constexpr auto ACCEPT_AGAIN_AFTER = std::chrono::milliseconds(50);
/// How often a new connection that found no room looks again, until its handshake's time is up.
constexpr auto LOOK_FOR_ROOM_EVERY = std::chrono::milliseconds(5);

SteadyClock::rep Now() {
    return SteadyClock::now().time_since_epoch().count();
}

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

/// When a connection's client was last heard from, since when the connection has waited for its client's next bytes,
/// when the client's greeting was read and the server's answer to it written, and when the server last began to write
/// to it, which it does again as soon as its client has read what it wrote before. None is 0.
struct Heard {
    std::atomic<SteadyClock::rep> heard_at{0};
    std::atomic<SteadyClock::rep> waits_since{0};
    std::atomic<SteadyClock::rep> greeted_at{0};
    std::atomic<SteadyClock::rep> answered_at{0};
    std::atomic<SteadyClock::rep> written_at{0};
};

/// A connection's socket beneath its encryption, which takes its client's bytes from the system only in the turn that
/// reads them: it first waits for them without taking them, so that another thread can tell a connection whose
/// client's bytes wait for the server from one that waits for its client, and notes them heard before it takes them,
/// so that the bytes are always either still in the system or marked. It notes when it last read, whether it waits
/// for its client now, and when it first wrote once the client's greeting was read: the server's answer to it, which
/// its client has from then on, whenever the server's next turn on the connection comes.
class HeardSocket {
public:
    using executor_type = tcp::socket::executor_type;
    using lowest_layer_type = tcp::socket::lowest_layer_type;

    HeardSocket(tcp::socket socket, Heard& heard, const std::function<void()>& on_bytes_taken)
        : m_socket(std::move(socket)), m_heard(heard), m_on_bytes_taken(on_bytes_taken) {
        asio::error_code ignored;
        m_socket.non_blocking(true, ignored);
    }

    executor_type get_executor() { return m_socket.get_executor(); }
    lowest_layer_type& lowest_layer() { return m_socket.lowest_layer(); }
    const lowest_layer_type& lowest_layer() const { return m_socket.lowest_layer(); }

    template <typename Buffers, typename Handler>
    auto async_read_some(const Buffers& buffers, Handler&& handler) {
        return asio::async_initiate<Handler, void(asio::error_code, size_t)>(
            [this](auto handler, const Buffers& buffers) { this->ReadWhenHeard(buffers, std::move(handler)); }, handler,
            buffers);
    }

    template <typename Buffers, typename Handler>
    auto async_write_some(const Buffers& buffers, Handler&& handler) {
        m_heard.written_at = Now();
        if (m_heard.greeted_at != 0 && m_heard.answered_at == 0) m_heard.answered_at = m_heard.written_at.load();
        return m_socket.async_write_some(buffers, std::forward<Handler>(handler));
    }

private:
    template <typename Buffers, typename Handler>
    void ReadWhenHeard(const Buffers& buffers, Handler handler) {
        // The encryption asks for nothing to be read when it only wants its own step to end in a later turn.
        if (asio::buffer_size(buffers) == 0)
            return asio::post(m_socket.get_executor(),
                              [handler = std::move(handler)]() mutable { std::move(handler)(asio::error_code(), 0); });
        if (m_heard.waits_since == 0) m_heard.waits_since = Now();
        m_socket.async_receive(asio::buffer(&m_peeked, 1), tcp::socket::message_peek,
                               [this, buffers, handler = std::move(handler)](asio::error_code error, size_t) mutable {
                                   // Before its bytes are taken, since the door may look between the two.
                                   m_heard.heard_at = Now();
                                   m_heard.waits_since = 0;
                                   size_t size = 0;
                                   if (!error) size = m_socket.read_some(buffers, error);
                                   if (size > 0 && m_on_bytes_taken) m_on_bytes_taken();
                                   if (error == asio::error::would_block)
                                       return ReadWhenHeard(buffers, std::move(handler));
                                   std::move(handler)(error, size);
                               });
    }

    tcp::socket m_socket;
    Heard& m_heard;
    const std::function<void()>& m_on_bytes_taken;
    char m_peeked = 0;
};

} // namespace

class CallServer::Core {
    struct Connection;
    using Held = std::shared_ptr<Connection>;

public:
    Core(const Options& options, Handler handler)
        : m_limits(options.limits), m_handler(std::move(handler)), m_on_bytes_taken(options.on_bytes_taken) {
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
        // Where the system can't, a silent connection is taken at once, and is the first cut all the same.
        m_acceptor.set_option(asio::detail::socket_option::integer<IPPROTO_TCP, TCP_DEFER_ACCEPT>(FIRST_BYTES_SECONDS),
                              error);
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
            m_answering.clear();
            m_closing.clear();
        }
        asio::post(m_door_io, [this] {
            asio::error_code ignored;
            m_acceptor.close(ignored);
            m_accept_again.cancel();
            m_newcomer.reset();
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
    /// Where a connection stands. Those handshaking, reading and closing may be cut for others, and one answering
    /// only once its client has stopped reading; a call with its handler never is.
    enum class eStage {
        Handshaking,
        Reading,
        Handled,
        /// Its answer is being written: what the system has not taken of it would be lost.
        Answering,
        /// Its answer is all with the system, or refused: it waits for its client's side of the closing, or throws
        /// away what its client sends on.
        Closing,
    };

    /// What one look at a handshake's or reading connection's socket tells of it, to a new connection past a bound.
    enum class eStanding {
        /// Its client has closed its side or reset it: it can't finish what it owes.
        Gone,
        /// Its client has sent nothing.
        Silent,
        /// It owes the server its client's bytes, and has had its time for them: its greeting, its answer to the
        /// server's or its request.
        Stalled,
        /// The server owes it a turn, or its client may yet send what it owes: it is never cut for another.
        Moving,
    };

    struct Connection {
        Connection(tcp::socket accepted_socket, uint64_t id, std::string remote_address)
            : id(id),
              remote_address(std::move(remote_address)),
              socket(accepted_socket.native_handle()),
              executor(accepted_socket.get_executor()),
              unencrypted(std::move(accepted_socket)),
              deadline(executor) {}

        /// In its first turn: its encryption, whose making costs more than the rest of a connection's acceptance,
        /// so that the accepting thread leaves it to the connections' threads.
        void Encrypt(asio::ssl::context& tls, const std::function<void()>& on_bytes_taken) {
            stream.emplace(HeardSocket(std::move(unencrypted), heard, on_bytes_taken), tls);
            SSL_set_ex_data(stream->native_handle(), GetConnectionIndex(), this);
        }

        /// With the server's lock held, as it stands by `events` of a look at its socket taken `now`; from when its
        /// client has owed the server its bytes, for a stalled one.
        std::pair<eStanding, SteadyClock::rep> Stand(short events, SteadyClock::rep now, const Limits& limits) const;

        const uint64_t id;
        const std::string remote_address;
        /// Looked at from the new connections' thread. It closes only once the connection has been forgotten, after
        /// which the number may be another file's.
        const int socket;
        const SteadyClock::time_point accepted = SteadyClock::now();
        /// Its own strand on the connections' threads, in which everything below is done.
        const tcp::socket::executor_type executor;
        Heard heard;
        /// When its handshake was done, after which its client owes its request. None is 0.
        std::atomic<SteadyClock::rep> request_from{0};
        /// Whether its request's first bytes had come by then, read with the end of the handshake.
        std::atomic<bool> has_begun_request = false;
        /// Set when it is cut from another thread, before its socket closes in its own turn: a greeting read
        /// meanwhile costs no key exchange.
        std::atomic<bool> is_cut = false;
        /// Its socket until its first turn, and then the encryption over it.
        tcp::socket unencrypted;
        std::optional<asio::ssl::stream<HeardSocket>> stream;
        asio::steady_timer deadline;
        /// Under the server's lock.
        eStage stage = eStage::Handshaking;
        std::string input;
        std::string output;
        size_t thrown_away = 0;
    };

    static int GetConnectionIndex() {
        static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
        return index;
    }
    /// Before the key exchange, which a connection that has been cut, or whose client has gone, is spared.
    static int OnClientHello(SSL* ssl, int* alert, void*) {
        auto* const connection = static_cast<Connection*>(SSL_get_ex_data(ssl, GetConnectionIndex()));
        if (!connection) return SSL_CLIENT_HELLO_SUCCESS;
        if (!connection->is_cut && !HasClientGone(connection->socket)) {
            connection->heard.greeted_at = Now();
            return SSL_CLIENT_HELLO_SUCCESS;
        }
        *alert = SSL_AD_INTERNAL_ERROR;
        return SSL_CLIENT_HELLO_ERROR;
    }
    /// Whether its client has closed its side or reset it: a handshake can't be finished by a client that sends
    /// nothing more, so that its connection is no handshake under way, whatever it sent before.
    static bool HasClientGone(int socket);

    /// Cuts what a new connection does, with the lock held, to stay within a bound: among `handshakes`, and the
    /// connections that read their requests too where `with_requests`, every one whose client has gone, then those
    /// whose clients have sent nothing, then those that have owed the server their clients' bytes the longest, their
    /// greetings, their answers to the server's or their requests, as many as a quarter of them at once. One whose
    /// bytes wait for the server, or whose client may yet send them, is never cut. Their sockets are looked at with
    /// the lock let go, so that the connections' threads never wait for it; false when nothing is cut.
    bool MakeRoom(std::unique_lock<std::mutex>& lock, const std::set<uint64_t>& handshakes, bool with_requests);

    /// A connection taken from the system, not yet one of the server's.
    struct Newcomer {
        tcp::socket socket;
        std::string address;
        SteadyClock::time_point taken = SteadyClock::now();
    };
    enum class eSeat { Taken, NoRoom, Stopped };

    void Accept();
    void Admit(tcp::socket socket);
    /// Makes the new connection one of the server's, or keeps it while there is no room, and then takes the next.
    void SeatNewcomer();
    /// With room made for it within the bounds.
    eSeat Seat(Newcomer& newcomer);
    /// With the lock held: the connection past the bound of connections that goes for a newcomer once no handshake
    /// or request may, the oldest of those whose answers are all with the system, or else the answer that its client
    /// has left unread the longest, once that is `READ_ON_TIME`; none where every answer is being read.
    std::optional<uint64_t> FindAnswerToCut() const;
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
    /// With the lock held.
    void Forget(const Connection& connection);
    std::set<uint64_t>* GetStageSet(eStage stage);
    static void Close(Connection& connection);

    const Limits m_limits;
    const Handler m_handler;
    const std::function<void()> m_on_bytes_taken;
    asio::ssl::context m_tls{asio::ssl::context::tls_server};
    /// The new connections' thread.
    asio::io_context m_door_io;
    tcp::acceptor m_acceptor{m_door_io};
    asio::steady_timer m_accept_again{m_door_io};
    /// The one that waits for room, on the new connections' thread.
    std::optional<Newcomer> m_newcomer;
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
    std::set<uint64_t> m_answering;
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
    asio::post(found->second->executor, [connection = found->second, work = std::move(work)] { work(connection); });
}

void CallServer::Core::Accept() {
    // Each connection is accepted into a strand of its own on the connections' threads.
    m_acceptor.async_accept(asio::make_strand(m_io), [this](const asio::error_code& error, tcp::socket socket) {
        if (!m_acceptor.is_open()) return;
        if (!error) return Admit(std::move(socket));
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
    // A client that has gone already takes no place, and costs no handshake.
    if (error || HasClientGone(socket.native_handle())) return Accept();
    socket.set_option(tcp::no_delay(true), error);
    m_newcomer.emplace(Newcomer{.socket = std::move(socket), .address = remote.address().to_string()});
    SeatNewcomer();
}

void CallServer::Core::SeatNewcomer() {
    // Where every place is held by a call with its handler, or by one that the server owes a turn or whose client may
    // yet answer, it waits, and those behind it in the system's queue, until one goes, or until its own handshake's
    // time is up, when it is refused: its socket closes as it goes.
    if (!HasClientGone(m_newcomer->socket.native_handle()) && Seat(*m_newcomer) == eSeat::NoRoom &&
        SteadyClock::now() < m_newcomer->taken + m_limits.handshake_time) {
        m_accept_again.expires_after(LOOK_FOR_ROOM_EVERY);
        m_accept_again.async_wait([this](const asio::error_code& error) {
            if (!error && m_acceptor.is_open()) SeatNewcomer();
        });
        return;
    }
    m_newcomer.reset();
    Accept();
}

CallServer::Core::eSeat CallServer::Core::Seat(Newcomer& newcomer) {
    Held connection;
    {
        std::unique_lock lock(m_mutex);
        // Within each bound in turn, its address's handshakes, all handshakes and all connections: past a bound of
        // handshakes room is made among them, past the bound of connections among the handshakes and the requests
        // being read, and then among the answers. Each turn cuts at least one, or finds no room: then none is cut for
        // it.
        for (;;) {
            if (m_stopped) return eSeat::Stopped;
            if (const auto same = m_handshaking_at.find(newcomer.address);
                same != m_handshaking_at.end() && same->second.size() >= m_limits.most_handshakes_per_address) {
                if (!MakeRoom(lock, same->second, false)) return eSeat::NoRoom;
                continue;
            }
            if (!m_handshaking.empty() && m_handshaking.size() >= m_limits.most_handshakes) {
                if (!MakeRoom(lock, m_handshaking, false)) return eSeat::NoRoom;
                continue;
            }
            if (m_connections.size() < m_limits.most_connections) break;
            if (MakeRoom(lock, m_handshaking, true)) continue;
            const std::optional<uint64_t> answer = FindAnswerToCut();
            if (!answer) return eSeat::NoRoom;
            Cut(*answer);
        }
        connection = std::make_shared<Connection>(std::move(newcomer.socket), m_next_id++, std::move(newcomer.address));
        m_connections.emplace(connection->id, connection);
        m_handshaking.insert(connection->id);
        m_handshaking_at[connection->remote_address].insert(connection->id);
    }
    asio::post(connection->executor, [this, connection] { Handshake(connection); });
    return eSeat::Taken;
}

std::optional<uint64_t> CallServer::Core::FindAnswerToCut() const {
    if (!m_closing.empty()) return *m_closing.begin();
    // One whose last write began before then has waited that long for its client to read what was written before it.
    const SteadyClock::rep unread_since = Now() - SteadyClock::duration(READ_ON_TIME).count();
    std::optional<uint64_t> found;
    SteadyClock::rep found_since = unread_since;
    for (const uint64_t id : m_answering) {
        const SteadyClock::rep since = m_connections.at(id)->heard.written_at;
        if (since <= found_since) {
            found = id;
            found_since = since;
        }
    }
    return found;
}

bool CallServer::Core::HasClientGone(int socket) {
    pollfd looked{.fd = socket, .events = POLLRDHUP, .revents = 0};
    return poll(&looked, 1, 0) > 0 && (looked.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

std::pair<CallServer::Core::eStanding, SteadyClock::rep> CallServer::Core::Connection::Stand(
    short events, SteadyClock::rep now, const Limits& limits) const {
    if ((events & (POLLRDHUP | POLLHUP | POLLERR)) != 0) return {eStanding::Gone, 0};
    const SteadyClock::rep heard_at = heard.heard_at;
    if (stage == eStage::Handshaking && heard_at == 0 && (events & POLLIN) == 0) return {eStanding::Silent, 0};
    // Its bytes wait for the server, or the server has yet to turn to what it read. A handshake whose client has had
    // the server's answer and sent nothing since owes the server, whenever the server's next read of it comes: on a
    // busy machine that turn may come after handshakes answered later.
    const bool owes_its_answer =
        stage == eStage::Handshaking && heard.answered_at != 0 && heard_at <= heard.answered_at;
    if ((events & POLLIN) != 0 || (heard.waits_since == 0 && !owes_its_answer)) return {eStanding::Moving, 0};
    // Since when its client has owed the server its bytes: its greeting from its acceptance, its answer to the
    // server's greeting once that is written, and its request once its handshake is done.
    const SteadyClock::rep owed_from = stage == eStage::Reading ? request_from.load()
                                       : heard.greeted_at == 0  ? accepted.time_since_epoch().count()
                                                                : heard.answered_at.load();
    if (owed_from == 0) return {eStanding::Moving, 0};
    // What has begun to come is whole in a moment, unless its client trickles it.
    const bool has_begun = heard_at > owed_from || (stage == eStage::Reading && has_begun_request);
    const auto time = has_begun ? WHOLE_TIME : limits.answer_time;
    return {now - owed_from >= SteadyClock::duration(time).count() ? eStanding::Stalled : eStanding::Moving, owed_from};
}

bool CallServer::Core::MakeRoom(std::unique_lock<std::mutex>& lock, const std::set<uint64_t>& handshakes,
                                bool with_requests) {
    // Only this thread adds connections, so that those looked at can only have gone or moved on meanwhile; a socket
    // of one that has gone may be another file by then, and is passed over.
    std::vector<uint64_t> ids(handshakes.begin(), handshakes.end());
    if (with_requests) ids.insert(ids.end(), m_reading.begin(), m_reading.end());
    std::vector<pollfd> looked;
    looked.reserve(ids.size());
    for (const uint64_t id : ids)
        looked.push_back({.fd = m_connections.at(id)->socket, .events = POLLIN | POLLRDHUP, .revents = 0});
    lock.unlock();
    const int polled = poll(looked.data(), looked.size(), 0);
    lock.lock();
    if (polled < 0 || m_stopped) return false;

    std::vector<uint64_t> cut;
    std::vector<uint64_t> silent;
    // By when their clients' bytes were first owed.
    std::vector<std::pair<SteadyClock::rep, uint64_t>> stalled;
    const SteadyClock::rep now = Now();
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto kept = m_connections.find(ids[i]);
        if (kept == m_connections.end()) continue;
        const Connection& connection = *kept->second;
        if (connection.stage != eStage::Handshaking && !(with_requests && connection.stage == eStage::Reading))
            continue;
        const auto [standing, owed_from] = connection.Stand(looked[i].revents, now, m_limits);
        switch (standing) {
            case eStanding::Gone: cut.push_back(ids[i]); break;
            case eStanding::Silent: silent.push_back(ids[i]); break;
            case eStanding::Stalled: stalled.emplace_back(owed_from, ids[i]); break;
            case eStanding::Moving: break;
        }
    }
    // A few at once where there are many, so that a crowd costs a look at them all only now and then.
    const size_t most_cut = std::max<size_t>(1, ids.size() / CUT_AT_ONCE_OF);
    for (size_t i = 0; i < silent.size() && cut.size() < most_cut; ++i) cut.push_back(silent[i]);
    const size_t taken = std::min(stalled.size(), most_cut - std::min(most_cut, cut.size()));
    std::partial_sort(stalled.begin(), stalled.begin() + static_cast<ptrdiff_t>(taken), stalled.end());
    for (size_t i = 0; i < taken; ++i) cut.push_back(stalled[i].second);
    for (const uint64_t id : cut) Cut(id);
    return !cut.empty();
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
    asio::post(connection->executor, [connection] { Close(*connection); });
}

void CallServer::Core::Handshake(const Held& connection) {
    // One cut before its first turn closes in a later one, and costs no encryption.
    if (connection->is_cut) return;
    connection->Encrypt(m_tls, m_on_bytes_taken);
    SetDeadline(connection, connection->accepted + m_limits.handshake_time);
    connection->stream->async_handshake(
        asio::ssl::stream_base::server, [this, connection](const asio::error_code& error) {
            if (error || !Advance(*connection, eStage::Handshaking, eStage::Reading)) return End(connection);
            // A client sends its request with the end of its handshake, so
            // that the read that ended it may have taken the request's start too.
            SSL* const tls = connection->stream->native_handle();
            connection->has_begun_request = SSL_has_pending(tls) == 1 || BIO_ctrl_pending(SSL_get_rbio(tls)) > 0;
            connection->request_from = Now();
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
        *connection->stream, asio::dynamic_buffer(connection->input, MOST_HEAD), "\r\n\r\n",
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
                return asio::async_write(*connection->stream, asio::buffer(connection->output),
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
    if (!Advance(*connection, eStage::Reading, eStage::Answering)) return End(connection);
    Finish(connection, std::move(answer));
}

void CallServer::Core::ReadBody(const Held& connection, Request request, size_t length) {
    if (connection->input.size() >= length) {
        connection->input.resize(length);
        request.body = std::move(connection->input);
        return Hand(connection, std::move(request));
    }
    asio::async_read(
        *connection->stream, asio::dynamic_buffer(connection->input),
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
    if (!Advance(*connection, eStage::Handled, eStage::Answering)) return;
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
        *connection->stream, asio::buffer(connection->output),
        [this, connection](const asio::error_code& error, size_t) {
            if (error || !Advance(*connection, eStage::Answering, eStage::Closing)) return End(connection);
            SetDeadline(connection, SteadyClock::now() + CLOSING_TIME);
            connection->stream->async_shutdown([this, connection](const asio::error_code&) { End(connection); });
        });
}

void CallServer::Core::Refuse(const Held& connection, Answer answer) {
    if (!Advance(*connection, eStage::Reading, eStage::Answering)) return End(connection);
    connection->output = Serialize(answer);
    SetDeadline(connection, SteadyClock::now() + CLOSING_TIME);
    asio::async_write(*connection->stream, asio::buffer(connection->output),
                      [this, connection](const asio::error_code& error, size_t) {
                          if (error || !Advance(*connection, eStage::Answering, eStage::Closing))
                              return End(connection);
                          asio::error_code ignored;
                          connection->stream->lowest_layer().shutdown(tcp::socket::shutdown_send, ignored);
                          connection->input.assign(THROWN_AWAY_AT_ONCE, '\0');
                          ThrowAway(connection);
                      });
}

void CallServer::Core::ThrowAway(const Held& connection) {
    // Below the encryption, which would cost more to read.
    connection->stream->next_layer().async_read_some(asio::buffer(connection->input),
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
    // An answer waits for its client from its start, whatever the server wrote to it before.
    if (to == eStage::Answering) kept.heard.written_at = Now();
    if (std::set<uint64_t>* const stage = GetStageSet(to)) stage->insert(kept.id);
    return true;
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
        case eStage::Answering: return &m_answering;
        case eStage::Closing: return &m_closing;
        case eStage::Handled: return nullptr;
    }
    return nullptr;
}

void CallServer::Core::Close(Connection& connection) {
    asio::error_code ignored;
    connection.deadline.cancel();
    tcp::socket::lowest_layer_type& socket =
        connection.stream ? connection.stream->lowest_layer() : connection.unencrypted;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

CallServer::CallServer(const Options& options, Handler handler)
    : m_core(std::make_shared<Core>(options, std::move(handler))), m_port(m_core->GetPort()) {
    m_core->Start(m_core);
}

CallServer::~CallServer() {
    m_core->Stop();
}
