#include "battle/cpu/AppCpuLevel.h"

#include <algorithm>
#include <cstddef>

namespace AppCpu {

void Const::SetLevelRates(std::span<const AppCpuLavelRate> rates) {
    const std::size_t num = std::min<std::size_t>(rates.size(), LEVEL_COLUMN_NUM);
    for (std::size_t col = 0; col < num; ++col) {
        const AppCpuLavelRate& rate = rates[col];
        CPU_LEVEL_RATE_ACTIVE[col] = rate.active_rate;
        CPU_LEVEL_RATE_TIME[col] = rate.time_rate;
        CPU_LEVEL_RECOVERY_INTERVAL_MIN[col] = rate.recovery_tm_min;
        CPU_LEVEL_RECOVERY_INTERVAL_MAX[col] = rate.recovery_tm_max;
        CPU_LV_ITEM_RECV_RATE[col] = rate.item_recovery;
    }
}

} // namespace AppCpu
