#pragma once

#include "engine/math/Vector.h"

/// An upright rectangle, by its lower left corner and its size.
struct Rect {
    static constexpr Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return PointAt({0.5f, 0.5f}); }

    /// (0, 0) is the lower left corner and (1, 1) the upper right.
    constexpr Vector2 PointAt(Vector2 fraction) const { return Min() + Scale(Size(), fraction); }

    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

    /// The left and lower edges belong to it, the other two don't.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    constexpr Rect Intersection(const Rect& other) const {
        return FromCorners({std::max(x, other.x), std::max(y, other.y)},
                           {std::min(Max().x, other.Max().x), std::min(Max().y, other.Max().y)});
    }
    constexpr bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }

    constexpr bool operator==(const Rect&) const = default;

    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};
