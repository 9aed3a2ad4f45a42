#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/Color.h"

/// A colour over time, blended between its keys and held at its ends.
struct Gradient {
    struct Key {
        float time = 0;
        Color color;
    };

    /// White without keys.
    Color Evaluate(float time) const {
        if (keys.empty()) return Color::WHITE;
        const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
        if (next == keys.begin()) return keys.front().color;
        if (next == keys.end()) return keys.back().color;
        return Lerp(next[-1].color, next->color, InverseLerp(next[-1].time, next->time, time));
    }

    /// In order of time.
    std::vector<Key> keys;
};
