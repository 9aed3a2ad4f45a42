/*
 * Turns SDL's event queue into the state of one frame: touches, buttons, pointer, wheel and typed
 * text. Update clears what belonged to the last frame, queues the new events and applies them in
 * order until one would hide something this frame has already recorded. It has to run once per
 * frame, before anything reads the state. The functions of Input all work on one shared state,
 * created at first use.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "base/Enum.h"
#include "base/Singleton.h"
#include "engine/Application.h"
#include "engine/input/SdlEvents.h"
#include "engine/render/Screen.h"

namespace {

class InputState {
public:
    struct ButtonState {
        bool held = false;
        bool changed = false;
    };

    // SDL has to be up before the first poll; if it can't start, the first use of Input throws.
    InputState() { RequireSdlEvents(); }

    void Update() {
        BeginFrame();
        for (SDL_Event event; SDL_PollEvent(&event);) m_pending.push_back(event);

        // An event that would hide an earlier one of this frame waits for the next, and all behind it with it.
        while (!m_pending.empty() && Apply(m_pending.front())) m_pending.pop_front();
    }

    std::vector<Touch> touches;
    std::array<ButtonState, ToInt(Button::Count)> buttons;
    Vector2 mouse_position;
    Vector2 wheel;
    std::string typed_text;
    bool multi_touch = true;
    bool text_entry = false;
    float click_slop = 0;

private:
    struct Finger {
        bool operator==(const Finger&) const = default;

        SDL_TouchID device;
        SDL_FingerID finger;
    };

    void BeginFrame() {
        // Backwards, so an erased entry doesn't shift those still to be visited. Both vectors lose
        // the same index, as m_fingers[i] has to name the finger of touches[i].
        for (size_t i = touches.size(); i-- > 0;) {
            if (touches[i].IsOver()) {
                touches.erase(touches.begin() + i);
                m_fingers.erase(m_fingers.begin() + i);
            } else {
                touches[i].phase = TouchPhase::Stationary;
                touches[i].delta = {};
            }
        }
        for (ButtonState& button : buttons) button.changed = false;
        wheel = {};
        typed_text.clear();
    }

    // True means the event is done with, even if it was ignored; false leaves it at the head of
    // the queue, so the same event passes through here again in the next frame.
    bool Apply(const SDL_Event& event) {
        switch (event.type) {
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: return ApplyFinger(event.tfinger);
            case SDL_MOUSEMOTION: return MoveMouse(Slipped(event.motion.x, event.motion.y));
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: return PressMouse(event.button);
            case SDL_KEYDOWN:
            case SDL_KEYUP: return ApplyKey(event.key);
            case SDL_MOUSEWHEEL: wheel += Vector2{float(event.wheel.x), float(event.wheel.y)}; break;
            case SDL_TEXTINPUT: return Type(event.text.text);
            case SDL_WINDOWEVENT: ApplyWindowEvent(event.window); break;
            case SDL_QUIT: Application::Quit(); break;
            default: break;
        }
        return true;
    }

    bool ApplyFinger(const SDL_TouchFingerEvent& event) {
        const Vector2 position = Screen::FromWindow(Scale({event.x, event.y}, Screen::GetWindowSize()));
        const Finger finger{event.touchId, event.fingerId};
        const auto known = std::ranges::find(m_fingers, finger);
        if (known == m_fingers.end()) {
            // A finger turned away here stays unknown, so its moves and release are ignored as
            // well.
            if (event.type == SDL_FINGERDOWN && (multi_touch || touches.empty())) {
                touches.push_back({.finger_id = GetFreeFingerId(),
                                   .phase = TouchPhase::Began,
                                   .position = position,
                                   .on_screen = event.touchId != CONTROLS_TOUCH_DEVICE});
                m_fingers.push_back(finger);
            }
            return true;
        }

        Touch& touch = touches[known - m_fingers.begin()];
        // A tap whose down and up arrive together is Began in this frame and Ended in the next. An
        // ended touch also holds back a new down of the same finger until its entry is gone.
        if (touch.phase == TouchPhase::Began || touch.IsOver()) return false;
        touch.delta += position - touch.position;
        touch.position = position;
        touch.phase = event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        return true;
    }

    int GetFreeFingerId() const {
        // Ids 0 and 2 in use give 1. An ended touch keeps its id until the next frame.
        int id = 0;
        while (std::ranges::find(touches, id, &Touch::finger_id) != touches.end()) ++id;
        return id;
    }

    bool PressMouse(const SDL_MouseButtonEvent& event) {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Only the first button down starts a click; a second one joins it.
        const bool starts_click = down && !std::ranges::any_of(MouseButtons(), &ButtonState::held);
        // A press counts from its exact spot; a release within the slop is put back on the spot of
        // the press.
        const Vector2 at = down ? Vector2{float(event.x), float(event.y)} : Slipped(event.x, event.y);
        // The pointer moves before the button changes, because MoveMouse refuses a new position
        // once a mouse button has changed in this frame.
        if (!MoveMouse(at) || !SetButton(FromSdlMouseButton(event.button), down)) return false;
        if (starts_click) m_click_at = at;
        if (!std::ranges::any_of(MouseButtons(), &ButtonState::held)) m_click_at.reset();
        return true;
    }

    /// Where the pointer is taken to be: where the click went down, while it stays within the slop.
    Vector2 Slipped(int x, int y) {
        const Vector2 at{float(x), float(y)};
        if (!m_click_at) return at;
        // With a slop of 5 and a press at (100, 100), (103, 104) is exactly 5 away and still
        // counts as (100, 100); (104, 104) is about 5.7 away and starts a drag.
        if (Distance(at, *m_click_at) <= click_slop) return *m_click_at;
        // Out of the slop once, the press is a drag from then on.
        m_click_at.reset();
        return at;
    }

    std::span<const ButtonState> MouseButtons() const {
        // Relies on the mouse buttons standing first in Button, with MouseMiddle the last of them.
        return std::span(buttons).first(ToInt(Button::MouseMiddle) + 1);
    }

    bool MoveMouse(Vector2 window_position) {
        // A press or release is seen where it happened.
        const Vector2 position = Screen::FromWindow(window_position);
        if (position != mouse_position && std::ranges::any_of(MouseButtons(), &ButtonState::changed)) return false;
        mouse_position = position;
        return true;
    }

    bool ApplyKey(const SDL_KeyboardEvent& event) {
        const std::optional<Button> button = FromSdlKey(event.keysym.sym);
        if (button != Button::Backspace || event.type == SDL_KEYUP) return SetButton(button, event.type == SDL_KEYDOWN);

        // Erasing repeats while the key is held, and must not overtake what was typed before it.
        ButtonState& state = buttons[ToInt(*button)];
        if (state.changed || !typed_text.empty()) return false;
        // Marked as changed though it may already be held, so WentDown is true again for each
        // repeat.
        state = {.held = true, .changed = true};
        return true;
    }

    bool Type(std::string_view text) {
        // What is typed after Enter is no longer the text that Enter confirmed.
        if (buttons[ToInt(Button::Enter)].changed) return false;
        typed_text += text;
        return true;
    }

    bool SetButton(std::optional<Button> button, bool held) {
        if (!button) return true;
        ButtonState& state = buttons[ToInt(*button)];
        // Repeats of a held key end here, so Enter goes down once however long it is held.
        if (state.held == held) return true;
        // Down, up and down again within one frame spread over three: the second change waits, and
        // the third behind it.
        if (state.changed) return false;
        state = {.held = held, .changed = true};
        return true;
    }

    void ApplyWindowEvent(const SDL_WindowEvent& event) {
        // Losing the focus is no pause: a pause drops a network battle.
        if (event.event == SDL_WINDOWEVENT_MINIMIZED) {
            // These touches are dropped in the next frame; whatever their fingers still send is
            // then ignored until a new down.
            for (Touch& touch : touches) touch.phase = TouchPhase::Canceled;
            Application::SetPaused(true);
        } else if (event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_MAXIMIZED) {
            Application::SetPaused(false);
        }
    }

    std::vector<Finger> m_fingers;     ///< Beside `touches`.
    std::optional<Vector2> m_click_at; ///< In window pixels, while a press is a click.
    std::deque<SDL_Event> m_pending;
};

InputState& State() {
    return Singleton<InputState>::Get();
}

} // namespace

namespace Input {

std::span<const Touch> GetTouches() {
    return State().touches;
}

bool IsMultiTouchEnabled() {
    return State().multi_touch;
}

void SetMultiTouchEnabled(bool enabled) {
    State().multi_touch = enabled;
}

Vector2 GetMousePosition() {
    return State().mouse_position;
}

void SetClickSlop(float window_pixels) {
    State().click_slop = window_pixels;
}

Vector2 GetWheel() {
    return State().wheel;
}

bool IsHeld(Button button) {
    // at() throws for Button::Count, which is no button.
    return State().buttons.at(ToInt(button)).held;
}

bool WentDown(Button button) {
    return IsHeld(button) && State().buttons.at(ToInt(button)).changed;
}

bool WentUp(Button button) {
    return !IsHeld(button) && State().buttons.at(ToInt(button)).changed;
}

void SetTextEntry(bool on) {
    State().text_entry = on;
    // The setting is kept even with no screen open, but SDL is told only when there is one.
    if (Screen::IsOpen()) on ? SDL_StartTextInput() : SDL_StopTextInput();
}

bool IsTextEntryOn() {
    return State().text_entry;
}

const std::string& GetTypedText() {
    return State().typed_text;
}

void Update() {
    State().Update();
}

} // namespace Input
