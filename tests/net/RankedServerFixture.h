#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Files.h"
#include "engine/Application.h"
#include "schema/AppTableNameDef.h"
#include "server/Catalog.h"
#include "server/Store.h"
#include "server/api/Api.h"
#include "server/api/Ranked.h"

inline Json Fields(std::initializer_list<Json::Member> members) {
    return Json::MakeObject(Json::Map(members));
}

/// What the tests of the rank stadium's and the conventions' battles share: a server's store and catalog in a folder
/// of their own at a moment that a test may move, players signed up, and the realtime room that the players of
/// `room_players` sit in, as the realtime server would report it: without those who have left it, with any other
/// connections in it, and with the battle that its host started.
class RankedServerFixture : public testing::Test {
protected:
    struct Account {
        int64_t user_id = 0;
        std::string token;
        int client_id = 0;
    };

    /// A call's reply, with the battle that it awaits, if any, as the server learns it beside the reply.
    struct Reply : Json {
        std::optional<Api::AwaitedBattle> awaiting_others;
    };

    RankedServerFixture(DateTime start, int player_count, int first_client_id, int room_id, int room_kind)
        : now(start),
          store(folder.GetPath() / "server.db"),
          catalog(Application::GetContentFolder(), folder.GetPath(), store, now, {}),
          room_id(room_id),
          room_kind(room_kind) {
        for (int i = 0; i < player_count; ++i)
            players.push_back(SignUp("device-" + std::to_string(i), first_client_id + i));
    }

    Account SignUp(const std::string& device, int client_id) {
        const Json reply = Api::Answer("Login", Fields({{"uuid", device}, {"login_type", 2}}), store, catalog, now);
        EXPECT_EQ(reply["result_code"].AsString(), "S0000");
        return {reply["user_id"].AsInt64(), reply["token"].AsString(), client_id};
    }

    virtual Json ReportRoom(int64_t asked) const {
        if (asked != room_id || !room_known) return Json();
        Json members = Json::MakeArray();
        for (const int index : room_players) {
            if (std::ranges::find(left_room, index) == left_room.end())
                members.Append(Fields({{"client_id", players[index].client_id}, {"user_id", players[index].user_id}}));
        }
        for (const Json& other : other_connections.Items()) members.Append(other);
        Json room = Fields({{"ingame_type", room_kind}, {"made_by_matching", made_by_matching}, {"members", members}});
        if (battle_began) {
            Json fighters = Json::MakeArray();
            for (const int index : room_players) {
                Json fighter = Fields({{"client_id", players[index].client_id}, {"user_id", players[index].user_id}});
                if (const auto left = left_at.find(index); left != left_at.end()) {
                    fighter.Set("left_seconds", (left->second - *battle_began).TotalSeconds());
                    if (WentQuiet(index, left->second)) fighter.Set("went_quiet", true);
                }
                const auto loaded = loaded_at.find(index);
                if (!never_loaded.contains(index) && (loaded == loaded_at.end() || loaded->second <= now))
                    fighter.Set("frames", FramesOf(index));
                fighters.Append(std::move(fighter));
            }
            room.Set("battle", Fields({{"seconds", (now - *battle_began).TotalSeconds()}, {"members", fighters}}));
        }
        return room;
    }

    /// The frames of the battle that the rooms saw the player's game send: from its loading (the battle's start
    /// unless told otherwise), every step until its game left the room or stopped, and none while it stalled.
    Json FramesOf(int index) const {
        const auto seconds = [&](DateTime moment) { return (moment - *battle_began).TotalSeconds(); };
        const auto loaded = loaded_at.find(index);
        const double first = loaded == loaded_at.end() ? 0 : seconds(loaded->second);
        DateTime last = now;
        if (const auto left = left_at.find(index); left != left_at.end()) last = std::min(last, left->second);
        if (const auto stop = frames_stopped.find(index); stop != frames_stopped.end())
            last = std::min(last, stop->second);
        Json pauses = Json::MakeArray();
        if (const auto stall = stalls.find(index); stall != stalls.end() && stall->second.first < last) {
            const auto& [from, to] = stall->second;
            if (!to || *to >= last)
                last = from;
            else
                pauses.Append(Json::MakeArray({seconds(from), seconds(*to)}));
        }
        if (last < now) pauses.Append(Json::MakeArray({seconds(last), seconds(now)}));
        Json frames = Fields({{"first_seconds", first},
                              {"last_seconds", seconds(last)},
                              {"pauses", std::move(pauses)},
                              {"stock", StockOf(index)}});
        if (const auto out = clocks_out.find(index); out != clocks_out.end() && out->second <= last) {
            // What every player still in the room had left when this one's clock ran out.
            Json stocks = Json::MakeArray();
            for (const int other : room_players) {
                const auto left = left_at.find(other);
                if (left == left_at.end() || left->second > out->second)
                    stocks.Append(Fields({{"user_id", players[other].user_id}, {"stock", StockOf(other)}}));
            }
            frames.Set("clock_out", Fields({{"seconds", seconds(out->second)}, {"stocks", std::move(stocks)}}));
        }
        return frames;
    }

