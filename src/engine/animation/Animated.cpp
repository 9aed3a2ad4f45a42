/*
 * Gives every active animated component the same scaled step, 0 while time is stopped.
 */
#include "engine/animation/Animated.h"

#include "engine/Clock.h"
#include "engine/scene/Guard.h"
#include "engine/scene/World.h"

void Animated::AdvanceAll() {
    ForEachActive<Animated>([](Animated& animated) { animated.Advance(Clock::GetDeltaTime()); });
}
