#pragma once

// What players of a multiplayer room do together, as steps on PlayerProcesses: from a new account to the training
// menu, making and joining a room, getting ready, and reading the battle's state.

#include <algorithm>
#include <optional>

#include "app/AppMenuHelper.h"
#include "multi/PlayerProcess.h"

namespace multi {

/// The shortest time limit of a room, in seconds.
constexpr int SHORT_TIME = 60;
/// The longest time limit of a room, in seconds.
constexpr int LONG_TIME = 180;

/// What a guest is told in the lobby once its host has gone.
constexpr char BECAME_HOST[] = "You are now the host of this room.";

/// A new player's way from the logo to the training menu, on a server whose new accounts have finished the tutorial, as
/// `ServerProcess` starts it.
inline const std::string FIRST_START = std::string("include ") + JOURNEY_FOLDER + "/start/past-tutorial.txt";

/// The battle's state of one team as a player sees it, or null.
inline const Json* FindTeam(const Json& state, int team) {
    const Json& teams = state["battle"]["teams"];
    if (!teams.IsArray()) return nullptr;
    for (const Json& described : teams.Items()) {
        if (described["team"].AsInt32() == team) return &described;
    }
    return nullptr;
}

inline std::string GetPhase(const Json& state) {
    const Json& phase = state["battle"]["phase"];
    return phase.IsString() ? phase.AsString() : "";
}

inline bool IsInRoom(const Json& state, std::string_view room) {
    return state["room"].IsString() && state["room"].AsString() == room;
}

inline int GetOwnTeam(const Json& state) {
    return state["battle"]["own_team"].AsInt32();
}

inline bool IsInResult(const Json& state) {
    return IsInRoom(state, "Result");
}

/// The condition that a team is out of the fight for good, as a player sees it.
inline PlayerProcess::Condition IsDisqualified(int team) {
    return [team](const Json& state) {
        const Json* described = FindTeam(state, team);
        return described && (*described)["disqualified"].AsBool();
    };
}

/// The HP of a team's fighter on the stage.
inline float GetActiveHp(const Json& team) {
    const int active = team["active"].AsInt32();
    return active < 0 ? 0 : static_cast<float>(team["members"].Items().at(static_cast<size_t>(active))["hp"].AsReal());
}

inline float GetFighterX(const Json& team) {
    const int active = team["active"].AsInt32();
    return active < 0 ? 0 : static_cast<float>(team["members"].Items().at(static_cast<size_t>(active))["x"].AsReal());
}

/// What every player of a battle must agree on: for each team, who is on the stage, the stock, the score and how often
/// it changed fighters, and each fighter's character and HP. Not the score's rank, which follows from the scores: a
/// game works the ranks out again when it counts a score itself, and a score that comes over the wire leaves them as
/// they were, so a player that scores nothing for a while holds ranks of older scores.
inline Json GetAgreedPart(const Json& state) {
    Json agreed = Json::MakeArray();
    const Json& teams = state["battle"]["teams"];
    if (!teams.IsArray()) return agreed;
    for (const Json& team : teams.Items()) {
        Json fighters = Json::MakeArray();
        for (const Json& member : team["members"].Items()) {
            fighters.Append(Json::MakeObject({{"character", member["character"]}, {"hp", member["hp"]}}));
        }
        agreed.Append(Json::MakeObject({{"team", team["team"]},
                                        {"active", team["active"]},
                                        {"stock", team["stock"]},
                                        {"score", team["score"]},
                                        {"tag_changes", team["tag_changes"]},
                                        {"fighters", fighters}}));
    }
    return agreed;
}

/// The room's rules are that time limit and no items.
inline bool HasPlainRules(const Json& state, int time) {
    const Json& rules = state["network"]["rules"];
    return rules["time"].AsInt32() == time && rules["items"].IsString() && rules["items"].AsString() == "None";
}

inline bool HasShortRules(const Json& state) {
    return HasPlainRules(state, SHORT_TIME);
}

/// A fighter of a team as a player sees it.
inline const Json& GetActiveFighter(const Json& team) {
    static const Json none;
    const int active = team["active"].AsInt32();
    return active < 0 ? none : team["members"].Items().at(static_cast<size_t>(active));
}

/// Equal, but for numbers that differ by less than `tolerance`: the HP of another player's fighter comes over the wire
/// in steps of a fraction of a point.
inline bool IsAlike(const Json& a, const Json& b, double tolerance = 0.5) {
    if (a.IsNumber() && b.IsNumber()) return std::abs(a.AsReal() - b.AsReal()) < tolerance;
    if (a.IsArray() && b.IsArray()) {
        return std::ranges::equal(a.Items(), b.Items(),
                                  [&](const Json& x, const Json& y) { return IsAlike(x, y, tolerance); });
    }
    if (a.IsObject() && b.IsObject()) {
        if (a.Members().size() != b.Members().size()) return false;
        return std::ranges::all_of(a.Members(), [&](const auto& member) {
            const Json* other = b.Find(member.first);
            return other && IsAlike(member.second, *other, tolerance);
        });
    }
    return a == b;
}

/// Every player sees the same teams at the same moment, or soon: a hit reaches the others a few frames later.
inline ::testing::AssertionResult WaitAgreement(std::initializer_list<PlayerProcess*> players, const std::string& what,
                                                double seconds = 20) {
    const Patience patience = (*players.begin())->Wait(seconds);
    std::string views;
    while (!patience.IsOver()) {
        views.clear();
        std::optional<Json> first;
        bool agreed = true;
        for (PlayerProcess* player : players) {
            const Json seen = GetAgreedPart(player->State());
            views += player->GetName() + ": " + seen.Dump() + "\n";
            if (!first) first = seen;
            agreed = agreed && IsAlike(seen, *first);
        }
        if (agreed) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the players never agreed on " << what << ":\n" << views;
}

/// How far `Steer` pushes the pad: a walk, which stops where it is wanted and is held at a floor's end, or a run,
/// which carries the fighter off it.
enum class ePush { Walk, Run };

/// Holds the pad towards the x that `goal` reads from each state, and lets go once `arrived` holds for a state;
/// `what` names the way in the failure. The pad turns round when the goal is passed. It is pushed for a walk unless
/// asked for a run, whose first step would carry the fighter past a rival that starts near on a short floor.
inline ::testing::AssertionResult Steer(PlayerProcess& player,
                                        const std::function<std::optional<float>(const Json&)>& goal,
                                        const PlayerProcess::Condition& arrived, const std::string& what,
                                        double seconds = 15, ePush push = ePush::Walk) {
    constexpr float PAD_X = 320;
    constexpr float PAD_Y = 280;
    const float PUSH = push == ePush::Walk ? 80 : 200;
    const Patience patience = player.Wait(seconds);
    int held = 0;
    while (!patience.IsOver()) {
        const Json state = player.State();
        if (arrived(state)) return player.Do("up");
        const Json* own = FindTeam(state, GetOwnTeam(state));
        const std::optional<float> x = goal(state);
        if (!own || !x) {
            if (held != 0) player.Do("up");
            return ::testing::AssertionFailure() << "nowhere to go for " << what << " in " << state.Dump();
        }
        const int way = *x > GetFighterX(*own) ? 1 : -1;
        if (way != held) {
            if (held != 0) {
                if (::testing::AssertionResult released = player.Do("up"); !released) return released;
            }
            const std::string x = std::to_string(static_cast<int>(PAD_X));
            const std::string pushed = std::to_string(static_cast<int>(PAD_X + static_cast<float>(way) * PUSH));
            const std::string y = std::to_string(static_cast<int>(PAD_Y));
            if (::testing::AssertionResult done = player.Do({"down " + x + " " + y, "move " + pushed + " " + y}); !done)
                return done;
            held = way;
        }
    }
    player.Do("up");
    return ::testing::AssertionFailure() << player.GetName() << " never got to " << what;
}

/// Holds the pad towards the fighter of `team` until the own fighter is that near.
inline ::testing::AssertionResult Approach(PlayerProcess& player, int team, float distance, double seconds = 15) {
    const auto other_x = [team](const Json& state) -> std::optional<float> {
        const Json* other = FindTeam(state, team);
        if (!other) return std::nullopt;
        return GetFighterX(*other);
    };
    const auto near = [&](const Json& state) {
        const Json* own = FindTeam(state, GetOwnTeam(state));
        const std::optional<float> x = other_x(state);
        return own && x && std::abs(*x - GetFighterX(*own)) < distance;
    };
    return Steer(player, other_x, near, "team " + std::to_string(team), seconds);
}

/// The first start of each player at once, up to the training menu.
inline ::testing::AssertionResult GoToTraining(std::initializer_list<PlayerProcess*> players) {
    for (PlayerProcess* player : players) player->Send(FIRST_START);
    for (PlayerProcess* player : players) {
        if (::testing::AssertionResult done = player->Await(FIRST_START, 180); !done) return done;
    }
    return ::testing::AssertionSuccess();
}

/// Makes a room for that many players, and gives its number; 0 when that failed.
inline int MakeRoom(PlayerProcess& host, int members = 2) {
    ::testing::AssertionResult made =
        host.Do({"tap CreateRoom", "wait-object Decision", "tap Member" + std::to_string(members), "tap Decision",
                 "wait-object MultiRoom"});
    if (made) {
        made = host.WaitState([](const Json& state) { return state["network"]["room_number"].AsInt32() > 0; },
                              "the room's number");
    }
    if (!made) {
        ADD_FAILURE() << made.message();
        return 0;
    }
    return host.GetLastState()["network"]["room_number"].AsInt32();
}

/// Joins the room of that number from the training menu, and waits for the lobby.
inline ::testing::AssertionResult JoinByNumber(PlayerProcess& guest, int number) {
    const std::string digits = AppMenuHelper::BattleRoomIDToString(number);
    if (::testing::AssertionResult done =
            guest.Do({"tap SearchRoomNumber", "wait-object SearchRoomNum", "tap Tap", "key Backspace", "key Backspace",
                      "key Backspace", "key Backspace", "key Backspace", "type " + digits, "key Enter", "tap Join",
                      "wait-object MultiRoom"});
        !done) {
        return done;
    }
    return guest.WaitState([](const Json& state) { return state["network"]["own_slot"].AsInt32() >= 0; },
                           "a slot in the room");
}

/// The host makes the rules plain in the lobby's window: that time limit, one the window offers, and no items.
/// Everyone in the room then has them.
inline ::testing::AssertionResult SetPlainRules(PlayerProcess& host, int time) {
    const std::string choice = "Time" + std::to_string(time);
    if (::testing::AssertionResult done = host.Do(
            {"tap Rules/Change", "wait-object Time60", "tap " + choice, "tap Items/Choices/No", "tap Window/Decision"});
        !done) {
        return done;
    }
    return host.WaitState([time](const Json& state) { return HasPlainRules(state, time); },
                          "the rules of " + std::to_string(time) + " s");
}

/// The host makes the rules short and plain: a minute and no items.
inline ::testing::AssertionResult SetShortRules(PlayerProcess& host) {
    return SetPlainRules(host, SHORT_TIME);
}

/// The lobby's deck arrows, pressed that many times to the right.
inline ::testing::AssertionResult StepDeck(PlayerProcess& player, int steps) {
    const int slot = player.State()["network"]["own_slot"].AsInt32();
    for (int step = 0; step < steps; ++step) {
        if (::testing::AssertionResult done = player.Do("tap Slot" + std::to_string(slot) + "/User/Tag/Right"); !done)
            return done;
    }
    return ::testing::AssertionSuccess();
}

/// Waits for the message of that text to take a tap, taps that button of it, and waits for it to be gone.
inline ::testing::AssertionResult Answer(PlayerProcess& player, const std::string& text,
                                         const std::string& button = "Slot0") {
    const auto shows = [&](const Json& state) {
        return state["menus"]["message"]["text"].AsString().find(text) != std::string::npos;
    };
    const auto ready =
        player.WaitState([&](const Json& state) { return shows(state) && state["menus"]["message"]["ready"].AsBool(); },
                         "the message \"" + text + "\"");
    if (!ready) return ready;
    if (auto tapped = player.Do("tap " + button); !tapped) return tapped;
    return player.WaitState([](const Json& state) { return state["menus"]["message"].IsNull(); },
                            "no message after \"" + text + "\"");
}

/// Types a number on the screen of joining by number, which is up, and taps Join.
inline ::testing::AssertionResult TypeAndJoin(PlayerProcess& guest, const std::string& digits) {
    return guest.Do({"tap Tap", "key Backspace", "key Backspace", "key Backspace", "key Backspace", "key Backspace",
                     "type " + digits, "key Enter", "tap Join"});
}

/// The screen of joining by number takes input again.
inline ::testing::AssertionResult ByNumberIsUsable(PlayerProcess& guest) {
    return guest.WaitState([](const Json& state) { return state["menus"]["by_number"].AsString() == "Active"; },
                           "the screen of joining by number");
}

/// Taps the player's own ready button in the lobby.
inline ::testing::AssertionResult GetReady(PlayerProcess& player) {
    const Json state = player.State();
    const int slot = state["network"]["own_slot"].AsInt32();
    return player.Do("tap Slot" + std::to_string(slot) + "/User/Ready");
}

/// A room of the host and its guests, with short rules, everyone ready.
inline ::testing::AssertionResult MeetInRoom(PlayerProcess& host, const std::vector<PlayerProcess*>& guests) {
    std::vector<PlayerProcess*> everyone{&host};
    everyone.insert(everyone.end(), guests.begin(), guests.end());
    for (PlayerProcess* player : everyone) player->Send(FIRST_START);
    for (PlayerProcess* player : everyone) {
        if (::testing::AssertionResult done = player->Await(FIRST_START, 180); !done) return done;
    }
    const int number = MakeRoom(host, static_cast<int>(everyone.size()));
    if (number <= 0) return ::testing::AssertionFailure() << "no room was made";
    if (::testing::AssertionResult done = SetShortRules(host); !done) return done;
    for (PlayerProcess* guest : guests) {
        if (::testing::AssertionResult joined = JoinByNumber(*guest, number); !joined) return joined;
    }
    for (PlayerProcess* player : everyone) {
        if (::testing::AssertionResult ready = GetReady(*player); !ready) return ready;
    }
    return ::testing::AssertionSuccess();
}

/// The host waits for everyone to be ready, and starts; then every player waits for the fight.
inline ::testing::AssertionResult StartBattle(PlayerProcess& host, const std::vector<PlayerProcess*>& players) {
    const int count = static_cast<int>(players.size());
    if (::testing::AssertionResult ready = host.WaitState(
            [count](const Json& state) {
                return state["network"]["ready"].AsInt32() == count && state["network"]["members"].AsInt32() == count;
            },
            "everyone ready");
        !ready) {
        return ready;
    }
    if (::testing::AssertionResult started = host.Do("tap Area/Start"); !started) return started;
    for (PlayerProcess* player : players) {
        if (::testing::AssertionResult fighting =
                player->WaitState([](const Json& state) { return GetPhase(state) == "Main"; }, "the fight", 120);
            !fighting) {
            // Where each of the others is tells which of them holds the start up.
            for (PlayerProcess* other : players) {
                if (other != player) fighting << "\n" << other->GetName() << ": " << other->State().Dump();
            }
            return fighting;
        }
    }
    return ::testing::AssertionSuccess();
}

/// Every player waits until `condition` holds for it.
inline ::testing::AssertionResult AllWait(const std::vector<PlayerProcess*>& players,
                                          const PlayerProcess::Condition& condition, const std::string& what,
                                          double seconds) {
    for (PlayerProcess* player : players) {
        if (::testing::AssertionResult done = player->WaitState(condition, what, seconds); !done) return done;
    }
    return ::testing::AssertionSuccess();
}

/// Two players from a new account to the fight, in a room of plain rules of that time limit, short unless asked; the
/// host leads the deck that many steps to the right of its first.
inline void StartTwoPlayerFight(PlayerProcess& host, PlayerProcess& guest, int host_deck = 0, int time = SHORT_TIME) {
    ASSERT_TRUE(GoToTraining({&host, &guest}));
    const int number = MakeRoom(host);
    ASSERT_GT(number, 0);
    ASSERT_TRUE(SetPlainRules(host, time));
    ASSERT_TRUE(JoinByNumber(guest, number));
    ASSERT_TRUE(guest.WaitState([time](const Json& state) { return HasPlainRules(state, time); }, "the host's rules"));
    ASSERT_TRUE(StepDeck(host, host_deck));
    ASSERT_TRUE(GetReady(host));
    ASSERT_TRUE(GetReady(guest));
    ASSERT_TRUE(StartBattle(host, {&host, &guest}));
}

/// The player left alone sees the lost one disqualified, and comes first to the result.
inline ::testing::AssertionResult WinsAlone(PlayerProcess& player, int lost_team) {
    if (::testing::AssertionResult out =
            player.WaitState(IsDisqualified(lost_team), "the lost player's disqualification", 30);
        !out) {
        return out;
    }
    if (::testing::AssertionResult result = player.WaitState(&IsInResult, "the result", 60); !result) return result;
    const Json& state = player.GetLastState();
    const Json* own = FindTeam(state, GetOwnTeam(state));
    if (!own) return ::testing::AssertionFailure() << "the result shows no team of the player's own";
    const std::string rank = (*own)["rank"].AsString();
    if (rank != "First") return ::testing::AssertionFailure() << "the player alone ranks " << rank << ", not First";
    return ::testing::AssertionSuccess();
}

/// A guest whose host has gone, at the result: back in the lobby it is told that the room is its own now, and it may
/// change the room's rules.
inline ::testing::AssertionResult TakesOverTheRoom(PlayerProcess& guest) {
    if (::testing::AssertionResult back = guest.Do(
            {"tap Next", "wait-object MultiRoom", "wait-text " + std::string(BECAME_HOST), "tap Buttons/Slot0"});
        !back) {
        return back;
    }
    if (::testing::AssertionResult host =
            guest.WaitState([](const Json& state) { return state["network"]["is_host"].AsBool(); }, "the host");
        !host) {
        return host;
    }
    return guest.Do({"tap Rules/Change", "wait-object Time60"});
}

} // namespace multi
