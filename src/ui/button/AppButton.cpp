/*
 * Keeps one button's press and click flags and plays its clips. Pointer events pass the
 * interactable check and reach the overloads without arguments, which set the flags that FlagClear
 * resets. Clips start through Play, which remembers the name so that OnFrame can tell when the
 * clip has ended. A reset to the Release pose asked for while the object is inactive waits in
 * m_req_reset_anim until a frame finds it active.
 */
#include "ui/button/AppButton.h"

#include "app/AppUIHelper.h"
#include "engine/Clock.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"

REGISTER_TYPE(AppButton);

void AppButton::Describe(Fields<AppButton>& fields) {
    fields.Add("interactable", &AppButton::interactable);
    fields.Add("IS_WAIT_ANIM", &AppButton::IS_WAIT_ANIM);
    fields.Add("IS_WAIT_PRESS_ANIM", &AppButton::IS_WAIT_PRESS_ANIM);
    fields.Add("CLICK_ANIMATION", &AppButton::CLICK_ANIMATION);
    fields.Add("PUSH_ANIMATION", &AppButton::PUSH_ANIMATION);
    fields.Add("PRESS_ANIMATION", &AppButton::PRESS_ANIMATION);
    fields.Add("RELEASE_ANIMATION", &AppButton::RELEASE_ANIMATION);
}

void AppButton::OnCreate() {
    m_animation = GetSceneObject()->GetComponent<ClipPlayer>();
    // Clips go in under fixed names, since Play and IsPlaying find them by name and not by asset.
    // An unset clip is skipped.
    const auto add = [this](std::string_view name, Ref<Clip> clip) {
        if (m_animation && clip) m_animation->AddClip(std::string(name), clip);
    };
    add(PUSH_ANIMATION_NAME, PUSH_ANIMATION);
    add(CLICK_ANIMATION_NAME, CLICK_ANIMATION);
    add(PRESS_ANIMATION_NAME, PRESS_ANIMATION);
    add(RELEASE_ANIMATION_NAME, RELEASE_ANIMATION);
}

void AppButton::OnFrame() {
    if (m_req_reset_anim) StartResetAnimation();
    CheckPlayingAnimation();
}

void AppButton::OnActivate() {
    AppUIHelper::SetAnimationEndTime(m_animation, m_playing_anim_name);
}

void AppButton::SetButtonInfo(bool is_most, int group_pri, int pri) {
    m_is_most_button = is_most;
    m_button_group_pri = group_pri;
    m_button_pri = pri;
}

float AppButton::GetPressTime() const {
    return m_is_press ? Clock::GetTime() - m_press_start_time : 0;
}

// Uses the overload without arguments, so the press ends even if the button has stopped being
// interactable since it began.
void AppButton::FlagClear() {
    m_is_click = false;
    OnPointerUp();
}

bool AppButton::Play(Ref<Clip> clip, std::string_view name) {
    if (!m_animation || !clip) return false;
    m_animation->Play(name);
    // Only a view is stored, so the name must outlive the clip, as the four constants do.
    m_playing_anim_name = name;
    // A new clip cancels a waiting reset, or the next OnFrame would stop it.
    m_req_reset_anim = false;
    return true;
}

bool AppButton::PlayIfActive(Ref<Clip> clip, std::string_view name) {
    // While the object is inactive nothing is started and a waiting reset stays, yet the answer is
    // true.
    return !GetSceneObject()->IsActiveInHierarchy() || Play(clip, name);
}

bool AppButton::StartResetAnimation() {
    if (!m_animation || !RELEASE_ANIMATION) return false;
    m_req_reset_anim = !GetSceneObject()->IsActiveInHierarchy();
    if (m_req_reset_anim) return true;

    m_animation->Stop();
    AppUIHelper::SetAnimationStartTime(m_animation, RELEASE_ANIMATION_NAME);
    return true;
}

bool AppButton::IsAnimationPlaying() const {
    return m_animation && m_animation->IsPlaying();
}

bool AppButton::IsPlaying(std::string_view name) const {
    return m_animation && m_animation->IsPlaying(name);
}

void AppButton::CheckPlayingAnimation() {
    if (!m_playing_anim_name.empty() && !IsPlaying(m_playing_anim_name)) m_playing_anim_name = {};
}

void AppButton::OnPointerDown(PointerEvent&) {
    if (interactable) OnPointerDown();
}

void AppButton::OnPointerUp(PointerEvent&) {
    if (interactable) OnPointerUp();
}

void AppButton::OnPointerClick(PointerEvent&) {
    if (interactable) OnPointerClick();
}

void AppButton::OnPointerDown() {
    m_is_press = true;
    m_press_start_time = Clock::GetTime();
}

void AppButton::OnPointerUp() {
    m_is_press = false;
    m_press_start_time = 0;
}
