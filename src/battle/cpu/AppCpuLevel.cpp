/*
 * Lets the common parameter asset overwrite five of the per-level tables in Const, which are
 * global and shared by all computer opponents. A copy of the built-in values is taken at program
 * start. SetLevelRates arranges for that copy to be written back at teardown before it changes a
 * table.
 */
#include "battle/cpu/AppCpuLevel.h"

#include <algorithm>
#include <cstddef>

#include "base/Singleton.h"

namespace AppCpu {

namespace {

/// The tables that the common parameter asset tunes, as the game starts with them.
struct TunedTables {
    Const::LevelTable active = Const::CPU_LEVEL_RATE_ACTIVE;
    Const::LevelTable time = Const::CPU_LEVEL_RATE_TIME;
    Const::LevelTable recovery_min = Const::CPU_LEVEL_RECOVERY_INTERVAL_MIN;
    Const::LevelTable recovery_max = Const::CPU_LEVEL_RECOVERY_INTERVAL_MAX;
    Const::LevelTable item_recovery = Const::CPU_LV_ITEM_RECV_RATE;
};
// Has to be filled before the first SetLevelRates, or it would preserve tuned values as built-in
// ones.
const TunedTables BUILT_IN;

// Must cover the same tables as SetLevelRates; one left out here would carry its tuned values past
// the teardown.
void RestoreBuiltInRates() {
    Const::CPU_LEVEL_RATE_ACTIVE = BUILT_IN.active;
    Const::CPU_LEVEL_RATE_TIME = BUILT_IN.time;
    Const::CPU_LEVEL_RECOVERY_INTERVAL_MIN = BUILT_IN.recovery_min;
    Const::CPU_LEVEL_RECOVERY_INTERVAL_MAX = BUILT_IN.recovery_max;
    Const::CPU_LV_ITEM_RECV_RATE = BUILT_IN.item_recovery;
}

} // namespace

void AppCpuLavelRate::Describe(Fields<AppCpuLavelRate>& fields) {
    fields.Add("active_rate", &AppCpuLavelRate::active_rate);
    fields.Add("time_rate", &AppCpuLavelRate::time_rate);
    fields.Add("recovery_tm_min", &AppCpuLavelRate::recovery_tm_min);
    fields.Add("recovery_tm_max", &AppCpuLavelRate::recovery_tm_max);
    fields.Add("item_recovery", &AppCpuLavelRate::item_recovery);
    fields.Add("cut_in_chk_tm_min", &AppCpuLavelRate::cut_in_chk_tm_min);
    fields.Add("cut_in_chk_tm_max", &AppCpuLavelRate::cut_in_chk_tm_max);
    fields.Add("cut_in_chk_per", &AppCpuLavelRate::cut_in_chk_per);
}

void Const::SetLevelRates(std::span<const AppCpuLavelRate> rates) {
    // Extra rates are ignored and missing ones leave their columns alone: three rates overwrite
    // VeryEasy to Normal and keep Hard and VeryHard.
    const std::size_t num = std::min<std::size_t>(rates.size(), LEVEL_COLUMN_NUM);
    // An empty span changes nothing, so it asks for no restore.
    if (num > 0) AtTearDownOnce<&RestoreBuiltInRates>();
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
