#include "engine/scene/Transform.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(Transform);

namespace {

Vector3 Unscale(Vector3 value, Vector3 scale) {
    const auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return {divide(value.x, scale.x), divide(value.y, scale.y), divide(value.z, scale.z)};
}

} // namespace

void Transform::Describe(Fields<Transform>& fields) {
    fields.Add("position", &Transform::m_position);
    fields.Add("rotation", &Transform::m_rotation);
    fields.Add("scale", &Transform::m_scale);
}

void Transform::SetLocalPosition(Vector3 position) {
    m_position = position;
    InvalidateWorldPose();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    m_rotation = rotation;
    InvalidateWorldPose();
}

void Transform::SetLocalScale(Vector3 scale) {
    m_scale = scale;
    InvalidateWorldPose();
}

Vector3 Transform::GetPosition() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(m_position) : m_position;
}

Quaternion Transform::GetRotation() const {
    UpdateWorldPose();
    return m_world_rotation;
}

Vector3 Transform::GetWorldScale() const {
    const Vector3 above = Parent() ? Parent()->GetWorldScale() : Vector3::ONE;
    return {above.x * m_scale.x, above.y * m_scale.y, above.z * m_scale.z};
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? parent->GetRotation().Inverse() * rotation : rotation);
}

void Transform::SetWorldPose(Vector3 position, Quaternion rotation, Vector3 scale) {
    SetPosition(position);
    SetRotation(rotation);
    SetLocalScale(Parent() ? Unscale(scale, Parent()->GetWorldScale()) : scale);
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    SetRotation(Quaternion::LookRotation(target - GetPosition(), up));
}

const Matrix4& Transform::GetLocalToWorld() const {
    UpdateWorldPose();
    return m_local_to_world;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Level by level rather than through the inverse matrix, which flattened UI objects don't have.
    const Transform* parent = Parent();
    const Vector3 in_parent = parent ? parent->InverseTransformPoint(world) : world;
    return Unscale(m_rotation.Inverse() * (in_parent - m_position), m_scale);
}

Ref<Transform> Transform::GetParent() const {
    const Ref<SceneObject> parent = GetSceneObject()->GetParent();
    return parent ? parent->GetTransform() : nullptr;
}

void Transform::SetParent(Ref<Transform> parent, bool keep_world_pose) {
    GetSceneObject()->SetParent(parent ? parent->GetSceneObject() : nullptr, keep_world_pose);
}

const Transform* Transform::Parent() const {
    return GetParent().Get();
}

void Transform::InvalidateWorldPose() {
    if (m_stale) return;
    m_stale = true;
    for (const Ref<SceneObject> child : GetSceneObject()->GetChildren()) child->GetTransform()->InvalidateWorldPose();
}

void Transform::UpdateWorldPose() const {
    if (!m_stale) return;
    m_stale = false;
    m_local_to_world = Matrix4::Compose(m_position, m_rotation, m_scale);
    m_world_rotation = m_rotation;
    if (const Transform* parent = Parent()) {
        m_local_to_world = parent->GetLocalToWorld() * m_local_to_world;
        m_world_rotation = parent->m_world_rotation * m_rotation;
    }
}
