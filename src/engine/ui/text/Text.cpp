/*
 * Turns a string into quads, one for each character, and keeps the layout behind them. A changed
 * field drops the layout and the preferred width and invalidates the quads; the next request for a
 * size or for quads makes them anew. BuildQuads places the lines of the layout in the rectangle,
 * and AppendCharacter fetches each glyph from Fonts. IsOutdated compares the font generation and
 * colour noted by the last build with the present ones.
 */
#include "engine/ui/text/Text.h"

#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/ui/text/Fonts.h"

REGISTER_TYPE(Text);

namespace {

constexpr float ITALIC_SLANT = 0.2f;

} // namespace

void Text::Describe(Fields<Text>& fields) {
    fields.Inherit<Graphic>();
    fields.Add("text", &Text::m_text);
    fields.Add("font_size", &Text::m_font_size);
    fields.Add("bold", &Text::m_bold);
    fields.Add("italic", &Text::m_italic);
    fields.Add("alignment", &Text::m_alignment);
    fields.Add("wraps", &Text::m_wraps);
    fields.Add("truncates", &Text::m_truncates);
    fields.Add("tags", &Text::m_tags);
    fields.Add("line_spacing", &Text::m_line_spacing);
    fields.Add("outline", &Text::m_outline);
    fields.Add("outline_color", &Text::outline_color);
}

float Text::GetPreferredWidth() {
    // The kept layout of a wrapping text is broken at the present width, so its unwrapped width
    // needs a second layout without a limit.
    if (!m_preferred_width) m_preferred_width = m_wraps ? MakeLayout(std::nullopt).size.x : GetLayout().size.x;
    return *m_preferred_width;
}

Vector2 Text::MeasureCharacter(char32_t character) const {
    return Vector2{Fonts::GetAdvance(character, m_bold), Fonts::ASCENT + Fonts::DESCENT} * float(m_font_size);
}

Ref<Texture> Text::GetTexture() const {
    return Fonts::GetTexture();
}

void Text::OnFieldsChanged() {
    m_layout.reset();
    m_preferred_width.reset();
    InvalidateQuads();
}

TextLayout Text::MakeLayout(std::optional<float> wrap_width) const {
    return TextLayout(m_text, {{float(m_font_size), m_bold, m_italic}, m_tags, wrap_width, m_line_spacing});
}

const TextLayout& Text::GetLayout() {
    const float width = GetRectTransform()->GetRect().width;
    // The width matters only to a wrapping text; any other keeps its layout when it is resized.
    if (!m_layout || (m_wraps && width != m_layout_width))
        m_layout = MakeLayout(m_wraps ? std::optional(width) : std::nullopt);
    m_layout_width = width;
    return *m_layout;
}

bool Text::IsOutdated() const {
    // Alpha is left out on both sides, so fading the text does not rebuild its quads.
    return m_font_generation != Fonts::GetGeneration() || m_built_color != color.WithAlpha(1);
}

void Text::BuildQuads(std::vector<Vertex>& quads) {
    m_font_generation = Fonts::GetGeneration();
    m_built_color = color.WithAlpha(1);

    const TextLayout& layout = GetLayout();
    const Rect& area = GetRectTransform()->GetRect();
    const auto bottom_of = [](const TextLayout::Line& line) {
        return line.top + line.size * (Fonts::ASCENT + Fonts::DESCENT);
    };
    std::span lines = layout.lines;
    // With a font size of 20 a line is 25 high, so in a height of 60 the third of three lines,
    // which ends at 75, is dropped. The first line stays even if it is too tall.
    while (m_truncates && lines.size() > 1 && bottom_of(lines.back()) > area.height)
        lines = lines.first(lines.size() - 1);

    const Vector2 leading = GetLeadingShare(m_alignment);
    // Y points up here, while the tops of lines count downwards. If the text is taller than the
    // area, the free height is negative and the text sticks out.
    const float top = area.Max().y - (area.height - bottom_of(lines.back())) * leading.y;
    for (const TextLayout::Line& line : lines) {
        Vector2 pen{area.x + (area.width - line.width) * leading.x, top - line.top - line.size * Fonts::ASCENT};
        for (size_t i = line.begin; i < line.end; ++i) {
            AppendCharacter(quads, layout.characters[i], pen);
            pen.x += layout.characters[i].advance;
        }
    }
    // The lines left out come last, so filling up at the end keeps quad i with character i.
    quads.resize(layout.characters.size() * QUAD_CORNERS.size());
}

void Text::AppendCharacter(std::vector<Vertex>& quads, const TextLayout::Character& character, Vector2 pen) const {
    const TextStyle& style = character.style;
    const auto drawn =
        character.hidden ? std::nullopt : Fonts::GetGlyph(character.code, style.bold, style.size, m_outline);
    // A hidden character or one without a glyph still appends its corners, for the same count.
    const Fonts::Glyph glyph = drawn.value_or(Fonts::Glyph());
    for (const Vector2 corner : QUAD_CORNERS) {
        Vector2 point = glyph.area.PointAt(corner);
        // Heights count from the base line, so a point 10 above it moves right by 2 and one below
        // it moves left.
        if (style.italic) point.x += point.y * ITALIC_SLANT;
        quads.push_back({ToVector3(pen + point), glyph.uv.PointAt(corner), style.color.value_or(m_built_color)});
    }
}

void Text::SubmitBackdrop(DrawList& list, const DrawList::Place& place, const DrawList::Look& look, float alpha) {
    if (m_outline <= 0) return;

    // All outlines go behind all letters, or each would cut into its neighbour.
    std::vector<Vertex> outlines = GetQuads();
    for (size_t first = 0; first + QUAD_CORNERS.size() <= outlines.size(); first += QUAD_CORNERS.size()) {
        const std::span quad = std::span(outlines).subspan(first, QUAD_CORNERS.size());
        // Shifting the texture coordinates by one glyph width lands on the grown glyph. The vertex
        // keeps just its alpha, as the outline's colour goes to the list as a whole.
        const float glyph_width = quad.back().uv.x - quad.front().uv.x;
        for (Vertex& vertex : quad)
            vertex = {vertex.position, vertex.uv + Vector2{glyph_width, 0}, Color::WHITE.WithAlpha(vertex.color.a)};
    }
    list.AddQuads(place, look, outlines, GetTransform()->GetLocalToWorld(),
                  outline_color.WithAlpha(outline_color.a * alpha));
}
