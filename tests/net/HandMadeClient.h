#pragma once

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/Text.h"
#include "schema/WireCipher.h"
#include "schema/realtime/AppDataProcessor.h"
#include "schema/realtime/AppNetFrameData.h"
#include "schema/realtime/AppNetUtil.h"
#include "schema/realtime/LittleEndian.h"

/// Sends all of the bytes over the stream socket, in as many sends as it takes; whether it took them all.
inline bool SendWhole(int socket, ByteView bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

/// A connection to the rooms that speaks the words by hand, as a program other than the game could: it says whatever
/// it likes, and notes the server's words as the word and its parameters, joined with "|".
class HandMadeClient : public AppDataProcessor {
public:
    explicit HandMadeClient(int port) : AppDataProcessor(WireCipher::FromSettings()) {
        m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("the rooms can't be reached");
    }
    HandMadeClient(const HandMadeClient&) = delete;
    HandMadeClient& operator=(const HandMadeClient&) = delete;
    ~HandMadeClient() override {
        close(m_socket);
        if (m_datagrams >= 0) close(m_datagrams);
    }

    void Say(const std::string& word) {
        const Bytes block = AppNetUtil::MakePackedData(word + '\0', GetCipher());
        ASSERT_EQ(send(m_socket, block.data(), block.size(), MSG_NOSIGNAL), std::ssize(block));
    }

    /// Says the word if the connection still takes it, as it doesn't once the server has cut it; whether it did.
    bool TrySay(const std::string& word) {
        const Bytes block = AppNetUtil::MakePackedData(word + '\0', GetCipher());
        return send(m_socket, block.data(), block.size(), MSG_NOSIGNAL) == std::ssize(block);
    }

    /// Says the words in one go, as a program that sends them all at once; whether the connection took them all.
    bool TrySayAtOnce(const std::vector<std::string>& words) {
        Bytes blocks;
        for (const std::string& word : words) blocks += AppNetUtil::MakePackedData(word + '\0', GetCipher());
        return SendWhole(m_socket, blocks);
    }

    /// The first of the server's words from now on that starts so, waiting up to `seconds`; empty when none came.
    std::string WaitFor(const std::string& start, double seconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::milliseconds>(
                                                                     std::chrono::duration<double>(seconds));
        for (;;) {
            while (m_next < m_heard.size()) {
                if (m_heard[m_next].starts_with(start)) return m_heard[m_next++];
                ++m_next;
            }
            if (!ReadUntil(deadline)) return {};
        }
    }

    /// Whether the server closed the connection within `seconds`.
    bool IsClosedWithin(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::milliseconds>(
                                                                     std::chrono::duration<double>(seconds));
        while (!m_closed && ReadUntil(deadline)) {
        }
        return m_closed;
    }

    const std::vector<std::string>& GetHeard() const { return m_heard; }

    /// Reads whatever the server has sent so far and throws it away unheard, as a program that only floods does;
    /// whether the connection is still open.
    bool DiscardWaiting() {
        char buffer[1 << 16];
        ssize_t n = 0;
        while ((n = recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) m_closed = true;
        return !m_closed;
    }

    /// The rooms' datagram port, as the server's greeting gave it; 0 before it came.
    int GetRoomsDatagramPort() const {
        const auto found =
            std::ranges::find_if(m_heard, [](const std::string& word) { return word.starts_with("APPLYID|"); });
        const std::vector<std::string> fields =
            found == m_heard.end() ? std::vector<std::string>() : Split(*found, "|");
        return fields.size() >= 3 ? std::stoi(fields[2]) : 0;
    }

    /// Greets the rooms from a datagram socket of its own, once the server's greeting has come.
    void GreetOverDatagrams() {
        const auto found =
            std::ranges::find_if(m_heard, [](const std::string& word) { return word.starts_with("APPLYID|"); });
        ASSERT_NE(found, m_heard.end());
        const std::vector<std::string> fields = Split(*found, "|");
        ASSERT_GE(fields.size(), 3u) << *found;
        m_datagrams = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(GetRoomsDatagramPort()))};
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        const Bytes block = AppNetUtil::MakePackedData("INITUDP," + fields[1] + "," + fields[2] + '\0', GetCipher());
        ASSERT_EQ(sendto(m_datagrams, block.data(), block.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to),
                  std::ssize(block));
    }

    /// Sends the bytes as they stand to a port of 127.0.0.1, from the datagram socket that greeted the rooms.
    void SendDatagram(int port, ByteView bytes) {
        ASSERT_GE(m_datagrams, 0) << "no datagram socket has greeted the rooms";
        sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        ASSERT_EQ(sendto(m_datagrams, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to),
                  std::ssize(bytes));
    }

    /// Sends the bytes as they stand from the datagram socket that greeted the rooms, if the system takes them now;
    /// whether it did.
    bool TrySendDatagram(int port, ByteView bytes) {
        sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        return m_datagrams >= 0 && sendto(m_datagrams, bytes.data(), bytes.size(), MSG_DONTWAIT,
                                          reinterpret_cast<const sockaddr*>(&to), sizeof to) == std::ssize(bytes);
    }

private:
    int CommandCallback() override {
        std::string unit(GetCommandWord().GetContent());
        for (const auto& param : GetParams()) unit += "|" + std::string(param->GetContent());
        m_heard.push_back(unit);
        return CMDCALLBACK_RES_NORMAL;
    }

    bool ReadUntil(std::chrono::steady_clock::time_point deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{m_socket, POLLIN, 0};
        if (m_closed || left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[4096];
        const ssize_t n = recv(m_socket, buffer, sizeof buffer, 0);
        if (n <= 0) {
            m_closed = true;
            return false;
        }
        Parse(ByteView(buffer, n));
        return true;
    }

    int m_socket = -1;
    int m_datagrams = -1;
    std::vector<std::string> m_heard;
    size_t m_next = 0;
    bool m_closed = false;
};

/// A binary parameter of a word, as the wire writes it.
inline std::string Bin(std::string_view bytes) {
    return "#" + std::to_string(bytes.size()) + "__" + std::string(bytes) + "__";
}

/// A frame of the battle in a member's name, as its game writes one.
inline Bytes MakeFrame(int client_id, int frame_count) {
    AppNetFrameData record;
    record.data.client_id = client_id;
    record.data.frame_count = frame_count;
    Bytes frame = record.ToBytes();
    LittleEndian::Write(frame, AppNetFrameData::FILLER_OFFSET, AppNetUtil::GetFrameDataIntegrity(frame));
    const Bytes state =
        AppNetUtil::Encrypt(ByteView(frame).substr(AppNetUtil::FRAME_DATA_MINLEN), WireCipher::FromSettings());
    std::ranges::copy(state, frame.begin() + AppNetUtil::FRAME_DATA_MINLEN);
    AppNetUtil::SetFrameDataHeader(frame, client_id, 0);
    return frame;
}

/// Its own id, from the server's greeting; empty when none came.
inline std::string Greeting(HandMadeClient& client) {
    for (const std::string& word : client.GetHeard()) {
        if (word.starts_with("APPLYID|")) return word.substr(8, word.find('|', 8) - 8);
    }
    return client.WaitFor("APPLYID|").empty() ? "" : Greeting(client);
}

/// Asks the rooms at once, in one block, for so many answers of 64 KB each, the most that one ask is answered with.
inline void AskForMuch(HandMadeClient& client, const std::string& own_id, int answers) {
    const std::string ask = "PERFTEST," + own_id + ",65536,0,0";
    std::string asks = ask;
    for (int i = 1; i < answers; ++i) asks += std::string(1, '\0') + ask;
    client.Say(asks);
}

/// A training room's player that speaks the words by hand, with its client id, and its room's id and number.
struct HandMadePlayer {
    std::unique_ptr<HandMadeClient> client;
    std::string id;
    int64_t room_id = 0;
    std::string number;
};

/// Connects a player of training to the rooms on that port, which give it a room of its own; its room's id is 0 where
/// that failed.
inline HandMadePlayer ConnectByHand(int port) {
    constexpr int TRAINING = 3;
    HandMadePlayer player{.client = std::make_unique<HandMadeClient>(port)};
    player.id = Greeting(*player.client);
    const std::string setting = R"({"public_rule":1,"btl_rule":1,"ingame_type":)" + std::to_string(TRAINING) + "}";
    player.client->Say("UPLOADSETTING," + player.id + ",0,0,1,0," + Bin(setting));
    // The room is announced with its one member: its id, 0, the room's id and its number.
    const std::vector<std::string> fields = Split(player.client->WaitFor("BROADMEMBER|"), "|");
    if (fields.size() == 5 && fields[1] == player.id) {
        player.room_id = std::stoll(fields[3]);
        player.number = fields[4];
    }
    return player;
}

/// Takes the player from its own room into the room of that number: into a battle slot while one is free, and into
/// its audience after. Whether it was let in.
inline bool JoinByHand(HandMadePlayer& player, const std::string& number) {
    for (const char* as_audience : {"0", "1"}) {
        player.client->Say("CHGROOM," + number + "," + as_audience);
        if (player.client->WaitFor("CHGROOMRES|") == "CHGROOMRES|0") return true;
    }
    return false;
}

/// A host and a guest by hand, the guest in the host's room; either's room id is 0 where that failed.
inline std::pair<HandMadePlayer, HandMadePlayer> ConnectTwoByHand(int port) {
    HandMadePlayer host = ConnectByHand(port);
    HandMadePlayer guest = ConnectByHand(port);
    if (host.room_id != 0 && guest.room_id != 0 && !JoinByHand(guest, host.number)) guest.room_id = 0;
    return {std::move(host), std::move(guest)};
}
