#pragma once

#include "base/Random.h"

namespace Vexa {

/// The sound's own draws: the variants of a line, random volumes, pitches and clips. They stay apart from the game's
/// generator, so that whether a sound plays, or whether commentary is on, never changes how a seeded battle goes.
/// The library seeds it from the game's generator when it starts, without drawing from that.
Random& SoundRandom();

} // namespace Vexa
