/*
 * Runs one list item's slide: the item rests fully visible with its animator off, can be made
 * transparent beforehand, and gets its animator switched on once its own delay has run out. A
 * waiting flag ties the start to the end test, so that a slide still waiting doesn't pass for a
 * finished one.
 */
#include "ui/table/AppSlideAnimationItemComponent.h"

#include "engine/Clock.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiComponent.h"
#include "framework/vqRoutine.h"

REGISTER_TYPE(AppSlideAnimationItemComponent);

void AppSlideAnimationItemComponent::Describe(Fields<AppSlideAnimationItemComponent>& fields) {
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("ANIMATOR_COM", &AppSlideAnimationItemComponent::ANIMATOR_COM);
    fields.Add("CANVAS_GROUP", &AppSlideAnimationItemComponent::CANVAS_GROUP);
    fields.Add("ROOT_OBJ", &AppSlideAnimationItemComponent::ROOT_OBJ);
    fields.Add("OFFSET_TIME", &AppSlideAnimationItemComponent::OFFSET_TIME);
}

void AppSlideAnimationItemComponent::OnActivate() {
    AppTableViewLayoutItem::OnActivate();
    if (ANIMATOR_COM) ANIMATOR_COM->SetEnabled(false);
    if (CANVAS_GROUP) CANVAS_GROUP->alpha = 1;
    if (ROOT_OBJ) ROOT_OBJ->SetLocalPosition(Vector3::ZERO);
}

void AppSlideAnimationItemComponent::InitAnimation() {
    if (CANVAS_GROUP) CANVAS_GROUP->alpha = 0;
}

void AppSlideAnimationItemComponent::PlayAnimation(std::string anim_name, float wait_time) {
    if (!ANIMATOR_COM) return;
    m_wait_animation = true;
    vqRoutine::Execution(WaitAndPlay(std::move(anim_name), wait_time));
}

// The time has to pass `wait_time`, not just reach it: with a wait of 0.1 and frames of 0.04 the
// clip begins on the third step, at 0.12.
Routine AppSlideAnimationItemComponent::WaitAndPlay(std::string anim_name, float wait_time) {
    // The first step is already a frame later.
    float timer = 0;
    while ((timer += Clock::GetDeltaTime()) <= wait_time) co_yield NextFrame;
    // The list may have dropped the item meanwhile.
    if (!IsAlive() || !ANIMATOR_COM) co_return;
    ANIMATOR_COM->SetEnabled(true);
    ANIMATOR_COM->Play(anim_name);
    m_wait_animation = false;
}

bool AppSlideAnimationItemComponent::IsEndAnimation() const {
    if (!ANIMATOR_COM) return true;
    // A normalized time of 1 is one full pass through the state.
    return !m_wait_animation && ANIMATOR_COM->GetNormalizedTime() >= 1;
}
