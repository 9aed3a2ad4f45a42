/*
 * Binds a model to one object tree and caches what later calls need: bones and meshes by name,
 * materials, and the components that are effects. Create must come first; it leaves the animator
 * off until InitializeEffectObject has prepared the effects. Setters for the look then walk the
 * cached materials, while animation calls go to the 3D animation component and mostly fall back to
 * the plain animator. SetupSequenceCallBack lets a playing animation call back into the model for
 * effects, meshes, faces and sound. Dispose drops the references and destroys the materials and
 * the collider.
 */
#include "anim/model/AppModelBase.h"

#include "base/Hash.h"
#include "battle/camera/AppBattleCamera.h"
#include "battle/core/AppBattleManager.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "effects/AppEffectManager.h"
#include "effects/billboard/AppAttachEffectComponent.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/object/vqSceneObject.h"
#include "framework/vqEngine.h"
#include "sound/AudioManager.h"

REGISTER_TYPE(AppModelCapsuleColliderComponent);

using vqAnimationEngine::App3DAnimationComponent;

namespace {

// Matched anywhere in a mesh name, so a mesh called "hair__OFF" starts hidden.
constexpr std::string_view HIDDEN_PART_NAME = "__OFF";
constexpr int LAST_OPAQUE_QUEUE = 2999;
constexpr int NORMAL_QUEUE = 2001;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The search starts at the object itself, so its own animator wins over a parent's, and it ends
// with null past the root.
Ref<Animator> FindAnimatorUpward(Ref<SceneObject> object) {
    for (Ref<Transform> at = object->GetTransform(); at; at = at->GetParent()) {
        if (const Ref<Animator> animator = at->GetSceneObject()->GetComponent<Animator>()) return animator;
    }
    return nullptr;
}

} // namespace

void AppModelCapsuleColliderComponent::Describe(Fields<AppModelCapsuleColliderComponent>& fields) {
    fields.Add("Center", &AppModelCapsuleColliderComponent::Center);
    fields.Add("Radius", &AppModelCapsuleColliderComponent::Radius);
    fields.Add("Height", &AppModelCapsuleColliderComponent::Height);
}

template <class Call>
void AppModelBase::ForEachEffect(const Call& call) const {
    for (const Ref<Component>& component : m_effect_components) {
        // The list holds plain components, so each is cast back to the interface; a null one casts
        // to null and is passed over.
        if (auto* effect = dynamic_cast<AppCharacterEffectInterface*>(component.Get())) call(*effect);
    }
}

void AppModelBase::Create(Ref<SceneObject> obj) {
    m_Obj = obj;
    m_Transform = obj->GetTransform();
    m_AnimCompo = obj->GetComponent<App3DAnimationComponent>();
    m_Anim = FindAnimatorUpward(obj);
    // Enabled again once the effect objects are ready.
    m_Anim->SetEnabled(false);
    m_AnimCompo->SetAnimationList();

    for (const Ref<Component>& component : obj->GetComponentsInChildren<Component>()) {
        if (dynamic_cast<AppCharacterEffectInterface*>(component.Get())) m_effect_components.push_back(component);
    }

    m_bone_list.emplace();
    for (const Ref<Transform>& bone : obj->GetComponentsInChildren<Transform>()) {
        m_bone_list->Add(bone->GetSceneObject()->GetName(), bone->GetSceneObject());
    }

    m_mesh_list.emplace();
    m_drawoff_mesh_list.emplace();
    // The engine has no probes, shadows or motion vectors to switch off for them.
    for (const Ref<SkinnedMeshRenderer>& mesh : obj->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        const bool draw = !Contains(mesh->GetSceneObject()->GetName(), HIDDEN_PART_NAME);
        m_mesh_list->Add(mesh->GetSceneObject()->GetName(), mesh);
        mesh->SetEnabled(draw);
        m_drawoff_mesh_list->Add(mesh, draw);
    }

    for (const std::string& name : m_mesh_list->GetKeys()) {
        // Each mesh gets a material of its own, so that colour, stencil and face changes stay on
        // this model; Dispose has to destroy these copies.
        const Ref<Material> material = (*m_mesh_list)[name]->GetOwnMaterial();
        m_materials.push_back(material);
        // If several meshes carry the face name, the last one visited supplies the face material.
        if (Contains(name, AppFacialAnimation::FACE_OBJECT_PART_NAME)) m_face_material = material;
    }

    SetDrawingOrder(eCharacterDrawingOrder::Normal);
    m_CurrentFaceType = eFaceType::Normal;
    // SetColorMode would return at once on a new model, because the current mode already starts as
    // None; the direct call makes sure that the keywords are written.
    ChangeColorMode(eCharacterColorMode::None);
}

