#pragma once

#include <SDL.h>

/// Keys as a keyboard sends them to the window, event by event, for the desktop's controls to hear.
namespace Keys {

/// A press or a release, with the key's code as the keyboard's layout gives it.
inline void Push(SDL_Scancode key, bool down) {
    SDL_Event event{.key = {.type = down ? Uint32(SDL_KEYDOWN) : Uint32(SDL_KEYUP),
                            .keysym = {.scancode = key, .sym = SDL_GetKeyFromScancode(key)}}};
    SDL_PushEvent(&event);
}

/// A press and its release, both before the next frame.
inline void Tap(SDL_Scancode key) {
    Push(key, true);
    Push(key, false);
}

} // namespace Keys