    /// Whether the rooms dropped the player's game for its silence when it left at that moment: it had stalled then.
    bool WentQuiet(int index, DateTime left) const {
        const auto stall = stalls.find(index);
        return stall != stalls.end() && stall->second.first < left &&
               (!stall->second.second || *stall->second.second >= left);
    }

    /// What the player's team had left by its last frame.
    int StockOf(int index) const {
        if (out_of_stock.contains(index)) return 0;
        const auto stock = stocks_left.find(index);
        return stock == stocks_left.end() ? 1 : stock->second;
    }

    /// The clock moves on by the shortest fight, as it does between a battle's start and its ends.
    void Fight() { now = now + TimeSpan::FromSeconds(Api::Judge::LEAST_FIGHT_SECONDS); }

    /// The games of those players close while the fight goes on: the server's look sees them go, and the others'
    /// games, whose fight their going ends, end it after the finish that every game shows.
    void CloseMidFight(const std::vector<int>& closing) {
        for (const int index : closing) {
            left_room.push_back(index);
            left_at.emplace(index, now);
        }
        DecideDue();
        now = now + TimeSpan::FromSeconds(Api::Judge::FINISH_SECONDS + 0.5);
    }

    /// The ends of the players `enders`, made in that order by `end`; an end that the server held back for the
    /// others' is made again after the last, as the server asks again. The replies, in that order, each still
    /// awaiting the others if it does even then.
    std::vector<Reply> EndInTurn(const std::vector<int>& enders, const std::function<Reply(int as)>& end) {
        std::vector<Reply> replies;
        for (const int as : enders) replies.push_back(end(as));
        for (size_t i = 0; i < enders.size(); ++i) {
            if (replies[i].awaiting_others) replies[i] = end(enders[i]);
        }
        return replies;
    }

    /// A call answered at `now`; one that its game sent at `sent_at` waited for its turn until then.
    Reply Call(std::string_view api, Json params, int as = 0, std::optional<DateTime> sent_at = std::nullopt) {
        params.Set("user_id", players[as].user_id);
        params.Set("token", players[as].token);
        params.Set("ignore_dl_chk", 1);
        Api::Answered answered = Api::AnswerCall(
            api, params, store, catalog, now, [this](int64_t id) { return ReportRoom(id); }, {}, {.sent_at = sent_at});
        return Reply{std::move(answered.reply), answered.awaiting_others};
    }

    /// An IngameStart from the room, of a game of that kind, with the fields that say where it counts: a league's row
    /// or a convention's race.
    Json StartWith(int as, int kind, Json::Map where, int room, std::optional<DateTime> sent_at = std::nullopt) {
        Json::Map fields{{"ingame_type", kind}, {"client_id", players[as].client_id}, {"room_id", room}};
        fields.insert(fields.end(), where.begin(), where.end());
        fields.emplace_back("setting_param", Json::MakeObject());
        return Call("IngameStart", Json::MakeObject(std::move(fields)), as, sent_at);
    }

    /// The server's own look at its ranked battles, which it takes every moment whether or not anybody calls.
    std::vector<int64_t> DecideDue() {
        return Api::DecideDueBattles(store, catalog, now, [this](int64_t id) { return ReportRoom(id); }).decided;
    }

