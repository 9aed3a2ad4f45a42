/*
 * Drives the button hub with injected touches, mouse events and frames, and checks which callbacks
 * run and in what order. A test creates a group with its callbacks, registers buttons in it under
 * a priority, sends input and then compares the lines collected in `heard`. The last test instead
 * reads the touch state of AppMenuInput directly. Frames must run between an input and its check,
 * as the results come with the frames.
 */
#include "engine/ui/Image.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "support/UiTest.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppMenuInput.h"

namespace {

using eButtonActionType = AppButtonEvent::eButtonActionType;
using Lines = std::vector<std::string>;

constexpr Vector2 MIDDLE{960, 540};

class ButtonTest : public UiTest {
protected:
    static Ref<SceneObject> AddButton() { return AddToScreen(CopyButton()); }

    /// A callback that writes "<name> <button priority>" into `heard`.
    AppButtonEvent::OnSelect Hear(std::string name) {
        // Bound to the fixture's owner, since a callback is no longer called once the object it is
        // bound to is gone. The name is captured by value because the callback outlives this call.
        return Bind(owner, [this, name](AppButtonEvent::stEventInfo info) {
            heard.push_back(name + " " + std::to_string(info.priority));
        });
    }

    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    Lines heard;
};

TEST_F(ButtonTest, AFingerOrTheMouseSelectsOnceOnRelease) {
    hub.CreateGroup(1, Hear("select"));
    hub.RegistButton(1, 7, AddButton());

    InjectEvent::FingerDown(0, MIDDLE);
    Run(5);
    EXPECT_EQ(heard, Lines{});
    InjectEvent::FingerUp(0, MIDDLE);
    Run(20);
    EXPECT_EQ(heard, Lines{"select 7"});

    // Press and release come without a frame between them and must still count as one click.
    InjectEvent::SetButton(Button::MouseLeft, true, MIDDLE);
    InjectEvent::SetButton(Button::MouseLeft, false, MIDDLE);
    Run(20);
    EXPECT_EQ(heard, (Lines{"select 7", "select 7"}));
}

TEST_F(ButtonTest, LiftingElsewhereOrScrollingDoesNotSelect) {
    const auto button = AddButton();
    hub.CreateGroup(1, Hear("select"));
    hub.RegistButton(1, 0, button);
    // The finger goes down on the button but lifts far from it.
    Drag(MIDDLE, {100, 100});

    // The button itself is the content that scrolls, so it travels with the finger and is still
    // under it at the end. Only the scrolling can keep this from being a select.
    const auto view = button->GetParent()->AddComponent<ScrollView>();
    view->content = RectTransform::Of(button);
    view->movement = ScrollView::Movement::Unrestricted;
    view->inertia = false;
    Drag(MIDDLE, MIDDLE + Vector2{0, 200});
    EXPECT_GT(view->content->GetAnchoredPosition().y, 100);
    EXPECT_EQ(heard, Lines{});
}

TEST_F(ButtonTest, OnlyTheTopmostButtonAndTheFirstGroupGetATap) {
    const auto below = AddButton();
    const auto above = AddButton();
    hub.CreateGroup(1, Hear("screen"));
    hub.RegistButton(1, 0, below);
    hub.RegistButton(1, 1, above);
    // Both buttons lie at the same place, so this tap could reach either; the one added later is
    // on top.
    Tap(above);

    hub.CreateMostGroup(50, Hear("popup"));
    // The same button is now in two groups. Group 1 stays registered, but the tap must go to the
    // popup's group alone.
    hub.RegistMostButton(50, 2, above);
    Tap(above);
    EXPECT_EQ(heard, (Lines{"screen 1", "popup 2"}));
}

TEST_F(ButtonTest, ACallbackCanReplaceItsOwnGroup) {
    const auto button = AddButton();
    hub.CreateGroup(1, Bind(owner, [&](auto) {
                        // Deletes the group whose callback is running and hands the same button to
                        // a new one. Until the callback returns, the button counts as registered
                        // while GetButton still gives null, so the label set in between has to be
                        // kept and applied later.
                        hub.DeleteGroup(1);
                        hub.CreateGroup(2, Hear("second"));
                        hub.RegistButton(2, 5, button);
                        hub.ButtonStyleEvent().SetButtonLabelText(2, 5, 0, "Next");
                        EXPECT_TRUE(hub.IsRegistButton(2, button));
                        EXPECT_EQ(hub.GetButton(2, 5), nullptr);
                    }));
    hub.RegistButton(1, 0, button);

    Tap(button);
    EXPECT_FALSE(hub.IsRegistGroupPri(1));
    EXPECT_EQ(button->GetComponentInChildren<Text>()->GetText(), "Next");
    Tap(button);
    EXPECT_EQ(heard, Lines{"second 5"});
}

TEST_F(ButtonTest, ALongPressUsesUpTheTouchUnlessItsListenerIsGone) {
    auto listener = Make<Shared>();
    const auto button = AddButton();
    hub.CreateGroup(1, Hear("select"), Bind(listener, [this](auto) { heard.emplace_back("long"); }));
    hub.RegistButton(1, 0, button);

    // Held for 30 frames, the touch becomes a long press and its release selects nothing. With the
    // listener gone, the same hold falls back to a select.
    Tap(button, 30);
    listener.reset();
    Tap(button, 30);
    EXPECT_EQ(heard, (Lines{"long", "select 0"}));
}

TEST_F(ButtonTest, AStateButtonReportsPressAndRelease) {
    const auto button = AddButton();
    // The empty third argument leaves out the long press; the fourth hears the state changes. A
    // State button doesn't call the select callback, so "select" must not show up in the list.
    hub.CreateGroup(1, Hear("select"), {},
                    Bind(owner, [this](auto info) { heard.emplace_back(EnumName(info.button_state)); }));
    hub.RegistButton(1, 0, button, eButtonActionType::State);
    Tap(button, 10);
    EXPECT_EQ(heard, (Lines{"Press", "Release"}));
}

TEST_F(ButtonTest, AHeldKeyRepeatsEvenlyOrEverFaster) {
    const auto button = AddButton();
    hub.CreateGroup(1, {}, {}, {}, Hear("step"), Hear("end"));
    const auto count_steps = [&](AppButtonEvent::RepeatType type) {
        heard.clear();
        // The previous registration has to go first, as the same button comes back under the same
        // priority with another repeat type.
        hub.DeleteAllButtonInGroup(1);
        hub.RegistRepeatButton(1, 0, button, type);
        Tap(button, 130);
        EXPECT_EQ(heard.back(), "end 0");
        // The last line is the end of the hold, not a step. Ten lines therefore mean nine steps.
        return heard.size() - 1;
    };
    EXPECT_EQ(count_steps(AppButtonEvent::RepeatType::NORMAL), 9u);
    EXPECT_GT(count_steps(AppButtonEvent::RepeatType::ACCELERATE), 18u);
}

TEST_F(ButtonTest, AWaitingClickEndsWithItsClipAndIsDroppedWhenInputGoesOff) {
    const auto button = AddButton();
    button->GetComponent<AppButton>()->IS_WAIT_ANIM = true;
    hub.CreateGroup(1, Hear("select"));
    hub.RegistButton(1, 0, button);

    // With IS_WAIT_ANIM the select waits for the button's clip: after 2 frames the click is under
    // way but not yet heard.
    hub.SetForcePressButton(1, 0);
    Run(2);
    EXPECT_TRUE(hub.IsNowClick());
    EXPECT_EQ(heard, Lines{});
    Run(20);
    EXPECT_EQ(heard, Lines{"select 0"});

    hub.SetForcePressButton(1, 0);
    Run(2);
    // Turning the input off during the wait drops the click for good, so `heard` keeps its one
    // line from before.
    hub.SetActiveButtonWork(false);
    Run(20);
    EXPECT_FALSE(hub.IsNowClick());
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ButtonTest, ADisabledButtonIsDimmedAndDeaf) {
    const auto button = AddButton();
    const auto image = button->GetComponentInChildren<Image>();
    hub.CreateGroup(1, Hear("select"));
    hub.RegistButton(1, 0, button);

    hub.ButtonStyleEvent().SetStyleEnable(false, 1, 0, 0, false, true, true);
    // A copy, as the image's colour changes again below. Dimming halves the colour: a green of 1
    // would be 0.5 here and 1 again once enabled.
    const Color dimmed = image->color;
    Tap(button);
    EXPECT_EQ(heard, Lines{});

    hub.ButtonStyleEvent().SetStyleEnable(false, 1, 0, 0, true, true, true);
    EXPECT_FLOAT_EQ(image->color.g, dimmed.g * 2);
    Tap(button);
    EXPECT_EQ(heard, Lines{"select 0"});
}

TEST_F(ButtonTest, TheMenuInputTakesTheMouseForItsFirstTouchAndMeasuresFromTheStart) {
    AppMenuInput& input = AppMenuInput::Instance();
    Run(1);
    InjectEvent::SetButton(Button::MouseLeft, true, {300, 300});
    Run(2);
    ASSERT_TRUE(input.IsTouch(0));
    EXPECT_TRUE(input.IsFirstTapOnly());
    EXPECT_EQ(input.GetTapIdList(), std::vector{0});

    InjectEvent::MouseMove({330, 260});
    Run(20);
    // In the viewport's units, whatever the window's size.
    EXPECT_NEAR(input.GetTouchStartMaxMagnitudeScreenRate(0), 70, 1);
    // From (300, 300) to (330, 260) the pointer moves 30 across and 40 down. The magnitude is the
    // sum, 70, not the straight line of 50, and the longest distance is the larger part, 40. Their
    // ratio is free of the window's scale.
    EXPECT_NEAR(input.GetTouchStartLongestDistance(0) / input.GetTouchStartMaxMagnitude(0), 40.0f / 70, 0.01f);
    EXPECT_TRUE(input.IsLongTap(0));

    InjectEvent::SetButton(Button::MouseLeft, false, {330, 260});
    Run(2);
    EXPECT_FALSE(input.IsTouch(0));
    // The values measured from the start are cleared on release, while the "current" ones keep the
    // last touch for callers that look after it has ended.
    EXPECT_EQ(input.GetTouchStartMaxMagnitude(0), 0);
    EXPECT_GT(input.GetCurrentMaxMagnitude(0), 0);
    EXPECT_GT(input.GetCurrentTapTime(0), 0.6f);
    AppMenuInput::Release();
}

} // namespace
