// The port of the game's calls beside programs on the same machine that open connections and never finish them: a
// flood of greetings, a crowd of handshakes left half done, more silent connections than a process may hold files by
// default, more connections to the rooms than they take, answers that their clients never read and bodies far past
// their bound. An honest player's call is answered all the same.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "RealtimeProcesses.h"
#include "ServerClients.h"
#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Json.h"
#include "base/Text.h"
#include "base/Url.h"
#include "schema/ServerPaths.h"
#include "schema/WireCipher.h"
#include "server/CallServer.h"
#include "server/Certificate.h"
#include "server/ChildProcess.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
using server_clients::AllowFiles;
using server_clients::GetPort;
using server_clients::LogIn;
using std::chrono::milliseconds;
using std::chrono::seconds;

double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

/// A connection from one of the machine's own addresses that sends what it is given, and reads only to see whether
/// the server has cut it. A client that reads slowly holds few bytes of what comes before it reads them.
class RawClient {
public:
    explicit RawClient(int port, const char* from = "127.0.0.1", bool reads_slowly = false)
        : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        if (reads_slowly) {
            const int size = 64 << 10;
            setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, from, &address.sin_addr);
        if (bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return;
        address.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        m_connected = connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    ~RawClient() { close(m_socket); }

    bool IsConnected() const { return m_connected; }
    int GetSocket() const { return m_socket; }
    void Send(std::string_view bytes) const { (void)send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    /// Sends them with the end of its side, both in one packet, as a program does that replays them and closes.
    void SendAndEnd(std::string_view bytes) const {
        const int on = 1;
        setsockopt(m_socket, IPPROTO_TCP, TCP_CORK, &on, sizeof on);
        Send(bytes);
        shutdown(m_socket, SHUT_WR);
    }

    /// Whether the server has sent something within `patience`, as it answers a greeting.
    bool IsAnsweredWithin(milliseconds patience) const {
        pollfd readable{m_socket, POLLIN, 0};
        char byte = 0;
        return poll(&readable, 1, static_cast<int>(patience.count())) > 0 && recv(m_socket, &byte, 1, MSG_PEEK) > 0;
    }

    /// Whether the server closes it within `patience`; what it sends meanwhile is thrown away.
    bool IsCutWithin(milliseconds patience) const {
        const auto until = SteadyClock::now() + patience;
        for (;;) {
            const auto left = std::chrono::duration_cast<milliseconds>(until - SteadyClock::now());
            pollfd readable{m_socket, POLLIN, 0};
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) return false;
            char buffer[4096];
            if (recv(m_socket, buffer, sizeof buffer, 0) <= 0) return true;
        }
    }

private:
    int m_socket;
    bool m_connected = false;
};

/// The first flight of a TLS client, as one sends it: a server answers it with its share of the key exchange and its
/// signature, and then waits for the client's.
std::string MakeClientHello() {
    SSL_CTX* const context = SSL_CTX_new(TLS_client_method());
    SSL* const ssl = SSL_new(context);
    BIO* const in = BIO_new(BIO_s_mem());
    BIO* const out = BIO_new(BIO_s_mem());
    SSL_set_bio(ssl, in, out);
    SSL_set_tlsext_host_name(ssl, "127.0.0.1");
    SSL_connect(ssl);
    std::string hello(BIO_pending(out), '\0');
    BIO_read(out, hello.data(), static_cast<int>(hello.size()));
    SSL_free(ssl);
    SSL_CTX_free(context);
    return hello;
}

/// A TLS client of its own pace: it writes what it is told, and reads only when it is told to.
class TlsClient {
public:
    explicit TlsClient(int port, bool reads_slowly = false)
        : m_raw(port, "127.0.0.1", reads_slowly),
          m_context(SSL_CTX_new(TLS_client_method())),
          m_ssl(SSL_new(m_context)) {
        // A write to a connection that the server has cut fails rather than ends the test.
        signal(SIGPIPE, SIG_IGN);
        SSL_set_fd(m_ssl, m_raw.GetSocket());
        m_is_open = m_raw.IsConnected() && SSL_connect(m_ssl) == 1;
    }
    TlsClient(const TlsClient&) = delete;
    TlsClient& operator=(const TlsClient&) = delete;
    ~TlsClient() {
        SSL_free(m_ssl);
        SSL_CTX_free(m_context);
    }

    bool IsOpen() const { return m_is_open; }

    /// Whether the server closes it within `patience`, while nothing else is to come.
    bool IsCutWithin(milliseconds patience) {
        SetTimeout(SO_RCVTIMEO, patience);
        // What another connection's failure left would be taken for this one's.
        ERR_clear_error();
        char byte = 0;
        const int read = SSL_read(m_ssl, &byte, 1);
        if (read > 0) return false;
        const int error = SSL_get_error(m_ssl, read);
        return read == 0 || !(error == SSL_ERROR_WANT_READ || (error == SSL_ERROR_SYSCALL && errno == EAGAIN));
    }

