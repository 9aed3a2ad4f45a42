// The HUD's Auto as the player last set it is what the next start's battle begins with, however the game ended after
// it: on through the results, or killed or closed on the results' pages.

#include "multi/MultiPlay.h"

namespace {

using namespace multi;

/// From the title of a game started again to the training menu.
const std::initializer_list<std::string> TO_TRAINING = {
    "wait-room Title", "wait-object TouchStart", "tap Start",    "wait-room Home",         "wait-text spring cup",
    "tap Close",       "wait-text Rank Stadium", "tap Training", "wait-text Solo Training"};

bool IsFighting(const Json& state) {
    return IsInRoom(state, "Battle") && GetPhase(state) == "Main";
}

/// From the training menu into a solo fight, and whether Auto is on at its start.
std::optional<bool> FightAlone(PlayerProcess& player) {
    if (!player.Do({"tap SelfPlay", "wait-object Teams", "tap Area/Start", "wait-object ButtonAuto"}) ||
        !player.WaitState(IsFighting, "the fight")) {
        return std::nullopt;
    }
    return player.GetLastState()["battle"]["auto"].AsBool();
}

/// Switches Auto to `on` with the HUD's button, unless it is so already, then gives the fight up and waits for the
/// results' pages.
::testing::AssertionResult SwitchAndGiveUp(PlayerProcess& player, bool on) {
    if (player.State()["battle"]["auto"].AsBool() != on) {
        if (::testing::AssertionResult tapped = player.Do("tap ButtonAuto"); !tapped) return tapped;
    }
    if (::testing::AssertionResult switched = player.WaitState(
            [on](const Json& state) { return state["battle"]["auto"].AsBool() == on; }, on ? "Auto on" : "Auto off");
        !switched) {
        return switched;
    }
    return player.Do({"tap ButtonMenu", "wait-text Give up", "tap GiveUp", "wait-text It counts as a loss", "tap Slot0",
                      "wait-text YOU LOSE"});
}

TEST(AutoAcrossStarts, TheNextStartsBattleBeginsWithAutoAsThePlayerLastSetIt) {
    ServerProcess server({});

    // Switched on in a first fight, and through the results to the lobby.
    auto first = std::make_unique<PlayerProcess>(server, "first");
    ASSERT_TRUE(first->Do(FIRST_START, 180));
    ASSERT_EQ(FightAlone(*first), false) << "a new player's Auto\n" << first->GetTranscript();
    ASSERT_TRUE(SwitchAndGiveUp(*first, true));
    ASSERT_TRUE(first->Do({"tap Next", "wait-object Teams"}));
    first->Kill();

    // Switched off, and the game killed on the results' pages.
    PlayerProcess second(server, "second", *first);
    ASSERT_TRUE(second.Do(TO_TRAINING, 120));
    ASSERT_EQ(FightAlone(second), true) << second.GetTranscript();
    ASSERT_TRUE(SwitchAndGiveUp(second, false));
    second.Kill();

    // Off at the next start; switched on, and the window closed on the results' pages.
    PlayerProcess third(server, "third", *first);
    ASSERT_TRUE(third.Do(TO_TRAINING, 120));
    EXPECT_EQ(FightAlone(third), false) << "Auto switched off, the game killed on the results\n"
                                        << third.GetTranscript();
    ASSERT_TRUE(SwitchAndGiveUp(third, true));
    ASSERT_TRUE(third.Close(60)) << third.GetTranscript();

    PlayerProcess fourth(server, "fourth", *first);
    ASSERT_TRUE(fourth.Do(TO_TRAINING, 120));
    EXPECT_EQ(FightAlone(fourth), true) << "Auto switched on, the window closed on the results\n"
                                        << fourth.GetTranscript();
}

} // namespace
