/*
 * Finds the two keys around a time and blends them with a cubic Hermite curve.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const Key& from = next[-1];
    const Key& to = *next;
    if (std::isinf(from.out_tangent) || std::isinf(to.in_tangent)) return from.value;

    // Never zero: `next` is strictly later than `time`, and `from` is not, even where keys share a
    // time.
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
           span * t * rest * (from.out_tangent * rest - to.in_tangent * t);
}
