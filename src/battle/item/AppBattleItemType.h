#pragma once

#include <cstdint>

/// The kinds of battle item, which are also the numbers of their models: ITM00 is the small HP recovery.
enum class AppBattleItemType : int32_t {
    HpRecoveryS,
    HpRecoveryL,
    DamageS,
    DamageL,
    SpRecoveryS,
    SpRecoveryL,
    Shield,
    CharChange,
    None,
    MaxNum
};
