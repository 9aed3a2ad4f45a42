/*
 * Carries the battle rules between three places: local settings, the menus' shared hand-over state
 * and the settings of a network room. InitRuleParam fills the shared rules, and SaveRuleParam
 * stores them again after they were edited. MakeRoomSetting only builds a changed copy of the
 * room's settings and sends nothing itself.
 */
#include "menus/training/MultiTrainingRules.h"

#include "net/realtime/AppNetContainer.h"
#include "storage/AppLocalSetting.h"

namespace MultiTrainingRules {

using Info = AppMenuStatusInfo;

// Sudden death is not among the values read, so that flag keeps what the shared state already
// holds.
void InitRuleParam() {
    Info::stBattleRuleInfo& rules = Info::Instance().m_battle_info.rule_info;
    rules.rule = static_cast<AppDataConst::eBtlRule>(AppLocalSetting::GetMultiRule());
    rules.member_num = AppLocalSetting::GetMultiBattleMemberNum();
    rules.time = AppLocalSetting::GetMultiBattleTime();
    rules.item_rate_type = static_cast<AppDataConst::eItemRule>(AppLocalSetting::GetMultiItemType());
    rules.is_gimmick = AppLocalSetting::GetMultiGimmickType();
    rules.is_open = AppLocalSetting::GetMultiPublicFlag();
}

void SaveRuleParam() {
    const Info::stBattleRuleInfo& rules = Info::Instance().m_battle_info.rule_info;
    AppLocalSetting::SetMultiRule(ToInt(rules.rule));
    AppLocalSetting::SetMultiBattleMemberNum(rules.member_num);
    AppLocalSetting::SetMultiBattleTime(rules.time);
    AppLocalSetting::SetMultiItemType(ToInt(rules.item_rate_type));
    AppLocalSetting::SetMultiGimmickType(rules.is_gimmick);
    AppLocalSetting::SetMultiPublicFlag(rules.is_open);
    // The setters come first and the file is written once, with all six values in it.
    AppLocalSetting::GetInstance().SaveLocalSetting();
}

AppParamRoomSetting MakeRoomSetting(const Info::stBattleRuleInfo& rules) {
    AppParamRoomSetting setting;
    // The copy has to come first: it brings the settings not named below, and the assignments then
    // replace the room's own rules.
    setting.CopyFrom(AppNetContainer::GetInstance().GetParamRoomSetting());
    setting.m_btl_rule = rules.rule;
    setting.m_btl_duration_sec = rules.time;
    setting.m_item_rule = rules.item_rate_type;
    setting.m_gimmick_rule = Info::ConvMenuIsGimmickToGimmickRule(rules.is_gimmick);
    setting.m_sudden_death_flg = Info::ConvMenuIsSuddenDeathToSuddenDeathFlg(rules.is_sudden_death);
    setting.m_public_rule = Info::ConvMenuIsOpenToPublicRule(rules.is_open);
    return setting;
}

} // namespace MultiTrainingRules
