#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <httplib.h>

#include <latch>
#include <thread>

#include "HandMadeClient.h"
#include "RealtimeProcesses.h"
#include "base/Text.h"
#include "base/Url.h"
#include "schema/ServerPaths.h"
#include "schema/WireCipher.h"
#include "schema/realtime/AccountProof.h"
#include "schema/realtime/AppDataProcessor.h"
#include "schema/realtime/AppNetUtil.h"
#include "server/GameServer.h"
#include "server/realtime/RealtimeServer.h"

namespace {

TEST(RealtimeAccountTest, AConnectionSpeaksForAnAccountOnlyWithItsSessionsProof) {
    ServerProcess server{{"Aster", "Bramble"}};
    const std::string victim = std::to_string(server.GetUserId(0));
    const std::string followed = std::to_string(server.GetUserId(1));
    const std::string open_room = R"({"public_rule":1,"btl_rule":1})";

    // Claims of another's account: with no proof, with the proof of another connection, and with one made from a
    // token that isn't the session's. Each is refused before it can follow anyone or host a room under that name.
    const auto proof_for = [&](int client_id, const std::string& token) {
        return R"({"public_rule":1,"btl_rule":1,")" + std::string(AccountProof::FIELD) + R"(":")" +
               AccountProof::Make(AccountProof::GetTokenDigest(token), client_id, server.GetUserId(0)) + R"("})";
    };
    const struct {
        const char* how;
        std::function<std::string(int client_id)> setting;
    } forgeries[] = {
        {"without a proof", [&](int) { return open_room; }},
        {"with the proof of another connection",
         [&](int client_id) { return proof_for(client_id + 1, server.GetToken(0)); }},
        {"with the proof of another token", [&](int client_id) { return proof_for(client_id, "guessed"); }},
    };
    for (const auto& [how, setting] : forgeries) {
        HandMadeClient forger(server.GetRealtimePort());
        const std::string id = Greeting(forger);
        forger.Say("UPLOADSETTING," + id + "," + victim + ",0,1,0," + Bin(setting(std::stoi(id))));
        forger.Say("REQFRIEND," + id + "," + followed);
        EXPECT_TRUE(forger.IsClosedWithin(10)) << how;
        for (const std::string& word : forger.GetHeard()) EXPECT_FALSE(word.starts_with("REQFRIENDRES|0")) << how;
    }

    // Nobody's room is listed under the victim's name.
    PeerProcess searcher;
    ASSERT_NE(searcher.Connect(server, 1), "") << searcher.GetTranscript();
    searcher.Send("search");
    EXPECT_NE(searcher.WaitFor("^searched 0$"), "") << searcher.GetTranscript();

    // A connection that says nothing of an account plays without one, and can't follow.
    HandMadeClient nameless(server.GetRealtimePort());
    const std::string id = Greeting(nameless);
    nameless.Say("UPLOADSETTING," + id + ",0,0,1,0," + Bin(open_room));
    nameless.Say("REQFRIEND," + id + "," + followed);
    EXPECT_NE(nameless.WaitFor("REQFRIENDRES|1"), "");

    // The player's own client proves its account, and follows as itself.
    HandMadeClient player(server.GetRealtimePort());
    const std::string own = Greeting(player);
    player.Say("UPLOADSETTING," + own + "," + victim + ",0,1,0," + Bin(proof_for(std::stoi(own), server.GetToken(0))));
    const std::string announced = player.WaitFor("BROADMEMBER|");
    ASSERT_NE(announced, "");
    searcher.Send("search");
    EXPECT_NE(searcher.WaitFor("^found [0-9]+ Aster rule 1$"), "") << searcher.GetTranscript();
    player.Say("REQFRIEND," + own + "," + followed);
    EXPECT_NE(player.WaitFor("REQFRIENDRES|0"), "");

    // Whoever joins its room is shown its settings without the proof.
    nameless.Say("CHGROOM," + announced.substr(announced.rfind('|') + 1) + ",0");
    const std::string rules = nameless.WaitFor("ULPARAMROOMSETTINGRES|0");
    EXPECT_NE(rules.find("public_rule"), std::string::npos) << rules;
    EXPECT_EQ(rules.find(AccountProof::FIELD), std::string::npos) << rules;

    // Only the player's own follow reached the store.
    server.Kill();
    Store store(server.GetDataFolder() / "private" / "server.db");
    EXPECT_EQ(store.GetRows(server.GetUserId(0), "user_follow").size(), 1u);
}