    /// An end's "result_param" with the players' places, in the order of `room_players`.
    Json ResultWithPlaces(const std::vector<int>& places) const {
        Json users = Json::MakeArray();
        for (size_t i = 0; i < room_players.size(); ++i) {
            const Account& account = players[room_players[i]];
            users.Append(Fields(
                {{"user_id", account.user_id}, {"client_id", account.client_id}, {"result_rank", places.at(i)}}));
        }
        return Fields({{"is_no_damage", 0}, {"chara_list", Json::MakeArray()}, {"user_list", users}});
    }

    /// An IngameEnd of that in-game type from the room.
    Reply EndWith(int as, Json result, int kind, int code, std::optional<DateTime> sent_at = std::nullopt) {
        return Call("IngameEnd",
                    Fields({{"ingame_type", kind},
                            {"ingame_end_code", code},
                            {"client_id", players[as].client_id},
                            {"room_id", room_id},
                            {"result_param", std::move(result)}}),
                    as, sent_at);
    }

    Json User(int as) { return store.GetRows(players[as].user_id, AppTableNameDef::USER_DATA).at(0); }

    /// Standings of `weeks` closed weeks before the fixture's, `per_week` of them in each, of players who have no
    /// account here, as an older store holds them: rows of `table` with the `ranking` columns and the week in
    /// `cycle_column`, and a row of `closed_table` for each week. The standings' ids.
    std::vector<int64_t> AddClosedWeeks(const std::string& table, const std::string& closed_table,
                                        const Json::Map& ranking, const std::string& cycle_column, int weeks,
                                        int per_week) {
        std::vector<int64_t> ids;
        store.Transact([&] {
            for (int week = 1; week <= weeks; ++week) {
                Json::Map closed = ranking;
                closed.emplace_back(cycle_column, (now - TimeSpan::FromDays(7 * week)).ToString());
                for (int i = 0; i < per_week; ++i) {
                    Json::Map standing = closed;
                    standing.emplace_back("score", 1000 + i % 97);
                    ids.push_back(store.AddRow(1'000'000 + i, table, Json::MakeObject(standing)));
                }
                store.AddRow(Store::SERVER_ROWS, closed_table, Json::MakeObject(closed));
            }
        });
        return ids;
    }

    /// The fastest of a few runs of `work`, in seconds.
    /// How much longer than beside nothing calls beside many past weeks' rows may take, and still be judged to read
    /// only their own week: wide enough for a loaded machine and the sanitizers, where reading every week's rows took
    /// a thousand times as long.
    static constexpr double LIKE_NONE = 5;
    static constexpr double LIKE_NONE_SLACK = 0.05;

    static double Fastest(const std::function<void()>& work) {
        double fastest = 1e9;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            work();
            fastest =
                std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return fastest;
    }

    static std::string Code(const Json& reply) { return reply["result_code"].AsString(); }

    TemporaryFolder folder;
    DateTime now;
    Store store;
    Catalog catalog;
    std::vector<Account> players;
    std::vector<int> room_players = {0, 1};
    /// Of `room_players`, those no longer in the room.
    std::vector<int> left_room;
    /// When the realtime server saw those of them go whose going its battle's record tells.
    std::map<int, DateTime> left_at;
    /// When the games of those of them sent their first frames of the battle, having loaded it, where that was after
    /// the battle began.
    std::map<int, DateTime> loaded_at;
    /// Those of them whose games sent no frame of the battle: they never loaded it.
    std::set<int> never_loaded;
    /// When the games of those of them stopped sending frames of the battle, where that was before they went.
    std::map<int, DateTime> frames_stopped;
    /// Those of them whose last frames said that their teams had no stock left.
    std::set<int> out_of_stock;
    /// What the teams of those of them had left, where it was other than one stock.
    std::map<int, int> stocks_left;
    /// When the battle clocks of those of them ran out, as their frames said.
    std::map<int, DateTime> clocks_out;
    /// When the games of those of them stalled, sending no frames, and when they went on, if they did.
    std::map<int, std::pair<DateTime, std::optional<DateTime>>> stalls;
    /// Members of the room besides the players: `client_id` and `user_id` (0 for a connection without an account).
    Json other_connections = Json::MakeArray();
    /// Whether the realtime server knows the room: one that started again since knows none of the earlier ones.
    bool room_known = true;
    /// Whether the realtime server's automatic matching made the room for its kind.
    bool made_by_matching = true;
    /// When the room's host started its battle, as the realtime server saw it.
    std::optional<DateTime> battle_began;
    int room_id;
    int room_kind;
};
