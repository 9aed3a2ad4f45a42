#pragma once

#include "engine/math/Vector.h"

namespace AppCpu {

/// Whether two segments cross in the x-y plane of the battle. Touching counts, and so do two segments on one line
/// even when they don't overlap, which keeps the computer opponents on the careful side.
inline bool CrossLine(Vector3 s1, Vector3 e1, Vector3 s2, Vector3 e2) {
    const float c1 = (s1.x - e1.x) * (s2.y - s1.y) + (s1.y - e1.y) * (s1.x - s2.x);
    const float c2 = (s1.x - e1.x) * (e2.y - s1.y) + (s1.y - e1.y) * (s1.x - e2.x);
    const float c3 = (s1.y - s2.y) * (s2.x - e2.x) + (s2.x - s1.x) * (s2.y - e2.y);
    const float c4 = (e1.y - s2.y) * (s2.x - e2.x) + (s2.x - e1.x) * (s2.y - e2.y);
    return c1 * c2 <= 0 && c3 * c4 <= 0;
}

} // namespace AppCpu
