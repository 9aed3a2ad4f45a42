#include "desktop/TouchControls.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <ranges>

#include "app/AppUIHelper.h"
#include "base/Singleton.h"
#include "battle/control/AppController.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEvents.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/flow/vqApplicationManager.h"
#include "framework/input/AppInput.h"

namespace {

/// Fingers that no screen and no other part of the program uses.
constexpr int FIRST_FINGER = 40;

/// A stick closer to the middle than this is let go.
constexpr float STICK_DEAD_ZONE = 0.25f;

/// How often to look for a gamepad that was plugged in, in frames.
constexpr int GAMEPAD_SEARCH_FRAMES = 60;

/// The game steps at this rate.
constexpr int FRAMES_PER_SECOND = vqApplicationManager::DEFAULT_FRAME_RATE;

/// A pad's finger stays down at least this long: let go sooner after its pull, it would be a flick, which dashes.
constexpr int PAD_LEAST_FRAMES = int(AppInput::FLICK_TIME * FRAMES_PER_SECOND) + 1;

/// The down arrow's pull, alone; tapped, it is the pad's flick down.
constexpr Vector2 DOWN_ARROW{0, -1};

/// A gamepad's buttons are told from keys by this offset.
constexpr int GAMEPAD_INPUT = 0x10000;

constexpr std::string_view HELP = R"(In a battle:
  arrows, WASD or the left stick   move (the floating pad): tap to turn, hold to walk and run
  down tapped: arrow, S or cross   drop through a floor (the pad's downward flick); held, it holds the pad down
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

/// Events that the window may hear between two frames; a flood beyond them loses its oldest.
constexpr size_t MOST_EVENTS_HEARD = 256;

/// Flicks asked for while one is under way; more are dropped.
constexpr size_t MOST_FLICKS_WAITING = 2;

} // namespace

std::string_view TouchControls::GetHelpText() {
    return HELP;
}

TouchControls::TouchControls() {
    RequireSdlEvents();
    TheGamepad();
    Input::SetClickSlop(CLICK_SLOP);
    SDL_AddEventWatch(&TouchControls::OnEvent, this);
}

TouchControls::~TouchControls() {
    SDL_DelEventWatch(&TouchControls::OnEvent, this);
    Input::SetClickSlop(0);
}

std::optional<TouchControls::stBinding> TouchControls::BindingOf(int input) {
    using Control = eControl;
    static constexpr auto bind = [](int input, Control control, int value = 1) {
        return stBinding{input, control, value};
    };
    static constexpr auto BINDINGS = std::to_array<stBinding>({
        bind(SDL_SCANCODE_LEFT, Control::PadX, -1),
        bind(SDL_SCANCODE_A, Control::PadX, -1),
        bind(SDL_SCANCODE_RIGHT, Control::PadX),
        bind(SDL_SCANCODE_D, Control::PadX),
        bind(SDL_SCANCODE_UP, Control::PadY),
        bind(SDL_SCANCODE_W, Control::PadY),
        bind(SDL_SCANCODE_DOWN, Control::PadY, -1),
        bind(SDL_SCANCODE_S, Control::PadY, -1),
        bind(SDL_SCANCODE_J, Control::Attack),
        bind(SDL_SCANCODE_Z, Control::Attack),
        bind(SDL_SCANCODE_K, Control::Jump),
        bind(SDL_SCANCODE_X, Control::Jump),
        bind(SDL_SCANCODE_L, Control::Special),
        bind(SDL_SCANCODE_C, Control::Special),
        bind(SDL_SCANCODE_Q, Control::FlickLeft),
        bind(SDL_SCANCODE_E, Control::FlickRight),
        bind(SDL_SCANCODE_F, Control::FlickDown),
        bind(GAMEPAD_INPUT + SDL_CONTROLLER_BUTTON_DPAD_LEFT, Control::PadX, -1),
        bind(GAMEPAD_INPUT + SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Control::PadX),
        bind(GAMEPAD_INPUT + SDL_CONTROLLER_BUTTON_DPAD_UP, Control::PadY),
        bind(GAMEPAD_INPUT + SDL_CONTROLLER_BUTTON_DPAD_DOWN, Control::PadY, -1),
        bind(GAMEPAD_INPUT + SDL_CONTROLLER_BUTTON_X, Control::Attack),
        bind(GAMEPAD_INPUT + SDL_CONTROLLER_BUTTON_A, Control::Jump),
        bind(GAMEPAD_INPUT + SDL_CONTROLLER_BUTTON_B, Control::Special),
        bind(GAMEPAD_INPUT + SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Control::FlickLeft),
        bind(GAMEPAD_INPUT + SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Control::FlickRight),
        bind(GAMEPAD_INPUT + SDL_CONTROLLER_BUTTON_Y, Control::FlickDown),
        bind(GAMEPAD_INPUT + SDL_CONTROLLER_BUTTON_START, Control::Pause),
    });
    const auto found = std::ranges::find(BINDINGS, input, &stBinding::input);
    return found == BINDINGS.end() ? std::nullopt : std::optional(*found);
}

int TouchControls::OnEvent(void* self, SDL_Event* event) {
    switch (event->type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERDEVICEREMOVED: break;
        default: return 0;
    }
    auto& controls = *static_cast<TouchControls*>(self);
    const std::scoped_lock lock(controls.m_heard_lock);
    if (controls.m_heard.size() >= MOST_EVENTS_HEARD) controls.m_heard.erase(controls.m_heard.begin());
    controls.m_heard.push_back(*event);
    return 0;
}

void TouchControls::Hear(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A key held down repeats its press; only the first one counts.
            if (event.key.repeat) return;
            return HearPress(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return HearPress(GAMEPAD_INPUT + event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        case SDL_CONTROLLERDEVICEREMOVED: return ReleaseGamepad();
        default: return;
    }
}

void TouchControls::HearPress(int input, bool is_down) {
    const std::optional<stBinding> binding = BindingOf(input);
    if (!binding) return;
    // Letters typed into a text field are the text's, not a fighter's; a key that was down before lets go as usual.
    if (is_down && Input::IsTextEntryOn()) return;

    const auto known = std::ranges::find(m_inputs_down, input);
    if (is_down == (known != m_inputs_down.end())) return;
    if (is_down) {
        m_inputs_down.push_back(input);
    } else {
        m_inputs_down.erase(known);
    }

    // The newest key down of the control holds it: of left and right, the one pressed last.
    const auto holder = std::ranges::find_if(m_inputs_down | std::views::reverse,
                                             [&](int other) { return BindingOf(other)->control == binding->control; });
    const int value = holder == m_inputs_down.rend() ? 0 : BindingOf(*holder)->value;
    stControl& state = ControlOf(binding->control);
    if (value == state.value) return;
    state.value = value;
    state.changes.push_back(value);
    // More changes than a player makes in a few frames go, the oldest press and release together, so that a backlog
    // never grows and what is seen last is what the devices hold.
    if (state.changes.size() > MOST_CHANGES_WAITING)
        state.changes.erase(state.changes.begin(), state.changes.begin() + 2);
}

void TouchControls::ReleaseGamepad() {
    // A pad pulled out lets go of what it held.
    const std::vector<int> inputs = m_inputs_down;
    for (const int input : inputs) {
        if (input >= GAMEPAD_INPUT) HearPress(input, false);
    }
}

TouchControls::stHeld TouchControls::TakeHeld() {
    std::vector<SDL_Event> heard;
    {
        const std::scoped_lock lock(m_heard_lock);
        heard.swap(m_heard);
    }
    for (const SDL_Event& event : heard) Hear(event);

    const auto take = [&](eControl control) {
        stControl& state = ControlOf(control);
        if (!state.changes.empty()) {
            state.seen = state.changes.front();
            state.changes.pop_front();
        }
        return state.seen;
    };
    stHeld held;
    held.pad = {float(take(eControl::PadX)), float(take(eControl::PadY))};
    held.attack = take(eControl::Attack);
    held.jump = take(eControl::Jump);
    held.special = take(eControl::Special);
    held.flick_left = take(eControl::FlickLeft);
    held.flick_right = take(eControl::FlickRight);
    held.flick_down = take(eControl::FlickDown);
    held.pause = take(eControl::Pause);

    // A stick is where it is: there is no press to miss.
    if (SDL_GameController* pad = TheGamepad().Get()) {
        const auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(pad, a) / 32767.0f; };
        const Vector2 stick{axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
        if (std::hypot(stick.x, stick.y) > STICK_DEAD_ZONE) held.stick = ClampToUnit(stick);
    }
    return held;
}

void TouchControls::Step() {
    // What the window has heard by now is taken in this frame, not the next.
    SDL_PumpEvents();
    Apply(TakeHeld());
}

void TouchControls::Apply(const stHeld& held) {
    PressButton(eFinger::Attack, ATTACK_BUTTON, held.attack);
    PressButton(eFinger::Jump, JUMP_BUTTON, held.jump);
    PressButton(eFinger::Special, SPECIAL_BUTTON, held.special);
    StepFlick(held);

    // Start is the back key of a pad: the battle pauses on it, and a menu steps back.
    if (held.pause != m_before.pause) InjectEvent::SetButton(Button::Escape, held.pause);
    // Last, since a finger's move waits a frame behind its press, and holds back what comes after it.
    MovePad(held);
    m_before = held;
}

float TouchControls::GetFullPull() {
    // The pad measures its pull in the touch area's own units, which follow the screen's shape.
    Vector2 origin = PAD_ORIGIN;
    Vector2 along = PAD_ORIGIN + Vector2{100, 0};
    AppUIHelper::CalculateNormalizedPosition(origin);
    AppUIHelper::CalculateNormalizedPosition(along);
    const float per_unit = (along.x - origin.x) / 100;
    return per_unit > 0 ? AppController::fINPUTMOVE_MAX / per_unit : 0;
}

void TouchControls::MovePad(const stHeld& held) {
    const bool by_stick = held.stick != Vector2{};
    const bool pushed = by_stick || held.pad != Vector2{};
    const bool down_alone = !by_stick && held.pad == DOWN_ARROW;
    stFinger& finger = FingerOf(eFinger::Pad);
    m_push_frames = pushed ? m_push_frames + 1 : 0;
    m_pad_frames = finger.is_down ? m_pad_frames + 1 : 0;
    // Its pull is seen in the frame after the finger went down; the finger neither lets go nor moves back before.
    const bool pull_seen = m_pad_frames > 1;
    if (by_stick) {
        m_pad_pull = held.stick * RUN_PULL;
    } else if (pushed) {
        m_pad_pull = held.pad.Normalized() * (m_push_frames > RUN_FRAMES ? RUN_PULL : WALK_PULL);
    } else if (pull_seen && !m_is_drop_tap) {
        // Let go before its finger may lift, the thumb rests at the centre: a tap turns the fighter and steps it a
        // little, where a pull held on would carry it a body's length.
        m_pad_pull = {};
    }

    const Vector2 at = PAD_ORIGIN + m_pad_pull * GetFullPull();
    if (!finger.is_down) {
        if (!pushed) return;
        // Pulled at once: a press of a single frame still turns the fighter, and moves it. Elsewhere than on a
        // battle's pad, a flick down would fling a list under the finger, so there the down arrow rests as any other.
        m_is_drop_tap = down_alone && AppBattleUIController::IsAnalogPadShow();
        Down(eFinger::Pad, PAD_ORIGIN);
        return Move(eFinger::Pad, at);
    }
    if (pushed) {
        m_is_drop_tap = m_is_drop_tap && down_alone;
        return Move(eFinger::Pad, at);
    }
    // The down arrow let go while a flick is still quick lifts the thumb where it pulled: a flick down, as a thumb
    // drops its fighter through a floor. Held longer, it rests and lifts as any other arrow.
    const bool flicks = m_is_drop_tap && m_pad_frames < PAD_LEAST_FRAMES;
    if (flicks && !pull_seen) return;
    if (!flicks && m_pad_frames < PAD_LEAST_FRAMES) return Move(eFinger::Pad, at);
    m_is_drop_tap = false;
    Up(eFinger::Pad);
}

void TouchControls::PressButton(eFinger finger, std::string_view button, bool held) {
    if (!held) return Up(finger);
    if (FingerOf(finger).is_down) return;
    // A button that the screen doesn't show can't be pressed; holding the key on presses it when it comes.
    if (const auto center = FindCenter(button)) Down(finger, *center);
}

void TouchControls::StepFlick(const stHeld& held) {
    const auto pressed = [&](bool now, bool before) { return now && !before; };
    const auto ask = [&](Vector2 dir) {
        if (m_flicks_waiting.size() < MOST_FLICKS_WAITING) m_flicks_waiting.push_back(dir);
    };
    if (pressed(held.flick_left, m_before.flick_left)) ask({-1, 0});
    if (pressed(held.flick_right, m_before.flick_right)) ask({1, 0});
    if (pressed(held.flick_down, m_before.flick_down)) ask({0, -1});

    if (!m_flick_dir) {
        if (m_flicks_waiting.empty()) return;
        m_flick_dir = m_flicks_waiting.front();
        m_flicks_waiting.pop_front();
        m_flick_step = 0;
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
    InjectEvent::FingerDown(FIRST_FINGER + static_cast<int>(id), position, InjectEvent::eFingerKind::Controls);
}

void TouchControls::Move(eFinger id, Vector2 position) {
    stFinger& finger = FingerOf(id);
    if (!finger.is_down || finger.position == position) return;
    finger.position = position;
    InjectEvent::FingerMove(FIRST_FINGER + static_cast<int>(id), position, InjectEvent::eFingerKind::Controls);
}

void TouchControls::Up(eFinger id) {
    stFinger& finger = FingerOf(id);
    if (!finger.is_down) return;
    finger.is_down = false;
    InjectEvent::FingerUp(FIRST_FINGER + static_cast<int>(id), finger.position, InjectEvent::eFingerKind::Controls);
}
