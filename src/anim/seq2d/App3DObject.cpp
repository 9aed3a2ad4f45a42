/*
 * Loads a 3D model, instantiates it and plays its clips through an animator whose time is moved on
 * by hand. Load starts the loading; Initialize, once that has finished, makes the instance, sorts
 * its parts by name and sets up the animator. Clips come from the model's animation list and from
 * the sequence's parameters, and the latter take precedence in playback. A model without an engine
 * animator still loads and shows, but its playback calls move nothing.
 */
#include "anim/seq2d/App3DObject.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/Clip.h"
#include "engine/render/Renderer.h"
#include "framework/object/vqSceneObject.h"

namespace App2DAnimSeq {

// The animator is let go before the base deletes the instance it works on. The base then calls the
// Clear below, where a second DropAnimator finds null and does no harm.
void App3DObject::Dispose() {
    mesh_list.Dispose();
    bone_list.Dispose();
    anim_clip_list.Dispose();
    DropAnimator();
    AppObjectBase::Dispose();
}

void App3DObject::Clear() {
    AppObjectBase::Clear();
    mesh_list = decltype(mesh_list)(vqList<std::string>::DEFAULT_CAPACITY);
    bone_list = decltype(bone_list)(vqList<std::string>::DEFAULT_CAPACITY);
    anim_clip_list = decltype(anim_clip_list)(vqList<std::string>::DEFAULT_CAPACITY);
    DropAnimator();
}

void App3DObject::DropAnimator() {
    // The member is already null while the animator is being disposed, so nothing can reach it
    // through this object by then.
    if (const auto dropped = std::exchange(animator, nullptr)) dropped->Dispose();
    anim_list_cmp = nullptr;
    anim_list = nullptr;
}

void App3DObject::Load(std::shared_ptr<App3DObjectParam> prm) {
    if (!prm) return;
    // Clear has to come before StartLoad: it sets is_loaded to false, which holds Initialize back
    // until the new load is done.
    Clear();
    param = prm;
    StartLoad(prm->path);
}

void App3DObject::Initialize() {
    // Does nothing until the load has finished, so it can be called again until is_init is set.
    if (is_init || !is_loaded || !load_obj) return;
    Instantiate();
    // A parent given before the instance existed was only remembered; this attaches the instance
    // to it.
    SetParentObject(parent_object, false);
    // Instantiate has already taken the copy's mark off, so a blueprint named Hero gives the hash
    // of "3D/Hero".
    root_obj_id = GetUniqueId("3D/" + root_obj->GetName());

    for (const Ref<Transform> part : root_obj->GetComponentsInChildren<Transform>()) {
        const Ref<SceneObject> holder = part->GetSceneObject();
        if (holder == root_obj) continue;
        if (const Ref<SkinnedMeshRenderer> mesh = holder->GetComponent<SkinnedMeshRenderer>()) {
            mesh_list.Add(holder->GetName(), mesh);
        } else {
            // Whatever has no skinned mesh counts as a bone, even an object that only groups
            // others.
            bone_list.Add(holder->GetName(), holder);
        }
    }
    if (param) {
        for (const Ref<Clip> clip : param->anim_clip) {
            if (clip) anim_clip_list.Add(clip->GetName(), clip);
        }
    }
    SetUpAnimator();
    // The model stays hidden until Play or SetActive shows it.
    root_obj->SetActive(false);
    is_init = true;
}

void App3DObject::SetUpAnimator() {
    const Ref<Animator> engine_animator = root_obj->GetComponent<Animator>();
    if (!engine_animator) return;
    animator = Make<vqEngine::AppAnimator>();
    animator->SetAnimation(engine_animator);
    animator->SetAnimationCullingMode(Animator::CullingMode::AlwaysAnimate);
    anim_list_cmp = root_obj->GetComponent<App3DAnimationListComponent>();
    if (anim_list_cmp) {
        anim_list = anim_list_cmp->GetAnimationList();
        if (anim_list) {
            for (const Ref<Clip> clip : anim_list->ANIMATIONS) {
                if (clip) animator->AddAnimationClip(clip->GetName(), clip);
            }
        }
    }
    // The sequence's own clips win over the list's of the same name.
    for (const auto& [name, clip] : anim_clip_list) animator->ReplaceAnimationFromKey(name, clip);
}

void App3DObject::Play(std::string_view anim_name, float t) {
    if (!animator) return;
    Ref<Clip> clip = anim_list ? anim_list->GetClip(anim_list->GetIndex(anim_name)) : nullptr;
    if (const Ref<Clip> own = anim_clip_list[std::string(anim_name)]) clip = own;
    // With no clip of that name, the current animation, its time and is_play stay as they are.
    if (clip) {
        is_play = true;
        time = t;
        cur_anim_name = anim_name;
        animator->Playable(cur_anim_name, 0, vqEngine::AppAnimator::ANIM_LAYER_BASE, t, true);
    }
    if (!IsActive()) SetActive(true);
}

void App3DObject::Execution(float delta_time) {
    if (!IsActive() || !is_play || !animator) return;
    time += delta_time;
    const float length = animator->GetTimeLength(vqEngine::AppAnimator::ANIM_LAYER_BASE);
    // Only the sequence's own clips wrap here; a list's clip runs to its end.
    const Ref<Clip> own = anim_clip_list[cur_anim_name];
    // With a length of 2, a looping clip at 2.3 goes on at 0.3; otherwise Sampling holds it at 2.
    if (own && own->wrap == WrapMode::Loop && time > length) time -= length;
    Sampling(time);
}

void App3DObject::Stop() {
    if (animator) is_play = false;
}

void App3DObject::Restart() {
    if (animator) is_play = true;
}

void App3DObject::Sampling(float t) {
    if (!animator) return;
    time = std::clamp(t, 0.0f, animator->GetTimeLength(vqEngine::AppAnimator::ANIM_LAYER_BASE));
    animator->Sampling(time);
}

// Leaves is_play alone: Execution skips an inactive object, so one that was playing goes on from 0
// when it is shown again.
void App3DObject::Reset() {
    SetActive(false);
    Sampling(0);
}

void App3DObject::Revert() {
    // The animator is reset first, so that the blueprint's poses are written last.
    if (animator) animator->Reset();
    AppObjectBase::Revert();
}

bool App3DObject::IsEnd() const {
    return !animator || animator->IsPlayEnd();
}

float App3DObject::GetAnimationTime() const {
    return animator ? animator->GetTimeCurrent(vqEngine::AppAnimator::ANIM_LAYER_BASE) : 0;
}

float App3DObject::GetAnimationLength(std::string_view name) const {
    if (anim_list) {
        for (const Ref<Clip> clip : anim_list->ANIMATIONS) {
            if (clip && clip->GetName() == name) return clip->length;
        }
    }
    const Ref<Clip> own = anim_clip_list[std::string(name)];
    return own ? own->length : 0;
}

} // namespace App2DAnimSeq
