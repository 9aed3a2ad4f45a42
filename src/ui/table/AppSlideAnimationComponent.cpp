/*
 * Runs the in and out animations of a table's items and locks input meanwhile. Both starts go
 * through Begin, which plays the table's clip, stores the callback and its argument, locks input
 * and sets the state; then the items are started with their order. OnFrame polls until clip and
 * items have ended, unlocks, and calls the callback of that direction. Both directions share the
 * argument and the state, so a new start replaces those of a running one.
 */
#include "ui/table/AppSlideAnimationComponent.h"

#include <cstdlib>

#include "app/AppApplicationManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiComponent.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/table/AppSlideAnimationItemComponent.h"
#include "ui/table/AppTableViewLayout.h"

REGISTER_TYPE(AppSlideAnimationComponent);

void AppSlideAnimationComponent::Describe(Fields<AppSlideAnimationComponent>& fields) {
    fields.Add("TABLE_VIEW_LAYOUT", &AppSlideAnimationComponent::TABLE_VIEW_LAYOUT);
    fields.Add("TABLE_VIEW_LAYOUT_ANIMATION", &AppSlideAnimationComponent::TABLE_VIEW_LAYOUT_ANIMATION);
    fields.Add("CANVAS_GROUP", &AppSlideAnimationComponent::CANVAS_GROUP);
}

void AppSlideAnimationComponent::Initialize() {
    if (CANVAS_GROUP) CANVAS_GROUP->alpha = 0;
}

auto AppSlideAnimationComponent::GetActiveItems() const -> std::vector<ActiveItem> {
    std::vector<ActiveItem> items;
    if (!TABLE_VIEW_LAYOUT) return items;
    for (int i = 0; i < TABLE_VIEW_LAYOUT->GetTableViewItemLength(); ++i) {
        // Items of another type give null here and are skipped. The stored position is the index
        // in the table, so it still counts the skipped ones.
        const auto item = TABLE_VIEW_LAYOUT->GetItemComponent(i).As<AppSlideAnimationItemComponent>();
        if (item && item->GetSceneObject()->IsActive()) items.push_back({i, item});
    }
    return items;
}

void AppSlideAnimationComponent::StartInAnimation(OnEndAnimation end_callback, std::any obj) {
    // Without a table nothing is started or locked, and the callback is not called.
    if (!TABLE_VIEW_LAYOUT) return;
    Begin("FadeIn", eAnimationState::WaitInAnimation, std::move(end_callback), std::move(obj));
    int order = 0;
    // The order has no gaps: if positions 0, 2 and 3 are active, they get 0, 1 and 2.
    for (const ActiveItem& active : GetActiveItems()) active.item->StartInAnimation(order++);
}

void AppSlideAnimationComponent::StartOutAnimation(OnEndAnimation end_callback, std::any obj, int focus_index) {
    if (!TABLE_VIEW_LAYOUT) return;
    Begin("FadeOut", eAnimationState::WaitOutAnimation, std::move(end_callback), std::move(obj));
    int order = 0;
    // With a focus, the order is the distance from it: a focus_index of 2 gives positions 0 to 4
    // the orders 2, 1, 0, 1 and 2, so neighbours on both sides share one. A negative index counts
    // through the active items instead.
    for (const ActiveItem& active : GetActiveItems())
        active.item->StartOutAnimation(focus_index < 0 ? order++ : std::abs(active.position - focus_index));
}

void AppSlideAnimationComponent::Begin(const char* clip, eAnimationState state, OnEndAnimation end_callback,
                                       std::any obj) {
    if (TABLE_VIEW_LAYOUT_ANIMATION) TABLE_VIEW_LAYOUT_ANIMATION->Play(clip);
    (state == eAnimationState::WaitInAnimation ? m_end_in_anim_callback : m_end_out_anim_callback) =
        std::move(end_callback);
    m_obj = std::move(obj);
    // The filter's id is on or off, not counted, so after two starts in a row a single hide in
    // OnFrame is enough.
    SetFilter(true);
    m_animation_state = state;
}

bool AppSlideAnimationComponent::IsItemEndAnimation() const {
    if (!TABLE_VIEW_LAYOUT) return false;
    // The clip has to end as well as the items. If no item is active, the clip alone decides, so
    // an empty table still gets its callback.
    if (TABLE_VIEW_LAYOUT_ANIMATION && TABLE_VIEW_LAYOUT_ANIMATION->IsPlaying()) return false;
    for (const ActiveItem& active : GetActiveItems()) {
        if (!active.item->IsEndAnimation()) return false;
    }
    return true;
}

void AppSlideAnimationComponent::SetFilter(bool enable) {
    if (enable) {
        AppFilterControl::ShowFrontFilter(AppFilterControl::eFilterType::Clear,
                                          AppFilterControl::eFrontFilterFlgID::ChangeMenu);
    } else {
        AppFilterControl::HideFrontFilter(AppFilterControl::eFrontFilterFlgID::ChangeMenu);
    }
    // The back key does not go through the touch filter, so it is switched separately, together
    // with the return button and the table.
    AppMenuReturnButton::Enable(!enable);
    AppApplicationManager::SetActiveBackKey(!enable);
    if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->SetEnabled(!enable);
}

void AppSlideAnimationComponent::OnFrame() {
    if (m_animation_state == eAnimationState::None || !IsItemEndAnimation()) return;

    // Unlocking and resetting the state come before the callback, so that it can start the next
    // animation. The other way round, these lines would undo the lock and the state that Begin had
    // just set.
    SetFilter(false);
    const eAnimationState ended = std::exchange(m_animation_state, eAnimationState::None);
    // A copy, because a start from within the callback may assign the member that it came from.
    const OnEndAnimation callback =
        ended == eAnimationState::WaitInAnimation ? m_end_in_anim_callback : m_end_out_anim_callback;
    // The argument is taken out before the call, so one that the callback stores through Begin is
    // kept.
    callback(std::exchange(m_obj, {}));
}
