// The rooms' datagram socket, as a program on the same machine as the games could speak to it: claims made for
// another connection take none of its datagrams.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "RealtimeProcesses.h"
#include "schema/WireCipher.h"
#include "schema/realtime/AppNetUtil.h"

namespace {

/// A program that greets the rooms' datagram port for connections that aren't its own, over and over from one
/// socket, for the ids that a newly started server gives out first.
class DatagramClaimer {
public:
    DatagramClaimer(int port, int most_id) : m_socket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        const WireCipher cipher = WireCipher::FromSettings();
        std::vector<Bytes> greetings;
        for (int id = 1; id <= most_id; ++id) {
            greetings.push_back(AppNetUtil::MakePackedData(
                "INITUDP," + std::to_string(id) + "," + std::to_string(port) + '\0', cipher));
        }
        m_thread = std::jthread([this, to, greetings = std::move(greetings)](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                for (const Bytes& greeting : greetings) {
                    sendto(m_socket, greeting.data(), greeting.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                           sizeof to);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    DatagramClaimer(const DatagramClaimer&) = delete;
    DatagramClaimer& operator=(const DatagramClaimer&) = delete;
    ~DatagramClaimer() {
        m_thread.request_stop();
        m_thread.join();
        close(m_socket);
    }

private:
    int m_socket = -1;
    std::jthread m_thread;
};

TEST(RealtimeDatagramsTest, AGreetingMadeForAnotherConnectionTakesNoneOfItsDatagrams) {
    ServerProcess server{{"Aster", "Bramble"}};
    // Its claims are ahead of every greeting that a game can make: they wait for the connection that they name. A
    // server that counted its ids up from 1 would give these two games the first two; a few more than that, and no
    // more, so that the claims cost the rooms' thread little beside the games' heart beats, however slow the machine.
    const DatagramClaimer claimer(server.GetRealtimePort(), 8);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    // Each game still measures its line over its own socket and comes to its room, and a second hears the first.
    PeerProcess host;
    PeerProcess guest;
    const std::string room = host.Connect(server, 0);
    ASSERT_NE(room, "") << host.GetTranscript();
    ASSERT_NE(guest.Connect(server, 1), "") << guest.GetTranscript();
    guest.Send("join " + room);
    EXPECT_NE(guest.WaitFor("^me " + guest.GetClientId() + " slot 1 guest$"), "") << guest.GetTranscript();
}

} // namespace
