#pragma once

#include <array>

#include "engine/math/Vector.h"

template <class T>
class Fields;

namespace AppWay {

/// Weights of a step by its direction: each component of a step is multiplied by the weight of the way it points.
struct stCost {
    static void Describe(Fields<stCost>& fields);
    static const stCost Default;

    void Clear() { *this = Default; }
    void Set(float _up, float _down, float _left, float _right) {
        up = _up;
        down = _down;
        left = _left;
        right = _right;
    }
    void Set(const stCost& other) { *this = other; }
    std::array<float, 4> ToArray() const { return {up, down, left, right}; }

    /// z is left as it is.
    Vector3 Mul(Vector3 v) const { return {v.x > 0 ? v.x * right : v.x * left, v.y > 0 ? v.y * up : v.y * down, v.z}; }

    bool operator==(const stCost&) const = default;

    float up = 1;
    float down = 1;
    float left = 1;
    float right = 1;
};

inline const stCost stCost::Default{1, 1, 1, 1};

} // namespace AppWay
