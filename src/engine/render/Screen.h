#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Picture.h"

/// No window or no OpenGL ES 3. The message is one line for the player.
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Resolution {
    int width = 0;
    int height = 0;
    int refresh_rate = 0;
};

/// The game's logical screen, and the window into which it is letterboxed. Without a window nothing is drawn.
namespace Screen {

inline constexpr int WIDTH = 1920;
inline constexpr int HEIGHT = 1080;
inline constexpr Vector2 SIZE{WIDTH, HEIGHT};

struct WindowOptions {
    std::string title;
    int width = 1280;
    int height = 720;
    bool offscreen = false; ///< Draws into memory, and needs no display.
};

/// Throws DisplayError. The window closes at tear-down.
void Open(const WindowOptions& options);
bool IsOpen();

/// In the units of the window's pointer events. Without a window, the logical size.
Vector2 GetWindowSize();
void SetWindowSize(int width, int height);

/// Between the window's coordinates, y down, and the logical screen's, y up.
Vector2 FromWindow(Vector2 point);
Vector2 ToWindow(Vector2 position);

/// The window's pixels that show the logical screen.
Rect GetPixelArea();

bool IsFullScreen();
void SetFullScreen(bool full_screen);
/// Brings the window to the front and asks for the focus, as far as the desktop lets a program do that itself.
void Raise();
bool IsCursorShown();
void SetCursorShown(bool shown);
bool IsSleepAllowed();
void SetSleepAllowed(bool allowed);

/// Of the window's display; zero and none without a window.
float GetDpi();
Resolution GetDisplayMode();
std::vector<Resolution> GetDisplayModes();

/// What the driver calls the GPU; empty without a window.
std::string GetGraphicsDeviceName();

/// Shows what was drawn.
void Present();

} // namespace Screen
