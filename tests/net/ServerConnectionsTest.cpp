// The local server under clients that take their time: a connection that sends its bytes one by one holds a thread of
// its own, and other players' calls are answered all the same.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "server/GameServer.h"

namespace {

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

TEST(ServerConnections, SlowClientsLeaveThreadsForOtherPlayersCalls) {
    TemporaryFolder folder;
    const GameServer server({.data_folder = folder.GetPath(), .content_folder = GetInstallFolder() / "content"});
    // "https://127.0.0.1:PORT/..."
    const std::string url = server.GetApiUrl();
    const int port = std::stoi(url.substr(url.rfind(':') + 1));

    std::vector<std::unique_ptr<SlowClient>> slow;
    for (int i = 0; i < SLOW_CLIENTS; ++i) {
        slow.push_back(std::make_unique<SlowClient>(port));
        ASSERT_TRUE(slow.back()->IsConnected()) << i;
    }
    std::atomic<bool> done = false;
    std::thread trickle([&] {
        while (!done) {
            for (const auto& client : slow) client->Send(std::string_view("\0", 1));
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    });

    // A page asked for after them all is answered while they still send.
    httplib::SSLClient client("127.0.0.1", port);
    client.set_ca_cert_path(server.GetCaFile().c_str());
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(std::chrono::seconds(60));
    client.set_read_timeout(std::chrono::seconds(60));
    const httplib::Result page = client.Get("/web/1/news/index.html");
    done = true;
    trickle.join();
    ASSERT_TRUE(page) << httplib::to_string(page.error());
    EXPECT_EQ(page->status, 200);
}

} // namespace
