#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/input/Input.h"

/// Starts SDL's event queue, which needs no display. It stops at tear-down.
void RequireSdlEvents();

std::optional<Button> FromSdlMouseButton(uint8_t button);
std::optional<Button> FromSdlKey(int32_t key);

/// The touch device of the fingers that a program makes for its keys and gamepad; no real device has a negative id.
constexpr int64_t CONTROLS_TOUCH_DEVICE = -3;

/// Puts events into the system's own queue, as a touch screen, mouse or keyboard would. Positions are on the logical
/// screen. `finger` tells the caller's fingers apart; it is not the id that the touch will have.
namespace InjectEvent {

/// A finger on the screen, or one that keys or a gamepad hold (`Touch::on_screen` false). One finger keeps its kind
/// from its press to its release.
enum class eFingerKind { OnScreen, Controls };

void FingerDown(int finger, Vector2 position, eFingerKind kind = eFingerKind::OnScreen);
void FingerMove(int finger, Vector2 position, eFingerKind kind = eFingerKind::OnScreen);
void FingerUp(int finger, Vector2 position, eFingerKind kind = eFingerKind::OnScreen);

void MouseMove(Vector2 position);
void Wheel(int notches);

/// `position` matters for the mouse's buttons only.
void SetButton(Button button, bool held, Vector2 position = {});

void Type(std::string_view text);
void SetMinimized(bool minimized);

} // namespace InjectEvent
