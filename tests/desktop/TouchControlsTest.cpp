// Keys and a gamepad as the fingers of a player: the pad's thumb and a finger on a button, both at once.

#include <SDL.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>

#include "battle/control/AppController.h"
#include "battle/core/AppBattleCommand.h"
#include "battle/cpu/AppCPUController.h"
#include "battle/flow/hud/AppBattleMenuControl.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/hud/AppMoveCircleUIController.h"
#include "desktop/TouchControls.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEvents.h"
#include "framework/input/AppInput.h"
#include "support/FightTest.h"
#include "support/Keys.h"
#include "support/Roster.h"
#include "support/UiTest.h"

namespace {

using Held = TouchControls::stHeld;

using namespace Roster;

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

    // The pad's finger goes down last: its pull, a frame behind, holds back nothing else.
    Hold({.pad = {1, 0}, .attack = true});
    auto touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_TRUE(IsNear(touches[0].position, Driver::GetCenter(attack)));
    EXPECT_TRUE(IsNear(touches[1].position, TouchControls::PAD_ORIGIN));

    // The thumb pulls the pad at once to a walk, while the attack is held, and held on, all the way.
    const float full = TouchControls::GetFullPull();
    ASSERT_GT(full, 20);
    Hold({.pad = {1, 0}, .attack = true});
    EXPECT_TRUE(IsNear(Touches()[1].position, TouchControls::PAD_ORIGIN + Vector2{TouchControls::WALK_PULL * full, 0}));
    for (int i = 0; i < 20; ++i) Hold({.pad = {1, 0}, .attack = true});
    touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_TRUE(IsNear(touches[1].position, TouchControls::PAD_ORIGIN + Vector2{TouchControls::RUN_PULL * full, 0}));
    EXPECT_EQ(touches[0].phase, TouchPhase::Stationary);

    Hold({.pad = {1, 0}});
    touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_TRUE(touches[0].IsOver()) << "the attack is let go";
    Hold({});
    Hold({});
    EXPECT_TRUE(Touches().empty());
}

/// How the pad's finger goes with so many frames of a push and then none: the frames it stays down, where it lifts,
/// and whether it was pulled on the way.
struct PadFinger {
    std::ptrdiff_t frames_down = -1;
    Vector2 lifted_at;
    bool pulled = false;
};

template <class HoldFrame>
PadFinger PushThePad(Vector2 pad, int frames, HoldFrame hold) {
    const Vector2 pulled =
        TouchControls::PAD_ORIGIN + pad.Normalized() * TouchControls::WALK_PULL * TouchControls::GetFullPull();
    std::vector<Touch> seen;
    for (int i = 0; i < frames + 12; ++i) {
        hold(i < frames ? Held{.pad = pad} : Held{});
        for (const Touch& touch : Input::GetTouches()) seen.push_back(touch);
    }
    PadFinger finger;
    finger.pulled = std::ranges::any_of(seen, [&](const Touch& touch) {
        return std::abs(touch.position.x - pulled.x) < 2 && std::abs(touch.position.y - pulled.y) < 2;
    });
    const auto end = std::ranges::find_if(seen, &Touch::IsOver);
    if (end == seen.end()) return finger;
    finger.frames_down = end - seen.begin();
    finger.lifted_at = end->position;
    return finger;
}

TEST_F(TouchControlsTest, AShortPushOfThePadRestsAtTheCentrePastAFlick) {
    // Let go at once, the pad's finger would have flicked, which dashes: it comes back to the centre and stays down
    // until that time is past. Away from a battle's pad so does the down arrow, whose flick would fling a list.
    for (const Vector2 pad : {Vector2{-1, 0}, Vector2{0, -1}}) {
        SCOPED_TRACE(pad.y);
        const PadFinger finger = PushThePad(pad, 1, [&](const Held& held) { Hold(held); });
        EXPECT_TRUE(finger.pulled);
        EXPECT_GE(finger.frames_down, int(AppInput::FLICK_TIME * 30)) << "frames before the finger lets go";
        EXPECT_TRUE(IsNear(finger.lifted_at, TouchControls::PAD_ORIGIN));
    }
}

