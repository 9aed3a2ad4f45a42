#include <gtest/gtest.h>

#include "support/FirstFight.h"
#include "support/FloatingPad.h"

// The championship's first section as a new player meets it, played as a thumb plays: the floating pad held and
// pushed, the buttons tapped.

namespace {

class FirstFightByTouch : public FirstFightTest, public testing::WithParamInterface<int> {
protected:
    void Play(const stIntent& intent) {
        if (intent.walk != 0) {
            pad.Push({intent.walk, 0});
        } else {
            pad.Release();
        }
        if (intent.attack) Press("ButtonA");
        if (intent.jump) Press("ButtonJ");
    }

    /// A button that the HUD shows now; while the fighter is off the field it shows none.
    void Press(std::string_view button) {
        const Ref<SceneObject> shown = Driver::Find(button);
        if (!shown || !shown->IsActiveInHierarchy()) return;
        driver.Down(Driver::GetCenter(shown), BUTTON_FINGER);
        driver.Up(BUTTON_FINGER);
    }

    static constexpr int PAD_FINGER = 0;
    static constexpr int BUTTON_FINGER = 1;

    FloatingPad pad{driver, PAD_FINGER};
};

TEST_P(FirstFightByTouch, APlayerWhoWalksInAndMashesAttackWinsTheWarmUpBout) {
    SetUpSection(WARM_UP_BOUT, GetParam());
    EnterBattle();
    WaitForFight();
    PlayToTheEnd([&](const stIntent& intent) { Play(intent); }, [&] { Step(); });
    pad.Release();
    bool won = false;
    const std::string outcome = Outcome(won);
    EXPECT_TRUE(won) << outcome;
    WaitForRoom(eRoomId::Result);
    AppBattleManager::SetPhase(ePhase::ToMenu);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstFightByTouch, testing::Range(1, 6));

TEST_F(FirstFightTest, TheTeamsAttackIsItsTwoFightersTogetherAndEachFightsWithItsOwn) {
    // The lobby shows a team's attack as its fighters' sum: twice a lone computer's for a team of two. In the fight
    // each of the player's fighters brings only its own, its card's share included.
    SetUpSection(WARM_UP_BOUT, 1);
    const auto& mine = setting.m_TeamSetting[0].deck_set_list;
    const auto& rival = setting.m_TeamSetting[1].deck_set_list;
    ASSERT_TRUE(mine[0] && mine[1] && rival[0]);
    for (const auto& fighter : {mine[0], mine[1]}) {
        EXPECT_GT(fighter->m_btl_attack, rival[0]->m_btl_attack) << "a card adds to the fighter's own attack";
        EXPECT_LT(fighter->m_btl_attack, 1.5f * rival[0]->m_btl_attack);
    }
}

} // namespace
