/*
 * Sets the look of a pager, a tab strip and a slider. The pager reaches its buttons through the
 * button hub by group and priority, so Initialize has to come before SetPage; the tabs are styled
 * directly through their components. The pager skips the whole update if a piece is missing, while
 * tabs and slider pass over the missing piece and update the rest.
 */
#include "app/widgets/AppMenuPager.h"

#include "base/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuPager);
REGISTER_TYPE(AppMenuTabControl);
REGISTER_TYPE(AppSlider);

namespace {

constexpr int TEXT_PAGE_OF_PAGES = 3901;

AppButtonStyleComponent::eButtonMode PositiveIf(bool condition) {
    return condition ? AppButtonStyleComponent::eButtonMode::Positive : AppButtonStyleComponent::eButtonMode::Negative;
}

} // namespace

void AppMenuPager::Describe(Fields<AppMenuPager>& fields) {
    fields.Add("PREV_BUTTON", &AppMenuPager::PREV_BUTTON);
    fields.Add("NEXT_BUTTON", &AppMenuPager::NEXT_BUTTON);
    fields.Add("PAGE_OBJ_PARENT", &AppMenuPager::PAGE_OBJ_PARENT);
    fields.Add("PAGE_TEXT", &AppMenuPager::PAGE_TEXT);
}

void AppMenuPager::Initialize(int gp_pri, int prev_btn_pri, int next_btn_pri) {
    m_gp_pri = gp_pri;
    m_prev_btn_pri = prev_btn_pri;
    m_next_btn_pri = next_btn_pri;
}

void AppMenuPager::SetPage(int cur_page, int max_page) {
    if (!PREV_BUTTON || !NEXT_BUTTON || !PAGE_OBJ_PARENT || !PAGE_TEXT) return;

    const bool has_pages = max_page > 1;
    PREV_BUTTON->GetSceneObject()->SetActive(has_pages);
    NEXT_BUTTON->GetSceneObject()->SetActive(has_pages);
    PAGE_OBJ_PARENT->SetActive(has_pages);
    if (has_pages) {
        // On page 1 of 3, next is enabled and previous isn't; on page 3 of 3 it is the other way
        // round. With one page both are hidden, so their state is left as it was.
        EnableButton(m_next_btn_pri, cur_page != max_page);
        EnableButton(m_prev_btn_pri, cur_page != 1);
    }
    PAGE_TEXT->SetText(Format(AppLocalize::GetMsg(TEXT_PAGE_OF_PAGES), cur_page, max_page));
}

void AppMenuPager::EnableButton(int priority, bool enable) const {
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnableRate(
        false, m_gp_pri, priority, PositiveIf(enable), enable, true, true, true);
}

void AppMenuTabControl::Describe(Fields<AppMenuTabControl>& fields) {
    fields.Add("BUTTON_STYLE", &AppMenuTabControl::BUTTON_STYLE);
}

Ref<SceneObject> AppMenuTabControl::GetTabObject(int index) const {
    // The range is tested first, so the element is read only for an index that exists. An empty
    // slot in the strip also gives null.
    const bool exists = index >= 0 && index < GetTabCount() && BUTTON_STYLE[index];
    return exists ? BUTTON_STYLE[index]->GetSceneObject() : nullptr;
}

void AppMenuTabControl::SetActive(int select_index) {
    for (int i = 0; i < GetTabCount(); ++i) {
        // Every tab present is restyled, not just the two that change, so the earlier selection
        // needn't be remembered.
        if (BUTTON_STYLE[i]) BUTTON_STYLE[i]->SetStyleButtonModeRate(PositiveIf(i == select_index), true, true, true);
    }
}

void AppSlider::Describe(Fields<AppSlider>& fields) {
    fields.Inherit<Slider>();
    fields.Add("BACK_GROUND_IMAGE", &AppSlider::BACK_GROUND_IMAGE);
    fields.Add("INDICATOR_IMAGE", &AppSlider::INDICATOR_IMAGE);
    fields.Add("KNOB_IMAGE", &AppSlider::KNOB_IMAGE);
}

void AppSlider::SetImageAlpha(float alpha) {
    for (const Ref<Image> image : {BACK_GROUND_IMAGE, INDICATOR_IMAGE, KNOB_IMAGE}) {
        // Only the alpha is written, so the image keeps its tint.
        if (image) image->color.a = alpha;
    }
}
