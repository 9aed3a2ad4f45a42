#pragma once

#include <chrono>

#include "engine/FrameLoop.h"

/// Keeps the frames to the wall clock, 30 steps a second, as a window shows them. A frame that starts late is not
/// drawn, so that the steps keep their pace, but a picture still comes every few frames; time lost beyond a few
/// frames, to a load or a debugger, is not caught up on.
class FramePacer {
public:
    FramePacer() : m_due(WallClock::now()) {}

    /// Whether the frame that starts now is drawn.
    FrameLoop::Drawing GetDrawing();

    /// Sleeps until the next frame is due.
    void WaitForNextFrame();

private:
    using WallClock = std::chrono::steady_clock;

    WallClock::time_point m_due;
    int m_skipped_draws = 0;
};

/// For frames that don't wait for the clock, as a test or a driven run steps them: while the game waits on a server,
/// each frame still lasts a step of real time. The game's time-outs count frames, and must not run out sooner than a
/// server, however busy the machine, can answer.
class ServerWaitPacer {
public:
    /// Before each frame. `also_waiting` counts a wait that is not a web transfer, such as a realtime connection.
    void BeforeFrame(bool also_waiting = false);

private:
    std::chrono::steady_clock::time_point m_last_step;
};
