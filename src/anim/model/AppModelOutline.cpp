/*
 * Outlines a character by giving its meshes extra material slots that all share one material, so
 * the width and colour are set in a single place. AddOutLine creates that material on first use,
 * CalcateOutLineWidth then follows the camera, and Dispose destroys the material.
 */
#include "anim/model/AppModelOutline.h"

#include <cmath>

#include "engine/math/Scalar.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "framework/object/vqResource.h"

void AppModelOutline::CreateMaterial() {
    ReleaseMaterial();
    m_outline_material = vqResource::Load<Material>(MATERIAL_PATH, true);
}

void AppModelOutline::ReleaseMaterial() {
    if (m_outline_material) DestroyImmediate(m_outline_material);
    m_outline_material = nullptr;
    // Forgetting the camera position makes the next CalcateOutLineWidth write the width to a new
    // material even if the camera has not moved.
    m_last_camera_position.reset();
}

void AppModelOutline::AddOutLine(Ref<SceneObject> character) {
    if (!m_outline_material) CreateMaterial();
    if (!character) return;
    for (const Ref<SkinnedMeshRenderer>& renderer : character->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        if (renderer->GetSceneObject()->GetName().find(NO_OUTLINE_PART_NAME) != std::string::npos) continue;
        std::vector<Ref<Material>> materials = renderer->GetSharedMaterials();
        // Two materials become four, the last two being the outline. Each call doubles the slots
        // again, so call it once per character.
        materials.resize(materials.size() * 2, m_outline_material);
        renderer->SetSharedMaterials(std::move(materials));
    }
}

float AppModelOutline::GetOutLineWidth(float camera_z) {
    const float distance = std::abs(camera_z);
    // Up to LENGTH_FIX_DISTANCE the width grows from 0 to MAX_WIDTH, so half that distance gives
    // half the width; beyond it the width goes towards MIN_WIDTH.
    if (distance <= LENGTH_FIX_DISTANCE) return MAX_WIDTH * distance / LENGTH_FIX_DISTANCE;
    const float t = Clamp((distance - MIN_DISTANCE) / (MAX_DISTANCE - MIN_DISTANCE), 0.0f, 1.0f);
    return MAX_WIDTH + (MIN_WIDTH - MAX_WIDTH) * t;
}

void AppModelOutline::CalcateOutLineWidth(Ref<Transform> camera) {
    if (!camera || !m_outline_material) return;
    const Vector3 position = camera->GetPosition();
    if (m_last_camera_position == position) return;
    m_last_camera_position = position;
    m_outline_material->SetFloat(m_name_id, GetOutLineWidth(position.z));
}

void AppModelOutline::SetOutLineColor(Color color) {
    m_outline_color = color;
    if (m_outline_material) m_outline_material->SetColor("_OutlineColor", color);
}

void AppModelOutline::Dispose() {
    vqBase::Dispose();
    ReleaseMaterial();
}
