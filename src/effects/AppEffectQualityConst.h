#pragma once

#include "app/AppConst.h"
#include "framework/vqBase.h"

/// What each effect quality gives up: whole frames of work, points of trails and particles.
class AppEffectQualityConst : public vqBase {
public:
    static constexpr int NO_UPDATE_INTERVAL_MID = 10;
    static constexpr int NO_UPDATE_INTERVAL_LOW = 5;
    static constexpr int MAX_TRAIL_COMPLETION_MID = 7;
    static constexpr int MAX_TRAIL_COMPLETION_LOW = 4;
    static constexpr float EMITTER_REDUCTION_RATE_MID = 0.6f;
    static constexpr float EMITTER_REDUCTION_RATE_LOW = 0.3f;
    static constexpr float RESOLUTION_RATE_LOW = 0.5f;

    /// In force until the quality setting first chooses one; it counts as `High` everywhere.
    static constexpr AppConst::ePerformanceType PERFORMANCE_NONE = static_cast<AppConst::ePerformanceType>(-1);
};
