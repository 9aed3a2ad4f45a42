#pragma once

#include "engine/math/Vector.h"

/// Curves that effects draw along.
class AppCurve {
public:
    /// The cubic Hermite point from `p` to `q` with the tangents `a` at the start and `b` at the end.
    static Vector3 HermiteCurvePoint(Vector3 p, Vector3 q, Vector3 a, Vector3 b, float t) {
        const float t2 = t * t;
        const float t3 = t2 * t;
        return p * (2 * t3 - 3 * t2 + 1) + a * (t3 - 2 * t2 + t) + q * (-2 * t3 + 3 * t2) + b * (t3 - t2);
    }
};
