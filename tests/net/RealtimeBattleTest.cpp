// The rooms keep the battle that a room's host started, for the game server to judge its players' ends by.

#include <gtest/gtest.h>

#include <thread>

#include "RealtimeProcesses.h"
#include "server/realtime/RealtimeServer.h"

namespace {

constexpr int TRAINING = 3;
constexpr int TRANS_BATTLE_SCENE = 1001;

/// The report of a room once it is as `wanted` says, or the last one after a long while.
Json WaitForReport(const RealtimeServer& rooms, int64_t room_id, const std::function<bool(const Json&)>& wanted) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    Json report = rooms.ReportRoom(room_id);
    while (!wanted(report) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        report = rooms.ReportRoom(room_id);
    }
    return report;
}

size_t CountMembers(const Json& report) {
    return report.IsObject() ? report["members"].Items().size() : 0;
}

TEST(RealtimeBattle, ARoomsBattleIsReportedFromItsStartAndIsOverOnceOneOfItsPlayersIsLeft) {
    RealtimeServer rooms(RealtimeServer::Options{});
    const std::string connect =
        "connect 127.0.0.1 " + std::to_string(rooms.GetPort()) + " 0 - " + std::to_string(TRAINING);
    PeerProcess host;
    host.Send(connect);
    const std::string number = host.WaitFor("^room [1-9]");
    ASSERT_NE(number, "") << host.GetTranscript();
    const std::string id = host.WaitFor("^room-id [1-9]");
    ASSERT_NE(id, "") << host.GetTranscript();
    const int64_t room_id = std::stoll(id.substr(8));
    host.Send("rules 1 120 4 1 3");
    ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();

    std::vector<std::unique_ptr<PeerProcess>> guests;
    for (int i = 0; i < 2; ++i) {
        PeerProcess& guest = *guests.emplace_back(std::make_unique<PeerProcess>());
        guest.Send(connect);
        ASSERT_NE(guest.WaitFor("^room [1-9]"), "") << guest.GetTranscript();
        guest.Send("join " + number.substr(5));
        ASSERT_NE(guest.WaitFor("^changeroom 0$"), "") << guest.GetTranscript();
    }
    Json report = WaitForReport(rooms, room_id, [](const Json& r) { return CountMembers(r) == 3; });
    ASSERT_EQ(CountMembers(report), 3u) << report.Dump();
    EXPECT_EQ(report.Find("battle"), nullptr) << "no battle before its host starts it";

    // The host starts the battle: its three players are its members from now on.
    host.Send("sync " + std::to_string(TRANS_BATTLE_SCENE));
    ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
    report = WaitForReport(rooms, room_id, [](const Json& r) { return r.Find("battle") != nullptr; });
    ASSERT_NE(report.Find("battle"), nullptr) << report.Dump();
    EXPECT_EQ(report["battle"]["members"].Items().size(), 3u);
    EXPECT_GE(report["battle"]["seconds"].AsReal(), 0);
    EXPECT_EQ(report["battle"].Find("over_seconds"), nullptr);

    // One leaves: two still fight it out.
    guests[0]->Kill();
    report = WaitForReport(rooms, room_id, [](const Json& r) { return CountMembers(r) == 2; });
    ASSERT_EQ(CountMembers(report), 2u);
    EXPECT_EQ(report["battle"].Find("over_seconds"), nullptr) << report.Dump();

    // Another leaves: the one left has nobody to fight, and the battle is over for the rooms.
    guests[1]->Kill();
    report = WaitForReport(rooms, room_id, [](const Json& r) { return r["battle"].Find("over_seconds") != nullptr; });
    ASSERT_NE(report["battle"].Find("over_seconds"), nullptr) << report.Dump();
    EXPECT_EQ(report["battle"]["members"].Items().size(), 3u) << "its members stay those who started it";

    // The room goes with its last player; its battle is still told of, for the ends that may come.
    host.Kill();
    report = WaitForReport(rooms, room_id, [](const Json& r) { return CountMembers(r) == 0; });
    ASSERT_TRUE(report.IsObject());
    EXPECT_EQ(CountMembers(report), 0u);
    EXPECT_NE(report["battle"].Find("over_seconds"), nullptr);
    EXPECT_GE(report["battle"]["seconds"].AsReal(), report["battle"]["over_seconds"].AsReal());
}

} // namespace
