#pragma once

#include <string>
#include <vector>

#include "effects/components/AppEffectComponentBase.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

/// Turns textures of its renderer's own material once, when it is set up, by drawing each through a rotation shader
/// into a texture of its own. At run time the turn costs nothing.
class AppRotateMaterial : public AppEffectComponentBase {
public:
    static constexpr const char* ROTATE_SHADER = "Shaders/RotateTexture";

    static void Describe(Fields<AppRotateMaterial>& fields);

    void SetUp() override;

    /// The turn about a pivot, as the shader applies it to texture coordinates.
    static Matrix4 MakeRotation(Vector2 pivot, float angle);

    /// The pivot of a texture sheet's start frame; the middle without a sheet.
    static Vector2 GetPivot(const ParticleSystem* particles);

    float ROTATE_ANGLE = 90;
    std::vector<std::string> TEXTURE_NAME = {"_MainTex"};
    bool ENABLE = true;

protected:
    void OnDeleted() override;

private:
    Ref<Material> m_main_material;
    Ref<Texture> m_main_texture;
    Ref<Material> m_rotate_material;
    Ref<RenderTexture> m_rotate_texture;
};
