#pragma once

#include "anim/seq3d/App3DAnimationSequenceCommand.h"
#include "framework/util/vqUtillity.h"

/// The timed commands of one animation state, as a bundle carries them.
class App3DAnimationSequenceScriptable : public vqScriptableBase {
public:
    static void Describe(Fields<App3DAnimationSequenceScriptable>& fields);

    /// The seconds the commands need: the latest command, with a shake's own time, and never below 0.01 s.
    float GetLength() const;

    Array<App3DAnimationSequenceCommand> SEQUENCES;
    Array<eCommand> COMMANDS; ///< Kept with the asset for its authors.
};
