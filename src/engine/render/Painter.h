#pragma once

#include "engine/render/Picture.h"

/// Draws the scene into the window: every camera in order of depth, then the overlay.
namespace Painter {

/// Draws and shows one frame. Without a window it does nothing.
void DrawFrame();

/// Draws the scene as it is now, and gives the logical screen's pixels. Empty without a window.
Picture Capture();

/// Of the last frame that was drawn.
int GetDrawCallCount();

/// How many frames have been shown.
int GetFrameCount();

} // namespace Painter
