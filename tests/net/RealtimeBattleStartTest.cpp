// A battle that a room's host begins comes to its players or lets them go: a host that never sends them its setting
// is taken out and the room passes on, however often it begins again, and a player that never loads the battle is
// dropped, so that the others fight without it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RealtimeProcesses.h"
#include "server/realtime/RealtimeServer.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr int TRAINING = 3;
constexpr int TRANS_BATTLE_SCENE = 1001;
constexpr int NON = 0;
/// Shorter than the rooms' own, and still long for a host that sends the setting in the step after the start.
constexpr std::chrono::seconds SETTING_BOUND{6};
constexpr std::chrono::seconds LOAD_BOUND{6};

class RealtimeBattleStartTest : public testing::Test {
protected:
    /// A training room of the host, with the guests that joined it by its number; the room's id.
    int64_t MakeRoom(PeerProcess& host, std::vector<std::unique_ptr<PeerProcess>>& guests, int count) {
        const std::string connect =
            "connect 127.0.0.1 " + std::to_string(rooms.GetPort()) + " 0 - " + std::to_string(TRAINING);
        host.Send(connect);
        const std::string number = host.WaitFor("^room [1-9]");
        const std::string id = host.WaitFor("^room-id [1-9]");
        if (number.empty() || id.empty()) return 0;
        host.Send("rules 1 120 4 1 " + std::to_string(TRAINING));
        if (host.WaitFor("^result 0$").empty()) return 0;
        for (int i = 0; i < count; ++i) {
            PeerProcess& guest = *guests.emplace_back(std::make_unique<PeerProcess>());
            guest.Send(connect);
            if (guest.WaitFor("^room [1-9]").empty()) return 0;
            guest.Send("join " + number.substr(5));
            if (guest.WaitFor("^changeroom 0$").empty()) return 0;
        }
        return std::stoll(id.substr(8));
    }

    static void Send(PeerProcess& player, const std::string& command) {
        player.Send(command);
        ASSERT_NE(player.WaitFor("^result 0$"), "") << player.GetTranscript();
    }

    static std::chrono::duration<double> Since(SteadyClock::time_point then) { return SteadyClock::now() - then; }

    RealtimeServer rooms{RealtimeServer::Options{.battle_setting_bound = SETTING_BOUND, .load_bound = LOAD_BOUND}};
};

TEST_F(RealtimeBattleStartTest, AHostThatNeverSendsTheSettingIsTakenOutHoweverOftenItBeginsAndSoIsTheNext) {
    PeerProcess host;
    std::vector<std::unique_ptr<PeerProcess>> guests;
    const int64_t room_id = MakeRoom(host, guests, 2);
    ASSERT_NE(room_id, 0) << host.GetTranscript();

    // The host begins, sets the room back in the middle of its time and begins again: it owes the first setting still.
    ASSERT_NO_FATAL_FAILURE(Send(host, "sync " + std::to_string(TRANS_BATTLE_SCENE)));
    const auto began = SteadyClock::now();
    std::this_thread::sleep_until(began + SETTING_BOUND / 2);
    for (const int state : {NON, TRANS_BATTLE_SCENE})
        ASSERT_NO_FATAL_FAILURE(Send(host, "sync " + std::to_string(state)));
    ASSERT_NE(host.WaitFor("^kick " + host.GetClientId() + "$", SETTING_BOUND.count() + 10.0), "")
        << host.GetTranscript();
    EXPECT_GE(Since(began), SETTING_BOUND - 1s) << "taken out before its bound";
    EXPECT_LT(Since(began), SETTING_BOUND + 3s) << "beginning again gave the host more time";

    // The room passes to the first guest, which owes the setting now and has no new bound of its own for it.
    PeerProcess& next = *guests[0];
    ASSERT_NE(next.WaitFor("^me [0-9]+ slot [0-9]+ host$"), "") << next.GetTranscript();
    const auto handed_over = SteadyClock::now();
    ASSERT_NE(next.WaitFor("^kick " + next.GetClientId() + "$", SETTING_BOUND.count() + 10.0), "")
        << next.GetTranscript();
    EXPECT_LT(Since(handed_over), SETTING_BOUND) << "the hand-over gave the room a whole bound again";

    // The one left has nobody to fight: the battle is over, and it keeps the room.
    PeerProcess& last = *guests[1];
    ASSERT_NE(last.WaitFor("^me [0-9]+ slot [0-9]+ host$"), "") << last.GetTranscript();
    const Json report = rooms.ReportRoom(room_id);
    ASSERT_EQ(report["members"].Items().size(), 1u) << report.Dump();
    EXPECT_EQ(std::to_string(report["members"].Items()[0]["client_id"].AsInt64()), last.GetClientId());
    EXPECT_NE(report["battle"].Find("over_seconds"), nullptr) << report.Dump();
}

TEST_F(RealtimeBattleStartTest, APlayerThatNeverLoadsTheBattleIsDroppedAndTheOthersFightWithoutIt) {
    PeerProcess host;
    std::vector<std::unique_ptr<PeerProcess>> guests;
    const int64_t room_id = MakeRoom(host, guests, 2);
    ASSERT_NE(room_id, 0) << host.GetTranscript();
    ASSERT_NO_FATAL_FAILURE(Send(host, "sync " + std::to_string(TRANS_BATTLE_SCENE)));
    ASSERT_NO_FATAL_FAILURE(Send(host, "line-up"));
    const auto set_out = SteadyClock::now();

    // The host and one guest load the battle and send its frames; the other guest only keeps its line alive.
    PeerProcess& loaded = *guests[0];
    PeerProcess& stalled = *guests[1];
    const std::string stalled_id = stalled.GetClientId();
    for (PeerProcess* player : {&host, &loaded}) player->Send("frame 1");
    ASSERT_NE(host.WaitFor("^left " + stalled_id + "$", LOAD_BOUND.count() + 10.0), "") << host.GetTranscript();
    EXPECT_GE(Since(set_out), LOAD_BOUND - 1s) << "dropped before its bound";
    EXPECT_LT(Since(set_out), LOAD_BOUND + 3s);

    // Those who loaded stay in their battle past the bound.
    std::this_thread::sleep_until(set_out + LOAD_BOUND * 2);
    const Json report = rooms.ReportRoom(room_id);
    EXPECT_EQ(report["members"].Items().size(), 2u) << report.Dump();
    EXPECT_EQ(report["battle"].Find("over_seconds"), nullptr) << report.Dump();
    EXPECT_EQ(loaded.WaitFor("^kick ", 0.1), "") << loaded.GetTranscript();
}

} // namespace
