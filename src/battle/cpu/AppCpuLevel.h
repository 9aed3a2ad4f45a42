#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/scene/Fields.h"

namespace AppCpu {

/// How strong a computer opponent is. Levels compare as numbers, so `AutoMode` counts as stronger than `VeryHard`.
enum class eLevel { None, VeryEasy, Easy, Normal, Hard, VeryHard, AutoMode, Max = VeryHard };

/// The level rates of one column as the common parameter asset gives them.
struct AppCpuLavelRate {
    static void Describe(Fields<AppCpuLavelRate>& fields);
    void Clear() { *this = AppCpuLavelRate(); }
    void Copy(const AppCpuLavelRate& src) { *this = src; }

    float active_rate = 1;
    float time_rate = 1;
    float recovery_tm_min = 0.9f;
    float recovery_tm_max = 1.8f;
    float item_recovery = 0.8f;
    /// Read from the asset but not used: the cut-in pacing always keeps its built-in tables.
    float cut_in_chk_tm_min = 2.5f;
    float cut_in_chk_tm_max = 5;
    float cut_in_chk_per = 1;
};

/// The CPU-wide numbers. The per-level tables hold one entry per column, `VeryEasy` to `VeryHard`.
struct Const {
    static constexpr int LEVEL_COLUMN_NUM = 5;
    using LevelTable = std::array<float, LEVEL_COLUMN_NUM>;

    /// Multiplies chances and counts.
    static inline LevelTable CPU_LEVEL_RATE_ACTIVE{0.4f, 0.6f, 1, 1.8f, 2.5f};
    /// Multiplies waits and delays.
    static inline LevelTable CPU_LEVEL_RATE_TIME{2, 1.5f, 1, 0.6f, 0.4f};
    static inline LevelTable CPU_LEVEL_RECOVERY_INTERVAL_MIN{2.5f, 1.8f, 1, 0.6f, 0.2f};
    static inline LevelTable CPU_LEVEL_RECOVERY_INTERVAL_MAX{3, 2.2f, 1.5f, 0.9f, 0.5f};
    /// Seconds between attack presses in a combo.
    static inline LevelTable CPU_LEVEL_COMBO_INTERVAL{0.12f, 0.12f, 0.09f, 0.06f, 0.03f};
    static inline LevelTable CPU_LV_ITEM_RECV_RATE{0.8f, 0.8f, 0.8f, 0.8f, 0.8f};
    /// The pause after a cut-in look that found nothing.
    static inline LevelTable CPU_LV_CUT_IN_TIME_MIN{5, 4, 3, 2.2f, 1.2f};
    static inline LevelTable CPU_LV_CUT_IN_TIME_MAX{7, 6, 4.5f, 3.5f, 1.8f};
    /// The cut-in percent, over 100.
    static inline LevelTable CPU_LV_CUT_IN_PERCENT{0.5f, 0.7f, 0.85f, 1, 1};

    /// The radius of the sphere that tests whether a fighter stands in a danger area.
    static constexpr float CHECK_WARN_AREA_RADIUS = 1.5f;
    /// How many frames of its present movement the danger prediction looks ahead of a fighter.
    static constexpr int32_t CHECK_WARN_AREA_FUTURE_FRAME = 10;

    /// Overwrites, column by column, the tables that the common parameter asset tunes. Columns that `rates` lacks
    /// keep what they hold. The game's later battles play with these, one whose asset fails to load too; its end
    /// gives the tables their built-in values back.
    static void SetLevelRates(std::span<const AppCpuLavelRate> rates);
};

} // namespace AppCpu
