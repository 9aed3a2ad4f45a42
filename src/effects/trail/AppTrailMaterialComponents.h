#pragma once

#include <string>
#include <vector>

#include "effects/components/AppEffectComponentBase.h"
#include "engine/math/Rect.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/render/Material.h"

/// Gives the engine trail beside it a material of its own with the texture offset and tiling of this use.
class AppMergeTrailUVComponent : public AppEffectComponentBase {
public:
    static void Describe(Fields<AppMergeTrailUVComponent>& fields);

    void SetUp() override;

    std::vector<std::string> TEXTURE_NAMES = {"_MainTex", "_Diffuse"};
    Vector2 StartOffset;
    Vector2 Tiling = Vector2::ONE;
    float Speed = 0;
    std::string RotateTextureName;

protected:
    void OnDeleted() override;

private:
    Ref<Material> m_mat;
    Ref<TrailRenderer> Renderer;
};

/// Shows one rectangle of a texture on the ribbons behind the particles of the system beside it.
class AppParticleTrailModuleMaterialComponent : public AppEffectComponentBase {
public:
    static void Describe(Fields<AppParticleTrailModuleMaterialComponent>& fields);

    void SetUp() override;
    void SetRect(Rect rect) { RECT = rect; }

    Rect RECT{0, 0, 1, 1};

protected:
    void OnDeleted() override;

private:
    Ref<Material> m_create_material;
};