    /// False once the server no longer takes it, or hasn't within `patience`.
    bool Write(std::string_view bytes, milliseconds patience = seconds(30)) {
        SetTimeout(SO_SNDTIMEO, patience);
        while (!bytes.empty()) {
            const int written = SSL_write(m_ssl, bytes.data(), static_cast<int>(bytes.size()));
            if (written <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(written));
        }
        return true;
    }

    /// The first of what the server sends, up to `most` bytes, once it comes.
    std::string ReadSome(milliseconds patience = seconds(30), size_t most = 4096) {
        SetTimeout(SO_RCVTIMEO, patience);
        std::string text(most, '\0');
        const int read = SSL_read(m_ssl, text.data(), static_cast<int>(most));
        text.resize(read > 0 ? static_cast<size_t>(read) : 0);
        return text;
    }

    /// Everything until the server closes it, or what came within `patience`.
    std::string ReadAll(milliseconds patience = seconds(30)) {
        SetTimeout(SO_RCVTIMEO, patience);
        std::string text;
        char buffer[16 << 10];
        for (int read = 0; (read = SSL_read(m_ssl, buffer, sizeof buffer)) > 0;) text.append(buffer, read);
        return text;
    }

private:
    void SetTimeout(int option, milliseconds patience) const {
        const timeval time{.tv_sec = patience.count() / 1000, .tv_usec = (patience.count() % 1000) * 1000};
        setsockopt(SSL_get_fd(m_ssl), SOL_SOCKET, option, &time, sizeof time);
    }

    RawClient m_raw;
    SSL_CTX* m_context;
    SSL* m_ssl;
    bool m_is_open = false;
};

std::string MakeRequest(const std::string& path, std::string_view body = {}) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + std::string(body);
}

/// A process's own time from a moment on: the clock's, over how many times a busy machine stretched what the
/// process's threads did meanwhile by keeping them waiting for a processor. On an idle machine it is the clock's.
class OwnClock {
public:
    explicit OwnClock(pid_t process) : m_tasks("/proc/" + std::to_string(process) + "/task"), m_start(ReadTimes()) {}

    /// Its seconds since it was made, of a stretch of at most `most_stretch`: by default `Patience::STRETCH`, as a
    /// wait on a program counts its time.
    double Look(double most_stretch = Patience::STRETCH) const {
        const double took = SecondsSince(m_started_at);
        double ran = 0;
        double waited = 0;
        for (const auto& [thread, times] : ReadTimes()) {
            const auto was = m_start.find(thread);
            ran += times.ran - (was != m_start.end() ? was->second.ran : 0);
            waited += times.waited - (was != m_start.end() ? was->second.waited : 0);
        }
        const double stretch = ran > 0 ? std::clamp((ran + waited) / ran, 1.0, most_stretch) : 1.0;
        return took / stretch;
    }

private:
    /// The seconds that each of its threads has run, and waited runnable for a processor, by its id.
    struct Times {
        double ran = 0;
        double waited = 0;
    };
    using ThreadTimes = std::map<std::string, Times>;
    ThreadTimes ReadTimes() const {
        ThreadTimes times;
        std::error_code error;
        for (const auto& thread : std::filesystem::directory_iterator(m_tasks, error)) {
            std::ifstream statistics(thread.path() / "schedstat");
            long long ran = 0;
            long long waited = 0;
            if (statistics >> ran >> waited) times[thread.path().filename().string()] = {ran * 1e-9, waited * 1e-9};
        }
        return times;
    }

    const std::filesystem::path m_tasks;
    const SteadyClock::time_point m_started_at = SteadyClock::now();
    const ThreadTimes m_start;
};

/// The server in a process of its own, started by a shell that first sets its limit of open files with these
/// options of `ulimit`.
class LimitedServer {
public:
    LimitedServer(const TemporaryFolder& folder, const std::string& file_limit)
        : m_process(std::vector<std::string>{"/bin/sh", "-c", "ulimit " + file_limit + R"( && exec "$0" "$@")",
                                             (GetInstallFolder() / "bin" / "vorpa-server").string(), "--data",
                                             folder.GetPath().string()}),
          m_ready(Json::Parse(m_process.WaitFor("api_url", 60)).value_or(Json::MakeObject())) {}

    bool IsReady() const { return m_ready.Find("api_url"); }
    std::string GetTranscript() const { return m_process.GetTranscript(); }
    int GetCallPort() const { return GetPort(m_ready["api_url"].AsString()); }
    int GetRoomsPort() const { return static_cast<int>(m_ready["realtime_port"].AsInt64()); }

    /// An honest Login's code, or why there is none.
    std::string TryLogIn(seconds patience) const {
        return LogIn(GetCallPort(), m_ready["ca_file"].AsString(), patience);
    }

    /// How long an honest Login took, or a failure with its code.
    double TimeLogIn() const {
        const auto asked = SteadyClock::now();
        EXPECT_EQ(TryLogIn(seconds(60)), "S0000");
        return SecondsSince(asked);
    }

    /// How long an honest Login took of the server's own time.
    double TimeLogInOfItsOwnTime() const {
        const OwnClock clock = StartOwnClock();
        TimeLogIn();
        return clock.Look();
    }

    OwnClock StartOwnClock() const { return OwnClock(m_process.GetId()); }

