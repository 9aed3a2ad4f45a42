#pragma once

#include <algorithm>
#include <span>

#include "app/menu/AppMenuStatusInfo.h"
#include "ui/dialog/AppPopupBase.h"

class AppButton;

/// What every rules window of a lobby is made of: rows of choices over the hand-over state's rules, in which the
/// button of the value in force is Positive and the others Negative and a press writes its value at once; the time,
/// item, decision and cancel buttons that each such window has; and the rules as the window found them, which a cancel
/// puts back.
class AppRegulationWindowBase : public AppPopupBase {
public:
    using stBattleRuleInfo = AppMenuStatusInfo::stBattleRuleInfo;

    /// A row of choices: the id of its first button, the rule that it sets and the values of its buttons in order.
    template <typename T>
    struct stChoiceRow {
        int first;
        T stBattleRuleInfo::* rule;
        std::span<const T> values;
    };

    static void Describe(Fields<AppRegulationWindowBase>& fields);

    /// The rules when the window was shown.
    const stBattleRuleInfo& GetBeforeRule() const { return m_before_rule; }

protected:
    static stBattleRuleInfo& Rules();

    /// The window's button of that id; null for one that the window lacks.
    virtual Ref<AppButton> Button(int id) const = 0;

    void KeepBeforeRule() { m_before_rule = Rules(); }
    void RestoreBeforeRule() { Rules() = m_before_rule; }

    /// Makes the group anew with that handler: ids 0 to `count` - 1, each button that the window has.
    void CreateButtons(int group, int count, AppButtonEvent::OnSelect on_select);

    /// Styles the rows, and the two buttons of the items from `items_yes`: on there and off after it, where any item
    /// rule but none counts as on. A value that none of a row's buttons stands for leaves the whole row Negative.
    template <typename... T>
    void StyleRows(int items_yes, const stChoiceRow<T>&... rows) const {
        (StyleRow(rows), ...);
        StyleItemRow(items_yes);
    }

    /// When `id` is one of the buttons of the rows or of the items: its value into the rules, and its row styled anew.
    template <typename... T>
    bool Choose(int id, int items_yes, const stChoiceRow<T>&... rows) {
        return (Choose(rows, id) || ...) || ChooseItems(items_yes, id);
    }

    Ref<AppButton> TIME_60;
    Ref<AppButton> TIME_120;
    Ref<AppButton> TIME_180;
    Ref<AppButton> ITEM_YES;
    Ref<AppButton> ITEM_NO;
    Ref<AppButton> DECISION;
    Ref<AppButton> CANCEL;

    stBattleRuleInfo m_before_rule;

private:
    static constexpr int NONE = -1;

    template <typename T>
    void StyleRow(const stChoiceRow<T>& row) const {
        const auto found = std::ranges::find(row.values, Rules().*row.rule);
        StyleRow(row.first, std::ssize(row.values),
                 found == row.values.end() ? NONE : static_cast<int>(found - row.values.begin()));
    }

    template <typename T>
    bool Choose(const stChoiceRow<T>& row, int id) {
        const int index = id - row.first;
        if (index < 0 || index >= std::ssize(row.values)) return false;
        Rules().*row.rule = row.values[index];
        StyleRow(row);
        return true;
    }

    void StyleItemRow(int yes) const;
    bool ChooseItems(int yes, int id);

    /// Of the buttons `first` to `first` + `count` - 1, the one at `chosen` is Positive and the others Negative. A row
    /// that misses a button is left as it is.
    void StyleRow(int first, int count, int chosen) const;

    int m_button_group = NONE;
};
