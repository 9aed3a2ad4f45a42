#pragma once

#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>

#include "base/Shared.h"

/// Work that finishes by itself in a later frame, such as a load or a transfer. A routine waits for it by yielding it.
class Operation : public Shared {
public:
    virtual bool IsDone() = 0;

    /// From 0 to 1.
    virtual float GetProgress() { return IsDone() ? 1.0f : 0.0f; }
};

struct NextFrameWait {};
struct EndOfFrameWait {};

/// Go on in the routine phase of the next frame.
inline constexpr NextFrameWait NextFrame;

/// Go on once this frame has been drawn.
inline constexpr EndOfFrameWait EndOfFrame;

/// Go on after this much game time, in the next frame at the earliest.
struct Seconds {
    float length;
};

/// Go on after this much real time, which ignores the time scale.
struct RealSeconds {
    float length;
};

/// Go on in the first later frame in which the condition holds. It lives only as long as the routine, so it may
/// capture.
struct Until {
    std::function<bool()> condition;
};

/// What a routine is waiting for.
using Wait = std::variant<NextFrameWait, EndOfFrameWait, Seconds, RealSeconds, Until, std::shared_ptr<Operation>>;

/// Work that waits over frames, written as a coroutine that yields a `Wait` or another routine.
///
/// A routine takes its arguments by value and is never a capturing lambda. One that is a method keeps its object's
/// memory until it ends. Nothing runs before the first `Step`. Copies are handles to the same routine.
class Routine {
    struct State;

public:
    class promise_type;

    Routine() = default;

    /// Runs up to the next wait, and tells whether there is more to run. An exception ends the routine and passes out.
    /// A yielded routine that nobody has started runs as a part of this one; one that is under way is waited for.
    bool Step();

    /// What the last step ended on.
    const Wait& GetWait() const;

    /// Ends the routine where it stands. From inside its own step, it ends at its next wait.
    void Stop();

    /// True from creation until it has finished or was stopped.
    bool IsRunning() const;

    explicit operator bool() const { return m_state != nullptr; }
    bool operator==(const Routine&) const = default;

private:
    std::shared_ptr<State> m_state;
};

class Routine::promise_type {
public:
    promise_type() = default;

    template <std::derived_from<Shared> Self, class... Arguments>
    explicit promise_type(Self& self, Arguments&...) : m_self(Retain(self)) {}

    Routine get_return_object();
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(Wait wait);
    std::suspend_always yield_value(Routine inner);
    void return_void() {}
    void unhandled_exception() { throw; }

private:
    std::shared_ptr<const Shared> m_self;
    State* m_state = nullptr;
};