    /// The soft and hard limits of its open files.
    std::pair<std::string, std::string> GetFileLimits() const {
        std::ifstream limits("/proc/" + std::to_string(m_process.GetId()) + "/limits");
        for (std::string line; std::getline(limits, line);) {
            if (!line.starts_with("Max open files")) continue;
            std::istringstream figures(line.substr(std::string_view("Max open files").size()));
            std::string soft, hard;
            figures >> soft >> hard;
            return {soft, hard};
        }
        return {};
    }

private:
    ChildProcess m_process;
    const Json m_ready;
};

/// Programs beside the game, each in a process of its own, that open connections to a port from 127.0.0.1 as fast as
/// the server takes them, many at once: each replays a greeting and closes at once, or keeps thousands open and
/// silent, closing its oldest to open the next.
class Crowd {
public:
    enum class eKind { ReplaysAndCloses, Silent };

    Crowd(int port, eKind kind, int processes, const std::string& hello)
        : m_opened(static_cast<std::atomic<uint64_t>*>(mmap(
              nullptr, sizeof(std::atomic<uint64_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        // Made before the fork: the process that runs it calls nothing but the system.
        const size_t most_held = kind == eKind::ReplaysAndCloses ? 1 : MOST_HELD;
        std::vector<int> held(most_held, -1);
        std::vector<pollfd> connecting(CONNECTING);
        for (int i = 0; i < processes; ++i) {
            const pid_t id = fork();
            if (id == 0) Run(address, kind, hello, held, connecting, *m_opened);
            if (id > 0) m_processes.push_back(id);
        }
    }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;
    ~Crowd() {
        for (const pid_t id : m_processes) kill(id, SIGKILL);
        for (const pid_t id : m_processes) waitpid(id, nullptr, 0);
        munmap(m_opened, sizeof *m_opened);
    }

    /// The connections that its processes have made so far.
    uint64_t GetOpened() const { return *m_opened; }

private:
    static constexpr size_t CONNECTING = 64;
    /// Far more than the server keeps, and few enough that the machine's ports for connections from 127.0.0.1 last
    /// the players beside them, and every other program of the machine.
    static constexpr size_t MOST_HELD = 600;

    [[noreturn]] static void Run(const sockaddr_in& address, eKind kind, const std::string& hello,
                                 std::vector<int>& held, std::vector<pollfd>& connecting,
                                 std::atomic<uint64_t>& opened) {
        // It goes with the test, however the test ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        const auto begin = [&](pollfd& slot) {
            slot = {.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0), .events = POLLOUT, .revents = 0};
            if (slot.fd >= 0) (void)connect(slot.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        };
        for (pollfd& slot : connecting) begin(slot);
        for (size_t next = 0;;) {
            if (poll(connecting.data(), connecting.size(), 100) <= 0) continue;
            for (pollfd& slot : connecting) {
                if (slot.fd >= 0 && slot.revents == 0) continue;
                int error = slot.fd < 0 ? -1 : 0;
                socklen_t size = sizeof error;
                if (slot.fd >= 0) getsockopt(slot.fd, SOL_SOCKET, SO_ERROR, &error, &size);
                if (error == 0) {
                    opened.fetch_add(1, std::memory_order_relaxed);
                    if (kind == eKind::ReplaysAndCloses) (void)send(slot.fd, hello.data(), hello.size(), MSG_NOSIGNAL);
                }
                if (kind == eKind::ReplaysAndCloses || error != 0) {
                    if (slot.fd >= 0) close(slot.fd);
                } else {
                    if (held[next] >= 0) close(held[next]);
                    held[next] = slot.fd;
                    next = (next + 1) % held.size();
                }
                begin(slot);
            }
        }
    }

    std::atomic<uint64_t>* const m_opened;
    std::vector<pid_t> m_processes;
};

/// How long a Login may take beside the others, of the server's own time: a tenth of a second on an idle machine, and
/// the test's bound leaves room for the sanitizers, far under the several seconds that the others held it before. A
/// machine loaded several times over stretches it past this on the clock: 4.7 s beside a load of 95 on 7 processors.
constexpr double PROMPT_LOGIN = 3.0;
/// Beside programs that open connections as fast as the system takes them, where the system itself keeps a game's
/// connection waiting a second or more before the server sees it.
constexpr double ANSWERED_LOGIN = 15.0;
/// Behind thousands of greetings already waiting in the system's queue, each of which the server answers in its turn
/// and gives its moment, as it would a game's, of the server's own time: under two seconds on an idle machine, some
/// fifteen on one loaded six times over, within the 40 s in which the game gives up on a call. Each answer is the work
/// of a processor, so a machine loaded ten times over took 37 s on the clock.
constexpr double QUEUED_LOGIN = 30.0;

class CallPortBesideOthers : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AllowFiles(12'000)) << "the system lets this process hold too few files"; }

    TemporaryFolder m_folder;
};

// A server that may hold no more than the common 1,024 files: the greetings and the half-done handshakes give way to
// a player's, and take no more files than it keeps for them.
TEST_F(CallPortBesideOthers, ALoginIsAnsweredInTimeBesideAFloodOfReplayedGreetings) {
    const LimitedServer server(m_folder, "-n 1024");
    ASSERT_TRUE(server.IsReady()) << server.GetTranscript();
    const std::string hello = MakeClientHello();
    ASSERT_GT(hello.size(), 100u);
    EXPECT_LT(server.TimeLogIn(), 60);

    // 228 greetings a second for 8 s, of the server's own time however busy the machine, each on a connection that
    // then stays silent. Each costs the server a processor's key exchange: on a machine busy enough to keep the
    // server waiting for a processor, a flood paced on the clock comes faster than the server can answer it, and the
    // game's handshake waits behind it past its time, as it would behind any crowd that outruns the server.
    std::vector<std::unique_ptr<RawClient>> flood;
    std::atomic<bool> is_flooding = true;
    std::jthread flooder([&] {
        const OwnClock clock = server.StartOwnClock();
        for (int i = 0; i < 1'824 && is_flooding; ++i) {
            flood.push_back(std::make_unique<RawClient>(server.GetCallPort()));
            flood.back()->Send(hello);
            const double due = 4.386e-3 * (i + 1);
            for (double now = clock.Look(HUGE_VAL); now < due && is_flooding; now = clock.Look(HUGE_VAL))
                std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
        }
    });
    double slowest = 0;
    for (int i = 0; i < 12; ++i) {
        std::this_thread::sleep_for(milliseconds(500));
        slowest = std::max(slowest, server.TimeLogInOfItsOwnTime());
    }
    is_flooding = false;
    EXPECT_LT(slowest, PROMPT_LOGIN);
}

// Programs in four processes that open connections from the games' own address as fast as the server takes them:
// each replays a greeting and closes, or keeps its connections open and silent. Every Login is answered, none cut.
TEST_F(CallPortBesideOthers, EveryLoginIsAnsweredBesideGreetingsReplayedAndClosedOrSilentConnections) {
    const struct {
        Crowd::eKind kind;
        const char* file_limit;
    } cases[] = {{Crowd::eKind::ReplaysAndCloses, "-n 1024"}, {Crowd::eKind::Silent, "-S -n 1024"}};
    for (const auto& [kind, file_limit] : cases) {
        SCOPED_TRACE(file_limit);
        const TemporaryFolder folder;
        const LimitedServer server(folder, file_limit);
        ASSERT_TRUE(server.IsReady()) << server.GetTranscript();
        const Crowd crowd(server.GetCallPort(), kind, 4, MakeClientHello());
        std::this_thread::sleep_for(milliseconds(500));
        double slowest = 0;
        // Fewer than a machine's new accounts in an hour.
        for (int i = 0; i < 16; ++i) slowest = std::max(slowest, server.TimeLogIn());
        EXPECT_GT(crowd.GetOpened(), 1'000u);
        EXPECT_LT(slowest, ANSWERED_LOGIN);
    }
}

// Each of them is answered in its turn, as a game's greeting would be, and none is cut before: the Login waits
// behind them all in the system's queue, while the server keeps 128 at a time and lets each go a moment after it has
// answered it.
TEST_F(CallPortBesideOthers, ALoginIsAnsweredInTimeBesideThousandsOfHalfDoneHandshakes) {
    const LimitedServer server(m_folder, "-n 1024");
    ASSERT_TRUE(server.IsReady()) << server.GetTranscript();
    const std::string hello = MakeClientHello();
    std::vector<std::unique_ptr<RawClient>> crowd;
    for (int i = 0; i < 4'000; ++i) {
        crowd.push_back(std::make_unique<RawClient>(server.GetCallPort()));
        ASSERT_TRUE(crowd.back()->IsConnected()) << i;
        crowd.back()->Send(hello);
    }
    EXPECT_LT(server.TimeLogInOfItsOwnTime(), QUEUED_LOGIN);
}

// Where the system lets it hold more files than it may at first, the server takes them all.
TEST_F(CallPortBesideOthers, TheServerRaisesItsFileLimitAndSilentConnectionsToEachPortHoldNoLogin) {
    const LimitedServer server(m_folder, "-S -n 1024");
    ASSERT_TRUE(server.IsReady()) << server.GetTranscript();
    const auto [soft, hard] = server.GetFileLimits();
    ASSERT_FALSE(hard.empty());
    if (hard != "unlimited") ASSERT_GE(std::stoll(hard), 4'096) << "the system lets a process hold too few files";
    EXPECT_EQ(soft, hard);

    std::vector<std::unique_ptr<RawClient>> silent;
    for (const int port : {server.GetRoomsPort(), server.GetCallPort()}) {
        for (int i = 0; i < 1'100; ++i) {
            silent.push_back(std::make_unique<RawClient>(port));
            ASSERT_TRUE(silent.back()->IsConnected()) << i;
        }
    }
    EXPECT_LT(server.TimeLogInOfItsOwnTime(), PROMPT_LOGIN);
}

// More connections to the rooms than the rooms take, a tenth of them sending a byte every second so that none is
// quiet, take neither the files of the calls nor a player's way into the rooms.
TEST_F(CallPortBesideOthers, ConnectionsHeldToTheRoomsHoldNeitherALoginNorAPlayersSearch) {
    const auto [user_id, token] = AddSignedInAccount(m_folder.GetPath(), "Aster");
    const LimitedServer server(m_folder, "-n 2048");
    ASSERT_TRUE(server.IsReady()) << server.GetTranscript();

    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 2'100; ++i) {
        held.push_back(std::make_unique<RawClient>(server.GetRoomsPort()));
        ASSERT_TRUE(held.back()->IsConnected()) << i;
    }
    std::atomic<bool> is_holding = true;
    std::jthread trickler([&] {
        for (int second = 0; second < 120 && is_holding; ++second) {
            for (size_t i = 0; i < held.size(); i += 10) held[i]->Send(std::string(1, '\0'));
            std::this_thread::sleep_for(seconds(1));
        }
    });

    // The rooms have taken what they will of them.
    std::this_thread::sleep_for(seconds(2));
    EXPECT_LT(server.TimeLogInOfItsOwnTime(), PROMPT_LOGIN);
    PeerProcess player;
    player.Send("connect 127.0.0.1 " + std::to_string(server.GetRoomsPort()) + " " + std::to_string(user_id) + " " +
                token);
    EXPECT_NE(player.WaitFor("^room [1-9]"), "") << player.GetTranscript();
    player.Send("search");
    EXPECT_NE(player.WaitFor("^searched [0-9]+$"), "") << player.GetTranscript();
    EXPECT_LT(server.TimeLogInOfItsOwnTime(), PROMPT_LOGIN);
    is_holding = false;
}

/// The calls' server alone, with small bounds, whose handler answers "/small" at once, "/big" with more than a
/// client's socket holds, and nothing else.
class CallServerBounds : public testing::Test {
protected:
    static constexpr size_t BIG = 16 << 20;

    void Start(const CallServer::Limits& limits, std::function<void()> on_bytes_taken = {}) {
        const Certificate certificate = Certificate::InFolder(m_folder.GetPath());
        m_server =
            std::make_unique<CallServer>(CallServer::Options{.certificate_file = certificate.certificate_file,
                                                             .key_file = certificate.key_file,
                                                             .address = "127.0.0.1",
                                                             .limits = limits,
                                                             .on_bytes_taken = std::move(on_bytes_taken)},
                                         [this](const CallServer::Request& request, const CallServer::Reply& reply) {
                                             if (request.path == "/small") return reply.Send({.body = "small"});
                                             if (request.path == "/big")
                                                 return reply.Send({.body = std::string(BIG, 'b')});
                                             const std::scoped_lock lock(m_mutex);
                                             m_unanswered.push_back(reply);
                                         });
    }

    int GetPort() const { return m_server->GetPort(); }

    /// The status line of what the server answers a whole request.
    std::string Call(const std::string& path) const {
        TlsClient client(GetPort());
        if (!client.IsOpen() || !client.Write(MakeRequest(path))) return "not sent";
        const std::string answer = client.ReadAll();
        return answer.substr(0, answer.find("\r\n"));
    }

    size_t CountUnanswered() {
        const std::scoped_lock lock(m_mutex);
        return m_unanswered.size();
    }

    TemporaryFolder m_folder;
    std::mutex m_mutex;
    /// Held until the server stops.
    std::vector<CallServer::Reply> m_unanswered;
    std::unique_ptr<CallServer> m_server;
};

constexpr CallServer::Limits SMALL_LIMITS{.most_connections = 64,
                                          .most_handshakes_per_address = 4,
                                          .most_handshakes = 6,
                                          .handshake_time = seconds(20),
                                          .answer_time = milliseconds(0),
                                          .request_time = seconds(30),
                                          .most_body = 1 << 10};

/// A connection that sends a greeting and leaves its handshake half done once the server has answered it.
std::unique_ptr<RawClient> OpenHalfDone(int port, const std::string& hello, const char* from = "127.0.0.1") {
    auto client = std::make_unique<RawClient>(port, from);
    EXPECT_TRUE(client->IsConnected()) << from;
    client->Send(hello);
    EXPECT_TRUE(client->IsAnsweredWithin(seconds(10))) << from;
    return client;
}

TEST_F(CallServerBounds, ANewHandshakeCutsTheOldestHalfDoneOneOfItsAddressAndOfAll) {
    Start(SMALL_LIMITS);
    const std::string hello = MakeClientHello();
    const auto half_done = [&](const char* from) { return OpenHalfDone(GetPort(), hello, from); };
    std::vector<std::unique_ptr<RawClient>> local;
    for (int i = 0; i < 5; ++i) local.push_back(half_done("127.0.0.1"));
    EXPECT_TRUE(local[0]->IsCutWithin(seconds(10)));
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(local[i]->IsCutWithin(milliseconds(100))) << i;

    // Another address has its own four, within six in all.
    std::vector<std::unique_ptr<RawClient>> other;
    for (int i = 0; i < 2; ++i) other.push_back(half_done("127.0.0.2"));
    EXPECT_FALSE(local[1]->IsCutWithin(milliseconds(100)));
    other.push_back(half_done("127.0.0.2"));
    EXPECT_TRUE(local[1]->IsCutWithin(seconds(10)));
    for (const auto& client : other) EXPECT_FALSE(client->IsCutWithin(milliseconds(100)));

    // A player's handshake, the newest, is done in its turn beside them all.
    EXPECT_EQ(Call("/small"), "HTTP/1.1 200 OK");
}

// What counts is how long a handshake has kept the server waiting for its client, not when it came.
TEST_F(CallServerBounds, ANewHandshakeCutsTheOneThatHasWaitedTheLongestForItsClient) {
    Start(SMALL_LIMITS);
    const std::string hello = MakeClientHello();
    RawClient slow_greeting(GetPort());
    slow_greeting.Send(std::string_view(hello).substr(0, 10));
    std::vector<std::unique_ptr<RawClient>> half_done;
    for (int i = 0; i < 3; ++i) half_done.push_back(OpenHalfDone(GetPort(), hello));
    slow_greeting.Send(std::string_view(hello).substr(10));
    ASSERT_TRUE(slow_greeting.IsAnsweredWithin(seconds(10)));

    half_done.push_back(OpenHalfDone(GetPort(), hello));
    EXPECT_TRUE(half_done[0]->IsCutWithin(seconds(10)));
    EXPECT_FALSE(slow_greeting.IsCutWithin(milliseconds(100)));
    for (size_t i = 1; i < half_done.size(); ++i) EXPECT_FALSE(half_done[i]->IsCutWithin(milliseconds(100))) << i;
}

// A client that has gone takes no place and is spared its key exchange, one that has left its greeting short for a
// while goes before any that the server greeted so lately that it may yet answer, and none of those is ever cut: a
// newcomer waits until one goes.
TEST_F(CallServerBounds, AGoneClientTakesNoPlaceAStalledOneGoesAndNoneThatMayYetAnswerIsCutForANewcomer) {
    CallServer::Limits limits = SMALL_LIMITS;
    limits.answer_time = seconds(30);
    Start(limits);
    const std::string hello = MakeClientHello();
    std::vector<std::unique_ptr<RawClient>> gone;
    for (int i = 0; i < 8; ++i) {
        gone.push_back(std::make_unique<RawClient>(GetPort()));
        gone.back()->SendAndEnd(hello);
    }
    for (const auto& client : gone) EXPECT_FALSE(client->IsAnsweredWithin(seconds(10)));

    std::vector<std::unique_ptr<RawClient>> half_done;
    for (int i = 0; i < 3; ++i) half_done.push_back(OpenHalfDone(GetPort(), hello));
    const RawClient stalled(GetPort());
    stalled.Send(std::string_view(hello).substr(0, 10));
    // Past the while in which a greeting comes whole.
    std::this_thread::sleep_for(milliseconds(200));
    half_done.push_back(OpenHalfDone(GetPort(), hello));
    EXPECT_TRUE(stalled.IsCutWithin(seconds(10)));
    for (const auto& client : half_done) EXPECT_FALSE(client->IsCutWithin(milliseconds(100)));

    // The newcomer is neither answered nor refused while they may yet answer, and is taken once one has gone.
    RawClient newcomer(GetPort());
    ASSERT_TRUE(newcomer.IsConnected());
    newcomer.Send(hello);
    EXPECT_FALSE(newcomer.IsAnsweredWithin(milliseconds(500)));
    for (const auto& client : half_done) EXPECT_FALSE(client->IsCutWithin(milliseconds(100)));
    half_done.erase(half_done.begin());
    EXPECT_TRUE(newcomer.IsAnsweredWithin(seconds(10)));
    for (const auto& client : half_done) EXPECT_FALSE(client->IsCutWithin(milliseconds(100)));
}

/// Once armed, holds the server's thread that takes the next bytes of any connection there, until it is let go, as
/// a busy machine may hold it for a while.
class HeldRead {
public:
    HeldRead() = default;
    HeldRead(const HeldRead&) = delete;
    HeldRead& operator=(const HeldRead&) = delete;
    ~HeldRead() { LetGo(); }

    /// For the server's `on_bytes_taken`.
    std::function<void()> GetHook() const {
        return [state = m_state] {
            std::unique_lock lock(state->mutex);
            if (state->stage != eStage::Armed) return;
            state->stage = eStage::Holding;
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->stage == eStage::LetGo; });
        };
    }

    void Arm() const {
        const std::scoped_lock lock(m_state->mutex);
        m_state->stage = eStage::Armed;
    }

    bool IsHeldWithin(seconds patience) const {
        std::unique_lock lock(m_state->mutex);
        return m_state->changed.wait_for(lock, patience, [&] { return m_state->stage == eStage::Holding; });
    }

    void LetGo() const {
        const std::scoped_lock lock(m_state->mutex);
        m_state->stage = eStage::LetGo;
        m_state->changed.notify_all();
    }

private:
    enum class eStage { Off, Armed, Holding, LetGo };
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        eStage stage = eStage::Off;
    };
    const std::shared_ptr<State> m_state = std::make_shared<State>();
};

