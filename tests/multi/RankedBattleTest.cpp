// Ranked battles of the rank stadium between players, each in a process of its own on one server: the matching that
// seats them together, the fight, the server's judgement and what the store keeps of it.

#include <array>
#include <chrono>
#include <set>
#include <thread>

#include "base/ClientSettings.h"
#include "base/Format.h"
#include "engine/net/WebRequest.h"
#include "multi/RankedPlay.h"
#include "schema/WireCipher.h"
#include "server/api/Api.h"

namespace {

using namespace multi;

/// A Sunday morning: the week's league is open, and so are the day's hours; the league closes that night.
const DateTime LEAGUE_OPEN = ServerLocal("2027-03-07 10:00:00");

/// The step of the ranked matching that shows, or empty.
std::string GetMatching(const Json& state) {
    const Json& status = state["menus"]["matching"]["status"];
    return status.IsString() ? status.AsString() : "";
}

bool IsWaitingAlone(const Json& state) {
    return GetMatching(state) == "Matching" && state["network"]["members"].AsInt32() == 1;
}

/// Whether the matching has handed the game over to its battle: it starts it, or the battle's room is coming or up.
bool IsHandedToTheBattle(const Json& state) {
    static constexpr std::array<std::string_view, 4> HANDING_OVER{"TransBattle", "ReqIngameStart", "SendMemberFollow",
                                                                  "TransBattleEnd"};
    const Json& change = state["room_change"]["to"];
    return std::ranges::find(HANDING_OVER, GetMatching(state)) != HANDING_OVER.end() || IsInRoom(state, "Battle") ||
           (change.IsString() && change.AsString() == "Battle");
}

bool CanCancel(const Json& state) {
    return state["menus"]["matching"]["can_cancel"].AsBool();
}

/// What a lone player is told when nobody came to its room.
constexpr char NO_OPPONENT[] = "No opponent could be found";

/// The rank stadium's home is up and takes taps.
::testing::AssertionResult BackAtTheHome(PlayerProcess& player) {
    return player.Do({"wait-object Buttons/Battle", "wait-text Bronze I League"});
}

/// A lone player's matching ends in the message that nobody came, and leads back to the home.
::testing::AssertionResult SentHomeAlone(PlayerProcess& player) {
    if (::testing::AssertionResult told = player.Do({"wait-text " + std::string(NO_OPPONENT), "tap Slot0"}, 120);
        !told) {
        return told;
    }
    return BackAtTheHome(player);
}

/// The rank stadium's standing of each player in the store, by user id.
std::map<int64_t, Json> ReadStandings(ServerProcess& server, const std::vector<int64_t>& user_ids) {
    std::map<int64_t, Json> standings;
    EditStore(server, [&](Store& store) {
        for (const int64_t user_id : user_ids) {
            const Json::List rows = GetStandings(store, user_id);
            standings[user_id] = rows.empty() ? Json() : rows.front();
        }
    });
    return standings;
}

/// The place of the player's own team in the result, which its rating follows: the teams stand in the order in
/// which they lost, the last first (those still standing at the end lose then, later for each stock left), and a
/// tie goes to the lower team. A team that scored more may still stand lower.
int GetOwnPlace(const Json& state) {
    const int own = GetOwnTeam(state);
    const Json* own_team = FindTeam(state, own);
    if (!own_team) return 0;
    const int64_t own_time = (*own_team)["lose_time"].AsInt64();
    int place = 1;
    for (const Json& other : state["battle"]["teams"].Items()) {
        const int team = other["team"].AsInt32();
        const int64_t time = other["lose_time"].AsInt64();
        if (team != own && (time > own_time || (time == own_time && team < own))) ++place;
    }
    return place;
}

/// Whether the player has a battle that the server holds open.
bool HasOpenBattle(Store& store, int64_t user_id) {
    return !store.GetRows(user_id, "open_battle").empty();
}

/// What a player was told of its standing on the result's points page.
struct ToldStanding {
    std::string rating;
    std::string place;
};

/// Once the fight has begun, the computer plays it for every player.
::testing::AssertionResult HandToTheComputer(const std::vector<PlayerProcess*>& players) {
    if (::testing::AssertionResult fighting = AllWait(
            players, [](const Json& state) { return GetPhase(state) == "Main"; }, "the fight", 120);
        !fighting) {
        return fighting;
    }
    for (PlayerProcess* player : players) {
        if (::testing::AssertionResult automatic = player->Do("tap ButtonAuto"); !automatic) return automatic;
    }
    return ::testing::AssertionSuccess();
}

/// The fight, with the computer playing for every player, up to the result.
::testing::AssertionResult FightOnAuto(const std::vector<PlayerProcess*>& players) {
    if (::testing::AssertionResult automatic = HandToTheComputer(players); !automatic) return automatic;
    return AllWait(players, &IsInResult, "the result", 300);
}

/// The result's pages, from the ranking to the rewards, and back to the rank stadium's home; with what the points
/// page told, and `heard` with the text of each message over it.
::testing::AssertionResult LeaveResult(PlayerProcess& player, ToldStanding& told,
                                       const std::function<void(const std::string& text)>& heard = nullptr) {
    if (::testing::AssertionResult points = player.TapUntil("Ranking/Next", "Points/Base/TotalRating/Value"); !points) {
        return points;
    }
    // The points have counted up once the page takes its button.
    const auto read = [&](const Json& dump) {
        told = {WithoutSeparators(PlayerProcess::GetShownText(dump, "Points/Base/TotalRating/Value")),
                PlayerProcess::GetShownText(dump, "Points/Base/Place/After/Value")};
    };
    if (::testing::AssertionResult rewards =
            player.TapUntil("Points/Next", "Rewards/Next", read, PlayerProcess::DEFAULT_PATIENCE, heard);
        !rewards)
        return rewards;
    if (::testing::AssertionResult home = player.TapUntil("Rewards/Next", "Buttons/Battle"); !home) return home;
    return player.Do("wait-text Bronze I League");
}

TEST(RankedBattle, TwoAreMatchedFightAtTheDeadlineAgreeAndAreNotMatchedAgainAfterwards) {
    ServerProcess server({}, LEAGUE_OPEN);
    RankedPlayers players(server, {"first", "second"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(EnterRegularHome(players[i]));
    for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(players[i].Do("tap Buttons/Battle"));

    // Both are in one room, and its host waits for more until the deadline; the first matching of a run may be
    // cancelled at once.
    const auto both_waiting = [](const Json& state) {
        return GetMatching(state) == "Matching" && state["network"]["members"].AsInt32() == 2;
    };
    for (size_t i = 0; i < players.size(); ++i) {
        ASSERT_TRUE(players[i].WaitState(both_waiting, "the opponent in the room"));
        EXPECT_TRUE(CanCancel(players[i].GetLastState()));
    }
    EXPECT_NE(players[0].GetLastState()["network"]["is_host"].AsBool(),
              players[1].GetLastState()["network"]["is_host"].AsBool());
    ASSERT_TRUE(FightOnAuto({&players[0], &players[1]}));
    ASSERT_TRUE(WaitAgreement({&players[0], &players[1]}, "the ranking"));
    std::map<int64_t, int> places;
    for (size_t i = 0; i < players.size(); ++i) places[players.GetUserId(i)] = GetOwnPlace(players[i].State());

    std::vector<ToldStanding> told(players.size());
    for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(LeaveResult(players[i], told[i]));
    const std::map<int64_t, Json> standings = ReadStandings(server, {players.GetUserId(0), players.GetUserId(1)});
    for (size_t i = 0; i < players.size(); ++i) {
        const Json& standing = standings.at(players.GetUserId(i));
        ASSERT_TRUE(standing.IsObject()) << players[i].GetName() << " has no standing";
        EXPECT_EQ(std::to_string(standing["score"].AsInt32()), told[i].rating) << players[i].GetName();
    }
    // The winner's rating is the higher.
    const int64_t winner = places.at(players.GetUserId(0)) == 1 ? players.GetUserId(0) : players.GetUserId(1);
    const int64_t loser = winner == players.GetUserId(0) ? players.GetUserId(1) : players.GetUserId(0);
    EXPECT_EQ(places.at(winner), 1);
    EXPECT_EQ(places.at(loser), 2);
    EXPECT_GT(standings.at(winner)["score"].AsInt32(), standings.at(loser)["score"].AsInt32());

    // The server started again; the games find their homes as they left them.
    for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(BackAtTheHome(players[i]));

    // Searching again together, each is left alone: they have just met. The second matching of a run may still be
    // cancelled at once, as no matching was cancelled yet.
    for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(players[i].Do("tap Buttons/Battle"));
    for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(players[i].WaitState(&IsWaitingAlone, "a room alone"));
    for (size_t i = 0; i < players.size(); ++i) {
        ASSERT_TRUE(players[i].State()["network"]["members"].AsInt32() == 1) << players[i].GetName();
    }
    ASSERT_TRUE(CanCancel(players[0].GetLastState()));
    ASSERT_TRUE(players[0].Do("tap Cancel"));
    ASSERT_TRUE(BackAtTheHome(players[0]));

    // After a cancel, the next matching may be cancelled only a while later: waiting for it, the button comes on.
    ASSERT_TRUE(players[0].Do("tap Buttons/Battle"));
    ASSERT_TRUE(players[0].WaitState(&IsWaitingAlone, "a room alone"));
    EXPECT_FALSE(CanCancel(players[0].GetLastState()));
    ASSERT_TRUE(players[0].WaitState(&CanCancel, "the cancel"));
    EXPECT_EQ(GetMatching(players[0].GetLastState()), "Matching");
    ASSERT_TRUE(players[0].Do("tap Cancel"));
    ASSERT_TRUE(BackAtTheHome(players[0]));

    // The other one, alone to the deadline all the while, is told so and goes back to its home.
    ASSERT_TRUE(SentHomeAlone(players[1]));
}

TEST(RankedBattle, TwoWhoPressBattleTogetherAreSeatedTogetherEveryTime) {
    // As the game ships, with stand-ins for players who find nobody.
    ServerProcess server(ServerProcess::WithStandIns{}, LEAGUE_OPEN);
    RankedPlayers players(server, {"first", "second"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(EnterRegularHome(players[i]));

    // Both press within a few milliseconds: each game connects, makes its room and asks to be seated at the same time.
    // Once they share a room, both cancel, which sends neither to the battle and leaves neither to be avoided.
    constexpr int TRIES = 10;
    const auto with_company = [](const Json& state) {
        return GetMatching(state) == "Matching" && state["network"]["members"].AsInt32() >= 2;
    };
    for (int attempt = 0; attempt < TRIES; ++attempt) {
        SCOPED_TRACE("matching " + std::to_string(attempt + 1));
        for (size_t i = 0; i < players.size(); ++i) players[i].Send("tap Buttons/Battle");
        for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(players[i].Await("tap Buttons/Battle"));
        // Alone, each would wait 30 s for the deadline, or for a stand-in; together they meet within the seconds of
        // connecting, in one room.
        for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(players[i].WaitState(with_company, "company", 60));
        const Json first = players[0].State();
        const Json second = players[1].State();
        ASSERT_EQ(first["network"]["room_number"], second["network"]["room_number"])
            << first["network"].Dump() << " and " << second["network"].Dump();
        EXPECT_NE(first["network"]["is_host"].AsBool(), second["network"]["is_host"].AsBool());
        // A matching after a cancel may be cancelled 10 s after it.
        for (size_t i = 0; i < players.size(); ++i) {
            ASSERT_TRUE(players[i].WaitState(&CanCancel, "the cancel", 30));
            ASSERT_TRUE(players[i].Do("tap Cancel"));
        }
        for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(BackAtTheHome(players[i]));
    }
}

/// The characters of the teams that a player fights, as its battle shows them.
std::set<std::vector<int>> GetOpponentTeams(const Json& state) {
    std::set<std::vector<int>> teams;
    for (const Json& team : state["battle"]["teams"].Items()) {
        if (team["team"].AsInt32() == GetOwnTeam(state)) continue;
        std::vector<int> characters;
        for (const Json& member : team["members"].Items()) characters.push_back(member["character"].AsInt32());
        teams.insert(characters);
    }
    return teams;
}

std::vector<int> GetOwnCharacters(const Json& state) {
    const Json* own = FindTeam(state, GetOwnTeam(state));
    std::vector<int> characters;
    if (own) {
        for (const Json& member : (*own)["members"].Items()) characters.push_back(member["character"].AsInt32());
    }
    return characters;
}

TEST(RankedBattle, ASecondLonePlayerMeetsAStandInOfItsOwnWhileTheFirstFightsAnother) {
    ServerProcess server(ServerProcess::WithStandIns{}, LEAGUE_OPEN);
    RankedPlayers players(server, {"early", "late"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(EnterRegularHome(players[i]));
    const auto fighting = [](const Json& state) { return GetPhase(state) == "Main"; };

    // Alone in its room, the first is joined by a stand-in, and at the deadline they fight, the computer for both.
    PlayerProcess& early = players[0];
    ASSERT_TRUE(early.Do("tap Buttons/Battle"));
    ASSERT_TRUE(early.WaitState(fighting, "the fight with a stand-in", 180));
    ASSERT_TRUE(early.Do("tap ButtonAuto"));
    const Json early_fight = early.GetLastState();

    // The second, alone too while that fight goes on, is not left without an opponent: once a second stand-in has been
    // ready, it is seated in its room. A room calls 5 s after it is made and no stand-in takes a call older than 15 s,
    // so it comes within seconds of that, while the first fight lasts until a team has lost both its stocks, or two
    // minutes. By the time of the second fight, at its room's deadline, the first may have ended.
    ASSERT_TRUE(server.AwaitReadyStandIns(2));
    PlayerProcess& late = players[1];
    ASSERT_TRUE(late.Do("tap Buttons/Battle"));
    ASSERT_TRUE(late.WaitState(
        [](const Json& state) {
            return state["network"]["members"].AsInt32() >= 2 ||
                   state["menus"]["message"]["text"].AsString().starts_with(NO_OPPONENT);
        },
        "a stand-in or the news that nobody came", 180));
    ASSERT_GE(late.GetLastState()["network"]["members"].AsInt32(), 2) << late.GetLastState()["menus"]["message"].Dump();
    const Json early_meanwhile = early.State();
    EXPECT_EQ(GetPhase(early_meanwhile), "Main") << "the first fight went on meanwhile: " << early_meanwhile.Dump();
    ASSERT_TRUE(late.WaitState(fighting, "the fight with the second stand-in", 180));

    // Each stand-in fights with a team of its own, neither that of a new player.
    const std::set<std::vector<int>> met_early = GetOpponentTeams(early_fight);
    const std::set<std::vector<int>> met_late = GetOpponentTeams(late.GetLastState());
    ASSERT_EQ(met_early.size(), 1u);
    ASSERT_EQ(met_late.size(), 1u);
    EXPECT_NE(*met_early.begin(), *met_late.begin());
    for (const std::vector<int>& team : {*met_early.begin(), *met_late.begin()})
        EXPECT_NE(team, GetOwnCharacters(early_fight)) << "the new player's team";
}

/// Whether the server holds a battle of the player open, and the player's standing: what the store keeps of it.
std::pair<bool, Json> ReadOpenBattleAndStanding(ServerProcess& server, int64_t user_id) {
    std::pair<bool, Json> kept;
    EditStore(server, [&](Store& store) {
        kept.first = HasOpenBattle(store, user_id);
        const Json::List standings = GetStandings(store, user_id);
        kept.second = standings.empty() ? Json() : standings.front();
    });
    return kept;
}

/// A result without the server's judgement: the ranking alone, whose button reads OK and leads back to the rank
/// stadium's home.
::testing::AssertionResult LeaveRankingAlone(PlayerProcess& player) {
    bool ok_shown = false;
    if (::testing::AssertionResult home = player.TapUntil(
            "Ranking/Next", "Buttons/Battle",
            [&](const Json& dump) { ok_shown = ok_shown || PlayerProcess::Shows(dump, "Ranking/Next/OkText"); });
        !home) {
        return home;
    }
    if (!ok_shown) return ::testing::AssertionFailure() << player.GetName() << "'s ranking never read OK";
    return BackAtTheHome(player);
}

TEST(RankedBattle, TwoWhoJustMetPressBattleTogetherAndEachMeetsAStandInOfItsOwn) {
    ServerProcess server(ServerProcess::WithStandIns{}, LEAGUE_OPEN);
    RankedPlayers players(server, {"first", "second"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(EnterRegularHome(players[i]));
    const std::vector<PlayerProcess*> both = {&players[0], &players[1]};

    // They meet, and fight it out.
    for (PlayerProcess* player : both) ASSERT_TRUE(player->Do("tap Buttons/Battle"));
    ASSERT_TRUE(FightOnAuto(both));
    for (PlayerProcess* player : both) {
        ToldStanding told;
        ASSERT_TRUE(LeaveResult(*player, told));
    }

    // Pressing Battle together again, each waits in a room of its own, since they have just met, and both rooms
    // call a stand-in. Each is joined by the one it called, not both by the room that waits longer.
    for (PlayerProcess* player : both) player->Send("tap Buttons/Battle");
    for (PlayerProcess* player : both) ASSERT_TRUE(player->Await("tap Buttons/Battle"));
    const auto fighting_or_alone = [](const Json& state) {
        return GetPhase(state) == "Main" || state["menus"]["message"]["text"].AsString().starts_with(NO_OPPONENT);
    };
    std::vector<Json> fights;
    for (PlayerProcess* player : both) {
        ASSERT_TRUE(player->WaitState(fighting_or_alone, "a fight or the news that nobody came", 180));
        fights.push_back(player->GetLastState());
        EXPECT_EQ(GetPhase(fights.back()), "Main")
            << player->GetName() << ": " << fights.back()["menus"]["message"].Dump();
    }
    ASSERT_NE(fights[0]["network"]["room_number"], fights[1]["network"]["room_number"]);
    for (size_t i = 0; i < both.size(); ++i) {
        for (const std::vector<int>& team : GetOpponentTeams(fights[i]))
            EXPECT_NE(team, GetOwnCharacters(fights[1 - i])) << both[i]->GetName() << " met the other player";
    }
}

TEST(RankedBattle, StandInsWhoseLeagueTheWeeksCloseMovedStillComeToALonePlayer) {
    ServerProcess server(ServerProcess::WithStandIns{}, LEAGUE_OPEN);
    RankedPlayers players(server, {"lone"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));

    // Every stand-in played last week and rose from the first league, which its home shows, as a player's does,
    // until it is tapped away.
    constexpr int REGULAR_TYPE = 10000;
    using AppDataConst::eRankGrade;
    EditStore(server, [&](Store& store) {
        const std::vector<int64_t> stand_ins = Api::GetStandInUserIds(store);
        ASSERT_FALSE(stand_ins.empty());
        for (const int64_t user_id : stand_ins) {
            store.AddRow(user_id, "rank_league_result",
                         Json::MakeObject({{"rankstadium_type_id", REGULAR_TYPE},
                                           {"pre_rank_grade", static_cast<int>(eRankGrade::Bronze1)},
                                           {"now_rank_grade", static_cast<int>(eRankGrade::Bronze2)}}));
        }
    });
    PlayerProcess& lone = players[0];
    ASSERT_TRUE(EnterRegularHome(lone));
    ASSERT_TRUE(lone.Do("tap Buttons/Battle"));
    ASSERT_TRUE(lone.WaitState(
        [](const Json& state) {
            return GetPhase(state) == "Main" || state["menus"]["message"]["text"].AsString().starts_with(NO_OPPONENT);
        },
        "a fight or the news that nobody came", 180));
    EXPECT_EQ(GetPhase(lone.GetLastState()), "Main") << lone.GetLastState()["menus"]["message"].Dump();
}

TEST(RankedBattle,
     BattlesLeftOpenByAKilledGameOrAGiveUpAreClosedBeforeTheNextBattleAndAnEndRefusedShowsTheRankingAlone) {
    ServerProcess server({}, LEAGUE_OPEN);
    RankedPlayers players(server, {"stays", "leaves"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    PlayerProcess* stays = &players[0];
    const int64_t stays_id = players.GetUserId(0);
    const int64_t leaves_id = players.GetUserId(1);
    for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(EnterRegularHome(players[i]));
    for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(players[i].Do("tap Buttons/Battle"));
    const auto under_way = &HasFoughtLongEnough;
    ASSERT_TRUE(AllWait({&players[0], &players[1]}, under_way, "the fight under way", 120));

    // Killed in the fight, the game leaves its battle open; the other plays on alone and wins.
    const int leaves_team = GetOwnTeam(players[1].GetLastState());
    players[1].Kill();
    ASSERT_TRUE(WinsAlone(*stays, leaves_team));
    ToldStanding told;
    ASSERT_TRUE(LeaveResult(*stays, told));
    EXPECT_TRUE(ReadOpenBattleAndStanding(server, leaves_id).first);
    ASSERT_TRUE(BackAtTheHome(*stays));

    // Its loss is in its standing at once. Started again, its home counts the battle that the other's end decided,
    // so that its next Battle looks for opponents at once: otherwise the server would refuse the new battle's start.
    // The other's game is started again too, so that neither remembers whom it met and they meet again.
    EXPECT_EQ(ReadOpenBattleAndStanding(server, leaves_id).second["score"].AsInt32(), 980);
    ASSERT_TRUE(players.Restart(0));
    stays = &players[0];
    ASSERT_TRUE(EnterRegularHome(*stays));
    ASSERT_TRUE(players.Restart(1));
    PlayerProcess& leaves = players[1];
    ASSERT_TRUE(EnterRegularHome(leaves));
    EXPECT_FALSE(ReadOpenBattleAndStanding(server, leaves_id).first) << "its home closed the battle";
    ASSERT_TRUE(stays->Do("tap Buttons/Battle"));
    ASSERT_TRUE(stays->WaitState(&IsWaitingAlone, "a room alone"));
    ASSERT_TRUE(leaves.Do("tap Buttons/Battle"));
    ASSERT_TRUE(AllWait({stays, &leaves}, under_way, "the second fight under way", 120));

    // The server loses the battle of both, so that it will refuse both ends.
    EditRunningStore(server, [&](Store& store) {
        for (const int64_t user_id : {stays_id, leaves_id}) {
            for (const Json& battle : store.GetRows(user_id, "open_battle")) store.RemoveRow(battle["id"].AsInt64());
        }
    });

    // Each is told that its end was refused, then of the refusal's code, and its result is the ranking alone, which
    // it can leave once the message has gone: the one who gives up, which ends its battle at once, and the one who
    // stays and wins.
    ASSERT_TRUE(
        leaves.Do({"tap ButtonMenu", "wait-text Give up", "tap GiveUp", "wait-text It counts as a loss", "tap Slot0"}));
    for (PlayerProcess* player : {&leaves, stays}) {
        ASSERT_TRUE(player->WaitState([](const Json& state) { return state["menus"]["message"]["ready"].AsBool(); },
                                      "the refusal", 120));
        EXPECT_EQ(player->GetLastState()["menus"]["message"]["text"].AsString(),
                  "The result of this battle could not be accepted.");
        ASSERT_TRUE(player->Do("tap Slot0"));
        ASSERT_TRUE(player->WaitState(
            [](const Json& state) {
                const Json& message = state["menus"]["message"];
                return message["ready"].AsBool() && message["text"].AsString().find("(E1401)") != std::string::npos;
            },
            "the refusal's code"));
        ASSERT_TRUE(player->Do("tap Slot0"));
        ASSERT_TRUE(LeaveRankingAlone(*player));
    }

    // The battle that the killed game left open counted, once closed, as the place that the other saw it take, the
    // last of two, a loss, with nothing gained: the Bronze I league's last place moves the rating by -20. The refused
    // ends changed nothing more, and left no battle open.
    const std::pair<bool, Json> after_give_up = ReadOpenBattleAndStanding(server, leaves_id);
    EXPECT_FALSE(after_give_up.first);
    EXPECT_EQ(after_give_up.second["score"].AsInt32(), 980) << after_give_up.second.Dump();
    const std::pair<bool, Json> after_refusal = ReadOpenBattleAndStanding(server, stays_id);
    EXPECT_FALSE(after_refusal.first);
    EXPECT_EQ(std::to_string(after_refusal.second["score"].AsInt32()), told.rating) << after_refusal.second.Dump();
}

using SteadyClock = std::chrono::steady_clock;

/// Whether the game has loaded its battle: it sends its frames from then on.
bool HasLoadedTheBattle(const Json& state) {
    const Json& section = state["battle"]["section"];
    return section.IsString() && section.AsString() != "StartNetwork" && section.AsString() != "Loading";
}

/// Whether the game is on its way to its result, or there.
bool IsLeavingForTheResult(const Json& state) {
    const Json& change = state["room_change"];
    return IsInResult(state) || (change["to"].IsString() && change["to"].AsString() == "Result");
}

double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

/// How many battles the early give-up may take before one shows what it should: each one that a busy machine slowed
/// past its first moments shows nothing.
constexpr int EARLY_GIVE_UP_BATTLES = 2;

/// The pages of a result as one player pages through them, up to the rewards, with what the points page told and
/// whether it told, in a box of its own, that the battle paid nothing.
struct ToldResult {
    ToldStanding standing;
    std::string notice;
};

::testing::AssertionResult ReadResultPages(PlayerProcess& player, ToldResult& told, const std::string& screenshot) {
    if (::testing::AssertionResult points = player.TapUntil("Ranking/Next", "Points/Base/TotalRating/Value"); !points) {
        return points;
    }
    if (::testing::AssertionResult counted = player.Do({"frames 210", "screenshot " + screenshot}); !counted)
        return counted;
    // The points page either takes its button once its counts are done, or first tells why nothing was paid, in a box
    // that holds the button back until it is closed: whatever the page tells before its button leads on is heard,
    // however long the counts and the box take.
    return LeaveResult(player, told.standing, [&](const std::string& text) {
        if (!told.notice.empty()) return;
        // The box wraps its text where it must.
        told.notice = text;
        std::erase(told.notice, '\n');
    });
}

TEST(RankedBattle, AnOpponentWhoGivesUpIsBeatenAtOnceAndOneWhoGivesUpTooSoonLeavesABattleThatIsToldToPayNothing) {
    ServerProcess server({}, LEAGUE_OPEN);
    RankedPlayers players(server, {"stays", "leaves"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    const std::filesystem::path shots = GetInstallFolder() / "screenshots";
    // The latest moment at which each game was seen before it had loaded the battle: the judge counts a player's
    // first moments from when every other game had, so from the other's at the soonest.
    std::array<SteadyClock::time_point, 2> last_seen_loading;
    const auto load = [&]() -> ::testing::AssertionResult {
        for (size_t i = 0; i < players.size(); ++i) {
            if (::testing::AssertionResult home = EnterRegularHome(players[i]); !home) return home;
        }
        if (::testing::AssertionResult alone = players[0].Do("tap Buttons/Battle"); !alone) return alone;
        if (::testing::AssertionResult waits = players[0].WaitState(&IsWaitingAlone, "a room alone"); !waits)
            return waits;
        // Nobody loads the battle before the second player comes.
        last_seen_loading.fill(SteadyClock::now());
        if (::testing::AssertionResult met = players[1].Do("tap Buttons/Battle"); !met) return met;
        // Until both games have loaded the battle, each is asked in turn whether it has.
        const Patience patience = players[1].Wait(120);
        for (std::set<size_t> loading = {0, 1}; !loading.empty() && !patience.IsOver();) {
            for (auto i = loading.begin(); i != loading.end();) {
                const SteadyClock::time_point asked = SteadyClock::now();
                const Json state = players[*i].State();
                if (state.IsNull()) {
                    ++i;
                } else if (!HasLoadedTheBattle(state)) {
                    last_seen_loading[*i] = asked;
                    ++i;
                } else {
                    i = loading.erase(i);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return ::testing::AssertionSuccess();
    };
    const auto give_up = [&](PlayerProcess& player) {
        return player.Do(
            {"tap ButtonMenu", "wait-text Give up", "tap GiveUp", "wait-text It counts as a loss", "tap Slot0"});
    };

    // Given up half a minute into the fight, the battle counts at once: the one who stays wins it, is paid the first
    // place's +30 without waiting for an end that never comes, and the one who gave up is shown its loss.
    ASSERT_TRUE(load());
    ASSERT_TRUE(players[1].WaitState(
        [](const Json& state) { return GetPhase(state) == "Main" && state["battle"]["time_left"].AsReal() < 90; },
        "the fight under way", 120));
    ASSERT_TRUE(give_up(players[1]));
    ASSERT_TRUE(IsEndAnsweredAtOnce(players[0]));
    ToldResult won;
    ASSERT_TRUE(ReadResultPages(players[0], won, (shots / "rank-won-over-give-up.png").string()));
    EXPECT_EQ(won.standing.rating, "1030");
    EXPECT_EQ(won.standing.place, "1");
    EXPECT_EQ(won.notice, "");
    ToldResult lost;
    ASSERT_TRUE(ReadResultPages(players[1], lost, (shots / "rank-given-up.png").string()));
    EXPECT_EQ(lost.standing.rating, "980");
    EXPECT_EQ(lost.standing.place, "2") << "behind the winner, not beside it";
    ASSERT_TRUE(BackAtTheHome(players[0]));
    ASSERT_TRUE(BackAtTheHome(players[1]));

    // Given up as the fight begins, the battle pays the one who stays nothing, and its result says why. Both games
    // are started again, so that neither remembers whom it met. Between the loading and the fight come the tour of
    // the fighters and the count-down, on the games' frames, which a busy machine slows while the judge's clock runs
    // on: a battle whose give-up may have come after its first moments, as this test sees them, shows nothing, and is
    // fought again. The judge counts a give-up from the other's loading, never the leaver's own, so the one who gives
    // up is the one whose game was seen loaded first, and its count starts at the later of the two loadings.
    std::string spans;
    for (int battle = 0; battle < EARLY_GIVE_UP_BATTLES; ++battle) {
        ASSERT_TRUE(players.Restart(0));
        ASSERT_TRUE(players.Restart(1));
        ASSERT_TRUE(load());
        const size_t leaver = last_seen_loading[0] < last_seen_loading[1] ? 0 : 1;
        const size_t stayer = 1 - leaver;
        const SteadyClock::time_point others_loading = last_seen_loading[stayer];
        // The one who gives up goes on as soon as its own fight is under way.
        ASSERT_TRUE(players[leaver].WaitState([](const Json& state) { return GetPhase(state) == "Main"; },
                                              "the fight under way", 120));
        const double under_way = SecondsSince(others_loading);
        ASSERT_TRUE(give_up(players[leaver]));
        const double given_up = SecondsSince(others_loading);
        // The leaver's game sets out for its result once its end has been answered, by when the judge had it.
        ASSERT_TRUE(players[leaver].WaitState(&IsLeavingForTheResult, "the result of the one who gave up", 60));
        const double span = SecondsSince(others_loading);
        spans += Format("{0:F1} s (fight {1:F1}, give-up {2:F1}); ", span, under_way, given_up);
        RecordProperty("early_give_up_spans", spans);
        if (span >= Api::Judge::LEAST_FIGHT_SECONDS) continue;

        ASSERT_TRUE(players[stayer].WaitState(&IsInResult, "the winner's result", 60));
        ToldResult unpaid;
        ASSERT_TRUE(ReadResultPages(players[stayer], unpaid, (shots / "rank-won-over-early-give-up.png").string()));
        EXPECT_EQ(unpaid.notice,
                  "A player left in the battle's first moments, before it could count, so it pays nothing.")
            << "given up within " << span << " s of the loading";
        return;
    }
    ADD_FAILURE() << "no give-up came within the battle's first moments, " << Api::Judge::LEAST_FIGHT_SECONDS
                  << " s from the loading, as this test sees them; they came within " << spans;
}

/// A call to the server as a modified game would make it, under way: its reply once it is done.
std::shared_ptr<WebRequest> SendCall(std::string_view api, const Json& params) {
    const WireCipher cipher = WireCipher::FromSettings();
    return WebRequest::Send({.url = ClientSettings::Get().Text("network.api_url") + "/" + std::string(api),
                             .form = WebRequest::Pairs{{"param", cipher.EncodeBody(params.Dump())}}});
}

Json ReplyOf(WebRequest& request) {
    while (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::optional<std::string> text = WireCipher::FromSettings().DecodeBody(request.GetBody());
    return text ? Json::Parse(*text).value_or(Json()) : Json();
}

TEST(RankedBattle, AnOpponentThatClaimsTheWinAndQuitsAtOnceIsALeaverAndTheOneWhoFoughtOnWinsIt) {
    ServerProcess server({}, LEAGUE_OPEN);
    ClientSettings::Get().Overlay(server.GetDataFolder() / "client-settings.json");
    RankedPlayers players(server, {"stays", "claims"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    const int64_t stays_id = players.GetUserId(0);
    const int64_t claims_id = players.GetUserId(1);
    for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(EnterRegularHome(players[i]));
    ASSERT_TRUE(players[0].Do("tap Buttons/Battle"));
    ASSERT_TRUE(players[0].WaitState(&IsWaitingAlone, "a room alone"));
    ASSERT_TRUE(players[1].Do("tap Buttons/Battle"));
    ASSERT_TRUE(AllWait({&players[0], &players[1]}, &HasFoughtLongEnough, "the fight under way", 120));

    // The other's game, modified, ends the battle from its room while the fight goes on, naming itself first, and
    // quits 0.3 s later. Its account signs in as the game would, from the device's id in its profile and its account's
    // id.
    const Json device = Json::Parse(ReadFile(players[1].GetProfileFolder() / "preferences.json").value_or(""))
                            .value_or(Json())["android_uuid"];
    ASSERT_TRUE(device.IsString());
    const Json login =
        ReplyOf(*SendCall("Login", Json::MakeObject({{"user_id", claims_id}, {"uuid", device}, {"login_type", 1}})));
    ASSERT_EQ(login["user_id"].AsInt64(), claims_id) << login.Dump();
    std::map<int64_t, Json> open;
    int gold_before = 0;
    EditRunningStore(server, [&](Store& store) {
        for (const int64_t user_id : {stays_id, claims_id}) open[user_id] = store.GetRows(user_id, "open_battle").at(0);
        gold_before = store.GetRows(claims_id, AppTableNameDef::USER_DATA).at(0)["gold_num"].AsInt32();
    });
    Json users = Json::MakeArray();
    for (const auto& [user_id, place] : {std::pair(claims_id, 1), std::pair(stays_id, 2)})
        users.Append(Json::MakeObject(
            {{"user_id", user_id}, {"client_id", open[user_id]["client_id"]}, {"result_rank", place}}));
    const std::shared_ptr<WebRequest> claim = SendCall(
        "IngameEnd", Json::MakeObject({{"user_id", claims_id},
                                       {"token", login["token"]},
                                       {"ignore_dl_chk", 1},
                                       {"ingame_type", 11},
                                       {"ingame_end_code", 201},
                                       {"client_id", open[claims_id]["client_id"]},
                                       {"room_id", open[claims_id]["room_id"]},
                                       {"result_param", Json::MakeObject({{"is_no_damage", 0},
                                                                          {"chara_list", Json::MakeArray()},
                                                                          {"user_list", std::move(users)}})}}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int claims_team = GetOwnTeam(players[1].GetLastState());
    players[1].Kill();

    // The one who fought on wins alone and is paid the first place's +30; the claim, whose game went before it was
    // answered, is a leaver's end: the last place's -20 and no gold.
    ASSERT_TRUE(WinsAlone(players[0], claims_team));
    ToldResult won;
    ASSERT_TRUE(ReadResultPages(players[0], won,
                                (GetInstallFolder() / "screenshots" / "rank-won-over-claim-and-quit.png").string()));
    EXPECT_EQ(won.standing.rating, "1030");
    EXPECT_EQ(won.standing.place, "1");
    EXPECT_EQ(won.notice, "");
    const Json claimed = ReplyOf(*claim);
    EXPECT_EQ(claimed["result_code"].AsString(), "S0000") << claimed.Dump();
    EXPECT_EQ(claimed["result"]["now_rank_total_point"].AsInt32(), 980) << claimed.Dump();
    EditRunningStore(server, [&](Store& store) {
        EXPECT_EQ(store.GetRows(claims_id, AppTableNameDef::USER_DATA).at(0)["gold_num"].AsInt32(), gold_before);
    });
}

/// The players' own teams' stocks in their states, at the same moment of the fight: the index of the one whose stock is
/// gone, if one's is.
std::optional<size_t> FindBeaten(const std::vector<Json>& states) {
    for (size_t i = 0; i < states.size(); ++i) {
        const Json* own = FindTeam(states[i], GetOwnTeam(states[i]));
        if (own && (*own)["stock"].AsInt32() == 0) return i;
    }
    return std::nullopt;
}

/// Two players press Battle from the rank stadium's homes, the second once the first waits alone, so that the
/// matching seats them together.
void PressBattleFromTheHomes(RankedPlayers& players) {
    for (size_t i = 0; i < players.size(); ++i) EXPECT_TRUE(EnterRegularHome(players[i]));
    EXPECT_TRUE(players[0].Do("tap Buttons/Battle"));
    EXPECT_TRUE(players[0].WaitState(&IsWaitingAlone, "a room alone"));
    EXPECT_TRUE(players[1].Do("tap Buttons/Battle"));
}

/// The gold that each player holds in the store now, by user id.
std::map<int64_t, int> ReadGold(ServerProcess& server, RankedPlayers& players) {
    std::map<int64_t, int> gold;
    EditRunningStore(server, [&](Store& store) {
        for (size_t i = 0; i < players.size(); ++i) {
            const int64_t user_id = players.GetUserId(i);
            gold[user_id] = store.GetRows(user_id, AppTableNameDef::USER_DATA).at(0)["gold_num"].AsInt32();
        }
    });
    return gold;
}

/// Two players matched together in the rank stadium from their homes, once their fight has begun: the gold that each
/// holds then, by user id.
std::map<int64_t, int> MatchFromTheHomes(ServerProcess& server, RankedPlayers& players) {
    PressBattleFromTheHomes(players);
    EXPECT_TRUE(AllWait(
        {&players[0], &players[1]}, [](const Json& state) { return GetPhase(state) == "Main"; }, "the fight", 120));
    return ReadGold(server, players);
}

/// Two players matched together in the rank stadium, on their homes, who hand their fight to the computer: the gold
/// that each holds then, by user id.
std::map<int64_t, int> FightOnAutoFromTheHomes(ServerProcess& server, RankedPlayers& players) {
    const std::map<int64_t, int> gold = MatchFromTheHomes(server, players);
    for (size_t i = 0; i < players.size(); ++i) EXPECT_TRUE(players[i].Do("tap ButtonAuto"));
    return gold;
}

/// The player whose last stock has gone, once its game shows its Game set; none if nobody's went.
std::optional<size_t> AwaitBeatenOnGameSet(RankedPlayers& players) {
    const Patience fight = players[0].Wait(300);
    while (!fight.IsOver()) {
        const std::vector<Json> states = {players[0].State(), players[1].State()};
        const std::optional<size_t> beaten = FindBeaten(states);
        if (beaten && GetPhase(states[*beaten]) == "End") return beaten;
    }
    return std::nullopt;
}

/// What the store holds of the player's rating and gold gained since `gold`.
void ExpectPaid(ServerProcess& server, int64_t user_id, const std::map<int64_t, int>& gold, int rating, int gained) {
    EditRunningStore(server, [&](Store& store) {
        EXPECT_EQ(GetStandings(store, user_id).back()["score"].AsInt32(), rating) << user_id;
        EXPECT_EQ(store.GetRows(user_id, AppTableNameDef::USER_DATA).at(0)["gold_num"].AsInt32(),
                  gold.at(user_id) + gained)
            << user_id;
    });
}

/// The gold that the game's home shows, in the header beside the player's name.
std::string GetShownGold(PlayerProcess& player) {
    return WithoutSeparators(PlayerProcess::GetShownText(player.Dump(), "Gold/Amount"));
}

TEST(RankedBattle, ALoserWhoseWindowIsClosedOnGameSetIsPaidItsPlaceWhichTheFirstHomeOfItsNextStartShows) {
    ServerProcess server({}, LEAGUE_OPEN);
    RankedPlayers players(server, {"first", "second"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    const std::map<int64_t, int> gold = FightOnAutoFromTheHomes(server, players);
    const std::optional<size_t> beaten = AwaitBeatenOnGameSet(players);
    ASSERT_TRUE(beaten) << "nobody's stock went";
    const size_t won = 1 - *beaten;
    ASSERT_TRUE(players[*beaten].Close(20));

    // The winner's end comes 2.4 s and more after the loser's game went, of a fight that was over when it went: its
    // last frame said that its stock was gone.
    ASSERT_TRUE(players[won].WaitState(&IsInResult, "the winner's result", 120));
    ToldStanding told;
    ASSERT_TRUE(LeaveResult(players[won], told));
    EXPECT_EQ(told.rating, "1030");
    // Started again, its first home shows the gold that the battle paid, before the rank stadium's home is seen.
    ASSERT_TRUE(players.Restart(*beaten));
    EXPECT_EQ(GetShownGold(players[*beaten]), std::to_string(gold.at(players.GetUserId(*beaten)) + 200));
    ASSERT_TRUE(EnterRegularHome(players[*beaten]));
    ExpectPaid(server, players.GetUserId(won), gold, 1030, 300);
    ExpectPaid(server, players.GetUserId(*beaten), gold, 980, 200);
}

TEST(RankedBattle, AWinnerWhoseWindowIsClosedOnGameSetKeepsItsPlaceOnTheLosersRankingAndIsPaidItsWin) {
    ServerProcess server({}, LEAGUE_OPEN);
    RankedPlayers players(server, {"first", "second"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    const std::map<int64_t, int> gold = FightOnAutoFromTheHomes(server, players);
    const std::optional<size_t> beaten = AwaitBeatenOnGameSet(players);
    ASSERT_TRUE(beaten) << "nobody's stock went";
    const size_t won = 1 - *beaten;

    // The fight was decided with the winner still there: its player closes the window as its own Game set shows.
    ASSERT_TRUE(players[won].WaitState([](const Json& state) { return GetPhase(state) != "Main"; }, "its Game set"));
    const int winner_team = GetOwnTeam(players[won].GetLastState());
    ASSERT_TRUE(players[won].Close(20));

    // The loser's HUD never marks the gone winner "DISQUALIFIED", for the rest of its Game set or after it.
    PlayerProcess& loser = players[*beaten];
    bool marked = false;
    const auto watching = [&marked, winner_team](PlayerProcess::Condition until) {
        return [&marked, winner_team, until](const Json& state) {
            marked = marked || IsDisqualified(winner_team)(state);
            return until(state);
        };
    };
    const auto winner_gone = [](const Json& state) {
        return IsInResult(state) || state["network"]["members"].AsInt32() < 2;
    };
    ASSERT_TRUE(loser.WaitState(watching(winner_gone), "the winner's going", 60));
    if (!IsInResult(loser.GetLastState())) {
        ASSERT_TRUE(loser.Do({"frames 20", "screenshot ranked-game-set-winner-gone.png"}));
    }
    ASSERT_TRUE(loser.WaitState(watching(&IsInResult), "the loser's result", 120));
    EXPECT_FALSE(marked) << "the loser's game took the winner for a leaver";

    // The loser's ranking puts the winner first, not disqualified, and the loser second, as the server pays them.
    ToldStanding told;
    ASSERT_TRUE(LeaveResult(loser, told));
    EXPECT_EQ(told.rating, "980");
    EXPECT_EQ(told.place, "2");
    ASSERT_TRUE(players.Restart(won));
    ASSERT_TRUE(EnterRegularHome(players[won]));
    ExpectPaid(server, players.GetUserId(won), gold, 1030, 300);
    ExpectPaid(server, players.GetUserId(*beaten), gold, 980, 200);
}

/// The winner's computer puts the loser a stock behind; then neither fights, and the clock ends the fight. The loser's
/// state as its Game set shows, the clock run out and a stock or more left, is its last.
::testing::AssertionResult RingOutOnceThenAwaitTheTimeUp(PlayerProcess& winner, PlayerProcess& loser) {
    const int stock = GetOwnStock(loser.State());
    if (stock <= 1) return ::testing::AssertionFailure() << "the loser has " << stock << " stock to lose";
    if (::testing::AssertionResult behind = PutTheLoserAStockBehind(winner, loser); !behind) return behind;
    if (::testing::AssertionResult up =
            loser.WaitState([](const Json& state) { return GetPhase(state) != "Main"; }, "the time up", 150);
        !up) {
        return up;
    }
    const Json& ended = loser.GetLastState();
    if (GetPhase(ended) != "End") return ::testing::AssertionFailure() << "no Game set: " << ended.Dump();
    if (GetOwnStock(ended) <= 0 || ended["battle"]["time_left"].AsReal() > 0)
        return ::testing::AssertionFailure() << "the clock, not a knock-out, ended the fight: " << ended.Dump();
    return ::testing::AssertionSuccess();
}

/// Pages the result's ranking on to its points, and tells whether it showed anyone "DISQUALIFIED" meanwhile.
::testing::AssertionResult PageTheRanking(PlayerProcess& player, bool& disqualified_shown) {
    return player.TapUntil("Ranking/Next", "Points/Base/TotalRating/Value", [&](const Json& dump) {
        disqualified_shown = disqualified_shown || std::ranges::any_of(dump["objects"].Items(), [](const Json& shown) {
                                 return shown["text"].IsString() && shown["text"].AsString() == "DISQUALIFIED";
                             });
    });
}

/// The first, on its result after a time up that found the second a stock behind, ranks itself first and the second
/// after it, marking nobody "DISQUALIFIED"; and once the second's game has started again and opened the rank stadium,
/// the server has paid each its place.
void ExpectRankedAndPaidByTheirStock(ServerProcess& server, RankedPlayers& players,
                                     const std::map<int64_t, int>& gold) {
    PlayerProcess& winner = players[0];
    EXPECT_EQ(GetOwnPlace(winner.GetLastState()), 1);
    bool disqualified_shown = false;
    ASSERT_TRUE(PageTheRanking(winner, disqualified_shown));
    EXPECT_FALSE(disqualified_shown);
    ToldStanding told;
    ASSERT_TRUE(LeaveResult(winner, told));
    EXPECT_EQ(told.rating, "1030");
    ASSERT_TRUE(players.Restart(1));
    ASSERT_TRUE(EnterRegularHome(players[1]));
    ExpectPaid(server, players.GetUserId(0), gold, 1030, 300);
    ExpectPaid(server, players.GetUserId(1), gold, 980, 200);
}

TEST(RankedBattle, ALoserAStockBehindAtTimeUpWhoseWindowIsClosedOnGameSetKeepsItsPlaceAndIsPaidIt) {
    ServerProcess server({}, LEAGUE_OPEN);
    RankedPlayers players(server, {"first", "second"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    const std::map<int64_t, int> gold = MatchFromTheHomes(server, players);
    PlayerProcess& winner = players[0];
    PlayerProcess& loser = players[1];

    ASSERT_TRUE(RingOutOnceThenAwaitTheTimeUp(winner, loser));
    ASSERT_TRUE(loser.Close(20));

    // The winner's ranking has the loser second, not disqualified, as the server pays them.
    ASSERT_TRUE(winner.WaitState(&IsInResult, "the winner's result", 120));
    ExpectRankedAndPaidByTheirStock(server, players, gold);
}

bool IsInTheFight(const Json& state) {
    return GetPhase(state) == "Main";
}

/// The held player's machine is too busy for its game from the start of its opening, as the fighters come on, for
/// `hold`, or, given `others_clock`, until the other's fight clock reads that many seconds; then both players' fights
/// are under way.
::testing::AssertionResult HoldInItsOpening(PlayerProcess& held, PlayerProcess& other, std::chrono::milliseconds hold,
                                            std::optional<double> others_clock = std::nullopt) {
    if (::testing::AssertionResult opening =
            held.WaitState([](const Json& state) { return GetPhase(state) == "Begin"; }, "the opening", 120);
        !opening) {
        return opening;
    }
    held.Stall();
    ::testing::AssertionResult on = ::testing::AssertionSuccess();
    if (others_clock) {
        on = other.WaitState(
            [&](const Json& state) {
                return IsInTheFight(state) && state["battle"]["clock"].AsReal() >= *others_clock;
            },
            "the other's clock", 60);
    } else {
        std::this_thread::sleep_for(hold);
    }
    held.Resume();
    if (!on) return on;
    return AllWait({&held, &other}, &IsInTheFight, "the fight", 120);
}

TEST(RankedBattle, ALoserAStockBehindAtTimeUpWhoseRivalsGameWasHeldUpInItsOpeningKeepsItsPlaceAndIsPaidIt) {
    ServerProcess server({}, LEAGUE_OPEN);
    RankedPlayers players(server, {"first", "second"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    PlayerProcess& winner = players[0];
    PlayerProcess& loser = players[1];
    PressBattleFromTheHomes(players);

    // The winner's machine is too busy for its game for a few seconds of its opening, as the fighters come on: its
    // opening ends that much later than the loser's, and its fight began as late.
    ASSERT_TRUE(HoldInItsOpening(winner, loser, std::chrono::milliseconds(3'500)));
    // Its fight's clock stands with the loser's all the same, as each reads the other's in its newest record.
    for (auto [reader, other] : {std::pair{&winner, &loser}, std::pair{&loser, &winner}}) {
        const int other_team = GetOwnTeam(other->State());
        const Json state = reader->State();
        const Json* others = FindTeam(state, other_team);
        ASSERT_NE(others, nullptr) << state.Dump();
        EXPECT_NEAR(state["battle"]["clock"].AsReal(), (*others)["received"]["clock"].AsReal(),
                    AppNetFrameData::CLOCKS_APART_SECONDS)
            << reader->GetName();
    }
    const std::map<int64_t, int> gold = ReadGold(server, players);

    // The winner's computer rings the loser out once; then neither fights, and the clock ends the fight. The loser's
    // game is killed 0.2 s into its own Game set, as a window killed stops its frames at once.
    ASSERT_TRUE(RingOutOnceThenAwaitTheTimeUp(winner, loser));
    const Json ended = loser.GetLastState();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    loser.Kill();

    // The winner's clock ran out with the loser's: its HUD never takes the loser for one who left, its ranking puts
    // the loser second, unmarked, and the server pays each its place.
    const int loser_team = GetOwnTeam(ended);
    bool marked = false;
    ASSERT_TRUE(winner.WaitState(
        [&](const Json& state) {
            marked = marked || IsDisqualified(loser_team)(state);
            return IsInResult(state);
        },
        "the winner's result", 120));
    EXPECT_FALSE(marked) << "the winner's game took the loser for a leaver";
    ExpectRankedAndPaidByTheirStock(server, players, gold);
}

TEST(RankedBattle, AWinnerWhoseGameStoodStillAcrossItsTimeUpKeepsItsWinOverALoserClosedOnItsOwnTimeUp) {
    ServerProcess server({}, LEAGUE_OPEN);
    RankedPlayers players(server, {"first", "second"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    const std::map<int64_t, int> gold = MatchFromTheHomes(server, players);
    PlayerProcess& winner = players[0];
    Json at_time_up;
    ASSERT_TRUE(CloseTheLoserOnItsTimeUpWhileTheWinnerStandsStill(winner, players[1], at_time_up));
    ASSERT_GT(GetOwnStock(at_time_up), 0) << "the clock, not a knock-out, ended the fight: " << at_time_up.Dump();

    // The winner's game goes on with the loser gone and its own clock run out meanwhile: it ranks the loser by the
    // stock it had left, second, not disqualified, as the server pays them.
    ASSERT_TRUE(winner.WaitState(&IsInResult, "the winner's result", 120));
    EXPECT_EQ(GetOwnPlace(winner.GetLastState()), 1) << winner.GetLastState().Dump();
    EXPECT_FALSE(ShowsALeaverOnItsRanking(winner, "ranked-winner-still-at-time-up.png"));
    ToldStanding told;
    ASSERT_TRUE(LeaveResult(winner, told));
    EXPECT_EQ(told.rating, "1030");
    const std::filesystem::path shots = GetInstallFolder() / "screenshots";
    for (const size_t i : {0, 1}) {
        ASSERT_TRUE(players.Restart(i));
        ASSERT_TRUE(players[i].Do(
            {"frames 30", "screenshot " + (shots / ("ranked-home-again-" + players[i].GetName() + ".png")).string()}));
        ASSERT_TRUE(EnterRegularHome(players[i]));
    }
    ExpectPaid(server, players.GetUserId(0), gold, 1030, 300);
    ExpectPaid(server, players.GetUserId(1), gold, 980, 200);
}

/// The loser of players 0 and 1 leaves its result, told its second place and `rating`, and is paid that and 200 gold;
/// the winner, started again, is paid its win (+30 and 300 gold), which its next home collects.
void ExpectTheLoserSecondAndTheWinnerPaid(ServerProcess& server, RankedPlayers& players, size_t winner,
                                          const std::map<int64_t, int>& gold, int rating) {
    ToldStanding told;
    ASSERT_TRUE(LeaveResult(players[1 - winner], told));
    EXPECT_EQ(told.rating, std::to_string(rating));
    EXPECT_EQ(told.place, "2");
    ASSERT_TRUE(players.Restart(winner));
    ASSERT_TRUE(EnterRegularHome(players[winner]));
    ExpectPaid(server, players.GetUserId(winner), gold, 1030, 300);
    ExpectPaid(server, players.GetUserId(1 - winner), gold, rating, 200);
}

/// How far the reader's battle clock stands behind the other's, by the other's newest record that it holds.
double GetClockBehind(PlayerProcess& reader, int other_team) {
    const Json state = reader.State();
    const Json* other = FindTeam(state, other_team);
    return other ? (*other)["received"]["clock"].AsReal() - state["battle"]["clock"].AsReal() : 0;
}

TEST(RankedBattle, AWinnerAStockAheadClosedOnItsOwnTimeUpWhileTheLosersClockRanBehindIsFirstOnTheLosersRanking) {
    ServerProcess server({}, LEAGUE_OPEN);
    RankedPlayers players(server, {"first", "second"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    PlayerProcess& winner = players[0];
    PlayerProcess& loser = players[1];
    PressBattleFromTheHomes(players);

    // The loser's machine is too busy for its game in its opening until 6.1 s into the winner's fight: more than the
    // 5 s that a game takes back as it joins the others' fight, so that its clock stands the rest behind the winner's,
    // as honest games' clocks may.
    ASSERT_TRUE(HoldInItsOpening(loser, winner, {}, 6.1));
    const int winner_team = GetOwnTeam(winner.State());
    const double behind = GetClockBehind(loser, winner_team);
    ASSERT_GT(behind, 0.4) << "the loser's clock stands with the winner's";
    ASSERT_LT(behind, AppNetFrameData::CLOCKS_APART_SECONDS);
    const std::map<int64_t, int> gold = ReadGold(server, players);

    // The winner's computer puts the loser a stock behind; then neither fights. The winner's game shows its time up
    // and waits there for the loser's, and its player closes its window 0.1 s into it, while the loser's clock runs on.
    ASSERT_GE(GetOwnStock(loser.State()), 2);
    ASSERT_TRUE(PutTheLoserAStockBehind(winner, loser));
    ASSERT_TRUE(winner.WaitState([](const Json& state) { return state["battle"]["time_left"].AsReal() <= 0; },
                                 "the time up", 150));
    ASSERT_GT(GetOwnStock(winner.GetLastState()), 0) << winner.GetLastState().Dump();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(winner.Close(20));
    const Json as_it_went = loser.State();
    RecordProperty("loser_clock_behind", std::to_string(behind));
    RecordProperty("loser_time_left_as_the_winner_went", std::to_string(as_it_went["battle"]["time_left"].AsReal()));
    // With nobody left to fight, the loser's game ends its fight as soon as it sees the winner gone.
    ASSERT_GT(as_it_went["battle"]["time_left"].AsReal(), 0) << "the loser's clock had run out as the winner went";

    // The winner's time-up frame decided its fight: the loser's HUD never marks it "DISQUALIFIED", and its ranking
    // puts the winner first, unmarked, as the server pays them.
    bool marked = false;
    EXPECT_TRUE(loser.Do(
        {"frames 2",
         "screenshot " +
             (GetInstallFolder() / "screenshots" / "ranked-loser-behind-winner-gone-at-time-up.png").string()}));
    ASSERT_TRUE(AwaitTheResultWatching(loser, winner_team, marked));
    EXPECT_FALSE(marked) << "the loser's game took the winner for a leaver";
    EXPECT_EQ(GetOwnPlace(loser.GetLastState()), 2) << loser.GetLastState().Dump();
    EXPECT_FALSE(ShowsALeaverOnItsRanking(loser, "ranked-loser-behind-winner-closed-at-time-up.png"));
    ExpectTheLoserSecondAndTheWinnerPaid(server, players, 0, gold, 980);
}

TEST(RankedBattle, AWinnerClosedAsTheLosersLastStockFellIsFirstOnTheLosersRankingAndIsPaidItsWin) {
    ServerProcess server({}, LEAGUE_OPEN);
    RankedPlayers players(server, {"first", "second"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    const std::map<int64_t, int> gold = MatchFromTheHomes(server, players);
    KnockOut knock_out;
    ASSERT_TRUE(CloseTheWinnerAsTheLastStockFalls(players[0], players[1], knock_out));
    const auto [winner, winner_team] = knock_out;
    PlayerProcess& loser = players[1 - winner];

    // The loser's own frames said that its last stock had fallen before the winner went: its HUD never marks the
    // winner "DISQUALIFIED", and its ranking puts the winner first.
    bool marked = false;
    ASSERT_TRUE(AwaitTheResultWatching(loser, winner_team, marked));
    EXPECT_FALSE(marked) << "the loser's game took the winner for a leaver";
    EXPECT_EQ(GetOwnPlace(loser.GetLastState()), 2) << loser.GetLastState().Dump();
    EXPECT_FALSE(ShowsALeaverOnItsRanking(loser, "ranked-loser-beside-winner-closed-at-knock-out.png"));
    ExpectTheLoserSecondAndTheWinnerPaid(server, players, winner, gold, 980);
}

/// The players' names on the plates of a ranking that shows, from the first place down.
std::vector<std::string> GetRankingNames(const Json& dump) {
    std::vector<std::pair<int64_t, std::string>> plates;
    for (const Json& shown : dump["objects"].Items()) {
        if (shown["path"].AsString().ends_with("/Face/Name") && shown["text"].IsString())
            plates.emplace_back(shown["rect"].Items().at(1).AsInt64(), shown["text"].AsString());
    }
    // The screen's y runs up.
    std::ranges::sort(plates, std::greater());
    std::vector<std::string> names;
    for (const auto& plate : plates) names.push_back(plate.second);
    return names;
}

TEST(RankedBattle, AWinnerClosedAsTheSecondsLastStockFellBesideAThirdWhoLeftWithStockIsFirstOnTheLosersRanking) {
    ServerProcess server({}, LEAGUE_OPEN);
    RankedPlayers players(server, {"first", "second", "leaves"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(EnterRegularHome(players[i]));
    ASSERT_TRUE(players[0].Do("tap Buttons/Battle"));
    ASSERT_TRUE(players[0].WaitState(&IsWaitingAlone, "a room alone"));
    for (const size_t i : {1, 2}) ASSERT_TRUE(players[i].Do("tap Buttons/Battle"));
    const std::vector<PlayerProcess*> three{&players[0], &players[1], &players[2]};
    ASSERT_TRUE(AllWait(three, &HasFoughtLongEnough, "the fight under way", 150));
    ASSERT_EQ(players[0].GetLastState()["battle"]["teams"].Items().size(), 3u) << "the three share one room";
    const std::map<int64_t, int> gold = ReadGold(server, players);

    // The third leaves a fight that counts, with its stock whole, and the others see it disqualified.
    PlayerProcess& leaver = players[2];
    const int leaver_team = GetOwnTeam(leaver.GetLastState());
    ASSERT_GT(GetOwnStock(leaver.GetLastState()), 0);
    ASSERT_TRUE(leaver.Close(20));
    for (const size_t i : {0, 1}) ASSERT_TRUE(players[i].WaitState(IsDisqualified(leaver_team), "the leaver's mark"));

    KnockOut knock_out;
    ASSERT_TRUE(CloseTheWinnerAsTheLastStockFalls(players[0], players[1], knock_out));
    const auto [winner, winner_team] = knock_out;
    PlayerProcess& loser = players[1 - winner];

    // The loser's frames said that its last stock had fallen before the winner went, and the leaver was out of the
    // fight already: the loser's HUD never marks the winner "DISQUALIFIED", and its ranking puts the winner first, the
    // loser second and the leaver last, with the leaver's X.
    const std::filesystem::path shots = GetInstallFolder() / "screenshots";
    bool marked = false;
    EXPECT_TRUE(loser.Do(
        {"frames 20", "screenshot " + (shots / "ranked-hud-of-three-winner-closed-at-knock-out.png").string()}));
    ASSERT_TRUE(AwaitTheResultWatching(loser, winner_team, marked));
    EXPECT_FALSE(marked) << "the loser's game took the winner for a leaver";
    EXPECT_FALSE(IsDisqualified(winner_team)(loser.GetLastState()));
    EXPECT_TRUE(IsDisqualified(leaver_team)(loser.GetLastState()));
    EXPECT_TRUE(ShowsALeaverOnItsRanking(loser, "ranked-loser-of-three-beside-winner-closed-at-knock-out.png"));
    const Json ranking = loser.Dump();
    EXPECT_EQ(GetRankingNames(ranking),
              (std::vector{players.GetPlayerName(winner), players.GetPlayerName(1 - winner), players.GetPlayerName(2)}))
        << ranking.Dump();
    // The server places them so too: a second place of three, and nothing for the leaver.
    ExpectTheLoserSecondAndTheWinnerPaid(server, players, winner, gold, 1010);
    ExpectPaid(server, players.GetUserId(2), gold, 980, 0);
}

TEST(RankedBattle, AWinnerClosedOnGameSetBesideALoserWhoseGameStalledThereIsPaidItsWinByTheLosersLateEnd) {
    ServerProcess server({}, LEAGUE_OPEN);
    RankedPlayers players(server, {"first", "second"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    const std::map<int64_t, int> gold = FightOnAutoFromTheHomes(server, players);

    // The loser's machine is too busy for its game from its Game set on.
    const std::optional<size_t> beaten = AwaitBeatenOnGameSet(players);
    ASSERT_TRUE(beaten) << "nobody's stock went";
    PlayerProcess& loser = players[*beaten];
    const size_t won = 1 - *beaten;
    loser.Stall();
    const auto stalled = std::chrono::steady_clock::now();

    // The winner shows its Game set too and waits for the other; its player closes the window 2.5 s into it.
    ASSERT_TRUE(players[won].WaitState([](const Json& state) { return GetPhase(state) != "Main"; }, "its Game set"));
    std::this_thread::sleep_for(std::chrono::milliseconds(2'500));
    ASSERT_TRUE(players[won].Close(20));

    // The rooms drop the stalled game for its silence; it goes on 20 s after it stalled and ends the battle.
    std::this_thread::sleep_until(stalled + std::chrono::seconds(20));
    loser.Resume();
    ASSERT_TRUE(loser.WaitState(&IsInResult, "the loser's result", 120));
    ToldStanding told;
    ASSERT_TRUE(LeaveResult(loser, told));
    EXPECT_EQ(told.rating, "980");

    // The winner's home pays it the win.
    ASSERT_TRUE(players.Restart(won));
    ASSERT_TRUE(EnterRegularHome(players[won]));
    ExpectPaid(server, players.GetUserId(won), gold, 1030, 300);
    ExpectPaid(server, players.GetUserId(*beaten), gold, 980, 200);
}

TEST(RankedBattle, FourStartAtOnceInOneRoomAndAFifthWhoComesAsTheyLeaveForTheBattleIsSentHome) {
    ServerProcess server({}, LEAGUE_OPEN);
    RankedPlayers players(server, {"first", "second", "third", "fourth", "fifth"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(EnterRegularHome(players[i]));
    const std::vector<PlayerProcess*> four{&players[0], &players[1], &players[2], &players[3]};
    for (PlayerProcess* player : four) ASSERT_TRUE(player->Do("tap Buttons/Battle"));

    // With four in the room its host starts at once, without waiting for a deadline. Each is in that room of four and
    // on its way to the battle: a game that still connects, before its matching, may yet be seated after the fifth.
    ASSERT_TRUE(AllWait(
        four,
        [](const Json& state) { return state["network"]["members"].AsInt32() == 4 && IsHandedToTheBattle(state); },
        "the hand-over to the battle in a room of four", 120));
    // Their room is full and no longer takes anybody: a fifth who comes now waits in a room of its own.
    PlayerProcess& fifth = players[4];
    ASSERT_TRUE(fifth.Do("tap Buttons/Battle"));
    ASSERT_TRUE(fifth.WaitState(&IsWaitingAlone, "a room of its own"));
    ASSERT_TRUE(HandToTheComputer(four));
    EXPECT_EQ(players[0].GetLastState()["battle"]["teams"].Items().size(), 4u);
    ASSERT_TRUE(WaitAgreement({&players[0], &players[1], &players[2], &players[3]}, "the opening of four"));

    // While the computer fights for the four, the fifth is told that nobody came and goes home.
    ASSERT_TRUE(SentHomeAlone(fifth));

    // The four fight it out and agree on the ranking; the server keeps for each what it told it.
    ASSERT_TRUE(AllWait(four, &IsInResult, "the result", 300));
    ASSERT_TRUE(WaitAgreement({&players[0], &players[1], &players[2], &players[3]}, "the ranking"));
    std::vector<ToldStanding> told(four.size());
    for (size_t i = 0; i < four.size(); ++i) ASSERT_TRUE(LeaveResult(*four[i], told[i]));
    std::vector<int64_t> user_ids;
    for (size_t i = 0; i < players.size(); ++i) user_ids.push_back(players.GetUserId(i));
    const std::map<int64_t, Json> standings = ReadStandings(server, user_ids);
    for (size_t i = 0; i < four.size(); ++i) {
        const Json& standing = standings.at(players.GetUserId(i));
        ASSERT_TRUE(standing.IsObject()) << players[i].GetName() << " has no standing";
        EXPECT_EQ(std::to_string(standing["score"].AsInt32()), told[i].rating) << players[i].GetName();
    }
    EXPECT_TRUE(standings.at(players.GetUserId(4)).IsNull()) << "the fifth never fought";
}

} // namespace
