// The championship's first section as a new player at a keyboard meets it: the arrows, J to attack and K to jump, as
// key events that the window hears, reacting every few frames.

#include <gtest/gtest.h>

#include <optional>

#include "desktop/TouchControls.h"
#include "support/FirstFight.h"
#include "support/Keys.h"

namespace {

class FirstFightByKeys : public FirstFightTest, public testing::WithParamInterface<int> {
protected:
    /// The player's hands on the keys: an arrow held to walk, or tapped to turn; J and K tapped.
    void Play(const stIntent& intent) {
        const std::optional<SDL_Scancode> arrow = intent.walk > 0   ? std::optional(SDL_SCANCODE_RIGHT)
                                                  : intent.walk < 0 ? std::optional(SDL_SCANCODE_LEFT)
                                                                    : std::nullopt;
        const bool walks = std::abs(intent.walk) >= 1;
        if (m_arrow && (!walks || arrow != m_arrow)) Keys::Push(*std::exchange(m_arrow, std::nullopt), false);
        if (arrow && !walks) Keys::Tap(*arrow);
        if (arrow && walks && !m_arrow) Keys::Push(*(m_arrow = arrow), true);
        if (intent.attack) Keys::Tap(SDL_SCANCODE_J);
        if (intent.jump) Keys::Tap(SDL_SCANCODE_K);
    }

    void Fight(int section) {
        SetUpSection(section, GetParam());
        EnterBattle();
        WaitForFight();
        int frame = 0;
        PlayToTheEnd([&](const stIntent& intent) { Play(intent); },
                     [&] {
                         controls.Step();
                         Step();
                         // Two looks at the first seed's fight, as the player sees it.
                         if (GetParam() == 1 && (frame == 90 || frame == 300))
                             Screenshot("first-fight-by-keys-" + std::to_string(section) + "-" + std::to_string(frame));
                         ++frame;
                     });
        Play({});
        controls.Step();
    }

    void TearDown() override {
        WaitForRoom(eRoomId::Result);
        AppBattleManager::SetPhase(ePhase::ToMenu);
        FirstFightTest::TearDown();
    }

    TouchControls controls;
    std::optional<SDL_Scancode> m_arrow;
};

TEST_P(FirstFightByKeys, APlayerWhoWalksInAndMashesAttackWinsTheWarmUpBout) {
    Fight(WARM_UP_BOUT);
    bool won = false;
    const std::string outcome = Outcome(won);
    EXPECT_TRUE(won) << outcome;
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstFightByKeys, testing::Range(1, 6));

/// Two on One, the section's second battle, against two computer teams that fight together.
class TwoOnOneByKeys : public FirstFightByKeys {};

TEST_P(TwoOnOneByKeys, APlayerWhoWalksInAndMashesAttackCanWinTwoOnOne) {
    Fight(TWO_ON_ONE);
    bool won = false;
    const std::string outcome = Outcome(won);
    EXPECT_TRUE(won) << outcome;
}

INSTANTIATE_TEST_SUITE_P(Seeds, TwoOnOneByKeys, testing::Values(1, 2, 3));

} // namespace
