/*
 * Runs coroutines step by step. Handles share one `State`, which owns the coroutine and the
 * routine nested in it; `Routine::Step` guards it against re-entry and releases it when the work
 * ends, stops or throws.
 */
#include "base/Routine.h"

#include <stdexcept>
#include <utility>

struct Routine::State {
    ~State() { Release(); }

    bool Step() {
        while (!stopped) {
            // The nested routine goes first. When it finishes, the outer one resumes in the same
            // step, and a newly yielded one starts in it.
            if (inner) {
                if (inner.Step()) return !stopped;
                inner = {};
                continue;
            }
            coroutine.resume();
            if (coroutine.done()) return false;
            if (!inner) return !stopped;
        }
        return false;
    }

    /// Gives up the coroutine's locals and, last, the object that it was a method of.
    void Release() {
        stopped = true;
        wait = NextFrame;
        std::exchange(inner, {}).Stop();
        // The frame goes before `self`, as destructors of its locals may still use the object.
        if (coroutine) std::exchange(coroutine, nullptr).destroy();
        self.reset();
    }

    std::shared_ptr<const Shared> self;
    std::coroutine_handle<> coroutine;
    Routine inner;
    Wait wait;
    bool started = false;
    bool stepping = false;
    bool stopped = false;
};

bool Routine::Step() {
    if (!IsRunning()) return false;

    // The step may overwrite this handle or destroy its holder.
    const std::shared_ptr<State> state = m_state;
    if (state->stepping) throw std::logic_error("a routine was stepped from inside its own step");

    struct Stepping {
        State& state;
        bool has_more = false;

        // Also runs when the coroutine throws; `has_more` is then still false, so the routine is
        // released.
        ~Stepping() {
            state.stepping = false;
            if (!has_more) state.Release();
        }
    } stepping{*state};

    state->started = state->stepping = true;
    stepping.has_more = state->Step();
    return stepping.has_more;
}

const Wait& Routine::GetWait() const {
    static const Wait NONE;
    if (!m_state) return NONE;
    // Follows the nesting down to the innermost routine, the one that really waits.
    return m_state->inner ? m_state->inner.GetWait() : m_state->wait;
}

void Routine::Stop() {
    if (!IsRunning()) return;
    const std::shared_ptr<State> state = m_state;
    if (state->stepping) {
        // A running coroutine can't be destroyed, so this only marks it; `Stepping` releases it
        // afterwards.
        state->stopped = true;
        state->inner.Stop();
    } else {
        state->Release();
    }
}

bool Routine::IsRunning() const {
    return m_state && !m_state->stopped;
}

Routine Routine::promise_type::get_return_object() {
    Routine routine;
    routine.m_state = std::make_shared<State>();
    // A plain pointer, since `State` owns the coroutine and a shared one would keep both alive
    // forever.
    m_state = routine.m_state.get();
    m_state->coroutine = std::coroutine_handle<promise_type>::from_promise(*this);
    m_state->self = std::move(m_self);
    return routine;
}

std::suspend_always Routine::promise_type::yield_value(Wait wait) {
    m_state->wait = std::move(wait);
    return {};
}

std::suspend_always Routine::promise_type::yield_value(Routine inner) {
    if (!inner) return yield_value(NextFrame);
    // Someone else steps this one, so it is only polled. The captured handle keeps its state
    // readable.
    if (inner.IsRunning() && inner.m_state->started) return yield_value(Until{[inner] { return !inner.IsRunning(); }});
    m_state->inner = std::move(inner);
    return {};
}
