#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/Asset.h"

class Texture;

/// Distances from the four sides of a rectangle. In content: one number for all, or [left, top, right, bottom].
struct Insets {
    void Read(const Json& json, FieldReader& reader);

    constexpr Vector2 Total() const { return {left + right, top + bottom}; }

    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

/// A rectangle of a texture, in its pixels, with the border that stays unstretched when it is sliced.
class Sprite : public Asset {
public:
    static Ref<Sprite> Create(Ref<Texture> texture, Rect rect, Insets border = {});

    /// The texture coordinates of a point given in pixels from the sprite's lower left corner.
    Vector2 GetUv(Vector2 point) const;

    Ref<Texture> texture;
    Rect rect;
    Insets border;
};

/// The sprites that share one texture, by name.
class SpriteAtlas : public Asset {
public:
    struct Entry {
        static void Describe(Fields<Entry>& fields);

        Rect rect;
        Insets border;
    };

    static void Describe(Fields<SpriteAtlas>& fields);

    /// Null if it has none of that name.
    Ref<Sprite> FindSprite(std::string_view name) const;
    const std::vector<Ref<Sprite>>& GetSprites() const { return m_sprites; }

    void OnLoaded(FieldReader& reader) override;

private:
    Ref<Texture> m_texture;
    NameMap<Entry> m_entries;

    std::vector<Ref<Sprite>> m_sprites;
};
