/*
 * Makes hair and cloth bones lag behind the body by moving a simulated tip point for each bone and
 * turning the bone toward it. Initialize records each bone's rest rotation and length, so it has
 * to run before the first step. StepAll then copies the colliders and updates the bones in list
 * order, parents first, because a child's pivot and base rotation depend on the turn its parent
 * has just been given. AddChains builds the same setup from bone names for a model without a
 * manager.
 */
#include "anim/model/AppSpringBone.h"

#include <cmath>

#include "engine/math/Scalar.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

REGISTER_TYPE(AppSpringBone);
REGISTER_TYPE(AppSpringManager);

namespace {

/// The turn of a rotation in degrees, in [0, 360), and its axis.
void ToAngleAxis(Quaternion rotation, float& angle, Vector3& axis) {
    // Rounding can leave w slightly beyond 1, where acos gives NaN, hence the clamp. With almost
    // no turn the sine is near zero and cannot be divided by, so a fixed axis stands in.
    const Quaternion q = rotation.Normalized();
    const float w = Clamp(q.w, -1.0f, 1.0f);
    angle = 2 * std::acos(w) * RAD_TO_DEG;
    const float sine = std::sqrt(std::max(0.0f, 1 - w * w));
    axis = sine > SHORTEST_DIRECTION ? Vector3{q.x, q.y, q.z} / sine : Vector3::RIGHT;
}

} // namespace

void AppSpringBone::stBoneInfo::Describe(Fields<stBoneInfo>& fields) {
    fields.Add("BoneAxis", &stBoneInfo::BoneAxis);
    fields.Add("MaxRotation", &stBoneInfo::MaxRotation);
    fields.Add("Radius", &stBoneInfo::Radius);
    fields.Add("StiffnessForce", &stBoneInfo::StiffnessForce);
    fields.Add("DragForce", &stBoneInfo::DragForce);
    fields.Add("SpringForce", &stBoneInfo::SpringForce);
}

void AppSpringBone::Describe(Fields<AppSpringBone>& fields) {
    fields.Add("child", &AppSpringBone::child);
    fields.Add("BoneInfo", &AppSpringBone::BoneInfo);
}

void AppSpringBone::Initialize() {
    const Ref<Transform> bone = GetTransform();
    m_local_rotation = bone->GetLocalRotation();
    // Without a child the length is 0, which holds the tip on the pivot.
    m_spring_length = child ? Distance(bone->GetPosition(), child->GetPosition()) : 0.0f;
    m_current_position = m_previous_position = GetTip()->GetPosition();
}

void AppSpringBone::ResetPositions() {
    // Equal positions mean no speed, so the next step carries over no earlier motion. Rest
    // rotation and length stay as Initialize took them.
    m_current_position = m_previous_position = GetTip()->GetPosition();
}

// The tip's speed is the difference between its last two positions. With a move of 0.10 in the
// last step and a DragForce of 0.12, 0.088 carries on before stiffness and SpringForce are added.
void AppSpringBone::UpdateSpring(const std::vector<stCollider>& colliders, float scale) {
    const Ref<Transform> bone = GetTransform();
    // Back to rest first: otherwise last step's swing would be part of the base, and turns would
    // pile up past MaxRotation.
    bone->SetLocalRotation(m_local_rotation);
    const Vector3 pivot = bone->GetPosition();
    const Quaternion base = bone->GetRotation();

    m_force = base * (BoneInfo.BoneAxis * BoneInfo.StiffnessForce) +
              (m_previous_position - m_current_position) * BoneInfo.DragForce + BoneInfo.SpringForce * scale;
    const Vector3 saved = m_current_position;
    m_current_position = m_current_position + (m_current_position - m_previous_position) + m_force;
    m_current_position = pivot + (m_current_position - pivot).Normalized() * m_spring_length;

    // Spheres are handled one after another, each starting from the tip the one before left. With
    // radii 0.1 and 0.2 the reach is 0.3, so a tip 0.25 from the centre moves out to 0.3. The
    // spring's length is restored last and wins over the clearance.
    for (const stCollider& collider : colliders) {
        if (!collider.Trans) continue;
        const Vector3 centre = collider.Trans->GetPosition();
        const float reach = BoneInfo.Radius + collider.Radius;
        if (Distance(m_current_position, centre) > reach) continue;
        // Out to the sphere's surface, then back to the spring's length from the pivot.
        const Vector3 pushed = centre + (m_current_position - centre).Normalized() * reach;
        m_current_position = pivot + (pushed - pivot).Normalized() * m_spring_length;
    }
    // Stored after the collisions, so a push out of a sphere counts as speed in the next step.
    m_previous_position = saved;

    const Vector3 aim = bone->TransformDirection(BoneInfo.BoneAxis);
    float angle = 0;
    Vector3 axis;
    ToAngleAxis(Quaternion::FromToRotation(aim, m_current_position - pivot), angle, axis);
    if (angle < -180) angle += 360;
    // Brings the turn to its short way round before limiting it: 270 degrees becomes -90, and a
    // MaxRotation of 60 then gives -60.
    if (angle > 180) angle -= 360;
    angle = Clamp(angle, -BoneInfo.MaxRotation, BoneInfo.MaxRotation);
    // The swing is a world rotation, so it goes in front of the base. Only the bone is limited;
    // the simulated tip keeps its unlimited position.
    bone->SetRotation(Quaternion::AngleAxis(angle, axis) * base);
}