TEST_F(TouchControlsTest, KeysTappedWithinAFrameAreTapsThatLastAFrameEach) {
    const Ref<SceneObject> attack = PlaceButton(TouchControls::ATTACK_BUTTON);
    // Two taps of the attack key and one of the dash key, all between two frames.
    for (const bool down : {true, false, true, false}) Keys::Push(SDL_SCANCODE_J, down);
    for (const bool down : {true, false}) Keys::Push(SDL_SCANCODE_E, down);

    std::vector<Touch> seen;
    for (int i = 0; i < 10; ++i) {
        controls.Step();
        Run(1);
        for (const Touch& touch : Touches()) seen.push_back(touch);
    }
    const auto began_at = [&](Vector2 position) {
        return std::ranges::count_if(seen, [&](const Touch& touch) {
            return touch.phase == TouchPhase::Began && IsNear(touch.position, position);
        });
    };
    EXPECT_EQ(began_at(Driver::GetCenter(attack)), 2) << "each tap presses the button";
    EXPECT_EQ(began_at(TouchControls::FLICK_ORIGIN), 1);
    const auto flick_end = std::ranges::find_if(seen, [](const Touch& touch) {
        return touch.IsOver() && touch.position.x > TouchControls::FLICK_ORIGIN.x + TouchControls::FLICK_LENGTH - 2;
    });
    EXPECT_NE(flick_end, seen.end()) << "the tap flicks right";
}

TEST_F(TouchControlsTest, KeysTypedIntoATextMakeNoTouches) {
    Input::SetTextEntry(true);
    for (const SDL_Scancode key : {SDL_SCANCODE_W, SDL_SCANCODE_J, SDL_SCANCODE_Q}) Keys::Push(key, true);
    controls.Step();
    Run(1);
    Input::SetTextEntry(false);
    for (const SDL_Scancode key : {SDL_SCANCODE_W, SDL_SCANCODE_J, SDL_SCANCODE_Q}) Keys::Push(key, false);
    for (int i = 0; i < 3; ++i) {
        controls.Step();
        Run(1);
        EXPECT_TRUE(Touches().empty());
    }
}

TEST_F(TouchControlsTest, EachControlShowsItsChangesAFrameApartUpToItsCap) {
    using KeyList = std::vector<std::pair<SDL_Scancode, bool>>;
    const auto taps = [](SDL_Scancode key, int count) {
        KeyList keys;
        for (int n = 0; n < count; ++n) keys.insert(keys.end(), {{key, true}, {key, false}});
        return keys;
    };
    struct Case {
        std::string_view what;
        KeyList keys;            ///< All between two frames.
        std::string_view attack; ///< Frame by frame: x held.
        std::string_view pad;    ///< L or R.
    };
    const Case cases[] = {
        {"a tap", taps(SDL_SCANCODE_J, 1), "x.......", "........"},
        {"three taps", taps(SDL_SCANCODE_J, 3), "x.x.x...", "........"},
        {"four taps fill the queue", taps(SDL_SCANCODE_J, 4), "x.x.x.x.", "........"},
        {"a fifth drops the oldest tap", taps(SDL_SCANCODE_J, 5), "x.x.x.x.", "........"},
        {"pressed again, it stays held",
         {{SDL_SCANCODE_J, true}, {SDL_SCANCODE_J, false}, {SDL_SCANCODE_J, true}},
         "x.xxxxxx",
         "........"},
        {"past the cap, what is held stays held",
         [&] {
             KeyList keys = taps(SDL_SCANCODE_J, 5);
             keys.push_back({SDL_SCANCODE_J, true});
             return keys;
         }(),
         "x.x.x.xx", "........"},
        {"a left tap and a right press",
         {{SDL_SCANCODE_LEFT, true}, {SDL_SCANCODE_LEFT, false}, {SDL_SCANCODE_RIGHT, true}},
         "........",
         "L.RRRRRR"},
        {"the arrow pressed last pulls, and the other takes over when it is let go",
         {{SDL_SCANCODE_LEFT, true}, {SDL_SCANCODE_RIGHT, true}, {SDL_SCANCODE_RIGHT, false}},
         "........",
         "LRLLLLLL"},
        {"six left taps keep the last four", taps(SDL_SCANCODE_LEFT, 6), "........", "L.L.L.L."},
        {"an attack and a left tap are seen together",
         [&] {
             KeyList keys = taps(SDL_SCANCODE_J, 1);
             keys.insert(keys.end(), {{SDL_SCANCODE_A, true}, {SDL_SCANCODE_A, false}});
             return keys;
         }(),
         "x.......", "L......."},
    };
    for (const Case& c : cases) {
        TouchControls heard;
        for (const auto& [key, down] : c.keys) Keys::Push(key, down);
        std::string attack, pad;
        for (size_t frame = 0; frame < c.attack.size(); ++frame) {
            const Held held = heard.TakeHeld();
            attack += held.attack ? 'x' : '.';
            pad += held.pad.x < 0 ? 'L' : held.pad.x > 0 ? 'R' : '.';
        }
        EXPECT_EQ(attack, c.attack) << c.what;
        EXPECT_EQ(pad, c.pad) << c.what;
        // Let every key go for the next case.
        for (const SDL_Scancode key : {SDL_SCANCODE_J, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_A})
            Keys::Push(key, false);
    }
}

