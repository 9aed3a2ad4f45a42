// The local server under clients that take their time: a connection to the pages that sends its bytes one by one
// holds a thread for a while, one to the calls holds none, other players' calls are answered all the same, and a stop
// doesn't wait for them.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <limits>
#include <thread>

#include "ServerClients.h"
#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Json.h"
#include "base/Text.h"
#include "base/Url.h"
#include "schema/AppDataConst.h"
#include "schema/ServerPaths.h"
#include "schema/WireCipher.h"
#include "server/ChildProcess.h"
#include "server/GameServer.h"
#include "server/Store.h"
#include "server/api/Api.h"

namespace {

using server_clients::AllowFiles;
using server_clients::GetPort;

/// Far more than the server's first threads.
constexpr int SLOW_CLIENTS = 120;

/// A client that opens a connection and sends the start of a greeting, and then a byte at a time.
class SlowClient {
public:
    explicit SlowClient(int port) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        m_connected = connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        // A record of the handshake that says it is long.
        Send("\x16\x03\x01\x02\x00");
    }
    SlowClient(const SlowClient&) = delete;
    SlowClient& operator=(const SlowClient&) = delete;
    ~SlowClient() { close(m_socket); }

    bool IsConnected() const { return m_connected; }
    void Send(std::string_view bytes) { (void)send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

private:
    int m_socket;
    bool m_connected = false;
};

/// Sends each client a byte now and then, until it ends.
class Trickle {
public:
    explicit Trickle(const std::vector<std::unique_ptr<SlowClient>>& clients)
        : m_thread([&clients](const std::stop_token& stop) {
              while (!stop.stop_requested()) {
                  for (const auto& client : clients) client->Send(std::string_view("\0", 1));
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
              }
          }) {}

private:
    std::jthread m_thread;
};

httplib::Result GetPage(int port, const std::filesystem::path& ca_file, std::chrono::seconds patience) {
    httplib::SSLClient client("127.0.0.1", port);
    client.set_ca_cert_path(ca_file.c_str());
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(patience);
    client.set_read_timeout(patience);
    return client.Get("/web/1/news/index.html");
}

httplib::Result GetPage(const GameServer& server, std::chrono::seconds patience) {
    return GetPage(GetPort(server.GetOrigin()), server.GetCaFile(), patience);
}

/// A new device's Login, as the game sends it; its reply's code, or why there is none.
std::string LogIn(const GameServer& server, std::chrono::seconds patience) {
    return server_clients::LogIn(GetPort(server.GetApiUrl()), server.GetCaFile(), patience);
}

size_t CountOwnThreads() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

TEST(ServerConnections, SlowClientsLeaveThreadsForOtherPlayersCalls) {
    TemporaryFolder folder;
    const GameServer server({.data_folder = folder.GetPath(), .content_folder = GetInstallFolder() / "content"});
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (int i = 0; i < SLOW_CLIENTS; ++i) {
        for (const std::string& url : {server.GetOrigin(), server.GetApiUrl()}) {
            slow.push_back(std::make_unique<SlowClient>(GetPort(url)));
            ASSERT_TRUE(slow.back()->IsConnected()) << i;
        }
    }
    const Trickle trickle(slow);

    // A page and a call asked for after them all are answered while they still send.
    const httplib::Result page = GetPage(server, std::chrono::seconds(60));
    ASSERT_TRUE(page) << httplib::to_string(page.error());
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(LogIn(server, std::chrono::seconds(60)), "S0000");
}

TEST(ServerConnections, ACallIsAnsweredWithinASecondBesideMoreSlowConnectionsThanTheCallsTakeAndTheyTakeNoThread) {
    constexpr int CROWD = 2'500;
    ASSERT_TRUE(AllowFiles(2 * CROWD + 1'000)) << "the system lets this process hold too few files";
    TemporaryFolder folder;
    const GameServer server({.data_folder = folder.GetPath(), .content_folder = GetInstallFolder() / "content"});
    const size_t threads_before = CountOwnThreads();

    std::vector<std::unique_ptr<SlowClient>> crowd;
    for (int i = 0; i < CROWD; ++i) {
        crowd.push_back(std::make_unique<SlowClient>(GetPort(server.GetApiUrl())));
        ASSERT_TRUE(crowd.back()->IsConnected()) << i;
    }
    const Trickle trickle(crowd);
    // The slowest give way to a call that sends its request at once.
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(LogIn(server, std::chrono::seconds(1)), "S0000")
        << std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count() << " s";
    EXPECT_EQ(CountOwnThreads(), threads_before + 1) << "the trickle's own, and none of the server's";
}

TEST(ServerConnections, APageIsAnsweredWithinASecondBesideACrowdOfSlowConnectionsAndTheThreadsGoAfterThem) {
    constexpr int CROWD = 2'000;
    // Each connection is a file of this process twice: the client's end and the server's.
    ASSERT_TRUE(AllowFiles(2 * CROWD + 1'000)) << "the system lets this process hold too few files";
    TemporaryFolder folder;
    const GameServer server({.data_folder = folder.GetPath(), .content_folder = GetInstallFolder() / "content"});
    const size_t threads_before = CountOwnThreads();

    std::vector<std::unique_ptr<SlowClient>> crowd;
    for (int i = 0; i < CROWD; ++i) {
        crowd.push_back(std::make_unique<SlowClient>(GetPort(server.GetOrigin())));
        ASSERT_TRUE(crowd.back()->IsConnected()) << i;
    }
    {
        const Trickle trickle(crowd);
        const auto asked = std::chrono::steady_clock::now();
        const httplib::Result page = GetPage(server, std::chrono::seconds(1));
        ASSERT_TRUE(page) << httplib::to_string(page.error()) << " after "
                          << std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count() << " s";
        EXPECT_EQ(page->status, 200);
    }
    crowd.clear();

    // The threads that the crowd took end once they have had nothing to do for a while.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (CountOwnThreads() > threads_before && std::chrono::steady_clock::now() < patience)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_LE(CountOwnThreads(), threads_before);
    const httplib::Result page = GetPage(server, std::chrono::seconds(60));
    ASSERT_TRUE(page) << httplib::to_string(page.error());
}

TEST(ServerConnections, AStopEndsBesideSlowClientsWithItsStoreClosedAndTheFolderFreeForTheNextServer) {
    TemporaryFolder folder;
    const auto start = [&] {
        auto server = std::make_unique<ChildProcess>(std::vector<std::string>{
            (GetInstallFolder() / "bin" / "vorpa-server").string(), "--data", folder.GetPath().string()});
        const Json ready = Json::Parse(server->WaitFor("api_url", 60)).value_or(Json::MakeObject());
        return std::pair(std::move(server), ready);
    };
    auto [server, ready] = start();
    ASSERT_TRUE(ready.Find("api_url")) << server->GetTranscript();
    const int port = GetPort(ready["origin"].AsString());

    std::vector<std::unique_ptr<SlowClient>> slow;
    for (int i = 0; i < 5; ++i) {
        for (const int each : {port, GetPort(ready["api_url"].AsString())}) {
            slow.push_back(std::make_unique<SlowClient>(each));
            ASSERT_TRUE(slow.back()->IsConnected()) << i;
        }
    }
    const Trickle trickle(slow);
    // Taken in turn, so that they are the server's now.
    ASSERT_TRUE(GetPage(port, ready["ca_file"].AsString(), std::chrono::seconds(60)));
    // A bound, far above the moment that a stop takes: a stop that waits for its clients never ends while they send.
    const std::optional<int> status = server->EndBy(SIGTERM, std::chrono::seconds(10));
    ASSERT_TRUE(status.has_value()) << "it still ran 10 s after it was told to stop";
    EXPECT_EQ(*status, 0);

    EXPECT_EQ(Store::Recover(folder.GetPath() / "private" / "server.db", Api::HasMovedFrom).notices,
              std::vector<std::string>{});
    auto [next, next_ready] = start();
    EXPECT_TRUE(next_ready.Find("api_url")) << next->GetTranscript();
}

TEST(ServerConnections, TheSignInPageKnowsTheBrowserThatSignedInToANameFromAGuesserAtTheSameAddress) {
    TemporaryFolder folder;
    const GameServer server({.data_folder = folder.GetPath(), .content_folder = GetInstallFolder() / "content"});
    const Json settings = Json::Parse(ReadFile(server.GetClientSettingsFile()).value()).value();
    const std::string query = "client_id=" + settings["network"]["account_id_client"].AsString() +
                              "&redirect_uri=" + std::string(AppDataConst::URL_SCHEME) + "://regist&entry=1";
    httplib::SSLClient client("127.0.0.1", GetPort(server.GetOrigin()));
    client.set_ca_cert_path(server.GetCaFile().c_str());
    client.set_read_timeout(std::chrono::seconds(60));

    // A browser opens the page, and is known by the cookie that it is given with it; its form, by a token.
    struct Browser {
        httplib::Headers cookie;
        std::string form;
    };
    const auto open = [&](httplib::Headers cookie) {
        const httplib::Result page = client.Get("/qid?" + query, cookie);
        EXPECT_TRUE(page && page->status == 200);
        if (!page) return Browser{};
        if (cookie.empty()) {
            const std::string given = page->get_header_value("Set-Cookie");
            EXPECT_TRUE(given.starts_with("vorpa_id_device=")) << given;
            cookie = {{"Cookie", given.substr(0, given.find(';'))}};
        }
        const size_t token = page->body.find(R"(name="form" value=")");
        EXPECT_NE(token, std::string::npos);
        const size_t value = token + 19;
        return Browser{cookie, page->body.substr(value, page->body.find('"', value) - value)};
    };
    // A post is answered with a redirect to its page, which only the browser that posted is shown.
    const auto post = [&](const Browser& browser, const std::string& password, const char* action = "sign_in") {
        const httplib::Result sent = client.Post("/qid", browser.cookie,
                                                 query + "&form=" + browser.form + "&name=mira&password=" + password +
                                                     "&password_again=" + password + "&action=" + action,
                                                 "application/x-www-form-urlencoded");
        if (!sent) return std::string("no answer");
        EXPECT_EQ(sent->status, 303) << sent->body;
        const std::string location = sent->get_header_value("Location");
        EXPECT_TRUE(location.starts_with("/qid?answer=")) << location;
        const httplib::Result other = client.Get(location, open({}).cookie);
        EXPECT_TRUE(other && other->status == 410 && Contains(other->body, "no longer kept")) << "another browser";
        const httplib::Result page = client.Get(location, browser.cookie);
        if (!page) return std::string("no answer");
        EXPECT_EQ(page->get_header_value("Cache-Control"), "no-store");
        return Contains(page->body, "id=\"open-game\"") ? std::string("signed in") : page->body;
    };
    const Browser own = open({});
    ASSERT_EQ(post(own, "lantern", "sign_up"), "signed in");

    // From the same address, and so from this machine, with a new cookie each time.
    for (int wrong = 0; wrong < 5; ++wrong) EXPECT_TRUE(Contains(post(open({}), "guess"), "go together")) << wrong;
    EXPECT_TRUE(Contains(post(open({}), "lantern"), "Too many"));
    EXPECT_EQ(post(open(own.cookie), "lantern"), "signed in");
    EXPECT_TRUE(Contains(post(own, "lantern"), "signed in on this page already"));
}

} // namespace

namespace {

/// The server started with these options beside its data folder; what it said when it ended, if it ended on its own.
struct Started {
    bool is_ready = false;
    std::string said;
};
Started StartServer(const TemporaryFolder& folder, std::vector<std::string> options) {
    const std::filesystem::path said = folder.GetPath() / "said.txt";
    std::filesystem::remove(said);
    std::vector<std::string> arguments{(GetInstallFolder() / "bin" / "vorpa-server").string(), "--data",
                                       (folder.GetPath() / "server").string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    ChildProcess server({.arguments = std::move(arguments), .error_file = said});
    const bool is_ready = !server.WaitFor("api_url", 60).empty();
    server.EndBy(SIGTERM, std::chrono::seconds(10));
    return {is_ready, ReadFile(said).value_or("")};
}

} // namespace

TEST(ServerOptions, ADrivenClockIsTakenBesideAClockOfItsOwnOrFromAFileThatTheServerMakes) {
    const TemporaryFolder folder;
    const std::filesystem::path left = folder.GetPath() / "left-by-another";
    ASSERT_TRUE(WriteFile(left, "1e300"));
    const Started refused = StartServer(folder, {"--driven-clock", left.string()});
    EXPECT_FALSE(refused.is_ready);
    EXPECT_TRUE(Contains(refused.said, "--driven-clock " + left.string() + ": is there already")) << refused.said;

    EXPECT_TRUE(StartServer(folder, {"--driven-clock", left.string(), "--clock", "2027-01-04 10:00:00"}).is_ready);
    const std::filesystem::path made = folder.GetPath() / "made-by-the-server";
    EXPECT_TRUE(StartServer(folder, {"--driven-clock", made.string()}).is_ready);
    ASSERT_TRUE(std::filesystem::exists(made));
    EXPECT_EQ(std::filesystem::status(made).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(ServerOptions, ADrivenClockRunsAheadByNoMoreThanItsBoundAndNeverBack) {
    const DateTime start = DateTime::Parse("2027-01-04 10:00:00").value();
    const auto ahead_by = [&](double seconds) {
        return GameServer::MakeDrivenClock([&] { return start; }, [=] { return seconds; })() - start;
    };
    EXPECT_EQ(ahead_by(90), TimeSpan::FromSeconds(90));
    EXPECT_EQ(ahead_by(1e300), TimeSpan::FromSeconds(GameServer::MOST_SECONDS_AHEAD));
    EXPECT_EQ(ahead_by(-1e300), TimeSpan());
    EXPECT_EQ(ahead_by(std::numeric_limits<double>::quiet_NaN()), TimeSpan());
    EXPECT_EQ(ahead_by(std::numeric_limits<double>::infinity()), TimeSpan::FromSeconds(GameServer::MOST_SECONDS_AHEAD));
}
