/*
 * Pairs a start with a unit direction, so `PointAt` measures true distances.
 */
#pragma once

#include "engine/math/Vector.h"

struct Ray {
    constexpr Vector3 PointAt(float distance) const { return origin + direction * distance; }

    Vector3 origin;
    Vector3 direction; ///< Of length 1.
};
