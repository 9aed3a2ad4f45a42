// Keys and a gamepad as the fingers of a player: the pad's thumb and a finger on a button, both at once.

#include <algorithm>
#include <set>

#include "battle/control/AppController.h"
#include "battle/core/AppBattleCommand.h"
#include "desktop/TouchControls.h"
#include "engine/input/Input.h"
#include "support/FightTest.h"
#include "support/UiTest.h"

namespace {

using Held = TouchControls::stHeld;

class TouchControlsTest : public UiTest {
protected:
    /// One frame of holding that.
    void Hold(const Held& held) {
        controls.Apply(held);
        Run(1);
    }

    static std::vector<Touch> Touches() {
        const auto touches = Input::GetTouches();
        return {touches.begin(), touches.end()};
    }

    static bool IsNear(Vector2 a, Vector2 b) { return std::abs(a.x - b.x) < 2 && std::abs(a.y - b.y) < 2; }

    /// A button of the HUD's name, away from the pad.
    Ref<SceneObject> PlaceButton(std::string_view name) {
        const Ref<SceneObject> button = AddToScreen(CopyButton());
        button->SetName(std::string(name));
        RectTransform::Of(button)->SetAnchoredPosition({600, -300});
        Run(2);
        return button;
    }

    TouchControls controls;
};

TEST_F(TouchControlsTest, ThePadAndAnAttackAreTwoFingersAtOnce) {
    const Ref<SceneObject> attack = PlaceButton(TouchControls::ATTACK_BUTTON);

    Hold({.pad = {1, 0}, .attack = true});
    auto touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_TRUE(IsNear(touches[0].position, TouchControls::PAD_ORIGIN));
    EXPECT_TRUE(IsNear(touches[1].position, Driver::GetCenter(attack)));

    // The thumb pulls the pad while the attack is held, for as long as the key is down.
    for (int i = 0; i < 20; ++i) Hold({.pad = {1, 0}, .attack = true});
    touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_TRUE(IsNear(touches[0].position, TouchControls::PAD_ORIGIN + Vector2{TouchControls::PAD_REACH, 0}));
    EXPECT_EQ(touches[1].phase, TouchPhase::Stationary);

    Hold({.pad = {1, 0}});
    touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_TRUE(touches[1].IsOver()) << "the attack is let go";
    Hold({});
    Hold({});
    EXPECT_TRUE(Touches().empty());
}

TEST_F(TouchControlsTest, AFlickIsQuickAndOnlyOnceForAHeldKey) {
    std::vector<Touch> seen;
    Hold({.flick_right = true});
    for (int i = 0; i < 6; ++i) {
        for (const Touch& touch : Touches()) seen.push_back(touch);
        Hold({.flick_right = true});
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(std::ranges::count(seen, TouchPhase::Began, &Touch::phase), 1);
    EXPECT_EQ(std::ranges::count_if(seen, &Touch::IsOver), 1);
    const auto last = std::ranges::find_if(seen, &Touch::IsOver);
    EXPECT_GT(last->position.x - TouchControls::FLICK_ORIGIN.x, TouchControls::FLICK_LENGTH - 2);
}

TEST_F(TouchControlsTest, AButtonThatTheScreenLacksIsPressedWhenItComes) {
    Hold({.jump = true});
    EXPECT_TRUE(Touches().empty());
    const Ref<SceneObject> jump = PlaceButton(TouchControls::JUMP_BUTTON);
    Hold({.jump = true});
    const auto touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_TRUE(IsNear(touches[0].position, Driver::GetCenter(jump)));
}

TEST_F(TouchControlsTest, StartIsTheBackKey) {
    Hold({.pause = true});
    Run(1);
    EXPECT_TRUE(Input::IsHeld(Button::Escape));
    Hold({});
    Run(1);
    EXPECT_FALSE(Input::IsHeld(Button::Escape));
}

/// The keys in a real fight: Kairo against a computer Suri, who take the fight once its opening is over.
class KeysInAFightTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        Team(setting, 0, {.chara_1 = 2});
        Team(setting, 1, {.chara_1 = 6, .cpu = true});
        EnterBattle();
        WaitForFight();
        ASSERT_TRUE(StepUntil([&] { return Fighter(0)->GetCurState() == r0::idle; }, 120));
    }

