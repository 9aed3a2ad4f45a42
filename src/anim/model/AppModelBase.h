#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "anim/model/AppCharacterEffectInterface.h"
#include "anim/model/AppFacialAnimation.h"
#include "anim/seq3d/App3DAnimationComponent.h"
#include "app/AppConst.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "framework/container/vqDictionary.h"
#include "framework/object/vqScriptBase.h"

/// The settings of a model's capsule, which `SetupCollider` turns into the collider itself.
class AppModelCapsuleColliderComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppModelCapsuleColliderComponent>& fields);

    Vector3 Center{0, 1.1f, 0};
    float Radius = 0.4f;
    float Height = 2.2f;
};

/// The base of every character-like 3D model: fighters, menu characters and projectile models. It binds to one object
/// made from a model blueprint and is the one way to that object's bones, skinned meshes, materials, face, drawing
/// order, colour modes, effect components, animations and sequence callbacks.
class AppModelBase : public vqBase {
public:
    using eCharacterDrawingOrder = AppConst::eCharacterDrawingOrder;
    using eCharacterColorMode = AppConst::eCharacterColorMode;
    using eFaceType = AppFacialAnimation::eFaceType;
    using Sequence = vqAnimationEngine::App3DAnimationSequence;

    /// The engine's cull values as the character shaders read them.
    enum class eCullMode { Off, Front, Back };

    AppModelBase() = default;

    /// Binds the model to `obj`, which must carry a 3D animation component and have an animator on itself or above.
    virtual void Create(Ref<SceneObject> obj);
    void Dispose() override;

    Ref<SceneObject> GetSceneObject() const { return m_Obj; }
    Ref<Transform> GetTransform() const { return m_Transform; }
    Ref<vqAnimationEngine::App3DAnimationComponent> GetAnimationComponent() const { return m_AnimCompo; }

    void InitializeEffectObject();
    void SetupCollider();
    int64_t GetUniqID() const { return m_uniq_id; }
    void SetUniqID(int64_t id) { m_uniq_id = id; }
    virtual void Execution() {}

    // Bones and meshes

    Ref<SceneObject> GetBoneTrans(std::string_view bone_name) const;
    /// The first descendant whose name has the same CRC-32; for objects that are no models.
    static Ref<SceneObject> _GetBoneTrans(Ref<SceneObject> obj, std::string_view bone_name);
    Ref<SceneObject> GetBoneTransNull() const { return GetBoneTrans("bn_null"); }
    Ref<SceneObject> GetBoneTransHip() const { return GetBoneTrans("bn_hip"); }
    Ref<SceneObject> GetBoneTransSpine00() const { return GetBoneTrans("bn_spine00"); }
    Ref<SceneObject> GetBoneTransSpine01() const { return GetBoneTrans("bn_spine01"); }
    Ref<SceneObject> GetBoneTransNeck00() const { return GetBoneTrans("bn_neck00"); }
    Ref<SceneObject> GetBoneTransHead() const { return GetBoneTrans("bn_head"); }
    Ref<SceneObject> GetBoneTransShoulder_R() const { return GetBoneTrans("bn_shoulder_R"); }
    Ref<SceneObject> GetBoneTransArm_R() const { return GetBoneTrans("bn_arm_R"); }
    Ref<SceneObject> GetBoneTransForearm_R() const { return GetBoneTrans("bn_forearm_R"); }
    Ref<SceneObject> GetBoneTransHand_R() const { return GetBoneTrans("bn_hand_R"); }
    Ref<SceneObject> GetBoneTransArm_L() const { return GetBoneTrans("bn_arm_L"); }
    Ref<SceneObject> GetBoneTransForearm_L() const { return GetBoneTrans("bn_forearm_L"); }
    Ref<SceneObject> GetBoneTransHand_L() const { return GetBoneTrans("bn_hand_L"); }
    Ref<SceneObject> GetBoneTransupLeg_R() const { return GetBoneTrans("bn_upleg_R"); }
    Ref<SceneObject> GetBoneTransLeg_R() const { return GetBoneTrans("bn_leg_R"); }
    Ref<SceneObject> GetBoneTransFoot_R() const { return GetBoneTrans("bn_foot_R"); }
    Ref<SceneObject> GetBoneTransToebase_R() const { return GetBoneTrans("bn_toebase_R"); }
    Ref<SceneObject> GetBoneTransUpleg_L() const { return GetBoneTrans("bn_upleg_L"); }
    Ref<SceneObject> GetBoneTransLeg_L() const { return GetBoneTrans("bn_leg_L"); }
    Ref<SceneObject> GetBoneTransFoot_L() const { return GetBoneTrans("bn_foot_L"); }
    Ref<SceneObject> GetBoneTransToebase_L() const { return GetBoneTrans("bn_toebase_L"); }

