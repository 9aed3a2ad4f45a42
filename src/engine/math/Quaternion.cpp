/*
 * Makes, blends and reads back rotations, in degrees outside and radians inside. The makers build
 * on `AngleAxis` and `FromToRotation`, which give no rotation for input without a direction. glm
 * does the trigonometry and the matrix conversions.
 */
#include "engine/math/Quaternion.h"

#include <glm/gtc/quaternion.hpp>

namespace {

glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}

glm::quat ToGlm(Quaternion q) {
    // glm's constructor takes w first, while `Quaternion` keeps it last.
    return {q.w, q.x, q.y, q.z};
}

Quaternion FromGlm(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Takes an angle from atan2, so from -180 to 180 degrees: -90 gives 270, and -0.00005 gives 0.
float ToDegreesInOneTurn(double radians) {
    // Rounding noise just below zero must not read back as nearly 360.
    constexpr float NOISE = 1e-4f;
    const float degrees = static_cast<float>(radians * 180 / std::numbers::pi);
    return degrees < -NOISE ? degrees + 360 : std::max(degrees, 0.0f);
}

} // namespace

// The rightmost factor turns first, so this is z, x, y. `ToEuler` takes the same order apart, and
// the two must change together.
Quaternion Quaternion::FromEuler(Vector3 angles) {
    return AngleAxis(angles.y, Vector3::UP) * AngleAxis(angles.x, Vector3::RIGHT) *
           AngleAxis(angles.z, Vector3::FORWARD);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    axis = axis.Normalized();
    return axis == Vector3::ZERO ? IDENTITY : FromGlm(glm::angleAxis(angle * DEG_TO_RAD, ToGlm(axis)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    forward = forward.Normalized();
    const Vector3 right = Cross(up, forward).Normalized();
    // `right` is zero if `forward` is zero or runs along `up`. `FromToRotation` copes with both.
    if (right == Vector3::ZERO) return FromToRotation(Vector3::FORWARD, forward);
    return FromGlm(glm::quat_cast(glm::mat3(ToGlm(right), ToGlm(Cross(forward, right)), ToGlm(forward))));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    from = from.Normalized();
    to = to.Normalized();
    if (from == Vector3::ZERO || to == Vector3::ZERO) return IDENTITY;

    const Vector3 halfway = (from + to).Normalized();
    if (halfway == Vector3::ZERO) {
        // Opposite directions: any axis across them will do, and the one nearest to "up" keeps things upright.
        const Vector3 upright = (Vector3::UP - from * from.y).Normalized();
        return AngleAxis(180, upright == Vector3::ZERO ? Vector3::RIGHT : upright);
    }
    // The cross product's length is the sine of half the angle and the dot product is its cosine,
    // just what a quaternion holds. From +z to +x this gives y = w = 0.707, a turn of 90 degrees.
    const Vector3 axis = Cross(from, halfway);
    return Quaternion{axis.x, axis.y, axis.z, ::Dot(from, halfway)}.Normalized();
}

Vector3 Quaternion::ToEuler() const {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(w, x, y, z)));
    // `m[2]` is the turned forward axis, and this is its length on the ground plane. It can't be
    // negative, so pitch stays within 90 degrees of level: 100 comes back as 80, with yaw and roll
    // half a turn on.
    const double cos_pitch = std::hypot(m[2][0], m[2][2]);
    const float pitch = ToDegreesInOneTurn(std::atan2(-m[2][1], cos_pitch));

    // Looking straight up or down, yaw and roll are one and the same turn.
    constexpr double POLE = 1e-5;
    // Yaw takes the whole turn and roll is 0. The forward axis has no heading left here, so yaw is
    // read from the right axis.
    if (cos_pitch < POLE) return {pitch, ToDegreesInOneTurn(std::atan2(-m[0][2], m[0][0])), 0};
    return {pitch, ToDegreesInOneTurn(std::atan2(m[2][0], m[2][2])), ToDegreesInOneTurn(std::atan2(m[0][1], m[1][1]))};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    return length > 0 ? Quaternion{x / length, y / length, z / length, w / length} : IDENTITY;
}

float Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = a.Inverse() * b;
    // A quaternion and its negative are the same rotation, so the absolute w picks the shorter
    // turn, at most 180 degrees.
    return 2 * std::atan2(Vector3{turn.x, turn.y, turn.z}.Length(), std::abs(turn.w)) * RAD_TO_DEG;
}

Quaternion Lerp(Quaternion from, Quaternion to, float t) {
    const float a = 1 - Clamp01(t);
    // Flips `to` if it lies on the far side, or the blend would go the long way round.
    const float b = Clamp01(t) * Sign(Dot(from, to));
    return Quaternion{from.x * a + to.x * b, from.y * a + to.y * b, from.z * a + to.z * b, from.w * a + to.w * b}
        .Normalized();
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return FromGlm(glm::slerp(ToGlm(from), ToGlm(to), Clamp01(t)));
}

Vector3 Slerp(Vector3 from, Vector3 to, float t) {
    if (from.Normalized() == Vector3::ZERO || to.Normalized() == Vector3::ZERO) return Lerp(from, to, t);
    const Quaternion turn = Slerp(Quaternion::IDENTITY, Quaternion::FromToRotation(from, to), t);
    // Halfway from (2, 0, 0) to (0, 0, 4) the length is 3 and the direction 45 degrees between
    // them.
    return turn * from.Normalized() * Lerp(from.Length(), to.Length(), t);
}
