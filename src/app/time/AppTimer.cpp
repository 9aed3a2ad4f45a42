/*
 * Advances one time value per call to Execution, and tells by IsEnd whether it has arrived. A
 * non-zero server end time switches both methods over: counting stops, and m_Time serves as a mere
 * flag that is set to m_End.
 */
#include "app/time/AppTimer.h"

#include <algorithm>
#include <limits>

#include "app/AppMenuHelper.h"

void AppTimer::Initialize(vqSpeedRate::eType speed_rate) {
    Clear(true);
    SetEndTime(NO_END, 0);
    m_Server_EndTime = 0;
    m_SpeedReteType = speed_rate;
}

void AppTimer::Execution(float update_rate) {
    if (!m_IsExec) return;

    if (m_Server_EndTime != 0) {
        if (AppMenuHelper::GetServerNow() > GetServerEndTime_DataTime()) m_Time = m_End;
        return;
    }

    const float step = vqSpeedRate::GetDeltaTime(m_SpeedReteType) * update_rate;
    if (!m_IsCountUp) {
        m_Time = std::max(m_Time - step, 0.0f);
    } else if (m_Time < std::numeric_limits<float>::max()) {
        m_Time += step;
        if (m_End >= 0) m_Time = std::min(m_Time, m_End);
    }
}

void AppTimer::Clear(bool is_exec) {
    m_Time = 0;
    m_IsCountUp = true;
    m_IsExec = is_exec;
}

void AppTimer::SetEndTime(float fEnd, float ex) {
    m_End = fEnd;
    m_Exceed = ex;
}

void AppTimer::SetServerEndTime(int64_t endtime) {
    m_Server_EndTime = endtime;
    m_Time = 0;
}

void AppTimer::SetCountType(bool is_up, float time) {
    m_IsCountUp = is_up;
    if (time >= 0) m_Time = time;
}

bool AppTimer::IsEnd() const {
    // The exact comparison works because Execution copies m_End. With NO_END the time goes from 0
    // to -1.
    if (m_Server_EndTime != 0) return m_Time == m_End;
    // With an end of 10 and an `ex` of 2, counting up has ended from 8 on.
    return m_IsCountUp ? m_End <= m_Time + m_Exceed : m_Time <= 0;
}
