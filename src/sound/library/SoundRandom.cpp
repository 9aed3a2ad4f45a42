/*
 * Keeps a single generator, constant-initialized so that it needs no start-up order.
 */
#include "sound/library/SoundRandom.h"

namespace Vexa {

Random& SoundRandom() {
    static constinit Random random;
    return random;
}

} // namespace Vexa
