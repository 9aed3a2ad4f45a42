/*
 * Runs registered tasks in order of priority, and equal priorities in order of registration. Tasks
 * sit in a fixed array of slots and are chained by ids between two placeholder tasks that mark the
 * ends. Execution first disposes of tasks that have left, then applies a changed pause level, then
 * walks the chain once per step. Leaving only unlinks a task, so tasks may register and unregister
 * others, or themselves, while a pass is under way.
 */
#include "framework/task/vqObjectTaskManager.h"

#include <algorithm>
#include <array>

#include "base/Enum.h"
#include "base/Log.h"
#include "base/Singleton.h"
#include "base/TypeName.h"

namespace {

using Task = vqObjectTask;
using Step = void (Task::*)();

// What RunTask needs to know of a phase. It uses eExectionType as the index, so the steps in the
// three tables below must follow the order of that enum.
struct Phase {
    bool (Task::*is_set_up)() const;
    Step set_up;
    std::array<Step, 6> steps; ///< By eExectionType.
};

constexpr Phase LOAD{&Task::HasLoadInitialized,
                     &Task::LoadInitializeProcess,
                     {&Task::PreLoadExecution, &Task::LoadExecution, &Task::PostLoadExecution,
                      &Task::DebugPreLoadExecution, &Task::DebugLoadExecution, &Task::DebugPostLoadExecution}};
constexpr Phase NORMAL{&Task::HasNormalInitialized,
                       &Task::InitializeProcess,
                       {&Task::PreExecution, &Task::Execution, &Task::PostExecution, &Task::DebugPreExecution,
                        &Task::DebugExecution, &Task::DebugPostExecution}};
constexpr Phase PAUSE{&Task::HasPauseInitialized,
                      &Task::PauseInitializeProcess,
                      {&Task::PrePauseExecution, &Task::PauseExecution, &Task::PostPauseExecution,
                       &Task::DebugPrePauseExecution, &Task::DebugPauseExecution, &Task::DebugPostPauseExecution}};

void EndOldPhase(Task& task) {
    switch (task.GetOldStatus()) {
        case Task::eTaskStatus::Load: task.LoadTerminateProcess(); break;
        case Task::eTaskStatus::Normal: task.TerminateProcess(); break;
        case Task::eTaskStatus::Pause: task.PauseTerminateProcess(); break;
        case Task::eTaskStatus::Wait: break;
    }
    // Comes last, so an end that throws is tried again at the next pass.
    task.StatusChangeProcessFinished();
}

/// One task's exception must not cost the others their frame.
template <class Function>
void Guarded(const Task& task, const Function& function) {
    try {
        function();
    } catch (const std::exception& exception) {
        Log::Fault("the task " + TypeName(typeid(task)) + ": " + exception.what());
    }
}

} // namespace

vqObjectTaskManager& vqObjectTaskManager::GetInstance() {
    return Singleton<vqObjectTaskManager>::Get();
}

void vqObjectTaskManager::Initialize() {
    m_task_array.assign(SLOT_COUNT, {});
    // The end marks give every other task a neighbour on both sides, so linking needs no special
    // case.
    for (const int id : {FIRST_TASK_ID, LAST_TASK_ID}) {
        const bool is_first = id == FIRST_TASK_ID;
        SlotOf(id) = {Make<Task>(), eRegistInfo::Regist, is_first ? FIRST_TASK_PRIORITY : LAST_TASK_PRIORITY};
        TaskOf(id).SetTaskId(id);
        TaskOf(id).SetPriority(SlotOf(id).priority);
        TaskOf(id).SetPrevTaskId(is_first ? PREV_TASK_NONE : FIRST_TASK_ID);
        TaskOf(id).SetNextTaskId(is_first ? LAST_TASK_ID : NEXT_TASK_NONE);
    }
}

int vqObjectTaskManager::RegistTask(std::shared_ptr<Task> task, int priority, bool has_load_process, std::string_view) {
    if (!CanRegist(task.get(), priority)) return ERROR;

    // A task has one set of links, so it can't stand in two slots. One that is leaving makes way for its new self.
    if (task->GetTaskId() >= 0 && SlotOf(task->GetTaskId()).task == task) {
        if (SlotOf(task->GetTaskId()).info == eRegistInfo::Regist) return ERROR;
        // DeleteLeavingTasks still visits the old slot, and must dispose this placeholder, not the
        // task that is registered anew.
        SlotOf(task->GetTaskId()).task = Make<Task>();
    }

    const auto slot = std::ranges::find(m_task_array, eRegistInfo::NonRegist, &Slot::info);
    // The id tells the tenants of a slot apart, and id modulo SLOT_COUNT is the slot's index. If
    // SLOT_COUNT were 100, slot 5 would give out 5, then 105, then 205, until the tenant number
    // wraps to 0.
    const int id = slot->tenants * SLOT_COUNT + static_cast<int>(slot - m_task_array.begin());
    *slot = {task, eRegistInfo::Regist, priority, ++m_registrations,
             (slot->tenants + 1) % (LAST_TASK_PRIORITY / SLOT_COUNT)};
    ++m_now_task_count;

    // The new registration number is the highest, so the task goes behind its equals: with 10 and
    // 20 in the chain, another 10 lands between them.
    const int next = FindFirstAfter(priority, m_registrations);
    const int previous = TaskOf(next).GetPrevTaskId();
    task->SetHasLoadProcess(has_load_process);
    task->SetTaskId(id);
    task->SetPriority(priority);
    task->SetPrevTaskId(previous);
    task->SetNextTaskId(next);
    TaskOf(previous).SetNextTaskId(id);
    TaskOf(next).SetPrevTaskId(id);
    return id;
}