// While the server's thread is held between taking a connection's greeting and turning to it, as a busy machine may
// hold it, a newcomer needs room: that connection has been heard, though its bytes no longer wait in the system, and
// the half-done handshake that has kept the server waiting the longest goes instead.
TEST_F(CallServerBounds, AConnectionWhoseGreetingTheServerIsReadingIsNotCutAsSilent) {
    const HeldRead held;
    Start(SMALL_LIMITS, held.GetHook());
    const std::string hello = MakeClientHello();
    std::vector<std::unique_ptr<RawClient>> half_done;
    for (int i = 0; i < 3; ++i) half_done.push_back(OpenHalfDone(GetPort(), hello));
    held.Arm();
    const RawClient being_read(GetPort());
    being_read.Send(hello);
    ASSERT_TRUE(held.IsHeldWithin(seconds(30)));

    // The fourth of its address: the fifth cuts one of them.
    const RawClient newcomer(GetPort());
    newcomer.Send(hello);
    EXPECT_TRUE(half_done[0]->IsCutWithin(seconds(10)));
    held.LetGo();
    EXPECT_TRUE(being_read.IsAnsweredWithin(seconds(10)));
    EXPECT_FALSE(being_read.IsCutWithin(milliseconds(100)));
    EXPECT_TRUE(newcomer.IsAnsweredWithin(seconds(10)));
}

