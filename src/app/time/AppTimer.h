#pragma once

#include <cstdint>

#include "base/DateTime.h"
#include "framework/vqBase.h"
#include "framework/vqSpeedRate.h"

/// A timer that its owner advances. It counts up or down in scaled game time, or waits for a moment of the server's.
class AppTimer : public vqBase {
public:
    static constexpr float NO_END = -1;

    /// Running, and counting up from 0 without an end.
    void Initialize(vqSpeedRate::eType speed_rate);
    void Execution(float update_rate);

    /// Back to counting up from 0. The ends stay.
    void Clear(bool is_exec);

    float GetTime() const { return m_Time; }
    void SetTime(float fTime) { m_Time = fTime; }
    void AddTime(float fTime) { m_Time += fTime; }

    /// Counting up has ended `ex` seconds before it reaches `fEnd`.
    void SetEndTime(float fEnd, float ex);
    float GetEndTime() const { return m_End; }

    /// From now on the timer doesn't count, but jumps to its end once the server's clock has passed these ticks.
    void SetServerEndTime(int64_t endtime);
    int64_t GetServerEndTime() const { return m_Server_EndTime; }
    DateTime GetServerEndTime_DataTime() const { return DateTime(m_Server_EndTime); }

    /// A negative `time` keeps the present one.
    void SetCountType(bool is_up, float time);

    void SetExec(bool is_exec) { m_IsExec = is_exec; }
    bool IsExec() const { return m_IsExec; }

    /// Counting up without an end, it has always ended.
    bool IsEnd() const;

private:
    float m_Time = 0;
    float m_End = NO_END;
    float m_Exceed = 0;
    bool m_IsCountUp = true;
    bool m_IsExec = false;
    int64_t m_Server_EndTime = 0;
    vqSpeedRate::eType m_SpeedReteType{};
};