TEST(RealtimeAccountTest, TheRoomsCheckAccountsAndEchoFramesWhileACallHoldsTheGameServer) {
    TemporaryFolder folder;
    const auto [user_id, token] = AddSignedInAccount(folder.GetPath(), "Aster");
    GameServer server({.data_folder = folder.GetPath(), .content_folder = GetInstallFolder() / "content"});
    RealtimeServer rooms({});
    server.ServeRooms(rooms);

    // A call that holds the game server until the rooms have answered.
    std::latch held(1);
    std::latch release(1);
    server.SetInterceptor([&](const std::string& api, const Json&) -> GameServer::Interception {
        if (api == "Hold") {
            held.count_down();
            release.wait();
        }
        return GameServer::Proceed{};
    });
    const std::jthread call([&] {
        const std::string& url = server.GetApiUrl();
        const size_t colon = url.rfind(':');
        httplib::SSLClient client("127.0.0.1", std::stoi(url.substr(colon + 1)));
        client.set_ca_cert_path(server.GetCaFile().c_str());
        client.set_read_timeout(std::chrono::seconds(120));
        client.Post(std::string(ServerPaths::API) + "/Hold",
                    "param=" + EscapeUrl(WireCipher::FromSettings().EncodeBody("{}")),
                    "application/x-www-form-urlencoded");
    });
    const struct Released {
        std::latch& release;
        ~Released() { release.count_down(); }
    } released{release};
    held.wait();

    HandMadeClient player(rooms.GetPort());
    const std::string greeting = player.WaitFor("APPLYID|");
    const std::vector<std::string> fields = Split(greeting, "|");
    ASSERT_GE(fields.size(), 3u) << greeting;
    const int client_id = std::stoi(fields[1]);
    const std::string setting = R"({"public_rule":1,"btl_rule":1,")" + std::string(AccountProof::FIELD) + R"(":")" +
                                AccountProof::Make(GetDigest(token), client_id, user_id) + R"("})";
    player.Say("UPLOADSETTING," + fields[1] + "," + std::to_string(user_id) + ",0,1,0," + Bin(setting));

    // Its frame comes back with the server's time while the account is checked beside the held call.
    const int datagrams = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(std::stoi(fields[2])))};
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    Bytes frame(AppNetUtil::FRAME_DATA_LEN, '\0');
    AppNetUtil::SetFrameDataHeader(frame, client_id, 2);
    ASSERT_EQ(sendto(datagrams, frame.data(), frame.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to),
              std::ssize(frame));
    pollfd readable{datagrams, POLLIN, 0};
    EXPECT_EQ(poll(&readable, 1, 10'000), 1) << "no echo within 10 s";
    close(datagrams);
    EXPECT_NE(player.WaitFor("BROADMEMBER|"), "") << "the account was not checked within 10 s";
}

/// Greets a client and sends its settings, for that account or none, and whether it is in a room of its own after.
bool SendSettings(HandMadeClient& client, int64_t user_id) {
    const std::string id = Greeting(client);
    client.Say("UPLOADSETTING," + id + "," + std::to_string(user_id) + ",0,1,0," + Bin(R"({"btl_rule":1})"));
    return !client.WaitFor("BROADMEMBER|").empty();
}

// Past the rooms' bound a newcomer cuts the connection that matters least: one that has had its first seconds and sent
// no settings, then one without an account that is not fighting, then any without an account, then one still in its
// first seconds; an account's connection is never cut, and a newcomer that finds only those is refused. A byte now
// and then keeps no connection that never sends its settings past their deadline.
TEST(RealtimeAccountTest, ANewcomerPastTheBoundCutsTheConnectionThatMattersLeast) {
    constexpr auto FIRST_SECONDS = std::chrono::seconds(3);
    // The settled connections say nothing after their settings, and must outlast the trickler's deadline however
    // slowly the machine runs.
    RealtimeServer rooms({.quiet_timeout = std::chrono::seconds(60),
                          .settings_deadline = std::chrono::seconds(8),
                          .first_seconds = FIRST_SECONDS,
                          .most_clients = 4,
                          .check_account = [](int64_t, int, std::string_view) { return true; }});
    const int port = rooms.GetPort();
    HandMadeClient stale(port);
    ASSERT_NE(Greeting(stale), "");
    const auto stale_since = std::chrono::steady_clock::now();
    HandMadeClient account(port);
    ASSERT_TRUE(SendSettings(account, 7));
    HandMadeClient fighter(port);
    ASSERT_TRUE(SendSettings(fighter, 0));
    fighter.Say("SYNCSTATE,1001");
    ASSERT_NE(fighter.WaitFor("SYNCSTATERES|0|1001"), "");
    // Its battle setting, the room's record with its battle flag, takes it into the battle.
    Bytes battle_setting(512, '\0');
    battle_setting[36] = 1;
    fighter.Say("ROOMDATA,0," + Bin(battle_setting));
    ASSERT_NE(fighter.WaitFor("ROOMDATARES|0"), "");
    HandMadeClient nameless(port);
    ASSERT_TRUE(SendSettings(nameless, 0));
    std::this_thread::sleep_until(stale_since + FIRST_SECONDS + std::chrono::milliseconds(200));

    // Each newcomer is a game in its first seconds, which keeps its place against the settled connections that prove
    // nothing, the fighter's too.
    HandMadeClient young(port);
    ASSERT_NE(Greeting(young), "");
    EXPECT_TRUE(stale.IsClosedWithin(5)) << "one that had its first seconds and sent nothing goes first";
    EXPECT_FALSE(nameless.IsClosedWithin(0.1));
    HandMadeClient young_too(port);
    ASSERT_NE(Greeting(young_too), "");
    const auto young_too_since = std::chrono::steady_clock::now();
    EXPECT_TRUE(nameless.IsClosedWithin(5));
    HandMadeClient young_third(port);
    ASSERT_NE(Greeting(young_third), "");
    EXPECT_TRUE(fighter.IsClosedWithin(5));
    for (HandMadeClient* kept : {&young, &young_too}) EXPECT_FALSE(kept->IsClosedWithin(0.1));

    // With only accounts and games in their first seconds left, the oldest of those games goes, first one that has not
    // greeted from its datagram socket in the moment that a game takes for it.
    young.GreetOverDatagrams();
    ASSERT_NE(young.WaitFor("INITUDPRES|0"), "");
    std::this_thread::sleep_until(young_too_since + std::chrono::milliseconds(500));
    HandMadeClient fourth(port);
    ASSERT_NE(Greeting(fourth), "");
    EXPECT_TRUE(young_too.IsClosedWithin(5));
    EXPECT_FALSE(young.IsClosedWithin(0.1));
    ASSERT_TRUE(SendSettings(young, 8));
    ASSERT_TRUE(SendSettings(young_third, 9));
    std::optional<HandMadeClient> last(std::in_place, port);
    EXPECT_TRUE(fourth.IsClosedWithin(5));
    ASSERT_TRUE(SendSettings(*last, 10));
    HandMadeClient refused(port);
    EXPECT_TRUE(refused.IsClosedWithin(5));
    EXPECT_EQ(refused.GetHeard(), std::vector<std::string>());

    // Room for one more, which says a word every half second and never its settings.
    last.reset();
    std::unique_ptr<HandMadeClient> trickler;
    for (int attempt = 0; attempt < 50 && !trickler; ++attempt) {
        trickler = std::make_unique<HandMadeClient>(port);
        if (trickler->WaitFor("APPLYID|").empty()) trickler.reset();
    }
    ASSERT_TRUE(trickler);
    bool is_cut = false;
    for (int beat = 0; beat < 30 && !is_cut; ++beat) {
        trickler->Say("PERFTEST");
        is_cut = trickler->IsClosedWithin(0.5);
    }
    EXPECT_TRUE(is_cut);
    for (HandMadeClient* kept : {&account, &young, &young_third}) EXPECT_FALSE(kept->IsClosedWithin(0.1));
}

// One account holds two connections, a game's and the one that a game left when it started again: the newest that
// proves it cuts its oldest, so that however many a program opens for one account, a game of another comes in.
TEST(RealtimeAccountTest, AnAccountHoldsTwoConnectionsItsNewestCuttingItsOldest) {
    RealtimeServer rooms({.most_clients = 4, .check_account = [](int64_t, int, std::string_view) { return true; }});
    const int port = rooms.GetPort();
    std::vector<std::unique_ptr<HandMadeClient>> held;
    for (int i = 0; i < 6; ++i) {
        held.push_back(std::make_unique<HandMadeClient>(port));
        ASSERT_TRUE(SendSettings(*held.back(), 7)) << i;
        if (i >= 2) EXPECT_TRUE(held[i - 2]->IsClosedWithin(5)) << i;
    }
    for (int i = 4; i < 6; ++i) EXPECT_FALSE(held[i]->IsClosedWithin(0.1)) << i;

    HandMadeClient other(port);
    ASSERT_TRUE(SendSettings(other, 8));
    HandMadeClient nameless(port);
    ASSERT_TRUE(SendSettings(nameless, 0));
    for (int i = 4; i < 6; ++i) EXPECT_FALSE(held[i]->IsClosedWithin(0.1)) << i;
}

// A game plays on one connection of its account, so past the rooms' bound an account that holds two gives its older
// one to a newcomer, before any connection without an account: a program whose accounts each hold two connections
// keeps no game out, and an account's only connection is still never cut.
TEST(RealtimeAccountTest, ANewcomerPastTheBoundCutsTheOlderConnectionOfAnAccountThatHoldsTwo) {
    RealtimeServer rooms({.most_clients = 4, .check_account = [](int64_t, int, std::string_view) { return true; }});
    const int port = rooms.GetPort();
    HandMadeClient older(port);
    ASSERT_TRUE(SendSettings(older, 7));
    HandMadeClient newer(port);
    ASSERT_TRUE(SendSettings(newer, 7));
    HandMadeClient nameless(port);
    ASSERT_TRUE(SendSettings(nameless, 0));
    HandMadeClient other(port);
    ASSERT_TRUE(SendSettings(other, 8));

    HandMadeClient game(port);
    ASSERT_NE(Greeting(game), "") << "a game past the bound is let in";
    EXPECT_TRUE(older.IsClosedWithin(5));
    for (HandMadeClient* kept : {&newer, &nameless, &other}) EXPECT_FALSE(kept->IsClosedWithin(0.1));
    ASSERT_TRUE(SendSettings(game, 9));

    // With no account holding two, the order goes on as before: the connection without an account.
    HandMadeClient next_game(port);
    ASSERT_NE(Greeting(next_game), "");
    EXPECT_TRUE(nameless.IsClosedWithin(5));
    ASSERT_TRUE(SendSettings(next_game, 10));

    HandMadeClient refused(port);
    EXPECT_TRUE(refused.IsClosedWithin(5));
    EXPECT_EQ(refused.GetHeard(), std::vector<std::string>());
    for (HandMadeClient* kept : {&newer, &other, &game, &next_game}) EXPECT_FALSE(kept->IsClosedWithin(0.1));
}

} // namespace
