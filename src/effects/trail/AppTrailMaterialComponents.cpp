/*
 * Adjusts the texture offset and tiling of trail materials once, at SetUp. One component works on
 * the material that a TrailRenderer hands out as its own; the other clones a particle renderer's
 * ribbon material, puts the clone in its slot and destroys it in OnDeleted. Values changed after
 * SetUp have no effect until it runs again.
 */
#include "effects/trail/AppTrailMaterialComponents.h"

#include "engine/particles/ParticleRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(AppMergeTrailUVComponent);
REGISTER_TYPE(AppParticleTrailModuleMaterialComponent);

namespace {

// The ribbons of a particle system are drawn with its renderer's second material.
constexpr size_t TRAIL_MATERIAL = 1;

} // namespace

void AppMergeTrailUVComponent::Describe(Fields<AppMergeTrailUVComponent>& fields) {
    fields.Add("TEXTURE_NAMES", &AppMergeTrailUVComponent::TEXTURE_NAMES);
    fields.Add("StartOffset", &AppMergeTrailUVComponent::StartOffset);
    fields.Add("Tiling", &AppMergeTrailUVComponent::Tiling);
    fields.Add("Speed", &AppMergeTrailUVComponent::Speed);
    fields.Add("RotateTextureName", &AppMergeTrailUVComponent::RotateTextureName);
}

void AppMergeTrailUVComponent::SetUp() {
    AppEffectComponentBase::SetUp();
    Renderer = GetComponentObject<TrailRenderer>();
    if (!Renderer) return;
    m_mat = Renderer->GetOwnMaterial();
    if (!m_mat) return Destroy(Ref<AppMergeTrailUVComponent>(this));
    // A name that is already set wins; otherwise the first listed property that the material has
    // is taken, so "_MainTex" goes before "_Diffuse".
    if (RotateTextureName.empty()) {
        for (const std::string& name : TEXTURE_NAMES) {
            if (!m_mat->HasProperty(name)) continue;
            RotateTextureName = name;
            break;
        }
    }
    m_mat->SetTextureOffset(RotateTextureName, StartOffset);
    m_mat->SetTextureScale(RotateTextureName, Tiling);
}

void AppMergeTrailUVComponent::OnDeleted() {
    AppEffectComponentBase::OnDeleted();
    m_mat = nullptr;
    Renderer = nullptr;
}

void AppParticleTrailModuleMaterialComponent::Describe(Fields<AppParticleTrailModuleMaterialComponent>& fields) {
    fields.Add("RECT", &AppParticleTrailModuleMaterialComponent::RECT);
}

void AppParticleTrailModuleMaterialComponent::SetUp() {
    AppEffectComponentBase::SetUp();
    const Ref<ParticleRenderer> renderer = GetComponentObject<ParticleRenderer>();
    if (!GetComponentObject<ParticleSystem>() || !renderer) return;
    std::vector<Ref<Material>> materials = renderer->GetSharedMaterials();
    // A list of one material has no ribbon slot, and the component then changes nothing.
    if (materials.size() <= TRAIL_MATERIAL || !materials[TRAIL_MATERIAL]) return;

    // Cloned because the material is shared: writing to it directly would also move the texture of
    // its other users.
    m_create_material = Clone(materials[TRAIL_MATERIAL]);
    // A RECT of {0.5, 0, 0.5, 1} maps u from 0..1 to 0.5..1, the right half of the texture.
    m_create_material->SetTextureOffset(Material::MAIN_TEXTURE, {RECT.x, RECT.y});
    m_create_material->SetTextureScale(Material::MAIN_TEXTURE, {RECT.width, RECT.height});
    materials[TRAIL_MATERIAL] = m_create_material;
    renderer->SetSharedMaterials(std::move(materials));
}

void AppParticleTrailModuleMaterialComponent::OnDeleted() {
    AppEffectComponentBase::OnDeleted();
    Destroy(m_create_material);
    m_create_material = nullptr;
}
