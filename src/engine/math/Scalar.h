#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr float DEG_TO_RAD = PI / 180;
inline constexpr float RAD_TO_DEG = 180 / PI;

/// Unlike std::clamp it is defined for `min` above `max`: the lower bound is tested first.
template <class Number>
constexpr Number Clamp(Number value, Number min, Number max) {
    return value < min ? min : value > max ? max : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// 1 for zero too.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

/// For numbers, vectors and colours alike.
template <class Value>
constexpr Value LerpUnclamped(const Value& from, const Value& to, float t) {
    return from + (to - from) * t;
}

constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, from 0 to 1; 0 if they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

inline float MoveTowards(float current, float target, float max_step) {
    return std::abs(target - current) <= max_step ? target : current + Sign(target - current) * max_step;
}

/// Wraps `value` into [0, length].
inline float Repeat(float value, float length) {
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0.0f, length) : 0;
}

inline float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, length * 2) - length);
}

/// The shortest turn between two angles, in degrees.
inline float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

inline bool Approximately(float a, float b) {
    return std::abs(b - a) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

/// One step of a critically damped spring that reaches `target` in about `smooth_time` and never overshoots.
inline float SmoothDamp(float current, float target, float& velocity, float smooth_time, float delta_time) {
    const float omega = 2 / std::max(smooth_time, 1e-4f);
    const float decay = std::exp(-omega * delta_time);
    const float offset = current - target;
    const float pull = (velocity + omega * offset) * delta_time;
    const float next = target + (offset + pull) * decay;
    velocity = (velocity - omega * pull) * decay;
    if ((target > current) != (next > target)) return next;
    velocity = 0;
    return target;
}
