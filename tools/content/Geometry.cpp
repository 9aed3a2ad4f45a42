/*
 * Turns "#rrggbb" into channels from 0 to 1, with alpha fixed at 1: "#ff8000" gives 1, about 0.502
 * and 0.
 */
#include "content/Geometry.h"

#include <string>

#include "content/Source.h"

Rgba ReadColor(const Source& value) {
    const std::string text = value.AsText();
    if (text.size() != 7 || text[0] != '#') value.Fail("a colour is \"#rrggbb\"");
    // `at` skips the '#'.
    const auto channel = [&](size_t at) {
        try {
            return float(std::stoi(text.substr(at, 2), nullptr, 16)) / 255;
        } catch (const std::exception&) {
            value.Fail("a colour is \"#rrggbb\"");
        }
    };
    return {channel(1), channel(3), channel(5), 1};
}
