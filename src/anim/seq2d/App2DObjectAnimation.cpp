/*
 * Plays the clips of one clip player inside a 2D object, with the time moved on by hand.
 * Initialize gathers the player's states by name, Play picks one as the current state, and
 * Execution advances the time and hands it to Sampling, which writes the pose. The pose and
 * activity calls act on the player's own object, not on the root shared with the 2D object. Until
 * Play has found a state, stepping and sampling do nothing and the animation counts as ended.
 */
#include "anim/seq2d/App2DObjectAnimation.h"

#include <algorithm>

#include "anim/seq2d/App2DObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/object/vqSceneObject.h"

namespace App2DAnimSeq {

void App2DObjectAnimation::Clear() {
    AppObjectBase::Clear();
    anim_obj = nullptr;
    anim_rect_trans = nullptr;
    anim_obj_id = 0;
    animation = nullptr;
    anim_state = vqDictionary<std::string, ClipPlayer::State*>(vqList<std::string>::DEFAULT_CAPACITY);
    cur_anim_state = nullptr;
    reset_active = false;
}

void App2DObjectAnimation::Initialize(Ref<ClipPlayer> anim, const App2DObject& obj2d) {
    if (is_init || !anim) return;
    // Clear also resets is_init and root_obj, so it has to run before the fields below are filled.
    Clear();
    root_obj = obj2d.root_obj;
    root_obj_id = obj2d.root_obj_id;
    anim_obj = anim->GetSceneObject();
    reset_active = anim_obj->IsActive();
    anim_rect_trans = RectTransform::Of(anim_obj);
    // The path includes the root's name: a player on Icon, under Panel in the root Menu, is known
    // by the hash of "2D/Menu/Panel/Icon_Anim".
    anim_obj_id = GetUniqueId("2D/" + GetRootToObjectName(anim_obj, root_obj) + "_Anim");
    animation = anim;
    // These point at the player's own states rather than at copies, so they hold only as long as
    // the player does. That is why the other methods test animation before they follow one.
    for (ClipPlayer::State& state : anim->GetStates()) anim_state.Add(state.name, &state);
    is_loaded = true;
    is_init = true;
}

bool App2DObjectAnimation::IsActiveObject(std::string_view /*name*/) const {
    return anim_obj && anim_obj->IsActive();
}

void App2DObjectAnimation::SetActiveObject(std::string_view /*name*/, bool active) {
    vqSceneObject::SetActive(anim_obj, active);
}

Ref<SceneObject> App2DObjectAnimation::GetParentObject() const {
    return vqSceneObject::GetParentObject(anim_obj);
}

void App2DObjectAnimation::Execution(float delta_time) {
    if (!IsActive() || !is_play || !animation || !cur_anim_state) return;
    time += delta_time;
    const float length = cur_anim_state->GetLength();
    // A loop carries the overshoot over: with a length of 2, a time of 2.2 becomes 0.2. Without a
    // loop, Sampling clamps 2.2 to 2 and the end pose stays.
    if (cur_anim_state->wrap == WrapMode::Loop && time > length) time -= length;
    Sampling(time);
}

void App2DObjectAnimation::Play(std::string_view anim_name, float t) {
    if (!animation) return;
    ClipPlayer::State* const* state = anim_state.Find(std::string(anim_name));
    // An unknown name leaves the current animation and its time as they were.
    if (!state) return;
    if (!IsActive()) SetActive(true);
    is_play = true;
    time = t;
    cur_anim_name = anim_name;
    cur_anim_state = *state;
    cur_anim_state->speed = 0; // The sequence drives the time.
    animation->Play(anim_name);
    if (t > 0) Sampling(t);
}

// Keeps the time and the current state, so that Restart goes on from the same point.
void App2DObjectAnimation::Stop() {
    if (animation && cur_anim_state) is_play = false;
}

void App2DObjectAnimation::Restart() {
    if (animation && cur_anim_state) is_play = true;
}

void App2DObjectAnimation::Sampling(float t) {
    if (!animation || !cur_anim_state) return;
    // The clamped value goes back into time, so it cannot pile up past the end, and into the
    // state, where IsEnd and GetAnimationTime read it.
    time = std::clamp(t, 0.0f, cur_anim_state->GetLength());
    cur_anim_state->time = time;
    animation->SampleAt(*cur_anim_state, time);
}

void App2DObjectAnimation::Reset() {
    SetActive(true);
    if (animation) animation->Stop();
    // Stop keeps the current state, which the sampling at 0 still needs.
    Stop();
    Sampling(0);
    vqSceneObject::SetActive(anim_obj, reset_active);
    SetActive(false);
}

bool App2DObjectAnimation::IsEnd() const {
    return !animation || !cur_anim_state || cur_anim_state->time >= cur_anim_state->GetLength();
}

float App2DObjectAnimation::GetAnimationTime() const {
    // The states live in the clip player, which its object takes along when it goes.
    return animation && cur_anim_state ? cur_anim_state->time : 0;
}

float App2DObjectAnimation::GetAnimationLength(std::string_view name) const {
    if (!animation) return 0;
    ClipPlayer::State* const* state = const_cast<App2DObjectAnimation*>(this)->anim_state.Find(std::string(name));
    return state && (*state)->clip ? (*state)->GetLength() : 0;
}

void App2DObjectAnimation::SetPosition(Vector3 pos) {
    // An anchored position has two axes, so z is dropped here and GetPosition gives it back as 0.
    if (anim_rect_trans) anim_rect_trans->SetAnchoredPosition({pos.x, pos.y});
}

void App2DObjectAnimation::SetRotation(Quaternion rot) {
    if (anim_rect_trans) anim_rect_trans->SetLocalRotation(rot);
}

void App2DObjectAnimation::SetScale(Vector3 scl) {
    if (anim_rect_trans) anim_rect_trans->SetLocalScale(scl);
}

Vector3 App2DObjectAnimation::GetPosition() const {
    if (!anim_rect_trans) return Vector3::ZERO;
    const Vector2 at = anim_rect_trans->GetAnchoredPosition();
    return {at.x, at.y, 0};
}

Quaternion App2DObjectAnimation::GetRotation() const {
    return anim_rect_trans ? anim_rect_trans->GetLocalRotation() : Quaternion::IDENTITY;
}

Vector3 App2DObjectAnimation::GetScale() const {
    return anim_rect_trans ? anim_rect_trans->GetLocalScale() : Vector3::ONE;
}

Vector3 App2DObjectAnimation::GetWorldPosition() const {
    return anim_rect_trans ? anim_rect_trans->GetPosition() : Vector3::ZERO;
}

Quaternion App2DObjectAnimation::GetWorldRotation() const {
    return anim_rect_trans ? anim_rect_trans->GetRotation() : Quaternion::IDENTITY;
}

Vector3 App2DObjectAnimation::GetWorldScale() const {
    return anim_rect_trans ? anim_rect_trans->GetWorldScale() : Vector3::ONE;
}

} // namespace App2DAnimSeq
