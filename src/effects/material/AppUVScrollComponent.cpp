/*
 * Moves texture offsets over time for two separate users. AppUVScrollComponent picks its texture
 * and direction in SetUp, advances the offset in LateExecution and returns to the start offset in
 * Clear, with WriteOffset carrying each change to the material. AppWaterSurfaceData works out its
 * velocity from the material at construction and adds it to a four-part offset at each step.
 * Without a material, neither advances.
 */
#include "effects/material/AppUVScrollComponent.h"

#include <cmath>

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(AppUVScrollComponent);

namespace {

constexpr float SCROLL_PI = 3.1415927f;

/// The first of the names that the material has, unless one was given.
std::string ChooseTexture(const Material& material, const std::string& given, const std::vector<std::string>& names) {
    // A given name is taken unchecked. With no match the result is empty, and WriteOffset then
    // writes nothing.
    if (!given.empty()) return given;
    for (const std::string& name : names) {
        if (material.HasProperty(name)) return name;
    }
    return {};
}

} // namespace

void AppUVScrollComponent::Describe(Fields<AppUVScrollComponent>& fields) {
    fields.Add("TEXTURE_NAMES", &AppUVScrollComponent::TEXTURE_NAMES);
    fields.Add("StartOffset", &AppUVScrollComponent::StartOffset);
    fields.Add("ScrollAngle", &AppUVScrollComponent::ScrollAngle);
    fields.Add("Tiling", &AppUVScrollComponent::Tiling);
    fields.Add("Speed", &AppUVScrollComponent::Speed);
    fields.Add("RotateTextureName", &AppUVScrollComponent::RotateTextureName);
}

void AppUVScrollComponent::SetUp() {
    AppEffectTaskComponentBase::SetUp();
    Renderer = GetComponentObject<::Renderer>();
    if (!Renderer) return Destroy(Ref<AppUVScrollComponent>(this));
    if (!Renderer->GetSharedMaterial()) return;
    m_mat = Renderer->GetOwnMaterial();
    m_now_offset = StartOffset;
    RotateTextureName = ChooseTexture(*m_mat, RotateTextureName, TEXTURE_NAMES);
    m_mat->SetTextureScale(RotateTextureName, Tiling);
    WriteOffset();
    // The angle is read here and not in LateExecution, so a change to it shows only after SetUp
    // runs again, while Speed is read at each step.
    const float radians = ScrollAngle * SCROLL_PI / 180;
    m_scroll_vector = {std::cos(radians), std::sin(radians)};
}

void AppUVScrollComponent::Clear() {
    AppEffectTaskComponentBase::Clear();
    m_now_offset = StartOffset;
    // A copy of a registered effect brings no material of its own.
    if (!m_mat) return SetUp();
    WriteOffset();
}

void AppUVScrollComponent::LateExecution(float delta_time) {
    if (Speed == 0 || !m_mat) return;
    // The remainder keeps the offset small over a long run: 0.9 plus a step of 0.2 gives 0.1. The
    // sign is kept, so scrolling back from 0 by 0.1 gives -0.1, not 0.9.
    m_now_offset.x = std::fmod(m_now_offset.x + Speed * delta_time * m_scroll_vector.x, 1.0f);
    m_now_offset.y = std::fmod(m_now_offset.y + Speed * delta_time * m_scroll_vector.y, 1.0f);
    WriteOffset();
}

void AppUVScrollComponent::WriteOffset() {
    if (m_mat && !RotateTextureName.empty()) m_mat->SetTextureOffset(RotateTextureName, m_now_offset);
}

void AppUVScrollComponent::OnDeleted() {
    AppEffectTaskComponentBase::OnDeleted();
    m_mat = nullptr;
    Renderer = nullptr;
}

AppWaterSurfaceData::AppWaterSurfaceData(Ref<Material> material) : m_material(material) {
    CalcAddOffsetValue();
}

void AppWaterSurfaceData::CalcAddOffsetValue() {
    if (!m_material) return;
    const float angle = m_material->GetFloat("_Angle") * DEG_TO_RAD;
    // Angle 0 runs along +v and 90 along -u, a quarter turn on from AppUVScrollComponent.
    const Vector2 direction{-std::sin(angle), std::cos(angle)};
    m_add_offset = direction * m_material->GetFloat("_Speed");
}

void AppWaterSurfaceData::Execution(float delta_time) {
    if (!m_material) return;
    const Vector2 step = m_add_offset * delta_time;
    m_param_offset.x += step.x;
    m_param_offset.y += step.y;
    // The second layer runs against the first in u and with it in v: a step of (0.1, 0.2) from
    // zero gives (0.1, 0.2, -0.1, 0.2).
    m_param_offset.z -= step.x;
    m_param_offset.w += step.y;
    m_material->SetVector("_Offset", m_param_offset);
}
