#include "desktop/TouchControls.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "base/Singleton.h"
#include "engine/input/SdlEvents.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

/// Fingers that no screen and no other part of the program uses.
constexpr int FIRST_FINGER = 40;

/// A stick closer to the middle than this is let go.
constexpr float STICK_DEAD_ZONE = 0.25f;

/// How often to look for a gamepad that was plugged in, in frames.
constexpr int GAMEPAD_SEARCH_FRAMES = 60;

constexpr std::string_view HELP = R"(In a battle:
  arrows, WASD or the left stick   move (the floating pad)
  Q / E, or the shoulder buttons   dash left / right (a sideways flick)
  F, or Y on the pad               drop through a floor (a downward flick)
  J or Z, or X on the pad          attack; hold it for a smash
  K or X, or A on the pad          jump
  L or C, or B on the pad          special
  Escape, or Start                 pause; in the menus, back)";

/// The first active object of that name, if the screen shows it.
std::optional<Vector2> FindCenter(std::string_view name) {
    const Ref<SceneObject> object = SceneObject::Find(name);
    if (!object || !object->IsActiveInHierarchy()) return std::nullopt;
    const auto rect = RectTransform::Of(object);
    if (!rect) return std::nullopt;
    const auto canvases = object->GetComponentsInParent<Canvas>(true);
    return rect->GetScreenRect(canvases.empty() ? nullptr : canvases.back()->GetCamera().Get()).Center();
}

Vector2 ClampToUnit(Vector2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 1 ? Vector2{v.x / length, v.y / length} : v;
}

