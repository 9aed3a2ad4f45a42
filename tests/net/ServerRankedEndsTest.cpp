// The local server holds a ranked battle's end back until the battle's other player has ended it too, so that each
// result screen hears the battle as the server decided it.

#include <chrono>
#include <future>
#include <mutex>
#include <numeric>
#include <set>

#include "net/HttpTest.h"
#include "server/Catalog.h"
#include "server/HeldEnds.h"
#include "server/api/Ranked.h"

namespace {

constexpr int REGULAR = 11;
constexpr int BRONZE1_ROW = 7; ///< The league where every player starts.
constexpr int ROOM = 4242;

/// A Wednesday, in the server's time, on which the week's league is open.
const DateTime LEAGUE_OPEN = DateTime::FromParts(2027, 3, 3, 10).value() - AppDataConst::SERVER_TIME_ZONE;

struct Player {
    int64_t user_id = 0;
    std::string token;
    int client_id = 0;
};

Json Post(LocalServer& server, std::string_view api, const Json& params) {
    const auto request = Fetch({.url = server->GetApiUrl() + "/" + std::string(api),
                                .form = WebRequest::Pairs{{"param", Encrypt(params.Dump())}}});
    const std::optional<std::string> text = WireCipher::FromSettings().DecodeBody(request->GetBody());
    return text ? Json::Parse(*text).value_or(Json()) : Json();
}

Json PostAs(LocalServer& server, std::string_view api, const Player& player, Json params) {
    params.Set("user_id", player.user_id);
    params.Set("token", player.token);
    params.Set("ignore_dl_chk", 1);
    return Post(server, api, params);
}

/// Three players of a room of the rank stadium on a server of its own, the first two of whom have started its battle
/// and fought it.
class ServerRankedEnds : public testing::Test {
protected:
    void SetUp() override {
        SignUp();
        for (int as : {0, 1}) ASSERT_EQ(Start(players[as])["result_code"].AsString(), "S0000");
        server.PassTime(TimeSpan::FromSeconds(Api::Judge::LEAST_FIGHT_SECONDS));
    }

    /// The players, in a room of the rank stadium that the matching made, which those of `left` have left.
    void SignUp() {
        server.PassTime(LEAGUE_OPEN - server.GetUtcNow());
        for (const char* device : {"device-a", "device-b", "device-c"}) {
            const Json login = Post(server, "Login", Json::MakeObject({{"uuid", device}, {"login_type", 2}}));
            ASSERT_EQ(login["result_code"].AsString(), "S0000");
            players.push_back(
                {login["user_id"].AsInt64(), login["token"].AsString(), static_cast<int>(players.size()) + 10});
        }
        server->SetRoomSource([this](int64_t room_id) {
            if (room_id != ROOM) return Json();
            const std::scoped_lock lock(room_mutex);
            Json members = Json::MakeArray();
            for (size_t i = 0; i < players.size(); ++i) {
                if (!left.contains(i))
                    members.Append(
                        Json::MakeObject({{"client_id", players[i].client_id}, {"user_id", players[i].user_id}}));
            }
            return Json::MakeObject({{"ingame_type", REGULAR}, {"made_by_matching", true}, {"members", members}});
        });
    }

    void Leave(size_t as) {
        const std::scoped_lock lock(room_mutex);
        left.insert(as);
    }

    Json Start(const Player& player, int room = ROOM) {
        return PostAs(server, "IngameStart", player,
                      Json::MakeObject({{"ingame_type", REGULAR},
                                        {"client_id", player.client_id},
                                        {"room_id", room},
                                        {"rankstadium_id", BRONZE1_ROW},
                                        {"setting_param", Json::MakeObject()}}));
    }

    /// An end of the player's, which says, as all of the room's will, that the first of `room_players` won.
    Json End(const Player& player, int room, const std::vector<Player>& room_players) {
        Json users = Json::MakeArray();
        for (size_t i = 0; i < room_players.size(); ++i) {
            users.Append(Json::MakeObject({{"user_id", room_players[i].user_id},
                                           {"client_id", room_players[i].client_id},
                                           {"result_rank", int(i) + 1}}));
        }
        return PostAs(
            server, "IngameEnd", player,
            Json::MakeObject(
                {{"ingame_type", REGULAR},
                 {"ingame_end_code", 201},
                 {"client_id", player.client_id},
                 {"room_id", room},
                 {"result_param",
                  Json::MakeObject({{"is_no_damage", 0}, {"chara_list", Json::MakeArray()}, {"user_list", users}})}}));
    }
    Json End(const Player& player) { return End(player, ROOM, players); }

