/*
 * Runs one frame in a fixed order: clock and input first, then the scene's own code and routines,
 * then whatever shows their results, and last the clean-up. The clock moves before all else, so
 * that everything in the step reads the same time.
 */
#include "engine/FrameLoop.h"

#include "engine/Clock.h"
#include "engine/animation/Animated.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/render/Painter.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/events/InputModule.h"
#include "engine/ui/text/Fonts.h"

void FrameLoop::Step(Drawing drawing) {
    World& world = World::Get();
    Clock::Advance();

    Input::Update();
    InputModule::Update();
    TextField::EndEditingPressedElsewhere();

    world.RunFrame();

    world.RunFirstFrames();
    Scheduler::Get().RunRoutinePhase();

    // Comes after the routines, so a clip that a routine starts already moves in this frame, and
    // before the after-frame calls, which see the new pose.
    Animated::AdvanceAll();

    world.RunAfterFrame();

    ParticleSystem::AdvanceAll();
    TrailRenderer::AdvanceAll();
    Canvas::UpdateAll();

    AudioOutput::Update();
    AudioSource::AdvanceAll();

    Fonts::Tidy();
    if (drawing == Drawing::On) Painter::DrawFrame();

    Scheduler::Get().RunEndOfFrame();
    world.DestroyDueObjects();
}

void FrameLoop::Run(int frames) {
    for (int i = 0; i < frames; ++i) Step(Drawing::Skipped);
}
