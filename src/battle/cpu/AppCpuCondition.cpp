/*
 * Looks up what a computer-controlled fighter may do in a two-level table, first by type and then
 * by pattern. Lookups by name return a reference into the table and fall back to a first entry on
 * a miss. The result alone doesn't show whether the name was found; the IsExist methods do.
 */
#include "battle/cpu/AppCpuCondition.h"

#include <algorithm>

REGISTER_TYPE(AppCpuConditionScriptable);

using AppCpu::stCpuConditionParam;
using AppCpu::stCpuConditionTypeInfo;

void stCpuConditionParam::Describe(Fields<stCpuConditionParam>& fields) {
    fields.Add("PatternName", &stCpuConditionParam::PatternName);
    fields.Add("ActionOpenFlag", &stCpuConditionParam::ActionOpenFlag);
    fields.Add("AirJump_Add", &stCpuConditionParam::AirJump_Add);
}

void stCpuConditionTypeInfo::Describe(Fields<stCpuConditionTypeInfo>& fields) {
    fields.Add("TypeName", &stCpuConditionTypeInfo::TypeName);
    fields.Add("ConditionPatternList", &stCpuConditionTypeInfo::ConditionPatternList);
}

bool stCpuConditionTypeInfo::IsExistParam(std::string_view name) const {
    return std::ranges::find(ConditionPatternList, name, &stCpuConditionParam::PatternName) !=
           ConditionPatternList.end();
}

const stCpuConditionParam& stCpuConditionTypeInfo::GetParam(std::string_view name) const {
    const auto found = std::ranges::find(ConditionPatternList, name, &stCpuConditionParam::PatternName);
    // The fallback reads entry 0 without a length check, which is why the list must not be empty.
    return found != ConditionPatternList.end() ? *found : ConditionPatternList[0];
}

void AppCpuConditionScriptable::Describe(Fields<AppCpuConditionScriptable>& fields) {
    fields.Add("TypeList", &AppCpuConditionScriptable::TypeList);
}

bool AppCpuConditionScriptable::IsExistType(std::string_view name) const {
    return std::ranges::find(TypeList, name, &stCpuConditionTypeInfo::TypeName) != TypeList.end();
}

bool AppCpuConditionScriptable::IsExistParam(int typeindex, int patternindex) const {
    // The type index is checked first, and the short circuit keeps a bad one from reaching
    // TypeList.
    return typeindex >= 0 && typeindex < TypeList.Length() && TypeList[typeindex].IsExistParam(patternindex);
}

const stCpuConditionTypeInfo& AppCpuConditionScriptable::GetInfo(std::string_view name) const {
    const auto found = std::ranges::find(TypeList, name, &stCpuConditionTypeInfo::TypeName);
    // An unknown type name silently takes the first type, so the order of the list matters.
    return found != TypeList.end() ? *found : TypeList[0];
}

const stCpuConditionParam& AppCpuConditionScriptable::GetParam(std::string_view paramname) const {
    for (const stCpuConditionTypeInfo& type : TypeList) {
        // The existence check can't be dropped: GetParam answers a miss with the type's first
        // pattern, so the search would end at the first type whatever the name. If several types
        // share a pattern name, the earliest type wins.
        if (type.IsExistParam(paramname)) return type.GetParam(paramname);
    }
    // Needs at least one type with at least one pattern.
    return TypeList[0].GetParam(0);
}
