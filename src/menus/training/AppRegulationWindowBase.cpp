/*
 * Implements the rows of choices over the one rules record in AppMenuStatusInfo. CreateButtons has
 * to run before the rows are styled, because it sets the group that StyleRow addresses. A press
 * then writes its rule through the reference from Rules and styles the row from what was written.
 */
#include "menus/training/AppRegulationWindowBase.h"

#include "engine/scene/Fields.h"
#include "menus/MenuButtons.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"

namespace {

using eItemRule = AppDataConst::eItemRule;

} // namespace

void AppRegulationWindowBase::Describe(Fields<AppRegulationWindowBase>& fields) {
    using W = AppRegulationWindowBase;
    fields.Inherit<AppPopupBase>();
    fields.Add("TIME_60", &W::TIME_60);
    fields.Add("TIME_120", &W::TIME_120);
    fields.Add("TIME_180", &W::TIME_180);
    fields.Add("ITEM_YES", &W::ITEM_YES);
    fields.Add("ITEM_NO", &W::ITEM_NO);
    fields.Add("DECISION", &W::DECISION);
    fields.Add("CANCEL", &W::CANCEL);
}

AppRegulationWindowBase::stBattleRuleInfo& AppRegulationWindowBase::Rules() {
    return AppMenuStatusInfo::Instance().m_battle_info.rule_info;
}

void AppRegulationWindowBase::CreateButtons(int group, int count, AppButtonEvent::OnSelect on_select) {
    m_button_group = group;
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // Drops a group left from an earlier opening, so the new handler replaces the old one.
    hub.DeleteGroup(group);
    hub.CreateGroup(group, std::move(on_select));
    for (int id = 0; id < count; ++id) {
        if (const auto button = Button(id)) hub.RegistButton(group, id, button->GetSceneObject());
    }
}

void AppRegulationWindowBase::StyleRow(int first, int count, int chosen) const {
    for (int i = 0; i < count; ++i) {
        // The whole row is checked before the first button is styled, so it can't end up half
        // changed.
        if (!Button(first + i)) return;
    }
    for (int i = 0; i < count; ++i) StyleChoiceButton(m_button_group, first + i, i == chosen);
}

void AppRegulationWindowBase::StyleItemRow(int yes) const {
    StyleRow(yes, 2, Rules().item_rate_type != eItemRule::None ? 0 : 1);
}

bool AppRegulationWindowBase::ChooseItems(int yes, int id) {
    if (id != yes && id != yes + 1) return false;
    // The on button writes Rule1 even when another rule than None was in force, so pressing it can
    // change the rule though the row looks the same.
    Rules().item_rate_type = id == yes ? eItemRule::Rule1 : eItemRule::None;
    StyleItemRow(yes);
    return true;
}
