#pragma once

// Players of ranked battles, each in a process of its own: accounts that the server's store has brought to the
// rank that opens the rank stadium or the convention, their way from home to a matching, and what the store keeps
// of their standings.

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "multi/MultiPlay.h"
#include "schema/AppDataUtil.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Player.h"
#include "server/api/RankedJudge.h"

namespace multi {

/// The player rank at which the conventions open.
constexpr int CONVENTION_RANK = 5;
/// The player rank at which the rank stadium opens.
constexpr int RANK_STADIUM_RANK = 3;
/// The first qualifier of the convention that the server runs, and a morning of its days in the server's zone.
constexpr char FIRST_QUALIFIER_NAME[] = "Tidewater First Qualifier";
constexpr char FIRST_QUALIFIER_MORNING[] = "2027-01-06 10:00:00";

/// A moment of the server's own time zone, as the server's clock takes it, in UTC.
inline DateTime ServerLocal(std::string_view local) {
    return AppDataUtil::GetDateTimeFrom(local) - AppDataConst::SERVER_TIME_ZONE;
}

/// A ranked fight that has lasted long enough to count: one that a player leaves sooner counts for nothing to the
/// others.
inline bool HasFoughtLongEnough(const Json& state) {
    return GetPhase(state) == "Main" && state["battle"]["clock"].AsReal() > Api::Judge::LEAST_FIGHT_SECONDS;
}

/// From home to the regular rank stadium's home.
inline ::testing::AssertionResult EnterRegularHome(PlayerProcess& player) {
    return player.Do({"tap Stadium", "wait-object RankStudiumBaseMenuItem(Clone)",
                      "tap RankStudiumBaseMenuItem(Clone)/Face", "wait-text Bronze I League"});
}

/// Whether the game has sent the end of its ranked battle: it sends it from the battle's last section, and stays there
/// until the end is answered, then goes on to its result.
inline bool HasSentItsEnd(const Json& state) {
    const Json& section = state["battle"]["section"];
    return IsInResult(state) || (section.IsString() && section.AsString() == "ToResult");
}

/// Whether the server answered the player's end at once, and held none back for the others' (a held one waits
/// `Api::Judge::ENDS_HELD_SECONDS`): the game's wait from its end to its result, which the test measures from its
/// end's sending at the soonest.
inline ::testing::AssertionResult IsEndAnsweredAtOnce(PlayerProcess& player) {
    if (::testing::AssertionResult sent = player.WaitState(&HasSentItsEnd, "the end", 60); !sent) return sent;
    const auto sent = std::chrono::steady_clock::now();
    if (::testing::AssertionResult result = player.WaitState(&IsInResult, "the result", 60); !result) return result;
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - sent;
    if (waited.count() < Api::Judge::ENDS_HELD_SECONDS - 2) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << player.GetName() << "'s end was held for the others: its result came "
                                         << waited.count() << " s after it";
}

/// A number as the game shows it, without the separators of its thousands.
inline std::string WithoutSeparators(std::string shown) {
    std::erase(shown, ',');
    return shown;
}

/// Changes what the server keeps while it runs and its players play on, as another program on its machine may: the
/// store's file takes one change at a time, and each waits for the other.
inline void EditRunningStore(ServerProcess& server, const std::function<void(Store&)>& edit) {
    Store store(server.GetDataFolder() / "private" / "server.db");
    store.Transact([&] { edit(store); });
}

/// Reads or changes what the server keeps, with the server stopped for the while.
inline void EditStore(ServerProcess& server, const std::function<void(Store&)>& edit) {
    server.Kill();
    EditRunningStore(server, edit);
    server.Start();
}

/// The player's standing in a ranked type, as the server keeps it: its rows in "rank_standing".
inline Json::List GetStandings(Store& store, int64_t user_id) {
    return store.GetRows(user_id, "rank_standing");
}

/// Players whose accounts have reached a player rank: each makes its account by the first start, the store then
/// gives it the rank, and its game starts again, at home.
class RankedPlayers {
public:
    RankedPlayers(ServerProcess& server, std::vector<std::string> names) : m_server(server) {
        for (std::string& name : names) m_games.push_back(std::make_unique<PlayerProcess>(server, std::move(name)));
        m_first_games.resize(m_games.size());
    }

    size_t size() const { return m_games.size(); }
    PlayerProcess& operator[](size_t player) { return *m_games.at(player); }
    int64_t GetUserId(size_t player) const { return m_user_ids.at(player); }
    /// The name that the game gave the player's account, as the others see it.
    const std::string& GetPlayerName(size_t player) const { return m_player_names.at(player); }

