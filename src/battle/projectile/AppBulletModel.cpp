/*
 * Drives a character model as the visible body of a projectile. Creation fits the capsule, finds
 * the list of animation states and prepares the effects. Play then picks a state by its name hash
 * and keeps its index, and Execution passes time on only while an index is kept. Showing or hiding
 * the model clears the index, so Play has to follow before time runs again.
 */
#include "battle/projectile/AppBulletModel.h"

#include "anim/seq3d/App3DAnimation.h"
#include "anim/seq3d/App3DAnimationComponent.h"
#include "anim/seq3d/App3DAnimationListComponent.h"
#include "anim/seq3d/App3DAnimationSystem.h"
#include "app/hierarchy/AppHierarchy.h"
#include "base/Hash.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

void AppBulletModel::Create(Ref<SceneObject> obj) {
    AppModelBase::Create(obj);
    if (!obj) return;
    const Ref<CapsuleCollider> capsule = obj->GetComponent<CapsuleCollider>();
    const Ref<AppModelCapsuleColliderComponent> shape = obj->GetComponent<AppModelCapsuleColliderComponent>();
    // Sizes from the shape component replace those of the capsule. A capsule without a shape
    // component keeps its own, and only an object with no capsule goes through SetupCollider.
    if (capsule && shape) {
        capsule->height = shape->Height;
        capsule->radius = shape->Radius;
        capsule->center = shape->Center;
    } else if (!capsule) {
        SetupCollider();
    }
    AppHierarchy::Regist3DObject(obj, false);
    const Ref<App3DAnimationListComponent> list = obj->GetComponentInChildren<App3DAnimationListComponent>(true);
    m_AnimList = list ? list->GetAnimationList() : nullptr;
    m_PlayAnimIndex = -1;
    InitializeEffectObject();
    SetEffectComponentActive(true);
}

void AppBulletModel::Play(int anim_idx, bool is_sample) {
    const Ref<SceneObject> object = GetSceneObject();
    if (!object || !object->GetComponentInParent<Animator>(true) || !m_AnimList || !m_AnimList->STATE) return;
    // Cleared before the search, so a hash that matches no state leaves the model visible but with
    // nothing for Execution to advance.
    m_PlayAnimIndex = -1;
    object->SetActive(true);
    SwitchDrawMeshAll(true);
    for (int i = 0; i < m_AnimList->STATE.Length(); ++i) {
        const std::string& name = m_AnimList->STATE[i];
        if (StringHash(name) != anim_idx) continue;
        m_PlayAnimIndex = i;
        if (is_sample) SetAnimationCullingMode(Animator::CullingMode::AlwaysAnimate);
        ChgAnim(name, 0, 0, true);
        return;
    }
}

void AppBulletModel::Execution(float t) {
    const Ref<vqAnimationEngine::App3DAnimationComponent> component = GetAnimationComponent();
    if (!GetSceneObject() || !GetSceneObject()->GetComponentInParent<Animator>(true) || !component ||
        m_PlayAnimIndex < 0)
        return;
    const auto system = component->GetAnimationSystem();
    if (system && system->GetAnimation()) system->GetAnimation()->Execution(t);
}

bool AppBulletModel::IsEnableMesh() const {
    const Ref<SceneObject> object = GetSceneObject();
    if (!object) return false;
    // Inactive children are searched too, so one disabled mesh under a hidden child is enough for
    // false.
    for (const Ref<SkinnedMeshRenderer>& mesh : object->GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        if (!mesh->IsEnabled()) return false;
    }
    return true;
}

void AppBulletModel::EnableModel() {
    SwitchDrawMeshAll(true);
    m_PlayAnimIndex = -1;
    if (GetSceneObject()) GetSceneObject()->SetActive(true);
}

void AppBulletModel::DisableModel() {
    SwitchDrawMeshAll(false);
    m_PlayAnimIndex = -1;
    if (GetSceneObject()) GetSceneObject()->SetActive(false);
}
