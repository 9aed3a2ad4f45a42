/*
 * Records where the object is in each LateExecution and draws a smoothed, twisting ribbon through
 * the record. Index 0 is the newest end in the sections, points and vertices alike. The update
 * steps run in a fixed order, as positions need the shifted sections, and the mesh needs both.
 * With s sections and n points per span there are (s - 1) * n + 1 points, and the array sizes and
 * index sums rest on that.
 */
#include "effects/trail/AppTrailRendererComponent.h"

#include <algorithm>
#include <cmath>

#include "app/hierarchy/AppHierarchy.h"
#include "effects/AppEffectManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(AppTrailRendererComponent);

namespace {

// The direction halfway between two neighboring stretches, at the length of the chord. From (1, 0,
// 0) and (0, 1, 0) with a chord of length 2 it gives about (1.41, 1.41, 0).
Vector3 TangentOf(Vector3 from, Vector3 to, Vector3 chord) {
    return Lerp(from, to, 0.5f).Normalized() * chord.Length();
}

/// Its turn in degrees, in (-180, 180], and its axis.
std::pair<float, Vector3> ToAngleAxis(Quaternion rotation) {
    // Rounding can push w just past 1, where acos would give NaN.
    const float w = std::clamp(rotation.w, -1.0f, 1.0f);
    float angle = 2 * std::acos(w) * RAD_TO_DEG;
    const float sine = std::sqrt(std::max(0.0f, 1 - w * w));
    const Vector3 axis = sine > 1e-6f ? Vector3{rotation.x, rotation.y, rotation.z} / sine : Vector3::RIGHT;
    // Takes the short way round: 270 degrees become -90.
    if (angle > 180) angle -= 360;
    return {angle, axis};
}

} // namespace

void AppTrailRendererComponent::Describe(Fields<AppTrailRendererComponent>& fields) {
    fields.Inherit<AppTrailRendererBaseComponent>();
    fields.Add("CompletionCount", &AppTrailRendererComponent::CompletionCount);
}

// The trail

int AppTrailRendererComponent::GetCompletionCount() const {
    // At least 2, because UpdateMesh divides by n - 1. The quality limits are applied afterwards,
    // so they must not be below 2 either.
    int count = std::max(CompletionCount, MIN_COMPLETION);
    if (m_quality == AppConst::ePerformanceType::Low)
        count = std::min(count, AppEffectQualityConst::MAX_TRAIL_COMPLETION_LOW);
    if (m_quality == AppConst::ePerformanceType::Medium) {
        count = std::min(count, AppEffectQualityConst::MAX_TRAIL_COMPLETION_MID);
    }
    return count;
}

void AppTrailRendererComponent::Clear() {
    AppTrailRendererBaseComponent::Clear();
    m_enable_index = 0;
}

void AppTrailRendererComponent::MeshSetting() {
    AppTrailRendererBaseComponent::MeshSetting();
    m_quality = AppEffectManager::GetPerformanceType();

    // The arrays keep the length of their first use, unless a later use needs more points than they hold.
    const int n = GetCompletionCount();
    if (m_flag.Check(eFlag::Initialized) && n <= m_made_for_completion) return;
    // Time sets the number of sections at the first use only; growing the arrays later keeps it. A
    // Time of 0.35 gives 10 sections, and with n = 2 that makes 19 points, 38 vertices and 108
    // indices.
    const int sections = m_flag.Check(eFlag::Initialized)
                             ? GetSectionCount()
                             : std::max(MIN_SECTIONS, static_cast<int>(Time / SECTION_TIME));
    m_flag.On(eFlag::Initialized);
    m_made_for_completion = n;

    const int points = (sections - 1) * n + 1;
    m_sections.assign(sections, {});
    m_positions.assign(points, {});
    m_persents.assign(points, 0);
    m_vertices.assign(2 * points, {});
    m_norms.assign(2 * points, {});
    m_uvs.assign(2 * points, {});
    m_colors.assign(2 * points, Color::WHITE);
    m_tris.assign(6 * points - 6, 0);
    for (int j = 0; j < points - 1; ++j) {
        const auto v = static_cast<uint32_t>(2 * j);
        // Two triangles join neighboring point pairs: for j = 0 they are 0, 1, 2 and 2, 1, 3. Even
        // vertices lie on one edge and odd ones on the other.
        const std::array<uint32_t, 6> pair{v, v + 1, v + 2, v + 2, v + 1, v + 3};
        std::ranges::copy(pair, m_tris.begin() + 6 * j);
        m_persents[j] = WidthCurve.Evaluate(float(j) / float(points));
    }
    // The tail end always closes to nothing.
    m_persents[points - 1] = 0;
    m_enable_index = std::min(m_enable_index, points);
}

