// The rooms tell of a ranked room in which automatic matching left a player alone, so that a stand-in may join it.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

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
        // The players' accounts are taken at their word: the matching of a ranked battle seats only players with one.
        rooms = std::make_unique<RealtimeServer>(RealtimeServer::Options{
            .check_account = [](int64_t, int, std::string_view) { return true; }, .lonely_wait = wait});
        rooms->SetLonelyRoomSink([this](const LonelyRoom& room) {
            const std::scoped_lock lock(mutex);
            told.push_back(room);
            changed.notify_all();
        });
    }

    /// A player, without an account unless one is given, in a room of its own for that kind of game.
    void Connect(PeerProcess& player, int kind, int64_t user_id = 0) {
        player.Send("connect 127.0.0.1 " + std::to_string(rooms->GetPort()) + " " + std::to_string(user_id) +
                    (user_id == 0 ? " - " : " token ") + std::to_string(kind));
        ASSERT_NE(player.WaitFor("^room [1-9]"), "") << player.GetTranscript();
    }

    void Match(PeerProcess& player, const std::string& options, const std::string& result) {
        player.Send("auto " + options);
        ASSERT_NE(player.WaitFor("^changeroom " + result + "$"), "") << player.GetTranscript();
    }

    /// What the rooms told within the wait and a few seconds beyond, once there are that many.
    std::vector<LonelyRoom> TakeTold(size_t count = 1) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, m_wait + std::chrono::seconds(5), [&] { return told.size() >= count; });
        return std::exchange(told, {});
    }

    /// The accounts seated in the room, once they are those expected or after a few seconds: the rooms report a
    /// change just after they answer it.
    std::set<int64_t> AwaitSeated(int64_t room_id, const std::set<int64_t>& expected) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            const Json report = rooms->ReportRoom(room_id);
            std::set<int64_t> seated;
            for (const Json& member : report["members"].Items()) seated.insert(member["user_id"].AsInt64());
            if (seated == expected || std::chrono::steady_clock::now() > until) return seated;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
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
    Connect(player, 11, 5);
    Match(player, "rules 1 0 0 kind 11 avoid 42 avoid 7", "6");
    const std::vector<LonelyRoom> lonely = TakeTold();
    ASSERT_EQ(lonely.size(), 1u);
    EXPECT_EQ(lonely[0].ingame_type, 11);
    EXPECT_EQ(lonely[0].user_id, 5);
    EXPECT_EQ(lonely[0].avoid_user_ids, (std::vector<int64_t>{42, 7}));
    EXPECT_FALSE(rooms->ReportRoom(lonely[0].room_id).IsNull()) << "the room that the player waits in";
}

TEST_F(RealtimeLonelyRoomTest, ARoomThatFoundASecondPlayerOrIsNotRankedIsNotTold) {
    StartRooms(LONG_WAIT);
    PeerProcess first;
    PeerProcess second;
    PeerProcess training;
    // The second waits in a room of another kind, which the first doesn't take, and comes well within the wait.
    Connect(first, 21, 1);
    Connect(second, 3, 2);
    Connect(training, 3);
    Match(first, "rules 1 0 0 kind 21", "6");
    first.Send("rules 1 120 4 1 21");
    ASSERT_NE(first.WaitFor("^result 0$"), "") << first.GetTranscript();
    Match(second, "rules 1 0 0 kind 21", "0");
    Match(training, "rules 1 0 0 kind 3", "6");
    const std::vector<LonelyRoom> lonely = TakeTold();
    EXPECT_TRUE(lonely.empty()) << "told of a room of the kind " << lonely.front().ingame_type;
}

TEST_F(RealtimeLonelyRoomTest, WhoeverAnswersALonelyRoomIsSeatedInItThoughAnotherWaitsLongerUnlessItMayNot) {
    StartRooms(SHORT_WAIT);
    // Two wait alone, each in a room of its own, since they have just met: both rooms call.
    constexpr int64_t EARLIER = 1;
    constexpr int64_t LATER = 2;
    PeerProcess earlier;
    PeerProcess later;
    Connect(earlier, 11, EARLIER);
    Connect(later, 11, LATER);
    Match(earlier, "rules 1 0 0 kind 11 avoid 2", "6");
    Match(later, "rules 1 0 0 kind 11 avoid 1", "6");
    std::map<int64_t, int64_t> room_of;
    for (const LonelyRoom& lonely : TakeTold(2)) room_of[lonely.user_id] = lonely.room_id;
    ASSERT_EQ(room_of.size(), 2u);

    // The answer to the later room's call is seated there, not with the player who waits longest.
    constexpr int64_t ANSWER = 3;
    PeerProcess answer;
    Connect(answer, 11, ANSWER);
    rooms->HoldSeat(ANSWER, room_of.at(LATER));
    Match(answer, "rules 1 0 0 kind 11", "0");
    EXPECT_EQ(AwaitSeated(room_of.at(LATER), {LATER, ANSWER}), (std::set<int64_t>{LATER, ANSWER}));
    EXPECT_EQ(AwaitSeated(room_of.at(EARLIER), {EARLIER}), std::set<int64_t>{EARLIER});

    // A seat held in a room that the searcher must avoid is not taken: its matching goes on as ever.
    constexpr int64_t AVOIDING = 4;
    PeerProcess avoiding;
    Connect(avoiding, 11, AVOIDING);
    rooms->HoldSeat(AVOIDING, room_of.at(LATER));
    Match(avoiding, "rules 1 0 0 kind 11 avoid 2", "0");
    EXPECT_EQ(AwaitSeated(room_of.at(EARLIER), {EARLIER, AVOIDING}), (std::set<int64_t>{EARLIER, AVOIDING}));
}

} // namespace