void AppSpringManager::stColliderData::Describe(Fields<stColliderData>& fields) {
    fields.Add("Trans", &stColliderData::Trans);
    fields.Add("Radius", &stColliderData::Radius);
}

void AppSpringManager::Describe(Fields<AppSpringManager>& fields) {
    fields.Add("springBones", &AppSpringManager::springBones);
    fields.Add("ColliderData", &AppSpringManager::ColliderData);
}

// For sp_a over sp_b over sp_c this makes two springs, a toward b and b toward c; the last bone
// has nothing to aim at and gets none. Where a bone forks, the first matching child is used.
void AppSpringManager::AddChains(Ref<SceneObject> model) {
    if (!model || model->GetComponent<AppSpringManager>()) return;
    std::vector<Ref<AppSpringBone>> bones;
    // Depth first, so that a parent steps before its children.
    for (const Ref<Transform>& bone : model->GetComponentsInChildren<Transform>()) {
        if (!bone->GetSceneObject()->GetName().starts_with(SPRING_BONE_PREFIX)) continue;
        for (const Ref<Transform>& child : bone->GetSceneObject()->GetComponentsInChildren<Transform>()) {
            // The search also returns the bone itself and deeper descendants, so the parent is
            // compared to keep direct children only.
            if (child == bone || child->GetParent() != bone ||
                !child->GetSceneObject()->GetName().starts_with(SPRING_BONE_PREFIX)) {
                continue;
            }
            const Ref<AppSpringBone> spring = bone->GetSceneObject()->AddComponent<AppSpringBone>();
            spring->child = child;
            // Hair hangs: a little pull back to its pose, some drag and a little weight.
            spring->BoneInfo = {.BoneAxis = child->GetLocalPosition().Normalized(),
                                .MaxRotation = 60,
                                .StiffnessForce = 0.012f,
                                .DragForce = 0.12f,
                                .SpringForce = {0, -0.003f, 0}};
            bones.push_back(spring);
            break;
        }
    }
    if (bones.empty()) return;
    model->AddComponent<AppSpringManager>()->springBones = std::move(bones);
}

void AppSpringManager::Initialize() {
    for (const Ref<AppSpringBone>& bone : springBones) {
        if (bone) bone->Initialize();
    }
}

void AppSpringManager::StepAll() {
    // Only x is read, which suits a model scaled evenly.
    const float scale = GetTransform()->GetWorldScale().x;
    m_colliders.clear();
    for (const stColliderData& data : ColliderData) m_colliders.push_back({data.Trans, data.Radius});
    for (const Ref<AppSpringBone>& bone : springBones) {
        if (bone) bone->UpdateSpring(m_colliders, scale);
    }
}

void AppSpringManager::OnUpdate(float /*delta_time*/) {
    if (m_enable) StepAll();
}

void AppSpringManager::SetEffectActive(bool active) {
    m_enable = active;
    if (!active) return;
    // Runs 26 steps within this call, from 0 through BLEND_FRAME. Switching off just stops the
    // stepping and turns no bone back.
    for (int step = 0; step <= BLEND_FRAME; ++step) StepAll();
}
