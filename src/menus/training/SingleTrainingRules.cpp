/*
 * Moves the solo rules between local settings and the shared hand-over state. InitRuleParam must
 * run before the rules are shown or edited, and SaveRuleParam afterwards, since edits to the
 * shared state alone are not kept. Enumerations are stored as plain numbers and cast back on
 * reading.
 */
#include "menus/training/SingleTrainingRules.h"

#include "app/menu/AppMenuStatusInfo.h"
#include "storage/AppLocalSetting.h"

namespace SingleTrainingRules {

// Stock and sudden death are among the rules not read here, so they keep their present values.
void InitRuleParam() {
    AppMenuStatusInfo::stBattleRuleInfo& rules = AppMenuStatusInfo::Instance().m_battle_info.rule_info;
    rules.rule = static_cast<AppDataConst::eBtlRule>(AppLocalSetting::GetSingleRule());
    rules.cpu = static_cast<AppMenuConst::eCPUMode>(AppLocalSetting::GetSingleCpuType());
    rules.time = AppLocalSetting::GetSingleBattleTime();
    rules.life = static_cast<AppMenuConst::eLifeMode>(AppLocalSetting::GetSingleLifeType());
    rules.item_rate_type = static_cast<AppDataConst::eItemRule>(AppLocalSetting::GetSingleItemType());
    rules.is_gimmick = AppLocalSetting::GetSingleGimmickType();
}

void SaveRuleParam() {
    const AppMenuStatusInfo::stBattleRuleInfo& rules = AppMenuStatusInfo::Instance().m_battle_info.rule_info;
    AppLocalSetting::SetSingleRule(ToInt(rules.rule));
    AppLocalSetting::SetSingleCpuType(ToInt(rules.cpu));
    AppLocalSetting::SetSingleBattleTime(rules.time);
    AppLocalSetting::SetSingleLifeType(ToInt(rules.life));
    AppLocalSetting::SetSingleItemType(ToInt(rules.item_rate_type));
    AppLocalSetting::SetSingleGimmickType(rules.is_gimmick);
    // One write after the setters stores all six values together.
    AppLocalSetting::GetInstance().SaveLocalSetting();
}

} // namespace SingleTrainingRules
