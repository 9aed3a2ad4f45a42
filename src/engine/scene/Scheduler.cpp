#include "engine/scene/Scheduler.h"

#include "base/Singleton.h"
#include "engine/Clock.h"
#include "engine/scene/Guard.h"

Scheduler& Scheduler::Get() {
    return Singleton<Scheduler>::Get();
}

Scheduler::~Scheduler() {
    // A routine keeps its component, which often keeps the routine.
    for (const auto& running : m_routines) running->routine.Stop();
}

void Scheduler::Start(Component& owner, Routine routine) {
    owner.m_has_routines = true;
    m_routines.push_back(std::make_unique<Running>(Running{&owner, std::move(routine)}));
    Step(*m_routines.back());
}

void Scheduler::StopRoutinesOf(Component& owner) {
    owner.m_has_routines = false;
    for (size_t i = 0; i < m_routines.size(); ++i) {
        if (m_routines[i]->owner == &owner) m_routines[i]->routine.Stop();
    }
}

void Scheduler::CallLater(Component& owner, Delegate<void()> callback, float delay) {
    m_calls.push_back({&owner, std::move(callback), Clock::GetFrameCount(), Clock::GetPreciseTime() + delay});
}

void Scheduler::CancelCalls(const Component& owner, const Delegate<void()>& callback) {
    for (DelayedCall& call : m_calls) {
        if (call.owner == &owner && (!callback.IsSet() || call.callback == callback)) call.owner = nullptr;
    }
}

void Scheduler::RunRoutinePhase() {
    for (size_t i = 0; i < m_routines.size(); ++i) {
        Running& running = *m_routines[i];
        if (running.routine.IsRunning() && HasWaited(running)) Step(running);
    }
    MakeDueCalls();
}

void Scheduler::RunEndOfFrame() {
    // Those that start here wait for the end of the next frame.
    const size_t count = m_routines.size();
    for (size_t i = 0; i < count; ++i) {
        Running& running = *m_routines[i];
        if (running.routine.IsRunning() && std::holds_alternative<EndOfFrameWait>(running.routine.GetWait())) {
            Step(running);
        }
    }
    std::erase_if(m_routines, [](const auto& running) { return !running->routine.IsRunning(); });
}

void Scheduler::Step(Running& running) {
    RunGuarded(*running.owner, [&] { running.routine.Step(); });

    running.stepped_in_frame = Clock::GetFrameCount();
    const Wait& wait = running.routine.GetWait();
    if (const auto* seconds = std::get_if<Seconds>(&wait)) running.due = Clock::GetPreciseTime() + seconds->length;
    if (const auto* seconds = std::get_if<RealSeconds>(&wait))
        running.due = Clock::GetPreciseRealTime() + seconds->length;
}

bool Scheduler::HasWaited(Running& running) {
    if (running.stepped_in_frame == Clock::GetFrameCount()) return false;

    const Wait& wait = running.routine.GetWait();
    if (std::holds_alternative<NextFrameWait>(wait)) return true;
    if (std::holds_alternative<EndOfFrameWait>(wait)) return false;
    if (std::holds_alternative<Seconds>(wait)) return Clock::HasReached(running.due);
    if (std::holds_alternative<RealSeconds>(wait)) return Clock::GetPreciseRealTime() + Clock::TOLERANCE >= running.due;

    const Component& owner = *running.owner;
    try {
        // Copies, since asking may stop the routine.
        if (const auto* until = std::get_if<Until>(&wait))
            return Until(*until).condition() && running.routine.IsRunning();
        const auto operation = std::get<std::shared_ptr<Operation>>(wait);
        return (!operation || operation->IsDone()) && running.routine.IsRunning();
    } catch (const std::exception& exception) {
        ReportEscapedException(owner, exception);
        running.routine.Stop();
        return false;
    }
}

void Scheduler::MakeDueCalls() {
    for (size_t i = 0; i < m_calls.size(); ++i) {
        DelayedCall& call = m_calls[i];
        if (!call.owner || call.asked_in_frame == Clock::GetFrameCount() || !Clock::HasReached(call.due)) continue;
        RunGuarded(*std::exchange(call.owner, nullptr), Delegate(call.callback));
    }
    std::erase_if(m_calls, [](const DelayedCall& call) { return !call.owner; });
}