TEST_F(TouchControlsTest, KeysPushedOnAnotherThreadAreHeardByTheFrame) {
    // SDL calls its event watch on whichever thread pushes an event.
    TouchControls heard;
    std::thread pusher([] {
        for (int n = 0; n < 500; ++n) {
            Keys::Tap(SDL_SCANCODE_J);
        }
        Keys::Push(SDL_SCANCODE_K, true);
    });
    for (int frame = 0; frame < 50; ++frame) heard.TakeHeld();
    pusher.join();
    Held held;
    for (size_t frame = 0; frame <= TouchControls::MOST_CHANGES_WAITING; ++frame) held = heard.TakeHeld();
    EXPECT_FALSE(held.attack);
    EXPECT_TRUE(held.jump);
    Keys::Push(SDL_SCANCODE_K, false);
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

/// The keys in a real fight: Kairo against a computer Suri who stands still, once the fight's opening is over.
class KeysInAFightTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        Team(setting, 0, {.chara_1 = KAIRO});
        Team(setting, 1, {.chara_1 = SURI, .cpu = true});
        EnterBattle();
        WaitForFight();
        // The computer holds still, so that nothing it does cuts into what the keys make the fighter do.
        AppBattleManager::GetCpu(1)->SetCpuLevel(AppCpu::eLevel::None);
        ASSERT_TRUE(StepUntil([&] { return Fighter(0)->GetCurState() == r0::idle; }, 120));
        // In the middle of the plaza, with room to run and dash either way before its ends, the rival out of the way.
        Fighter(1)->SetLocalPosition({5, 0, 0}, true);
        Fighter(0)->SetLocalPosition({0, 0, 0}, true);
        ASSERT_TRUE(StepUntil([&] { return Fighter(0)->GetCurState() == r0::idle && Fighter(0)->IsLanding(); }, 60));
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

TEST_F(KeysInAFightTest, OnTheBattlesPadTheDownArrowAloneLetGoWithinAFlicksTimeLiftsWhereItPulled) {
    // A flick down, which drops the fighter through a floor. Any other push, or one held longer, rests at the centre
    // or lifts past that time, as a thumb that stays on the pad.
    struct Push {
        std::string_view what;
        Vector2 pad;
        int frames;
        bool flicks;
    };
    const Push pushes[] = {
        {"left", {-1, 0}, 1, false},
        {"left and down", {-1, -1}, 1, false},
        {"down", {0, -1}, 1, true},
        {"down for 0.2 s", {0, -1}, 6, true},
        {"down past a flick's time", {0, -1}, 7, false},
    };
    for (const Push& push : pushes) {
        SCOPED_TRACE(push.what);
        const PadFinger finger = PushThePad(push.pad, push.frames, [&](const Held& held) {
            controls.Apply(held);
            Step();
        });
        EXPECT_TRUE(finger.pulled);
        ASSERT_GE(finger.frames_down, 0) << "the finger lets go";
        if (push.flicks) {
            EXPECT_LT(finger.frames_down, AppInput::FLICK_TIME * 30) << "frames before the finger lets go";
            EXPECT_GT(TouchControls::PAD_ORIGIN.y - finger.lifted_at.y, 20) << "it lifts where it pulled";
        } else {
            EXPECT_GE(finger.frames_down, int(AppInput::FLICK_TIME * 30)) << "frames before the finger lets go";
        }
    }
}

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

TEST_F(KeysInAFightTest, AKeyPressedAndReleasedWithinAFrameActs) {
    const auto fighter = Fighter(0);
    const auto in = [](std::initializer_list<r0> listed) {
        return [states = std::set<r0>(listed)](r0 state) { return states.contains(state); };
    };
    struct Case {
        SDL_Scancode key;
        std::function<bool(r0)> acts;
        std::string_view what;
    };
    const Case cases[] = {
        {SDL_SCANCODE_J, in({r0::attack, r0::attack2, r0::attack3}), "the attack"},
        {SDL_SCANCODE_K, in({r0::jump}), "the jump"},
        {SDL_SCANCODE_Q, in({r0::step, r0::stepback}), "the dash"},
    };
    for (const Case& tap : cases) {
        ASSERT_TRUE(StepUntil([&] { return fighter->GetCurState() == r0::idle && fighter->IsLanding(); }, 150));
        Keys::Tap(tap.key);
        bool acted = false;
        for (int n = 0; n < 20; ++n) {
            controls.Step();
            Step();
            acted |= tap.acts(fighter->GetCurState());
        }
        EXPECT_TRUE(acted) << tap.what;
    }

    // An arrow turns the fighter both ways, and walks it a little without dashing.
    for (const auto [key, left] : {std::pair{SDL_SCANCODE_LEFT, true}, std::pair{SDL_SCANCODE_RIGHT, false}}) {
        ASSERT_TRUE(StepUntil([&] { return fighter->GetCurState() == r0::idle && fighter->IsLanding(); }, 150));
        const float x0 = fighter->GetLocalPosition().x;
        Keys::Tap(key);
        bool dashed = false;
        for (int n = 0; n < 20; ++n) {
            controls.Step();
            Step();
            dashed |= in({r0::step, r0::stepback})(fighter->GetCurState());
        }
        EXPECT_EQ(fighter->IsLeftDir(), left);
        EXPECT_NE(fighter->GetLocalPosition().x < x0, !left) << "it walks the way it turned";
        EXPECT_FALSE(dashed);
    }
}

} // namespace

