#include "server/api/Names.h"

#include <algorithm>

#include "base/Text.h"

namespace Names {

int CountCharacters(const std::u32string& characters) {
    return static_cast<int>(std::ranges::count_if(characters, [](char32_t c) { return !IsCombiningMark(c); }));
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == 0x3000 || (c >= 0x2000 && c <= 0x200b);
}

bool HasRefusedCharacter(const std::u32string& characters) {
    return std::ranges::any_of(characters, IsControl) || characters.find(U'\uFFFD') != std::u32string::npos;
}

} // namespace Names
