/*
 * Runs the web server's connection jobs on a growing set of threads and shuts down the sockets of
 * clients that overrun their deadlines. A job goes from the lease through `Enqueue` into the
 * queue, and a thread in `Serve` takes it out and runs it. Meanwhile the TLS callbacks and the
 * `On...` calls find that thread's connection through thread-local pointers and keep its socket
 * and deadline current for the watch thread. The jobs call back into code that takes `m_mutex`, so
 * they must run without it.
 */
#include "server/ConnectionPool.h"

#include <sys/socket.h>

#include <utility>

namespace {

/// How often deadlines are looked at.
constexpr std::chrono::milliseconds WATCH_INTERVAL{50};

} // namespace

thread_local ConnectionPool* ConnectionPool::s_pool = nullptr;
thread_local ConnectionPool::Connection* ConnectionPool::s_connection = nullptr;

class ConnectionPool::Lease final : public httplib::TaskQueue {
public:
    explicit Lease(ConnectionPool& pool) : m_pool(pool) {}
    void enqueue(std::function<void()> serve) override { m_pool.Enqueue(std::move(serve)); }
    void shutdown() override { m_pool.Shutdown(); }

private:
    ConnectionPool& m_pool;
};

ConnectionPool::ConnectionPool(const Limits& limits) : m_limits(limits) {
    {
        const std::scoped_lock lock(m_mutex);
        while (m_live < m_limits.first_threads) AddThread();
    }
    m_watch = std::jthread([this](const std::stop_token& stop) { WatchDeadlines(stop); });
}

ConnectionPool::~ConnectionPool() {
    Shutdown();
}

std::function<httplib::TaskQueue*()> ConnectionPool::Lend() {
    return [this] { return new Lease(*this); };
}

void ConnectionPool::Stop() {
    const std::scoped_lock lock(m_mutex);
    m_stopping = true;
    // A connection whose socket is not known yet is passed over here; `OnHandshakeStep` sees
    // `m_stopping` and cuts it. The threads go on, as only `m_shut` ends them.
    for (Worker& worker : m_workers) Cut(worker.connection);
}

size_t ConnectionPool::CountThreads() const {
    const std::scoped_lock lock(m_mutex);
    return m_live;
}

void ConnectionPool::Watch(SSL_CTX& context) {
    GetMarkIndex();
    SSL_CTX_set_info_callback(&context, &OnHandshakeStep);
}

void ConnectionPool::OnRequest() {
    if (!s_connection) return;
    const std::scoped_lock lock(s_pool->m_mutex);
    s_connection->deadline.reset();
}

void ConnectionPool::OnReplied() {
    if (!s_connection) return;
    const std::scoped_lock lock(s_pool->m_mutex);
    s_connection->since = Clock::now();
    s_connection->deadline = s_connection->since + s_pool->m_limits.request_time;
    if (s_pool->m_stopping) Cut(*s_connection);
}

void ConnectionPool::Enqueue(std::function<void()> serve) {
    Waiting waiting{std::move(serve), Clock::now()};
    std::optional<Waiting> refused;
    {
        const std::scoped_lock lock(m_mutex);
        if (m_stopping) {
            refused = std::move(waiting);
        } else {
            m_waiting.push_back(std::move(waiting));
            // `m_idle` still counts threads that were woken but have not yet taken their job, so
            // the queue is compared with it: with one idle thread, a second waiting connection
            // adds a thread.
            if (m_waiting.size() > m_idle && m_live < m_limits.most_threads) AddThread();
            if (m_waiting.size() > m_limits.most_waiting) {
                refused = std::move(m_waiting.front());
                m_waiting.pop_front();
            }
        }
    }
    m_wake.notify_one();
    if (refused) Refuse(std::move(*refused));
}

void ConnectionPool::Shutdown() {
    {
        const std::scoped_lock lock(m_mutex);
        // The lease and the destructor both lead here, and the later call finds the work done.
        if (m_shut) return;
        m_shut = m_stopping = true;
        for (Worker& worker : m_workers) Cut(worker.connection);
    }
    m_wake.notify_all();
    m_watch.request_stop();
    // The watch also joins and erases workers, so it has to be gone before the list is walked
    // without the lock.
    if (m_watch.joinable()) m_watch.join();
    // Nothing adds a thread any more, and what the watch had not joined is joined here.
    for (Worker& worker : m_workers) {
        if (worker.thread.joinable()) worker.thread.join();
    }
}

