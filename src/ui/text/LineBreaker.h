#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The length of the rich-text tag with which `text` begins; 0 if it begins with none.
size_t GetMatchTagLength(std::u32string_view text);

/// The positions of the characters of `line` that are no part of a tag.
std::vector<size_t> GetVisiblePositions(std::u32string_view line);

/// Wraps text into a width. It keeps Latin words whole where it can and, when asked, follows the Japanese rules for the
/// characters that may not begin or end a line.
struct LineBreaker {
    struct Line {
        std::u32string_view text;
        float spread_width = 0; ///< Its own width if it is to be spread over the whole area; else 0.
    };

    struct Result {
        std::vector<Line> lines;
        float longest_width = 0;
    };

    /// `source` has no line feeds. The lines are pieces of it, and there is at least one.
    Result Wrap(std::u32string_view source) const;

    std::function<float(char32_t)> measure;
    float area_width = 0;
    float spacing = 0;
    bool use_hyphenation = false;
    int front_count = 1; ///< How many characters may go down with one that must not begin a line.
    int back_count = 1;  ///< How far from a line's end an opening bracket is looked for.
};
