/*
 * Poses an object's tree from one clip at a time, moved on only by its caller: Play selects a clip
 * and writes its first pose, then Execution adds time and writes the pose again. The index and the
 * time stay set after the clip ends, so the end test keeps answering true until another Play or
 * Destory.
 */
#include "battle/projectile/AppBulletAnimationObject.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(AppBulletAnimationObject);

void AppBulletAnimationObject::Describe(Fields<AppBulletAnimationObject>& fields) {
    fields.Add("anim_clip", &AppBulletAnimationObject::anim_clip);
}

Ref<Clip> AppBulletAnimationObject::GetClip(int anim_idx) const {
    if (anim_idx < 0 || anim_idx >= static_cast<int>(anim_clip.size())) return nullptr;
    return anim_clip[static_cast<size_t>(anim_idx)];
}

// An index outside the list changes nothing: the earlier clip and the mesh state stay.
void AppBulletAnimationObject::Play(int anim_idx, bool /*is_sample*/) {
    // The object has no animator to cull, so it animates off screen either way.
    if (!GetClip(anim_idx)) return;
    SetEnableMesh(true);
    m_PlayIndex = anim_idx;
    clip_playable = {GetClip(anim_idx), 0};
    Apply();
}

void AppBulletAnimationObject::Execution(float t) {
    const Ref<Clip> clip = GetClip(m_PlayIndex);
    // A clip of length 0 never advances, yet IsEndAnim calls it ended at once, because 0 >= 0.
    if (!clip || clip->length <= 0) return;
    // The time is not clamped: at 1.2 in a clip of length 1, Apply holds the last pose.
    clip_playable.time += t;
    Apply();
}

void AppBulletAnimationObject::Apply() {
    const Ref<Clip> clip = clip_playable.clip;
    if (clip && GetSceneObject())
        graph.Apply(*GetSceneObject(), {clip, clip->Wrap(clip_playable.time, WrapMode::Hold)});
}

bool AppBulletAnimationObject::IsEndAnim() const {
    const Ref<Clip> clip = GetClip(m_PlayIndex);
    return clip && clip_playable.time >= clip->length;
}

float AppBulletAnimationObject::GetAnimLength(int anim_idx) const {
    const Ref<Clip> clip = GetClip(anim_idx);
    return clip ? clip->length : 0;
}

void AppBulletAnimationObject::SetEnableMesh(bool sw) {
    if (const Ref<SceneObject> object = GetSceneObject()) {
        // Plain meshes too: projectile objects are seldom skinned.
        for (const Ref<MeshRenderer>& mesh : object->GetComponentsInChildren<MeshRenderer>(true)) {
            mesh->SetEnabled(sw);
        }
    }
    m_IsEnableMesh = sw;
}

void AppBulletAnimationObject::Destory() {
    m_PlayIndex = -1;
    clip_playable = {};
}