/// SDL's gamepads, opened as they come.
class Gamepad {
public:
    Gamepad() {
        RequireSdlEvents();
        m_is_ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;
    ~Gamepad() {
        if (m_controller) SDL_GameControllerClose(m_controller);
        if (m_is_ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    SDL_GameController* Get() {
        if (!m_is_ready) return nullptr;
        if (m_controller && !SDL_GameControllerGetAttached(m_controller)) {
            SDL_GameControllerClose(std::exchange(m_controller, nullptr));
        }
        if (!m_controller && m_frames_to_search-- <= 0) {
            m_frames_to_search = GAMEPAD_SEARCH_FRAMES;
            for (int i = 0; i < SDL_NumJoysticks() && !m_controller; ++i) {
                if (SDL_IsGameController(i)) m_controller = SDL_GameControllerOpen(i);
            }
        }
        return m_controller;
    }

private:
    bool m_is_ready = false;
    SDL_GameController* m_controller = nullptr;
    int m_frames_to_search = 0;
};

Gamepad& TheGamepad() {
    return Singleton<Gamepad>::Get();
}

} // namespace

std::string_view TouchControls::GetHelpText() {
    return HELP;
}

TouchControls::stHeld TouchControls::ReadDevices() {
    stHeld held;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const auto key = [&](SDL_Scancode a, SDL_Scancode b = SDL_SCANCODE_UNKNOWN) {
        return keys[a] || (b != SDL_SCANCODE_UNKNOWN && keys[b]);
    };
    held.pad = {float(key(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D)) - float(key(SDL_SCANCODE_LEFT, SDL_SCANCODE_A)),
                float(key(SDL_SCANCODE_UP, SDL_SCANCODE_W)) - float(key(SDL_SCANCODE_DOWN, SDL_SCANCODE_S))};
    held.attack = key(SDL_SCANCODE_J, SDL_SCANCODE_Z);
    held.jump = key(SDL_SCANCODE_K, SDL_SCANCODE_X);
    held.special = key(SDL_SCANCODE_L, SDL_SCANCODE_C);
    held.flick_left = key(SDL_SCANCODE_Q);
    held.flick_right = key(SDL_SCANCODE_E);
    held.flick_down = key(SDL_SCANCODE_F);

    if (SDL_GameController* pad = TheGamepad().Get()) {
        const auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
        const auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(pad, a) / 32767.0f; };
        const Vector2 stick{axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
        if (std::hypot(stick.x, stick.y) > STICK_DEAD_ZONE) held.pad = held.pad + stick;
        held.pad.x += float(button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) - float(button(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
        held.pad.y += float(button(SDL_CONTROLLER_BUTTON_DPAD_UP)) - float(button(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
        held.attack |= button(SDL_CONTROLLER_BUTTON_X);
        held.jump |= button(SDL_CONTROLLER_BUTTON_A);
        held.special |= button(SDL_CONTROLLER_BUTTON_B);
        held.flick_left |= button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        held.flick_right |= button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        held.flick_down |= button(SDL_CONTROLLER_BUTTON_Y);
        held.pause = button(SDL_CONTROLLER_BUTTON_START);
    }
    held.pad = ClampToUnit(held.pad);
    return held;
}

void TouchControls::Step() {
    Apply(ReadDevices());
}

void TouchControls::Apply(const stHeld& held) {
    MovePad(held.pad);
    PressButton(eFinger::Attack, ATTACK_BUTTON, held.attack);
    PressButton(eFinger::Jump, JUMP_BUTTON, held.jump);
    PressButton(eFinger::Special, SPECIAL_BUTTON, held.special);
    StepFlick(held);

    // Start is the back key of a pad: the battle pauses on it, and a menu steps back.
    if (held.pause != m_before.pause) InjectEvent::SetButton(Button::Escape, held.pause);
    m_before = held;
}

void TouchControls::MovePad(Vector2 pad) {
    const bool pushed = pad.x != 0 || pad.y != 0;
    stFinger& finger = FingerOf(eFinger::Pad);
    if (!pushed) return Up(eFinger::Pad);
    if (!finger.is_down) return Down(eFinger::Pad, PAD_ORIGIN);
    Move(eFinger::Pad, PAD_ORIGIN + pad * PAD_REACH);
}

void TouchControls::PressButton(eFinger finger, std::string_view button, bool held) {
    if (!held) return Up(finger);
    if (FingerOf(finger).is_down) return;
    // A button that the screen doesn't show can't be pressed; holding the key on presses it when it comes.
    if (const auto center = FindCenter(button)) Down(finger, *center);
}

void TouchControls::StepFlick(const stHeld& held) {
    if (!m_flick_dir) {
        const auto pressed = [&](bool now, bool before) { return now && !before; };
        if (pressed(held.flick_left, m_before.flick_left)) m_flick_dir = Vector2{-1, 0};
        if (pressed(held.flick_right, m_before.flick_right)) m_flick_dir = Vector2{1, 0};
        if (pressed(held.flick_down, m_before.flick_down)) m_flick_dir = Vector2{0, -1};
        m_flick_step = 0;
        if (!m_flick_dir) return;
    }
    switch (m_flick_step++) {
        case 0: return Down(eFinger::Flick, FLICK_ORIGIN);
        case 1: return Move(eFinger::Flick, FLICK_ORIGIN + *m_flick_dir * FLICK_LENGTH);
        default:
            Up(eFinger::Flick);
            m_flick_dir.reset();
            return;
    }
}

void TouchControls::Down(eFinger id, Vector2 position) {
    stFinger& finger = FingerOf(id);
    if (finger.is_down) return Move(id, position);
    finger = {true, position};
    InjectEvent::FingerDown(FIRST_FINGER + static_cast<int>(id), position);
}

void TouchControls::Move(eFinger id, Vector2 position) {
    stFinger& finger = FingerOf(id);
    if (!finger.is_down || finger.position == position) return;
    finger.position = position;
    InjectEvent::FingerMove(FIRST_FINGER + static_cast<int>(id), position);
}

void TouchControls::Up(eFinger id) {
    stFinger& finger = FingerOf(id);
    if (!finger.is_down) return;
    finger.is_down = false;
    InjectEvent::FingerUp(FIRST_FINGER + static_cast<int>(id), finger.position);
}
