/*
 * Cuts, joins, folds, parses and converts UTF-8 text without keeping state between calls. The
 * number parsers share one template that takes a text whole or not at all, and both case functions
 * share one ASCII shift. Replacing is a split followed by a join, and counting runs the full
 * conversion to code points, so a change to those helpers reaches their callers.
 */
#include "base/Text.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes no leading plus, so one is dropped here. "+-5" keeps its plus and is
    // refused; without the second test it would give -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

    Number number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // Refuses leftovers ("12px" stops at "p"), values out of range (2147483648 as int32_t), and
    // the "inf" and "nan" that from_chars reads for floating types.
    if (error != std::errc() || end != text.end() || !std::isfinite(static_cast<double>(number))) return std::nullopt;
    return number;
}

std::string ShiftLetters(std::string_view text, char first, char new_first) {
    std::string shifted(text);
    for (char& c : shifted) {
        if (c >= first && c <= first + ('z' - 'a')) c = static_cast<char>(c - first + new_first);
    }
    return shifted;
}

} // namespace

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at 0 forever, so it skips the loop and the text comes back
    // as one piece. "a,,b" cut at "," gives "a", "" and "b".
    for (size_t end = 0; !separator.empty() && (end = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != pieces.data()) text += separator;
        text += piece;
    }
    return text;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view SPACE = " \t\r\n\v\f";
    text.remove_prefix(std::min(text.find_first_not_of(SPACE), text.size()));
    // For a text of nothing but white space, npos + 1 wraps to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(SPACE) + 1);
}

std::string_view TrimLeadingWhiteSpace(std::string_view text) {
    auto at = text.begin();
    // utf8::next throws on malformed bytes, so the loop steps only while the rest is valid.
    while (at != text.end() && utf8::is_valid(at, text.end())) {
        auto next = at;
        if (!IsWhiteSpace(utf8::next(next, text.end()))) break;
        at = next;
    }
    return text.substr(static_cast<size_t>(at - text.begin()));
}

// What is put in is not searched again: "aaa" with "aa" replaced by "b" gives "ba".
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

std::string ToLower(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ToLower(a) == ToLower(b);
}

std::optional<int32_t> ParseInt(std::string_view text) {
    return ParseNumber<int32_t>(text);
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

bool IsCombiningMark(char32_t c) {
    constexpr std::pair<char32_t, char32_t> RANGES[] = {{0x0300, 0x036f}, {0x1ab0, 0x1aff},  {0x1dc0, 0x1dff},
                                                        {0x20d0, 0x20ff}, {0x3099, 0x309a},  {0xfe00, 0xfe0f},
                                                        {0xfe20, 0xfe2f}, {0xe0100, 0xe01ef}};
    return std::ranges::any_of(RANGES, [c](const auto& range) { return c >= range.first && c <= range.second; });
}

bool IsWhiteSpace(char32_t c) {
    constexpr std::pair<char32_t, char32_t> RANGES[] = {
        {0x0009, 0x000d}, {0x0020, 0x0020}, {0x0085, 0x0085}, {0x00a0, 0x00a0}, {0x1680, 0x1680},
        {0x2000, 0x200a}, {0x2028, 0x2029}, {0x202f, 0x202f}, {0x205f, 0x205f}, {0x3000, 0x3000}};
    return std::ranges::any_of(RANGES, [c](const auto& range) { return c >= range.first && c <= range.second; });
}

std::u32string ToCharacters(std::string_view text) {
    constexpr char32_t REPLACEMENT = 0xfffd;
    std::u32string characters;
    for (auto at = text.begin(); at != text.end();) {
        const auto invalid = utf8::find_invalid(at, text.end());
        utf8::utf8to32(at, invalid, std::back_inserter(characters));
        if (invalid == text.end()) break;
        characters += REPLACEMENT;
        // Moves on by one byte only, so a valid character right after a bad byte is kept.
        at = invalid + 1;
    }
    return characters;
}

std::string FromCharacters(std::u32string_view characters) {
    std::string text;
    utf8::utf32to8(characters.begin(), characters.end(), std::back_inserter(text));
    return text;
}

// Counts code points: a letter and a combining mark after it make two.
int CountCharacters(std::string_view text) {
    return static_cast<int>(ToCharacters(text).size());
}