    /// Every player's first start side by side, then the rank, then each game again at home.
    ::testing::AssertionResult ReachRank(int rank) {
        for (auto& game : m_games) game->Send(FIRST_START);
        for (auto& game : m_games) {
            if (::testing::AssertionResult done = game->Await(FIRST_START, 180); !done) return done;
            m_user_ids.push_back(game->State()["menus"]["user_id"].AsInt64());
            if (m_user_ids.back() == 0) return ::testing::AssertionFailure() << game->GetName() << " has no account";
        }
        for (auto& game : m_games) game->Kill();
        const DateTime now = m_server.GetUtcNow();
        EditStore(m_server, [&](Store& store) {
            for (const int64_t user_id : m_user_ids) {
                Player player(store, user_id, now);
                const Json user = player.GetUserData();
                m_player_names.push_back(user["player_name"].AsString());
                player.Update(AppTableNameDef::USER_DATA, user, {{"player_level", rank}});
            }
        });
        for (size_t player = 0; player < m_games.size(); ++player) StartAgain(player);
        for (size_t player = 0; player < m_games.size(); ++player) {
            if (::testing::AssertionResult home = AwaitHome(player); !home) return home;
        }
        return ::testing::AssertionSuccess();
    }

    /// Starts the game of that player again, on its profile, and waits for its home.
    ::testing::AssertionResult Restart(size_t player) {
        StartAgain(player);
        return AwaitHome(player);
    }

    /// Starts the game of that player again without waiting; `AwaitHome` then waits for it.
    void StartAgain(size_t player) {
        std::unique_ptr<PlayerProcess>& game = m_games.at(player);
        game->Kill();
        // The profile lives in the folder of the player's first game, which is kept for it.
        if (!m_first_games[player]) m_first_games[player] = std::move(game);
        game = std::make_unique<PlayerProcess>(m_server, m_first_games[player]->GetName(), *m_first_games[player]);
        for (const char* line : HOME_AGAIN) game->Send(line);
    }
    ::testing::AssertionResult AwaitHome(size_t player) {
        PlayerProcess& game = *m_games.at(player);
        for (const char* line : HOME_AGAIN) {
            if (::testing::AssertionResult done = game.Await(line, 120); !done) return done;
        }
        // The server that started again may have newer tables, which the game offers to download first.
        if (::testing::AssertionResult on = game.WaitState(
                [](const Json& state) {
                    return IsInRoom(state, "Home") || state["menus"]["message"]["ready"].AsBool();
                },
                "the home or the offer of a download", 120);
            !on) {
            return on;
        }
        if (!IsInRoom(game.GetLastState(), "Home")) {
            if (::testing::AssertionResult taken = game.Do("tap Slot0"); !taken) return taken;
        }
        // Each start of the game shows the news once; a start on the same day brings no login bonus.
        return game.Do({"wait-text spring cup", "tap Close", "wait-text Rank Stadium"}, 120);
    }

private:
    /// From the title of a game started again to its home.
    static constexpr const char* HOME_AGAIN[] = {"wait-object TouchStart", "tap Start"};

