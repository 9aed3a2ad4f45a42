#pragma once

#include <span>
#include <string>

#include "engine/math/Vector.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen. Positions are in pixels of the logical screen, y up.
struct Touch {
    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

    int finger_id = 0; ///< The lowest that was free when it began.
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 delta;
    /// False for a finger that a program holds for its keys or gamepad: no thumb lies on the screen where it touches.
    bool on_screen = true;
};

enum class Button { MouseLeft, MouseRight, MouseMiddle, Escape, Backspace, Enter, Count };

/// What the player does in this frame. A press and its release never fall into the same frame, however close they were.
namespace Input {

/// In the order in which they began. A touch that ended is here for this one frame.
std::span<const Touch> GetTouches();

bool IsMultiTouchEnabled();
void SetMultiTouchEnabled(bool enabled);

Vector2 GetMousePosition();

/// A pressed mouse that moves no further than this from where it went down, in window pixels, stays where it went
/// down until it is let go: a hand's click is a tap, not a drag. 0, as it starts, follows every move.
void SetClickSlop(float window_pixels);

/// In notches; up is positive.
Vector2 GetWheel();

bool IsHeld(Button button);
bool WentDown(Button button);
bool WentUp(Button button);

/// While a text is being entered, the system may show a keyboard, and the keys are that text's.
void SetTextEntry(bool on);
bool IsTextEntryOn();
const std::string& GetTypedText();

/// Takes the system's events: input, minimising (which pauses the application) and closing. The frame loop calls it.
void Update();

} // namespace Input
