#pragma once

#include "base/Delegate.h"

/// Calls back in the next frame, whatever becomes of the scene: no outside service answers within the call to it.
void AnswerLater(Delegate<void()> answer);
