#pragma once

#include <string>

#include "app/AppMenuConst.h"
#include "menus/supportcard/AppMenuSortFilterWindow.h"

/// The sort and filter window of the fighter screens. Its order buttons stand in fixed places: obtained, level,
/// attack and defence, each shown only where the list offers it.
class AppMenuCharacterSortFilterWindow : public AppMenuSortFilterWindow {
public:
    static constexpr AppMenuConst::eConditionType CONDITION_SLOTS[] = {
        AppMenuConst::eConditionType::Get,
        AppMenuConst::eConditionType::Level,
        AppMenuConst::eConditionType::Attack,
        AppMenuConst::eConditionType::Defence,
    };

    static void Describe(Fields<AppMenuCharacterSortFilterWindow>& fields);

protected:
    void CreateConditionButtonArea() override;
};

/// What the fighter screens say of an order.
class AppMenuCharacterListFilterWindow {
public:
    static std::string GetConditionTypeString(AppMenuConst::eConditionType condition);
    static std::string GetSortTypeString(AppMenuConst::eSortType sort);
    /// The condition and the direction, as a filter button shows them.
    static std::string GetFilterString(AppMenuConst::eConditionType condition, AppMenuConst::eSortType sort);
};
