#pragma once

#include <string>
#include <string_view>

#include "base/Delegate.h"
#include "framework/vqFlag.h"
#include "framework/vqSpeedRate.h"

/// Work for every frame, which vqObjectTaskManager runs in order of priority. A task is in its load, normal or pause
/// phase, and each phase has a set-up, three steps per frame and an end. An override of a set-up or an end calls the
/// base.
class vqObjectTask : public vqBase {
public:
    enum class eTaskStatus { Wait, Load, Normal, Pause };

    static constexpr int DEFAULT_TASK_ID = -1;
    static constexpr int DEFAULT_PROORITY = -1;

    vqObjectTask() { vqObjectTask::Clean(); }

    virtual void Initialize() { m_flg.On(eTaskFlg::HasInitialized); }

    /// Back to the state of a new task, so that it can be registered again.
    virtual void Clean();

    /// A task that was registered with a load process calls `LoadCompleted` itself.
    virtual void LoadInitializeProcess();
    virtual void PreLoadExecution() {}
    virtual void LoadExecution() {}
    virtual void PostLoadExecution() {}
    virtual void LoadTerminateProcess() { m_flg.On(eTaskFlg::HasLoadTerminated); }

    /// It runs again after every pause.
    virtual void InitializeProcess() { m_flg.On(eTaskFlg::HasNormalInitialized); }
    virtual void PreExecution() {}
    virtual void Execution() {}
    virtual void PostExecution() {}
    virtual void TerminateProcess() { m_flg.Off(eTaskFlg::HasNormalInitialized); }

    virtual void PauseInitializeProcess() { m_flg.On(eTaskFlg::HasPauseInitialized); }
    virtual void PrePauseExecution() {}
    virtual void PauseExecution() {}
    virtual void PostPauseExecution() {}
    virtual void PauseTerminateProcess() { m_flg.Off(eTaskFlg::HasPauseInitialized); }

    // The frame calls none of these.
    virtual void ApplicationSleepProcess() {}
    virtual void ApplicationBecomeProcess() {}
    virtual void DebugPreLoadExecution() {}
    virtual void DebugLoadExecution() {}
    virtual void DebugPostLoadExecution() {}
    virtual void DebugPreExecution() {}
    virtual void DebugExecution() {}
    virtual void DebugPostExecution() {}
    virtual void DebugPrePauseExecution() {}
    virtual void DebugPauseExecution() {}
    virtual void DebugPostPauseExecution() {}

    void SetStatus(eTaskStatus status);
    void StatusChangeProcessFinished() { m_flg.Off(eTaskFlg::HasStatusChanged); }
    void LoadCompleted();

    /// A task that is loading goes on with that, and is paused once it has loaded.
    void Pause();
    void Resume();

    bool UnRegistFromManager();

    /// Whether `UnRegistAll` takes it.
    bool GetAutoDeleteFlg() const { return m_flg.Check(eTaskFlg::AutoDelete); }
    void SetAutoDeleteFlg(bool flag) { m_flg.Set(eTaskFlg::AutoDelete, flag); }
    bool GetHasLoadProcess() const { return m_flg.Check(eTaskFlg::HasLoadProcess); }
    void SetHasLoadProcess(bool flag) { m_flg.Set(eTaskFlg::HasLoadProcess, flag); }

    bool HasInitialized() const { return m_flg.Check(eTaskFlg::HasInitialized); }
    bool HasLoaded() const { return m_flg.Check(eTaskFlg::HasLoaded); }
    bool HasLoadInitialized() const { return m_flg.Check(eTaskFlg::HasLoadInitialized); }
    bool HasLoadTerminated() const { return m_flg.Check(eTaskFlg::HasLoadTerminated); }
    bool IsPause() const { return m_flg.Check(eTaskFlg::IsPause); }
    bool HasPauseInitialized() const { return m_flg.Check(eTaskFlg::HasPauseInitialized); }
    bool HasNormalInitialized() const { return m_flg.Check(eTaskFlg::HasNormalInitialized); }
    bool HasStatusChanged() const { return m_flg.Check(eTaskFlg::HasStatusChanged); }

    eTaskStatus GetNowStatus() const { return m_now_status; }
    eTaskStatus GetOldStatus() const { return m_old_status; }

    int GetTaskId() const { return m_task_id; }
    void SetTaskId(int id) { m_task_id = id; }
    int GetPrevTaskId() const { return m_prev_task_id; }
    void SetPrevTaskId(int id) { m_prev_task_id = id; }
    int GetNextTaskId() const { return m_next_task_id; }
    void SetNextTaskId(int id) { m_next_task_id = id; }
    int GetPriority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }

    /// It keeps running while the manager's pause level is at most this.
    int GetPauseLv() const { return m_pause_level; }
    void SetPauseLv(int level) { m_pause_level = level; }
    vqSpeedRate::eType GetSpeedType() const { return m_speed_type; }
    void SetSpeedType(vqSpeedRate::eType type) { m_speed_type = type; }

    /// Names are not kept.
    std::string GetTaskName() const { return {}; }
    void SetTaskName(std::string_view /*name*/) {}

private:
    enum class eTaskFlg {
        AutoDelete,
        HasLoadProcess,
        HasStatusChanged,
        HasInitialized,
        HasLoaded,
        HasLoadInitialized,
        HasLoadTerminated,
        IsPause,
        HasPauseInitialized,
        HasNormalInitialized
    };

    int m_task_id = DEFAULT_TASK_ID;
    int m_priority = DEFAULT_PROORITY;
    int m_next_task_id = DEFAULT_TASK_ID;
    int m_prev_task_id = DEFAULT_TASK_ID;
    vqFlag m_flg;
    int m_pause_level = 0;
    vqSpeedRate::eType m_speed_type = vqSpeedRate::eType::Anything;
    eTaskStatus m_now_status = eTaskStatus::Load;
    eTaskStatus m_old_status = eTaskStatus::Load;
};

/// A task with numbered states, each a function that is told which step it is. The pause phase has states of its own.
class vqObjectTaskExtend : public vqObjectTask {
public:
    enum class eStateMsg { Initialize, PreExecution, Execution, PostExecution, Terminate };

    using StateFunc = Delegate<void(eStateMsg)>;
    using StatePauseFunc = StateFunc;

    void Dispose() override { m_func = m_pause_func = nullptr; }

    void PreExecution() override { m_func(eStateMsg::PreExecution); }
    void Execution() override { m_func(eStateMsg::Execution); }
    void PostExecution() override { m_func(eStateMsg::PostExecution); }
    void PrePauseExecution() override { m_pause_func(eStateMsg::PreExecution); }
    void PauseExecution() override { m_pause_func(eStateMsg::Execution); }
    void PostPauseExecution() override { m_pause_func(eStateMsg::PostExecution); }

    virtual void SetState(int state);
    virtual void SetPauseState(int state);

protected:
    virtual void ParamInitialize() {}
    virtual void StateInitialize();

    /// Sets `m_func` for that state.
    virtual void SetFunc(int /*state*/) {}

    virtual void ParamPauseInitialize() {}
    virtual void StatePauseInitialize();
    virtual void SetPauseFunc(int /*state*/) {}

    StateFunc m_func;
    StatePauseFunc m_pause_func;
};
