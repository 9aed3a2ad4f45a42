/*
 * Lays out the order buttons of the fighter screens' sort window and words the chosen order. The
 * window class overrides one step of its base and matches its fixed slots against the condition
 * flags in the settings; the second class keeps no state and turns a condition and a direction
 * into localized text.
 */
#include "menus/character/AppMenuCharacterListFilterWindow.h"

#include "base/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButton.h"

REGISTER_TYPE(AppMenuCharacterSortFilterWindow);

using AppMenuConst::eConditionType;
using AppMenuConst::eSortType;

namespace {

constexpr int TEXT_FILTER = 1617;

} // namespace

void AppMenuCharacterSortFilterWindow::Describe(Fields<AppMenuCharacterSortFilterWindow>& fields) {
    fields.Inherit<AppMenuSortFilterWindow>();
}

void AppMenuCharacterSortFilterWindow::CreateConditionButtonArea() {
    if (CONDITION_BTN_LIST.empty()) return;
    for (const Ref<AppButton>& button : CONDITION_BTN_LIST) {
        if (button) button->GetSceneObject()->SetActive(false);
    }
    // Slots and buttons pair up by index and the loop ends with the shorter of the two, so surplus
    // buttons stay hidden by the pass above.
    for (size_t slot = 0; slot < std::size(CONDITION_SLOTS) && slot < CONDITION_BTN_LIST.size(); ++slot) {
        const eConditionType condition = CONDITION_SLOTS[slot];
        const Ref<AppButton>& button = CONDITION_BTN_LIST[slot];
        // A condition numbered 3 tests 1 << 3 = 8: flags of 27 contain it and the button shows,
        // while a condition numbered 2 tests 4 and stays hidden.
        if (!button || !(m_setting_info_temp.condition_button_flag & (1 << ToInt(condition)))) continue;
        button->GetSceneObject()->SetActive(true);
        (*m_condition_button_list)[condition] = button->GetSceneObject();
    }
}

std::string AppMenuCharacterListFilterWindow::GetConditionTypeString(eConditionType condition) {
    switch (condition) {
        case eConditionType::Get: return AppLocalize::GetMsg(1603);
        case eConditionType::Level: return AppLocalize::GetMsg(1604);
        case eConditionType::Rare: return AppLocalize::GetMsg(1608);
        case eConditionType::Attack: return AppLocalize::GetMsg(1605);
        case eConditionType::Defence: return AppLocalize::GetMsg(1606);
        case eConditionType::LimitBreak: return AppLocalize::GetMsg(1609);
        // A condition without text here yields an empty string, which GetFilterString still puts
        // into its pattern.
        default: return {};
    }
}

std::string AppMenuCharacterListFilterWindow::GetSortTypeString(eSortType sort) {
    switch (sort) {
        case eSortType::Up: return AppLocalize::GetMsg(2504);
        case eSortType::Down: return AppLocalize::GetMsg(2505);
        default: return {};
    }
}

std::string AppMenuCharacterListFilterWindow::GetFilterString(eConditionType condition, eSortType sort) {
    return Format(AppLocalize::GetMsg(TEXT_FILTER), GetConditionTypeString(condition), GetSortTypeString(sort));
}
