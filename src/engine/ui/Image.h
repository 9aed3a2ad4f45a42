#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/layout/Layout.h"

/// Shows a sprite in its rectangle.
class Image : public Graphic, public LayoutSource {
public:
    enum class Mode {
        Stretched,
        Fitted, ///< As large as fits without changing its shape.
        Sliced,
        FilledRight, ///< The filled ones show `fill` of the picture, growing in that direction.
        FilledLeft,
        FilledUp,
        FilledDown,
        FilledClockwise, ///< From the top.
    };

    static void Describe(Fields<Image>& fields);

    Ref<Sprite> GetSprite() const { return m_sprite; }
    void SetSprite(Ref<Sprite> sprite);
    void SetMode(Mode mode);

    float GetFill() const { return m_fill; }
    void SetFill(float fill);

    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    Ref<Texture> GetTexture() const override { return m_sprite ? m_sprite->texture : nullptr; }
    LayoutSize GetLayoutSize(int axis) override;

protected:
    void BuildQuads(std::vector<Vertex>& quads) override;
    bool IsOutdated() const override { return m_built_with_sprite != (m_sprite != nullptr); }

private:
    Rect GetUvs() const;
    void BuildSlices(std::vector<Vertex>& quads, const Rect& area) const;
    void BuildSector(std::vector<Vertex>& quads, const Rect& area) const;

    Ref<Sprite> m_sprite;
    Mode m_mode = Mode::Stretched;
    float m_fill = 1;
    bool m_solid = false; ///< Without a sprite it is a solid colour, rather than nothing.

    bool m_built_with_sprite = false;
};

/// Shows a whole texture, such as one that a camera draws into.
class TextureImage : public Graphic {
public:
    static void Describe(Fields<TextureImage>& fields);

    Ref<Texture> GetTexture() const override { return texture; }

    Ref<Texture> texture;
};