bool vqObjectTaskManager::CanRegist(const Task* task, int priority) const {
    return task && m_now_task_count < DEFAULT_TASK_MAX_COUNT &&
           RangeCheck(FIRST_TASK_PRIORITY + 1, LAST_TASK_PRIORITY - 1, priority);
}

bool vqObjectTaskManager::UnRegist(int task_id) {
    // Turns away the end marks and ids of earlier tenants: once a slot holds task 105, id 5 no
    // longer matches.
    if (task_id <= LAST_TASK_ID || SlotOf(task_id).info != eRegistInfo::Regist ||
        TaskOf(task_id).GetTaskId() != task_id)
        return false;

    const Task& task = TaskOf(task_id);
    TaskOf(task.GetPrevTaskId()).SetNextTaskId(task.GetNextTaskId());
    TaskOf(task.GetNextTaskId()).SetPrevTaskId(task.GetPrevTaskId());
    SlotOf(task_id).info = eRegistInfo::Leaving;
    m_delete_task.push_back(task_id);
    return true;
}

bool vqObjectTaskManager::UnRegistAll() {
    for (int id = FindFollower(FIRST_TASK_ID); id != LAST_TASK_ID; id = FindFollower(id)) {
        if (TaskOf(id).GetAutoDeleteFlg()) UnRegist(id);
    }
    return true;
}

// Also takes over the reserved level, so a second call gives false until another level is
// reserved.
bool vqObjectTaskManager::HasPauseLvChanged() {
    return std::exchange(m_pause_level, m_reserve_pause_level) != m_reserve_pause_level;
}

void vqObjectTaskManager::Execution() {
    DeleteLeavingTasks();
    if (HasPauseLvChanged()) ApplyPauseLevel();
    RunPass(eExectionType::Pre);
    RunPass(eExectionType::Main);
}

// The links of a task that has left may be out of date, so its follower is found from its old
// place, which the slot keeps.
int vqObjectTaskManager::FindFollower(int task_id) {
    const Slot& slot = SlotOf(task_id);
    return slot.info == eRegistInfo::Regist ? slot.task->GetNextTaskId()
                                            : FindFirstAfter(slot.priority, slot.registration);
}

int vqObjectTaskManager::FindFirstAfter(int priority, uint64_t registration) {
    int id = FIRST_TASK_ID;
    while (std::pair(SlotOf(id).priority, SlotOf(id).registration) <= std::pair(priority, registration))
        id = TaskOf(id).GetNextTaskId();
    return id;
}

void vqObjectTaskManager::DeleteLeavingTasks() {
    // The last to leave goes first. Those that a Dispose unregisters go in the same round.
    while (!m_delete_task.empty()) {
        Slot& slot = SlotOf(m_delete_task.back());
        m_delete_task.pop_back();
        // The slot is freed before Dispose runs, so Dispose may register tasks, even into this
        // slot. This pointer keeps the task alive until Clean is done.
        const std::shared_ptr<Task> task = std::move(slot.task);
        slot.info = eRegistInfo::NonRegist;
        --m_now_task_count;
        Guarded(*task, [&] { task->Dispose(); });
        task->Clean();
    }
}

void vqObjectTaskManager::ApplyPauseLevel() {
    for (int id = FindFollower(FIRST_TASK_ID); id != LAST_TASK_ID; id = FindFollower(id)) {
        Task& task = TaskOf(id);
        if (task.GetPauseLv() < m_pause_level) {
            task.Pause();
        } else if (task.IsPause()) {
            // Only for paused tasks, as Resume on a running one would end and restart its normal
            // phase.
            task.Resume();
        }
    }
}

void vqObjectTaskManager::RunPass(eExectionType type) {
    // The follower is looked up after the task has run: from a task of priority 20, a new 30 still
    // runs in this pass, while a new 10 waits for the next.
    for (int id = FindFollower(FIRST_TASK_ID); id != LAST_TASK_ID; id = FindFollower(id)) RunTask(id, type);
}

void vqObjectTaskManager::RunTask(int task_id, eExectionType type) {
    const std::shared_ptr<Task> held = SlotOf(task_id).task;
    Task& task = *held;
    Guarded(task, [&] {
        if (!task.HasInitialized()) task.Initialize();
        if (task.HasStatusChanged()) EndOldPhase(task);

        // Chosen before the set-up, so a load that completes there still gets its load step. A
        // task without a load process has LoadInitializeProcess and PreLoadExecution in its first
        // Pre pass, then LoadTerminateProcess, InitializeProcess and Execution in the Main pass.
        const Phase& phase = !task.HasLoaded() ? LOAD : task.IsPause() ? PAUSE : NORMAL;
        if (!(task.*phase.is_set_up)()) (task.*phase.set_up)();
        (task.*phase.steps[ToInt(type)])();
    });
}
