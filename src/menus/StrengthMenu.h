#pragma once

#include <initializer_list>

#include "engine/scene/Ref.h"

class AppButton;
class Slider;

/// What the fighter's and the card's strengthening screens share: the buttons and the slider of their level picker,
/// and the search for the highest level that the player can pay for.
namespace StrengthMenu {

struct stButton {
    Ref<AppButton> button;
    int id = 0; ///< Its priority in the group, which the handler is told.
};

/// The level steps repeat, faster the longer they are held; the other buttons answer a tap or a long press. A null
/// button is left out.
void RegistButtons(int group, std::initializer_list<stButton> steps, std::initializer_list<stButton> others);

/// Sets the slider's range and value. The slider tells of the values it is given, which must not move the chosen
/// level again, so `quiet` is raised meanwhile.
void SetSlider(const Ref<Slider>& slider, bool& quiet, int min, int max, int value);

/// The highest level up to `cap` whose cost from `level` the player pays with `gold` and the materials owned;
/// `level` when not even the next one is, and 0 at the cap. `cost_of(level_up)` gives the cost of that many levels,
/// and `has_materials(cost)` whether the player owns what it takes.
template <class CostOf, class HasMaterials>
int GetPossibleMaxLevel(int level, int cap, int gold, CostOf cost_of, HasMaterials has_materials) {
    if (level >= cap) return 0;
    int best = level;
    for (int target = level + 1; target <= cap; ++target) {
        const auto cost = cost_of(target - level);
        if (gold < cost.m_total_need_gold || !has_materials(cost)) break;
        best = target;
    }
    return best;
}

} // namespace StrengthMenu
