#pragma once

#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/task/vqObjectTask.h"

/// Runs the registered tasks in ascending priority, and among equals in the order of registering. It holds each from
/// its registration until the frame after it was unregistered, when it disposes of it.
class vqObjectTaskManager : public vqBase {
public:
    enum class eExectionType { Pre, Main, Post, DebugPre, DebugMain, DebugPost };

    static constexpr int DEFAULT_TASK_MAX_COUNT = 400;
    static constexpr int FIRST_TASK_ID = 0;
    static constexpr int LAST_TASK_ID = 1;
    static constexpr int FIRST_TASK_PRIORITY = 0;
    static constexpr int LAST_TASK_PRIORITY = std::numeric_limits<int>::max();
    static constexpr int ERROR = -1;
    static constexpr int PREV_TASK_NONE = -1;
    static constexpr int NEXT_TASK_NONE = -1;
    static constexpr int NOT_PAUSE = 0;

    static vqObjectTaskManager& GetInstance();

    void OnConstructed() override { Initialize(); }
    void Initialize();

    /// The task's id, or ERROR. An id is its slot's number plus a multiple of the number of slots that grows with each
    /// tenant, so that an old id never reaches a newer task.
    int RegistTask(std::shared_ptr<vqObjectTask> task, int priority, bool has_load_process = false,
                   std::string_view task_name = {});
    int RegistTask(vqObjectTask* task, int priority, bool has_load_process = false, std::string_view task_name = {}) {
        return RegistTask(SharedFrom(task), priority, has_load_process, task_name);
    }
    bool CanRegist(const vqObjectTask* task, int priority) const;

    /// The task runs in no later pass. False for an id that is not, or no longer, that of a running task.
    bool UnRegist(int task_id);
    bool UnRegistAll();

    /// With those that are yet to be disposed of.
    int GetNowTaskCount() const { return m_now_task_count; }

    /// From the next frame on, pauses the tasks whose own level is below it.
    void SetPause(int level) { m_reserve_pause_level = level; }
    int GetPause() const { return m_pause_level; }

    /// Puts the level that was asked for in force, without telling any task.
    bool HasPauseLvChanged();

    void Execution();
    void PostExecution() { RunPass(eExectionType::Post); }

    static constexpr bool RangeCheck(int start, int end, int value) { return start <= value && value <= end; }

private:
    enum class eRegistInfo { NonRegist, Regist, Leaving };

    struct Slot {
        std::shared_ptr<vqObjectTask> task;
        eRegistInfo info = eRegistInfo::NonRegist;
        int priority = 0;
        uint64_t registration = 0;
        int tenants = 0;
    };

    static constexpr int SLOT_COUNT = DEFAULT_TASK_MAX_COUNT + 2;

    Slot& SlotOf(int task_id) { return m_task_array[task_id % SLOT_COUNT]; }
    vqObjectTask& TaskOf(int task_id) { return *SlotOf(task_id).task; }

    /// The running task that comes after that one, whether or not that one is still running itself.
    int FindFollower(int task_id);
    int FindFirstAfter(int priority, uint64_t registration);

    void DeleteLeavingTasks();
    void ApplyPauseLevel();
    void RunPass(eExectionType type);
    void RunTask(int task_id, eExectionType type);

    std::vector<Slot> m_task_array;
    std::vector<int> m_delete_task;
    uint64_t m_registrations = 0;
    int m_now_task_count = 0;
    int m_reserve_pause_level = NOT_PAUSE;
    int m_pause_level = NOT_PAUSE;
};