// Likewise a request that the server is reading is not one that its client has left unsent, however long after its
// handshake it came: at the bound of connections, where nothing else may go, the newcomer waits for room.
TEST_F(CallServerBounds, AConnectionWhoseRequestTheServerIsReadingIsNotCutAsStalled) {
    const HeldRead held;
    CallServer::Limits limits = SMALL_LIMITS;
    limits.most_connections = 3;
    Start(limits, held.GetHook());
    std::vector<std::unique_ptr<TlsClient>> waiting;
    for (int i = 0; i < 2; ++i) {
        waiting.push_back(std::make_unique<TlsClient>(GetPort()));
        ASSERT_TRUE(waiting.back()->IsOpen() && waiting.back()->Write(MakeRequest("/held")));
    }
    TlsClient being_read(GetPort());
    ASSERT_TRUE(being_read.IsOpen());
    const auto patience = SteadyClock::now() + seconds(30);
    while (CountUnanswered() < 2 && SteadyClock::now() < patience) std::this_thread::sleep_for(milliseconds(10));
    ASSERT_EQ(CountUnanswered(), 2u);
    held.Arm();
    ASSERT_TRUE(being_read.Write(MakeRequest("/small")));
    ASSERT_TRUE(held.IsHeldWithin(seconds(30)));

    const RawClient newcomer(GetPort());
    newcomer.Send(MakeClientHello());
    EXPECT_FALSE(newcomer.IsAnsweredWithin(milliseconds(500)));
    // An answered call makes room for it, and the request is answered as ever once the server goes on.
    {
        const std::scoped_lock lock(m_mutex);
        m_unanswered.front().Send({.body = "held"});
    }
    EXPECT_TRUE(newcomer.IsAnsweredWithin(seconds(10)));
    held.LetGo();
    EXPECT_TRUE(being_read.ReadAll().starts_with("HTTP/1.1 200 OK"));
}

