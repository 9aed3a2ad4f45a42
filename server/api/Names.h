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

/// Most characters of a player's name, as the name page counts them.
constexpr int MAX_PLAYER_NAME = 10;

/// Why a player's name is refused: empty, too long, starting with a space or holding a refused character; or holding
/// a word that would pass for the game's own staff.
enum class PlayerNameFault { None, Malformed, Reserved };
PlayerNameFault CheckPlayerName(const std::string& name);

} // namespace Names
