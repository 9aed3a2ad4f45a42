// The ends that the server holds back for their battles' other players: each is asked again when its battle or its
// room changes, however soon after its answer that comes, and the places that a few accounts take leave others theirs.
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "server/HeldEnds.h"

namespace {

using namespace std::chrono_literals;

constexpr auto LOOK_EVERY = 10ms;

/// What a wait ended with, once it has.
struct Outcome {
    std::promise<bool> promise;
    std::future<bool> future = promise.get_future();
    HeldEnds::Then Then() {
        return [this](bool ask_again) { promise.set_value(ask_again); };
    }
    bool HasEnded() { return future.wait_for(0s) == std::future_status::ready; }
};

class HeldEndsTest : public testing::Test {
protected:
    std::mutex mutex;
    std::map<int64_t, Json> rooms;
    HeldEnds ends{[this](int64_t room_id) {
                      const std::scoped_lock lock(mutex);
                      return rooms[room_id];
                  },
                  LOOK_EVERY};
    const HeldEnds::SteadyClock::time_point later = HeldEnds::SteadyClock::now() + 60s;
};

TEST_F(HeldEndsTest, AChangeBetweenAnEndsAnswerAndItsWaitAsksItAgainAtOnce) {
    // The end is answered and held under the call lock; another call decides the battle before the end waits.
    const std::unique_ptr<HeldEnds::Hold> hold = ends.Take({.battle_id = 7, .room_id = 70, .user_id = 1});
    ASSERT_TRUE(hold);
    ends.Touch({7});
    Outcome outcome;
    ends.Wait(*hold, Json(), later, outcome.Then());
    ASSERT_TRUE(outcome.HasEnded()) << "it would have slept through its battle's decision";
    EXPECT_TRUE(outcome.future.get());

    // Asked again, it counts from that answer: only a later change wakes it.
    ends.See(*hold);
    Outcome next;
    ends.Wait(*hold, Json(), later, next.Then());
    ends.Touch({8});
    EXPECT_EQ(next.future.wait_for(5 * LOOK_EVERY), std::future_status::timeout);
    ends.Touch({7});
    ASSERT_TRUE(next.HasEnded());
    EXPECT_TRUE(next.future.get());
}

TEST_F(HeldEndsTest, AWaitEndsWhenItsRoomChangesWhenItsTimeIsUpAndWhenTheServerStops) {
    rooms[70] = Json::MakeObject({{"members", 2}});
    const std::unique_ptr<HeldEnds::Hold> in_room = ends.Take({.battle_id = 7, .room_id = 70, .user_id = 1});
    const std::unique_ptr<HeldEnds::Hold> timed = ends.Take({.battle_id = 8, .room_id = 80, .user_id = 2});
    const std::unique_ptr<HeldEnds::Hold> stopped = ends.Take({.battle_id = 9, .room_id = 90, .user_id = 3});
    Outcome left, up, stop;
    ends.Wait(*in_room, rooms[70], later, left.Then());
    ends.Wait(*timed, Json(), HeldEnds::SteadyClock::now() + 3 * LOOK_EVERY, up.Then());
    ends.Wait(*stopped, Json(), later, stop.Then());
    {
        const std::scoped_lock lock(mutex);
        rooms[70] = Json::MakeObject({{"members", 1}});
    }
    EXPECT_TRUE(left.future.get()) << "asked again for the one who left";
    EXPECT_FALSE(up.future.get()) << "answered as it stands";
    EXPECT_FALSE(stop.HasEnded());
    ends.Stop();
    ASSERT_TRUE(stop.HasEnded());
    EXPECT_FALSE(stop.future.get());
    EXPECT_FALSE(ends.Take({.battle_id = 10, .room_id = 100, .user_id = 4})) << "nothing is held once it stops";
}

TEST_F(HeldEndsTest, AFewAccountsFillOnlyTheirOwnPlacesAndAnAccountsFirstEndIsHeldBesideThem) {
    std::vector<std::unique_ptr<HeldEnds::Hold>> held;
    const auto take = [&](int64_t user_id, int64_t battle_id) {
        std::unique_ptr<HeldEnds::Hold> hold = ends.Take({.battle_id = battle_id, .room_id = 1, .user_id = user_id});
        const bool is_held = hold != nullptr;
        if (hold) held.push_back(std::move(hold));
        return is_held;
    };
    ASSERT_TRUE(take(1, 100));
    EXPECT_FALSE(take(1, 100)) << "a copy";
    EXPECT_TRUE(take(1, 101));
    EXPECT_TRUE(take(1, 102));
    EXPECT_FALSE(take(1, 103)) << "past the account's own";

    // Accounts that each hold as many as they may share the places beyond their first...
    int64_t user_id = 2;
    int64_t battle_id = 1'000;
    while (take(user_id, battle_id++) && take(user_id, battle_id++) && take(user_id, battle_id++)) ++user_id;
    EXPECT_LE(user_id, 2 + HeldEnds::MOST_BEYOND_FIRST / 2) << "the shared places ran out";
    // ...which leaves every other account its first.
    for (int64_t other = 10'000; other < 10'000 + 4 * HeldEnds::MOST_BEYOND_FIRST; ++other)
        ASSERT_TRUE(take(other, battle_id++)) << other;
    EXPECT_FALSE(take(20'000, battle_id++) && take(20'000, battle_id++)) << "no further ones";

    // A place that is given back is another's.
    const int count = ends.CountHeld();
    held.pop_back();
    EXPECT_EQ(ends.CountHeld(), count - 1);
}

} // namespace
