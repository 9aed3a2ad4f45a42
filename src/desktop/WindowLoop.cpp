/*
 * Runs a frame per pass: the touches first, so the game's step sees them, then the pacer's wait.
 */
#include "desktop/WindowLoop.h"

#include <csignal>

#include "desktop/TouchControls.h"
#include "engine/Application.h"
#include "engine/FramePacer.h"

namespace {

// Written by the signal handler, so it has a type that a handler may set.
volatile std::sig_atomic_t s_is_asked_to_end = 0;

} // namespace

void RunWindowLoop() {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { s_is_asked_to_end = 1; });

    FramePacer pacer;
    TouchControls controls;
    while (!Application::IsQuitting() && !s_is_asked_to_end) {
        controls.Step();
        const FrameLoop::Drawing drawing = pacer.GetDrawing();
        // A paused game still steps, but with its drawing skipped.
        FrameLoop::Step(Application::IsPaused() ? FrameLoop::Drawing::Skipped : drawing);
        pacer.WaitForNextFrame();
    }
}
