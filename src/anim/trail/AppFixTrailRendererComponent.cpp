/*
 * Draws a ribbon mesh along a Hermite curve between two points given in a bone's space. SetParam
 * stores the authored values and Initialize sizes the buffers, finds the bone and takes the curve
 * into world space. Each LateExecution then advances the clock, moves head and tail along the
 * curve, and rebuilds UVs and vertices before Apply. The steps must keep this order, since UVs and
 * vertices both read the head and tail that UpdatePositions has just set.
 */
#include "anim/trail/AppFixTrailRendererComponent.h"

#include <algorithm>
#include <cmath>

#include "effects/AppCurve.h"
#include "effects/AppEffectManager.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"

REGISTER_TYPE(AppFixTrailRendererComponent);

void AppFixTrailRendererComponent::Describe(Fields<AppFixTrailRendererComponent>& fields) {
    fields.Inherit<AppTrailRendererBaseComponent>();
    fields.Add("PositionCount", &AppFixTrailRendererComponent::PositionCount);
}

void AppFixTrailRendererComponent::SetParam(const stSeqParam_CreateFixTrail& data, float delay) {
    m_input_start_pos = data.start_pos;
    m_input_end_pos = data.end_pos;
    m_input_start_rot = Quaternion::FromEuler(data.start_rot);
    // Kept as Euler angles, unlike the start rotation, because UpdateMesh scales them by each
    // point's share of the path before making a quaternion.
    m_input_end_rot = data.end_rot;
    m_input_v_0 = data.v_0;
    m_input_v_1 = data.v_1;
    m_reach_time = data.life;
    // The clock starts at the delay, so a positive one begins part-way: with a life of 0.5 and a
    // delay of 0.125 the head sets out from a quarter of the path.
    m_now_time = delay;
    m_bone_name = data.bone;
    m_scale = data.localScle;
    m_flag.Set(eFlag::FollowBone, data.is_attach);
}

void AppFixTrailRendererComponent::MeshSetting() {
    AppTrailRendererBaseComponent::MeshSetting();
    m_quality = AppEffectManager::GetPerformanceType();
    if (m_flag.Check(eFlag::MeshMade)) return;
    m_flag.On(eFlag::MeshMade);
    // A ribbon needs two points at least.
    PositionCount = std::max(PositionCount, 2);
    // Buffers are sized once, two vertices to a point, and the update loops run to PositionCount,
    // so it must not be raised after this. Three points give 6 vertices and two quads: 0 1 2, 2 1
    // 3 and 2 3 4, 4 3 5.
    const auto count = size_t(PositionCount);
    m_positions.assign(count, {});
    m_persents.assign(count, 0);
    m_vertices.assign(2 * count, {});
    m_norms.assign(2 * count, {});
    m_uvs.assign(2 * count, {});
    m_colors.assign(2 * count, Color::WHITE);
    m_tris.clear();
    for (uint32_t quad = 0; quad + 1 < count; ++quad) {
        const uint32_t at = 2 * quad;
        m_tris.insert(m_tris.end(), {at, at + 1, at + 2, at + 2, at + 1, at + 3});
    }
}

void AppFixTrailRendererComponent::Initialize() {
    MeshSetting();
    for (size_t pair = 0; pair < m_uvs.size() / 2; ++pair) {
        m_uvs[2 * pair] = {UVOffSet.x + Tiling.x, UVOffSet.y};
        m_uvs[2 * pair + 1] = {UVOffSet.x + Tiling.x, UVOffSet.y + Tiling.y};
    }
    if (IsAttach()) {
        m_bn_null = SerchBoneTrans(m_bone_name);
        if (!m_bn_null) m_bn_null = GetTransform()->GetParent();
    }
    m_head = m_tail = 0;
    InitializePositions();
    // Without FollowBone this is the one time the bone is read, so the curve stays where the bone
    // was at the start.
    UpdateTransform();
}

void AppFixTrailRendererComponent::LateExecution(float dt) {
    if (!m_flag.Check(eFlag::MeshMade)) return;
    m_now_time += dt;
    if (m_flag.Check(eFlag::FollowBone)) UpdateTransform();
    UpdatePositions();
    UpdateUVs();
    UpdateMesh();
    Apply();
}

