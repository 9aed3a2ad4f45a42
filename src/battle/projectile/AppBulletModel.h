#pragma once

#include "anim/model/AppModelBase.h"
#include "anim/seq3d/App3DAnimationListScriptable.h"

/// A character model that a projectile shows, such as a partner thrown across the stage. The model factory makes
/// one for each model it creates for projectiles. Its states are played by the hash of their names, and its time
/// runs only as the projectile advances it.
class AppBulletModel : public AppModelBase {
public:
    void Create(Ref<SceneObject> obj) override;

    /// Plays the state whose name hashes to `anim_idx` at once; with `is_sample` it animates also off screen.
    void Play(int anim_idx, bool is_sample);
    using AppModelBase::Execution;
    void Execution(float t);
    /// Every skinned mesh is shown; true for a model without meshes.
    bool IsEnableMesh() const;
    void EnableModel();
    void DisableModel();

    int GetPlayAnimIndex() const { return m_PlayAnimIndex; }

private:
    Ref<vqAnimationEngine::App3DAnimationListScriptable> m_AnimList;
    int m_PlayAnimIndex = -1;
};
