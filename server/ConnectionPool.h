#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

/// The web server's threads, one a connection, and the deadlines that keep slow clients from holding them.
///
/// An accepted connection waits in a queue of bounded length for a thread; past the first threads, one is added
/// whenever every thread is busy, up to the most, and a thread beyond the first that has had nothing to do for
/// `idle_time` ends. From its acceptance a connection has `request_time` for its handshake and its request, and after
/// each answer as long again for its next request: past that its socket is cut, and its thread is free. While
/// connections wait and every thread is busy, those that have read a request for longer than `pressed_request_time`
/// are cut at once, so that a crowd of slow clients gives way to those that send their calls. A handler's own time is
/// not limited: it ends its work, whatever its client does.
///
/// The server tells the pool where each connection stands through the static `On...` calls, which it makes on the
/// connection's own thread: `Watch` has its handshakes do so.
class ConnectionPool {
public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        size_t first_threads = 0;
        size_t most_threads = 0;
        /// Connections past these that wait for a thread are cut, the longest waiting first.
        size_t most_waiting = 0;
        std::chrono::milliseconds idle_time{};
        std::chrono::milliseconds request_time{};
        std::chrono::milliseconds pressed_request_time{};
    };

    explicit ConnectionPool(const Limits& limits);
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;
    ~ConnectionPool();

    /// What a web server takes as its queue, which it deletes when it stops listening: the pool stays.
    std::function<httplib::TaskQueue*()> Lend();

    /// Cuts every connection, however far along, and every one that comes from now on: for a server that stops.
    /// Handlers that run end their work.
    void Stop();

    size_t CountThreads() const;

    /// Has the handshakes of a server with this TLS context report their sockets to the pool of the thread that runs
    /// them, and their end.
    static void Watch(SSL_CTX& context);

    /// The connection has read its request whole: its handler's time is its own.
    static void OnRequest();
    /// Its answer went out: it has a deadline again for its next request.
    static void OnReplied();

private:
    class Lease;

    /// Where a thread's connection stands, under the pool's lock.
    struct Connection {
        int socket = -1;
        /// Since when it reads its request, or waits for the next.
        Clock::time_point since;
        /// None while its handler runs.
        std::optional<Clock::time_point> deadline;
        bool is_cut = false;
    };

    struct Worker {
        std::thread thread;
        Connection connection;
    };

    struct Waiting {
        std::function<void()> serve;
        Clock::time_point accepted;
    };

    void Enqueue(std::function<void()> serve);
    /// Ends the threads, once the server no longer gives it connections.
    void Shutdown();

    /// With the lock held.
    void AddThread();
    void Serve(std::list<Worker>::iterator self);
    /// Serves a connection that is cut as soon as its socket is known, on the calling thread.
    void Refuse(Waiting waiting);
    void WatchDeadlines(const std::stop_token& stop);
    /// With the lock held.
    void CutDue(Clock::time_point now);
    void JoinEnded();

    static void OnHandshakeStep(const SSL* ssl, int where, int result);
    static void OnSslFree(void* parent, void* mark, CRYPTO_EX_DATA* data, int index, long argument, void* pointer);
    static int GetMarkIndex();
    /// With the lock held.
    static void Cut(Connection& connection);

    /// Of the thread that serves a connection.
    static thread_local ConnectionPool* s_pool;
    static thread_local Connection* s_connection;

    const Limits m_limits;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable_any m_watch_wake;
    std::deque<Waiting> m_waiting;
    std::list<Worker> m_workers;
    std::vector<std::list<Worker>::iterator> m_ended;
    size_t m_live = 0;
    size_t m_idle = 0;
    bool m_stopping = false;
    bool m_shut = false;
    std::jthread m_watch;
};