    ServerProcess& m_server;
    std::vector<std::unique_ptr<PlayerProcess>> m_games;
    /// The first game of each player once it was started again.
    std::vector<std::unique_ptr<PlayerProcess>> m_first_games;
    std::vector<int64_t> m_user_ids;
    std::vector<std::string> m_player_names;
};

/// The stock that the player's own team has left, as its game shows it.
inline int GetOwnStock(const Json& state) {
    const Json* own = FindTeam(state, GetOwnTeam(state));
    return own ? (*own)["stock"].AsInt32() : -1;
}

/// The ranking of a result, once its plates have come in: whether any plate shows the mark of a team that left or
/// gave up, its place's X, with a screenshot of it under that name.
inline bool ShowsALeaverOnItsRanking(PlayerProcess& player, const std::string& screenshot) {
    const std::filesystem::path shots = GetInstallFolder() / "screenshots";
    EXPECT_TRUE(player.Do({"wait-object Ranking/Next", "frames 210", "screenshot " + (shots / screenshot).string()}));
    const Json dump = player.Dump();
    return std::ranges::any_of(dump["objects"].Items(), [](const Json& shown) {
        return shown["path"].AsString().ends_with("/Face/Rank") && shown["sprite"].IsString() &&
               shown["sprite"].AsString() == "rank_out";
    });
}

/// Waits for the player's result; `marked` says whether its HUD showed that team "DISQUALIFIED" on the way.
inline ::testing::AssertionResult AwaitTheResultWatching(PlayerProcess& player, int team, bool& marked) {
    return player.WaitState(
        [&](const Json& state) {
            marked = marked || IsDisqualified(team)(state);
            return IsInResult(state);
        },
        "the result", 120);
}

/// The best stock that another team than the player's own has left, as its game shows it.
inline int GetBestOtherStock(const Json& state) {
    int best = 0;
    for (const Json& team : state["battle"]["teams"].Items()) {
        if (team["team"].AsInt32() != GetOwnTeam(state)) best = std::max(best, team["stock"].AsInt32());
    }
    return best;
}

/// Two players in their fight: the winner's computer fights until both games show the loser a stock behind it, and
/// the winner's player takes the fight back from it as its fighter stands: one taken back in a leap or a dash may
/// carry on over the stage's edge and fall, and with their stocks level the clock brings a sudden death, not the
/// winner's win.
inline ::testing::AssertionResult PutTheLoserAStockBehind(PlayerProcess& winner, PlayerProcess& loser) {
    if (::testing::AssertionResult automatic = winner.Do("tap ButtonAuto"); !automatic) return automatic;
    const auto behind = [](const Json& state) { return GetOwnStock(state) < GetBestOtherStock(state); };
    const auto ahead = [](const Json& state) {
        const Json* own = FindTeam(state, GetOwnTeam(state));
        if (!own || GetOwnStock(state) <= GetBestOtherStock(state)) return false;
        const auto& members = (*own)["members"].Items();
        const auto active = static_cast<size_t>((*own)["active"].AsInt32());
        return active < members.size() && members[active]["state"].AsString() == "idle";
    };
    if (::testing::AssertionResult lost = loser.WaitState(behind, "the loser a stock behind", 150); !lost) return lost;
    if (::testing::AssertionResult won = winner.WaitState(ahead, "the winner standing a stock ahead", 60); !won)
        return won;
    return winner.Do("tap ButtonAuto");
}

/// Two players in their fight: the winner's computer puts the loser a stock behind (`PutTheLoserAStockBehind`), and
/// then neither fights until the clock ends the fight. The winner's game stands still, as a busy machine stops a game,
/// from just before its own time up until the loser's window has been closed 0.2 s after the loser's own time up: its
/// clock stands behind the loser's when the loser goes, however the two clocks stood apart. The loser's state at its
/// time up, in `at_time_up`.
inline ::testing::AssertionResult CloseTheLoserOnItsTimeUpWhileTheWinnerStandsStill(PlayerProcess& winner,
                                                                                    PlayerProcess& loser,
                                                                                    Json& at_time_up) {
    const int stock = GetOwnStock(loser.State());
    if (stock < 2) return ::testing::AssertionFailure() << "the loser starts with " << stock << " stock";
    if (::testing::AssertionResult behind = PutTheLoserAStockBehind(winner, loser); !behind) return behind;
    const auto last_second = [](const Json& state) {
        return GetPhase(state) == "Main" && state["battle"]["time_left"].AsReal() < 1;
    };
    if (::testing::AssertionResult near = winner.WaitState(last_second, "the last second", 150); !near) return near;
    winner.Stall();
    ::testing::AssertionResult timed_up = loser.WaitState(
        [](const Json& state) { return state["battle"]["time_left"].AsReal() <= 0; }, "the time up", 30);
    if (timed_up) {
        at_time_up = loser.GetLastState();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (!loser.Close(20)) timed_up = ::testing::AssertionFailure() << "the loser's game would not close";
    }
    winner.Resume();
    if (timed_up && GetOwnStock(at_time_up) >= GetBestOtherStock(at_time_up))
        return ::testing::AssertionFailure() << "the loser was level at its time up: " << at_time_up.Dump();
    return timed_up;
}

/// The winner of a knock-out, and its team.
struct KnockOut {
    size_t winner = 0;
    int team = -1;
};

/// Two players in their fight, the first's computer against a second who stands still, as two computers may fight
/// to the time up: the window of the one whose HUD first shows the other's last stock fallen is closed 0.19 s after,
/// while the other's game still shows its own knock-out. Teams that its HUD shows disqualified are out already.
inline ::testing::AssertionResult CloseTheWinnerAsTheLastStockFalls(PlayerProcess& first, PlayerProcess& second,
                                                                    KnockOut& knock_out) {
    PlayerProcess* const players[] = {&first, &second};
    if (::testing::AssertionResult automatic = first.Do("tap ButtonAuto"); !automatic) return automatic;
    const Patience fight = first.Wait(300);
    while (!fight.IsOver()) {
        for (const size_t i : {0, 1}) {
            const Json state = players[i]->State();
            const int own = GetOwnTeam(state);
            const auto& teams = state["battle"]["teams"].Items();
            const bool others_out = std::ranges::all_of(teams, [own](const Json& team) {
                return team["team"].AsInt32() == own || team["stock"].AsInt32() == 0 || team["disqualified"].AsBool();
            });
            if (teams.size() >= 2 && others_out && GetOwnStock(state) > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(190));
                if (!players[i]->Close(20)) return ::testing::AssertionFailure() << "the winner's game would not close";
                knock_out = {.winner = i, .team = own};
                return ::testing::AssertionSuccess();
            }
            if (GetPhase(state) != "Main" || state["battle"]["time_left"].AsReal() <= 0)
                return ::testing::AssertionFailure() << "the fight ended with no knock-out: " << state.Dump();
        }
    }
    return ::testing::AssertionFailure() << "no knock-out in 300 s";
}

/// Every player goes from home to the home of the convention's qualifier that runs, each line at the same moment as the
/// others, and all press Battle together, as friends who count to three.
inline ::testing::AssertionResult PressBattleTogether(RankedPlayers& players, const std::string& qualifier) {
    const std::string lines[] = {"tap Convention", "wait-text " + qualifier, "wait-object Buttons/Battle",
                                 "tap Buttons/Battle"};
    for (const std::string& line : lines) {
        for (size_t i = 0; i < players.size(); ++i) players[i].Send(line);
        for (size_t i = 0; i < players.size(); ++i) {
            if (::testing::AssertionResult done = players[i].Await(line); !done) return done;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace multi
