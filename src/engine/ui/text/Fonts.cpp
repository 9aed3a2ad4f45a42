/*
 * Draws glyphs with FreeType into one shared texture and caches where they lie. A request goes
 * through GetGlyph, which picks a pixel size for the screen's density, and on a first use
 * Rasterize renders the sign, Store finds it a place on a shelf and the result is kept. Advances
 * are cached apart, because they do not depend on size or density. Tidy empties glyph cache and
 * texture together and raises the generation, after which a glyph obtained earlier no longer
 * matches the texture.
 */
#include "engine/ui/text/Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "base/Singleton.h"
#include "engine/Application.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldReader.h"

namespace {

constexpr int TEXTURE_SIDE = 2048;
constexpr int MAX_PIXEL_SIZE = 256;
constexpr int FIXED_ONE = 64; ///< The library counts in 64ths of a pixel.

using GlyphImage = std::unique_ptr<FT_GlyphRec_, decltype(&FT_Done_Glyph)>;

/// Draws coverage as white ink, with the bitmap's lower left corner at that pixel.
void Stamp(const FT_Bitmap& bitmap, Picture& picture, int left, int bottom) {
    for (int row = 0; row < int(bitmap.rows); ++row) {
        for (int column = 0; column < int(bitmap.width); ++column) {
            const int x = left + column;
            // Bitmap rows run downwards and picture rows upwards, so row 0 of a bitmap with 10
            // rows lands at bottom + 9.
            const int y = bottom + int(bitmap.rows) - 1 - row;
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
            uint8_t* pixel = picture.At(x, y);
            // The larger value wins, so where ink and outline overlap neither erases the other.
            std::fill_n(pixel, Picture::CHANNELS, std::max(*pixel, bitmap.buffer[row * bitmap.pitch + column]));
        }
    }
}

class Typeface {
public:
    Typeface() {
        FT_Library library = nullptr;
        FT_Init_FreeType(&library);
        m_library.reset(library);
        for (const bool bold : {false, true}) {
            m_faces[bold] = Open(bold ? "Bold.otf" : "Regular.otf");
            m_fallbacks[bold] = Open(bold ? "FallbackBold.ttf" : "FallbackRegular.ttf");
        }
    }

    float GetAdvance(char32_t character, bool bold) {
        // The entry is keyed by the character asked for, even if another form of it is measured
        // below.
        const auto [entry, is_new] = m_advances[bold].try_emplace(character);
        if (is_new) {
            character = Drawable(character, bold);
            const FT_Face face = FaceFor(character, bold);
            FT_Fixed advance = 0;
            FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &advance);
            // An unscaled advance is in font units, so this yields a share of the font size: 600
            // units of 1000 give 0.6.
            entry->second = float(advance) / float(face->units_per_EM);
        }
        return entry->second;
    }

    std::optional<Fonts::Glyph> GetGlyph(char32_t character, bool bold, float size, float outline) {
        // A size of 20 at density 2 is drawn at 40 pixels, with a scale of 0.5. An outline of 1.5
        // then becomes 3 pixels, which is a stroke of 192.
        const int pixel_size = Clamp(int(std::lround(size * m_density)), 1, MAX_PIXEL_SIZE);
        const float scale = size / float(pixel_size);
        const int stroke = int(Clamp(outline / scale, 0.0f, float(pixel_size)) * FIXED_ONE);

        // Sizes that round to the same pixel size share one entry. A glyph that could not be made
        // is cached as empty too, and is not tried again until Tidy clears the cache.
        const auto [entry, is_new] = m_glyphs.try_emplace({character, bold, pixel_size, stroke});
        if (is_new) {
            const char32_t drawn = Drawable(character, bold);
            entry->second = Rasterize(FaceFor(drawn, bold), drawn, pixel_size, stroke);
        }
        std::optional<Fonts::Glyph> glyph = entry->second;
        // Only the copy is scaled, from pixels back to the size asked for. The cached area stays
        // in pixels because another size may use it with another scale.
        if (glyph) glyph->area = Rect::FromCorners(glyph->area.Min() * scale, glyph->area.Max() * scale);
        return glyph;
    }

