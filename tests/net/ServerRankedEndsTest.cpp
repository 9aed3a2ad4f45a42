// The local server holds a ranked battle's end back until the battle's other player has ended it too, so that each
// result screen hears the battle as the server decided it.

#include <future>

#include "net/HttpTest.h"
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

TEST(ServerRankedEnds, AnEndIsAnsweredOnceTheOtherPlayerHasEndedTheBattleAndTellsWhatTheServerDecided) {
    LocalServer server;
    server.PassTime(LEAGUE_OPEN - Clock::GetUtcNow());
    std::vector<Player> players;
    for (const char* device : {"device-a", "device-b"}) {
        const Json login = Post(server, "Login", Json::MakeObject({{"uuid", device}, {"login_type", 2}}));
        ASSERT_EQ(login["result_code"].AsString(), "S0000");
        players.push_back(
            {login["user_id"].AsInt64(), login["token"].AsString(), static_cast<int>(players.size()) + 10});
    }
    Json members = Json::MakeArray();
    for (const Player& player : players)
        members.Append(Json::MakeObject({{"client_id", player.client_id}, {"user_id", player.user_id}}));
    server->SetRoomSource([members](int64_t room_id) {
        return room_id == ROOM ? Json::MakeObject({{"ingame_type", REGULAR}, {"members", members}}) : Json();
    });

    for (const Player& player : players) {
        const Json start = PostAs(server, "IngameStart", player,
                                  Json::MakeObject({{"ingame_type", REGULAR},
                                                    {"client_id", player.client_id},
                                                    {"room_id", ROOM},
                                                    {"rankstadium_id", BRONZE1_ROW},
                                                    {"setting_param", Json::MakeObject()}}));
        ASSERT_EQ(start["result_code"].AsString(), "S0000") << start.Dump();
    }
    server.PassTime(TimeSpan::FromSeconds(Api::Judge::LEAST_FIGHT_SECONDS));

    // Both say that the first won.
    Json users = Json::MakeArray();
    for (size_t i = 0; i < players.size(); ++i) {
        users.Append(Json::MakeObject(
            {{"user_id", players[i].user_id}, {"client_id", players[i].client_id}, {"result_rank", int(i) + 1}}));
    }
    const auto end = [&](const Player& player) {
        return PostAs(
            server, "IngameEnd", player,
            Json::MakeObject(
                {{"ingame_type", REGULAR},
                 {"ingame_end_code", 201},
                 {"client_id", player.client_id},
                 {"room_id", ROOM},
                 {"result_param",
                  Json::MakeObject({{"is_no_damage", 0}, {"chara_list", Json::MakeArray()}, {"user_list", users}})}}));
    };
    std::future<Json> first = std::async(std::launch::async, [&] { return end(players[0]); });
    // However long the first waits, it is not answered before the other has ended.
    EXPECT_EQ(first.wait_for(std::chrono::seconds(2)), std::future_status::timeout);
    const Json second = end(players[1]);
    ASSERT_EQ(second["result_code"].AsString(), "S0000") << second.Dump();
    EXPECT_EQ(second["result"]["now_rank_total_point"].AsInt32(), 980);

    const Json winner = first.get();
    ASSERT_EQ(winner["result_code"].AsString(), "S0000") << winner.Dump();
    EXPECT_EQ(winner.Find(Api::AWAITING_OTHERS), nullptr);
    EXPECT_EQ(winner["result"]["now_rank_total_point"].AsInt32(), 1030);
    EXPECT_EQ(winner["result"]["acquired_gold_num"].AsInt32(), 300);
    EXPECT_EQ(winner["result"]["now_rank_no"].AsInt32(), 1);
    // Its reply carries its own rows, as every end's does.
    EXPECT_NE(winner["result"].Find("op_logs"), nullptr);
}

} // namespace
