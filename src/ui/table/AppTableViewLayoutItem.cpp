/*
 * Gives a table row's object its size, its clipped look and its stretch animation. The view that
 * owns the item drives it: it sets the index and size when the object takes a row, and passes on
 * the clip state. A stretch is set up by `StartStretch` and then advanced by repeated calls of
 * `UpdateStretch`, which calls back at the end.
 */
#include "ui/table/AppTableViewLayoutItem.h"

#include "engine/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiComponent.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/button/AppButtonStyleComponent.h"

REGISTER_TYPE(AppTableViewLayoutItem);

void AppTableViewLayoutItem::Describe(Fields<AppTableViewLayoutItem>& fields) {
    fields.Add("m_rect_transform", &AppTableViewLayoutItem::m_rect_transform);
    fields.Add("m_canvas_gp_list", &AppTableViewLayoutItem::m_canvas_gp_list);
    fields.Add("m_btn_style_list", &AppTableViewLayoutItem::m_btn_style_list);
    fields.Add("m_clip_allow_top", &AppTableViewLayoutItem::m_clip_allow_top);
    fields.Add("m_clip_allow_bottom", &AppTableViewLayoutItem::m_clip_allow_bottom);
}

Ref<RectTransform> AppTableViewLayoutItem::GetRectTransform() const {
    return m_rect_transform ? m_rect_transform : RectTransform::Of(GetSceneObject());
}

Vector2 AppTableViewLayoutItem::GetSize() {
    const Ref<RectTransform> rect = GetRectTransform();
    return rect ? rect->GetRect().Size() : Vector2::ZERO;
}

bool AppTableViewLayoutItem::SetSize(Vector2 size) {
    const Ref<RectTransform> rect = GetRectTransform();
    if (rect) rect->SetSizeDelta(size);
    return rect != nullptr;
}

bool AppTableViewLayoutItem::SetParent(Ref<Transform> parent) {
    const Ref<RectTransform> rect = GetRectTransform();
    if (!rect || !parent) return false;
    rect->SetParent(parent, false);
    return true;
}

void AppTableViewLayoutItem::SetIndex(int index, int max_index) {
    m_index = index;
    m_max_index = max_index;
}

void AppTableViewLayoutItem::UpdateClipStyle(bool state, float alpha) {
    m_is_clip = state;
    // The first group stands for the whole list: if it has the wanted alpha already, the others
    // are left alone. The groups should therefore not be faded one by one from elsewhere.
    if (!m_canvas_gp_list.empty() && m_canvas_gp_list.front() && m_canvas_gp_list.front()->alpha != alpha) {
        for (const Ref<CanvasGroup> group : m_canvas_gp_list) {
            if (group) group->alpha = alpha;
        }
    }

    for (const Ref<AppButtonStyleComponent> style : m_btn_style_list) {
        const Ref<AppButton> button = style ? style->GetButtonComponent() : nullptr;
        if (!button) continue;

        AppButtonEventManager& buttons = AppButtonEventManager::Instance();
        // A button should be active exactly when the item isn't clipped, so unequal values mean
        // that it is in order already. The animation is thus reset on a change, not on each call.
        if (buttons.IsActiveCheckButton(button->GetButtonGroupPriority(), button->GetButtonPriority()) != m_is_clip)
            continue;
        buttons.SetActiveCheckButton(button->GetButtonGroupPriority(), button->GetButtonPriority(), !m_is_clip);
        button->StartResetAnimation();
    }
}

bool AppTableViewLayoutItem::StartStretch(int axis, float time, float finish, OnEndStretch prg) {
    const Ref<RectTransform> rect = GetRectTransform();
    if (!rect) return false;

    // Both sizes start as the current one and differ in the chosen axis alone: an item of 200 by
    // 80 stretched to a width of 300 ends at 300 by 80. A call during a stretch starts over from
    // the size reached, and the earlier callback is dropped.
    m_stretch_base_size = m_stretch_finish_size = rect->GetSizeDelta();
    m_stretch_finish_size[axis] = finish;
    m_stretch_time = time;
    m_stretch_now_time = 0;
    m_on_end_stretch = std::move(prg);
    m_is_stretch = true;
    return true;
}

void AppTableViewLayoutItem::UpdateStretch() {
    const Ref<RectTransform> rect = GetRectTransform();
    if (!rect || !m_is_stretch) return;

    m_stretch_now_time += Clock::GetDeltaTime();
    // With a time of 0 this is false at once, so the division is never by zero and the item takes
    // its final size directly.
    if (m_stretch_now_time < m_stretch_time) {
        return rect->SetSizeDelta(
            LerpUnclamped(m_stretch_base_size, m_stretch_finish_size, m_stretch_now_time / m_stretch_time));
    }
    rect->SetSizeDelta(m_stretch_finish_size);
    m_is_stretch = false;
    // The callback is taken out and the stretch marked as ended before the call, so the callback
    // may start another stretch on this item.
    std::exchange(m_on_end_stretch, nullptr)(this);
}
