/*
 * Stores a material's own values and falls back on its shader for those that were not set. Floats
 * and colours are looked up first in the material, then among the shader's defaults; matrices and
 * texture slots have only the material's value or a neutral one. Lookups add nothing to the maps.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"

REGISTER_TYPE(Material);

namespace {

template <class Value>
Value Lookup(const NameMap<Value>& values, std::string_view name, Value fallback) {
    const auto found = values.find(name);
    return found == values.end() ? fallback : found->second;
}

} // namespace

void Material::TextureSlot::Describe(Fields<TextureSlot>& fields) {
    fields.Add("texture", &TextureSlot::texture);
    fields.Add("scale", &TextureSlot::scale);
    fields.Add("offset", &TextureSlot::offset);
}

// Covers all the values but the matrices, which come only from SetMatrix.
void Material::Describe(Fields<Material>& fields) {
    fields.Add("shader", &Material::m_shader);
    fields.Add("floats", &Material::m_floats);
    fields.Add("colors", &Material::m_colors);
    fields.Add("textures", &Material::m_textures);
    fields.Add("keywords", &Material::m_keywords);
    fields.Add("queue", &Material::m_queue);
}

Ref<Material> Material::Create(Ref<Shader> shader) {
    // The asset takes the shader's name, or an empty one without a shader.
    const Ref<Material> material = CreateAsset<Material>(shader ? shader->GetName() : "");
    material->m_shader = shader;
    return material;
}

bool Material::HasProperty(std::string_view name) const {
    // Goes by the shader's declarations, so a value set under another name does not count, nor
    // does a matrix or keyword.
    return m_shader && (m_shader->floats.contains(name) || m_shader->colors.contains(name) ||
                        std::ranges::count(m_shader->textures, name) > 0);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    // The fallback is used only if neither the material nor the shader has the name.
    return Lookup(m_floats, name, m_shader ? Lookup(m_shader->floats, name, fallback) : fallback);
}

Color Material::GetColor(std::string_view name) const {
    return Lookup(m_colors, name, m_shader ? Lookup(m_shader->colors, name, {}) : Color());
}

Matrix4 Material::GetMatrix(std::string_view name) const {
    const auto found = m_matrices.find(name);
    return found == m_matrices.end() ? Matrix4() : found->second;
}

Vector4 Material::GetVector(std::string_view name) const {
    const Color color = GetColor(name);
    return {color.r, color.g, color.b, color.a};
}

Material::TextureSlot Material::GetTextureSlot(std::string_view name) const {
    // A slot that was never set has no texture, scale one and offset zero.
    return Lookup(m_textures, name, {});
}

bool Material::HasKeyword(std::string_view keyword) const {
    return std::ranges::count(m_keywords, keyword) > 0;
}

void Material::SetKeyword(std::string_view keyword, bool on) {
    // Removed first in either case, so that switching a keyword on twice still leaves it there
    // once.
    std::erase(m_keywords, keyword);
    if (on) m_keywords.emplace_back(keyword);

    // In one order, so that one set of keywords is one program.
    std::ranges::sort(m_keywords);
}

int Material::GetRenderQueue() const {
    // Without a shader a negative queue is returned as it is.
    return m_queue < 0 && m_shader ? m_shader->queue : m_queue;
}
