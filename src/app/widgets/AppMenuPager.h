#pragma once

#include <vector>

#include "engine/ui/controls/Slider.h"
#include "framework/object/vqScriptBase.h"

// Small parts of menus. None of them handles input: their menu registers their buttons in its own group.

class AppButton;
class AppButtonStyleComponent;
class Image;
namespace vqGui {
class AppTextComponent;
}

/// The page number of a paged list, between a previous and a next button. With one page it shows nothing.
class AppMenuPager : public vqScriptBase {
public:
    static void Describe(Fields<AppMenuPager>& fields);

    /// The normal group, and the priorities in it, under which the menu has registered the two buttons.
    void Initialize(int gp_pri, int prev_btn_pri, int next_btn_pri);

    /// Pages count from 1.
    void SetPage(int cur_page, int max_page);

    Ref<AppButton> GetPrevButton() const { return PREV_BUTTON; }
    Ref<AppButton> GetNextButton() const { return NEXT_BUTTON; }

private:
    void EnableButton(int priority, bool enable) const;

    Ref<AppButton> PREV_BUTTON;
    Ref<AppButton> NEXT_BUTTON;
    Ref<SceneObject> PAGE_OBJ_PARENT;
    Ref<vqGui::AppTextComponent> PAGE_TEXT;

    int m_gp_pri = 0;
    int m_prev_btn_pri = 0;
    int m_next_btn_pri = 0;
};

/// A strip of tabs, of which one is shown as selected.
class AppMenuTabControl : public vqScriptBase {
public:
    static void Describe(Fields<AppMenuTabControl>& fields);

    int GetTabCount() const { return static_cast<int>(BUTTON_STYLE.size()); }

    /// Null for an index outside the strip.
    Ref<SceneObject> GetTabObject(int index) const;

    /// An index outside the strip selects none.
    void SetActive(int select_index);

private:
    std::vector<Ref<AppButtonStyleComponent>> BUTTON_STYLE;
};

/// A slider that is dimmed while it is disabled.
class AppSlider : public Slider {
public:
    static constexpr float OPACITY = 1.0f;
    static constexpr float ALPHA = 0.5f;

    static void Describe(Fields<AppSlider>& fields);

protected:
    void OnActivate() override { SetImageAlpha(OPACITY); }
    void OnDeactivate() override { SetImageAlpha(ALPHA); }

private:
    void SetImageAlpha(float alpha);

    Ref<Image> BACK_GROUND_IMAGE;
    Ref<Image> INDICATOR_IMAGE;
    Ref<Image> KNOB_IMAGE;
};