void AppFixTrailRendererComponent::UpdateTransform() {
    if (!m_bn_null) return;
    const Transform& bone = *m_bn_null;
    m_start_pos = bone.TransformPoint(m_input_start_pos);
    m_end_pos = bone.TransformPoint(m_input_end_pos);
    // Transforming the tip and subtracting the base turns and scales the tangent with the bone but
    // leaves out its translation.
    m_v_0 = bone.TransformPoint(m_input_start_pos + m_input_v_0) - m_start_pos;
    m_v_1 = bone.TransformPoint(m_input_end_pos + m_input_v_1) - m_end_pos;
    m_up = bone.GetUp();
    m_start_rot = bone.GetRotation() * m_input_start_rot;
}

float AppFixTrailRendererComponent::Reach(float time) const {
    if (m_reach_time > 0) return Clamp(time / m_reach_time, 0.0f, 1.0f);
    return time > 0 ? 1.0f : 0.0f;
}

void AppFixTrailRendererComponent::UpdatePositions() {
    const int last = PositionCount - 1;
    // With 9 positions, a life of 0.5, a Time of 0.125 and the clock at 0.25, the head is at 4 and
    // the tail at 2. The tail is held at or behind the head.
    m_head = std::clamp(int(Reach(m_now_time) * float(last)), 0, last);
    m_tail = std::clamp(int(Reach(m_now_time - Time) * float(last)), 0, m_head);
    if (!m_bn_null) return;
    for (int c = m_tail; c < PositionCount; ++c) {
        const float t = Clamp(float(c) / float(last), 0.0f, 1.0f);
        m_positions[size_t(c)] = AppCurve::HermiteCurvePoint(m_start_pos, m_end_pos, m_v_0, m_v_1, t);
    }
}

void AppFixTrailRendererComponent::UpdateUVs() {
    for (int k = 0; k < PositionCount; ++k) {
        float a = 0;
        if (k < m_tail) {
            a = 1;
        } else if (k < m_head) {
            // Falls from 1 at the tail towards 0 at the head: with tail 2 and head 6, point 4 gets
            // 0.5. The divisor can't be zero, as this branch needs a head beyond the tail.
            a = 1 - float(k - m_tail) / float(m_head - m_tail);
        }
        const size_t first = 2 * size_t(k);
        m_uvs[first] = {UVOffSet.x + a * Tiling.x, UVOffSet.y};
        m_uvs[first + 1] = {UVOffSet.x + a * Tiling.x, UVOffSet.y + Tiling.y};
        if (Gradient) m_colors[first] = m_colors[first + 1] = Gradient->Evaluate(a);
    }
}

void AppFixTrailRendererComponent::UpdateMesh() {
    const Matrix4 to_local = GetTransform()->GetLocalToWorld().Inverse();
    const Quaternion own = GetTransform()->GetLocalRotation();
    const float width = Width * m_scale;
    for (int i = 0; i < PositionCount; ++i) {
        const Vector3 point = m_positions[size_t(i)];
        const size_t first = 2 * size_t(i);
        if (i < m_tail || i > m_head + 1) {
            // Both vertices share one point here, so quads between such points have no area and
            // don't show.
            m_vertices[first] = m_vertices[first + 1] = to_local.TransformPoint(point);
            continue;
        }
        // Divided by the count, not by the count less one, as the trails have always been drawn.
        const float s = float(i) / float(PositionCount);
        // The twist grows along the path: with 4 points the last has a share of 0.75, so an end
        // angle of 80 turns it by 60.
        const Quaternion turn = m_start_rot * Quaternion::FromEuler(m_input_end_rot * s) * own;
        const Vector3 direction = turn * m_up;
        const Vector3 offset = direction * (width * WidthCurve.Evaluate(s));
        m_vertices[first] = to_local.TransformPoint(point - offset);
        m_vertices[first + 1] = to_local.TransformPoint(point + offset);
        m_norms[first] = m_norms[first + 1] = direction;
    }
}
