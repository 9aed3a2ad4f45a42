#pragma once

#include "engine/render/Picture.h"
#include "engine/scene/Ref.h"

class Material;
class RenderTexture;
class Texture;

/// Draws the scene into the window: every camera in order of depth, then the overlay.
namespace Painter {

/// Draws and shows one frame. Without a window it does nothing.
void DrawFrame();

/// Draws the scene as it is now, and gives the logical screen's pixels. Empty without a window.
Picture Capture();

/// Draws the whole of `source` into `destination` through a pass of the material, at once. Without a window it does
/// nothing.
void Blit(Ref<Texture> source, Ref<RenderTexture> destination, const Material& material, int pass = 0);

/// Of the last frame that was drawn.
int GetDrawCallCount();

/// How many frames have been shown.
int GetFrameCount();

} // namespace Painter
