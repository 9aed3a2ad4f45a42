// The game's link to the rooms when much comes at once, as a program that plays the rooms' port on loopback sends it:
// the link stays, every word arrives in its order, and a word longer than the game takes is dropped with a line in
// the log, the words after it arriving all the same.

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "HandMadeClient.h"
#include "LoopbackListener.h"
#include "base/Log.h"
#include "engine/Clock.h"
#include "net/realtime/AppNetContainer.h"

namespace {

/// The rooms' port as a program on the game's machine may play it: it takes the game's connection and sends it
/// whatever it is given, all in one go, from a thread of its own.
class LoopbackRooms {
public:
    LoopbackRooms() : m_listener(ListenOnLoopback(1, m_port)) {}
    LoopbackRooms(const LoopbackRooms&) = delete;
    LoopbackRooms& operator=(const LoopbackRooms&) = delete;
    ~LoopbackRooms() {
        if (m_sender.joinable()) m_sender.join();
        if (m_connection >= 0) close(m_connection);
        close(m_listener);
    }

    int GetPort() const { return m_port; }

    /// Takes the game's connection, which has been made, and sends it the bytes.
    void SendAtOnce(Bytes bytes) {
        m_connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        ASSERT_GE(m_connection, 0);
        m_sender = std::thread([this, bytes = std::move(bytes)] { SendWhole(m_connection, bytes); });
    }

private:
    int m_port = 0; ///< Before the socket, which is made with it.
    int m_listener;
    int m_connection = -1;
    std::thread m_sender;
};

class Heard : public Shared {
public:
    std::vector<std::string> keys;
    std::vector<std::string> lines;

    void OnKeyValue(const AppNetReceivedKeyValue& record) { keys.push_back(record.m_key); }
    void OnLine(Log::Level, std::string_view line) { lines.emplace_back(line); }
};

/// A key value of that many bytes to the whole room from client 9, in a block as the rooms send it.
Bytes KeyValueFromTheRooms(const std::string& key, size_t bytes) {
    return AppNetUtil::MakePackedData("KEYVALUERES,0,9,-1," + Bin(key) + "," + Bin(Bytes(bytes, 'v')) + '\0',
                                      WireCipher::FromSettings());
}

TEST(RealtimeReceiveTest, MuchAtOnceKeepsTheLinkAndAWordTooLongIsDroppedWithALineInTheLog) {
    const std::shared_ptr<Heard> heard = Make<Heard>();
    Log::OnLine().Add(Bind(heard.get(), &Heard::OnLine));
    AppNetContainer& net = AppNetContainer::GetInstance();
    net.AddHandleKeyValueReceived(Bind(heard.get(), &Heard::OnKeyValue));
    LoopbackRooms rooms;
    net.GetClientConnection().ReplaceAddrInfoList({{.m_srv_id = 1, .m_addr = "127.0.0.1", .m_port = rooms.GetPort()}});
    net.ActivateNet(AppNetConst::eActivateMode::ForHost);
    ASSERT_TRUE(net.GetClientConnection().IsOpen());

    // 4 MB of words, then one of 1.2 MB that no game takes, then a few small ones.
    std::vector<std::string> sent;
    Bytes stream;
    for (int i = 0; i < 40; ++i) {
        sent.push_back("before-" + std::to_string(i));
        stream += KeyValueFromTheRooms(sent.back(), 100'000);
    }
    const Bytes too_long = KeyValueFromTheRooms("too-long", 1'200'000);
    stream += too_long;
    for (int i = 0; i < 3; ++i) {
        sent.push_back("after-" + std::to_string(i));
        stream += KeyValueFromTheRooms(sent.back(), 10);
    }
    rooms.SendAtOnce(std::move(stream));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (heard->keys.size() < sent.size() && std::chrono::steady_clock::now() < deadline) {
        Clock::Advance();
        net.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(heard->keys, sent);
    EXPECT_NE(net.GetNetStatus(), AppNetConst::eStatus::ConnectionDisconnected);
    EXPECT_TRUE(net.GetClientConnection().IsOpen());
    EXPECT_THAT(heard->lines, testing::Contains(testing::AllOf(
                                  testing::HasSubstr("A word of " + std::to_string(too_long.size()) + " B"),
                                  testing::HasSubstr("127.0.0.1:" + std::to_string(rooms.GetPort())),
                                  testing::HasSubstr("was dropped"))));
    EXPECT_THAT(heard->lines, testing::Not(testing::Contains(testing::HasSubstr("ended"))));
}

} // namespace
