// What one member can make the rooms send, and what stalled readers hold of the server's memory: a member that floods
// its room is refused and then dropped while the others stay and hear on, and a crowd that reads nothing beside
// flooders holds a bounded part of the server's memory while an honest room beside them plays on.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HandMadeClient.h"
#include "RealtimeProcesses.h"
#include "server/realtime/RealtimeServer.h"

namespace {

/// A key value to the whole room, as a member says it by hand.
std::string KeyValue(const std::string& own_id, const std::string& key, size_t bytes) {
    return "KEYVALUE," + own_id + ",-1," + Bin(key) + "," + Bin(std::string(bytes, 'v'));
}

/// Joins the room of that number from a new connection of training, in its audience, and asks for more than a
/// megabyte, reading nothing from then on.
std::unique_ptr<HandMadeClient> JoinAudienceAndStall(int port, const std::string& number) {
    auto member = std::make_unique<HandMadeClient>(port);
    const std::string id = Greeting(*member);
    member->Say("UPLOADSETTING," + id + ",0,0,1,0," + Bin(R"({"ingame_type":3})"));
    member->Say("CHGROOM," + number + ",1");
    AskForMuch(*member, id, 20);
    return member;
}

// A key value is a key and a few bytes: whoever floods its room with large ones is refused, then dropped once it keeps
// on, and the others, a game among them, stay in the room, never hear the flood and hear one another as before.
TEST(RealtimeBounds, AMemberThatFloodsItsRoomIsRefusedAndDroppedWhileTheOthersStayAndHearOn) {
    struct Flood {
        int words = 0;
        size_t bytes = 0;
        bool dropped = false; ///< Whether it kept on past the refusals that a member is let have.
    };
    RealtimeServer rooms(RealtimeServer::Options{});
    PeerProcess game;
    game.Send("connect 127.0.0.1 " + std::to_string(rooms.GetPort()) + " 0 - 3");
    const std::string number = game.WaitFor("^room [1-9]").substr(5);
    ASSERT_NE(number, "") << game.GetTranscript();
    for (const Flood& flood : {Flood{20, 65'000, true}, Flood{3, 600'000, false}}) {
        SCOPED_TRACE(std::to_string(flood.words) + " words of " + std::to_string(flood.bytes) + " B");
        HandMadePlayer listener = ConnectByHand(rooms.GetPort());
        HandMadePlayer flooder = ConnectByHand(rooms.GetPort());
        for (HandMadePlayer* member : {&listener, &flooder}) ASSERT_TRUE(JoinByHand(*member, number));

        for (int i = 0; i < flood.words; ++i) flooder.client->TrySay(KeyValue(flooder.id, "flood", flood.bytes));
        for (int i = 0; i < std::min(flood.words, 4); ++i)
            EXPECT_NE(flooder.client->WaitFor("KEYVALUERES|"), "") << "word " << i << " had no answer";
        for (const std::string& heard : flooder.client->GetHeard()) {
            if (heard.starts_with("KEYVALUERES|"))
                EXPECT_TRUE(heard.starts_with("KEYVALUERES|1|")) << heard.substr(0, 40);
        }
        EXPECT_EQ(flooder.client->IsClosedWithin(0.5), flood.dropped);

        // The others are still in the room, and hear one another as before.
        game.Send("keyvalue after-the-flood " + std::to_string(flood.bytes));
        EXPECT_NE(listener.client->WaitFor("KEYVALUERES|0|"), "");
        listener.client->Say(KeyValue(listener.id, "heard", 8));
        EXPECT_NE(game.WaitFor("^keyvalue " + listener.id + " heard "), "") << game.GetTranscript();
        EXPECT_EQ(game.GetTranscript().find("\nstatus 3\n"), std::string::npos)
            << "the game's link closed: " << game.GetTranscript();
        for (const std::string& heard : listener.client->GetHeard())
            EXPECT_LT(heard.size(), 1'000u) << "the listener heard a word of the flood";
    }
}

/// The resident memory of a process now and at its highest so far, in MB.
struct Memory {
    double now = 0;
    double peak = 0;
};
Memory MemoryOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    Memory memory;
    for (std::string line; std::getline(status, line);) {
        const auto megabytes = [&] { return std::stod(line.substr(line.find(':') + 1)) / 1024; };
        if (line.starts_with("VmRSS:")) memory.now = megabytes();
        if (line.starts_with("VmHWM:")) memory.peak = megabytes();
    }
    return memory;
}

/// The address sanitizer keeps memory that was let go of a while, to catch its later use, so much of it that the
/// server's memory tells nothing: the server started after this keeps none.
void KeepNoFreedMemoryUnderTheSanitizer() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    const char* given = std::getenv("ASAN_OPTIONS");
    const std::string options =
        std::string(given ? given : "") + ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
#endif
#endif
}

/// The newest frame that the peer has of the member, after reading what it said for a moment.
int NewestFrameOf(PeerProcess& peer, const std::string& client_id) {
    peer.WaitFor("^never said$", 0.05);
    const std::string transcript = peer.GetTranscript();
    const std::string line = "\nframe-of-" + client_id + " ";
    const size_t at = transcript.rfind(line);
    return at == std::string::npos ? 0 : std::stoi(transcript.substr(at + line.size()));
}

