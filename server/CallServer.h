#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// HTTPS for the game's calls on Asio: a connection holds no thread while it waits, neither for its client's bytes nor
/// for its answer, which may be written whenever it is ready, from any thread. A held call costs a socket and a few
/// kilobytes, so that what bounds the calls waiting at once is the accounts that may make them, not the server's
/// threads. One thread takes the new connections, and a few others carry every connection's handshake, reads and
/// writes, one step of a connection at a time, so that no client's handshake keeps another's connection waiting.
///
/// Each connection carries one request, and is closed once it is answered. From its acceptance it has `handshake_time`
/// for its handshake and `request_time` for its handshake and its request, after which it is cut; its answer's time is
/// its handler's own. A connection is taken from the system once its client's first bytes have come, or a second
/// after it was made, and one whose client has gone by then, or by its greeting, is closed before any key exchange:
/// a client that sends nothing more can't finish a handshake.
///
/// A new connection whose address has `most_handshakes_per_address` handshakes under way, or that finds
/// `most_handshakes` under way in all, makes room among the handshakes, and one that finds `most_connections` among the
/// handshakes and the requests being read, by cutting in this order: those whose clients have gone, those whose
/// clients have sent nothing, then those that have owed the server their clients' bytes the longest: a greeting or a
/// request that has begun to come and is still not whole after a moment, an answer to the server's greeting or a
/// request that hasn't begun `answer_time` after it was due. Past `most_connections`, the oldest connection whose
/// answer the system has taken whole, or whose body was refused, goes next, since it waits only for its client's side
/// of the closing, and then the answer whose client has read none of it for the longest, once that is a second. A call
/// with its handler is never cut, nor an answer that its client is reading, since the call that it answers is done,
/// nor a connection whose client's bytes wait for the server, nor one whose client may yet send them in its time: a
/// player's game answers within milliseconds of the server's turn. Where only such connections are left, the new one
/// waits, and those behind it in the system's queue, until one goes or its own handshake's time is up.
class CallServer {
public:
    struct Limits {
        size_t most_connections = 0;
        size_t most_handshakes_per_address = 0;
        size_t most_handshakes = 0;
        std::chrono::milliseconds handshake_time{};
        /// How long a client has to answer the server's greeting, or to begin its request once its handshake is
        /// done, before a new connection may cut it.
        std::chrono::milliseconds answer_time{};
        std::chrono::milliseconds request_time{};
        /// A longer body is answered 413 once its head is read: what its client sends on is thrown away unread, for
        /// a moment, so that it hears the answer, and then it is cut.
        size_t most_body = 0;
    };

    struct Request {
        std::string method;
        std::string path; ///< Without its query.
        std::string body;
        std::string remote_address;
    };

    struct Answer {
        int status = 200;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string content_type;
        std::string body;
    };

    /// Where a request's answer goes: once, from any thread. A reply that is let go unanswered cuts its connection,
    /// as does `Cut`; either does nothing once the server has stopped.
    class Reply {
    public:
        void Send(Answer answer) const;
        void Cut() const;

    private:
        friend class CallServer;
        struct Pending;
        explicit Reply(std::shared_ptr<Pending> pending) : m_pending(std::move(pending)) {}
        std::shared_ptr<Pending> m_pending;
    };

    /// Runs on one of the server's threads, several at once, so it must hand slow work elsewhere.
    using Handler = std::function<void(Request request, Reply reply)>;

    struct Options {
        std::filesystem::path certificate_file;
        std::filesystem::path key_file;
        std::string address;
        /// 0 takes any free port.
        int port = 0;
        Limits limits;
        /// Called on a connection's thread each time its client's bytes have just been taken from the system, before
        /// the server turns to them: a test holds that thread there to see what the server makes of the connection
        /// meanwhile.
        std::function<void()> on_bytes_taken;
    };

    /// Throws std::runtime_error when the certificate can't be read or the port can't be had.
    CallServer(const Options& options, Handler handler);
    CallServer(const CallServer&) = delete;
    CallServer& operator=(const CallServer&) = delete;
    /// Cuts every connection, answered or not, and ends its threads.
    ~CallServer();

    int GetPort() const { return m_port; }

private:
    class Core;
    std::shared_ptr<Core> m_core;
    int m_port = 0;
};