void AppTrailRendererComponent::InitializePositions() {
    AppTrailRendererBaseComponent::InitializePositions();
    for (stTrailSections& section : m_sections) {
        section = {GetTransform()->GetPosition(), GetUp(), Quaternion::IDENTITY};
    }
}

void AppTrailRendererComponent::LateExecution(float /*delta_time*/) {
    if (!IsActiveAndEnabled() || !GetSceneObject()->IsActiveInHierarchy() || m_sections.empty()) return;
    // The count can rise after the arrays were sized, and the indices must stay inside them.
    const int n = std::min(GetCompletionCount(), m_made_for_completion);

    const bool follows = IsAttach() && m_bn_null;
    const Vector3 root = follows ? m_bn_null->GetPosition() : Vector3();
    UpdateSection(follows ? root - m_bn_null_current_pos : Vector3());
    UpdatePositions(n);
    UpdateUVs(n);
    UpdateMesh(n);
    Apply();
    if (follows) m_bn_null_current_pos = root;
}

void AppTrailRendererComponent::UpdateSection(Vector3 diff) {
    // The recorded trail travels with the fighter's root, and keeps the limb's own movement.
    for (size_t k = m_sections.size() - 1; k >= 1; --k) {
        m_sections[k] = m_sections[k - 1];
        m_sections[k].Position += diff;
    }
    m_sections[0].Position = GetTransform()->GetPosition();
    m_sections[0].UpDirection = GetUp();
    // Needs the shift done: section 1 is now the previous frame's newest.
    m_sections[0].ToAngle = Quaternion::FromToRotation(m_sections[0].UpDirection, m_sections[1].UpDirection);
}

void AppTrailRendererComponent::UpdatePositions(int n) {
    const int sections = GetSectionCount();
    for (int a = sections - 1; a >= 1; --a) {
        const Vector3 p0 = m_sections[a].Position;
        const Vector3 p1 = m_sections[a - 1].Position;
        const Vector3 chord = p1 - p0;
        // The oldest section has no neighbor behind it, so the chord stands in.
        const Vector3 in = a + 1 < sections ? p0 - m_sections[a + 1].Position : chord;
        const Vector3 out = a >= 3 ? m_sections[a - 2].Position - p1 : chord;
        const Vector3 m0 = TangentOf(in, chord, chord);
        const Vector3 m1 = TangentOf(chord, out, chord);
        for (int i = 0; i < n; ++i) {
            // i counts from the older end of the span. For n = 2 and a = 1, index 2 gets p0 and
            // index 1 the middle; index 0 is set after the loop.
            m_positions[a * n - i] = AppCurve::HermiteCurvePoint(p0, p1, m0, m1, float(i) / float(n));
        }
    }
    m_positions[0] = m_sections[0].Position;
    const int points = (sections - 1) * n + 1;
    // The used part grows by one span a frame: with 19 points and n = 2 it goes 2, 4 and so on to
    // 18, then 19.
    if (m_enable_index < points) m_enable_index = std::min(m_enable_index + n, points);
}

void AppTrailRendererComponent::UpdateUVs(int n) {
    for (int i = 0; i < m_enable_index; ++i) {
        // Stretch spreads the texture over the used points, so 4 points get 0, 0.25, 0.5 and 0.75.
        // The other modes start again at each span: 0, 0.5, 0, 0.5 for n = 2.
        const float t =
            LenderTextureMode == eLineTextureMode::Stretch ? float(i) / float(m_enable_index) : float(i % n) / float(n);
        m_uvs[2 * i] = {UVOffSet.x + t * Tiling.x, UVOffSet.y};
        m_uvs[2 * i + 1] = {UVOffSet.x + t * Tiling.x, UVOffSet.y + Tiling.y};
        if (Gradient) m_colors[2 * i] = m_colors[2 * i + 1] = Gradient->Evaluate(t);
    }
}

void AppTrailRendererComponent::UpdateMesh(int n) {
    const Ref<Transform> own = GetTransform();
    const auto place = [&](int k, Vector3 up) {
        const float w = Width * m_persents[k];
        m_vertices[2 * k] = own->InverseTransformPoint(m_positions[k] - up * w);
        m_vertices[2 * k + 1] = own->InverseTransformPoint(m_positions[k] + up * w);
        m_norms[2 * k] = m_norms[2 * k + 1] = up;
    };
    place(0, m_sections[0].UpDirection);
    for (int s = 1; s < GetSectionCount(); ++s) {
        const auto [angle, axis] = ToAngleAxis(m_sections[s - 1].ToAngle);
        for (int j = 0; j < n; ++j) {
            // Runs from 0 to 1 within the span, so its last point, at index s * n, has turned
            // fully to the older section's up.
            const float share = float(j) / float(n - 1);
            place(1 + (s - 1) * n + j, Quaternion::AngleAxis(share * angle, axis) * m_sections[s - 1].UpDirection);
        }
    }
}
