#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/core/AppBattleEventHeader.h"
#include "framework/task/vqObjectTask.h"

/// Runs the scripted events of a battle, such as the tutorial's: every frame, each chain takes one step. It is a task
/// of its own, so the battle's pause does not stop it.
class AppBattleEventManager : public vqObjectTask {
public:
    static constexpr int TASK_PRIORITY = 21;

    using StartFunc = AppBattleEventBase::StartFunc;
    using UpdateFunc = AppBattleEventBase::UpdateFunc;
    using EndFunc = AppBattleEventBase::EndFunc;
    using CheckStartExecFunc = AppBattleEventBase::CheckStartExecFunc;
    using CheckEndExecFunc = AppBattleEventBase::CheckEndExecFunc;

    /// Registers itself.
    void OnConstructed() override;

    /// Queues a step at the end of the chain of that type and tag. A `OnceEvent` always starts a chain of its own.
    void AddTask(AppConst::eBattleEventType type, std::string_view header_hashtag, int event_tag,
                 StartFunc startfunc = {}, UpdateFunc updatefunc = {}, EndFunc endfunc = {},
                 CheckStartExecFunc chkstartfunc = {}, CheckEndExecFunc chkendfunc = {});

    /// The chain of that tag, or with no such chain or no tag the first of that type.
    std::shared_ptr<AppBattleEventHeader> GetHeader(AppConst::eBattleEventType type, std::string_view tag) const;

    void Execution() override;

    /// Out of the task manager; the slot id stays as it was.
    void UnRegist();

    void Dispose() override;

    /// Chains leave by themselves once they are done, so there is nothing to take out by hand.
    void RemoveTask() {}
    void RemoveTaskAll() {}

private:
    int m_TaskId = DEFAULT_TASK_ID;
    std::optional<std::vector<std::shared_ptr<AppBattleEventHeader>>> m_List;
};
