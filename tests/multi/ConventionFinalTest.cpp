// A convention's final, played by its administrators and its players, each in a process of its own on one server
// whose clock stands in the final: the room that an administrator makes, its number, its lobby and rules, a removal,
// a spectator from the list, the battle, and the way home.

#include "multi/MultiPlay.h"
#include "schema/AppDataUtil.h"
#include "schema/AppTableNameDef.h"
#include "server/Store.h"
#include "server/api/Api.h"
#include "server/api/Player.h"

namespace {

using namespace multi;

/// A Saturday noon in the server's zone: the final runs.
constexpr char FINAL_CLOCK[] = "2027-01-09 03:00:00";
constexpr int FINAL_COMPE_ID = 3;
/// The conventions open at this player rank.
constexpr int CONVENTION_RANK = 5;

constexpr char NO_SUCH_ROOM[] = "No room has that number.";
constexpr char ROOM_FULL[] = "That room is full.";
constexpr char ROOM_CLOSED[] = "That room can't be entered now.";
constexpr char KICKED[] = "You were removed from the room by its host.";
constexpr char LEAVE_ROOM[] = "Leaving now closes your place in the room.";
constexpr char DATA_UPDATE[] = "データの更新";

const Json& Lobby(const Json& state) {
    return state["menus"]["lobby"];
}

int CountTeams(const Json& state) {
    const Json& slots = Lobby(state)["slots"];
    return slots.IsArray() ? static_cast<int>(slots.Items().size()) : 0;
}

bool LobbyIsActive(const Json& state) {
    return Lobby(state)["status"].IsString() && Lobby(state)["status"].AsString() == "Active";
}

int OwnSlot(const Json& state) {
    return state["network"]["own_slot"].AsInt32();
}

/// The device id that the game keeps in its profile, by which the server knows the account.
std::string GetDeviceId(const PlayerProcess& player) {
    const std::optional<Bytes> text = ReadFile(player.GetProfileFolder() / "preferences.json");
    const std::optional<Json> preferences = text ? Json::Parse(*text) : std::nullopt;
    return preferences ? (*preferences)["android_uuid"].AsString() : "";
}

enum ePlayer { Admin, Watcher, First, Second, Third, PlayerCount };
constexpr const char* NAMES[] = {"admin", "watcher", "first", "second", "third"};

class ConventionFinalTest : public ::testing::Test {
protected:
    /// Every player starts as a new one, and is then given the rank of the conventions; the administrators are marked
    /// in the server's store and the players given their places in the final, and each game is started again to hear
    /// of it.
    ::testing::AssertionResult PrepareAccounts() {
        std::vector<std::unique_ptr<PlayerProcess>> newcomers;
        for (const char* name : NAMES) newcomers.push_back(std::make_unique<PlayerProcess>(server, name));
        for (auto& player : newcomers) player->Send(FIRST_START);
        for (auto& player : newcomers) {
            if (auto done = player->Await(FIRST_START, 240); !done) return done;
        }
        for (auto& player : newcomers) player->Kill();
        server.Kill();
        {
            Store store(server.GetDataFolder() / "private" / "server.db");
            const DateTime later = AppDataUtil::GetDateTimeFrom(FINAL_CLOCK) + TimeSpan::FromMinutes(1);
            store.Transact([&] {
                for (int index = 0; index < PlayerCount; ++index) {
                    const auto account = store.FindAccountOfDevice(GetDigest(GetDeviceId(*newcomers[index])));
                    if (!account) continue;
                    Player rows(store, account->user_id, later);
                    rows.Update(AppTableNameDef::USER_DATA, rows.GetUserData(), {{"player_level", CONVENTION_RANK}});
                    if (index == Admin || index == Watcher) {
                        Api::MarkConventionAdministrator(store, account->user_id);
                    } else {
                        // The players went through the second qualifier, as the final's places are theirs alone.
                        rows.Put(AppTableNameDef::USER_COMPE_REG, {{"compe_type_id", 1}},
                                 {{"join_qual_compe_race2", 1}});
                    }
                }
            });
        }
        server.Start();
        for (int index = 0; index < PlayerCount; ++index)
            m_players.push_back(std::make_unique<PlayerProcess>(server, NAMES[index], *newcomers[index]));
        for (PlayerProcess* player : Everyone()) {
            if (auto done = StartAgain(*player); !done) return done;
        }
        m_newcomers = std::move(newcomers);
        return ::testing::AssertionSuccess();
    }

