/*
 * Steps a value linearly by the unscaled time since the previous step, then snaps it onto the
 * target and goes inactive once it arrives or passes.
 */
#include "sound/library/AudioParamUpdater.h"

#include "engine/Clock.h"

namespace Vexa {

void AudioParamUpdater::SetParam(float start, float target, float move_time, bool is_low) {
    if (start == target || (is_low && m_target < target)) return;
    m_active = true;
    m_target = target;
    m_current = start;
    m_per_second = move_time > 0 ? (target - start) / move_time : 0;
    UpdateStart();
}

float AudioParamUpdater::Update() {
    if (!m_active) return m_current;
    m_current += m_per_second * (Clock::GetUnscaledTime() - m_prev_time);
    UpdateStart();

    // Distance left times rate is positive only while both point the same way. Falling to 0 at -2
    // per second, a value of -0.1 gives 0.1 * -2, so the move ends.
    const bool is_short_of_target = (m_target - m_current) * m_per_second > 0;
    if (!is_short_of_target) Clear(m_target);
    return m_current;
}

bool AudioParamUpdater::Apply(float& value) {
    if (!m_active) return false;
    value = Update();
    return true;
}

void AudioParamUpdater::Clear(float value) {
    m_target = m_current = value;
    m_active = false;
}

void AudioParamUpdater::UpdateStart() {
    m_prev_time = Clock::GetUnscaledTime();
}

} // namespace Vexa
