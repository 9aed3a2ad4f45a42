/*
 * Holds a shader together with named overrides of its floats, colours, textures and matrices, plus
 * keywords and a drawing queue. Setters write only to the material, never to the shader, so
 * materials that share a shader keep separate values. Getters find the value that applies, which
 * may come from the shader.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector.h"
#include "engine/scene/Asset.h"

class Shader;
class Texture;

/// A shader with values for its properties. One that was never set has the shader's default, or zero.
class Material : public Asset {
public:
    static constexpr std::string_view MAIN_TEXTURE = "_MainTex";
    static constexpr std::string_view MAIN_COLOR = "_Color";

    // A texture with the scale and offset that go with it.
    struct TextureSlot {
        static void Describe(Fields<TextureSlot>& fields);

        Ref<Texture> texture;
        Vector2 scale = Vector2::ONE;
        Vector2 offset;
    };

    static void Describe(Fields<Material>& fields);

    static Ref<Material> Create(Ref<Shader> shader);

    Ref<Shader> GetShader() const { return m_shader; }
    // Values set before stay, and apply to the new shader wherever it uses the same names.
    void SetShader(Ref<Shader> shader) { m_shader = shader; }

    /// Whether the shader declares it.
    bool HasProperty(std::string_view name) const;

    // With a shader default of 2, an unset float gives 2 whatever the fallback.
    float GetFloat(std::string_view name, float fallback = 0) const;
    void SetFloat(std::string_view name, float value) { m_floats[std::string(name)] = value; }

    /// Colours and vectors are the same four numbers to a shader.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value) { m_colors[std::string(name)] = value; }
    Vector4 GetVector(std::string_view name) const;
    // Shares the map of colours, so a vector and a colour of one name overwrite each other.
    void SetVector(std::string_view name, Vector4 value) { SetColor(name, {value.x, value.y, value.z, value.w}); }

    /// The identity when it was never set.
    Matrix4 GetMatrix(std::string_view name) const;
    void SetMatrix(std::string_view name, const Matrix4& value) { m_matrices[std::string(name)] = value; }

    TextureSlot GetTextureSlot(std::string_view name) const;
    // Null if the slot has no texture; the shader's declaration adds none.
    Ref<Texture> GetTexture(std::string_view name = MAIN_TEXTURE) const { return GetTextureSlot(name).texture; }
    // Each of these three changes one part of the slot and creates it with defaults for the others
    // if needed.
    void SetTexture(std::string_view name, Ref<Texture> texture) { m_textures[std::string(name)].texture = texture; }
    void SetTextureScale(std::string_view name, Vector2 scale) { m_textures[std::string(name)].scale = scale; }
    void SetTextureOffset(std::string_view name, Vector2 offset) { m_textures[std::string(name)].offset = offset; }

    // Refers to the material's own list, which SetKeyword changes.
    const std::vector<std::string>& GetKeywords() const { return m_keywords; }
    bool HasKeyword(std::string_view keyword) const;
    void SetKeyword(std::string_view keyword, bool on);

    /// Setting -1 goes back to the shader's.
    int GetRenderQueue() const;
    // Any negative value counts as unset, not just -1.
    void SetRenderQueue(int queue) { m_queue = queue; }

private:
    Ref<Shader> m_shader;
    NameMap<float> m_floats;
    NameMap<Color> m_colors;
    NameMap<Matrix4> m_matrices;
    NameMap<TextureSlot> m_textures;
    // SetKeyword keeps these sorted and without duplicates.
    std::vector<std::string> m_keywords;
    // Negative while the shader's queue applies.
    int m_queue = -1;
};
