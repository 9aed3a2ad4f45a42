/*
 * Sockets on the loopback address carry the traffic: players send to one front socket, and a
 * separate back socket for each player faces the server. A datagram read from either side is
 * dropped or queued with a due time, and sent on once that time has come. The constructor already
 * binds the front port, so a server can be told of it before it starts; `Start` then takes the
 * server's own port and begins the relaying. From then on the maps, the queue and the random
 * numbers belong to the relay's thread, while other threads may read the counts.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <queue>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

/// A bad line between the players and the server's datagram port: every datagram, either way, arrives late by a
/// delay that varies, and some never arrive. Each player gets a port of its own towards the server, so that the
/// server tells them apart as it would without the relay. It runs on a thread of its own.
class LossyRelay {
public:
    struct Line {
        std::chrono::milliseconds delay{100};
        // Must not be negative, since the draw runs from minus this to plus this. With the
        // defaults a datagram is held for 70 to 130 ms.
        std::chrono::milliseconds jitter{30}; ///< Either way.
        double loss = 0.05;
    };

    explicit LossyRelay(Line line) : m_line(line), m_front(OpenSocket()) {}
    LossyRelay(const LossyRelay&) = delete;
    LossyRelay& operator=(const LossyRelay&) = delete;
    ~LossyRelay() {
        // The thread has to end before the sockets close, because it polls and sends on them and
        // adds to `m_backs`. Datagrams still queued by then are never sent and count as neither
        // passed nor lost.
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        close(m_front);
        for (const auto& [address, back] : m_backs) close(back);
    }

    /// Where the players send: the port that the server tells them.
    int GetPort() const { return PortOf(m_front); }

    /// Starts relaying to the server's own datagram port.
    void Start(int server_port) {
        // Set before the thread exists, which then reads it without a lock. Call this once:
        // assigning over a running thread ends the process.
        m_server = LoopbackAddress(server_port);
        m_thread = std::thread([this] { Run(); });
    }

    /// Datagrams that were passed on, and those that were dropped.
    int GetPassedCount() const { return m_passed; }
    int GetLostCount() const { return m_lost; }

private:
    using Clock = std::chrono::steady_clock;

    struct Datagram {
        Clock::time_point due;
        int socket;
        sockaddr_in to;
        std::vector<char> bytes;
        // With `std::greater` this puts the earliest due time on top of the queue.
        bool operator>(const Datagram& other) const { return due > other.due; }
    };

    static int OpenSocket() {
        const int socket_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        // Port 0 lets the system pick a free one, which `PortOf` reads back.
        const sockaddr_in any = LoopbackAddress(0);
        if (socket_fd < 0 || bind(socket_fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0)
            throw std::runtime_error("the relay has no socket");
        return socket_fd;
    }

    static sockaddr_in LoopbackAddress(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    static int PortOf(int socket_fd) {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        getsockname(socket_fd, reinterpret_cast<sockaddr*>(&address), &size);
        return ntohs(address.sin_port);
    }

    static uint64_t KeyOf(const sockaddr_in& address) {
        // The address is widened before the shift, which would otherwise push its upper bits out;
        // the low 16 bits are left for the port, so no two players share a key.
        return static_cast<uint64_t>(address.sin_addr.s_addr) << 16 | address.sin_port;
    }

    /// The socket that speaks to the server for this player, made at its first datagram.
    int BackFor(const sockaddr_in& player) {
        const uint64_t key = KeyOf(player);
        if (const auto found = m_backs.find(key); found != m_backs.end()) return found->second;
        const int back = OpenSocket();
        m_backs.emplace(key, back);
        // The reverse of `m_backs`: it tells whom an answer on this socket is for.
        m_players.emplace(back, player);
        return back;
    }

    void Schedule(int socket_fd, const sockaddr_in& to, std::vector<char> bytes) {
        // The draw is below 1, so a loss of 0 drops nothing and a loss of 1 drops everything.
        if (m_chance(m_random) < m_line.loss) {
            ++m_lost;
            return;
        }
        const auto jitter = std::uniform_int_distribution<int>(static_cast<int>(-m_line.jitter.count()),
                                                               static_cast<int>(m_line.jitter.count()))(m_random);
        // Datagrams may overtake each other: one held for 130 ms leaves after one that came 5 ms
        // later and is held for 70.
        m_queue.push(
            {Clock::now() + m_line.delay + std::chrono::milliseconds(jitter), socket_fd, to, std::move(bytes)});
    }

    void Receive(int socket_fd) {
        // Larger than any UDP payload, so nothing is cut off.
        std::vector<char> buffer(65536);
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t count =
            recvfrom(socket_fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
        if (count < 0) return;
        buffer.resize(static_cast<size_t>(count));
        if (socket_fd == m_front) {
            const int back = BackFor(from);
            Schedule(back, m_server, std::move(buffer));
        } else {
            // Answers leave by the front socket, so a player hears from the same port it sends to.
            Schedule(m_front, m_players.at(socket_fd), std::move(buffer));
        }
    }

    void SendDue() {
        while (!m_queue.empty() && m_queue.top().due <= Clock::now()) {
            const Datagram& next = m_queue.top();
            sendto(next.socket, next.bytes.data(), next.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&next.to),
                   sizeof next.to);
            ++m_passed;
            // Popped last, as `next` refers into the queue.
            m_queue.pop();
        }
    }

    void Run() {
        while (!m_stop) {
            std::vector<pollfd> sockets{{m_front, POLLIN, 0}};
            // A back socket made during this round is polled from the next one on.
            for (const auto& [back, player] : m_players) sockets.push_back({back, POLLIN, 0});
            int wait = 10;
            if (!m_queue.empty()) {
                const auto until =
                    std::chrono::duration_cast<std::chrono::milliseconds>(m_queue.top().due - Clock::now());
                // At most 10 ms, so that a stop is noticed soon; 4 ms if the next datagram is due
                // in 4, and 0 if it is overdue.
                wait = std::clamp(static_cast<int>(until.count()), 0, wait);
            }
            if (poll(sockets.data(), sockets.size(), wait) > 0) {
                for (const pollfd& socket_fd : sockets) {
                    if (socket_fd.revents & POLLIN) Receive(socket_fd.fd);
                }
            }
            SendDue();
        }
    }

    Line m_line;
    int m_front;
    sockaddr_in m_server{};
    std::map<uint64_t, int> m_backs;
    std::map<int, sockaddr_in> m_players;
    std::priority_queue<Datagram, std::vector<Datagram>, std::greater<>> m_queue;
    std::mt19937 m_random{20261229};
    std::uniform_real_distribution<double> m_chance{0, 1};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_passed{0};
    std::atomic<int> m_lost{0};
    std::thread m_thread;
};
