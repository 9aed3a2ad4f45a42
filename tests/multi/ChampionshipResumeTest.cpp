// A championship battle that the game left open when it was killed: the next start offers to resume it.

#include "multi/MultiPlay.h"
#include "support/Roster.h"

namespace {

using namespace Roster;

/// The fighters of each team, in team order.
std::vector<std::vector<int>> Fighters(const Json& state) {
    std::vector<std::vector<int>> fighters;
    for (const Json& team : state["battle"]["teams"].Items()) {
        auto& ids = fighters.emplace_back();
        for (const Json& member : team["members"].Items()) ids.push_back(member["character"].AsInt32());
    }
    return fighters;
}

bool IsFighting(const Json& state) {
    return multi::IsInRoom(state, "Battle") && multi::GetPhase(state) == "Main";
}

/// From the title of a started game to the question that a battle was left open.
::testing::AssertionResult StartAgain(PlayerProcess& player) {
    return player.Do({"wait-object TouchStart", "tap Start", "wait-text A championship battle was interrupted"});
}

TEST(ChampionshipResume, AKilledBattleIsFoughtAgainOnYesAndEndedOnNo) {
    ServerProcess server({});
    auto first = std::make_unique<PlayerProcess>(server, "first");
    ASSERT_TRUE(first->Do({multi::FIRST_START, "tap HomeButton", "wait-text Rank Stadium", "tap ChampionshipM",
                           "tap-text Grand Circuit", "tap-text First Steps", "tap-text Warm-up Bout",
                           "wait-object Teams", "tap Area/Start"}));
    ASSERT_TRUE(first->WaitState(IsFighting, "the fight"));
    const auto fighters = Fighters(first->GetLastState());
    ASSERT_GE(fighters.size(), 2u);
    ASSERT_FALSE(fighters[1].empty());
    EXPECT_EQ(fighters[1][0], KAIRO) << "the section's one computer team";
    first->Kill();

    // Yes: the same section, with the same deck against the same computer team.
    PlayerProcess resumed(server, "resumed", *first);
    ASSERT_TRUE(StartAgain(resumed));
    ASSERT_TRUE(resumed.Do("tap Slot1"));
    ASSERT_TRUE(resumed.WaitState(IsFighting, "the resumed fight"));
    EXPECT_EQ(Fighters(resumed.GetLastState()), fighters);
    resumed.Kill();

    // No: the battle is ended on the server, and the game goes home.
    PlayerProcess declined(server, "declined", *first);
    ASSERT_TRUE(StartAgain(declined));
    ASSERT_TRUE(declined.Do({"tap Slot0", "wait-text Rank Stadium"}));

    // Nothing is left open: the next start goes straight home.
    declined.Kill();
    PlayerProcess last(server, "last", *first);
    ASSERT_TRUE(last.Do({"wait-object TouchStart", "tap Start", "wait-text Rank Stadium"}));
    EXPECT_FALSE(last.State()["menus"]["message"].IsObject()) << "no question about a battle";
}

} // namespace
