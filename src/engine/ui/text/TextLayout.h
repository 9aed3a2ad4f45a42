#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

struct TextStyle {
    float size = 0;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
};

/// A text broken into lines. It has one entry for every character, also for those of tags and for line feeds.
struct TextLayout {
    struct Character {
        char32_t code = 0;
        TextStyle style;
        bool hidden = false; ///< A part of a tag, or a control character.
        float advance = 0;
    };

    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float width = 0;
        float size = 0; ///< Of its largest character.
        float top = 0;  ///< Down from the top of the text.
    };

    struct Options {
        TextStyle style;
        bool tags = true; ///< <b>, <i>, <size=30> and <color=#rrggbb>, each with its closing tag.
        std::optional<float> wrap_width;
        float line_spacing = 1;
    };

    /// Wraps after spaces and between Japanese characters, and inside a word only if it is wider than the line.
    TextLayout(std::string_view text, const Options& options);

    std::vector<Character> characters;
    std::vector<Line> lines;
    Vector2 size;
};