    /// Holds that for so many frames, then lets everything go; whether the fighter smashed within the next frames.
    bool HoldThenSmashes(const Held& held, int frames) {
        for (int n = 0; n < frames; ++n) {
            controls.Apply(held);
            Step();
        }
        const auto fighter = Fighter(0);
        bool smashed = false;
        for (int n = 0; n < 15; ++n) {
            controls.Apply({});
            Step();
            smashed |= fighter->GetCurState() >= r0::attack_smash && fighter->GetCurState() <= r0::attack_smash_air10;
        }
        return smashed;
    }

    using r0 = AppCharacterBase::r0;
    TouchControls controls;
};

TEST_F(KeysInAFightTest, TheArrowsAndTheAttackKeyWorkTogetherAndOnlyAFullHoldSmashes) {
    const auto fighter = Fighter(0);
    const std::shared_ptr<AppController> controller = AppBattleManager::GetController(0);
    // The fighter runs on the arrow; the attack key, pressed as well, charges while the arrow still pushes the pad.
    const float x0 = fighter->GetLocalPosition().x;
    for (int n = 0; n < 16; ++n) {
        controls.Apply({.pad = {1, 0}, .attack = n >= 4});
        Step();
    }
    EXPECT_GT(fighter->GetLocalPosition().x, x0);
    EXPECT_GT(controller->GetInputPadVector().x, 0);
    EXPECT_GT(controller->GetBattleCommand()->GetLongPressTimeNormalize(AppBattleCommand::eCommandID::A), 0);
    controls.Apply({});
    ASSERT_TRUE(StepUntil([&] { return fighter->GetCurState() == r0::idle; }, 120));

    // 0.6 s is 18 frames; a hold one frame short of it is an ordinary attack.
    EXPECT_FALSE(HoldThenSmashes({.attack = true}, 16));
    ASSERT_TRUE(StepUntil([&] { return fighter->GetCurState() == r0::idle; }, 120));
    EXPECT_TRUE(HoldThenSmashes({.attack = true}, 19));
}

} // namespace

namespace {

TEST_F(KeysInAFightTest, TheArrowRunsAndTheJumpKeyJumpsTwiceButNotAThirdTime) {
    const auto fighter = Fighter(0);
    std::set<r0> seen;
    // Holds that for so many frames, noting the states on the way.
    const auto hold = [&](const Held& held, int frames) {
        for (int n = 0; n < frames; ++n) {
            controls.Apply(held);
            Step();
            seen.insert(fighter->GetCurState());
        }
    };
    const float x0 = fighter->GetLocalPosition().x;
    hold({.pad = {-1, 0}}, 15);
    EXPECT_TRUE(seen.contains(r0::dash));
    EXPECT_LT(fighter->GetLocalPosition().x, x0 - 1);
    hold({}, 1);
    ASSERT_TRUE(StepUntil([&] { return fighter->GetCurState() == r0::idle; }, 60));

    // Each press of the key is one jump: the ground one, then one in the air.
    hold({.jump = true}, 2);
    hold({}, 8);
    EXPECT_TRUE(seen.contains(r0::jump));
    const float first = fighter->GetLocalPosition().y;
    hold({.jump = true}, 2);
    hold({}, 8);
    EXPECT_TRUE(seen.contains(r0::airjump));
    EXPECT_GT(fighter->GetLocalPosition().y, first);
    ASSERT_TRUE(StepUntil([&] { return fighter->GetCurState() == r0::fall; }, 60));
    seen.clear();
    hold({.jump = true}, 2);
    hold({}, 2);
    ASSERT_TRUE(StepUntil([&] { return fighter->IsLanding(); }, 150));
    EXPECT_FALSE(seen.contains(r0::airjump) || seen.contains(r0::jump)) << "the third jump is refused";
}

} // namespace
