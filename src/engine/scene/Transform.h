#pragma once

#include <cstdint>

#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

/// Where a scene object is: its pose relative to its parent, and from that its pose in the world.
class Transform : public Component {
public:
    static void Describe(Fields<Transform>& fields);

    Vector3 GetLocalPosition() const { return m_position; }
    Quaternion GetLocalRotation() const { return m_rotation; }
    Vector3 GetLocalEulerAngles() const { return m_rotation.ToEuler(); }
    Vector3 GetLocalScale() const { return m_scale; }

    virtual void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(Quaternion::FromEuler(angles)); }
    void SetLocalScale(Vector3 scale);

    Vector3 GetPosition() const;
    Quaternion GetRotation() const;
    Vector3 GetEulerAngles() const { return GetRotation().ToEuler(); }

    /// The product of the scales up the tree; exact unless a rotated child is scaled unevenly.
    Vector3 GetWorldScale() const;

    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::FromEuler(angles)); }

    void SetWorldPose(Vector3 position, Quaternion rotation, Vector3 scale);

    Vector3 GetRight() const { return GetRotation() * Vector3::RIGHT; }
    Vector3 GetUp() const { return GetRotation() * Vector3::UP; }
    Vector3 GetForward() const { return GetRotation() * Vector3::FORWARD; }
    void LookAt(Vector3 target, Vector3 up = Vector3::UP);

    const Matrix4& GetLocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const { return GetLocalToWorld().TransformPoint(local); }
    Vector3 TransformDirection(Vector3 local) const { return GetRotation() * local; }

    /// An axis that is scaled to nothing comes back as 0.
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 InverseTransformDirection(Vector3 world) const { return GetRotation().Inverse() * world; }

    /// The tree belongs to the scene objects; these two save the way through them.
    Ref<Transform> GetParent() const;
    void SetParent(Ref<Transform> parent, bool keep_world_pose = true);

    void OnFieldsChanged() override { InvalidateWorldPose(); }

private:
    friend class SceneObject;

    const Transform* Parent() const;
    void InvalidateWorldPose();
    void UpdateWorldPose() const;

    Vector3 m_position;
    Quaternion m_rotation;
    Vector3 m_scale = Vector3::ONE;

    // Whenever a transform is stale, so are all below it.
    mutable bool m_stale = true;
    mutable Matrix4 m_local_to_world;
    mutable Quaternion m_world_rotation;
};