    LocalServer server;
    std::vector<Player> players;
    std::mutex room_mutex;
    std::set<size_t> left;
};

TEST_F(ServerRankedEnds, AnEndIsAnsweredOnceTheOtherPlayerHasEndedTheBattleAndTellsWhatTheServerDecided) {
    const auto end = [&](const Player& player) { return End(player); };
    std::future<Json> first = std::async(std::launch::async, [&] { return end(players[0]); });
    // However long the first waits, it is not answered before the other has ended.
    EXPECT_EQ(first.wait_for(std::chrono::seconds(2)), std::future_status::timeout);
    const Json second = end(players[1]);
    ASSERT_EQ(second["result_code"].AsString(), "S0000") << second.Dump();
    EXPECT_EQ(second["result"]["now_rank_total_point"].AsInt32(), 980);

    const Json winner = first.get();
    ASSERT_EQ(winner["result_code"].AsString(), "S0000") << winner.Dump();
    EXPECT_EQ(winner["result"]["now_rank_total_point"].AsInt32(), 1030);
    EXPECT_EQ(winner["result"]["acquired_gold_num"].AsInt32(), 300);
    EXPECT_EQ(winner["result"]["now_rank_no"].AsInt32(), 1);
    // Its reply carries its own rows, as every end's does.
    EXPECT_NE(winner["result"].Find("op_logs"), nullptr);
}

TEST_F(ServerRankedEnds, CopiesOfAHeldEndAreAnsweredAtOnceAndTheOtherPlayersCallsDoNotWaitOnThem) {
    // Many more copies than the server has first threads: held as the first is, they would take them all.
    constexpr int COPIES = 80;
    std::vector<std::future<Json>> copies;
    for (int i = 0; i < COPIES; ++i) copies.push_back(std::async(std::launch::async, [&] { return End(players[0]); }));
    // All but the one held are told, well before a held end's time is up, that the battle is not decided yet.
    const auto before_held_end_is_up = std::chrono::steady_clock::now() + std::chrono::seconds(25);
    std::vector<Json> told;
    std::vector<size_t> waiting(copies.size());
    std::iota(waiting.begin(), waiting.end(), 0);
    while (waiting.size() > 1 && std::chrono::steady_clock::now() < before_held_end_is_up) {
        std::erase_if(waiting, [&](size_t i) {
            if (copies[i].wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) return false;
            told.push_back(copies[i].get());
            return true;
        });
    }
    ASSERT_EQ(waiting.size(), 1u) << "one end of the battle is held, the copies are not";
    for (const Json& reply : told) EXPECT_EQ(reply["result_code"].AsString(), "E1092") << reply.Dump();

    // Meanwhile anyone else is answered, and the other player's end decides the battle for both.
    const Json other = Post(server, "Login", Json::MakeObject({{"uuid", "device-d"}, {"login_type", 2}}));
    EXPECT_EQ(other["result_code"].AsString(), "S0000");
    const Json loser = End(players[1]);
    ASSERT_EQ(loser["result_code"].AsString(), "S0000") << loser.Dump();
    const Json winner = copies[waiting[0]].get();
    ASSERT_EQ(winner["result_code"].AsString(), "S0000") << winner.Dump();
    EXPECT_EQ(winner["result"]["now_rank_total_point"].AsInt32(), 1030);
}

TEST_F(ServerRankedEnds, EndsHeldForOneBattleAreAskedAgainOnlyWhenItChanges) {
    ASSERT_EQ(Start(players[2])["result_code"].AsString(), "S0000");
    const auto count_ends = [](const std::vector<LocalServer::SeenCall>& calls) {
        return std::ranges::count(calls, std::string("IngameEnd"), &LocalServer::SeenCall::api);
    };
    server.TakeCalls();
    // Two end, and both are held for the third, who stays in the room.
    std::future<Json> first = std::async(std::launch::async, [&] { return End(players[0]); });
    std::future<Json> second = std::async(std::launch::async, [&] { return End(players[1]); });
    std::vector<LocalServer::SeenCall> seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (count_ends(seen) < 2 && std::chrono::steady_clock::now() < deadline) {
        for (LocalServer::SeenCall& call : server.TakeCalls()) seen.push_back(std::move(call));
        std::this_thread::yield();
    }
    // The first may have been asked again already, as the second's end came.
    ASSERT_GE(count_ends(seen), 2) << "both ends came";
    ASSERT_EQ(first.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "neither is answered yet";
    ASSERT_EQ(second.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "neither is answered yet";
    // Other calls come and go meanwhile; they change nothing of the battle.
    for (const char* device : {"device-d", "device-e", "device-f"})
        Post(server, "Login", Json::MakeObject({{"uuid", device}, {"login_type", 2}}));
    EXPECT_EQ(first.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

    const Json third = End(players[2]);
    ASSERT_EQ(third["result_code"].AsString(), "S0000") << third.Dump();
    EXPECT_EQ(first.get()["result"]["now_rank_total_point"].AsInt32(), 1030);
    EXPECT_EQ(second.get()["result"]["now_rank_total_point"].AsInt32(), 1010);
    for (LocalServer::SeenCall& call : server.TakeCalls()) seen.push_back(std::move(call));
    // The two and the third, each of the two asked again when the other's end came and when the third's did: held
    // ends that woke each other by asking again would have been asked far more often.
    EXPECT_LE(count_ends(seen), 3 + 2 * 2) << count_ends(seen);
}

TEST_F(ServerRankedEnds, AFloodOfHeldEndsFromOtherAccountsLeavesAPlaceForAnHonestFirstEnder) {
    // Each ends a battle of its own whose other player stays silent: more than the server once held in all.
    constexpr int FLOODERS = 40;
    constexpr int FIRST_FLOOD_ROOM = ROOM + 1;
    std::vector<std::array<Player, 2>> pairs(FLOODERS);
    // Made as the server's own accounts are, past the bound on those that one address makes.
    server.EditStore([&](Store& store, DateTime utc) {
        const TemporaryFolder data;
        const DateTime now = utc + AppDataConst::SERVER_TIME_ZONE;
        Catalog catalog(GetInstallFolder() / "content", data.GetPath(), store, now, {});
        int client_id = 100;
        for (std::array<Player, 2>& pair : pairs) {
            for (Player& player : pair) {
                const Json login = Api::Answer(
                    "Login", Json::MakeObject({{"uuid", "flood-" + std::to_string(client_id)}, {"login_type", 2}}),
                    store, catalog, now, {}, {.skip_tutorial = true});
                player = {login["user_id"].AsInt64(), login["token"].AsString(), client_id++};
            }
        }
    });
    const auto room_of = [](const std::vector<Player>& seated) {
        Json members = Json::MakeArray();
        for (const Player& player : seated)
            members.Append(Json::MakeObject({{"client_id", player.client_id}, {"user_id", player.user_id}}));
        return Json::MakeObject({{"ingame_type", REGULAR}, {"made_by_matching", true}, {"members", members}});
    };
    server->SetRoomSource([&, own = room_of(players)](int64_t room_id) {
        if (room_id == ROOM) return own;
        const int64_t flood = room_id - FIRST_FLOOD_ROOM;
        return flood >= 0 && flood < FLOODERS ? room_of({pairs[flood].begin(), pairs[flood].end()}) : Json();
    });
    for (int i = 0; i < FLOODERS; ++i) {
        for (const Player& player : pairs[i])
            ASSERT_EQ(Start(player, FIRST_FLOOD_ROOM + i)["result_code"].AsString(), "S0000") << i;
    }
    server.PassTime(TimeSpan::FromSeconds(Api::Judge::LEAST_FIGHT_SECONDS));
    server.TakeCalls();

    // Each flooder's end, and how long after it was sent its answer came.
    struct HeldEnd {
        Json reply;
        std::chrono::duration<double> held;
    };
    std::vector<std::future<HeldEnd>> flood;
    for (int i = 0; i < FLOODERS; ++i) {
        flood.push_back(std::async(std::launch::async, [&, i] {
            const auto sent = std::chrono::steady_clock::now();
            Json reply = End(pairs[i][0], FIRST_FLOOD_ROOM + i, {pairs[i].begin(), pairs[i].end()});
            return HeldEnd{std::move(reply), std::chrono::steady_clock::now() - sent};
        }));
    }
    int flood_ends = 0;
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (flood_ends < FLOODERS && std::chrono::steady_clock::now() < patience) {
        flood_ends += static_cast<int>(
            std::ranges::count(server.TakeCalls(), std::string("IngameEnd"), &LocalServer::SeenCall::api));
        std::this_thread::yield();
    }
    ASSERT_EQ(flood_ends, FLOODERS);

    // The honest player's end comes after them all, and is held until its battle is decided.
    std::future<Json> honest = std::async(std::launch::async, [&] { return End(players[0]); });
    EXPECT_EQ(honest.wait_for(std::chrono::seconds(2)), std::future_status::timeout) << "it was told at once";
    for (const std::future<HeldEnd>& held : flood)
        EXPECT_EQ(held.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "every flooder is held too";
    ASSERT_EQ(End(players[1])["result_code"].AsString(), "S0000");
    const Json winner = honest.get();
    ASSERT_EQ(winner["result_code"].AsString(), "S0000") << winner.Dump();
    EXPECT_EQ(winner["result"]["now_rank_total_point"].AsInt32(), 1030);

    // Each flood's own battle decides its end, whose answer tells it, unless the end was held its whole time first: a
    // machine slow enough takes longer than that over the forty battles, and the end is then answered as it stands.
    for (int i = 0; i < FLOODERS; ++i) {
        const Json decided = End(pairs[i][1], FIRST_FLOOD_ROOM + i, {pairs[i].begin(), pairs[i].end()});
        EXPECT_EQ(decided["result_code"].AsString(), "S0000") << i << ": " << decided.Dump();
    }
    for (std::future<HeldEnd>& future : flood) {
        const HeldEnd held = future.get();
        if (held.reply["result_code"].AsString() == "E1092") {
            EXPECT_GE(held.held.count(), Api::Judge::ENDS_HELD_SECONDS) << "answered before its battle was decided";
        } else {
            EXPECT_EQ(held.reply["result_code"].AsString(), "S0000") << held.reply.Dump();
        }
    }
}

/// The same players, none of whom has started yet: the server decides their battles on its own, as time passes.
class ServerRankedDeadlines : public ServerRankedEnds {
protected:
    void SetUp() override {
        SignUp();
        for (int as : {0, 1}) ASSERT_EQ(Start(players[as])["result_code"].AsString(), "S0000");
    }

    /// Long enough for the server to have looked at its battles, which it does every moment whether or not anybody
    /// calls.
    static void LetTheServerLook() { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); }

    /// The player's rating in the week's league, as the league's ranking lists it; 0 for none.
    int RatingOf(const Player& player) {
        const Json reply = PostAs(
            server, "RankingList", players[2],
            Json::MakeObject({{"rankstadium_type_id", 10000}, {"league_type_id", 71}, {"ranking_extract_type", 1}}));
        for (const Json& user : reply["result"]["user_list"].Items()) {
            if (user["user_id"].AsInt64() == player.user_id) return user["rating"].AsInt32();
        }
        return 0;
    }
};

TEST_F(ServerRankedDeadlines, AGameClosedInTheBattlesFirstSecondsHasLeftItThenThoughTheRoomsSawNoBattle) {
    server.PassTime(TimeSpan::FromSeconds(2));
    Leave(1);
    LetTheServerLook();
    server.PassTime(TimeSpan::FromSeconds(Api::Judge::LEAST_FIGHT_SECONDS));
    const Json stayed = End(players[0]);
    ASSERT_EQ(stayed["result_code"].AsString(), "S0000") << stayed.Dump();
    EXPECT_EQ(stayed["result"]["now_rank_total_point"].AsInt32(), 1000) << "a battle that nobody fought pays nothing";
    EXPECT_EQ(stayed["result"]["acquired_gold_num"].AsInt32(), 0);
}

TEST_F(ServerRankedDeadlines, ABattleIsDecidedAtItsDeadlineForEveryMemberWithoutAnyCall) {
    server.PassTime(TimeSpan::FromSeconds(Api::Judge::LEAST_FIGHT_SECONDS));
    // The first ends, and is held while the other, still in the room, never ends.
    std::future<Json> first = std::async(std::launch::async, [&] { return End(players[0]); });
    EXPECT_EQ(first.wait_for(std::chrono::seconds(2)), std::future_status::timeout);
    server.PassTime(TimeSpan::FromSeconds(Api::Judge::LONGEST_BATTLE_SECONDS));
    ASSERT_EQ(first.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the deadline answers it";
    const Json winner = first.get();
    ASSERT_EQ(winner["result_code"].AsString(), "S0000") << winner.Dump();
    EXPECT_EQ(winner["result"]["now_rank_total_point"].AsInt32(), 1030);
    EXPECT_EQ(RatingOf(players[0]), 1030);
    EXPECT_EQ(RatingOf(players[1]), 980) << "the silent one's standing holds the battle as well";
}

} // namespace
