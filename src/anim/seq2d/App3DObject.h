#pragma once

#include "anim/seq2d/App2DAnimSeqAssets.h"
#include "anim/seq2d/AppObjectBase.h"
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

    void Reset() override;
    void Revert() override;

    std::shared_ptr<App3DObjectParam> param;
    vqDictionary<std::string, Ref<SkinnedMeshRenderer>> mesh_list{vqList<std::string>::DEFAULT_CAPACITY};
    vqDictionary<std::string, Ref<SceneObject>> bone_list{vqList<std::string>::DEFAULT_CAPACITY};
    vqDictionary<std::string, Ref<Clip>> anim_clip_list{vqList<std::string>::DEFAULT_CAPACITY};
};

} // namespace App2DAnimSeq
