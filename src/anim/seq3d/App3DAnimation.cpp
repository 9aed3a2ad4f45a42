/*
 * Wraps the base animator for one scene object and, after a step or a sample, stores its loop and
 * end state in flags that callers read.
 */
#include "anim/seq3d/App3DAnimation.h"

#include "anim/seq3d/App3DAnimationComponent.h"

using vqEngine::App3DAnimation;

void App3DAnimation::Prepare(Ref<SceneObject> object) {
    m_object = object;
    if (!object) return;
    m_component = object->GetOrAddComponent<vqAnimationEngine::App3DAnimationComponent>();
    m_target_transform = object->GetTransform();
}

void App3DAnimation::SetAnimationData() {
    AppAnimator::SetAnimationData();
    m_flag.Clear();
}

void App3DAnimation::UpdateFlags() {
    m_flag.Set(eFlag::Loop, IsLooping());
    // The base class is named because this class's own IsPlayEnd reads the very flag being set
    // here.
    m_flag.Set(eFlag::PlayEnd, AppAnimator::IsPlayEnd());
}

void App3DAnimation::Execution(float delta_time) {
    AppAnimator::Execution(delta_time);
    UpdateFlags();
}

void App3DAnimation::Sampling(float time) {
    if (!HasCurrentClip()) return;
    AppAnimator::Sampling(time);
    UpdateFlags();
}

void App3DAnimation::Dispose() {
    AppAnimator::Dispose();
    m_object = nullptr;
    m_target_transform = nullptr;
    m_component = nullptr;
    m_flag.Dispose();
}
