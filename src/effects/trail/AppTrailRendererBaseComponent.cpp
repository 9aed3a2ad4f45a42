/*
 * Keeps the mesh and the arrays of a ribbon, and turns the arrays into vertices. Initialize runs
 * MeshSetting first, where a derived class sizes the arrays, because the texture coordinates and
 * start positions that follow fill whatever size they find. After that the derived class updates
 * the arrays and calls Apply to hand them to the mesh.
 */
#include "effects/trail/AppTrailRendererBaseComponent.h"

#include <algorithm>

#include "app/hierarchy/AppHierarchy.h"
#include "base/Hash.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr std::string_view FOLLOW_ROOT_NAME = "bn_null";

} // namespace

void AppTrailRendererBaseComponent::Describe(Fields<AppTrailRendererBaseComponent>& fields) {
    fields.Add("UVOffSet", &AppTrailRendererBaseComponent::UVOffSet);
    fields.Add("Tiling", &AppTrailRendererBaseComponent::Tiling);
    fields.Add("Time", &AppTrailRendererBaseComponent::Time);
    fields.Add("Gradient", &AppTrailRendererBaseComponent::Gradient);
    fields.Add("WidthCurve", &AppTrailRendererBaseComponent::WidthCurve);
    fields.Add("LenderTextureMode", &AppTrailRendererBaseComponent::LenderTextureMode);
    fields.Add("Alignment", &AppTrailRendererBaseComponent::Alignment);
    fields.Add("Width", &AppTrailRendererBaseComponent::Width);
    fields.Add("MeshFilter", &AppTrailRendererBaseComponent::MeshFilter);
}

void AppTrailRendererBaseComponent::Clear() {
    AppEffectTaskComponentBase::Clear();
    ReleaseMesh();
}

// The mesh belongs to this component although the renderer holds it, so it is destroyed here and
// the renderer's reference is cleared. MeshSetting fetches the renderer again at the next use.
void AppTrailRendererBaseComponent::ReleaseMesh() {
    if (MeshFilter && MeshFilter->mesh) {
        Destroy(MeshFilter->mesh);
        MeshFilter->mesh = nullptr;
    }
    MeshFilter = nullptr;
}

void AppTrailRendererBaseComponent::MeshSetting() {
    if (!MeshFilter) MeshFilter = GetSceneObject()->GetOrAddComponent<MeshRenderer>();
    if (!MeshFilter->mesh) {
        MeshFilter->mesh = CreateAsset<Mesh>("Trail");
    } else {
        // A mesh that is still there is emptied, so the ribbon of the last use does not show
        // before the first Apply.
        MeshFilter->mesh->SetGeometry({}, {});
    }
}

Ref<Transform> AppTrailRendererBaseComponent::SerchBoneTrans(std::string_view bone_name) const {
    const uint32_t wanted = Crc32(bone_name);
    // Starts at the parent, so the object itself is not a candidate.
    for (Ref<Transform> ancestor = GetTransform()->GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        if (Crc32(ancestor->GetSceneObject()->GetName()) == wanted) return ancestor;
    }
    return nullptr;
}

void AppTrailRendererBaseComponent::InitializePositions() {
    const Ref<Camera> camera = AppHierarchy::GetBattleCamera();
    m_camera_trans = camera ? camera->GetTransform() : nullptr;
    const Vector3 here = GetTransform()->GetPosition();
    // With all points in one place the ribbon starts without any area. Positions are in world
    // space, vertices in the object's own.
    std::ranges::fill(m_positions, here);
    std::ranges::fill(m_vertices, GetTransform()->InverseTransformPoint(here));
}

Vector3 AppTrailRendererBaseComponent::GetUp() const {
    // Without a battle camera, View falls back on the object's own up.
    if (Alignment == eAlignment::View && m_camera_trans) return m_camera_trans->GetRight();
    return GetTransform()->GetUp();
}

void AppTrailRendererBaseComponent::Initialize() {
    AppEffectTaskComponentBase::Initialize();
    MeshSetting();

    // Each pair starts at the far end of the tiling: with no offset and a tiling of 1, (1, 0) and
    // (1, 1). The bound n + 1 also copes with an empty array.
    for (size_t n = 0; n + 1 < m_uvs.size(); n += 2) {
        m_uvs[n] = {UVOffSet.x + Tiling.x, UVOffSet.y};
        m_uvs[n + 1] = {UVOffSet.x + Tiling.x, UVOffSet.y + Tiling.y};
    }
    if (IsAttach() && !m_bn_null) {
        m_bn_null = SerchBoneTrans(FOLLOW_ROOT_NAME);
        if (!m_bn_null) m_bn_null = GetTransform()->GetParent();
    }
    // Starting from the root's present place keeps the first difference down to real movement, not
    // the distance from the origin.
    m_bn_null_current_pos = m_bn_null ? m_bn_null->GetPosition() : Vector3();
    InitializePositions();
}

void AppTrailRendererBaseComponent::Apply() {
    if (!MeshFilter || !MeshFilter->mesh) return;
    std::vector<Vertex> vertices(m_vertices.size());
    for (size_t n = 0; n < vertices.size(); ++n) {
        // Arrays shorter than m_vertices are filled up with defaults; without a Gradient the
        // colors are white.
        vertices[n] = {.position = m_vertices[n],
                       .uv = n < m_uvs.size() ? m_uvs[n] : Vector2(),
                       .color = Gradient && n < m_colors.size() ? m_colors[n] : Color::WHITE,
                       .normal = n < m_norms.size() ? m_norms[n] : Vector3()};
    }
    MeshFilter->mesh->SetGeometry(std::move(vertices), {m_tris});
}

void AppTrailRendererBaseComponent::OnDeleted() {
    AppEffectTaskComponentBase::OnDeleted();
    m_flag.Dispose();
    ReleaseMesh();
}
