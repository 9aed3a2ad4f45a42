#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

/// The number behind an enumerator.
template <class Enum>
    requires std::is_enum_v<Enum>
constexpr auto ToInt(Enum value) {
    return static_cast<std::underlying_type_t<Enum>>(value);
}

/// The names of one enumeration's values from -1 to 254, read from the compiler's own spelling of them.
class EnumNames {
public:
    template <class Enum>
    static const EnumNames& Of() {
        static const EnumNames names([]<int... INDICES>(std::integer_sequence<int, INDICES...>) {
            return Spell<static_cast<Enum>(FIRST + INDICES)...>();
        }(std::make_integer_sequence<int, COUNT>()));
        return names;
    }

    /// Empty for a value without a name.
    std::string_view NameOf(long long value) const;
    std::optional<int> ValueOf(std::string_view name) const;

private:
    static constexpr int FIRST = -1;
    static constexpr int COUNT = 256;

    template <auto... VALUES>
    static const char* Spell() {
        return __PRETTY_FUNCTION__;
    }

    explicit EnumNames(std::string_view spelling);

    std::vector<std::string_view> m_names;
};

/// "Home" for `eRoomId::Home`. Of two names for one value it gives the first.
template <class Enum>
std::string_view EnumName(Enum value) {
    return EnumNames::Of<Enum>().NameOf(ToInt(value));
}

template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name) {
    const std::optional<int> value = EnumNames::Of<Enum>().ValueOf(name);
    return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}
