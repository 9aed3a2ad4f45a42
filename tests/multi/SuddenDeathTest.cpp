// Two players whose fighters the computer plays (the HUD's Auto) as the time of a fight with sudden death runs out:
// a sudden death that they go into together, or the end, and either way the result, on which both agree.

#include <set>

#include "multi/MultiPlay.h"

namespace {

using namespace multi;

constexpr int STAGE = 102;
/// The players hand their fighters to the computer this many seconds before the time runs out, so that the fight
/// goes on up to the last frame, and the time most often runs out on a draw.
constexpr double AUTO_BEFORE_TIME_UP = 6;
/// The minute of the fight, under the address checker.
constexpr double FIGHT_SECONDS = 150;
/// The last seconds, a sudden death and the result's fade, under the address checker.
constexpr double BATTLE_SECONDS = 180;

/// Asks both for their state until both are in the result; each battle phase that a player was seen in goes into
/// `phases`.
::testing::AssertionResult WaitBothInResult(PlayerProcess& host, PlayerProcess& guest, std::set<std::string>& phases) {
    const Patience patience = host.Wait(BATTLE_SECONDS);
    std::string views;
    while (!patience.IsOver()) {
        bool done = true;
        views.clear();
        for (PlayerProcess* player : {&host, &guest}) {
            const Json state = player->State();
            if (const std::string phase = GetPhase(state); !phase.empty())
                phases.insert(player->GetName() + " " + phase);
            done = done && IsInResult(state);
            views += player->GetName() + ": " + state["battle"].Dump() + "\n";
        }
        if (done) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the players never both reached the result; they stand at\n"
                                         << views << "the host's transcript:\n"
                                         << host.GetTranscript() << "\nthe guest's transcript:\n"
                                         << guest.GetTranscript();
}

TEST(SuddenDeath, TwoPlayersOnAutoAtTheTimeUpComeThroughItTogetherToTheResultAndAgreeOnIt) {
    ServerProcess server({});
    PlayerProcess host(server, "host");
    PlayerProcess guest(server, "guest");
    ASSERT_TRUE(GoToTraining({&host, &guest}));
    const int number = MakeRoom(host);
    ASSERT_GT(number, 0);
    ASSERT_TRUE(SetShortRules(host));
    ASSERT_TRUE(host.Do(
        {"tap Stage/Change", "wait-object Stages", "tap Stage" + std::to_string(STAGE), "wait-object MultiRoom"}));
    ASSERT_TRUE(JoinByNumber(guest, number));
    ASSERT_TRUE(guest.WaitState(&HasShortRules, "the host's rules"));
    ASSERT_TRUE(GetReady(host));
    ASSERT_TRUE(GetReady(guest));
    ASSERT_TRUE(StartBattle(host, {&host, &guest}));
    for (PlayerProcess* player : {&host, &guest})
        EXPECT_EQ(player->GetLastState()["battle"]["stage"].AsInt32(), STAGE) << player->GetName();

    const auto last_seconds = [](const Json& state) {
        return GetPhase(state) == "Main" && state["battle"]["time_left"].AsReal() < AUTO_BEFORE_TIME_UP;
    };
    ASSERT_TRUE(AllWait({&host, &guest}, last_seconds, "the last seconds of the fight", FIGHT_SECONDS));
    for (PlayerProcess* player : {&host, &guest}) ASSERT_TRUE(player->Do("tap ButtonAuto"));

    std::set<std::string> phases;
    ASSERT_TRUE(WaitBothInResult(host, guest, phases));
    std::string seen;
    for (const std::string& phase : phases) seen += phase + "; ";
    // Whether the time ran out on a draw shows in the log: a sudden death is seen in its phase.
    RecordProperty("phases", seen);
    EXPECT_TRUE(WaitAgreement({&host, &guest}, "the ranking")) << "seen: " << seen;
}

} // namespace
