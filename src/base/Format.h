#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

/// One argument of `Format`: a number or a text. It refers to a text and does not copy it.
class FormatArgument {
public:
    template <std::integral Integer>
    FormatArgument(Integer value) : m_kind(Kind::Integer), m_integer(static_cast<int64_t>(value)) {}
    FormatArgument(float value) : m_kind(Kind::Float), m_real(value) {}
    FormatArgument(double value) : m_kind(Kind::Double), m_real(value) {}
    FormatArgument(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    FormatArgument(const std::string& text) : FormatArgument(std::string_view(text)) {}
    FormatArgument(const char* text) : FormatArgument(std::string_view(text)) {}

    /// See `FormatNumber`. A text ignores the format.
    std::string ToString(std::string_view format) const;

private:
    enum class Kind { Integer, Float, Double, Text };

    std::string GetPlainDigits() const;

    Kind m_kind;
    int64_t m_integer = 0;
    double m_real = 0;
    std::string_view m_text;
};

std::string FormatWith(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

/// Fills "{0}" and "{1:D2}" with the arguments; "{{" and "}}" are braces. Patterns come from the localized texts, so a
/// malformed or unmatched one is left standing rather than being an error.
template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    return FormatWith(pattern, {arguments...});
}

/// "D2" pads with zeros, "F1" fixes the decimals, "N0" also groups thousands, "X2" is hexadecimal; and in "#,##0" or
/// "0.##", 0 is a digit, # a digit if needed and a comma groups thousands. Halves round away from zero.
inline std::string FormatNumber(FormatArgument number, std::string_view format = {}) {
    return number.ToString(format);
}