// 100 connections that asked for more than a megabyte each and read nothing sit in the rooms of flooders, each of which
// sends its room four words of the largest that the rooms pass on every tenth of a second: the server's memory stays
// within a bound, the flooders are refused and dropped, an honest pair's frames in another room keep their rate, and a
// game that stalls there is dropped at its quiet timeout, neither sooner nor later for the crowd.
TEST(RealtimeBounds, ACrowdThatReadsNothingBesideFloodersHoldsTheServersMemoryWithinABoundWhileAnHonestRoomPlaysOn) {
    constexpr double QUIET_SECONDS = 5;
    constexpr int FLOOD_ROOMS = 4;
    constexpr int FLOODERS_A_ROOM = 15;
    constexpr int READERS_A_ROOM = 25;
    constexpr size_t LARGEST_PASSED_ON = 16'000;
    constexpr auto FLOOD_TIME = std::chrono::seconds(2);
    // What the server's memory may grow by: the 16 MB that may wait for all its clients, and room for what its
    // allocator keeps, up to 30 MB in all under the address sanitizer. Without that bound it grew by 56 MB.
    constexpr double MOST_GROWTH_MEGABYTES = 40;
    KeepNoFreedMemoryUnderTheSanitizer();
    ServerProcess server({"Aster", "Bramble", "Clover"}, 0, 0, QUIET_SECONDS);
    const int port = server.GetRealtimePort();

    PeerProcess host;
    PeerProcess guest;
    PeerProcess stalled;
    // Each game measures its line for a few seconds before it has a room: they do so side by side.
    for (const auto& [player, peer] : {std::pair{0, &host}, std::pair{1, &guest}, std::pair{2, &stalled}})
        peer->Send(server.GetConnectCommand(player));
    const std::string room = host.WaitFor("^room [1-9]").substr(5);
    ASSERT_NE(room, "") << host.GetTranscript();
    for (PeerProcess* peer : {&guest, &stalled}) {
        ASSERT_NE(peer->WaitFor("^room [1-9]"), "") << peer->GetTranscript();
        peer->Send("join " + room);
        ASSERT_NE(peer->WaitFor("^changeroom 0$"), "") << peer->GetTranscript();
    }
    host.Send("stream 1 0");
    const std::string host_id = host.GetClientId();
    const std::string stalled_id = stalled.GetClientId();
    ASSERT_NE(guest.WaitFor("^frame-of-" + host_id + " "), "") << guest.GetTranscript();

    const Memory before = MemoryOf(server.GetProcessId());
    std::vector<HandMadePlayer> flooders;
    std::vector<std::unique_ptr<HandMadeClient>> readers;
    for (int i = 0; i < FLOOD_ROOMS; ++i) {
        const std::string number = flooders.emplace_back(ConnectByHand(port)).number;
        ASSERT_NE(number, "");
        for (int j = 1; j < FLOODERS_A_ROOM; ++j)
            ASSERT_TRUE(JoinByHand(flooders.emplace_back(ConnectByHand(port)), number));
        for (int j = 0; j < READERS_A_ROOM; ++j) readers.push_back(JoinAudienceAndStall(port, number));
    }
    // A round trip through the rooms, which read the readers' joins meanwhile.
    flooders.back().client->Say(KeyValue(flooders.back().id, "ready", 8));
    ASSERT_NE(flooders.back().client->WaitFor("KEYVALUERES|0|"), "");

    // The pair's own pace first, which a busy machine may slow.
    const auto paced_from = std::chrono::steady_clock::now();
    const int frames_at_first = NewestFrameOf(guest, host_id);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const int frames_before = NewestFrameOf(guest, host_id);
    const auto flood_began = std::chrono::steady_clock::now();
    const double paced_rate =
        (frames_before - frames_at_first) / std::chrono::duration<double>(flood_began - paced_from).count();
    stalled.Stop();
    double most_resident = before.now;
    std::atomic<bool> flooding = true;
    std::jthread flood([&] {
        while (flooding) {
            for (HandMadePlayer& flooder : flooders) {
                for (int i = 0; i < 4; ++i) flooder.client->TrySay(KeyValue(flooder.id, "flood", LARGEST_PASSED_ON));
            }
            for (HandMadePlayer& flooder : flooders) flooder.client->DiscardWaiting();
            most_resident = std::max(most_resident, MemoryOf(server.GetProcessId()).now);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::this_thread::sleep_for(FLOOD_TIME);
    const int frames_in_flood = NewestFrameOf(guest, host_id) - frames_before;
    flooding = false;
    flood.join();
    const double flood_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - flood_began).count();

    const Memory after = MemoryOf(server.GetProcessId());
    std::cout << "the server's memory: " << before.now << " MB before the crowd came, at most " << after.peak
              << " MB since it started, " << most_resident << " MB seen in the flood; the honest pair's frames "
              << paced_rate << " a second before it, " << frames_in_flood / flood_seconds << " in it\n";
    EXPECT_LT(std::max(after.peak, most_resident) - before.now, MOST_GROWTH_MEGABYTES);
    int dropped = 0;
    for (HandMadePlayer& flooder : flooders) dropped += flooder.client->DiscardWaiting() ? 0 : 1;
    EXPECT_EQ(dropped, std::ssize(flooders)) << "flooders still in their rooms";
    // The host's game sends a frame every step, which the guest's game hears through the rooms.
    EXPECT_GT(frames_in_flood / flood_seconds, 0.7 * paced_rate) << guest.GetTranscript();

    EXPECT_NE(host.WaitFor("^left " + stalled_id + "$", QUIET_SECONDS + 5), "") << host.GetTranscript();
    const double gone_after = std::chrono::duration<double>(std::chrono::steady_clock::now() - flood_began).count();
    // Its last heart beat may have come up to an interval before it stalled.
    EXPECT_GT(gone_after, QUIET_SECONDS - 3.2);
    EXPECT_LT(gone_after, QUIET_SECONDS + 1.5);
}

} // namespace
