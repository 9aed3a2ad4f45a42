/*
 * Registers the fields of the rule rows and of their three-list asset by name, and answers level
 * and row lookups on them. Levels are kept as bits in one byte, set in groups but tested singly.
 * Row lookups return null or a pointer into the asset's own arrays, so a result is good only while
 * those arrays stay unchanged.
 */
#include "battle/cpu/AppCpuParam.h"

#include <algorithm>

REGISTER_TYPE(AppCpuParamListScriptable);

// A new member needs its own line here to be registered; the names repeat the members' spelling
// exactly.
void AppCpuParam::Describe(Fields<AppCpuParam>& fields) {
    fields.Add("id", &AppCpuParam::id);
    fields.Add("my_rank", &AppCpuParam::my_rank);
    fields.Add("my_life_under", &AppCpuParam::my_life_under);
    fields.Add("my_life_over", &AppCpuParam::my_life_over);
    fields.Add("my_condtion", &AppCpuParam::my_condtion);
    fields.Add("my_stock", &AppCpuParam::my_stock);
    fields.Add("my_stock_over", &AppCpuParam::my_stock_over);
    fields.Add("my_level", &AppCpuParam::my_level);
    fields.Add("ta_rank", &AppCpuParam::ta_rank);
    fields.Add("ta_score", &AppCpuParam::ta_score);
    fields.Add("ta_score_over", &AppCpuParam::ta_score_over);
    fields.Add("ta_dist_dir", &AppCpuParam::ta_dist_dir);
    fields.Add("ta_dist_widht", &AppCpuParam::ta_dist_widht);
    fields.Add("ta_action", &AppCpuParam::ta_action);
    fields.Add("ta_life_under", &AppCpuParam::ta_life_under);
    fields.Add("ta_life_over", &AppCpuParam::ta_life_over);
    fields.Add("ta_condtion", &AppCpuParam::ta_condtion);
    fields.Add("ta_stock", &AppCpuParam::ta_stock);
    fields.Add("ta_stock_over", &AppCpuParam::ta_stock_over);
    fields.Add("time", &AppCpuParam::time);
    fields.Add("percent", &AppCpuParam::percent);
    fields.Add("action", &AppCpuParam::action);
    fields.Add("act_count", &AppCpuParam::act_count);
    fields.Add("act_time", &AppCpuParam::act_time);
    fields.Add("wait_count", &AppCpuParam::wait_count);
    fields.Add("wait_time", &AppCpuParam::wait_time);
    fields.Add("next_action", &AppCpuParam::next_action);
}

bool AppCpuParam::CheckMyLevel(AppCpu::eLevel lv) const {
    // The modulo keeps the shift within 32 bits; a level from 8 to 31 finds no bit in the one-byte
    // mask and answers false.
    return ((my_level >> (static_cast<unsigned>(lv) % 32)) & 1) != 0;
}

void AppCpuParam::SetMyLevel(AppCpu::eLevel lv, bool sw) {
    using AppCpu::eLevel;
    uint8_t mask = 0;
    switch (lv) {
        case eLevel::VeryEasy:
        case eLevel::Easy: mask = 0b110; break;
        case eLevel::Normal: mask = 0b1000; break;
        case eLevel::Hard:
        case eLevel::VeryHard:
        case eLevel::AutoMode: mask = 0b1110000; break;
        case eLevel::None: return;
    }
    // Only the group's bits change: switching Hard on in a row with 0b1000 gives 0b1111000, and
    // switching Normal off after that leaves 0b1110000.
    my_level = sw ? static_cast<uint8_t>(my_level | mask) : static_cast<uint8_t>(my_level & ~mask);
}

void AppCpuParamListScriptable::Describe(Fields<AppCpuParamListScriptable>& fields) {
    fields.Add("m_ParamList", &AppCpuParamListScriptable::m_ParamList);
    fields.Add("m_NextList", &AppCpuParamListScriptable::m_NextList);
    fields.Add("m_CutInList", &AppCpuParamListScriptable::m_CutInList);
}

const AppCpuParam* AppCpuParamListScriptable::GetId(int id) const {
    // When two lists share an id, the earlier list hides the later one; chaining avoids this by
    // calling GetNextId directly.
    if (const AppCpuParam* row = GetParamId(id)) return row;
    if (const AppCpuParam* row = GeCutInId(id)) return row;
    return GetNextId(id);
}

const AppCpuParam* AppCpuParamListScriptable::At(const Array<AppCpuParam>& list, int idx) {
    return idx >= 0 && idx < list.Length() ? &list[idx] : nullptr;
}

const AppCpuParam* AppCpuParamListScriptable::Find(const Array<AppCpuParam>& list, int id) {
    const auto found = std::ranges::find(list, id, &AppCpuParam::id);
    return found != list.end() ? &*found : nullptr;
}
