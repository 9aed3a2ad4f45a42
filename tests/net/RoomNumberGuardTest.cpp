// The bounds of room numbers that name no room, on the rooms' own clock: a connection, an account and an address each
// use theirs up and are refused for a while, a player who mistypes now and then never is, and an account that has
// missed only a few times still joins beside a refused address.
#include <gtest/gtest.h>

#include <vector>

#include "server/realtime/RoomNumberGuard.h"

namespace {

using namespace std::chrono_literals;
using Guard = RoomNumberGuard;

constexpr std::string_view HOME = "203.0.113.7";
constexpr std::string_view ELSEWHERE = "198.51.100.20";

/// A connection with the allowance that the rooms keep for it.
struct Connection {
    int client_id = 0;
    int64_t user_id = 0;
    std::string_view address = HOME;
    Guard::Allowance allowance;

    Guard::Caller Caller() {
        return {.connection = allowance, .client_id = client_id, .user_id = user_id, .address = address};
    }
};

class RoomNumberGuardTest : public testing::Test {
protected:
    /// Misses one number after another, as long as the guard lets it: the misses counted, and the notices given.
    int MissWhileLet(Connection& connection, int most, std::vector<std::string>& notices) {
        int missed = 0;
        while (missed < most && guard.MayTry(connection.Caller(), now)) {
            if (auto notice = guard.CountMiss(connection.Caller(), now)) notices.push_back(std::move(*notice));
            ++missed;
        }
        return missed;
    }

    Guard guard;
    Guard::Clock::time_point now = Guard::Clock::now();
};

TEST_F(RoomNumberGuardTest, AConnectionThatUsesUpItsMissesIsRefusedForAWhileAndToldOfOnce) {
    Connection walker{.client_id = 41};
    std::vector<std::string> notices;
    EXPECT_EQ(MissWhileLet(walker, 1'000, notices), Guard::CONNECTION.at_once);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("the connection 41"), std::string::npos) << notices[0];

    // Refused all the while, however often it asks; another connection of the address is not.
    now += Guard::REFUSED_FOR - 1s;
    EXPECT_FALSE(guard.MayTry(walker.Caller(), now));
    Connection neighbour{.client_id = 42};
    EXPECT_TRUE(guard.MayTry(neighbour.Caller(), now));

    // Then it has its whole allowance again, and a second refusal is told of again, once.
    now += 1s;
    EXPECT_EQ(MissWhileLet(walker, 1'000, notices), Guard::CONNECTION.at_once);
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(RoomNumberGuardTest, APlayerWhoMistypesNowAndThenIsNeverRefused) {
    // Three wrong numbers in a row, a few seconds apart, then the right one, every two minutes for a day.
    Connection player{.client_id = 7, .user_id = 1001};
    std::vector<std::string> notices;
    for (int round = 0; round < 24 * 30; ++round) {
        for (int typo = 0; typo < 3; ++typo) {
            ASSERT_TRUE(guard.MayTry(player.Caller(), now)) << round;
            if (auto notice = guard.CountMiss(player.Caller(), now)) notices.push_back(*notice);
            now += 4s;
        }
        now += 2min;
    }
    EXPECT_TRUE(notices.empty()) << notices.front();

    // Pacing itself to the allowance a minute is the most that anyone tries for long.
    Connection pacer{.client_id = 8, .user_id = 1002, .address = ELSEWHERE};
    const auto pace = std::chrono::duration_cast<Guard::Clock::duration>(1min) / Guard::CONNECTION.per_minute;
    for (int missed = 0; missed < 600; ++missed, now += pace) {
        ASSERT_TRUE(guard.MayTry(pacer.Caller(), now)) << missed;
        guard.CountMiss(pacer.Caller(), now);
    }
}

TEST_F(RoomNumberGuardTest, AnAccountsConnectionsShareItsAllowance) {
    Connection first{.client_id = 1, .user_id = 500};
    Connection second{.client_id = 2, .user_id = 500, .address = ELSEWHERE};
    std::vector<std::string> notices;
    EXPECT_EQ(MissWhileLet(first, 3, notices), 3);
    EXPECT_EQ(MissWhileLet(second, 1'000, notices), Guard::ACCOUNT.at_once - 3);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("the account 500"), std::string::npos) << notices[0];

    // Each connection of the account is refused, and a new one too; another account is not.
    Connection third{.client_id = 3, .user_id = 500};
    EXPECT_FALSE(guard.MayTry(first.Caller(), now));
    EXPECT_FALSE(guard.MayTry(third.Caller(), now));
    Connection other{.client_id = 4, .user_id = 501};
    EXPECT_TRUE(guard.MayTry(other.Caller(), now));
}

TEST_F(RoomNumberGuardTest, ARefusedAddressStillLetsInTheAccountsThatMissedOnlyAFew) {
    // Connections without an account, one after another, as fast as a program makes them.
    std::vector<std::string> notices;
    int missed = 0;
    std::vector<Connection> walkers(Guard::ADDRESS.at_once);
    for (size_t i = 0; i < walkers.size(); ++i) {
        walkers[i].client_id = 100 + static_cast<int>(i);
        missed += MissWhileLet(walkers[i], 1'000, notices);
    }
    EXPECT_EQ(missed, Guard::ADDRESS.at_once);
    ASSERT_FALSE(notices.empty());
    EXPECT_NE(notices.back().find("the address 203.0.113.7"), std::string::npos) << notices.back();
    const auto told_of_address = [&] {
        return std::ranges::count_if(
            notices, [](const std::string& notice) { return notice.find("the address") != notice.npos; });
    };
    EXPECT_EQ(told_of_address(), 1);

    // A new connection without an account is refused with its address, and one of another address is not.
    Connection anonymous{.client_id = 200};
    EXPECT_FALSE(guard.MayTry(anonymous.Caller(), now));
    Connection away{.client_id = 201, .address = ELSEWHERE};
    EXPECT_TRUE(guard.MayTry(away.Caller(), now));

    // A player of the address with an account mistypes a few times and still comes in; an account that has missed
    // its few within the hour is refused with the address, and none of it is told of again.
    Connection friend_of_host{.client_id = 300, .user_id = 9};
    for (int typo = 0; typo < Guard::FEW_MISSES - 1; ++typo) {
        ASSERT_TRUE(guard.MayTry(friend_of_host.Caller(), now)) << typo;
        if (auto notice = guard.CountMiss(friend_of_host.Caller(), now + 10s * typo)) notices.push_back(*notice);
    }
    now += 10s * Guard::FEW_MISSES;
    EXPECT_TRUE(guard.MayTry(friend_of_host.Caller(), now));
    guard.CountMiss(friend_of_host.Caller(), now);
    EXPECT_FALSE(guard.MayTry(friend_of_host.Caller(), now));
    EXPECT_EQ(told_of_address(), 1);

    // Once the refusal is over, the address has its whole allowance again.
    now += Guard::REFUSED_FOR;
    EXPECT_TRUE(guard.MayTry(anonymous.Caller(), now));
    EXPECT_TRUE(guard.MayTry(friend_of_host.Caller(), now));
}

} // namespace
