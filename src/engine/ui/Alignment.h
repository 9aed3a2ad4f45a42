#pragma once

#include "engine/math/Vector.h"

enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The share of the spare room that goes before the content: to its left, and above it.
constexpr Vector2 GetLeadingShare(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    const int row = index / 3;
    return {float(index % 3) / 2, float(row) / 2};
}
