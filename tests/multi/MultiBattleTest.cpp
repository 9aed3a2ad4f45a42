// Battles between players, each in a process of its own on one server, played by their input alone.

#include "multi/LossyRelay.h"
#include "multi/MultiPlay.h"
#include "support/Roster.h"

namespace {

using namespace multi;

using namespace Roster;
/// The deck of a new account that Torvo leads, counted from the first.
constexpr int TORVO_DECK = 5;
/// Tries at the grab, a few seconds each, while the special charges.
constexpr int GRAB_ATTEMPTS = 12;
/// Tries at throwing the guest out in a sudden death, where the first blow that lands does it.
constexpr int KNOCK_OUT_ATTEMPTS = 8;
/// The first line of what a player who lost the connection in a multi battle is told.
constexpr char CONNECTION_LOST[] = "The connection was lost.";
/// Long enough for a battle of the short rules to end, with its opening, a sudden death and the result's fade.
constexpr double BATTLE_SECONDS = 150;

bool IsGrabbed(const Json& fighter) {
    const Json& state = fighter["state"];
    return state.IsString() && (state.AsString() == "damage_grapple" || state.AsString() == "external_mot");
}

PlayerProcess::Condition IsInPhase(std::string phase) {
    return [phase = std::move(phase)](const Json& state) { return GetPhase(state) == phase; };
}

/// Each team's score and rank as a player's battle holds them, in team order.
Json GetStandings(const Json& state) {
    Json standings = Json::MakeArray();
    for (const Json& team : state["battle"]["teams"].Items()) {
        standings.Append(Json::MakeObject({{"team", team["team"]}, {"score", team["score"]}, {"rank", team["rank"]}}));
    }
    return standings;
}

/// The host's Torvo grabs the guest and throws it, as the guest sees it. A grab that catches must throw; grabs that
/// catch nobody are tried again while the special charges.
::testing::AssertionResult GrabAndThrowGuest(PlayerProcess& host, PlayerProcess& guest, int guest_team) {
    const auto is_guest_grabbed = [&](const Json& state) {
        return IsGrabbed(GetActiveFighter(*FindTeam(state, guest_team)));
    };
    const auto is_guest_hurt = [&](const Json& state) {
        const Json& fighter = GetActiveFighter(*FindTeam(state, guest_team));
        return !IsGrabbed(fighter) && fighter["hp"].AsReal() < fighter["hp_max"].AsReal();
    };
    for (int attempt = 0; attempt < GRAB_ATTEMPTS; ++attempt) {
        if (::testing::AssertionResult near = Approach(host, guest_team, 2.5f); !near) return near;
        if (::testing::AssertionResult done = host.Do("tap ButtonEX"); !done) return done;
        if (!guest.WaitState(is_guest_grabbed, "the grab", 3)) continue;
        ::testing::AssertionResult thrown = guest.WaitState(is_guest_hurt, "the throw", 10);
        if (!thrown) thrown << "\nThe host's transcript:\n" << host.GetTranscript();
        return thrown;
    }
    return ::testing::AssertionFailure() << "the grab never caught the guest\n" << guest.GetTranscript();
}

/// The host's Torvo grabs and throws the guest, and both see the same on either side of it, to the result of the
/// battle.
void FightToTheResult(PlayerProcess& host, PlayerProcess& guest) {
    const Json opening = host.GetLastState();
    const int host_team = GetOwnTeam(opening);
    const int guest_team = GetOwnTeam(guest.GetLastState());
    ASSERT_NE(host_team, guest_team);
    EXPECT_EQ(GetActiveFighter(*FindTeam(opening, host_team))["character"].AsInt32(), TORVO);
    ASSERT_TRUE(WaitAgreement({&host, &guest}, "the opening"));

    // The throw is decided on the guest's side, and both must then agree on it.
    ASSERT_TRUE(GrabAndThrowGuest(host, guest, guest_team));
    ASSERT_TRUE(WaitAgreement({&host, &guest}, "the damage and the score"));
    EXPECT_GT((*FindTeam(host.State(), host_team))["score"].AsInt32(), 0);

    // On a short floor the throw may carry the guest out of the ring; then the host walks off the edge too, so that
    // the stocks are even again.
    const auto stock_of = [](const Json& state, int team) { return (*FindTeam(state, team))["stock"].AsInt32(); };
    const int host_stock = stock_of(host.GetLastState(), host_team);
    const auto landed_or_out = [&](const Json& state) {
        return stock_of(state, guest_team) < host_stock ||
               GetActiveFighter(*FindTeam(state, guest_team))["state"] == Json("idle");
    };
    ASSERT_TRUE(guest.WaitState(landed_or_out, "the guest's landing", 15));
    if (stock_of(guest.GetLastState(), guest_team) < host_stock) {
        const auto beyond_the_edge = [&](const Json& state) {
            return std::optional<float>(GetActiveFighter(*FindTeam(state, host_team))["x"].AsReal() + 100);
        };
        const auto host_out = [&](const Json& state) { return stock_of(state, host_team) < host_stock; };
        ASSERT_TRUE(Steer(host, beyond_the_edge, host_out, "out of the ring", 15, ePush::Run));
        ASSERT_TRUE(WaitAgreement({&host, &guest}, "the stocks"));
    }

    // Both have as many stocks when the time runs out: tied, they go into a sudden death together, where each has
    // one stock.
    ASSERT_TRUE(AllWait({&host, &guest}, IsInPhase("ToSuddenDeath"), "the sudden death", BATTLE_SECONDS));
    ASSERT_TRUE(AllWait({&host, &guest}, IsInPhase("Main"), "the sudden death's fight", 60));
    ASSERT_TRUE(WaitAgreement({&host, &guest}, "the sudden death's stocks"));
    for (const int team : {host_team, guest_team})
        EXPECT_EQ((*FindTeam(host.GetLastState(), team))["stock"].AsInt32(), 1);

    // A blow in the sudden death throws the guest out, which decides the battle, and on the result both agree on
    // the ranking.
    const auto is_decided = [&](const Json& state) {
        const Json* team = FindTeam(state, guest_team);
        return IsInResult(state) || (team && (*team)["stock"].AsInt32() == 0);
    };
    bool decided = false;
    for (int attempt = 0; attempt < KNOCK_OUT_ATTEMPTS && !decided; ++attempt) {
        ASSERT_TRUE(Approach(host, guest_team, 1.2f));
        ASSERT_TRUE(host.Do({"tap ButtonA", "tap ButtonA", "tap ButtonA"}));
        decided = guest.WaitState(is_decided, "the ring-out", 6);
    }
    ASSERT_TRUE(decided) << guest.GetTranscript();
    ASSERT_TRUE(AllWait({&host, &guest}, &IsInResult, "the result", 60));
    ASSERT_TRUE(WaitAgreement({&host, &guest}, "the ranking"));
    const Json result = host.State();
    EXPECT_EQ((*FindTeam(result, host_team))["rank"].AsString(), "First");
    EXPECT_EQ((*FindTeam(result, guest_team))["rank"].AsString(), "Second");
}

/// The fight is under way on every side: the clock has run for a few seconds.
::testing::AssertionResult WaitFightUnderWay(const std::vector<PlayerProcess*>& players) {
    return AllWait(
        players,
        [](const Json& state) {
            return GetPhase(state) == "Main" && state["battle"]["time_left"].AsReal() < SHORT_TIME - 3;
        },
        "the fight under way", 30);
}

/// After the connection was lost in a battle: the message, and then the training menu.
void ExpectToldAndBackInTraining(PlayerProcess& player) {
    ASSERT_TRUE(player.Do({"wait-text " + std::string(CONNECTION_LOST), "tap Slot0"}));
    ASSERT_TRUE(player.WaitState([](const Json& state) { return IsInRoom(state, "Training"); }, "the training room"));
    ASSERT_TRUE(player.Do("wait-object SelfPlay"));
}

TEST(MultiBattle, TwoPlayersFightAgreeOnEveryHitAndTheRankingAndFightAgain) {
    ServerProcess server({});
    PlayerProcess host(server, "host");
    PlayerProcess guest(server, "guest");
    StartTwoPlayerFight(host, guest, TORVO_DECK);
    if (HasFatalFailure()) return;
    FightToTheResult(host, guest);
    if (HasFatalFailure()) return;

    // Back in the lobby they fight again, and a guest who gives up has lost on every side.
    const int guest_team = GetOwnTeam(guest.GetLastState());
    for (PlayerProcess* player : {&host, &guest}) ASSERT_TRUE(player->Do({"tap Next", "wait-object MultiRoom"}));
    ASSERT_TRUE(GetReady(host));
    ASSERT_TRUE(GetReady(guest));
    ASSERT_TRUE(StartBattle(host, {&host, &guest}));
    ASSERT_TRUE(
        guest.Do({"tap ButtonMenu", "wait-text Give up", "tap GiveUp", "wait-text It counts as a loss", "tap Slot0"}));
    ASSERT_TRUE(AllWait(
        {&host, &guest},
        [&](const Json& state) {
            const Json* team = FindTeam(state, guest_team);
            return team && (*team)["gave_up"].AsBool();
        },
        "the guest's giving up", 30));
    ASSERT_TRUE(AllWait({&host, &guest}, &IsInResult, "the result", 60));
}

TEST(MultiBattle, TheSameFightHoldsThroughALineThatDelaysAndLosesDatagrams) {
    LossyRelay relay({.delay = std::chrono::milliseconds(100), .jitter = std::chrono::milliseconds(30), .loss = 0.05});
    ServerProcess server({}, 0, relay.GetPort());
    relay.Start(server.GetRealtimePort());
    PlayerProcess host(server, "host");
    PlayerProcess guest(server, "guest");
    StartTwoPlayerFight(host, guest, TORVO_DECK);
    if (HasFatalFailure()) {
        ADD_FAILURE() << "relayed " << relay.GetPassedCount() << ", lost " << relay.GetLostCount();
        return;
    }
    FightToTheResult(host, guest);
    if (HasFatalFailure()) return;
    // The line lost about one datagram in twenty, as it was set to, and the fight held through that.
    const double sent = relay.GetPassedCount() + relay.GetLostCount();
    EXPECT_GT(sent, 1000);
    EXPECT_NEAR(relay.GetLostCount() / sent, 0.05, 0.02);
}

TEST(MultiBattle, FourPlayersFightAGuestKilledIsDisqualifiedAndTheRestTiedGoIntoSuddenDeath) {
    ServerProcess server({});
    PlayerProcess host(server, "host");
    PlayerProcess second(server, "second");
    PlayerProcess third(server, "third");
    PlayerProcess killed(server, "killed");
    ASSERT_TRUE(MeetInRoom(host, {&second, &third, &killed}));
    ASSERT_TRUE(StartBattle(host, {&host, &second, &third, &killed}));
    ASSERT_EQ(host.GetLastState()["battle"]["teams"].Items().size(), 4u);
    ASSERT_TRUE(WaitAgreement({&host, &second, &third, &killed}, "the opening of four"));

    const int killed_team = GetOwnTeam(killed.GetLastState());
    ASSERT_TRUE(WaitFightUnderWay({&host, &second, &third, &killed}));
    killed.Kill();
    const std::vector<PlayerProcess*> rest{&host, &second, &third};
    ASSERT_TRUE(AllWait(rest, IsDisqualified(killed_team), "the killed guest's disqualification", 30));

    // Nobody scores, so the three who are left are tied when the time runs out; in the sudden death two give up.
    ASSERT_TRUE(AllWait(rest, IsInPhase("ToSuddenDeath"), "the sudden death", BATTLE_SECONDS));
    ASSERT_TRUE(AllWait(rest, IsInPhase("Main"), "the sudden death's fight", 60));
    // Every tied team, the own one too, goes into the sudden death with one stock on every screen.
    ASSERT_TRUE(WaitAgreement({&host, &second, &third}, "the sudden death's stocks"));
    for (const Json& team : host.GetLastState()["battle"]["teams"].Items()) {
        if (team["team"].AsInt32() != killed_team) EXPECT_EQ(team["stock"].AsInt32(), 1);
    }
    for (PlayerProcess* player : {&second, &third}) {
        ASSERT_TRUE(player->Do(
            {"tap ButtonMenu", "wait-text Give up", "tap GiveUp", "wait-text It counts as a loss", "tap Slot0"}));
    }
    // All reach the result, those who gave up first, and agree there on every team's score, rest-stock bonus and
    // all, and so on the ranks.
    ASSERT_TRUE(AllWait(rest, &IsInResult, "the result", 60));
    const Json standings = GetStandings(host.State());
    ASSERT_EQ(standings.Items().size(), 4u);
    // Nobody scored, and every team ends with stock left: its score is its bonus.
    for (const Json& team : standings.Items()) EXPECT_GT(team["score"].AsInt32(), 0) << standings.Dump();
    for (PlayerProcess* player : {&second, &third}) {
        const Json seen = GetStandings(player->State());
        EXPECT_TRUE(seen == standings) << player->GetName() << ": " << seen.Dump() << "\nhost: " << standings.Dump();
    }
}

/// Two players of a server of their own, in a fight that is under way.
class FightUnderWay : public ::testing::Test {
protected:
    void SetUp() override {
        StartTwoPlayerFight(host, guest, TORVO_DECK);
        if (!HasFatalFailure()) ASSERT_TRUE(WaitFightUnderWay({&host, &guest}));
    }

    ServerProcess server{{}};
    PlayerProcess host{server, "host"};
    PlayerProcess guest{server, "guest"};
};

TEST_F(FightUnderWay, AKilledHostLosesItAndTheGuestIsToldItHostsTheRoomNow) {
    const int host_team = GetOwnTeam(host.GetLastState());
    host.Kill();

    // The host is out and the guest, alone, has won; back in the lobby it learns that the room is its own now.
    ASSERT_TRUE(WinsAlone(guest, host_team));
    ASSERT_TRUE(TakesOverTheRoom(guest));
}

TEST_F(FightUnderWay, AKilledServerLeavesEveryPlayerToldAndInTraining) {
    server.Kill();
    for (PlayerProcess* player : {&host, &guest}) {
        ExpectToldAndBackInTraining(*player);
        if (HasFatalFailure()) return;
    }
}

} // namespace
