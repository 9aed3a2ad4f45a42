#pragma once

#include "anim/seq3d/AppAnimator.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqFlag.h"

namespace vqAnimationEngine {
class App3DAnimationComponent;
}

namespace vqEngine {

/// The animator wrapper of a 3D model, which remembers after each step whether its clip has ended or run round.
class App3DAnimation : public AppAnimator {
public:
    enum class eFlag { PlayEnd, Loop };

    App3DAnimation() { m_flag.On(eFlag::PlayEnd); }

    /// Ties the wrapper to the model's object, giving it a 3D animation component if it has none.
    void Prepare(Ref<SceneObject> object);

    void SetAnimationData() override;
    bool IsPlayEnd() const override { return m_flag.Check(eFlag::PlayEnd); }
    void Execution(float delta_time) override;
    void Sampling(float time) override;
    void ParamUpdate() {}
    void Dispose() override;

private:
    void UpdateFlags();

    Ref<SceneObject> m_object;
    Ref<Transform> m_target_transform;
    Ref<vqAnimationEngine::App3DAnimationComponent> m_component;
    vqFlag m_flag;
};

} // namespace vqEngine
