/*
 * Each late update builds the world rotation from a share of the tilt toward the line from camera
 * to object, the parent's rotation and the object's own first local rotation. SetUp records the
 * camera and that rotation, and a routine started on activation finds the parent a frame later;
 * until both are known the object is left alone.
 */
#include "effects/billboard/AppVerticalBillBoradComponent.h"

#include "app/hierarchy/AppHierarchy.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(AppVerticalBillBoradComponent);

namespace {

constexpr float HALF_TURN = 180;

} // namespace

void AppVerticalBillBoradComponent::Describe(Fields<AppVerticalBillBoradComponent>& fields) {
    fields.Add("Rate", &AppVerticalBillBoradComponent::Rate);
}

void AppVerticalBillBoradComponent::SetUp() {
    AppEffectTaskComponentBase::SetUp();
    if (const Ref<Camera> camera = AppHierarchy::GetBattleCamera()) m_camera_trans = camera->GetTransform();
    m_own_quat = GetTransform()->GetLocalRotation();
}

void AppVerticalBillBoradComponent::OnActivate() {
    StartRoutine(RotateLoacal());
}

Routine AppVerticalBillBoradComponent::RotateLoacal() {
    co_yield NextFrame;
    m_parent_trans = GetTransform()->GetParent();
    m_offset_quat = m_own_quat;
    // A parent turned to the other side mirrors the roll.
    if (m_parent_trans && m_parent_trans->GetEulerAngles().y > HALF_TURN) {
        // Starts from the recorded rotation, so activating again doesn't flip twice: under a
        // parent at y 200, a roll of 15 becomes -15.
        const Vector3 own = m_own_quat.ToEuler();
        m_offset_quat = Quaternion::FromEuler({own.x, own.y, -own.z});
    }
}

void AppVerticalBillBoradComponent::LateExecution(float /*delta_time*/) {
    if (!m_parent_trans || !m_camera_trans) return;
    const Vector3 own = GetTransform()->GetPosition();
    const Vector3 eye = m_camera_trans->GetPosition();
    // Without x the tilt is pure pitch, and sideways distance doesn't count.
    const Vector3 direction = (Vector3{0, own.y, own.z} - Vector3{0, eye.y, eye.z}).Normalized();
    const Quaternion full = Quaternion::FromToRotation(Vector3::FORWARD, direction);
    // At a Rate of 0.5, a full tilt of 30 degrees becomes 15.
    const Quaternion tilt = Slerp(Quaternion::IDENTITY, full, Rate);
    GetTransform()->SetRotation(tilt * m_parent_trans->GetRotation() * m_offset_quat);
}