    std::vector<PlayerProcess*> Everyone() {
        std::vector<PlayerProcess*> everyone;
        for (const auto& player : m_players) everyone.push_back(player.get());
        return everyone;
    }
    PlayerProcess& Get(ePlayer player) { return *m_players.at(player); }

    /// A returning player from the title to home, through the update of the data that the server's restart brings.
    static ::testing::AssertionResult StartAgain(PlayerProcess& player) {
        if (auto title = player.Do({"wait-room Title", "wait-object TouchStart", "frames 30", "tap Start"}); !title)
            return title;
        // The update's box says its size in a text of its own.
        const auto home_or_update = [](const Json& state) {
            return IsInRoom(state, "Home") || state["menus"]["message"]["ready"].AsBool();
        };
        if (auto shown = player.WaitState(home_or_update, "home or the data's update", 120); !shown) return shown;
        if (!IsInRoom(player.GetLastState(), "Home")) {
            if (auto updated = player.Do({std::string("wait-text ") + DATA_UPDATE, "tap Slot0"}); !updated)
                return updated;
        }
        return player.Do({"wait-room Home", "wait-text spring cup", "tap Close", "wait-text Rank Stadium"}, 120);
    }

    /// Leaves the result's pages by their Next, for the convention's home; a message over them, such as the news of a
    /// rank that the battle's experience reached, is answered. A spectator sent no end of the battle and has nothing
    /// of it but the ranking: no page of rating or points, and no rank climbed.
    static ::testing::AssertionResult LeaveResult(PlayerProcess& player, bool watched) {
        const Patience patience = player.Wait(150);
        while (!patience.IsOver()) {
            const Json state = player.State();
            if (IsInRoom(state, "Convention")) return player.Do("wait-object Buttons/Battle", 60);
            if (watched && IsInRoom(state, "Result")) {
                if (state["menus"]["message"].IsObject())
                    return ::testing::AssertionFailure()
                           << player.GetName() << " is told " << state["menus"]["message"]["text"].AsString();
                if (PlayerProcess::Shows(player.Dump(), "Points/Base"))
                    return ::testing::AssertionFailure() << player.GetName() << " is shown a page of points";
            }
            if (state["menus"]["message"]["ready"].AsBool()) {
                player.Do("tap Slot0");
            } else if (state["menus"]["result_next"].AsBool()) {
                player.Do("tap Next");
            } else {
                player.Do("frames 15");
            }
        }
        return ::testing::AssertionFailure() << player.GetName() << " stays in the result\n" << player.GetTranscript();
    }

    /// From home to the final's home, whose Battle leads on.
    static ::testing::AssertionResult EnterFinal(PlayerProcess& player) {
        return player.Do({"tap Convention", "wait-object Buttons/Battle", "frames 30"});
    }

    /// The administrator's room for two, made from the final's home, and its number.
    static ::testing::AssertionResult MakeFinalRoom(PlayerProcess& host, bool is_open, int& number) {
        const auto defaults = [](const Json& state) {
            const Json& rules = state["menus"]["final_rules"];
            return rules["members"].AsInt32() == 4 && rules["open"].AsBool() && rules["sudden_death"].AsBool();
        };
        if (auto shown = host.Do({"wait-object Modes/Create", "tap Modes/Create", "wait-object Member2"}); !shown)
            return shown;
        if (auto rules = host.WaitState(defaults, "the final's rules: four players, open, sudden death"); !rules)
            return rules;
        if (auto shot = host.Do({"frames 20", "screenshot final-first-rules.png"}); !shot) return shot;
        // Without sudden death a drawn minute ends the battle.
        if (auto made = host.Do(
                {"tap Players/Choices/Member2", std::string("tap Room/Choices/") + (is_open ? "Open" : "Closed"),
                 "tap SuddenDeath/Choices/Off", "tap Window/Decision", "wait-object ConventionFinalLobby"});
            !made)
            return made;
        const auto numbered = [](const Json& state) { return state["network"]["room_number"].AsInt32() > 0; };
        if (auto shown = host.WaitState(numbered, "the room's number"); !shown) return shown;
        number = host.GetLastState()["network"]["room_number"].AsInt32();
        return ::testing::AssertionSuccess();
    }

    static ::testing::AssertionResult JoinFinal(PlayerProcess& player, int number) {
        if (auto typed = TypeAndJoin(player, AppMenuHelper::BattleRoomIDToString(number)); !typed) return typed;
        if (auto lobby = player.Do("wait-object ConventionFinalLobby"); !lobby) return lobby;
        return player.WaitState([](const Json& state) { return OwnSlot(state) >= 0 && OwnSlot(state) < 4; },
                                "a battle slot of the final's room");
    }

