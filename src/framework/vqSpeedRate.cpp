/*
 * Multiplies times and factors by a group's rate and the overall rate, which are shared by the
 * whole program.
 */
#include "framework/vqSpeedRate.h"

#include <algorithm>
#include <cmath>

#include "base/Enum.h"
#include "framework/vqEngine.h"

using vqEngine::vqApplication;
using vqEngine::vqTime;

void vqSpeedRate::SetRate(eType type, float rate) {
    m_rates.at(ToInt(type)) = rate;
}

float vqSpeedRate::GetRate(eType type) {
    return Scale(1, type);
}

float vqSpeedRate::GetDeltaTime(eType type, bool correction) {
    const float delta = vqTime::GetDeltaTime();
    return Scale(correction ? std::min(delta, vqApplication::GetTargetFrameRate_R()) : delta, type);
}

float vqSpeedRate::GetFpsRate(float rate, eType type) {
    return Scale(std::pow(rate, 1 / (vqTime::GetDeltaTime() * float(vqApplication::GetTargetFrameRate()))), type);
}

float vqSpeedRate::Scale(float value, eType type) {
    // With `Enemy` at 0.5 and `All` at 0.5, a value of 1 becomes 0.25. `at` throws for a type
    // outside the array, such as `Max`.
    return value * m_rates.at(ToInt(type)) * m_rates[ToInt(eType::All)];
}
