/*
 * Holds frames back to real time. `FramePacer` keeps a due time that moves on by whole steps, and
 * judges from it how late a frame is.
 */
#include "engine/FramePacer.h"

#include <thread>

#include "engine/Clock.h"
#include "engine/net/WebRequest.h"

namespace {

constexpr auto STEP = std::chrono::nanoseconds(std::chrono::seconds(1)) / Clock::STEPS_PER_SECOND;

/// A machine that is too slow still shows a picture this often.
constexpr int MAX_SKIPPED_DRAWS = 4;

constexpr auto MAX_BACKLOG = 8 * STEP;

} // namespace

FrameLoop::Drawing FramePacer::GetDrawing() {
    // More than one step late skips the picture, but after four skips in a row the fifth frame is
    // drawn.
    const bool skips = WallClock::now() > m_due + STEP && m_skipped_draws < MAX_SKIPPED_DRAWS;
    m_skipped_draws = skips ? m_skipped_draws + 1 : 0;
    return skips ? FrameLoop::Drawing::Skipped : FrameLoop::Drawing::On;
}

void FramePacer::WaitForNextFrame() {
    // Counts from the last due time, so a short delay is made up by frames that don't sleep. After
    // a stall of 2 s only eight steps, about 0.27 s, are left to catch up.
    m_due = std::max(m_due + STEP, WallClock::now() - MAX_BACKLOG);
    std::this_thread::sleep_until(m_due);
}

void ServerWaitPacer::BeforeFrame(bool also_waiting) {
    if (also_waiting || WebRequest::IsAnyOpen()) std::this_thread::sleep_until(m_last_step + STEP);
    m_last_step = std::chrono::steady_clock::now();
}
