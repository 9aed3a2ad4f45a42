/*
 * Holds a colour as four floats, with arithmetic that treats opacity like the other three
 * channels. Text and bytes come in through `Parse` and `FromBytes`, and `Lerp` blends by way of
 * the operators.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Scalar.h"

/// Red, green, blue and opacity, each from 0 to 1. It starts as transparent black.
struct Color {
    static const Color CLEAR, BLACK, WHITE;

    /// "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> Parse(std::string_view text);

    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // None of the operators clamps, so a sum may pass 1 and a difference may fall below 0.
    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr bool operator==(const Color&) const = default;

    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// Defined out here because a class is incomplete inside its own body and can't hold constexpr
// members of its own type.
inline constexpr Color Color::CLEAR{0, 0, 0, 0};
inline constexpr Color Color::BLACK{0, 0, 0, 1};
inline constexpr Color Color::WHITE{1, 1, 1, 1};

constexpr Color Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
