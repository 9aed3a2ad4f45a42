#include "desktop/WindowLoop.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "desktop/TouchControls.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"

namespace {

using WallClock = std::chrono::steady_clock;

constexpr auto STEP = std::chrono::nanoseconds(std::chrono::seconds(1)) / Clock::STEPS_PER_SECOND;

/// A machine that is too slow still shows a picture this often.
constexpr int MAX_SKIPPED_DRAWS = 4;

/// Time lost beyond this, to a load or a debugger, is not caught up on.
constexpr auto MAX_BACKLOG = 8 * STEP;

volatile std::sig_atomic_t s_is_asked_to_end = 0;

} // namespace

void RunWindowLoop() {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { s_is_asked_to_end = 1; });

    WallClock::time_point due = WallClock::now();
    int skipped_draws = 0;
    TouchControls controls;
    while (!Application::IsQuitting() && !s_is_asked_to_end) {
        controls.Step();
        const bool skips = WallClock::now() > due + STEP && skipped_draws < MAX_SKIPPED_DRAWS;
        skipped_draws = skips ? skipped_draws + 1 : 0;
        FrameLoop::Step(skips || Application::IsPaused() ? FrameLoop::Drawing::Skipped : FrameLoop::Drawing::On);

        due = std::max(due + STEP, WallClock::now() - MAX_BACKLOG);
        std::this_thread::sleep_until(due);
    }
}
