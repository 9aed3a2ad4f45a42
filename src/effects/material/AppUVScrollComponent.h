#pragma once

#include <string>
#include <vector>

#include "effects/components/AppEffectComponentBase.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

/// Scrolls a texture of its renderer's own material along an angle at a constant speed, from the same offset at
/// every use of its effect.
class AppUVScrollComponent : public AppEffectTaskComponentBase {
public:
    static void Describe(Fields<AppUVScrollComponent>& fields);

    void SetUp() override;
    void Clear() override;
    void LateExecution(float delta_time) override;

    Vector2 GetOffset() const { return m_now_offset; }

    std::vector<std::string> TEXTURE_NAMES = {"_MainTex", "_Diffuse"};
    Vector2 StartOffset;
    float ScrollAngle = 0; ///< Degrees; 0 runs along +u, 90 along +v.
    Vector2 Tiling = Vector2::ONE;
    float Speed = 0; ///< Texture units a second.
    std::string RotateTextureName;

protected:
    void OnDeleted() override;

private:
    void WriteOffset();

    Ref<Material> m_mat;
    Vector2 m_now_offset;
    Vector2 m_scroll_vector;
    Ref<Renderer> Renderer;
};

/// The two layers of a stage's water material, scrolled along its "_Angle" at its "_Speed", the second mirrored.
class AppWaterSurfaceData : public vqBase {
public:
    explicit AppWaterSurfaceData(Ref<Material> material);

    void CalcAddOffsetValue();
    void Execution(float delta_time);
    void Dispose() override { m_material = nullptr; }

    Vector4 GetOffset() const { return m_param_offset; }

private:
    Ref<Material> m_material;
    Vector2 m_add_offset;
    Vector4 m_param_offset;
};
