#pragma once

#include "engine/scene/Component.h"

/// A component that the frame loop advances after the routines and before `OnAfterFrame`.
class Animated : public Component {
public:
    static void AdvanceAll();

    /// Moves on by that much game time and shows the result.
    virtual void Advance(float seconds) = 0;
};
