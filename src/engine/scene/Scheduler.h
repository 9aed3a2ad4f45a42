#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

/// Resumes the routines and makes the delayed calls of all components. Game code goes through `Component`.
class Scheduler {
public:
    static Scheduler& Get();

    ~Scheduler();

    void Start(Component& owner, Routine routine);
    void StopRoutinesOf(Component& owner);

    void CallLater(Component& owner, Delegate<void()> callback, float delay);

    /// With an unset `callback`, cancels all of the owner's calls.
    void CancelCalls(const Component& owner, const Delegate<void()>& callback);

    void RunRoutinePhase();
    void RunEndOfFrame();

private:
    struct Running {
        Ref<Component> owner;
        Routine routine;
        int stepped_in_frame = 0;
        double due = 0;
    };
    struct DelayedCall {
        Ref<Component> owner;
        Delegate<void()> callback;
        int asked_in_frame = 0;
        double due = 0;
    };

    static void Step(Running& running);
    static bool HasWaited(Running& running);
    void MakeDueCalls();

    // Steps start routines while the list is walked, so each entry has a fixed address.
    std::vector<std::unique_ptr<Running>> m_routines;
    std::vector<DelayedCall> m_calls;
};
