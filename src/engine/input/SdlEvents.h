#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/input/Input.h"

/// Starts SDL's event queue, which needs no display. It stops at tear-down.
void RequireSdlEvents();

std::optional<Button> FromSdlMouseButton(uint8_t button);
std::optional<Button> FromSdlKey(int32_t key);

/// Puts events into the system's own queue, as a touch screen, mouse or keyboard would. Positions are on the logical
/// screen. `finger` tells the caller's fingers apart; it is not the id that the touch will have.
namespace InjectEvent {

void FingerDown(int finger, Vector2 position);
void FingerMove(int finger, Vector2 position);
void FingerUp(int finger, Vector2 position);

void MouseMove(Vector2 position);
void Wheel(int notches);

/// `position` matters for the mouse's buttons only.
void SetButton(Button button, bool held, Vector2 position = {});

void Type(std::string_view text);
void SetMinimized(bool minimized);

} // namespace InjectEvent
