#pragma once

#include <optional>

#include "engine/math/Rect.h"
#include "engine/scene/Ref.h"

class Texture;

/// The game's typeface in its two weights, and the texture in which its glyphs are kept once they have been drawn.
namespace Fonts {

// Above and below the base line, per unit of font size.
inline constexpr float ASCENT = 0.98f;
inline constexpr float DESCENT = 0.27f;

struct Glyph {
    Rect area; ///< From the pen on the base line, in the units of the font size.
    Rect uv;   ///< The glyph. Right beside it, one `uv.width` further, is the same glyph grown by its outline.
};

/// Per unit of font size, so that a text measures the same in any window and without one.
float GetAdvance(char32_t character, bool bold);

/// Needs a window. Empty for a glyph that has no ink or no room.
std::optional<Glyph> GetGlyph(char32_t character, bool bold, float size, float outline);

Ref<Texture> GetTexture();

/// Changes when glyphs that were given out are no longer where they were, or no longer fit the window's resolution.
int GetGeneration();

/// Makes room if the texture has filled up. The frame loop calls it before drawing.
void Tidy();

} // namespace Fonts
