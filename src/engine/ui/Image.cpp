#include "engine/ui/Image.h"

#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"

REGISTER_TYPE(Image);
REGISTER_TYPE(TextureImage);

namespace {

/// The part of the unit square that a straight fill shows.
Rect GetFilledPart(Image::Mode mode, float fill) {
    switch (mode) {
        case Image::Mode::FilledRight: return {0, 0, fill, 1};
        case Image::Mode::FilledLeft: return {1 - fill, 0, fill, 1};
        case Image::Mode::FilledUp: return {0, 0, 1, fill};
        case Image::Mode::FilledDown: return {0, 1 - fill, 1, fill};
        default: return {0, 0, 1, 1};
    }
}

Rect PartOf(const Rect& whole, const Rect& part) {
    return Rect::FromCorners(whole.PointAt(part.Min()), whole.PointAt(part.Max()));
}

} // namespace

void Image::Describe(Fields<Image>& fields) {
    fields.Inherit<Graphic>();
    fields.Add("sprite", &Image::m_sprite);
    fields.Add("mode", &Image::m_mode);
    fields.Add("fill", &Image::m_fill);
    fields.Add("solid", &Image::m_solid);
}

void Image::SetSprite(Ref<Sprite> sprite) {
    m_sprite = sprite;
    InvalidateQuads();
}

void Image::SetMode(Mode mode) {
    m_mode = mode;
    InvalidateQuads();
}

void Image::SetFill(float fill) {
    m_fill = Clamp01(fill);
    InvalidateQuads();
}

void Image::SetNativeSize() {
    if (!m_sprite) return;
    RectTransform& transform = *GetRectTransform();
    transform.SetAnchors(transform.GetAnchorMin(), transform.GetAnchorMin());
    transform.SetSizeDelta(m_sprite->rect.Size());
}

LayoutSize Image::GetLayoutSize(int axis) {
    if (!m_sprite) return {};
    return {.preferred = (m_mode == Mode::Sliced ? m_sprite->border.Total() : m_sprite->rect.Size())[axis]};
}

void Image::BuildQuads(std::vector<Vertex>& quads) {
    m_built_with_sprite = m_sprite != nullptr;
    Rect area = GetRectTransform()->GetRect();
    if (area.IsEmpty() || (m_sprite ? m_sprite->rect.IsEmpty() : !m_solid)) return;

    if (m_mode == Mode::Sliced && m_sprite) return BuildSlices(quads, area);
    if (m_mode == Mode::FilledClockwise) return BuildSector(quads, area);
    if (m_mode == Mode::Fitted && m_sprite) {
        const Vector2 size =
            m_sprite->rect.Size() * std::min(area.width / m_sprite->rect.width, area.height / m_sprite->rect.height);
        const Vector2 corner = -Scale(size, GetRectTransform()->GetPivot());
        area = Rect::FromCorners(corner, corner + size);
    }
    const Rect part = GetFilledPart(m_mode, Clamp01(m_fill));
    AppendQuad(quads, PartOf(area, part), PartOf(GetUvs(), part));
}

Rect Image::GetUvs() const {
    return m_sprite ? Rect::FromCorners(m_sprite->GetUv({}), m_sprite->GetUv(m_sprite->rect.Size())) : Rect{0, 0, 1, 1};
}

void Image::BuildSlices(std::vector<Vertex>& quads, const Rect& area) const {
    // In a rectangle too small for them, the borders shrink together and keep their shape.
    const Insets& border = m_sprite->border;
    const Vector2 total = border.Total();
    const float shrink = std::min({1.0f, area.width / std::max(total.x, 1.0f), area.height / std::max(total.y, 1.0f)});
    const Vector2 low{border.left, border.bottom};
    const Vector2 high{border.right, border.top};
    const Vector2 size = m_sprite->rect.Size();
    const Vector2 cuts[] = {area.Min(), area.Min() + low * shrink, area.Max() - high * shrink, area.Max()};
    const Vector2 uvs[] = {m_sprite->GetUv({}), m_sprite->GetUv(low), m_sprite->GetUv(size - high),
                           m_sprite->GetUv(size)};

    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const auto cell = [&](const Vector2* lines) {
                return Rect::FromCorners({lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y});
            };
            if (!cell(cuts).IsEmpty()) AppendQuad(quads, cell(cuts), cell(uvs));
        }
    }
}

void Image::BuildSector(std::vector<Vertex>& quads, const Rect& area) const {
    const Rect uvs = GetUvs();
    const auto vertex = [&](Vector2 point) { return Vertex{ToVector3(area.PointAt(point)), uvs.PointAt(point)}; };
    const auto on_edge = [&](float turns) {
        const float angle = std::min(turns, m_fill) * 2 * PI;
        const Vector2 direction{std::sin(angle), std::cos(angle)};
        return vertex(Vector2{0.5f, 0.5f} +
                      direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y))));
    };

    // One quad per quarter: the middle, the quarter's start, its corner and its end, as far as each is reached.
    for (int quarter = 0; quarter < 4 && float(quarter) / 4 < m_fill; ++quarter) {
        const float start = float(quarter) / 4;
        quads.insert(quads.end(),
                     {vertex({0.5f, 0.5f}), on_edge(start), on_edge(start + 0.125f), on_edge(start + 0.25f)});
    }
}

void TextureImage::Describe(Fields<TextureImage>& fields) {
    fields.Inherit<Graphic>();
    fields.Add("texture", &TextureImage::texture);
}
