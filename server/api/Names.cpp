/*
 * Checks a typed player name in two steps: first its shape, on the decoded characters, then its
 * words, against a fixed list. The first fault found is the one told, so a name that is too long
 * and also holds a refused word comes back as Malformed.
 */
#include "server/api/Names.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "base/Text.h"

namespace Names {

namespace {

/// Names that would pass for the game's own staff.
constexpr std::string_view REFUSED_WORDS[] = {"admin", "administrator", "moderator", "staff", "official", "vorpa"};

// Only whole words between spaces count, in upper or lower case: "Admin Bob" is refused,
// "badminton" passes.
bool HasRefusedWord(const std::string& name) {
    std::string lower = name;
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::string& word : Split(lower, " ")) {
        if (std::ranges::find(REFUSED_WORDS, word) != std::end(REFUSED_WORDS)) return true;
    }
    return false;
}

} // namespace

int CountCharacters(const std::u32string& characters) {
    // An "e" followed by a combining accent is two code points and counts as 1.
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

PlayerNameFault CheckPlayerName(const std::string& name) {
    const std::u32string characters = ToCharacters(name);
    // The empty test has to stay first, as front() needs a character.
    if (characters.empty() || CountCharacters(characters) > MAX_PLAYER_NAME || IsSpace(characters.front()) ||
        HasRefusedCharacter(characters))
        return PlayerNameFault::Malformed;
    return HasRefusedWord(name) ? PlayerNameFault::Reserved : PlayerNameFault::None;
}

} // namespace Names
