#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppMenuConst.h"
#include "schema/AppDataConst.h"

namespace AppMenuHelper {

// Numbers

/// "1,234"
std::string GetStringMoneyFormat(int value);
/// A figure that players compare, written one way on every screen: a rating, points, a place, a team's attack or
/// defence. "1,234"
std::string FormatFigure(int64_t value);
std::string GetStringJPYFormat(int value);
std::string NumFormat(AppMenuConst::eNumType type, int num);
std::string NumFormatItem(AppDataConst::eItemKind kind, int num);

/// With the count mark in front. A single one gives no text, unless `one_disp` is set.
std::string NumFormatByMarkItem(AppDataConst::eItemKind kind, int num, bool one_disp);

/// "1.5KB", and from `limit_bytes` on "2MB".
std::string GetSizeString(int64_t size_bytes, int64_t limit_bytes);

// What the player types. A limit above 0 first cuts the text to that many characters, each with its combining marks.

/// The characters of the text, each with its combining marks, as a reader counts them.
std::vector<std::u32string> GetTextElements(std::string_view text, int character_limit);

/// Keeps the digits. Full-width ones, as a Japanese keyboard gives them, become plain.
std::string RemoveNonNumberText(std::string_view text, int character_limit);

/// What lies outside the basic plane becomes "*".
std::string ConvertEmojiToSymbol(std::string_view str, int character_limit);

/// Padded to five digits; empty for a negative id.
std::string BattleRoomIDToString(int room_id);

/// 0 for what is no number.
int BattleRoomIDStringToNumber(std::string_view str);

// Names

std::string GetCPUPlayerName(int slot);
std::string GetRankGradeName(AppDataConst::eRankGrade type);

} // namespace AppMenuHelper