    ServerProcess server{{}, AppDataUtil::GetDateTimeFrom(FINAL_CLOCK)};

private:
    /// The first games, gone, whose profiles the games started again play on.
    std::vector<std::unique_ptr<PlayerProcess>> m_newcomers;
    std::vector<std::unique_ptr<PlayerProcess>> m_players;
};

TEST_F(ConventionFinalTest, TheAdministratorsRoomTakesTwoByNumberAWatcherFromTheListAndEndsInTheFinalsRanking) {
    ASSERT_TRUE(PrepareAccounts());
    PlayerProcess& admin = Get(Admin);
    PlayerProcess& watcher = Get(Watcher);
    PlayerProcess& first = Get(First);
    PlayerProcess& second = Get(Second);
    PlayerProcess& third = Get(Third);
    for (PlayerProcess* player : Everyone()) ASSERT_TRUE(EnterFinal(*player));
    ASSERT_TRUE(admin.Do({"frames 30", "screenshot final-home-administrator.png"}));
    ASSERT_TRUE(first.Do({"frames 30", "screenshot final-home-player.png"}));

    // A private room isn't listed for the watcher; the administrator leaves it for one open to all.
    int number = 0;
    ASSERT_TRUE(admin.Do("tap Buttons/Battle"));
    ASSERT_TRUE(MakeFinalRoom(admin, false, number));
    ASSERT_TRUE(watcher.Do(
        {"tap Buttons/Battle", "wait-object Modes/Watch", "tap Modes/Watch", "wait-object ConventionSearchRoom"}));
    ASSERT_TRUE(watcher.WaitState([](const Json& state) { return state["menus"]["search"].AsString() == "Active"; },
                                  "the list's answer"));
    ASSERT_TRUE(watcher.Do("wait-text No room of the final"));
    ASSERT_TRUE(admin.Do("key Escape"));
    ASSERT_TRUE(Answer(admin, LEAVE_ROOM, "Slot1"));
    ASSERT_TRUE(MakeFinalRoom(admin, true, number));
    EXPECT_GE(admin.GetLastState()["network"]["own_slot"].AsInt32(), 4) << "the administrator watches";

    // A wrong number, a number of four digits (the field takes no letter), then the room; the third finds it full.
    for (PlayerProcess* player : {&first, &second, &third})
        ASSERT_TRUE(player->Do({"tap Buttons/Battle", "wait-object ConventionSearchRoomNum"}));
    const std::string digits = AppMenuHelper::BattleRoomIDToString(number);
    ASSERT_TRUE(TypeAndJoin(first, digits == "99999" ? "99998" : "99999"));
    ASSERT_TRUE(Answer(first, NO_SUCH_ROOM));
    ASSERT_TRUE(ByNumberIsUsable(first));
    ASSERT_TRUE(TypeAndJoin(first, "12a34"));
    ASSERT_TRUE(first.Do({"frames 30", "screenshot final-room-number.png"}));
    ASSERT_TRUE(ByNumberIsUsable(first)) << "Join stays off for four digits";
    ASSERT_TRUE(JoinFinal(first, number));
    ASSERT_TRUE(JoinFinal(second, number));
    ASSERT_TRUE(TypeAndJoin(third, digits));
    ASSERT_TRUE(Answer(third, ROOM_FULL));
    ASSERT_TRUE(ByNumberIsUsable(third));

    // Both ready: the administrator may start.
    ASSERT_TRUE(admin.WaitState([](const Json& state) { return CountTeams(state) == 2; }, "two teams"));
    for (PlayerProcess* player : {&first, &second}) ASSERT_TRUE(GetReady(*player));
    ASSERT_TRUE(
        admin.WaitState([](const Json& state) { return Lobby(state)["all_standby"].AsBool(); }, "both players ready"));

    // The rules: a minute and one stock, in every lobby.
    ASSERT_TRUE(admin.Do({"tap Rules/Change", "wait-object Time60", "tap Time60", "tap Stock/Choices/Stock1",
                          "frames 20", "screenshot final-battle-rules.png", "tap Window/Decision"}));
    for (PlayerProcess* player : {&admin, &first, &second}) {
        ASSERT_TRUE(player->WaitState(
            [](const Json& state) { return LobbyIsActive(state) && Lobby(state)["time"].AsInt32() == 60; },
            "a minute in the lobby"));
    }
    ASSERT_TRUE(admin.Do({"frames 20", "screenshot final-lobby-administrator.png"}));
    ASSERT_TRUE(first.Do("screenshot final-lobby-player.png"));

    // The second is removed, is told so on the number's screen, and comes back.
    const int removed = OwnSlot(second.State());
    ASSERT_TRUE(
        admin.Do({"tap Slot" + std::to_string(removed) + "/User/Kick", "wait-text Remove this player", "tap Slot1"}));
    ASSERT_TRUE(Answer(second, KICKED));
    ASSERT_TRUE(ByNumberIsUsable(second));
    ASSERT_TRUE(JoinFinal(second, number));
    ASSERT_TRUE(GetReady(second));

    // The watcher finds the room in the list now, and enters it from the audience.
    ASSERT_TRUE(watcher.Do({"key Escape", "wait-object Modes/Watch", "tap Modes/Watch",
                            "wait-object Room" + std::to_string(number), "frames 30", "screenshot final-room-list.png",
                            "tap Room" + std::to_string(number), "wait-object ConventionFinalLobby"}));
    ASSERT_TRUE(watcher.WaitState([](const Json& state) { return OwnSlot(state) >= 4 && CountTeams(state) == 2; },
                                  "the audience's view of both teams"));

    // Start: all four go to the battle, with one stock and a minute; a later join is refused.
    ASSERT_TRUE(admin.WaitState([](const Json& state) { return Lobby(state)["all_standby"].AsBool(); },
                                "both players ready again"));
    ASSERT_TRUE(admin.Do("tap Area/Start"));
    for (PlayerProcess* player : {&admin, &watcher, &first, &second}) {
        ASSERT_TRUE(player->WaitState([](const Json& state) { return GetPhase(state) == "Main"; }, "the fight", 120));
    }
    // The watcher has nothing to press in the fight.
    ASSERT_TRUE(watcher.Do({"frames 30", "screenshot final-watcher-fight.png"}));
    const Json watched = watcher.Dump();
    for (const char* button : {"Hud/ButtonA", "Hud/ButtonJ", "Hud/ButtonEX", "Hud/ButtonAuto"})
        EXPECT_FALSE(PlayerProcess::Shows(watched, button)) << "the watcher is shown " << button;
    const Json fight = first.GetLastState();
    const Json* own = FindTeam(fight, GetOwnTeam(fight));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ((*own)["stock"].AsInt32(), 1);
    EXPECT_LE(fight["battle"]["time_left"].AsReal(), 60.0);
    ASSERT_TRUE(TypeAndJoin(third, digits));
    ASSERT_TRUE(Answer(third, ROOM_CLOSED));

    // The minute runs out; every game comes back to the final's home.
    for (PlayerProcess* player : {&admin, &watcher, &first, &second}) {
        ASSERT_TRUE(player->WaitState(&IsInResult, "the result", 150));
    }
    ASSERT_TRUE(first.Do({"frames 60", "screenshot final-result.png"}));
    ASSERT_TRUE(watcher.Do({"wait-text Next", "frames 20", "screenshot final-watcher-result.png"}));
    for (PlayerProcess* player : {&first, &second}) ASSERT_TRUE(LeaveResult(*player, false));
    for (PlayerProcess* player : {&admin, &watcher}) ASSERT_TRUE(LeaveResult(*player, true));

    // A finalist goes on to training, and its own room there answers its host.
    ASSERT_TRUE(first.Do({"tap HomeButton", "wait-text Rank Stadium", "tap Training", "wait-text Solo Training"}));
    ASSERT_GT(MakeRoom(first, 3), 0);
    ASSERT_TRUE(first.Do({"frames 30", "screenshot training-room-after-final.png", "tap Rules/Change",
                          "wait-object Time60", "tap Time60", "tap Window/Decision"}));
    EXPECT_TRUE(
        first.WaitState([](const Json& state) { return LobbyIsActive(state) && Lobby(state)["time"].AsInt32() == 60; },
                        "the training room's new rules"));

    // The final's ranking has both players.
    server.Kill();
    Store store(server.GetDataFolder() / "private" / "server.db");
    int ranked = 0;
    for (const auto& [user_id, standing] : store.GetAllRows("compe_standing")) {
        if (standing["compe_id"].AsInt32() == FINAL_COMPE_ID) ++ranked;
    }
    EXPECT_EQ(ranked, 2);
}

} // namespace