void AppModelBase::Dispose() {
    vqBase::Dispose();
    m_Obj = nullptr;
    m_Transform = nullptr;
    m_Anim = nullptr;
    m_AnimCompo = nullptr;
    m_bone_list.reset();
    m_mesh_list.reset();
    m_drawoff_mesh_list.reset();
    // The face material is one of these copies; it goes back to its normal face only if it outlived them.
    for (const Ref<Material>& material : std::exchange(m_materials, {})) {
        if (material) DestroyImmediate(material);
    }
    if (m_face_material) {
        ResetFace();
        DestroyImmediate(m_face_material);
    }
    m_face_material = nullptr;
    // The effects hear of the end while they are still listed; the list is cleared only
    // afterwards.
    ForEachEffect([](AppCharacterEffectInterface& effect) { effect.OnDispose(); });
    m_effect_components.clear();
    if (m_capsule_collider) DestroyImmediate(m_capsule_collider);
    m_capsule_collider = nullptr;
}

void AppModelBase::InitializeEffectObject() {
    // Effects are initialised before the animator is switched on, so that no animation drives
    // unprepared ones.
    ForEachEffect([](AppCharacterEffectInterface& effect) { effect.Initialize(); });
    if (m_Anim) m_Anim->SetEnabled(true);
}

void AppModelBase::SetupCollider() {
    const Ref<AppModelCapsuleColliderComponent> settings =
        m_Obj ? m_Obj->GetComponent<AppModelCapsuleColliderComponent>() : nullptr;
    // The settings component is destroyed once it has been used, so a second call finds none and
    // adds no second collider.
    if (!settings) return;
    m_capsule_collider = m_Obj->AddComponent<CapsuleCollider>();
    m_capsule_collider->height = settings->Height;
    m_capsule_collider->radius = settings->Radius;
    m_capsule_collider->center = settings->Center;
    DestroyImmediate(settings);
}

Ref<SceneObject> AppModelBase::GetBoneTrans(std::string_view bone_name) const {
    if (!m_bone_list) return nullptr;
    const std::string name(bone_name);
    // The key is looked for before it is read, so an unknown name gives null, which Seq_SetEff
    // relies on for its fallback.
    return m_bone_list->ContainsKey(name) ? (*m_bone_list)[name] : nullptr;
}

Ref<SceneObject> AppModelBase::_GetBoneTrans(Ref<SceneObject> obj, std::string_view bone_name) {
    if (bone_name.empty()) return nullptr;
    // The hash of the wanted name is computed once and compared with each child's, in the order
    // the children are listed.
    const uint32_t wanted = Crc32(bone_name);
    for (const Ref<SceneObject>& child : vqSceneObject::GetAllChildObjects(obj)) {
        if (Crc32(child->GetName()) == wanted) return child;
    }
    return nullptr;
}

Ref<SkinnedMeshRenderer> AppModelBase::GetMesh(std::string_view mesh_name) {
    if (!m_mesh_list) return nullptr;
    const std::string name(mesh_name);
    return m_mesh_list->ContainsKey(name) ? (*m_mesh_list)[name] : nullptr;
}

// This reaches the hidden parts too: passing true also shows meshes marked "__OFF", until
// ResetDrawOffMesh restores their first state.
void AppModelBase::SwitchDrawMeshAll(bool bDraw) {
    if (!m_mesh_list) return;
    for (const Ref<SkinnedMeshRenderer>& mesh : m_mesh_list->GetValues()) {
        if (mesh) mesh->SetEnabled(bDraw);
    }
}

void AppModelBase::ResetDrawOffMesh() {
    if (!m_drawoff_mesh_list) return;
    for (const auto& [mesh, draw] : *m_drawoff_mesh_list) {
        if (mesh) mesh->SetEnabled(draw);
    }
}

void AppModelBase::SetDrawingOrder(eCharacterDrawingOrder order) {
    m_character_draw_order = order;
    const int value = ToInt(order);
    // An order outside the range from 0 to Front is still recorded, but no material changes.
    if (value < 0 || value > ToInt(eCharacterDrawingOrder::Front)) return;
    for (const Ref<Material>& material : m_materials) {
        if (!material) continue;
        // The stencil reference is one above the order's value, so it is at least 1 here. An order
        // of value 1 gives stencil 2 and, on an opaque material, queue 2001 - 1 = 2000.
        material->SetFloat("_StencilRef", float(value + 1));
        // Transparent materials keep their place among the transparent.
        if (material->GetRenderQueue() <= LAST_OPAQUE_QUEUE) material->SetRenderQueue(NORMAL_QUEUE - value);
    }
}

