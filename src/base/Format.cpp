/*
 * Writes numbers as text and fills patterns with them. `FormatWith` hands what follows an item's
 * colon to `ToString`. Apart from hexadecimal, a format is read into a `NumberStyle`, which
 * `Restyle` applies to the number's plain digits as text.
 */
#include "base/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "base/Text.h"

namespace {

struct NumberStyle {
    size_t min_whole_digits = 1;
    size_t min_decimals = 0;
    size_t max_decimals = 0;
    bool grouped = false;
};

// `format` must not be empty, or `substr(1)` would throw; `ToString` returns before this for an
// empty one.
size_t ReadPrecision(std::string_view format, int fallback) {
    constexpr int MAX_PRECISION = 99;
    return static_cast<size_t>(std::clamp(ParseInt(format.substr(1)).value_or(fallback), 0, MAX_PRECISION));
}

NumberStyle ReadStyle(std::string_view format) {
    const std::string letter = ToUpper(format.substr(0, 1));
    if (letter == "D") return {.min_whole_digits = std::max<size_t>(ReadPrecision(format, 1), 1)};
    if (letter == "F" || letter == "N") return {1, ReadPrecision(format, 2), ReadPrecision(format, 2), letter == "N"};

    // "#,##0.##" splits into "#,##0" and "##": at least 1 whole digit, 0 to 2 decimals, grouped.
    const std::string_view whole = format.substr(0, format.find('.'));
    // Without a point `whole` is the entire format, and `min` keeps the start within it.
    const std::string_view decimals = format.substr(std::min(whole.size() + 1, format.size()));
    return {size_t(std::ranges::count(whole, '0')), size_t(std::ranges::count(decimals, '0')), decimals.size(),
            Contains(whole, ",")};
}

/// Adds one to a row of digits.
void Increment(std::string& digits) {
    // "199" becomes "200". Only a row of nines runs through the loop and gains a digit, as "999"
    // to "1000".
    for (size_t i = digits.size(); i-- > 0; digits[i] = '0') {
        if (digits[i] == '9') continue;
        ++digits[i];
        return;
    }
    digits.insert(0, "1");
}

/// Works on the decimal digits, so that 2.675 rounds up as it reads and not down as it is stored.
std::string Restyle(std::string_view plain, const NumberStyle& style) {
    const bool negative = plain.starts_with('-');
    const std::vector<std::string> parts = Split(plain.substr(negative), ".");
    std::string decimals = parts.size() > 1 ? parts[1] : "";
    // One digit more than is shown stays, to decide the rounding. With 2 decimals, 2.675 gives
    // "267" and a last 5, so "268".
    decimals.resize(style.max_decimals + 1, '0');

    std::string digits = parts[0] + decimals.substr(0, style.max_decimals);
    if (decimals.back() >= '5') Increment(digits);
    const bool is_zero = digits.find_first_not_of('0') == std::string::npos;

    // Counted from the right, since rounding may have added a digit: 9.995 gives "1000", hence
    // "10" and "00".
    std::string whole = digits.substr(0, digits.size() - style.max_decimals);
    decimals = digits.substr(whole.size());
    while (decimals.size() > style.min_decimals && decimals.ends_with('0')) decimals.pop_back();

    // A lone zero shows only if the style asks for a digit, so "#.##" writes 0.5 as ".5".
    if (whole == "0") whole.clear();
    if (whole.size() < style.min_whole_digits) whole.insert(0, style.min_whole_digits - whole.size(), '0');
    for (auto comma = std::ssize(whole) - 3; style.grouped && comma > 0; comma -= 3) whole.insert(size_t(comma), ",");

    // Zero is judged after rounding, so -0.004 with "F2" is "0.00" without a sign.
    return (negative && !is_zero ? "-" : "") + whole + (decimals.empty() ? "" : "." + decimals);
}

} // namespace

std::string FormatArgument::ToString(std::string_view format) const {
    if (m_kind == Kind::Text) return std::string(m_text);
    if (format.empty() || !std::isfinite(m_real)) return GetPlainDigits();
    if (format[0] == 'x') return fmt::format("{:0{}x}", m_integer, ReadPrecision(format, 1));
    if (format[0] == 'X') return fmt::format("{:0{}X}", m_integer, ReadPrecision(format, 1));
    return Restyle(GetPlainDigits(), ReadStyle(format));
}

std::string FormatArgument::GetPlainDigits() const {
    if (m_kind == Kind::Integer) return std::to_string(m_integer);

    // The shortest digits that read back as the same number; the largest double has 309 and the smallest 326.
    std::array<char, 400> buffer{};
    // A float is written as a float, since 0.1f widened to double would show more digits than
    // "0.1". `fixed` rules out exponents, which `Restyle` could not split.
    const auto write = [&](auto number) {
        return std::to_chars(buffer.begin(), buffer.end(), number, std::chars_format::fixed).ptr;
    };
    return {buffer.begin(), m_kind == Kind::Float ? write(static_cast<float>(m_real)) : write(m_real)};
}

std::string FormatWith(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    std::string text;
    while (!pattern.empty()) {
        if (pattern.starts_with("{{") || pattern.starts_with("}}")) {
            // Drops one brace; the other is added as plain text below.
            pattern.remove_prefix(1);
        } else if (const size_t end = pattern[0] == '{' ? pattern.find('}') : pattern.npos; end != pattern.npos) {
            const std::string_view item = pattern.substr(1, end - 1);
            const size_t colon = item.find(':');
            const std::optional<int> index = ParseInt(item.substr(0, colon));
            // If this fails, only the "{" is added and the scan goes on behind it, so "{5}" with
            // two arguments stays as it is.
            if (index && *index >= 0 && *index < std::ssize(arguments)) {
                text += arguments.begin()[*index].ToString(colon == item.npos ? "" : item.substr(colon + 1));
                pattern.remove_prefix(end + 1);
                continue;
            }
        }
        text += pattern[0];
        pattern.remove_prefix(1);
    }
    return text;
}
