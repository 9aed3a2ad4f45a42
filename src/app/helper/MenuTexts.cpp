/*
 * Turns numbers, ids and typed text into the strings that menus show. The number functions build
 * on each other: an item kind selects a number type, the type selects plain or yen format, and
 * both end in the same grouping of digits. The functions for typed text first split it with
 * GetTextElements, so a limit counts whole characters with their marks, and then filter element by
 * element. Nothing is kept between calls.
 */
#include "app/helper/MenuTexts.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "base/Text.h"
#include "storage/AppLocalize.h"

namespace AppMenuHelper {
namespace {

using AppDataConst::eItemKind;
using AppDataConst::eRankGrade;
using AppMenuConst::eNumType;

constexpr int TEXT_CPU_PLAYER = 1311;
constexpr int TEXT_COUNT_MARK = 3700;
// Characters above this need two units in UTF-16.
constexpr char32_t LAST_OF_BASIC_PLANE = 0xffff;

std::string GetMsg(int id) {
    return AppLocalize::GetMsg(id);
}

} // namespace

std::vector<std::u32string> GetTextElements(std::string_view text, int character_limit) {
    std::vector<std::u32string> elements;
    for (const char32_t c : ToCharacters(text)) {
        // A mark joins the element before it, except at the start of the text, where it has to
        // open one. "e", a combining acute and "x" give two elements.
        if (elements.empty() || !IsCombiningMark(c)) elements.emplace_back();
        elements.back() += c;
    }
    if (character_limit > 0 && std::ssize(elements) > character_limit) elements.resize(character_limit);
    return elements;
}

std::string GetStringMoneyFormat(int value) {
    return FormatNumber(value, "#,##0");
}

std::string FormatFigure(int64_t value) {
    return FormatNumber(value, "N0");
}

std::string GetStringJPYFormat(int value) {
    return "\\" + GetStringMoneyFormat(value);
}

std::string NumFormat(eNumType type, int num) {
    return type == eNumType::JPY ? GetStringJPYFormat(num) : GetStringMoneyFormat(num);
}

std::string NumFormatItem(eItemKind kind, int num) {
    return NumFormat(kind == eItemKind::JPY ? eNumType::JPY : eNumType::Normal, num);
}

std::string NumFormatByMarkItem(eItemKind kind, int num, bool one_disp) {
    // With `one_disp` set, 0 and negative counts are shown as well. Without it, only counts from 2
    // on give a text.
    return num > 1 || one_disp ? GetMsg(TEXT_COUNT_MARK) + NumFormatItem(kind, num) : "";
}

std::string GetSizeString(int64_t size_bytes, int64_t limit_bytes) {
    constexpr float KILOBYTE = 1024;
    // A size equal to the limit already counts as large and is given in MB.
    const bool is_small = size_bytes < limit_bytes;

    // nearbyint rounds halves to even.
    const float hundredths =
        std::nearbyint(static_cast<float>(size_bytes * 100) / (is_small ? KILOBYTE : KILOBYTE * KILOBYTE));
    return FormatNumber(hundredths / 100.0, "0.##") + (is_small ? "KB" : "MB");
}

std::string RemoveNonNumberText(std::string_view text, int character_limit) {
    std::string digits;
    for (const std::u32string& element : GetTextElements(text, character_limit)) {
        // A digit that carries a combining mark is an element of two characters and is dropped.
        // The limit has already been applied, so "a1２b3" cut to 3 leaves "12", without the 3.
        if (element.size() != 1) continue;
        for (const char32_t zero : {U'0', U'０'}) {
            if (element[0] >= zero && element[0] <= zero + 9) digits += static_cast<char>('0' + (element[0] - zero));
        }
    }
    return digits;
}

std::string ConvertEmojiToSymbol(std::string_view str, int character_limit) {
    std::string converted;
    for (const std::u32string& element : GetTextElements(str, character_limit)) {
        // Only the first character is tested, and the whole element is replaced, so marks that
        // follow it vanish too and one "*" remains.
        converted += element.front() > LAST_OF_BASIC_PLANE ? "*" : FromCharacters(element);
    }
    return converted;
}

std::string BattleRoomIDToString(int room_id) {
    return room_id >= 0 ? FormatNumber(room_id, "D5") : "";
}

int BattleRoomIDStringToNumber(std::string_view str) {
    return ParseInt(str).value_or(0);
}

std::string GetCPUPlayerName(int slot) {
    return GetMsg(TEXT_CPU_PLAYER) + std::to_string(slot);
}

std::string GetRankGradeName(eRankGrade type) {
    switch (type) {
        case eRankGrade::Gold: return GetMsg(3418);
        case eRankGrade::Silver1: return GetMsg(3419);
        case eRankGrade::Silver2: return GetMsg(3420);
        case eRankGrade::Silver3: return GetMsg(3421);
        case eRankGrade::Bronze1: return GetMsg(3422);
        case eRankGrade::Bronze2: return GetMsg(3423);
        case eRankGrade::Bronze3: return GetMsg(3424);
    }
    // Reached by a value that none of the cases names.
    return {};
}

} // namespace AppMenuHelper