void AppModelBase::SetColorMode(eCharacterColorMode mode) {
    if (mode != m_current_color_mode) ChangeColorMode(mode);
}

void AppModelBase::ChangeColorMode(eCharacterColorMode mode) {
    m_current_color_mode = mode;
    // Both keywords are set each time, so that a change of mode also clears the old one: going
    // from Inverse to FillBlack turns InverseColor off and FillBlack on.
    const auto apply = [this](bool inverse, bool fill_black, eCullMode cull) {
        for (const Ref<Material>& material : m_materials) {
            if (!material) continue;
            material->SetKeyword("InverseColor", inverse);
            material->SetKeyword("FillBlack", fill_black);
        }
        SetCullingMode(cull);
    };
    // FillBlack also turns culling off, so back faces are drawn too; the other two modes cull
    // them. A mode not listed here is recorded and changes nothing else.
    switch (mode) {
        case eCharacterColorMode::None: apply(false, false, eCullMode::Back); break;
        case eCharacterColorMode::Inverse: apply(true, false, eCullMode::Back); break;
        case eCharacterColorMode::FillBlack: apply(false, true, eCullMode::Off); break;
        default: break;
    }
}

void AppModelBase::SetCullingMode(eCullMode mode) {
    const int value = ToInt(mode);
    // The stored value starts at -1, which is no cull mode, so the first call on a new model
    // writes to the materials. Create brings it to 2, the value of Back.
    if (value == m_current_cull_mode) return;
    m_current_cull_mode = value;
    for (const Ref<Material>& material : m_materials) {
        if (material) material->SetFloat("_CullMode", float(value));
    }
}

void AppModelBase::SetColorShade(Color col, float lerprate) {
    for (const Ref<Material>& material : m_materials) {
        if (!material) continue;
        material->SetColor("_AddColor", col);
        material->SetFloat("_AddLerp", lerprate);
    }
}

void AppModelBase::ChangeFaceType(eFaceType type) {
    // A repeated type leaves the material untouched. The type is stored after the change, so
    // ResetFace knows whether there is something to undo.
    if (type == m_CurrentFaceType) return;
    AppFacialAnimation::ChangeFaceMaterial(m_face_material, type);
    m_CurrentFaceType = type;
}

void AppModelBase::ResetFace() {
    if (m_CurrentFaceType != eFaceType::Normal) ChangeFaceType(eFaceType::Normal);
}

Vector3 AppModelBase::GetLocalPosition() const {
    return m_Transform ? m_Transform->GetLocalPosition() : Vector3::ZERO;
}

Quaternion AppModelBase::GetLocalRotation() const {
    return m_Transform ? m_Transform->GetLocalRotation() : Quaternion{0, 0, 0, 0};
}

Vector3 AppModelBase::GetWorldEulerAngles() const {
    return m_Transform ? m_Transform->GetEulerAngles() : Vector3::ZERO;
}

void AppModelBase::SetLocalPosition(Vector3 position) {
    if (m_Transform) m_Transform->SetLocalPosition(position);
}

void AppModelBase::SetLocalScale(Vector3 scale) {
    if (m_Transform) m_Transform->SetLocalScale(scale);
}

void AppModelBase::SetLocalRotation(Quaternion rotation) {
    if (m_Transform) m_Transform->SetLocalRotation(rotation);
}

void AppModelBase::SetTransformParams(Vector3 position, Vector3 scale, Quaternion rotation) {
    SetLocalPosition(position);
    SetLocalScale(scale);
    SetLocalRotation(rotation);
}

void AppModelBase::SetEffectComponentActive(bool active) {
    ForEachEffect([active](AppCharacterEffectInterface& effect) { effect.SetEffectActive(active); });
}

void AppModelBase::ExecutionEffectComponents() {
    // The frame time is read once, so that all effects in this pass advance by the same step.
    const float delta = vqEngine::vqTime::GetDeltaTime();
    ForEachEffect([delta](AppCharacterEffectInterface& effect) { effect.OnUpdate(delta); });
}

void AppModelBase::SetAttachEffectLocalPosition(Vector3 pos) {
    for (const Ref<Component>& component : m_effect_components) {
        // Only attached effects take a position; for other components the conversion gives null
        // and they are left alone.
        if (const auto attached = component.As<AppAttachEffectComponent>()) attached->SetEffectLocalPosition(pos);
    }
}

void AppModelBase::CheckBattleArea(Vector3 position) {
    // The answer is kept, not worked out on demand: Seq_CameraZoomIn goes by the result of the
    // last check.
    m_is_out_battle_area = AppBattleUIController::JudgeOutBattleAreaFromWorldPosition(position);
}

