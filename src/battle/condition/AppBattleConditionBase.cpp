/*
 * Copies a kind's numbers into the condition and steps its clock. The end is merely flagged here:
 * whoever owns the condition polls IsEnd and removes it.
 */
#include "battle/condition/AppBattleConditionBase.h"

#include "battle/condition/AppBattleConditionParamList.h"

void AppBattleConditionBase::Initialize(int uid, int id, int teamId, int memberId, float time_rate) {
    m_Unique = uid;
    m_TeamId = teamId;
    m_MemberId = memberId;
    m_Timer = std::make_unique<AppTimer>();
    m_IsEnd = false;

    // Get throws or returns a record, never null. An unknown id yields the `None` record, so GetId
    // then answers 0, not the id asked for.
    m_Param.Copy(*AppBattleConditionParamList::Get(id));

    m_Timer->Initialize(vqSpeedRate::eType::Player);
    m_Timer->SetEndTime(m_Param.time * time_rate, 0);
    // A duration of -1 leaves the clock stopped: Execution skips it and m_IsEnd stays false. A
    // duration of 0 still runs and ends.
    m_Timer->SetExec(m_Param.time >= 0);

    OnInitialize();
}

void AppBattleConditionBase::Execution() {
    if (m_Timer && m_Timer->IsExec()) {
        m_Timer->Execution(1);
        m_IsEnd = m_Timer->IsEnd();
    }
    OnExecution();
}

void AppBattleConditionBase::Dispose() {
    if (m_Timer) m_Timer->Dispose();
    m_Timer.reset();
}

void AppBattleConditionBase::SetServerEndTime(int64_t ticks) {
    if (m_Timer) m_Timer->SetServerEndTime(ticks);
}
