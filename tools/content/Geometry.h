#pragma once

#include <cmath>

struct Source;

// The small maths and colours of the models that the compiler builds. They are made in the game's own space
// (left-handed: x to the right, y up, z to the front) and written as glTF, which is right-handed: x is mirrored on the
// way out, as the importer mirrors it on the way in.

struct Vec3 {
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float f) const { return {x * f, y * f, z * f}; }
    /// Part by part.
    Vec3 operator*(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        const float length = Length();
        return length > 1e-6f ? *this * (1 / length) : Vec3{};
    }

    float x = 0;
    float y = 0;
    float z = 0;
};

inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

struct Rgba {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

/// "#rrggbb"; anything else fails at its place.
Rgba ReadColor(const Source& value);
