#include "battle/core/AppBattleTime.h"

#include "base/DateTime.h"
#include "framework/vqSpeedRate.h"
#include "net/realtime/AppNetContainer.h"

void AppBattleTime::Initialize(float time) {
    m_Time = 0;
    m_TimeMax = time;
    m_Update = false;
}

void AppBattleTime::Clear(float time) {
    m_Time = 0;
    m_TimeMax = time;
}

void AppBattleTime::Execution() {
    if (!m_Update) return;
    if (m_is_multi_battle) {
        // Taken afresh each frame, so that a correction of the server's clock moves ours with it, either way.
        const int64_t since_start = AppNetContainer::GetInstance().GetPresumedServerTickTime(false) - m_StartSetverTime;
        m_Time = static_cast<float>(since_start) / static_cast<float>(TimeSpan::TICKS_PER_SECOND);
    } else {
        m_Time += vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Anything);
    }
}
