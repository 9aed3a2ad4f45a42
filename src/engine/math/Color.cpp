/*
 * Reads a colour's hex text into one 32-bit number, then splits that into four bytes.
 */
#include "engine/math/Color.h"

#include <charconv>
#include <cstdint>

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;

    uint32_t bits = 0;
    if (std::from_chars(text.begin() + 1, text.end(), bits, 16).ptr != text.end()) return std::nullopt;
    // Adds full opacity: "#ff8000" becomes ff8000ff, so red 255, green 128, blue 0, alpha 255.
    if (text.size() == 7) bits = bits << 8 | 0xff;
    return FromBytes(bits >> 24, bits >> 16 & 0xff, bits >> 8 & 0xff, bits & 0xff);
}
