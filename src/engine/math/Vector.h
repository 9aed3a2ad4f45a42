/*
 * Defines vectors of two, three and four floats and the geometry on them. The structs hold the
 * plain arithmetic, and the free functions below build on it, as templates where one text fits
 * several sizes. Nothing here changes a vector in place but the compound assignments and the
 * writable index. Directions are normalised through a shortest length, under which the result is
 * exactly zero, so callers can test for it with ==.
 */
#pragma once

#include <cmath>
#include <concepts>

#include "engine/math/Scalar.h"

// Space is left-handed: x right, y up, z forward.

/// A vector no longer than this has no direction, and normalises to zero.
inline constexpr float SHORTEST_DIRECTION = 0.00001f;

struct Vector2 {
    // Only declared here, as the type is still incomplete; the constexpr definitions follow the
    // struct.
    static const Vector2 ZERO, ONE, RIGHT, UP;

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    // Compares exactly, without a tolerance, so results of different sums may differ by rounding.
    constexpr bool operator==(const Vector2&) const = default;

    /// Axis 0 is x.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }

    // Spares the square root where lengths are only compared.
    constexpr float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSquared()); }
    // The test also keeps the division away from a zero length.
    Vector2 Normalized() const { return Length() > SHORTEST_DIRECTION ? *this / Length() : Vector2(); }

    float x = 0;
    float y = 0;
};

inline constexpr Vector2 Vector2::ZERO{0, 0};
inline constexpr Vector2 Vector2::ONE{1, 1};
inline constexpr Vector2 Vector2::RIGHT{1, 0};
inline constexpr Vector2 Vector2::UP{0, 1};

struct Vector3 {
    static const Vector3 ZERO, ONE, RIGHT, LEFT, UP, DOWN, FORWARD, BACK;

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr bool operator==(const Vector3&) const = default;

    /// Axis 0 is x.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    // There is no range check: an axis other than 0 and 1 reads z.
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }
    // `Quaternion::AngleAxis` and others compare this result with ZERO to spot a missing
    // direction, so it must stay exactly zero for short vectors.
    Vector3 Normalized() const { return Length() > SHORTEST_DIRECTION ? *this / Length() : Vector3(); }
    constexpr Vector2 XY() const { return {x, y}; }

    float x = 0;
    float y = 0;
    float z = 0;
};

inline constexpr Vector3 Vector3::ZERO{0, 0, 0};
inline constexpr Vector3 Vector3::ONE{1, 1, 1};
inline constexpr Vector3 Vector3::RIGHT{1, 0, 0};
inline constexpr Vector3 Vector3::LEFT{-1, 0, 0};
inline constexpr Vector3 Vector3::UP{0, 1, 0};
inline constexpr Vector3 Vector3::DOWN{0, -1, 0};
inline constexpr Vector3 Vector3::FORWARD{0, 0, 1};
inline constexpr Vector3 Vector3::BACK{0, 0, -1};

// Has no `Length`, so `Distance`, `MoveTowards` and `Angle` can't be used with it, though
// `AnyVector` admits it.
struct Vector4 {
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(Vector4 other) const { return {x + other.x, y + other.y, z + other.z, w + other.w}; }
    constexpr Vector4 operator-(Vector4 other) const { return {x - other.x, y - other.y, z - other.z, w - other.w}; }
    constexpr Vector4 operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }
    constexpr Vector4 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor, w / divisor}; }
    constexpr bool operator==(const Vector4&) const = default;

    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;
};

// Limits the templates below to these three types, so that they don't compete for unrelated
// operands.
template <class V>
concept AnyVector = std::same_as<V, Vector2> || std::same_as<V, Vector3> || std::same_as<V, Vector4>;

// Not a template: one would be tried, and refused as an operator on plain numbers, for every product of a number and
// an unscoped enumerator.
constexpr Vector2 operator*(float factor, Vector2 vector) {
    return vector * factor;
}

constexpr Vector3 operator*(float factor, Vector3 vector) {
    return vector * factor;
}

constexpr Vector4 operator*(float factor, Vector4 vector) {
    return vector * factor;
}

// Both sides must have the same type; a Vector2 doesn't widen to a Vector3 by itself.
template <AnyVector V>
constexpr V& operator+=(V& vector, V other) {
    return vector = vector + other;
}

template <AnyVector V>
constexpr V& operator-=(V& vector, V other) {
    return vector = vector - other;
}

template <AnyVector V>
constexpr V& operator*=(V& vector, float factor) {
    return vector = vector * factor;
}

template <AnyVector V>
constexpr V& operator/=(V& vector, float divisor) {
    return vector = vector / divisor;
}

constexpr Vector3 ToVector3(Vector2 vector, float z = 0) {
    return {vector.x, vector.y, z};
}

constexpr float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Order matters, as swapping the two flips the sign: Cross(UP, FORWARD) is RIGHT. Parallel vectors
// give zero.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// The product axis by axis.
constexpr Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

constexpr Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Works axis by axis, so the result may be neither input: (1, 5, 0) and (2, 3, 0) give (1, 3, 0).
constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

template <AnyVector V>
float Distance(V a, V b) {
    return (b - a).Length();
}

template <AnyVector V>
constexpr V Lerp(V from, V to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

template <AnyVector V>
V MoveTowards(V current, V target, float max_step) {
    const float distance = Distance(current, target);
    // Lands exactly on the target when it is within reach. From (0, 0) to (3, 4) with a step of 2,
    // the distance is 5 and the factor 0.4, which gives (1.2, 1.6). The test for 0 matters for a
    // negative step, which would otherwise divide by zero.
    return distance <= max_step || distance == 0 ? target : current + (target - current) * (max_step / distance);
}

/// The angle between two directions, from 0 to 180 degrees; 0 if either is zero.
template <AnyVector V>
float Angle(V a, V b) {
    const float lengths = a.Length() * b.Length();
    // Rounding can push the quotient slightly past 1, where acos returns NaN, hence the clamp.
    return lengths > 0 ? std::acos(Clamp(Dot(a, b) / lengths, -1.0f, 1.0f)) * RAD_TO_DEG : 0;
}

// `normal` must have length 1. (1, -1, 0) off UP has a dot product of -1 and becomes (1, 1, 0). A
// normal facing the other way gives the same result.
constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
    return direction - normal * (2 * Dot(direction, normal));
}
