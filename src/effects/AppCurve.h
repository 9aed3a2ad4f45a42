#pragma once

#include "engine/math/Vector.h"

/// The curve that trails are smoothed and drawn along.
class AppCurve {
public:
    /// The cubic Hermite point from `p0` to `p1` with the tangents `m0` at the start and `m1` at the end.
    static Vector3 HermiteCurvePoint(Vector3 p0, Vector3 p1, Vector3 m0, Vector3 m1, float alpha) {
        const float a2 = alpha * alpha;
        const float a3 = a2 * alpha;
        return p0 * (2 * a3 - 3 * a2 + 1) + m0 * (a3 - 2 * a2 + alpha) + p1 * (-2 * a3 + 3 * a2) + m1 * (a3 - a2);
    }
};
