#pragma once

#include <vector>

/// A value over time: a cubic through its keys, held at its ends.
struct Curve {
    /// Tangents are slopes per second. An infinite one holds the earlier value until the later key.
    struct Key {
        float time = 0;
        float value = 0;
        float in_tangent = 0;
        float out_tangent = 0;
    };

    /// 0 without keys.
    float Evaluate(float time) const;

    float GetEndTime() const { return keys.empty() ? 0 : keys.back().time; }

    /// In order of time.
    std::vector<Key> keys;
};
