#pragma once

#include "app/AppConst.h"

/// Turns the player's performance setting into a quality level.
namespace AppQualitySetting {

constexpr int SP_HIGH = 6;
constexpr int SP_MEDIUM = 7;
constexpr int SP_LOW = 8;

int GetQualityLevel();

/// Reads the settings file again, and applies what it says.
void ApplyQualitySetting();
void ApplyQualitySettingDirect(AppConst::ePerformanceType setting);

} // namespace AppQualitySetting
