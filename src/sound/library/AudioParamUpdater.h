#pragma once

namespace Vexa {

/// Moves a number to a target at an even pace, in unscaled time. Every fade and timed change is one.
class AudioParamUpdater {
public:
    /// Starts a move, unless `start` is the target already, or `is_low` is set and the last target was lower.
    /// A move without time lands at the next step.
    void SetParam(float start, float target, float move_time, bool is_low = false);

    /// Takes a step, and gives the value.
    float Update();

    /// Steps `value` if a move is running, and tells whether one was.
    bool Apply(float& value);

    /// Ends the move, with `value` as both value and target.
    void Clear(float value = 0);

    /// The time since the last step is not to count.
    void UpdateStart();

    bool IsActive() const { return m_active; }

private:
    float m_target = 1;
    float m_current = 1;
    float m_per_second = 0; ///< 0 for a jump.
    float m_prev_time = 0;
    bool m_active = false;
};

} // namespace Vexa
