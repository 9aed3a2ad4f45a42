#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Texts are UTF-8. Nothing here depends on the locale.

constexpr bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// Empty pieces are kept, so there is always at least one.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

/// Without ASCII white space at its ends.
std::string_view Trim(std::string_view text);
/// Without the white space it begins with, of any script: the ideographic space of a Japanese keyboard too.
std::string_view TrimLeadingWhiteSpace(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Only ASCII letters change.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// The whole text, apart from white space around it, must be a number that fits.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// What is not valid UTF-8 becomes the replacement character.
std::u32string ToCharacters(std::string_view text);
std::string FromCharacters(std::u32string_view characters);
int CountCharacters(std::string_view text);

/// A mark that joins the character before it, which with it makes one element of a text as a reader counts it.
bool IsCombiningMark(char32_t c);

/// A space, a tab or a line break, of any script.
bool IsWhiteSpace(char32_t c);