void AppModelBase::Pause() {
    if (m_AnimCompo) m_AnimCompo->Pause();
}

void AppModelBase::Restart() {
    if (m_AnimCompo) m_AnimCompo->ReStart();
}

void AppModelBase::ChgAnim(const std::string& anim_name, float fadetime, float fixedtime, bool forced) {
    if (m_AnimCompo) {
        const bool started = m_AnimCompo->CrossFadeInFixedTime(anim_name, fadetime, 0, fixedtime, forced);
        // Without a fade the new pose shows in this very frame.
        if (started && fadetime == 0 && m_Anim) m_Anim->Advance(0);
    } else if (m_Anim) {
        // The plain animator is given only the name; fadetime, fixedtime and forced have no effect
        // on this path.
        m_Anim->Play(anim_name);
    }
}

bool AppModelBase::IsEndAnim() const {
    if (m_AnimCompo) return m_AnimCompo->IsPlayEnd();
    // Normalised time counts the state's length as 1, so 1 or more means that it has played
    // through. With neither an animation component nor an animator the answer is false.
    return m_Anim && m_Anim->GetNormalizedTime() >= 1;
}

float AppModelBase::GetNormalizedTime(int layer) const {
    if (m_AnimCompo) return m_AnimCompo->GetNormalizedTime(layer);
    return m_Anim ? m_Anim->GetNormalizedTime() : 0.0f;
}

bool AppModelBase::HasCurrentAnim(std::string_view name) const {
    // An empty name asks whether any animation is current.
    if (m_AnimCompo) return m_AnimCompo->HasCurrentAnim(name.empty() ? std::nullopt : std::optional(name));
    return m_Anim && !name.empty() && m_Anim->GetStateName() == name;
}

bool AppModelBase::HasExistAnim(std::string_view name) const {
    return m_AnimCompo && m_AnimCompo->HasExistAnim(name);
}

float AppModelBase::GetCurrentAnimationTime(int layer) const {
    if (m_AnimCompo) {
        // A component without a system or a current animation falls through to the animator below,
        // where the layer is ignored.
        if (const auto system = m_AnimCompo->GetAnimationSystem(); system && system->GetAnimation()) {
            return system->GetAnimation()->GetTimeCurrent(layer);
        }
    }
    // A state of length 2 at normalised time 0.25 yields 0.5; without an animator the time is 0.
    return m_Anim ? m_Anim->GetStateLength() * m_Anim->GetNormalizedTime() : 0.0f;
}

std::string AppModelBase::GetCurrentAnimationName() const {
    return m_AnimCompo ? m_AnimCompo->GetCurrentAnimationName() : std::string();
}

float AppModelBase::GetSpeedRate() const {
    if (m_AnimCompo) return m_AnimCompo->GetSpeedRate();
    // With nothing to play, the rate is 1, the neutral value.
    return m_Anim ? m_Anim->speed : 1.0f;
}

void AppModelBase::SetSpeedRate(float speed) {
    if (m_AnimCompo) {
        m_AnimCompo->SetSpeedRate(speed);
    } else if (m_Anim) {
        m_Anim->speed = speed;
    }
}

void AppModelBase::SetAnimationCullingMode(Animator::CullingMode mode) {
    if (m_AnimCompo) {
        m_AnimCompo->SetAnimationCullingMode(mode);
    } else if (m_Anim) {
        m_Anim->culling_mode = mode;
    }
}

void AppModelBase::SetupSequenceCallBack() {
    if (!m_AnimCompo) return;
    const auto self = SharedFrom(this);
    // Seq_SetEff is not virtual; a subclass changes an effect's data through SetupSeqParam_Effect,
    // which Seq_SetEff calls first.
    m_AnimCompo->SetEffectFunc(Bind(self, &AppModelBase::Seq_SetEff));
    m_AnimCompo->SetMeshFunc(Bind(self, &AppModelBase::Seq_MeshDraw));
    m_AnimCompo->SetSequenceDelegateC(Bind(self, &AppModelBase::Seq_FaceChange), eCommand::FaceChange);
    m_AnimCompo->SetCreateFixTrailFunc(Bind(self, &AppModelBase::Seq_SetFixTrail));
    // Virtual calls, so that a subclass's sound takes effect without binding anew.
    m_AnimCompo->SetBGMFunc(Bind(self, [this](std::string name, float fade) { Seq_Bgm(std::move(name), fade); }));
    m_AnimCompo->SetSEFunc(
        Bind(self, [this](std::string name, Ref<SceneObject> at) { return Seq_SE(std::move(name), at); }));
    m_AnimCompo->SetVoiceFunc(
        Bind(self, [this](std::string name, Ref<SceneObject> at) { return Seq_Voice(std::move(name), at); }));
    m_AnimCompo->SetBoradcastingFunc(
        Bind(self, [this](std::string name, Ref<SceneObject> at) { return Seq_Broadcasting(std::move(name), at); }));
}

