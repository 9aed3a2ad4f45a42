/*
 * Decodes image files into premultiplied pixels, bottom row first, and encodes pictures as PNG,
 * through the stb libraries, which take rows from the top.
 */
#include "engine/render/Picture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <memory>
#include <utility>

std::optional<Picture> Picture::Decode(ByteView file) {
    // The stb functions take the length as an int, so a larger file is refused before the cast.
    if (!std::in_range<int>(file.size())) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(file.data());
    const int size = static_cast<int>(file.size());

    int width = 0;
    int height = 0;
    // The size is read from the header first, so a picture that is too large is refused before its
    // pixels are decoded.
    if (!stbi_info_from_memory(data, size, &width, &height, nullptr) || width > MAX_SIDE || height > MAX_SIDE)
        return std::nullopt;
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(data, size, &width, &height, nullptr, CHANNELS), &stbi_image_free);
    if (!decoded) return std::nullopt;

    Picture picture(width, height);
    const stbi_uc* from = decoded.get();
    for (int y = height - 1; y >= 0; --y) {
        uint8_t* to = picture.At(0, y);
        for (int x = 0; x < width; ++x, from += CHANNELS, to += CHANNELS) {
            // Adding 127 rounds to the nearest: 3 at alpha 128 is 1.51 and gives 2.
            for (int channel = 0; channel < 3; ++channel) to[channel] = uint8_t((from[channel] * from[3] + 127) / 255);
            to[3] = from[3];
        }
    }
    return picture;
}

Color Picture::GetColor(int x, int y) const {
    const uint8_t* pixel = &pixels.at((size_t(y) * width + x) * CHANNELS);
    return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

bool Picture::IsOpaque() const {
    if (pixels.empty()) return false;
    for (size_t alpha = 3; alpha < pixels.size(); alpha += CHANNELS) {
        if (pixels[alpha] != 0xff) return false;
    }
    return true;
}

Bytes Picture::EncodePng() const {
    Bytes file;
    if (pixels.empty()) return file;
    const auto append = [](void* to, void* data, int size) {
        static_cast<Bytes*>(to)->append(static_cast<const char*>(data), size);
    };
    const int stride = width * CHANNELS;
    // Starts at the last row and steps back, so the top is written first. For 3 by 2 pixels the
    // rows start at bytes 12 and 0.
    stbi_write_png_to_func(append, &file, width, height, CHANNELS, &pixels[pixels.size() - stride], -stride);
    return file;
}