TEST_F(CallServerBounds, AHandshakeNotDoneInItsTimeIsCutWhileARequestHasLonger) {
    CallServer::Limits limits = SMALL_LIMITS;
    limits.handshake_time = milliseconds(300);
    Start(limits);
    const RawClient silent(GetPort());
    TlsClient slow_request(GetPort());
    ASSERT_TRUE(slow_request.IsOpen());
    ASSERT_TRUE(slow_request.Write("POST /small HTTP/1.1\r\n"));

    const auto start = SteadyClock::now();
    EXPECT_TRUE(silent.IsCutWithin(seconds(10)));
    EXPECT_LT(SecondsSince(start), 10.0) << "the request's time is 30 s";
    std::this_thread::sleep_for(milliseconds(500));
    ASSERT_TRUE(slow_request.Write("Content-Length: 0\r\n\r\n"));
    EXPECT_TRUE(slow_request.ReadAll().starts_with("HTTP/1.1 200 OK"));
}

// Past the bound of connections, a request that its client has left unfinished goes first, the one left the longest
// first, then an answer that its client has stopped reading, and never a call with its handler nor a handshake or
// request whose client may yet send it.
TEST_F(CallServerBounds, AtTheBoundStalledRequestsGoFirstThenAnswersUnreadAndNeverCallsWithHandlers) {
    CallServer::Limits limits = SMALL_LIMITS;
    limits.most_connections = 7;
    limits.answer_time = seconds(30);
    Start(limits);
    const auto open = [&](std::string_view sent) {
        auto client = std::make_unique<TlsClient>(GetPort(), true);
        EXPECT_TRUE(client->IsOpen() && client->Write(sent));
        return client;
    };
    // The bound: answers that their clients never read, requests that their clients left unfinished, calls that
    // wait for their answers, and a handshake that the server answered a moment ago.
    std::vector<std::unique_ptr<TlsClient>> unread, stalled, held;
    for (int i = 0; i < 2; ++i) unread.push_back(open(MakeRequest("/big")));
    // A while apart: the server reckons each from when its own turn finished the handshake, which a busy machine may
    // give the second before the first.
    for (int i = 0; i < 2; ++i) {
        if (i > 0) std::this_thread::sleep_for(milliseconds(300));
        stalled.push_back(open("POST /small HTTP/1.1\r\n"));
    }
    for (int i = 0; i < 2; ++i) held.push_back(open(MakeRequest("/held")));
    const std::unique_ptr<RawClient> half_done = OpenHalfDone(GetPort(), MakeClientHello());
    std::vector<size_t> unread_sizes;
    for (const auto& client : unread) unread_sizes.push_back(client->ReadSome().size());
    for (const size_t size : unread_sizes) ASSERT_GT(size, 0u);
    const auto patience = SteadyClock::now() + seconds(30);
    while (CountUnanswered() < 2 && SteadyClock::now() < patience) std::this_thread::sleep_for(milliseconds(10));
    ASSERT_EQ(CountUnanswered(), 2u);
    // Past the while in which a request that has begun to come is whole.
    std::this_thread::sleep_for(milliseconds(200));

    // Each new connection cuts a stalled request, the oldest first; those that they leave unfinished themselves
    // are too young to be cut.
    std::vector<std::unique_ptr<TlsClient>> added;
    added.push_back(open(""));
    EXPECT_TRUE(stalled[0]->IsCutWithin(seconds(10)));
    EXPECT_FALSE(stalled[1]->IsCutWithin(milliseconds(100)));
    added.push_back(open(""));
    EXPECT_TRUE(stalled[1]->IsCutWithin(seconds(10)));
    // Then an answer that its client has stopped reading, which its client then finds short: either of the two,
    // whose clients read as little, and which the system took as much of as it would.
    added.push_back(open(""));
    EXPECT_FALSE(half_done->IsCutWithin(milliseconds(100)));
    for (const auto& client : held) EXPECT_FALSE(client->IsCutWithin(milliseconds(100)));
    std::vector<size_t> read;
    for (size_t i = 0; i < unread.size(); ++i) read.push_back(unread_sizes[i] + unread[i]->ReadAll().size());
    EXPECT_EQ(std::ranges::count_if(read, [](size_t size) { return size < BIG; }), 1) << read[0] << ", " << read[1];

    // Those left are answered as ever.
    EXPECT_EQ(std::ranges::count_if(read, [](size_t size) { return size > BIG; }), 1) << read[0] << ", " << read[1];
    for (const auto& client : added) ASSERT_TRUE(client->Write(MakeRequest("/small")));
    for (const auto& client : added) EXPECT_TRUE(client->ReadAll().starts_with("HTTP/1.1 200 OK"));
}