namespace {

/// The HUD's buttons, tapped before the fight takes input: while "Go!" shows they are switched off, and dimmed.
class ButtonsAtTheStartTest : public FightTest {
protected:
    /// The desktop's devices, as the window hears them.
    TouchControls controls;
};

TEST_F(ButtonsAtTheStartTest, AClickOnAutoDuringGoIsATapThatNeitherSwitchesNorMovesTheFighter) {
    Team(setting, 0, {.chara_1 = KAIRO});
    Team(setting, 1, {.chara_1 = SURI, .cpu = true});
    EnterBattle();
    driver.WaitText("Go!");
    // The computer holds still: only a touch could move the fighter.
    AppBattleManager::GetCpu(1)->SetCpuLevel(AppCpu::eLevel::None);
    const std::shared_ptr<AppController> controller = AppBattleManager::GetController(0);
    const float was = Fighter(0)->GetLocalPosition().x;
    // Pressed while "Go!" shows and held into the fight, with the pointer trembling by a pixel or two as a hand's
    // does: the switched-off button hears nothing, so the press is the pad's, and a click moves no pad.
    const Ref<SceneObject> button = Driver::Find("Hud/ButtonAuto");
    ASSERT_TRUE(button);
    const Vector2 center = Driver::GetCenter(button);
    InjectEvent::MouseMove(center);
    InjectEvent::SetButton(Button::MouseLeft, true, center);
    Step();
    WaitForFight();
    const Vector2 trembles[] = {{1, 0}, {2, 1}, {1, 2}, {0, 1}, {-1, 1}, {-2, 0}, {-1, -1}};
    for (int n = 0; n < 30; ++n) {
        InjectEvent::MouseMove(center + trembles[size_t(n) % std::size(trembles)]);
        Step();
        EXPECT_EQ(controller->GetInputPadVector(), Vector2{}) << "frame " << n;
    }
    InjectEvent::SetButton(Button::MouseLeft, false, center + Vector2{1, 1});
    Step(30);
    EXPECT_FALSE(AppBattleManager::IsAutoMode()) << "the switched-off button does nothing";
    EXPECT_EQ(Fighter(0)->GetLocalPosition().x, was);
}

TEST_F(ButtonsAtTheStartTest, APressThatMovesFurtherIsAPullOfThePad) {
    Team(setting, 0, {.chara_1 = KAIRO});
    Team(setting, 1, {.chara_1 = SURI, .cpu = true});
    EnterBattle();
    WaitForFight();
    AppBattleManager::GetCpu(1)->SetCpuLevel(AppCpu::eLevel::None);
    const Vector2 from = TouchControls::PAD_ORIGIN;
    InjectEvent::MouseMove(from);
    InjectEvent::SetButton(Button::MouseLeft, true, from);
    Step();
    for (int n = 1; n <= 10; ++n) {
        InjectEvent::MouseMove(from + Vector2{-12.0f * float(n), 0});
        Step();
    }
    EXPECT_LT(AppBattleManager::GetController(0)->GetInputPadVector().x, -AppController::fINPUTMOVE_MIN);
    InjectEvent::SetButton(Button::MouseLeft, false, from + Vector2{-120, 0});
    Step();
}

} // namespace

