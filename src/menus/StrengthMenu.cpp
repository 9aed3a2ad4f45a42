/*
 * Registers the level picker's buttons and sets its slider without the change handler taking the
 * update for the player's own move. Null buttons and a null slider are passed over.
 */
#include "menus/StrengthMenu.h"

#include <utility>

#include "engine/ui/controls/Slider.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"

namespace StrengthMenu {

namespace {

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

} // namespace

void RegistButtons(int group, std::initializer_list<stButton> steps, std::initializer_list<stButton> others) {
    auto& buttons = AppButtonEventManager::Instance();
    for (const auto& [button, id] : steps) {
        if (!button) continue;
        buttons.RegistButton({group,
                              {.btn_pri = id,
                               .button = button->GetSceneObject(),
                               .act_type = AppButtonEvent::eButtonActionType::State,
                               .is_key_repeat = true,
                               .repeatType = AppButtonEvent::RepeatType::ACCELERATE}});
    }
    for (const auto& [button, id] : others) {
        if (!button) continue;
        buttons.RegistButton(group, id, button->GetSceneObject(), AppButtonEvent::eButtonActionType::Button,
                             LONG_PRESS_TIME, LONG_PRESS_BLUR);
    }
}

void SetSlider(const Ref<Slider>& slider, bool& quiet, int min, int max, int value) {
    if (!slider) return;
    // The old flag is put back at the end instead of false, so a call made while quiet is already
    // true leaves it true for the outer caller. Both setters run under it, since either may report
    // a value.
    const bool was = std::exchange(quiet, true);
    slider->SetRange(static_cast<float>(min), static_cast<float>(max));
    slider->SetValue(static_cast<float>(value));
    quiet = was;
}

} // namespace StrengthMenu
