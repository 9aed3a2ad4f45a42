#pragma once

#include <string>

/// What a name that a player types may hold: how its characters count, and which of them are refused.
namespace Names {

/// A character with its combining marks counts once.
int CountCharacters(const std::u32string& characters);

bool IsControl(char32_t c);
bool IsSpace(char32_t c);

/// A control character, or text that was not UTF-8 to begin with.
bool HasRefusedCharacter(const std::u32string& characters);

} // namespace Names
