/*
 * Carries one reusable platform through its rides. Load asks the stage loader for the model and
 * Initialize picks it up by the same path, hidden; Start hangs it under a rider and shows it,
 * Blink lets Execution toggle its renderer, and End puts it back for the next ride. Start and End
 * do nothing while m_InstObject is null.
 */
#include "battle/tag/AppCharReturnStageObject.h"

#include "app/hierarchy/AppHierarchy.h"
#include "battle/load/AppBattleLoader.h"
#include "effects/AppEffectManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/vqEngine.h"

AppCharReturnStageObject::AppCharReturnStageObject(std::weak_ptr<AppBattleLoader> stage_loader)
    : m_stage_loader(std::move(stage_loader)) {}

void AppCharReturnStageObject::Load() {
    if (const auto loader = m_stage_loader.lock()) loader->RequestLoad_Stage(RETURN_OBJECT_PATH);
}

void AppCharReturnStageObject::RegistUnderStage() {
    AppHierarchy::Regist3DObject(m_InstObject, false);
}

void AppCharReturnStageObject::Initialize() {
    const auto loader = m_stage_loader.lock();
    m_InstObject = loader ? loader->GetLoadedObject_Stage<SceneObject>(RETURN_OBJECT_PATH) : nullptr;
    if (!m_InstObject) return;
    m_InstObject->SetActive(false);
    RegistUnderStage();
    m_ParentSide = -1;
    m_ParentTransform = nullptr;
    // The bone may be the instance itself, so its own name is tested before the descendants are
    // searched. With no bone, Start shows the platform without the glow.
    m_NullBone = m_InstObject->GetName() == "bn_null" ? m_InstObject : m_InstObject->FindDescendant("bn_null");
    m_EffectId = NO_EFFECT;
    m_Renderer = m_InstObject->GetComponentInChildren<MeshRenderer>(true);
}

void AppCharReturnStageObject::Start(int side, Ref<Transform> parent) {
    if (!m_InstObject) return;
    m_ParentSide = side;
    m_ParentTransform = parent;
    const Ref<Transform> pose = m_InstObject->GetTransform();
    if (parent) {
        m_InstObject->SetParent(parent->GetSceneObject(), false);
        // Turned so that the platform faces away from the camera whichever way its rider faces.
        const Vector3 forward = parent->GetRotation() * Vector3::FORWARD;
        pose->SetLocalPosition(Vector3::ZERO);
        // A local turn adds to the parent's: a rider at a yaw of 90 degrees gets 90 more, one at
        // 180 gets none, and both platforms end at 180.
        pose->SetLocalRotation(Quaternion::FromToRotation(forward, Vector3::BACK));
        pose->SetLocalScale(Vector3::ONE);
    }
    // Blinking may have stopped in its invisible phase, which leaves the renderer disabled.
    if (m_Renderer) m_Renderer->SetEnabled(true);
    m_InstObject->SetActive(true);
    if (m_NullBone)
        m_EffectId =
            AppEffectManager::Regist_R_P_A_S(GLOW_EFFECT, m_NullBone, Vector3::ZERO, Vector3::ZERO, Vector3::ONE);
    m_IsShow = true;
    m_IsBlink = false;
    m_Time = 0;
}

void AppCharReturnStageObject::Blink() {
    m_IsBlink = true;
}

void AppCharReturnStageObject::Execution() {
    if (!m_IsBlink || !m_Renderer) return;
    m_Time += vqEngine::vqTime::GetDeltaTime();
    const float limit = m_IsShow ? BLINK_TO_INVISIBLE_TIME : BLINK_TO_VISIBLE_TIME;
    // With frames of 0.06 s, the second reaches 0.12, past 0.1, and hides it; two more pass 0.08
    // and show it again.
    if (m_Time <= limit) return;
    m_IsShow = !m_IsShow;
    m_Renderer->SetEnabled(m_IsShow);
    m_Time = 0;
}

void AppCharReturnStageObject::DeleteEffect() {
    if (!m_EffectId.IsNone()) AppEffectManager::Delete(m_EffectId);
}

void AppCharReturnStageObject::End() {
    if (!m_InstObject) return;
    m_ParentSide = -1;
    m_ParentTransform = nullptr;
    m_InstObject->SetParent(nullptr, false);
    m_InstObject->SetActive(false);
    // Detached from the rider above, so it is registered again as in Initialize.
    RegistUnderStage();
    m_IsShow = false;
    m_IsBlink = false;
    DeleteEffect();
}

void AppCharReturnStageObject::Unload() {
    if (const auto loader = m_stage_loader.lock(); loader && m_InstObject) loader->RequestUnload(m_InstObject);
    m_InstObject = nullptr;
}

void AppCharReturnStageObject::Dispose() {
    Unload();
    m_ParentSide = -1;
    m_ParentTransform = nullptr;
    m_NullBone = nullptr;
    m_Renderer = nullptr;
    DeleteEffect();
    m_EffectId = NO_EFFECT;
}
