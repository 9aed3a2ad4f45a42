#include "effects/trail/AppTrailRendererBaseComponent.h"

#include "base/Hash.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

REGISTER_TYPE(AppEffectComponentBase);

void AppEffectComponentBase::Describe(Fields<AppEffectComponentBase>& fields) {
    fields.Add("IsAttach", &AppEffectComponentBase::IsAttach);
}

void AppTrailRendererBaseComponent::Describe(Fields<AppTrailRendererBaseComponent>& fields) {
    fields.Inherit<AppEffectComponentBase>();
    fields.Add("UVOffSet", &AppTrailRendererBaseComponent::UVOffSet);
    fields.Add("Tiling", &AppTrailRendererBaseComponent::Tiling);
    fields.Add("Time", &AppTrailRendererBaseComponent::Time);
    fields.Add("MeshFilter", &AppTrailRendererBaseComponent::MeshFilter);
    fields.Add("Gradient", &AppTrailRendererBaseComponent::Gradient);
    fields.Add("WidthCurve", &AppTrailRendererBaseComponent::WidthCurve);
    fields.Add("Alignment", &AppTrailRendererBaseComponent::Alignment);
    fields.Add("Width", &AppTrailRendererBaseComponent::Width);
}

void AppTrailRendererBaseComponent::MeshSetting() {
    if (!MeshFilter) MeshFilter = GetSceneObject()->GetOrAddComponent<MeshRenderer>();
    if (!MeshFilter->mesh) {
        MeshFilter->mesh = CreateAsset<Mesh>("trail");
    } else {
        MeshFilter->mesh->SetGeometry({}, {});
    }
}

void AppTrailRendererBaseComponent::InitializePositions() {
    const Vector3 here = GetTransform()->GetPosition();
    std::ranges::fill(m_positions, here);
    std::ranges::fill(m_vertices, GetTransform()->InverseTransformPoint(here));
}

Ref<Transform> AppTrailRendererBaseComponent::SerchBoneTrans(std::string_view bone_name) const {
    const uint32_t wanted = Crc32(bone_name);
    for (Ref<Transform> at = GetTransform()->GetParent(); at; at = at->GetParent()) {
        if (Crc32(at->GetSceneObject()->GetName()) == wanted) return at;
    }
    return nullptr;
}

void AppTrailRendererBaseComponent::Apply() {
    if (!MeshFilter || !MeshFilter->mesh) return;
    std::vector<Vertex> vertices(m_vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i] = {.position = m_vertices[i],
                       .uv = i < m_uvs.size() ? m_uvs[i] : Vector2(),
                       .color = Gradient && i < m_colors.size() ? m_colors[i] : Color::WHITE,
                       .normal = i < m_norms.size() ? m_norms[i] : Vector3()};
    }
    MeshFilter->mesh->SetGeometry(std::move(vertices), {m_tris});
}
