#pragma once

#include <array>

/// Scales time by group, so that slowing one side, or everything, takes only a change of rate.
class vqSpeedRate {
public:
    enum class eType { Player, Enemy, UI, Anything, All, Max };

    /// Sets every rate to 1.
    static void Initialize() { m_rates.fill(1); }

    static void SetRate(eType type, float rate);

    /// The group's rate times that of `All`; so for `All` its square.
    static float GetRate(eType type);

    /// With `correction`, a frame counts as no longer than one at the target frame rate.
    static float GetDeltaTime(eType type, bool correction = false);

    /// Turns a factor per frame into the one for this frame.
    static float GetFpsRate(float rate, eType type);

private:
    static float Scale(float value, eType type);

    static inline std::array<float, static_cast<int>(eType::Max)> m_rates = {1, 1, 1, 1, 1};
};
