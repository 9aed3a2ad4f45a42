// The rooms' datagram socket and the games', as a program on the same machine as the games could speak to them:
// claims made for another connection take none of its datagrams, and frames sent to a game in another's name from
// any port but the rooms' own are nobody's.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "HandMadeClient.h"
#include "RealtimeProcesses.h"
#include "schema/WireCipher.h"
#include "schema/realtime/AppNetFrameData.h"
#include "schema/realtime/AppNetUtil.h"
#include "schema/realtime/LittleEndian.h"

namespace {

/// A program on the players' machine that sends the same datagrams to a port of 127.0.0.1 over and over, from one
/// socket of its own.
class DatagramRepeater {
public:
    DatagramRepeater(int port, std::vector<Bytes> datagrams) : m_socket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        m_thread = std::jthread([this, to, datagrams = std::move(datagrams)](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                for (const Bytes& datagram : datagrams) {
                    sendto(m_socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                           sizeof to);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    DatagramRepeater(const DatagramRepeater&) = delete;
    DatagramRepeater& operator=(const DatagramRepeater&) = delete;
    ~DatagramRepeater() {
        m_thread.request_stop();
        m_thread.join();
        close(m_socket);
    }

private:
    int m_socket = -1;
    std::jthread m_thread;
};

/// The greetings of the rooms' datagram port for the ids that a newly started server would give out first, up to
/// `most_id`, which are no connections of the sender's own.
std::vector<Bytes> MakeClaims(int port, int most_id) {
    const WireCipher cipher = WireCipher::FromSettings();
    std::vector<Bytes> greetings;
    for (int id = 1; id <= most_id; ++id) {
        greetings.push_back(
            AppNetUtil::MakePackedData("INITUDP," + std::to_string(id) + "," + std::to_string(port) + '\0', cipher));
    }
    return greetings;
}

/// The last value that the peer said under that name; empty if it said none.
std::string LastSaid(const PeerProcess& peer, const std::string& name) {
    const std::string transcript = "\n" + peer.GetTranscript();
    const size_t at = transcript.rfind("\n" + name + " ");
    if (at == std::string::npos) return "";
    const size_t from = at + name.size() + 2;
    return transcript.substr(from, transcript.find('\n', from) - from);
}

TEST(RealtimeDatagramsTest, AGameTakesFramesOnlyFromTheRoomsOwnPortOfTheirAddress) {
    ServerProcess server{{"Aster", "Bramble"}};
    PeerProcess host;
    PeerProcess guest;
    const std::string room = host.Connect(server, 0);
    ASSERT_NE(room, "") << host.GetTranscript();
    ASSERT_NE(guest.Connect(server, 1), "") << guest.GetTranscript();
    guest.Send("join " + room);
    ASSERT_NE(guest.WaitFor("^me " + guest.GetClientId() + " slot 1 guest$"), "") << guest.GetTranscript();
    // Its datagram socket is open by the time it has its room, and stays.
    const int port = std::stoi("0" + LastSaid(guest, "datagram-port"));
    ASSERT_GT(port, 0) << guest.GetTranscript();

    // The forged frames stream in from before the host's first honest one until after its last, which the guest
    // still hears through the rooms, one after another.
    const std::string host_frames = "frame-of-" + host.GetClientId() + " ";
    {
        const DatagramRepeater forger(port, {MakeFrame(std::stoi(host.GetClientId()), 7777)});
        for (const int count : {5, 6, 7}) {
            host.Send("frame " + std::to_string(count));
            ASSERT_NE(guest.WaitFor("^" + host_frames + std::to_string(count) + "$"), "") << guest.GetTranscript();
        }
    }
    EXPECT_EQ(guest.GetTranscript().find(host_frames + "7777"), std::string::npos) << guest.GetTranscript();
    // It kept the three that the host sent, as it tells in the step in which it heard the last.
    EXPECT_EQ(guest.WaitFor("^frame-of-" + host.GetClientId() + "-kept "), "frame-of-" + host.GetClientId() + "-kept 3")
        << guest.GetTranscript();
}

TEST(RealtimeDatagramsTest, APeerFoundForADirectPathIsNotBelievedOnceTheRoomsRelayTheFrames) {
    ServerProcess server{{"Aster"}};
    // A modified host, whose room asks its games to look for direct paths between them, and which probes the rooms'
    // ports as a game does.
    HandMadeClient host(server.GetRealtimePort());
    const std::string host_id = Greeting(host);
    ASSERT_NE(host_id, "");
    host.GreetOverDatagrams();
    ASSERT_NE(host.WaitFor("INITUDPRES|0"), "");
    host.Say("UPLOADSETTING," + host_id + ",0,0,1,0," +
             Bin(R"({"public_rule":1,"btl_rule":1,"ingame_type":1,"p2p_direct_analogy":1})"));
    const std::string announced = host.WaitFor("BROADMEMBER|");
    ASSERT_NE(announced, "");
    PeerProcess guest;
    ASSERT_NE(guest.Connect(server, 0), "") << guest.GetTranscript();
    guest.Send("join " + announced.substr(announced.rfind('|') + 1));
    ASSERT_NE(guest.WaitFor("^me " + guest.GetClientId() + " slot 1 guest$"), "") << guest.GetTranscript();

    // The guest probes the rooms' ports; once the host has too, the guest takes it for a peer of its own network.
    ASSERT_NE(host.WaitFor("ANALOGYUDPRES|0|" + guest.GetClientId() + "|", 20), "");
    const auto greeting =
        std::ranges::find_if(host.GetHeard(), [](const auto& word) { return word.starts_with("APPLYID|"); });
    const std::vector<std::string> ports = Split(*greeting, "|");
    ASSERT_EQ(ports.size(), 8u) << *greeting;
    const WireCipher cipher = WireCipher::FromSettings();
    for (int probe = 0; probe < 5; ++probe) {
        host.SendDatagram(
            std::stoi(ports[3 + probe]),
            AppNetUtil::MakePackedData(
                "ANALOGYUDP," + host_id + "," + std::to_string(probe) + ",0," + Bin("127.0.0.1") + '\0', cipher));
    }
    ASSERT_NE(guest.WaitFor("^direct-peers 1$"), "") << guest.GetTranscript();

    // The rooms relay the frames. The host sends its own through them, and more in its name straight to the guest's
    // port from the socket that the probes found, before each.
    const int guest_port = std::stoi("0" + LastSaid(guest, "datagram-port"));
    ASSERT_GT(guest_port, 0) << guest.GetTranscript();
    for (const int count : {5, 6, 7}) {
        for (int copy = 0; copy < 20; ++copy) host.SendDatagram(guest_port, MakeFrame(std::stoi(host_id), 7777));
        host.SendDatagram(std::stoi(ports[2]), MakeFrame(std::stoi(host_id), count));
        ASSERT_NE(guest.WaitFor("^frame-of-" + host_id + " " + std::to_string(count) + "$"), "")
            << guest.GetTranscript();
    }
    EXPECT_EQ(guest.WaitFor("^frame-of-" + host_id + "-kept "), "frame-of-" + host_id + "-kept 3")
        << guest.GetTranscript();
}

TEST(RealtimeDatagramsTest, AGreetingMadeForAnotherConnectionTakesNoneOfItsDatagrams) {
    ServerProcess server{{"Aster", "Bramble"}};
    // Its claims are ahead of every greeting that a game can make: they wait for the connection that they name. A
    // server that counted its ids up from 1 would give these two games the first two; a few more than that, and no
    // more, so that the claims cost the rooms' thread little beside the games' heart beats, however slow the machine.
    const DatagramRepeater claimer(server.GetRealtimePort(), MakeClaims(server.GetRealtimePort(), 8));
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
