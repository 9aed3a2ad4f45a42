// The rooms keep the battle that a room's host started, for the game server to judge its players' ends by.

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "HandMadeClient.h"
#include "RealtimeProcesses.h"
#include "base/Text.h"
#include "server/realtime/RealtimeServer.h"

namespace {

constexpr int TRAINING = 3;
constexpr int REGULAR = 11;
constexpr int TRANS_BATTLE_SCENE = 1001;
constexpr int NON = 0;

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

/// Rooms that take every account's word for it: the matching of a ranked battle seats only players with one.
RealtimeServer::Options TrustingAccounts() {
    return {.check_account = [](int64_t, int, std::string_view) { return true; }};
}

/// Connects a player for that kind of game, as that account; its room's id.
int64_t Connect(PeerProcess& player, const RealtimeServer& rooms, int kind, int64_t user_id) {
    player.Send("connect 127.0.0.1 " + std::to_string(rooms.GetPort()) + " " + std::to_string(user_id) + " token " +
                std::to_string(kind));
    const std::string id = player.WaitFor("^room-id [1-9]");
    return id.empty() ? 0 : std::stoll(id.substr(8));
}

/// The line that connects a player without an account for training.
std::string ConnectForTraining(const RealtimeServer& rooms) {
    return "connect 127.0.0.1 " + std::to_string(rooms.GetPort()) + " 0 - " + std::to_string(TRAINING);
}

/// The room that a player's connection made for it: its number, which others join by, and its id; empty and 0 when
/// that failed.
struct OwnRoom {
    std::string number;
    int64_t id = 0;
};
OwnRoom ConnectToOwnRoom(PeerProcess& player, const std::string& connect) {
    player.Send(connect);
    const std::string number = player.WaitFor("^room [1-9]");
    const std::string id = player.WaitFor("^room-id [1-9]");
    if (number.empty() || id.empty()) return {};
    return {number.substr(5), std::stoll(id.substr(8))};
}

TEST(RealtimeBattle, ARoomsBattleIsReportedFromItsStartAndIsOverOnceOneOfItsPlayersIsLeft) {
    RealtimeServer rooms(RealtimeServer::Options{});
    const std::string connect = ConnectForTraining(rooms);
    PeerProcess host;
    const auto [number, room_id] = ConnectToOwnRoom(host, connect);
    ASSERT_NE(room_id, 0) << host.GetTranscript();
    host.Send("rules 1 120 4 1 3");
    ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();

    std::vector<std::unique_ptr<PeerProcess>> guests;
    for (int i = 0; i < 2; ++i) {
        PeerProcess& guest = *guests.emplace_back(std::make_unique<PeerProcess>());
        guest.Send(connect);
        ASSERT_NE(guest.WaitFor("^room [1-9]"), "") << guest.GetTranscript();
        guest.Send("join " + number);
        ASSERT_NE(guest.WaitFor("^changeroom 0$"), "") << guest.GetTranscript();
    }
    Json report = WaitForReport(rooms, room_id, [](const Json& r) { return CountMembers(r) == 3; });
    ASSERT_EQ(CountMembers(report), 3u) << report.Dump();
    EXPECT_EQ(report.Find("battle"), nullptr) << "no battle before its host starts it";

    // The host starts the battle and sends its setting: its three players are its members from now on.
    host.Send("sync " + std::to_string(TRANS_BATTLE_SCENE));
    ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
    host.Send("line-up");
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

/// The frames of the battle that the report tells the member of that client id sent; null for none.
Json FramesOf(const Json& report, const std::string& client_id) {
    for (const Json& member : report["battle"]["members"].Items()) {
        if (std::to_string(member["client_id"].AsInt64()) == client_id) return member["frames"];
    }
    return Json();
}

/// Of the pauses that the frames tell, the longest, in seconds; 0 for none.
double LongestPause(const Json& frames) {
    double longest = 0;
    for (const Json& pause : frames["pauses"].Items())
        longest = std::max(longest, pause.Items()[1].AsReal() - pause.Items()[0].AsReal());
    return longest;
}

/// The player connects and joins the room of that number as its second member, once the rooms report it there.
::testing::AssertionResult JoinSecond(PeerProcess& guest, const std::string& connect, const std::string& number,
                                      const RealtimeServer& rooms, int64_t room_id) {
    guest.Send(connect);
    if (guest.WaitFor("^room [1-9]").empty()) return ::testing::AssertionFailure() << guest.GetTranscript();
    guest.Send("join " + number);
    if (guest.WaitFor("^changeroom 0$").empty()) return ::testing::AssertionFailure() << guest.GetTranscript();
    if (CountMembers(WaitForReport(rooms, room_id, [](const Json& r) { return CountMembers(r) == 2; })) != 2)
        return ::testing::AssertionFailure() << "the rooms never reported the second member";
    return ::testing::AssertionSuccess();
}

/// The player sends a frame of its battle, with its team's stock and how long its battle clock has run: whether it
/// went.
bool SendFrame(PeerProcess& player, int count, int stock, double clock = 0) {
    // A game sends one frame a step at most: one sooner after its last is refused, and sent again.
    for (int tries = 0; tries < 1'000; ++tries) {
        player.Send("frame " + std::to_string(count) + " " + std::to_string(stock) + " " + std::to_string(clock));
        const std::string said = player.WaitFor("^frame-(sent|refused)$");
        if (said != "frame-refused") return said == "frame-sent";
    }
    return false;
}

/// The room's host takes its players into a battle, once the rooms report it.
::testing::AssertionResult TakeIntoTheBattle(PeerProcess& host, const RealtimeServer& rooms, int64_t room_id) {
    host.Send("sync " + std::to_string(TRANS_BATTLE_SCENE));
    if (host.WaitFor("^result 0$").empty()) return ::testing::AssertionFailure() << host.GetTranscript();
    host.Send("line-up");
    if (host.WaitFor("^result 0$").empty()) return ::testing::AssertionFailure() << host.GetTranscript();
    if (!WaitForReport(rooms, room_id, [](const Json& r) { return r.Find("battle") != nullptr; }).Find("battle"))
        return ::testing::AssertionFailure() << "the rooms never reported the battle";
    return ::testing::AssertionSuccess();
}

TEST(RealtimeBattle, EachMembersFramesAreToldWithThePausesInWhichItSentNoneAlsoOnceTheBattleIsOver) {
    RealtimeServer rooms(RealtimeServer::Options{});
    const std::string connect = ConnectForTraining(rooms);
    PeerProcess host;
    const auto [number, room_id] = ConnectToOwnRoom(host, connect);
    ASSERT_NE(room_id, 0) << host.GetTranscript();
    PeerProcess guest;
    ASSERT_TRUE(JoinSecond(guest, connect, number, rooms, room_id));
    const std::string host_id = host.GetClientId();
    const std::string guest_id = guest.GetClientId();
    const auto send_frame = [](PeerProcess& player, int count, int stock = 2) {
        return SendFrame(player, count, stock);
    };

    // Frames count from the setting that takes the players into the battle.
    ASSERT_TRUE(TakeIntoTheBattle(host, rooms, room_id));
    for (PeerProcess* player : {&host, &guest}) ASSERT_TRUE(send_frame(*player, 1)) << player->GetTranscript();
    Json report = WaitForReport(rooms, room_id, [&](const Json& r) {
        return FramesOf(r, host_id).IsObject() && FramesOf(r, guest_id).IsObject();
    });
    ASSERT_TRUE(FramesOf(report, guest_id).IsObject()) << report.Dump();
    EXPECT_EQ(LongestPause(FramesOf(report, guest_id)), 0) << report.Dump();

    // The guest sends no frame for a while, only the heart beats that keep its line, and then sends again; the host
    // sends on.
    const auto paused = std::chrono::steady_clock::now();
    for (int count = 2; std::chrono::steady_clock::now() - paused < std::chrono::milliseconds(1'500); ++count) {
        ASSERT_TRUE(send_frame(host, count)) << host.GetTranscript();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(send_frame(guest, 2, 1)) << guest.GetTranscript();
    report = WaitForReport(rooms, room_id, [&](const Json& r) {
        return FramesOf(r, guest_id)["last_seconds"].AsReal() >= FramesOf(r, host_id)["last_seconds"].AsReal();
    });
    const Json guest_frames = FramesOf(report, guest_id);
    ASSERT_EQ(guest_frames["pauses"].Items().size(), 1u) << report.Dump();
    EXPECT_GE(LongestPause(guest_frames), 1.4) << report.Dump();
    EXPECT_LE(guest_frames["first_seconds"].AsReal(), guest_frames["pauses"].Items()[0].Items()[0].AsReal());
    EXPECT_GE(guest_frames["last_seconds"].AsReal(), guest_frames["pauses"].Items()[0].Items()[1].AsReal());
    EXPECT_EQ(guest_frames["stock"].AsInt32(), 1) << "the stock that its last frame carried";
    EXPECT_EQ(FramesOf(report, host_id)["stock"].AsInt32(), 2) << report.Dump();

    // The guest goes, and the battle is over for the rooms; the frames that the host sends after it are told still,
    // and so is the pause that goes on once it sends none.
    guest.Kill();
    report = WaitForReport(rooms, room_id, [](const Json& r) { return r["battle"].Find("over_seconds") != nullptr; });
    ASSERT_NE(report["battle"].Find("over_seconds"), nullptr) << report.Dump();
    const double left = [&] {
        for (const Json& member : report["battle"]["members"].Items()) {
            if (std::to_string(member["client_id"].AsInt64()) == guest_id) return member["left_seconds"].AsReal();
        }
        return 0.0;
    }();
    ASSERT_TRUE(send_frame(host, 1'000)) << host.GetTranscript();
    report = WaitForReport(rooms, room_id, [&](const Json& r) {
        return FramesOf(r, host_id)["last_seconds"].AsReal() > left && LongestPause(FramesOf(r, host_id)) >= 1;
    });
    EXPECT_GT(FramesOf(report, host_id)["last_seconds"].AsReal(), left) << report.Dump();
    EXPECT_GE(LongestPause(FramesOf(report, host_id)), 1) << report.Dump();
}

/// What the report tells of the member's time-up: when its clock ran out, and each member's stock then by user id.
struct ClockOut {
    double seconds = -1;
    std::map<int64_t, int> stocks;
};
ClockOut ClockOutOf(const Json& frames) {
    const Json* out = frames.IsObject() ? frames.Find("clock_out") : nullptr;
    if (!out) return {};
    ClockOut told{.seconds = (*out)["seconds"].AsReal()};
    for (const Json& each : (*out)["stocks"].Items())
        told.stocks.emplace(each["user_id"].AsInt64(), each["stock"].AsInt32());
    return told;
}

TEST(RealtimeBattle, AMembersTimeUpIsItsFirstFrameWhoseClockRanOutWithWhatEveryoneHadLeftThen) {
    RealtimeServer rooms(TrustingAccounts());
    const auto connect_as = [&](int64_t user_id) {
        return "connect 127.0.0.1 " + std::to_string(rooms.GetPort()) + " " + std::to_string(user_id) + " token " +
               std::to_string(TRAINING);
    };
    PeerProcess host;
    const auto [number, room_id] = ConnectToOwnRoom(host, connect_as(1));
    ASSERT_NE(room_id, 0) << host.GetTranscript();
    host.Send("rules 1 60");
    ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
    PeerProcess guest;
    ASSERT_TRUE(JoinSecond(guest, connect_as(2), number, rooms, room_id));
    const std::string host_id = host.GetClientId();
    const std::string guest_id = guest.GetClientId();
    ASSERT_TRUE(TakeIntoTheBattle(host, rooms, room_id));

    // The host's settings now give a shorter clock; the games took the 60 s as they went into the battle.
    host.Send("rules 1 5");
    ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
    ASSERT_TRUE(SendFrame(host, 1, 2, 30)) << host.GetTranscript();
    ASSERT_TRUE(SendFrame(guest, 1, 1, 30)) << guest.GetTranscript();
    Json report = WaitForReport(rooms, room_id, [&](const Json& r) {
        return FramesOf(r, host_id).IsObject() && FramesOf(r, guest_id).IsObject();
    });
    EXPECT_LT(ClockOutOf(FramesOf(report, host_id)).seconds, 0) << report.Dump();
    EXPECT_LT(ClockOutOf(FramesOf(report, guest_id)).seconds, 0) << report.Dump();

    // The guest's clock runs out first, behind by a stock; then the host's.
    ASSERT_TRUE(SendFrame(guest, 2, 1, 60)) << guest.GetTranscript();
    report =
        WaitForReport(rooms, room_id, [&](const Json& r) { return ClockOutOf(FramesOf(r, guest_id)).seconds >= 0; });
    const ClockOut guests = ClockOutOf(FramesOf(report, guest_id));
    EXPECT_EQ(guests.stocks, (std::map<int64_t, int>{{1, 2}, {2, 1}})) << report.Dump();
    ASSERT_TRUE(SendFrame(host, 2, 2, 60.1)) << host.GetTranscript();
    report =
        WaitForReport(rooms, room_id, [&](const Json& r) { return ClockOutOf(FramesOf(r, host_id)).seconds >= 0; });
    const ClockOut hosts = ClockOutOf(FramesOf(report, host_id));
    EXPECT_EQ(hosts.stocks, (std::map<int64_t, int>{{1, 2}, {2, 1}})) << report.Dump();
    EXPECT_GE(hosts.seconds, guests.seconds);

    // A sudden death starts the clock again: what the frames say after changes no time-up told.
    ASSERT_TRUE(SendFrame(guest, 3, 1, 0.5)) << guest.GetTranscript();
    ASSERT_TRUE(SendFrame(guest, 4, 0, 61)) << guest.GetTranscript();
    report =
        WaitForReport(rooms, room_id, [&](const Json& r) { return FramesOf(r, guest_id)["stock"].AsInt32() == 0; });
    EXPECT_EQ(ClockOutOf(FramesOf(report, guest_id)).seconds, guests.seconds) << report.Dump();
    EXPECT_EQ(ClockOutOf(FramesOf(report, guest_id)).stocks, guests.stocks) << report.Dump();
    // And since when its frames have said that its team has no stock left, which the host's never said.
    const double out = FramesOf(report, guest_id)["out_seconds"].AsReal();
    EXPECT_GE(out, guests.seconds) << report.Dump();
    EXPECT_EQ(FramesOf(report, host_id).Find("out_seconds"), nullptr) << report.Dump();

    // A team's stock only falls: frames that say more after, as a modified game's may, change nothing that is told.
    ASSERT_TRUE(SendFrame(guest, 5, 2, 62)) << guest.GetTranscript();
    ASSERT_TRUE(SendFrame(host, 3, 3, 62)) << host.GetTranscript();
    report = WaitForReport(rooms, room_id, [&](const Json& r) {
        return FramesOf(r, guest_id)["last_seconds"].AsReal() > out &&
               FramesOf(r, host_id)["last_seconds"].AsReal() > out;
    });
    ASSERT_GT(FramesOf(report, guest_id)["last_seconds"].AsReal(), out) << report.Dump();
    EXPECT_EQ(FramesOf(report, guest_id)["stock"].AsInt32(), 0) << report.Dump();
    EXPECT_EQ(FramesOf(report, guest_id)["out_seconds"].AsReal(), out) << report.Dump();
    EXPECT_EQ(FramesOf(report, host_id)["stock"].AsInt32(), 2) << report.Dump();
}

TEST(RealtimeBattle, ARoomKeepsTheKindItWasMadeForAndOnlyTheMatchingMakesARankedOne) {
    RealtimeServer rooms(TrustingAccounts());
    // A training room's host may change its rules, not its kind.
    PeerProcess trainer;
    const int64_t training = Connect(trainer, rooms, TRAINING, 1);
    ASSERT_NE(training, 0) << trainer.GetTranscript();
    trainer.Send("rules 1 120 2 1 " + std::to_string(REGULAR));
    EXPECT_NE(trainer.WaitFor("^result 1$"), "") << trainer.GetTranscript();
    trainer.Send("rules 1 120 2 1 " + std::to_string(TRAINING));
    EXPECT_NE(trainer.WaitFor("^result 0$"), "") << trainer.GetTranscript();
    Json report = rooms.ReportRoom(training);
    EXPECT_EQ(report["ingame_type"].AsInt32(), TRAINING);
    EXPECT_FALSE(report["made_by_matching"].AsBool());

    // A ranked search made from it finds nothing and makes no ranked room of it.
    trainer.Send("auto rules 1 1 1 kind " + std::to_string(REGULAR));
    EXPECT_NE(trainer.WaitFor("^changeroom 6$"), "") << trainer.GetTranscript();
    EXPECT_FALSE(rooms.ReportRoom(training)["made_by_matching"].AsBool());

    // A room of the rank stadium's kind is the matching's once its player searched with it.
    PeerProcess ranked;
    const int64_t matched = Connect(ranked, rooms, REGULAR, 2);
    ASSERT_NE(matched, 0) << ranked.GetTranscript();
    EXPECT_FALSE(rooms.ReportRoom(matched)["made_by_matching"].AsBool());
    ranked.Send("auto rules 1 1 1 kind " + std::to_string(REGULAR));
    EXPECT_NE(ranked.WaitFor("^changeroom 6$"), "") << ranked.GetTranscript();
    report = WaitForReport(rooms, matched, [](const Json& r) { return r["made_by_matching"].AsBool(); });
    EXPECT_TRUE(report["made_by_matching"].AsBool()) << report.Dump();
    EXPECT_EQ(report["ingame_type"].AsInt32(), REGULAR);
}

TEST(RealtimeBattle, OnlyTheHostSetsItsRoomsRulesAndOnlyWithAnObjectOfTheRoomsKind) {
    RealtimeServer rooms(RealtimeServer::Options{});
    auto [host, guest] = ConnectTwoByHand(rooms.GetPort());
    ASSERT_NE(guest.room_id, 0);
    struct Case {
        const char* what;
        HandMadePlayer* by;
        std::string setting;
        const char* answer;
    };
    const std::string own_kind = R"({"public_rule":1,"ingame_type":)" + std::to_string(TRAINING) + "}";
    const Case cases[] = {
        {"the guest's", &guest, own_kind, "1"},
        {"no JSON", &host, "{public_rule", "1"},
        {"no object", &host, "[3]", "1"},
        {"another kind", &host, R"({"ingame_type":)" + std::to_string(REGULAR) + "}", "1"},
        {"the host's, of the room's kind", &host, own_kind, "0"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        each.by->client->Say("ULPARAMROOMSETTING," + each.by->id + "," + Bin(each.setting));
        const std::vector<std::string> answer = Split(each.by->client->WaitFor("ULPARAMROOMSETTINGRES|"), "|");
        ASSERT_GE(answer.size(), 2u) << "no answer";
        EXPECT_EQ(answer[1], each.answer);
    }
    // Only the last reached the room.
    EXPECT_NE(guest.client->WaitFor("ULPARAMROOMSETTINGRES|0|"), "");
    for (const std::string& heard : guest.client->GetHeard()) {
        if (heard.starts_with("ULPARAMROOMSETTINGRES|0|"))
            EXPECT_NE(heard.find(R"("public_rule":1)"), std::string::npos) << heard;
    }
}

TEST(RealtimeBattle, NobodyRemovesAPlayerTheMatchingSeatedAndAStartSentAgainNeitherRestartsNorReopensTheBattle) {
    RealtimeServer rooms(TrustingAccounts());
    PeerProcess host;
    const int64_t room_id = Connect(host, rooms, REGULAR, 1);
    ASSERT_NE(room_id, 0) << host.GetTranscript();
    const std::string search = "auto rules 1 1 1 kind " + std::to_string(REGULAR);
    host.Send(search);
    ASSERT_NE(host.WaitFor("^changeroom 6$"), "") << host.GetTranscript();
    PeerProcess guest;
    ASSERT_NE(Connect(guest, rooms, REGULAR, 2), 0) << guest.GetTranscript();
    guest.Send(search);
    ASSERT_NE(guest.WaitFor("^changeroom 0$"), "") << guest.GetTranscript();
    const std::string joined = host.WaitFor("^joined [0-9]+");
    ASSERT_NE(joined, "") << host.GetTranscript();
    const std::string guest_id = joined.substr(7, joined.find(' ', 7) - 7);

    host.Send("sync " + std::to_string(TRANS_BATTLE_SCENE));
    ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
    Json report = WaitForReport(rooms, room_id, [](const Json& r) { return r.Find("battle") != nullptr; });
    ASSERT_NE(report.Find("battle"), nullptr) << report.Dump();

    // The host may not remove the one whom the matching seated with it, before or during the battle.
    host.Send("kick " + guest_id);
    EXPECT_NE(host.WaitFor("^kick-result 1$"), "") << host.GetTranscript();
    EXPECT_EQ(CountMembers(rooms.ReportRoom(room_id)), 2u);

    // The guest leaves: the battle is over, and a start sent again, with or without the room set back between, neither
    // makes it begin anew nor takes back that it is over.
    guest.Kill();
    report = WaitForReport(rooms, room_id, [](const Json& r) { return r["battle"].Find("over_seconds") != nullptr; });
    ASSERT_NE(report["battle"].Find("over_seconds"), nullptr) << report.Dump();
    const double began = report["battle"]["seconds"].AsReal();
    for (const int state : {TRANS_BATTLE_SCENE, NON, TRANS_BATTLE_SCENE}) {
        host.Send("sync " + std::to_string(state));
        ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
    }
    // The words above are answered in turn, so the report has seen them.
    report = rooms.ReportRoom(room_id);
    EXPECT_NE(report["battle"].Find("over_seconds"), nullptr) << report.Dump();
    EXPECT_GE(report["battle"]["seconds"].AsReal(), began) << report.Dump();
    ASSERT_EQ(report["battle"]["members"].Items().size(), 2u);
    EXPECT_TRUE(report["battle"]["members"].Items()[1].Find("left_seconds")) << report.Dump();
}

TEST(RealtimeBattle, AMatchedRoomsHostAloneBeginsNoBattleAndItsFirstBeginsWithTheTwoSeated) {
    RealtimeServer rooms(TrustingAccounts());
    PeerProcess host;
    const int64_t room_id = Connect(host, rooms, REGULAR, 1);
    ASSERT_NE(room_id, 0) << host.GetTranscript();
    const std::string search = "auto rules 1 1 1 kind " + std::to_string(REGULAR);
    host.Send(search);
    ASSERT_NE(host.WaitFor("^changeroom 6$"), "") << host.GetTranscript();
    // Alone, the host's start begins nothing: there is nobody to fight.
    host.Send("sync " + std::to_string(TRANS_BATTLE_SCENE));
    ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
    EXPECT_EQ(rooms.ReportRoom(room_id).Find("battle"), nullptr);

    PeerProcess guest;
    ASSERT_NE(Connect(guest, rooms, REGULAR, 2), 0) << guest.GetTranscript();
    guest.Send(search);
    ASSERT_NE(guest.WaitFor("^changeroom 0$"), "") << guest.GetTranscript();
    ASSERT_NE(host.WaitFor("^joined [0-9]+"), "") << host.GetTranscript();
    host.Send("sync " + std::to_string(TRANS_BATTLE_SCENE));
    ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
    const Json report = rooms.ReportRoom(room_id);
    ASSERT_NE(report.Find("battle"), nullptr) << report.Dump();
    EXPECT_EQ(report["battle"]["members"].Items().size(), 2u) << report.Dump();
}

// The game server asks the rooms about a battle as soon as a game asks it, which may be as soon as the game has heard
// the rooms answer: the report tells what a word changed by the time its answer can be heard. A host that sets its
// room back and starts again and again finds the battle that it just began each time, never the one before.
TEST(RealtimeBattle, TheReportTellsOfEachBattleBegunByTheTimeItsHostHearsTheStart) {
    RealtimeServer rooms(RealtimeServer::Options{});
    const auto [host, guest] = ConnectTwoByHand(rooms.GetPort());
    ASSERT_NE(host.room_id, 0);
    ASSERT_NE(guest.room_id, 0);

    const std::string start = std::to_string(TRANS_BATTLE_SCENE);
    for (int battle = 0; battle < 20; ++battle) {
        host.client->Say("SYNCSTATE," + std::to_string(NON));
        ASSERT_NE(host.client->WaitFor("SYNCSTATERES|0|" + std::to_string(NON)), "");
        const auto started = std::chrono::steady_clock::now();
        host.client->Say("SYNCSTATE," + start);
        ASSERT_NE(host.client->WaitFor("SYNCSTATERES|0|" + start), "");
        const Json report = rooms.ReportRoom(host.room_id);
        const double since_start = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        ASSERT_NE(report.Find("battle"), nullptr) << "battle " << battle << ": " << report.Dump();
        ASSERT_LE(report["battle"]["seconds"].AsReal(), since_start)
            << "battle " << battle << " is told of as the one before: " << report.Dump();
        ASSERT_EQ(report["battle"]["members"].Items().size(), 2u) << report.Dump();
    }
}

TEST(RealtimeBattle, AFinalistThatTheAdministratorTakesOutOfTheBattleIsReportedAsRemovedNotAsLeft) {
    constexpr int COMPE = 31;
    constexpr int64_t ADMINISTRATOR = 1;
    RealtimeServer rooms(RealtimeServer::Options{
        .check_account = [](int64_t, int, std::string_view) { return true; },
        .may_host_final = [](int64_t user_id) { return user_id == ADMINISTRATOR; },
        .may_play_final = [](int64_t user_id) { return user_id != ADMINISTRATOR; },
    });
    const auto connect = [&](PeerProcess& peer, int64_t user_id) {
        peer.Send("connect 127.0.0.1 " + std::to_string(rooms.GetPort()) + " " + std::to_string(user_id) + " token-" +
                  std::to_string(user_id) + " " + std::to_string(COMPE));
        return peer.WaitFor("^room [1-9]");
    };
    PeerProcess administrator;
    const std::string number = connect(administrator, ADMINISTRATOR);
    ASSERT_NE(number, "") << administrator.GetTranscript();
    const std::string id = administrator.WaitFor("^room-id [1-9]");
    ASSERT_NE(id, "") << administrator.GetTranscript();
    const int64_t room_id = std::stoll(id.substr(8));
    std::vector<std::unique_ptr<PeerProcess>> finalists;
    for (const int64_t user_id : {2, 3}) {
        PeerProcess& finalist = *finalists.emplace_back(std::make_unique<PeerProcess>());
        ASSERT_NE(connect(finalist, user_id), "") << finalist.GetTranscript();
        finalist.Send("join " + number.substr(5));
        ASSERT_NE(finalist.WaitFor("^changeroom 0$"), "") << finalist.GetTranscript();
    }
    administrator.Send("sync " + std::to_string(TRANS_BATTLE_SCENE));
    ASSERT_NE(administrator.WaitFor("^result 0$"), "") << administrator.GetTranscript();
    Json report =
        WaitForReport(rooms, room_id, [](const Json& r) { return r["battle"]["members"].Items().size() == 2; });
    ASSERT_EQ(report["battle"]["members"].Items().size(), 2u) << report.Dump();

    const std::string finalist_id = std::to_string(report["battle"]["members"].Items()[1]["client_id"].AsInt64());
    administrator.Send("kick " + finalist_id);
    EXPECT_NE(administrator.WaitFor("^kick-result 0$"), "") << administrator.GetTranscript();
    report = WaitForReport(rooms, room_id, [](const Json& r) { return !r["battle"]["removed"].Items().empty(); });
    ASSERT_EQ(report["battle"]["removed"].Items().size(), 1u) << report.Dump();
    EXPECT_EQ(report["battle"]["removed"].Items()[0]["user_id"].AsInt64(), 3);
}

/// The battle's member of that client id, as the report tells it; null for none.
Json BattleMember(const Json& report, const std::string& client_id) {
    for (const Json& member : report["battle"]["members"].Items()) {
        if (std::to_string(member["client_id"].AsInt64()) == client_id) return member;
    }
    return Json();
}

// Whatever the rooms say piles up for a game that has stalled, which reads nothing meanwhile, as long as it is stalled:
// one that has its bound of it waiting is as honest as one whose silence the rooms see first, and is dropped for its
// silence, as every silent game is, which the battle's report tells. One that speaks on but never reads goes at its
// next word, well before its line would go quiet.
TEST(RealtimeBattle, AMemberStalledWithItsBoundWaitingIsDroppedForItsSilenceAndOneThatSpeaksOnGoesAtOnce) {
    constexpr auto QUIET = std::chrono::seconds(6);
    // The host never sends the battle's setting, which nobody waits for here.
    RealtimeServer rooms(
        RealtimeServer::Options{.quiet_timeout = QUIET, .battle_setting_bound = std::chrono::minutes(2)});
    const std::string start = std::to_string(TRANS_BATTLE_SCENE);

    for (const bool speaks : {false, true}) {
        SCOPED_TRACE(speaks ? "a member that speaks on but never reads" : "a stalled member");
        const auto [host, guest] = ConnectTwoByHand(rooms.GetPort());
        ASSERT_NE(host.room_id, 0);
        ASSERT_NE(guest.room_id, 0);
        host.client->Say("SYNCSTATE," + start);
        ASSERT_NE(host.client->WaitFor("SYNCSTATERES|0|" + start), "");

        // The guest asks at once for more than the rooms keep for a member that reads nothing, and the system's
        // buffers of its connection besides, and reads no more than the first answer.
        AskForMuch(*guest.client, guest.id, 80);
        ASSERT_NE(guest.client->WaitFor("PERFTESTRES|"), "");
        const auto stalled = std::chrono::steady_clock::now();
        if (speaks) guest.client->TrySay("REQUSEUDP");
        const Json waiting = rooms.ReportRoom(host.room_id);
        // The host, silent too, goes as its line goes quiet.
        const auto has_guest = [&](const Json& report) {
            return std::ranges::any_of(report["members"].Items(), [&](const Json& member) {
                return std::to_string(member["client_id"].AsInt64()) == guest.id;
            });
        };
        const Json gone = WaitForReport(rooms, host.room_id, [&](const Json& r) { return !has_guest(r); });
        const std::chrono::duration<double> gone_after = std::chrono::steady_clock::now() - stalled;
        EXPECT_FALSE(has_guest(gone)) << gone.Dump();
        EXPECT_TRUE(BattleMember(gone, guest.id)["went_quiet"].AsBool()) << gone.Dump();
        if (speaks) {
            EXPECT_LT(gone_after, QUIET / 2) << "it went only as its line went quiet";
        } else {
            EXPECT_TRUE(has_guest(waiting)) << "the stalled member went before its line went quiet";
            EXPECT_GT(gone_after, QUIET / 2) << "the stalled member went before its line went quiet";
        }
    }
}

} // namespace
