/*
 * Keeps the current quality level and passes the performance type on to the effect manager. The
 * level stays SP_HIGH until a setting is applied.
 */
#include "app/AppQualitySetting.h"

#include "effects/AppEffectManager.h"
#include "storage/AppLocalSetting.h"

using AppConst::ePerformanceType;

namespace {

int s_quality_level = AppQualitySetting::SP_HIGH;

} // namespace

int AppQualitySetting::GetQualityLevel() {
    return s_quality_level;
}

void AppQualitySetting::ApplyQualitySetting() {
    AppLocalSetting::GetInstance().LoadLocalSetting();
    ApplyQualitySettingDirect(static_cast<ePerformanceType>(AppLocalSetting::GetPerformanceType()));
}

void AppQualitySetting::ApplyQualitySettingDirect(ePerformanceType setting) {
    // A value that is neither Low nor Medium, even an unknown number from the settings, ends as
    // SP_HIGH.
    s_quality_level = setting == ePerformanceType::Low      ? SP_LOW
                      : setting == ePerformanceType::Medium ? SP_MEDIUM
                                                            : SP_HIGH;
    if (AppEffectManager::GetPerformanceType() != setting) AppEffectManager::SetPerformanceType(setting);
}