    Ref<Texture> GetTexture() {
        if (!m_texture) {
            m_texture = CreateAsset<Texture>("Glyphs");
            m_texture->SetPicture(Picture(TEXTURE_SIDE, TEXTURE_SIDE));
        }
        return m_texture;
    }

    void Tidy() {
        // Never below the logical resolution: a little oversampling keeps text that lies between pixels sharp.
        const float density = std::max(Screen::GetPixelArea().width / Screen::WIDTH, 1.0f);
        // Waits until three quarters of the texture's height are used, 1536 of 2048, so that some
        // room is left for glyphs needed before the next call.
        if (density == m_density && m_shelf_bottom < TEXTURE_SIDE * 3 / 4) return;
        m_density = density;
        m_glyphs.clear();
        m_shelf_bottom = m_shelf_height = m_shelf_used = 0;
        // Cleared too: a new glyph is written over its own box only, and filtering at its edge reaches the pixels
        // beside it, where an old glyph would show as a stray mark.
        if (m_texture) m_texture->SetPicture(Picture(TEXTURE_SIDE, TEXTURE_SIDE));
        ++generation;
    }

    int generation = 0;

private:
    FT_Face Open(const char* name) {
        const std::string file = Application::GetContentFolder() / "fonts" / name;
        FT_Face face = nullptr;
        if (FT_New_Face(m_library.get(), file.c_str(), 0, &face) != 0) throw ContentError(file + ": cannot be read");
        return face;
    }

    bool Has(char32_t character, bool bold) const {
        return FT_Get_Char_Index(m_faces[bold], character) != 0 || FT_Get_Char_Index(m_fallbacks[bold], character) != 0;
    }

    /// The sign itself, or where neither face has it, its nearest kin that one has: a full-width letter, digit or
    /// mark, as Japanese text writes them, is drawn in its ordinary form.
    char32_t Drawable(char32_t character, bool bold) const {
        constexpr char32_t FULL_WIDTH_FIRST = U'\uFF01';
        constexpr char32_t FULL_WIDTH_LAST = U'\uFF5E';
        constexpr char32_t FULL_WIDTH_OFFSET = FULL_WIDTH_FIRST - U'!';
        const bool full_width = character >= FULL_WIDTH_FIRST && character <= FULL_WIDTH_LAST;
        if (!full_width || Has(character, bold)) return character;
        // The two ranges run in parallel: U+FF21 less the offset of 0xFEE0 is 0x41, the ordinary
        // A.
        return character - FULL_WIDTH_OFFSET;
    }

    /// The game's own face, unless it lacks the sign and the fallback has it.
    FT_Face FaceFor(char32_t character, bool bold) const {
        const bool missing = FT_Get_Char_Index(m_faces[bold], character) == 0;
        return missing && FT_Get_Char_Index(m_fallbacks[bold], character) != 0 ? m_fallbacks[bold] : m_faces[bold];
    }

