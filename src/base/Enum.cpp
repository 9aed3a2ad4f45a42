#include "base/Enum.h"

#include <algorithm>

EnumNames::EnumNames(std::string_view spelling) {
    // The spelling ends in "[VALUES = <(Side)-1, Side::Left, Side::Right, (Side)2>]": what has no name is a cast.
    constexpr std::string_view OPENING = "= <";
    constexpr std::string_view SEPARATOR = ", ";
    spelling.remove_prefix(spelling.find(OPENING) + OPENING.size());
    spelling = spelling.substr(0, spelling.rfind('>'));

    for (size_t begin = 0; begin < spelling.size();) {
        const size_t end = std::min(spelling.find(SEPARATOR, begin), spelling.size());
        const std::string_view value = spelling.substr(begin, end - begin);
        const std::string_view last_word = value.substr(value.find_last_of(":)") + 1);
        const bool is_number = last_word.find_first_not_of("-0123456789") == std::string_view::npos;
        m_names.push_back(is_number ? std::string_view() : last_word);
        begin = end + SEPARATOR.size();
    }
}

std::string_view EnumNames::NameOf(long long value) const {
    const long long index = value - FIRST;
    return index >= 0 && index < std::ssize(m_names) ? m_names[static_cast<size_t>(index)] : std::string_view();
}

std::optional<int> EnumNames::ValueOf(std::string_view name) const {
    const auto found = std::ranges::find(m_names, name);
    if (name.empty() || found == m_names.end()) return std::nullopt;
    return FIRST + static_cast<int>(found - m_names.begin());
}
