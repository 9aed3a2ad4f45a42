/*
 * Carries a task's changes of phase: calls such as Pause only record flags and a status, and the
 * manager's next pass ends the old phase and sets up the new one. The numbered states of
 * vqObjectTaskExtend switch at once instead.
 */
#include "framework/task/vqObjectTask.h"

#include "framework/task/vqObjectTaskManager.h"

// The id, priority and links stay as they are, since RegistTask writes them afresh.
void vqObjectTask::Clean() {
    m_flg.Clear();
    SetAutoDeleteFlg(true);
    m_pause_level = 0;
    m_speed_type = vqSpeedRate::eType::Anything;
    m_now_status = m_old_status = eTaskStatus::Load;
}

void vqObjectTask::LoadInitializeProcess() {
    m_flg.On(eTaskFlg::HasLoadInitialized);
    if (!GetHasLoadProcess()) LoadCompleted();
}

void vqObjectTask::SetStatus(eTaskStatus status) {
    // Of two changes between passes, the phase that has to be ended is the one before the first.
    if (!HasStatusChanged()) m_old_status = m_now_status;
    // Pause and Resume between two passes leave Normal as both statuses, so the normal phase is
    // ended and set up again.
    m_now_status = status;
    m_flg.On(eTaskFlg::HasStatusChanged);
}

void vqObjectTask::LoadCompleted() {
    m_flg.On(eTaskFlg::HasLoaded);
    SetStatus(IsPause() ? eTaskStatus::Pause : eTaskStatus::Normal);
}

void vqObjectTask::Pause() {
    m_flg.On(eTaskFlg::IsPause);
    if (HasLoaded()) SetStatus(eTaskStatus::Pause);
}

void vqObjectTask::Resume() {
    m_flg.Off(eTaskFlg::IsPause);
    if (HasLoaded()) SetStatus(eTaskStatus::Normal);
}

bool vqObjectTask::UnRegistFromManager() {
    return vqObjectTaskManager::GetInstance().UnRegist(m_task_id);
}

void vqObjectTaskExtend::SetState(int state) {
    // The old state must get its Terminate before SetFunc replaces the function.
    m_func(eStateMsg::Terminate);
    SetFunc(state);
    if (m_func) StateInitialize();
}

void vqObjectTaskExtend::SetPauseState(int state) {
    m_pause_func(eStateMsg::Terminate);
    SetPauseFunc(state);
    if (m_pause_func) StatePauseInitialize();
}

void vqObjectTaskExtend::StateInitialize() {
    ParamInitialize();
    m_func(eStateMsg::Initialize);
}

void vqObjectTaskExtend::StatePauseInitialize() {
    ParamPauseInitialize();
    m_pause_func(eStateMsg::Initialize);
}