namespace {

/// A gamepad that is no device: the system's own stand-in, whose buttons the test presses.
class GamepadTest : public TouchControlsTest {
protected:
    void SetUp() override {
        TouchControlsTest::SetUp();
        // The offscreen window has no focus, without which a pad's presses would go unheard.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        m_index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(m_index, 0) << SDL_GetError();
        m_joystick = SDL_JoystickOpen(m_index);
        ASSERT_TRUE(m_joystick) << SDL_GetError();
    }
    void TearDown() override {
        if (m_joystick) SDL_JoystickClose(m_joystick);
        SDL_JoystickDetachVirtual(m_index);
        TouchControlsTest::TearDown();
    }

    /// As a device reports it: the system reads each change before the next.
    void SetButton(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(m_joystick, button, down);
        SDL_PumpEvents();
    }

    int m_index = -1;
    SDL_Joystick* m_joystick = nullptr;
};

TEST_F(GamepadTest, AShortPressOfAButtonIsNeverLost) {
    const Ref<SceneObject> jump = PlaceButton(TouchControls::JUMP_BUTTON);
    // Let the controls find the pad.
    controls.Step();
    Run(1);
    SetButton(SDL_CONTROLLER_BUTTON_A, true);
    SetButton(SDL_CONTROLLER_BUTTON_A, false);
    int presses = 0;
    for (int i = 0; i < 4; ++i) {
        controls.Step();
        Run(1);
        for (const Touch& touch : Touches())
            presses += touch.phase == TouchPhase::Began && IsNear(touch.position, Driver::GetCenter(jump));
    }
    EXPECT_EQ(presses, 1);
}

} // namespace

namespace {

TEST_F(KeysInAFightTest, ArrowTapsStepALittleAndAHeldArrowWalksBeforeItRuns) {
    const auto fighter = Fighter(0);
    const auto frames = [&](int count) {
        for (int n = 0; n < count; ++n) {
            controls.Step();
            Step();
        }
    };
    // Six taps of 20 ms, 150 ms apart: each turns the fighter and steps it a little, and all six go less far than one
    // used to, a dash-step of a body's length.
    const float x0 = fighter->GetLocalPosition().x;
    for (int tap = 0; tap < 6; ++tap) {
        Keys::Tap(SDL_SCANCODE_RIGHT);
        frames(tap % 2 ? 5 : 4);
        EXPECT_FALSE(fighter->IsLeftDir());
    }
    frames(20);
    const float taps = fighter->GetLocalPosition().x - x0;
    EXPECT_GT(taps, 0);
    EXPECT_LT(taps, 1.5f) << "six taps";

    // Held, the arrow walks the fighter; held on, it runs.
    const auto held_for = [&](int count) {
        const float from = fighter->GetLocalPosition().x;
        Keys::Push(SDL_SCANCODE_RIGHT, true);
        frames(count);
        Keys::Push(SDL_SCANCODE_RIGHT, false);
        frames(20);
        return fighter->GetLocalPosition().x - from;
    };
    const float walked = held_for(TouchControls::RUN_FRAMES);
    const float ran = held_for(2 * TouchControls::RUN_FRAMES);
    EXPECT_GT(walked, 1.0f);
    EXPECT_GT(ran - walked, 2 * walked) << "the second half of the hold runs";
}

} // namespace

namespace {

TEST_F(KeysInAFightTest, TheArrowsMoveTheFighterWithNoPadCircleOnTheStageWhereAThumbOnThePadShowsOne) {
    const auto fighter = Fighter(0);
    const auto circles =
        AppBattleUIController::GetMenuControl()->GetSceneObject()->GetComponentsInChildren<AppMoveCircleUIController>(
            true);
    ASSERT_EQ(circles.size(), 1u);
    const Ref<SceneObject> circle = circles[0]->GetSceneObject();
    const float x0 = fighter->GetLocalPosition().x;
    bool shown = false;
    for (int n = 0; n < 20; ++n) {
        controls.Apply({.pad = {1, 0}});
        Step();
        shown |= circle->IsActiveInHierarchy();
    }
    EXPECT_GT(fighter->GetLocalPosition().x, x0 + 0.5f) << "the arrow moved the fighter";
    EXPECT_FALSE(shown) << "the keys' pad drew its circle on the stage";
    controls.Apply({});
    Step(10);

    // A thumb that pulls the pad on the screen has its circle under it.
    const Vector2 thumb{480, 380};
    driver.Down(thumb);
    for (int n = 1; n <= 6; ++n) driver.Move(thumb + Vector2{20.0f * n, 0});
    EXPECT_TRUE(circle->IsActiveInHierarchy());
    driver.Up();
}

} // namespace
