#pragma once

#include "engine/input/Input.h"

/// The framework's face on the engine's input.
namespace vqInput {

struct vqTouch {
    static int GetCount() { return static_cast<int>(GetTouches().size()); }
    static std::span<const Touch> GetTouches() { return Input::GetTouches(); }
    static bool GetMultiTouchFlag() { return Input::IsMultiTouchEnabled(); }
    static void SetMultiTouchFlag(bool flag) { Input::SetMultiTouchEnabled(flag); }
};

struct vqMouse {
    static bool IsDown(Button button) { return Input::WentDown(button); }
    static bool IsUp(Button button) { return Input::WentUp(button); }
    static bool IsOn(Button button) { return Input::IsHeld(button); }
    static Vector3 GetPosition() { return ToVector3(Input::GetMousePosition()); }
};

/// The game is played by touch, and no key reaches it this way.
struct vqKeyBoard {
    static constexpr bool IsTrigerOn(Button) { return false; }
    static constexpr bool IsTrigerOff(Button) { return false; }
    static constexpr bool IsRepeat(Button) { return false; }
};

} // namespace vqInput
