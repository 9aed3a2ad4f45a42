#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Array.h"
#include "engine/scene/Fields.h"
#include "framework/util/vqUtillity.h"

namespace AppCpu {

/// One pattern of what a computer-controlled fighter may do: the actions it opens (bit 0 the step, bit 1 the hard
/// attack, bit 2 the special) and the air jumps it gains.
struct stCpuConditionParam {
    static void Describe(Fields<stCpuConditionParam>& fields);

    bool CheckActionOpenFlag(int open) const {
        return ((ActionOpenFlag >> (static_cast<unsigned>(open) % 32)) & 1) != 0;
    }

    std::string PatternName;
    int32_t ActionOpenFlag = 0;
    int32_t AirJump_Add = 0;
};

/// The patterns of one character type, one per level.
struct stCpuConditionTypeInfo {
    static void Describe(Fields<stCpuConditionTypeInfo>& fields);

    bool IsExistParam(int idx) const { return idx >= 0 && idx < ConditionPatternList.Length(); }
    bool IsExistParam(std::string_view name) const;
    /// The index must be valid.
    const AppCpu::stCpuConditionParam& GetParam(int idx) const { return ConditionPatternList[idx]; }
    /// The first pattern of that name, else the first of the list, which must not be empty.
    const AppCpu::stCpuConditionParam& GetParam(std::string_view name) const;

    std::string TypeName;
    Array<stCpuConditionParam> ConditionPatternList;
};

} // namespace AppCpu

/// What computer-controlled fighters may do, by character type and level, as it comes with the game data.
class AppCpuConditionScriptable : public vqScriptableBase {
public:
    static void Describe(Fields<AppCpuConditionScriptable>& fields);

    bool IsExistType(std::string_view name) const;
    bool IsExistParam(int typeindex, int patternindex) const;
    /// The index must be valid.
    const AppCpu::stCpuConditionTypeInfo& GetInfo(int typeindex) const { return TypeList[typeindex]; }
    /// The first type of that name, else the first type.
    const AppCpu::stCpuConditionTypeInfo& GetInfo(std::string_view name) const;
    const AppCpu::stCpuConditionParam& GetParam(int typeindex, int patternindex) const {
        return GetInfo(typeindex).GetParam(patternindex);
    }
    const AppCpu::stCpuConditionParam& GetParam(std::string_view typename_, std::string_view patternname) const {
        return GetInfo(typename_).GetParam(patternname);
    }
    /// The first pattern of that name in any type, else the first pattern of the first type.
    const AppCpu::stCpuConditionParam& GetParam(std::string_view paramname) const;

    Array<AppCpu::stCpuConditionTypeInfo> TypeList;
};
