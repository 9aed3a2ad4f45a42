// The rooms tell of a ranked room in which automatic matching left a player alone, so that a stand-in may join it.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "RealtimeProcesses.h"
#include "server/realtime/RealtimeServer.h"

namespace {

using LonelyRoom = RealtimeServer::LonelyRoom;

class RealtimeLonelyRoomTest : public testing::Test {
protected:
    /// Long enough for every step of a test on a busy machine, for a test of what happens within the wait.
    static constexpr std::chrono::milliseconds LONG_WAIT{20'000};
    static constexpr std::chrono::milliseconds SHORT_WAIT{1'000};

    void StartRooms(std::chrono::milliseconds wait) {
        m_wait = wait;
        rooms = std::make_unique<RealtimeServer>(RealtimeServer::Options{.lonely_wait = wait});
        rooms->SetLonelyRoomSink([this](const LonelyRoom& room) {
            const std::scoped_lock lock(mutex);
            told.push_back(room);
            changed.notify_all();
        });
    }

    /// A player without an account, in a room of its own for that kind of game.
    void Connect(PeerProcess& player, int kind) {
        player.Send("connect 127.0.0.1 " + std::to_string(rooms->GetPort()) + " 0 - " + std::to_string(kind));
        ASSERT_NE(player.WaitFor("^room [1-9]"), "") << player.GetTranscript();
    }

    void Match(PeerProcess& player, const std::string& options, const std::string& result) {
        player.Send("auto " + options);
        ASSERT_NE(player.WaitFor("^changeroom " + result + "$"), "") << player.GetTranscript();
    }

    /// What the rooms told within the wait and a few seconds beyond.
    std::vector<LonelyRoom> TakeTold() {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, m_wait + std::chrono::seconds(5), [&] { return !told.empty(); });
        return std::exchange(told, {});
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<LonelyRoom> told;
    std::unique_ptr<RealtimeServer> rooms;

private:
    std::chrono::milliseconds m_wait{};
};

TEST_F(RealtimeLonelyRoomTest, ARankedRoomInWhichAPlayerStillWaitsAloneIsToldWithItsSearch) {
    StartRooms(SHORT_WAIT);
    PeerProcess player;
    Connect(player, 11);
    Match(player, "rules 1 0 0 kind 11 avoid 42 avoid 7", "6");
    const std::vector<LonelyRoom> lonely = TakeTold();
    ASSERT_EQ(lonely.size(), 1u);
    EXPECT_EQ(lonely[0].ingame_type, 11);
    EXPECT_EQ(lonely[0].user_id, 0);
    EXPECT_EQ(lonely[0].avoid_user_ids, (std::vector<int64_t>{42, 7}));
    EXPECT_FALSE(rooms->ReportRoom(lonely[0].room_id).IsNull()) << "the room that the player waits in";
}

TEST_F(RealtimeLonelyRoomTest, ARoomThatFoundASecondPlayerOrIsNotRankedIsNotTold) {
    StartRooms(LONG_WAIT);
    PeerProcess first;
    PeerProcess second;
    PeerProcess training;
    // The second waits in a room of another kind, which the first doesn't take, and comes well within the wait.
    Connect(first, 21);
    Connect(second, 3);
    Connect(training, 3);
    Match(first, "rules 1 0 0 kind 21", "6");
    first.Send("rules 1 120 4 1 21");
    ASSERT_NE(first.WaitFor("^result 0$"), "") << first.GetTranscript();
    Match(second, "rules 1 0 0 kind 21", "0");
    Match(training, "rules 1 0 0 kind 3", "6");
    const std::vector<LonelyRoom> lonely = TakeTold();
    EXPECT_TRUE(lonely.empty()) << "told of a room of the kind " << lonely.front().ingame_type;
}

} // namespace
