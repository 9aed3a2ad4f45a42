/*
 * Keeps a box as its two opposite corners and derives its centre and size from them.
 */
#pragma once

#include "engine/math/Vector.h"

/// A box along the axes.
struct Bounds {
    static constexpr Bounds Around(Vector3 center, Vector3 size) { return {center - size / 2, center + size / 2}; }

    constexpr Vector3 Center() const { return (min + max) / 2; }
    constexpr Vector3 Size() const { return max - min; }
    constexpr Vector3 Extents() const { return Size() / 2; }

    /// Its surface belongs to it.
    constexpr bool Contains(Vector3 point) const { return Min(max, Max(min, point)) == point; }

    // A default box is the single point (0, 0, 0), which stays inside as the box grows from there.
    constexpr void Include(Vector3 point) { *this = {Min(min, point), Max(max, point)}; }

    Vector3 min;
    Vector3 max;
};
