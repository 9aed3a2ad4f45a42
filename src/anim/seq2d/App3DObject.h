#pragma once

#include "anim/seq2d/App2DAnimSeqAssets.h"
#include "anim/seq2d/AppObjectBase.h"
#include "anim/seq3d/App3DAnimationListComponent.h"
#include "anim/seq3d/AppAnimator.h"
#include "framework/container/vqDictionary.h"

class Clip;
class SkinnedMeshRenderer;

namespace App2DAnimSeq {

/// A 3D model of a 2D sequence, known as "3D/" + its root name, with its meshes and bones by name and the clips it can
/// play.
class App3DObject : public AppObjectBase {
public:
    void Dispose() override;
    void Clear() override;

    /// Nothing for null.
    void Load(std::shared_ptr<App3DObjectParam> prm);
    void Initialize();

    bool Is3DObject() const override { return true; }

    /// Activates the object even for a name it has no clip for.
    void Play(std::string_view anim_name, float t) override;
    void Execution(float delta_time) override;
    void Stop() override;
    void Restart() override;
    void Sampling(float t) override;
    void Reset() override;
    void Revert() override;
    bool IsEnd() const override;
    float GetAnimationTime() const override;
    /// The list's clip of that name first, then the sequence's own.
    float GetAnimationLength(std::string_view name) const override;

    std::shared_ptr<App3DObjectParam> param;
    vqDictionary<std::string, Ref<SkinnedMeshRenderer>> mesh_list{vqList<std::string>::DEFAULT_CAPACITY};
    vqDictionary<std::string, Ref<SceneObject>> bone_list{vqList<std::string>::DEFAULT_CAPACITY};
    std::shared_ptr<vqEngine::AppAnimator> animator;
    Ref<App3DAnimationListComponent> anim_list_cmp;
    Ref<vqAnimationEngine::App3DAnimationListScriptable> anim_list;
    vqDictionary<std::string, Ref<Clip>> anim_clip_list{vqList<std::string>::DEFAULT_CAPACITY};

private:
    void SetUpAnimator();
    void DropAnimator();
};

} // namespace App2DAnimSeq