    std::optional<Fonts::Glyph> Rasterize(FT_Face face, char32_t character, int pixel_size, int stroke) {
        FT_Set_Pixel_Sizes(face, 0, pixel_size);
        if (FT_Load_Char(face, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return std::nullopt;
        // Both images come from the one loaded glyph, since FT_Get_Glyph copies it out of the
        // slot.
        const GlyphImage ink_image = Render(face, 0);
        const GlyphImage grown_image = Render(face, stroke);
        if (!ink_image || !grown_image) return std::nullopt;

        const auto& ink = *reinterpret_cast<FT_BitmapGlyph>(ink_image.get());
        const auto& grown = *reinterpret_cast<FT_BitmapGlyph>(grown_image.get());
        // A blank sign such as a space takes no room in the texture; its advance is still known.
        if (ink.bitmap.width == 0) return std::nullopt;

        // A clear pixel all round, so that filtering reaches no neighbour.
        const int left = grown.left - 1;
        const int bottom = grown.top - int(grown.bitmap.rows) - 1;
        const int width = int(grown.bitmap.width) + 2;
        // With a stroke the picture has two cells of equal size side by side: plain ink on the
        // left, ink with its outline on the right.
        Picture picture(stroke > 0 ? 2 * width : width, int(grown.bitmap.rows) + 2);
        for (const int x : {0, width})
            Stamp(ink.bitmap, picture, x + ink.left - left, ink.top - int(ink.bitmap.rows) - bottom);
        // The stroke is a line along the edge, so the ink stamped before fills its middle. Without
        // a stroke this falls right of the picture, and Stamp skips it.
        Stamp(grown.bitmap, picture, width + 1, 1);

        const std::optional<Vector2> corner = Store(picture);
        if (!corner) return std::nullopt;
        const Vector2 size{float(width), float(picture.height)};
        // Describes the left cell only. The outlined one lies one width further right in the
        // texture.
        return Fonts::Glyph{{float(left), float(bottom), size.x, size.y},
                            Rect::FromCorners(*corner / TEXTURE_SIDE, (*corner + size) / TEXTURE_SIDE)};
    }

    /// The loaded glyph as a bitmap: itself, or a line of that radius along its edge.
    GlyphImage Render(FT_Face face, int stroke) const {
        FT_Glyph glyph = nullptr;
        FT_Get_Glyph(face->glyph, &glyph);
        if (FT_Stroker stroker = nullptr; stroke > 0 && FT_Stroker_New(m_library.get(), &stroker) == 0) {
            FT_Stroker_Set(stroker, stroke, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            // The last argument makes the call free the old glyph and put the stroked one in its
            // place.
            FT_Glyph_Stroke(&glyph, stroker, true);
            FT_Stroker_Done(stroker);
        }
        const bool failed = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) != 0;
        // Wrapped only now because the conversion replaces the pointer. If it failed, the pointer
        // still holds the old glyph, which the reset then frees.
        GlyphImage image(glyph, &FT_Done_Glyph);
        if (failed) image.reset();
        return image;
    }

    std::optional<Vector2> Store(const Picture& picture) {
        if (m_shelf_used + picture.width > TEXTURE_SIDE) {
            // A new shelf starts above the tallest picture of the last one. With 2000 used, a
            // picture 60 wide does not fit in 2048 and opens the next shelf.
            m_shelf_bottom += std::exchange(m_shelf_height, 0);
            m_shelf_used = 0;
        }
        if (m_shelf_bottom + picture.height > TEXTURE_SIDE) return std::nullopt;

        const int left = std::exchange(m_shelf_used, m_shelf_used + picture.width);
        m_shelf_height = std::max(m_shelf_height, picture.height);
        GetTexture()->WritePatch(left, m_shelf_bottom, picture);
        return Vector2{float(left), float(m_shelf_bottom)};
    }

    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> m_library{nullptr, &FT_Done_FreeType};
    std::array<FT_Face, 2> m_faces{};     ///< The library owns them.
    std::array<FT_Face, 2> m_fallbacks{}; ///< For the signs that the game's face lacks.
    std::array<std::unordered_map<char32_t, float>, 2> m_advances;

    Ref<Texture> m_texture;
    std::map<std::tuple<char32_t, bool, int, int>, std::optional<Fonts::Glyph>> m_glyphs;
    float m_density = 1;
    int m_shelf_bottom = 0;
    int m_shelf_height = 0;
    int m_shelf_used = 0;
};

} // namespace

namespace Fonts {

float GetAdvance(char32_t character, bool bold) {
    return Singleton<Typeface>::Get().GetAdvance(character, bold);
}

std::optional<Glyph> GetGlyph(char32_t character, bool bold, float size, float outline) {
    // Needs an open screen, whereas GetAdvance does not, so text can be measured without one.
    return Screen::IsOpen() && size > 0 ? Singleton<Typeface>::Get().GetGlyph(character, bold, size, outline)
                                        : std::nullopt;
}

Ref<Texture> GetTexture() {
    return Singleton<Typeface>::Get().GetTexture();
}

int GetGeneration() {
    return Singleton<Typeface>::Get().generation;
}

void Tidy() {
    // Uses Find and not Get, so that tidying does not load the fonts when no text has needed them.
    if (Typeface* typeface = Singleton<Typeface>::Find()) typeface->Tidy();
}

} // namespace Fonts
