/*
 * Escapes and unescapes text byte by byte, builds file addresses and splits an address into its
 * parts. Parsing works on one view that shrinks from the left: scheme, host, path and query are
 * taken in that order, and each step relies on the one before having stopped right at its
 * delimiter.
 */
#include "base/Url.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>

#include "base/Format.h"
#include "base/Text.h"

namespace {

bool IsAlphanumericOr(char c, std::string_view others) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || others.find(c) != std::string_view::npos;
}

bool ConsistsOfAlphanumericOr(std::string_view text, std::string_view others) {
    return std::ranges::all_of(text, [others](char c) { return IsAlphanumericOr(c, others); });
}

template <class Number>
std::optional<Number> ParseDigits(std::string_view digits, int base) {
    Number number = 0;
    const char* begin = std::to_address(digits.begin());
    const char* end = std::to_address(digits.end());
    const std::from_chars_result result = std::from_chars(begin, end, number, base);
    // The whole text must be digits that fit: "80a", an empty text and, for uint16_t, 65536 all
    // give nothing.
    return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
}

/// Removes and gives all that stands before the first of `stops`.
std::string_view TakeUntil(std::string_view& text, std::string_view stops) {
    // The stop itself stays at the front of `text`. With no stop found, everything is taken and
    // `text` ends up empty.
    const std::string_view taken = text.substr(0, text.find_first_of(stops));
    text.remove_prefix(taken.size());
    return taken;
}

/// The host of "user@host:port".
std::optional<std::string_view> ParseHost(std::string_view authority) {
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

    const size_t colon = authority.rfind(':');
    // The colons inside "[::1]" are not a port's, but the last one in "[::1]:80" is.
    if (colon != std::string_view::npos && !authority.ends_with(']')) {
        const std::string_view port = authority.substr(colon + 1);
        // A colon with no port after it is accepted.
        if (!port.empty() && !ParseDigits<uint16_t>(port, 10)) return std::nullopt;
        authority = authority.substr(0, colon);
    }

    const bool is_ipv6 = authority.starts_with('[') && authority.ends_with(']');
    const bool is_valid = is_ipv6 ? ConsistsOfAlphanumericOr(authority.substr(1, authority.size() - 2), ":.")
                                  : ConsistsOfAlphanumericOr(authority, "-._~");
    return is_valid ? std::optional(authority) : std::nullopt;
}

} // namespace

std::string EscapeUrl(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (IsAlphanumericOr(c, "-._~")) {
            escaped += c;
        } else {
            // Each byte is escaped by itself, so a two-byte character becomes two escapes. The
            // cast keeps bytes from 0x80 up from being negative where char is signed.
            escaped += Format("%{0:X2}", static_cast<uint8_t>(c));
        }
    }
    return escaped;
}

std::string UnescapeUrl(std::string_view text) {
    constexpr size_t ESCAPE_LENGTH = 3;

    std::string plain;
    while (!text.empty()) {
        const bool may_be_escape = text.front() == '%' && text.size() >= ESCAPE_LENGTH;
        // In "%4G" the parse fails, so only the "%" is copied and reading goes on at "4". Decoded
        // bytes are not read again: "%2541" gives "%41".
        const auto byte = may_be_escape ? ParseDigits<uint8_t>(text.substr(1, 2), 16) : std::nullopt;
        plain += byte ? static_cast<char>(*byte) : text.front();
        text.remove_prefix(byte ? ESCAPE_LENGTH : 1);
    }
    return plain;
}

std::optional<Url> ParseUrl(std::string_view text) {
    text = Trim(text);
    if (std::ranges::any_of(text, [](unsigned char c) { return c < ' ' || c == '\x7f'; })) return std::nullopt;

    Url url;
    url.scheme = ToLower(TakeUntil(text, ":"));
    // An empty `text` means that no colon was found. For an empty scheme, [0] reads the string's
    // terminating null, which is no letter.
    if (text.empty() || !IsAsciiLetter(url.scheme[0]) || !ConsistsOfAlphanumericOr(url.scheme, "+-.")) {
        return std::nullopt;
    }
    text.remove_prefix(1);

    if (text.starts_with("//")) {
        text.remove_prefix(2);
        const std::optional<std::string_view> host = ParseHost(TakeUntil(text, "/?#"));
        if (!host) return std::nullopt;
        url.host = ToLower(*host);
    }
    url.path = TakeUntil(text, "?#");
    // From "/a?b=1#c" the path is "/a" and the query "?b=1"; the fragment is dropped.
    url.query = TakeUntil(text, "#");
    return url;
}

std::string MakeFileUrl(const std::filesystem::path& path) {
    std::string url = "file://";
    for (const std::filesystem::path& part : std::filesystem::absolute(path)) {
        // The root adds nothing, as each later part brings its own slash: "/a b/c" ends as
        // "/a%20b/c".
        if (part == "/") continue;
        url += '/';
        url += EscapeUrl(part.string());
    }
    return url;
}
