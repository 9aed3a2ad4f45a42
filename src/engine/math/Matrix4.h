#pragma once

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

/// A 4 x 4 matrix for column vectors, stored column by column as the GPU takes it. It starts as the identity.
struct Matrix4 {
    /// Scales, then rotates, then moves.
    static Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);

    /// Projections for a camera that looks along +z, into a depth range of -1 to 1.
    static Matrix4 Perspective(float vertical_degrees, float aspect, float near, float far);
    static Matrix4 Orthographic(float half_width, float half_height, float near, float far);

    /// First `other`, then this.
    Matrix4 operator*(const Matrix4& other) const;

    constexpr Vector4 operator*(Vector4 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
    }

    /// All zero for a matrix that has none.
    Matrix4 Inverse() const;

    constexpr Vector3 TransformVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    constexpr Vector3 TransformPoint(Vector3 point) const { return TransformVector(point) + GetTranslation(); }
    constexpr Vector3 GetTranslation() const { return {m[12], m[13], m[14]}; }

    /// The box around the transformed box.
    Bounds TransformBounds(const Bounds& bounds) const;

    /// With the division by w that a projection needs.
    Vector3 ProjectPoint(Vector3 point) const;

    constexpr bool operator==(const Matrix4&) const = default;

    std::array<float, 16> m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
