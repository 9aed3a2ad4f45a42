/*
 * Keeps a list of named spawn rules and hands them out by index or name. A failed name lookup
 * gives -1, which IsEnableParam refuses, so GetParam falls back to Default. m_data_num has to
 * follow the list's size, as Add and Clear make it do.
 */
#include "battle/item/AppBattleItemRateScriptable.h"

#include "engine/scene/Fields.h"

REGISTER_TYPE(AppBattleItemRateScriptable);

const AppBattleItemRateScriptable::stBattelItemRate AppBattleItemRateScriptable::Default{"Default"};

void AppBattleItemRateScriptable::stBattelItemRate::Describe(Fields<stBattelItemRate>& fields) {
    fields.Add("m_name", &stBattelItemRate::m_name);
    fields.Add("m_first_time", &stBattelItemRate::m_first_time);
    fields.Add("m_interval_time", &stBattelItemRate::m_interval_time);
    fields.Add("m_appear_time", &stBattelItemRate::m_appear_time);
    fields.Add("m_rate", &stBattelItemRate::m_rate);
}

void AppBattleItemRateScriptable::Describe(Fields<AppBattleItemRateScriptable>& fields) {
    fields.Add("m_data_num", &AppBattleItemRateScriptable::m_data_num);
    fields.Add("m_rate_data", &AppBattleItemRateScriptable::m_rate_data);
}

// Names are not forced to be unique; the first match wins.
int AppBattleItemRateScriptable::GetParamIndex(std::string_view name) const {
    for (size_t i = 0; i < m_rate_data.size(); ++i) {
        if (m_rate_data[i].m_name == name) return static_cast<int>(i);
    }
    return -1;
}

// Both the count and the list limit the index: with a count of 2 and three rules, index 2 is
// refused.
bool AppBattleItemRateScriptable::IsEnableParam(int index) const {
    return !m_rate_data.empty() && index >= 0 && index < m_data_num && index < static_cast<int>(m_rate_data.size());
}

AppBattleItemRateScriptable::stBattelItemRate AppBattleItemRateScriptable::GetParam(int index) const {
    return IsEnableParam(index) ? m_rate_data[static_cast<size_t>(index)] : Default;
}

void AppBattleItemRateScriptable::Clear() {
    m_rate_data.clear();
    m_data_num = 0;
}

int AppBattleItemRateScriptable::Add() {
    // Repeated calls add rules of the same name, so only the returned index tells them apart.
    m_rate_data.emplace_back("New Data");
    m_data_num = static_cast<int>(m_rate_data.size());
    return m_data_num - 1;
}

void AppBattleItemRateScriptable::Copy(const AppBattleItemRateScriptable& param) {
    // Clearing comes first, so a refused copy leaves no rules behind.
    Clear();
    if (param.m_data_num != static_cast<int>(param.m_rate_data.size())) return;
    m_rate_data = param.m_rate_data;
    m_data_num = param.m_data_num;
}
