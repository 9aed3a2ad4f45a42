#pragma once

#include <memory>

#include "base/Delegate.h"
#include "framework/vqBase.h"

/// One step of a scripted battle event: it waits for its start gate, starts, updates until its end gate opens, and
/// ends. Each callback is optional and is handed the step's tag.
class AppBattleEventBase : public vqBase {
public:
    enum class eEventState { Enter, Exec, Exit };

    struct stEventParam {
        int Tag = 0;
    };

    using StartFunc = Delegate<void(stEventParam)>;
    using UpdateFunc = Delegate<void(stEventParam)>;
    using EndFunc = Delegate<void(stEventParam)>;
    using CheckStartExecFunc = Delegate<bool(stEventParam)>;
    using CheckEndExecFunc = Delegate<bool(stEventParam)>;

    AppBattleEventBase(int eventtag, StartFunc startfunc, UpdateFunc updatefunc, EndFunc endfunc,
                       CheckStartExecFunc chkstartfunc, CheckEndExecFunc chkendfunc);

    /// One frame; true once the step has ended. A step without an end gate never ends.
    bool Execution();

    void Dispose() override;

    eEventState m_State = eEventState::Enter;
    stEventParam m_Param;
    StartFunc OnStartFunc;
    UpdateFunc OnUpdateFunc;
    EndFunc OnEndFunc;
    CheckStartExecFunc OnCheckStartExecFunc;
    CheckEndExecFunc OnCheckEndExecFunc;
    std::shared_ptr<AppBattleEventBase> m_Next;
};