    Ref<SkinnedMeshRenderer> GetMesh(std::string_view mesh_name);
    void SwitchDrawMeshAll(bool bDraw);
    /// Gives every mesh back the draw state it had after set-up.
    void ResetDrawOffMesh();

    // Look

    void SetDrawingOrder(eCharacterDrawingOrder order);
    eCharacterDrawingOrder GetDrawingOrder() const { return m_character_draw_order; }
    void SetColorMode(eCharacterColorMode mode);
    void SetCullingMode(eCullMode mode);
    /// A tint that the shader blends in.
    void SetColorShade(Color col, float lerprate);
    void ChangeFaceType(eFaceType type);
    void ResetFace();
    eFaceType GetFaceType() const { return m_CurrentFaceType; }
    Ref<Material> GetFaceMaterial() const { return m_face_material; }
    const std::vector<Ref<Material>>& GetMaterials() const { return m_materials; }

    // Transform

    Vector3 GetLocalPosition() const;
    /// Four zeros, not the identity, without a transform.
    Quaternion GetLocalRotation() const;
    Vector3 GetWorldEulerAngles() const;
    void SetLocalPosition(Vector3 position);
    void SetLocalScale(Vector3 scale);
    void SetLocalRotation(Quaternion rotation);
    virtual void SetTransformParams(Vector3 position, Vector3 scale, Quaternion rotation);

    // Effect components

    void SetEffectComponentActive(bool active);
    void ExecutionEffectComponents();
    /// Each is an AppCharacterEffectInterface; none before `Create`.
    const std::vector<Ref<Component>>& GetEffectComponents() const { return m_effect_components; }
    void SetAttachEffectLocalPosition(Vector3 pos);

    // Battle area

    void CheckBattleArea(Vector3 position);
    void CheckBattleArea() { CheckBattleArea(GetLocalPosition()); }
    bool IsOutBattleArea() const { return m_is_out_battle_area; }

    // Animation: through the 3D animation component, else the engine's animator

    virtual void Pause();
    virtual void Restart();
    virtual void ChgAnim(const std::string& anim_name, float fadetime, float fixedtime, bool forced);
    bool IsEndAnim() const;
    float GetNormalizedTime(int layer) const;
    bool HasCurrentAnim(std::string_view name) const;
    bool HasExistAnim(std::string_view name) const;
    float GetCurrentAnimationTime(int layer) const;
    std::string GetCurrentAnimationName() const;
    float GetSpeedRate() const;
    void SetSpeedRate(float speed);
    void SetAnimationCullingMode(Animator::CullingMode mode);

    // Sequence callbacks

    virtual void SetupSequenceCallBack();
    void Seq_SetEff(stSeqParam_Effect data, int64_t& handle_id, float delay);
    virtual void SetupSeqParam_Effect(stSeqParam_Effect& data);
    void Seq_MeshDraw(std::string mesh_name, bool bDraw);
    void Seq_FaceChange(const App3DAnimationSequenceCommand& cmd);
    void Seq_SetFixTrail(stSeqParam_CreateFixTrail data, int64_t& handle_id, float delay);
    virtual void Seq_Bgm(std::string sound_name, float fate_time);
    virtual int Seq_SE(std::string sound_name, Ref<SceneObject> game_object);
    virtual int Seq_Voice(std::string sound_name, Ref<SceneObject> game_object);
    virtual int Seq_Broadcasting(std::string sound_name, Ref<SceneObject> game_object);
    virtual void Seq_CameraZoomIn(stSeqParam_CameraZoomIn data, float delay);
    virtual void Seq_CameraZoomOut(stSeqParam_CameraZoomOut data, float delay);
    virtual void ResetModelDecoration();

protected:
    void ChangeColorMode(eCharacterColorMode mode);

private:
    template <class Call>
    void ForEachEffect(const Call& call) const;

    Ref<Material> m_face_material;
    Ref<SceneObject> m_Obj;
    Ref<Transform> m_Transform;
    Ref<Animator> m_Anim;
    Ref<vqAnimationEngine::App3DAnimationComponent> m_AnimCompo;
    std::optional<vqDictionary<std::string, Ref<SceneObject>>> m_bone_list;
    std::optional<vqDictionary<std::string, Ref<SkinnedMeshRenderer>>> m_mesh_list;
    std::optional<vqDictionary<Ref<SkinnedMeshRenderer>, bool>> m_drawoff_mesh_list;
    std::vector<Ref<Material>> m_materials;
    eCharacterDrawingOrder m_character_draw_order = eCharacterDrawingOrder::Normal;
    eFaceType m_CurrentFaceType = eFaceType::Normal;
    /// Each is an AppCharacterEffectInterface.
    std::vector<Ref<Component>> m_effect_components;
    Ref<CapsuleCollider> m_capsule_collider;
    eCharacterColorMode m_current_color_mode = eCharacterColorMode::None;
    int m_current_cull_mode = -1;
    int64_t m_uniq_id = 0;
    bool m_is_out_battle_area = false;
};