void AppModelBase::Seq_SetEff(stSeqParam_Effect data, int64_t& handle_id, float delay) {
    // This works on the call's own copy of the data and comes before the effect is registered, so
    // that an override's changes reach the new effect.
    SetupSeqParam_Effect(data);
    // Without a bone of that name the effect stands on the model itself.
    Ref<SceneObject> bone = GetBoneTrans(data.bone);
    if (!bone) bone = m_Obj;
    AppEffectManager::SetupFixParam(data, bone, GetBoneTransNull(), "bn_null");
    handle_id = AppEffectManager::Regist_R_O_D(data.EffectType, bone, data, delay).GetID();
}

// The base version clears the reversal on all three axes, whatever the sequence data held; a
// subclass may override it.
void AppModelBase::SetupSeqParam_Effect(stSeqParam_Effect& data) {
    data.SetReverseRotX(false);
    data.SetReverseRotY(false);
    data.SetReverseRotZ(false);
}

void AppModelBase::Seq_MeshDraw(std::string mesh_name, bool bDraw) {
    // A mesh name that the model does not have is ignored. The change can be undone with
    // ResetDrawOffMesh.
    if (const Ref<SkinnedMeshRenderer> mesh = GetMesh(mesh_name)) mesh->SetEnabled(bDraw);
}

void AppModelBase::Seq_FaceChange(const App3DAnimationSequenceCommand& cmd) {
    ChangeFaceType(static_cast<eFaceType>(cmd.i_prm1));
}

void AppModelBase::Seq_SetFixTrail(stSeqParam_CreateFixTrail /*data*/, int64_t& /*handle_id*/, float /*delay*/) {
    // A fixed trail is made through the effect callback; this one only lets the sequence know that it may.
}

void AppModelBase::Seq_Bgm(std::string sound_name, float fate_time) {
    Vexa::AudioManager::PlayBGMAtSequence(sound_name, fate_time);
}

int AppModelBase::Seq_SE(std::string sound_name, Ref<SceneObject> game_object) {
    return Vexa::AudioManager::PlaySEAtSequence(sound_name, game_object);
}

int AppModelBase::Seq_Voice(std::string sound_name, Ref<SceneObject> game_object) {
    return Vexa::AudioManager::PlayVoiceAtSequence(sound_name, game_object);
}

int AppModelBase::Seq_Broadcasting(std::string sound_name, Ref<SceneObject> game_object) {
    return Vexa::AudioManager::PlayBroadcastAtSequence(sound_name, game_object);
}

void AppModelBase::Seq_CameraZoomIn(stSeqParam_CameraZoomIn data, float /*delay*/) {
    const std::shared_ptr<AppBattleCamera> camera = AppBattleManager::GetBattleCamera();
    if (!camera || m_is_out_battle_area) return;
    // The offsets are authored for a model facing one way, and mirrored for the other.
    if (GetLocalRotation().y < 0) {
        // The test reads the quaternion's y part, not an angle: a turn of -90 degrees about y
        // gives about -0.71 and mirrors. Without a transform y is 0 and the offsets stay as they
        // are.
        data.camera_value.LookAt.x = -data.camera_value.LookAt.x;
        data.camera_value.LookFrom.x = -data.camera_value.LookFrom.x;
    }
    // A missing bone does not stop the zoom; the camera is handed a null transform in its place.
    const Ref<SceneObject> root = GetBoneTransNull();
    const Ref<SceneObject> spine = GetBoneTransSpine00();
    camera->StartZoomIn(data, root ? root->GetTransform() : nullptr, spine ? spine->GetTransform() : nullptr,
                        m_uniq_id);
}

void AppModelBase::Seq_CameraZoomOut(stSeqParam_CameraZoomOut data, float /*delay*/) {
    // Unlike the zoom in, this does not ask about the battle area, so a zoom begun earlier can
    // still end after the model has left it.
    if (const std::shared_ptr<AppBattleCamera> camera = AppBattleManager::GetBattleCamera()) camera->StartZoomOut(data);
}

// Takes back what sequences change through Seq_MeshDraw and Seq_FaceChange; colour mode, culling
// and drawing order stay as they are.
void AppModelBase::ResetModelDecoration() {
    ResetDrawOffMesh();
    ResetFace();
}
