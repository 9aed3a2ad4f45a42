/*
 * Runs one event step as a small state machine that goes from Enter through Exec to Exit, by at
 * most one state per call.
 */
#include "battle/core/AppBattleEventBase.h"

AppBattleEventBase::AppBattleEventBase(int eventtag, StartFunc startfunc, UpdateFunc updatefunc, EndFunc endfunc,
                                       CheckStartExecFunc chkstartfunc, CheckEndExecFunc chkendfunc)
    : m_Param{.Tag = eventtag},
      OnStartFunc(std::move(startfunc)),
      OnUpdateFunc(std::move(updatefunc)),
      OnEndFunc(std::move(endfunc)),
      OnCheckStartExecFunc(std::move(chkstartfunc)),
      OnCheckEndExecFunc(std::move(chkendfunc)) {}

bool AppBattleEventBase::Execution() {
    // A gate whose owner has gone counts as no gate, so that it cannot hold the chain for ever.
    switch (m_State) {
        case eEventState::Exec:
            // The update below still runs in the call in which the end gate opens; OnEndFunc
            // follows in the next call.
            if (OnCheckEndExecFunc && OnCheckEndExecFunc(m_Param)) m_State = eEventState::Exit;
            OnUpdateFunc(m_Param);
            return false;
        case eEventState::Exit: OnEndFunc(m_Param); return true;
        default:
            if (OnCheckStartExecFunc && !OnCheckStartExecFunc(m_Param)) return false;
            OnStartFunc(m_Param);
            m_State = eEventState::Exec;
            return false;
    }
}

void AppBattleEventBase::Dispose() {
    vqBase::Dispose();
    // Lets go of the following step, so whoever still needs it must read m_Next first.
    m_Next = nullptr;
}
