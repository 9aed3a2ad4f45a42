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
/// a client that sends nothing more can't finish a handshake. A new connection whose address has
/// `most_handshakes_per_address` handshakes under way, or that finds `most_handshakes` under way in all, cuts those
/// whose clients have gone, or else those that wait the longest for their clients: whose clients have sent nothing,
/// then whose clients have had `answer_time` to answer the server's greeting and haven't, and only where none waits
/// for its client, those that the server heard from or took the longest ago: a player's game answers the server's
/// greeting within milliseconds, so that it is among the newest. Past `most_connections`, a
/// new connection cuts the one that has been closing the longest, its answer written or its too long body refused,
/// then handshakes as above, then the one that has been reading its request the longest, or is refused when every
/// other connection's request is with its handler.
class CallServer {
public:
    struct Limits {
        size_t most_connections = 0;
        size_t most_handshakes_per_address = 0;
        size_t most_handshakes = 0;
        std::chrono::milliseconds handshake_time{};
        /// How long a handshake's client has to answer the server's greeting before a new connection may cut it.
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