// An answer that its client is reading is the server's word that the call was done: past the bound, a newcomer waits
// until it has been handed whole to the system, and then takes the place of its connection, which waits only for its
// client's side of the closing by then.
TEST_F(CallServerBounds, AnAnswerThatItsClientIsReadingIsNotCutShortForANewcomer) {
    CallServer::Limits limits = SMALL_LIMITS;
    limits.most_connections = 1;
    limits.handshake_time = seconds(30);
    Start(limits);
    TlsClient reader(GetPort(), true);
    ASSERT_TRUE(reader.IsOpen() && reader.Write(MakeRequest("/big")));
    const std::string head = reader.ReadSome();
    ASSERT_TRUE(head.starts_with("HTTP/1.1 200 OK")) << head;
    const size_t whole = head.find("\r\n\r\n") + 4 + BIG;

    RawClient newcomer(GetPort());
    ASSERT_TRUE(newcomer.IsConnected());
    newcomer.Send(MakeClientHello());
    // Read on at a phone's pace, some 16 MB a second, so that the newcomer comes while much of it is still to come.
    size_t read = head.size();
    for (std::string piece; !(piece = reader.ReadSome(seconds(30), 16 << 10)).empty();) {
        read += piece.size();
        std::this_thread::sleep_for(milliseconds(1));
    }
    EXPECT_EQ(read, whole);
    EXPECT_TRUE(newcomer.IsAnsweredWithin(seconds(10)));
}

TEST_F(CallServerBounds, ABodyPastItsBoundIsRefusedAndNoMoreOfItIsReadThanAMoment) {
    Start(SMALL_LIMITS);
    TlsClient client(GetPort());
    ASSERT_TRUE(client.IsOpen());
    ASSERT_TRUE(client.Write("POST /small HTTP/1.1\r\nContent-Length: 1000000000\r\n\r\n"));
    // Sent as fast as the server takes it, up to far more than it reads of a refused body.
    const std::string chunk(64 << 10, 'x');
    size_t sent = 0;
    const auto start = SteadyClock::now();
    while (sent < (256 << 20) && SecondsSince(start) < 20 && client.Write(chunk, seconds(2))) sent += chunk.size();
    EXPECT_LT(sent, 32u << 20);
}

} // namespace
