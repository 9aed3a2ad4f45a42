/*
 * Builds and combines matrices, leaving projections, products and inverses to glm. Both matrix
 * types hold 16 floats column by column, so a matrix crosses over bit for bit, without a
 * transpose.
 */
#include "engine/math/Matrix4.h"

#include <bit>
#include <glm/gtc/matrix_transform.hpp>

namespace {

glm::mat4 ToGlm(const Matrix4& matrix) {
    return std::bit_cast<glm::mat4>(matrix);
}

Matrix4 FromGlm(const glm::mat4& matrix) {
    return std::bit_cast<Matrix4>(matrix);
}

} // namespace

Matrix4 Matrix4::Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Vector3 x = rotation * Vector3{scale.x, 0, 0};
    const Vector3 y = rotation * Vector3{0, scale.y, 0};
    const Vector3 z = rotation * Vector3{0, 0, scale.z};
    // The columns are the turned and scaled axes, then the position. Without rotation, a scale of
    // (2, 3, 4) puts 2, 3 and 4 on the diagonal.
    return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1}};
}

Matrix4 Matrix4::Perspective(float vertical_degrees, float aspect, float near, float far) {
    return FromGlm(glm::perspectiveLH_NO(vertical_degrees * DEG_TO_RAD, aspect, near, far));
}

Matrix4 Matrix4::Orthographic(float half_width, float half_height, float near, float far) {
    return FromGlm(glm::orthoLH_NO(-half_width, half_width, -half_height, half_height, near, far));
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
    return FromGlm(ToGlm(*this) * ToGlm(other));
}

Matrix4 Matrix4::Inverse() const {
    const glm::mat4 matrix = ToGlm(*this);
    // A scale of 0 on one axis is enough to make the determinant 0, and inverting would then
    // divide by it.
    return FromGlm(glm::determinant(matrix) == 0 ? glm::mat4(0) : glm::inverse(matrix));
}

Vector3 Matrix4::ProjectPoint(Vector3 point) const {
    const Vector4 clip = *this * Vector4{point.x, point.y, point.z, 1};
    return clip.w == 0 ? Vector3::ZERO : Vector3{clip.x, clip.y, clip.z} / clip.w;
}

Bounds Matrix4::TransformBounds(const Bounds& bounds) const {
    Vector3 size;
    for (int row = 0; row < 3; ++row) {
        // Absolute values add up each axis's reach whatever its sign. A unit box turned 45 degrees
        // about z becomes about 1.414 wide and high.
        for (int column = 0; column < 3; ++column) size[row] += std::abs(m[column * 4 + row]) * bounds.Size()[column];
    }
    return Bounds::Around(TransformPoint(bounds.Center()), size);
}
