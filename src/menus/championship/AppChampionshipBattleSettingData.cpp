/*
 * Turns the battle setting's JSON text into the computer teams, their fighters and each fighter's
 * support cards. InitData empties the list first, so a second call replaces the teams instead of
 * adding to them.
 */
#include "menus/championship/AppChampionshipBattleSettingData.h"

#include "schema/AppDataUtil.h"

using AppDataUtil::GetIntValue;

namespace {

AppChampionshipBattleSettingData::stCPUData ReadFighter(const Json& cpu) {
    AppChampionshipBattleSettingData::stCPUData fighter{GetIntValue(cpu, "cpu_id"), GetIntValue(cpu, "cpu_lv"),
                                                        GetIntValue(cpu, "cpu_mode")};
    for (const Json& card : cpu["support_card_list"].Items()) {
        fighter.m_support_card_data_list.push_back(
            {GetIntValue(card, "support_card_id"), GetIntValue(card, "support_card_lv")});
    }
    return fighter;
}

} // namespace

void AppChampionshipBattleSettingData::InitData(std::string_view btl_setting) {
    m_tag_data_list.clear();
    const Json setting = Json::Parse(btl_setting).value_or(nullptr);
    for (const Json& tag : setting["tag_list"].Items()) {
        // The reference holds for the whole pass because m_tag_data_list grows only here, at the
        // start of the next one.
        stTagData& team = m_tag_data_list.emplace_back();
        team.m_team_id = GetIntValue(tag, "cpu_team_id");
        for (const Json& cpu : tag["cpu_list"].Items()) team.m_cpu_data_list.push_back(ReadFighter(cpu));
    }
}
