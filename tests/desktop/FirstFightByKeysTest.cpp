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
        PlayToTheEnd([&](const stIntent& intent) { Play(intent); },
                     [&] {
                         controls.Step();
                         Step();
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

namespace {

/// On the virtual display, the keys come from the display's own keyboard, pressed by a typing program while the game
/// goes on, as under a player's hands: whatever frame they land in, they fight.
class FirstFightInARealWindow : public FirstFightTest {
protected:
    /// Sends one command line to the typing program.
    void Type(const std::string& line) {
        std::fputs((line + '\n').c_str(), m_typist);
        std::fflush(m_typist);
    }

    void Play(const stIntent& intent) {
        const char* arrow = intent.walk > 0 ? "Right" : intent.walk < 0 ? "Left" : nullptr;
        const bool walks = std::abs(intent.walk) >= 1;
        if (m_arrow && (!walks || arrow != m_arrow)) Type(std::string("keyup ") + std::exchange(m_arrow, nullptr));
        if (arrow && !walks) Type(std::string("key ") + arrow);
        if (arrow && walks && !m_arrow) Type(std::string("keydown ") + (m_arrow = arrow));
        if (intent.attack) Type("key j");
        if (intent.jump) Type("key k");
    }

    TouchControls controls;
    FILE* m_typist = nullptr;
    const char* m_arrow = nullptr;
};

TEST_F(FirstFightInARealWindow, TheDisplaysKeysWalkTurnAndAttack) {
    if (!IsWindowReal()) GTEST_SKIP() << "for a real window on a virtual display";
    SetUpSection(WARM_UP_BOUT, 1);
    EnterBattle();
    WaitForFight();
    m_typist = popen("xdotool search --sync --name test windowfocus --sync; xdotool -", "w");
    ASSERT_TRUE(m_typist);
    const auto me = Fighter(0);
    const float start = me->GetLocalPosition().x;
    float nearest = std::abs(Fighter(1)->GetLocalPosition().x - start);
    for (int frame = 0; frame < 30 * 30 && AppBattleManager::GetPhase() == ePhase::Main; ++frame) {
        if (frame % REACTION_FRAMES == 0) Play(Decide());
        controls.Step();
        Step();
        nearest = std::min(nearest, std::abs(Fighter(1)->GetLocalPosition().x - me->GetLocalPosition().x));
        if (frame == 90 || frame == 300) Screenshot("keys-in-a-real-window-" + std::to_string(frame));
    }
    Play({});
    pclose(m_typist);
    controls.Step();
    Step(30);
    EXPECT_LT(nearest, REACH) << "the arrows brought the fighter to the rival";
    const auto teams = AppBattleManager::GetTeamManager();
    EXPECT_GT(teams->GetTeamScore(0), 0) << "the attack key hit";
}

} // namespace