void ConnectionPool::AddThread() {
    ++m_live;
    // A list keeps its iterators and addresses valid as others come and go, which `self` and
    // `s_connection` rely on.
    const auto self = m_workers.emplace(m_workers.end());
    // It starts with the lock, once the list holds it.
    self->thread = std::thread([this, self] { Serve(self); });
}

void ConnectionPool::Serve(std::list<Worker>::iterator self) {
    s_pool = this;
    s_connection = &self->connection;
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        const bool has_work =
            m_wake.wait_for(lock, m_limits.idle_time, [this] { return m_shut || !m_waiting.empty(); });
        --m_idle;
        if (m_waiting.empty()) {
            // Even when shut, the queue is emptied first. The count is checked under the lock, so
            // threads that time out together can't fall below `first_threads`.
            if (m_shut || (!has_work && m_live > m_limits.first_threads)) break;
            continue;
        }
        Waiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        // Its time counts from its acceptance: a connection that waited long has the less left.
        self->connection = {.since = next.accepted,
                            .deadline = m_stopping ? next.accepted : next.accepted + m_limits.request_time};
        lock.unlock();
        next.serve();
        lock.lock();
        self->connection = {};
    }
    --m_live;
    // A thread can't join itself, so it leaves its entry to `JoinEnded` or `Shutdown`.
    m_ended.push_back(self);
}

void ConnectionPool::Refuse(Waiting waiting) {
    // The deadline has already passed, so the first handshake step cuts it. The watch never sees
    // this connection, which is not in `m_workers`.
    Connection refused{.since = waiting.accepted, .deadline = waiting.accepted};
    ConnectionPool* const pool = std::exchange(s_pool, this);
    Connection* const connection = std::exchange(s_connection, &refused);
    waiting.serve();
    s_pool = pool;
    s_connection = connection;
}

void ConnectionPool::WatchDeadlines(const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    while (!stop.stop_requested()) {
        CutDue(Clock::now());
        JoinEnded();
        m_watch_wake.wait_for(lock, stop, WATCH_INTERVAL, [] { return false; });
    }
}

void ConnectionPool::CutDue(Clock::time_point now) {
    const bool is_pressed = !m_waiting.empty() && m_idle == 0 && m_live >= m_limits.most_threads;
    for (Worker& worker : m_workers) {
        Connection& connection = worker.connection;
        if (connection.socket < 0 || connection.is_cut || !connection.deadline) continue;
        // With a pressed limit of 500 ms, a connection accepted 600 ms ago is cut under pressure
        // even if its own deadline is seconds away; time spent in the queue counts.
        if (now >= *connection.deadline || (is_pressed && now - connection.since >= m_limits.pressed_request_time))
            Cut(connection);
    }
}

void ConnectionPool::JoinEnded() {
    // An ended thread lets go of the lock last, so it is no more than returning.
    for (const std::list<Worker>::iterator ended : m_ended) {
        ended->thread.join();
        m_workers.erase(ended);
    }
    m_ended.clear();
}

void ConnectionPool::OnHandshakeStep(const SSL* ssl, int where, int) {
    // One connection can report several handshake starts; the mark lets only the first register
    // it.
    if (!(where & SSL_CB_HANDSHAKE_START) || !s_connection || SSL_get_ex_data(ssl, GetMarkIndex())) return;
    SSL_set_ex_data(const_cast<SSL*>(ssl), GetMarkIndex(), s_connection);
    const std::scoped_lock lock(s_pool->m_mutex);
    Connection& connection = *s_connection;
    connection.socket = SSL_get_fd(ssl);
    if (s_pool->m_stopping || (connection.deadline && Clock::now() >= *connection.deadline)) Cut(connection);
}

void ConnectionPool::OnSslFree(void*, void* mark, CRYPTO_EX_DATA*, int, long, void*) {
    // Its socket closes next, and its number may be another's soon after.
    if (!mark || mark != s_connection) return;
    const std::scoped_lock lock(s_pool->m_mutex);
    s_connection->socket = -1;
}

int ConnectionPool::GetMarkIndex() {
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &OnSslFree);
    return index;
}

void ConnectionPool::Cut(Connection& connection) {
    if (connection.socket < 0 || connection.is_cut) return;
    // Shutting down wakes a blocked read or write but keeps the descriptor open, so its number
    // can't be reused before the serving thread closes it.
    shutdown(connection.socket, SHUT_RDWR);
    connection.is_cut = true;
}
