#include "ui/text/LineBreaker.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::u32string_view HYPHENATION_FRONT =
    U"､｡,)]｝、。）〕〉》」』】〙〗〟’”｠»々ｧｨｩｪｫｬｭｮｯァィゥェォッャュョ"
    U"ヮヵヶっぁぃぅぇぉっゃゅょゎ‐゠–〜ー＝…?!！？‼⁇⁈⁉・:;。.ﾟﾞ";
constexpr std::u32string_view HYPHENATION_BACK = U"([｛〔〈《「『【〘〖〝‘“｟«（[{｢";

/// From here on, scripts may be broken between any two characters.
constexpr char32_t FIRST_IDEOGRAPHIC = 0x2e80;

bool IsExistsHyphenationFront(char32_t character) {
    return HYPHENATION_FRONT.find(character) != std::u32string_view::npos;
}

bool IsExistsHyphenationBack(char32_t character) {
    return HYPHENATION_BACK.find(character) != std::u32string_view::npos;
}

bool IsWordCharacter(char32_t character) {
    return character > U' ' && character < FIRST_IDEOGRAPHIC;
}

// Each rule looks at a full line and the character after it, and says how many of the line's characters go down to the
// next. None empties the line, so wrapping ends however narrow the area.

std::optional<size_t> KeepWordWhole(std::u32string_view line, char32_t next) {
    if (!IsWordCharacter(next)) return std::nullopt;
    const auto before_word = std::find_if_not(line.rbegin(), line.rend(), IsWordCharacter);
    if (before_word == line.rend() || *before_word != U' ') return std::nullopt;
    return before_word - line.rbegin();
}

std::optional<size_t> HyphenationBack(std::u32string_view line, int reach) {
    for (int moved = std::min<int>(reach, std::ssize(line) - 1); moved >= 1; --moved) {
        if (IsExistsHyphenationBack(line[line.size() - moved])) return moved;
    }
    return std::nullopt;
}

size_t HyphenationFront(std::u32string_view line, char32_t next, int reach) {
    int moved = 0;
    for (char32_t first = next; IsExistsHyphenationFront(first); first = line[line.size() - moved]) {
        ++moved;
        if (moved > reach || moved >= std::ssize(line)) return 0;
    }
    return moved;
}

} // namespace

size_t GetMatchTagLength(std::u32string_view text) {
    if (!text.starts_with(U'<')) return 0;
    for (const auto opening : {U"<b>", U"</b>", U"<i>", U"</i>", U"<size=", U"</size>", U"<color=", U"</color>",
                               U"<material=", U"</material>"}) {
        if (!text.starts_with(opening)) continue;
        const size_t end = text.find(U'>');
        return end == std::u32string_view::npos ? 0 : end + 1;
    }
    return 0;
}

std::vector<size_t> GetVisiblePositions(std::u32string_view line) {
    std::vector<size_t> positions;
    for (size_t i = 0; i < line.size();) {
        const size_t tag_length = GetMatchTagLength(line.substr(i));
        if (tag_length == 0) positions.push_back(i);
        i += std::max<size_t>(tag_length, 1);
    }
    return positions;
}

LineBreaker::Result LineBreaker::Wrap(std::u32string_view source) const {
    // The rules work on the visible characters alone, so that no tag is ever cut.
    std::vector<size_t> positions = GetVisiblePositions(source);
    std::erase_if(positions, [&](size_t position) { return source[position] < U' '; });
    std::u32string visible;
    for (const size_t position : positions) visible += source[position];

    Result result;
    size_t first = 0;      // The line's first character in `visible`,
    size_t line_start = 0; // and where the line begins in `source`.
    float width = 0;
    for (size_t end = 1; end <= visible.size(); ++end) {
        width += measure(visible[end - 1]);
        result.longest_width = std::max(result.longest_width, width);
        if (end == visible.size()) break;

        // A space hangs over the edge rather than beginning a line.
        const char32_t next = visible[end];
        if (next == U' ' || width <= area_width - (spacing + measure(next))) {
            width += spacing;
            continue;
        }

        const auto line = std::u32string_view(visible).substr(first, end - first);
        std::optional<size_t> moved = KeepWordWhole(line, next);
        const bool is_spread = !moved && use_hyphenation;
        if (is_spread) moved = HyphenationBack(line, back_count).value_or(HyphenationFront(line, next, front_count));
        for (const char32_t character : line.substr(line.size() - moved.value_or(0))) width -= measure(character);

        first = end -= moved.value_or(0);
        const size_t line_end = positions[first - 1] + 1;
        result.lines.push_back({source.substr(line_start, line_end - line_start), is_spread ? width : 0});
        line_start = line_end;
        width = 0;
    }
    result.lines.push_back({source.substr(line_start)});
    return result;
}
