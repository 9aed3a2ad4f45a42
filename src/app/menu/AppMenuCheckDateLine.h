#pragma once

#include "base/DateTime.h"

/// Notices that a new game day has begun, and then sends the player back to the title so that daily data are reloaded.
class AppMenuCheckDateLine {
public:
    /// Seconds between two checks that are not forced.
    static constexpr float UPDATE_TIME = 30;

    /// The present game day is the one that the player is in from now on.
    static void Initialize();
    static void ResetTimeForDayChange();

    /// Once true, it stays so until the next `Initialize`. With `is_popup` the player is told, once.
    static bool CheckDayChanged(bool is_force, bool is_popup);

    static bool IsInitialized() { return m_is_init; }
    static bool IsChanged() { return m_is_changed; }

private:
    static bool IsDayChanged();
    static void ShowMessage();

    static inline bool m_is_init = false;
    static inline bool m_is_changed = false;
    static inline bool m_is_show_mes = false;
    static inline float m_check_time = 0;
    static inline int m_day_origin_hour = 0;
    static inline DateTime m_time_for_day_change;
};
