#include "anim/seq2d/App3DObject.h"

#include "base/NotBuiltYet.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Clip.h"
#include "engine/render/Renderer.h"
#include "framework/object/vqSceneObject.h"

namespace App2DAnimSeq {

void App3DObject::Dispose() {
    mesh_list.Dispose();
    bone_list.Dispose();
    anim_clip_list.Dispose();
    AppObjectBase::Dispose();
}

void App3DObject::Clear() {
    AppObjectBase::Clear();
    mesh_list = decltype(mesh_list)(vqList<std::string>::DEFAULT_CAPACITY);
    bone_list = decltype(bone_list)(vqList<std::string>::DEFAULT_CAPACITY);
    anim_clip_list = decltype(anim_clip_list)(vqList<std::string>::DEFAULT_CAPACITY);
}

void App3DObject::Load(std::shared_ptr<App3DObjectParam> prm) {
    if (!prm) return;
    Clear();
    param = prm;
    StartLoad(prm->path);
}

void App3DObject::Initialize() {
    if (is_init || !is_loaded || !load_obj) return;
    Instantiate();
    SetParentObject(parent_object, false);
    root_obj_id = GetUniqueId("3D/" + root_obj->GetName());

    for (const Ref<Transform> part : root_obj->GetComponentsInChildren<Transform>()) {
        const Ref<SceneObject> holder = part->GetSceneObject();
        if (holder == root_obj) continue;
        if (const Ref<SkinnedMeshRenderer> mesh = holder->GetComponent<SkinnedMeshRenderer>()) {
            mesh_list.Add(holder->GetName(), mesh);
        } else {
            bone_list.Add(holder->GetName(), holder);
        }
    }
    if (param) {
        for (const Ref<Clip> clip : param->anim_clip) {
            if (clip) anim_clip_list.Add(clip->GetName(), clip);
        }
    }
    if (root_obj->GetComponent<Animator>()) NotBuiltYet("3D models: the AppAnimator of a sequence's 3D object");
    root_obj->SetActive(false);
    is_init = true;
}

void App3DObject::Reset() {
    SetActive(false);
    Sampling(0);
}

void App3DObject::Revert() {
    AppObjectBase::Revert();
}

} // namespace App2DAnimSeq
