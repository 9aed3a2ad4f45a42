#include "engine/FrameLoop.h"

#include "engine/Clock.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"

void FrameLoop::Step([[maybe_unused]] Drawing drawing) {
    World& world = World::Get();
    Clock::Advance();

    // Input, then the UI's pointer events.

    world.RunFrame();

    world.RunFirstFrames();
    Scheduler::Get().RunRoutinePhase();

    // Clips, animators and poses.

    world.RunAfterFrame();

    // Particles, trails and UI layout.

    // Sound.

    // The picture.

    Scheduler::Get().RunEndOfFrame();
    world.DestroyDueObjects();
}

void FrameLoop::Run(int frames) {
    for (int i = 0; i < frames; ++i) Step(Drawing::Skipped);
}
