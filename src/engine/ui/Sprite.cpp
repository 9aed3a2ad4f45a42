/*
 * Turns an atlas's entries into named sprites that share its texture, and converts sprite pixels
 * to texture coordinates. OnLoaded builds m_sprites from m_texture and m_entries, so FindSprite
 * finds nothing before it has run.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"

REGISTER_TYPE(SpriteAtlas);

void Insets::Read(const Json& json, FieldReader& reader) {
    Vector4 sides;
    // A single number is repeated for the four sides, so 8 reads like [8, 8, 8, 8].
    FIELD_TYPE<Vector4>.Read(&sides, json.IsNumber() ? Json::MakeArray(Json::List(4, json)) : json, reader);
    *this = {sides.x, sides.y, sides.z, sides.w};
}

Ref<Sprite> Sprite::Create(Ref<Texture> texture, Rect rect, Insets border) {
    const Ref<Sprite> sprite = CreateAsset<Sprite>();
    sprite->texture = texture;
    sprite->rect = rect;
    sprite->border = border;
    return sprite;
}

Vector2 Sprite::GetUv(Vector2 point) const {
    // Without a texture the pixels stay undivided. In a texture 256 wide, point x 32 of a sprite
    // at x 64 gives 96 / 256 = 0.375.
    const Vector2 size = texture ? texture->GetSize() : Vector2::ONE;
    return {(rect.x + point.x) / size.x, (rect.y + point.y) / size.y};
}

void SpriteAtlas::Entry::Describe(Fields<Entry>& fields) {
    fields.Add("rect", &Entry::rect);
    fields.Add("border", &Entry::border);
}

void SpriteAtlas::Describe(Fields<SpriteAtlas>& fields) {
    fields.Add("texture", &SpriteAtlas::m_texture);
    fields.Add("sprites", &SpriteAtlas::m_entries);
}

Ref<Sprite> SpriteAtlas::FindSprite(std::string_view name) const {
    for (const Ref<Sprite> sprite : m_sprites) {
        if (sprite && sprite->GetName() == name) return sprite;
    }
    return nullptr;
}

void SpriteAtlas::OnLoaded(FieldReader&) {
    for (const auto& [name, entry] : m_entries) {
        m_sprites.emplace_back(Sprite::Create(m_texture, entry.rect, entry.border))->SetName(name);
    }
}
