#pragma once

#include "engine/math/Vector.h"

/// A rotation. Angles are in degrees; Euler angles apply z, then x, then y.
struct Quaternion {
    static const Quaternion IDENTITY;

    static Quaternion FromEuler(Vector3 angles);
    static Quaternion AngleAxis(float angle, Vector3 axis);

    /// Turns +z to `forward`, with +y as near to `up` as can be. No rotation for a zero `forward`.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::UP);

    /// The shortest turn from one direction to another. No rotation if either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    /// Each in [0, 360).
    Vector3 ToEuler() const;

    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    /// First `other`, then this.
    constexpr Quaternion operator*(Quaternion other) const {
        return {w * other.x + x * other.w + y * other.z - z * other.y,
                w * other.y + y * other.w + z * other.x - x * other.z,
                w * other.z + z * other.w + x * other.y - y * other.x,
                w * other.w - x * other.x - y * other.y - z * other.z};
    }

    constexpr Vector3 operator*(Vector3 vector) const {
        const Vector3 axis{x, y, z};
        const Vector3 twice = Cross(axis, vector) * 2;
        return vector + twice * w + Cross(axis, twice);
    }

    constexpr bool operator==(const Quaternion&) const = default;

    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;
};

inline constexpr Quaternion Quaternion::IDENTITY{};

float Angle(Quaternion a, Quaternion b);

/// Both take the short way and clamp `t`. Slerp turns at an even speed; Lerp is cheaper.
Quaternion Lerp(Quaternion from, Quaternion to, float t);
Quaternion Slerp(Quaternion from, Quaternion to, float t);

/// Turns the direction and blends the length.
Vector3 Slerp(Vector3 from, Vector3 to, float t);
