#pragma once

#include <string_view>
#include <vector>

#include "anim/model/AppCharacterEffectInterface.h"
#include "engine/math/Quaternion.h"
#include "framework/object/vqScriptBase.h"

/// One bone of hair or cloth that swings after the body: its tip follows a small spring each frame.
class AppSpringBone : public vqScriptBase {
public:
    struct stBoneInfo {
        static void Describe(Fields<stBoneInfo>& fields);

        Vector3 BoneAxis{0, 1, 0}; ///< In the bone's own space.
        float MaxRotation = 90;    ///< Degrees from the animated pose.
        float Radius = 0.1f;
        float StiffnessForce = 0.02f;
        float DragForce = 0.05f;
        Vector3 SpringForce{0, 0.05f, 0}; ///< In the world, times the model's scale.
    };

    /// A sphere that the tips keep out of.
    struct stCollider {
        Ref<Transform> Trans;
        float Radius = 0;
    };

    static void Describe(Fields<AppSpringBone>& fields);

    void Initialize();
    void ResetPositions();
    /// One step of the simulation; it takes no time, so it runs at the game's fixed rate.
    void UpdateSpring(const std::vector<stCollider>& colliders, float scale);

    Vector3 GetTipPosition() const { return m_current_position; }

    Ref<Transform> child;
    stBoneInfo BoneInfo;

private:
    Ref<Transform> GetTip() const { return child ? child : GetTransform(); }

    float m_spring_length = 0;
    Quaternion m_local_rotation;
    Vector3 m_current_position;
    Vector3 m_previous_position;
    Vector3 m_force;
};

/// Steps a model's spring bones in order, parents before children, and keeps them out of its colliders.
class AppSpringManager : public vqScriptBase, public AppCharacterEffectInterface {
public:
    /// The steps that settle the springs into a pose before they are shown, less one.
    static constexpr int BLEND_FRAME = 25;

    struct stColliderData {
        static void Describe(Fields<stColliderData>& fields);

        Ref<Transform> Trans;
        float Radius = 0;
    };

    /// The prefix of the bones that swing in a model that carries no spring settings of its own, as one from a
    /// modelling tool or the figure builder.
    static constexpr std::string_view SPRING_BONE_PREFIX = "sp_";

    static void Describe(Fields<AppSpringManager>& fields);

    /// Gives a model without a spring manager one for its chains of "sp_" bones, each bone swinging toward the next.
    static void AddChains(Ref<SceneObject> model);

    void Initialize() override;
    void OnUpdate(float delta_time) override;
    /// On settles the springs at once.
    void SetEffectActive(bool active) override;
    void OnDispose() override {}

    std::vector<Ref<AppSpringBone>> springBones;
    std::vector<stColliderData> ColliderData;

private:
    void StepAll();

    bool m_enable = true;
    std::vector<AppSpringBone::stCollider> m_colliders; ///< Refilled each step, without allocating.
};
