#pragma once

#include <cstdint>

#include "framework/vqBase.h"

/// The battle clock: how long the battle has run, against its limit. A networked battle reads the realtime server's
/// clock, so that every client shows the same time; any other runs on scaled frame time, so that slow motion and hit
/// stops slow it too.
class AppBattleTime : public vqBase {
public:
    static constexpr float DEFAULT_FRAME_RATE = 30.0f;
    static constexpr float DEFAULT_TIME_MAX = 120.0f;

    /// Stopped, at 0. The battle manager knows when it makes the clock whether the battle is networked.
    explicit AppBattleTime(float time, bool is_multi_battle = false) : m_is_multi_battle(is_multi_battle) {
        Initialize(time);
    }

    /// At 0 with this limit, stopped.
    void Initialize(float time);

    /// At 0 with this limit; it goes on running if it ran.
    void Clear(float time);
    void Clear() { m_Time = 0; }

    /// One frame of battle.
    void Execution();

    void SetUpdate(bool update) { m_Update = update; }
    bool IsUpdate() const { return m_Update; }

    /// The server's time, in ticks of 100 ns, at which a networked battle's clock stood at 0.
    void SetStartServerTime(int64_t t) { m_StartSetverTime = t; }

    bool IsEnd() const { return m_Time >= m_TimeMax; }

    /// What is left: negative once the limit is passed.
    float GetTime() const { return m_TimeMax - m_Time; }
    float GetTimeMax() const { return m_TimeMax; }
    float GetElapsedTime() const { return m_Time; }
    int GetTimeFrame() const { return static_cast<int>(m_Time * DEFAULT_FRAME_RATE); }
    int GetTimeMaxFrame() const { return static_cast<int>(m_TimeMax * DEFAULT_FRAME_RATE); }

private:
    float m_Time = 0;
    float m_TimeMax = 0;
    bool m_Update = false;
    int64_t m_StartSetverTime = 0;
    bool m_is_multi_battle;
};
