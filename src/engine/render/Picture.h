#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/Files.h"
#include "engine/math/Color.h"

/// Pixels in memory: red, green, blue and alpha bytes with the colour multiplied by the alpha, the bottom row first.
struct Picture {
    static constexpr int CHANNELS = 4;

    /// The largest side that every GLES 3 device takes, twice over.
    static constexpr int MAX_SIDE = 4096;

    /// Empty for data that is no picture, is damaged or is too large.
    static std::optional<Picture> Decode(ByteView file);

    Picture() = default;
    Picture(int width, int height) : width(width), height(height), pixels(size_t(width) * height * CHANNELS) {}

    uint8_t* At(int x, int y) { return &pixels[(size_t(y) * width + x) * CHANNELS]; }
    Color GetColor(int x, int y) const;

    /// Whether every pixel's alpha is full. False for one without pixels.
    bool IsOpaque() const;

    /// For opaque pictures, such as screenshots.
    Bytes EncodePng() const;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};
