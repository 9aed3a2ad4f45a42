/*
 * Starts and ends SDL, translates its button and key codes, and can post made-up input. Injected
 * events go into SDL's own queue, so they pass through the same polling and waiting rules as real
 * ones. Logical screen positions are converted to window coordinates on the way in, the reverse of
 * what the reader of the queue does.
 */
#include "engine/input/SdlEvents.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "base/Singleton.h"
#include "base/Text.h"
#include "engine/render/Screen.h"

namespace {

struct SdlLibrary {
    // The hints are set before SDL_Init because the one about signals is read while SDL starts.
    SdlLibrary() {
        // Touches and the mouse stay two things; the UI takes whichever there is.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // The click that brings the window to the front also counts as a click in the game.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

        // Signals are the program's business.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
    }
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
    ~SdlLibrary() { SDL_Quit(); }
};

struct Mapping {
    Button button;
    int32_t code;
};

constexpr auto MOUSE_BUTTONS = std::to_array<Mapping>({
    {Button::MouseLeft, SDL_BUTTON_LEFT},
    {Button::MouseRight, SDL_BUTTON_RIGHT},
    {Button::MouseMiddle, SDL_BUTTON_MIDDLE},
});

// Several codes may share a button. The first entry for a button is the one that SetButton
// injects, so Enter is sent as Return and not as the keypad's key.
constexpr auto KEYS = std::to_array<Mapping>({
    {Button::Escape, SDLK_ESCAPE},
    {Button::Escape, SDLK_AC_BACK},
    {Button::Backspace, SDLK_BACKSPACE},
    {Button::Enter, SDLK_RETURN},
    {Button::Enter, SDLK_KP_ENTER},
});

std::optional<Button> FindButton(std::span<const Mapping> mappings, int32_t code) {
    const auto found = std::ranges::find(mappings, code, &Mapping::code);
    return found == mappings.end() ? std::nullopt : std::optional(found->button);
}

void Push(SDL_Event event) {
    // Injection may come before Input is first used, and the event needs a running queue.
    RequireSdlEvents();
    SDL_PushEvent(&event);
}

void PushFinger(uint32_t type, int finger, Vector2 position, InjectEvent::eFingerKind kind) {
    // No real device has a negative id.
    constexpr SDL_TouchID INJECTED_DEVICE = -2;
    // SDL gives a finger's place as fractions of the window: with a window 800 wide, x = 200
    // becomes 0.25, which InputState scales back to 200.
    const Vector2 point = Screen::ToWindow(position);
    const Vector2 size = Screen::GetWindowSize();
    Push({.tfinger = {.type = type,
                      .touchId = kind == InjectEvent::eFingerKind::Controls ? CONTROLS_TOUCH_DEVICE : INJECTED_DEVICE,
                      .fingerId = finger,
                      .x = point.x / size.x,
                      .y = point.y / size.y}});
}

} // namespace

void RequireSdlEvents() {
    Singleton<SdlLibrary>::Get();
}

std::optional<Button> FromSdlMouseButton(uint8_t button) {
    return FindButton(MOUSE_BUTTONS, button);
}

std::optional<Button> FromSdlKey(int32_t key) {
    return FindButton(KEYS, key);
}

namespace InjectEvent {

void FingerDown(int finger, Vector2 position, eFingerKind kind) {
    PushFinger(SDL_FINGERDOWN, finger, position, kind);
}

void FingerMove(int finger, Vector2 position, eFingerKind kind) {
    PushFinger(SDL_FINGERMOTION, finger, position, kind);
}

void FingerUp(int finger, Vector2 position, eFingerKind kind) {
    PushFinger(SDL_FINGERUP, finger, position, kind);
}

void MouseMove(Vector2 position) {
    const Vector2 point = Screen::ToWindow(position);
    // Mouse events hold whole pixels, so the fraction is cut off: 10.7 becomes 10.
    Push({.motion = {.type = SDL_MOUSEMOTION, .x = int(point.x), .y = int(point.y)}});
}

void Wheel(int notches) {
    Push({.wheel = {.type = SDL_MOUSEWHEEL, .y = notches}});
}

void SetButton(Button button, bool held, Vector2 position) {
    // Keys ignore the position. A button in neither table, such as Count, sends nothing.
    if (const auto key = std::ranges::find(KEYS, button, &Mapping::button); key != KEYS.end()) {
        Push({.key = {.type = held ? SDL_KEYDOWN : SDL_KEYUP, .keysym = {.sym = key->code}}});
    } else if (const auto mouse = std::ranges::find(MOUSE_BUTTONS, button, &Mapping::button);
               mouse != MOUSE_BUTTONS.end()) {
        const Vector2 point = Screen::ToWindow(position);
        Push({.button = {.type = held ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP,
                         .button = uint8_t(mouse->code),
                         .x = int(point.x),
                         .y = int(point.y)}});
    }
}

void Type(std::string_view text) {
    for (const char32_t character : ToCharacters(text)) {
        SDL_Event event{.text = {.type = SDL_TEXTINPUT}};
        // One character per event fits SDL's fixed text buffer, and the zeroed rest of it ends the
        // string.
        std::ranges::copy(FromCharacters({&character, 1}), event.text.text);
        Push(event);
    }
}

void SetMinimized(bool minimized) {
    // Only the event is sent and the window itself stays as it is, yet InputState cancels touches
    // and pauses or resumes the application as for a real one.
    Push({.window = {.type = SDL_WINDOWEVENT,
                     .event = uint8_t(minimized ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED)}});
}

} // namespace InjectEvent
