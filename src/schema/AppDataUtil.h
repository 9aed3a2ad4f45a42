#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Json.h"
#include "schema/AppDataConst.h"

/// Reads and writes the server's JSON. A value is read through its text, so "12" is 12, and what is missing or
/// malformed is 0 or empty. `eMustExists` only documents what a caller expects: no reader ever fails.
namespace AppDataUtil {

using AppDataConst::eMustExists;
using AppDataConst::eRefkeyMode;

std::string GetStringValue(const Json& container, std::string_view key, eMustExists = eMustExists::True);
int32_t GetIntValue(const Json& container, std::string_view key, eMustExists = eMustExists::True);
int64_t GetLongValue(const Json& container, std::string_view key, eMustExists = eMustExists::True);
float GetFloatValue(const Json& container, std::string_view key, eMustExists = eMustExists::True);
bool GetBoolValue(const Json& container, std::string_view key, eMustExists = eMustExists::True);

/// These two give a JSON null for what is missing, or is no object.
const Json& GetJsonValue(const Json& container, std::string_view key, eMustExists = eMustExists::True);
const Json& GetDictionaryValue(const Json& container, std::string_view key, eMustExists = eMustExists::True);

template <class Enum>
Enum GetEnumValue(const Json& container, std::string_view key) {
    return static_cast<Enum>(GetIntValue(container, key));
}

void SetStringValue(Json& container, std::string_view key, const std::string& value);
void SetIntValue(Json& container, std::string_view key, int32_t value);
void SetLongValue(Json& container, std::string_view key, int64_t value);
void SetFloatValue(Json& container, std::string_view key, float value);

/// As the text "1" or "0".
void SetBoolValue(Json& container, std::string_view key, bool value);

/// A JSON null stores nothing.
void SetJsonValue(Json& container, std::string_view key, Json value);

// Numbered keys: "card1", "card2", "card3", or with NoNumFirst "card", "card2", "card3".

/// `index` counts from 0.
std::string GetNumberedKey(std::string_view key_prefix, int index, eRefkeyMode refkey_mode = eRefkeyMode::Normal);

template <class Value, auto READ>
struct NumberedReader {
    /// Replaces the list's elements.
    void operator()(std::vector<Value>& values, const Json& container, std::string_view key_prefix, int num,
                    eMustExists must_exists = eMustExists::True, eRefkeyMode mode = eRefkeyMode::Normal) const {
        values.clear();
        for (int i = 0; i < num; ++i)
            values.push_back(READ(container, GetNumberedKey(key_prefix, i, mode), must_exists));
    }
};

template <class Value, auto READ>
struct NumberedArrayReader {
    /// Overwrites the first `num` elements.
    void operator()(std::span<Value> values, const Json& container, std::string_view key_prefix, int num,
                    eMustExists must_exists = eMustExists::True, eRefkeyMode mode = eRefkeyMode::Normal) const {
        int i = 0;
        for (Value& value : values | std::views::take(num))
            value = READ(container, GetNumberedKey(key_prefix, i++, mode), must_exists);
    }
};

template <auto WRITE>
struct NumberedWriter {
    void operator()(Json& container, std::string_view key_prefix, const std::ranges::range auto& values,
                    eRefkeyMode mode = eRefkeyMode::Normal) const {
        int i = 0;
        for (const auto& value : values) WRITE(container, GetNumberedKey(key_prefix, i++, mode), value);
    }
};

inline constexpr NumberedReader<std::string, GetStringValue> GetStringValues;
inline constexpr NumberedReader<int32_t, GetIntValue> GetIntValues;
inline constexpr NumberedReader<int64_t, GetLongValue> GetLongValues;
inline constexpr NumberedReader<float, GetFloatValue> GetFloatValues;
inline constexpr NumberedReader<bool, GetBoolValue> GetBoolValues;

inline constexpr NumberedArrayReader<std::string, GetStringValue> GetStringValueArr;
inline constexpr NumberedArrayReader<int32_t, GetIntValue> GetIntValueArr;
inline constexpr NumberedArrayReader<int64_t, GetLongValue> GetLongValueArr;
inline constexpr NumberedArrayReader<float, GetFloatValue> GetFloatValueArr;
inline constexpr NumberedArrayReader<bool, GetBoolValue> GetBoolValueArr;

inline constexpr NumberedWriter<SetStringValue> SetStringValues, SetStringValueArr;
inline constexpr NumberedWriter<SetIntValue> SetIntValues, SetIntValueArr;
inline constexpr NumberedWriter<SetLongValue> SetLongValues, SetLongValueArr;
inline constexpr NumberedWriter<SetFloatValue> SetFloatValues, SetFloatValueArr;
inline constexpr NumberedWriter<SetBoolValue> SetBoolValues, SetBoolValueArr;

// Dates. None of them has a time zone.

/// Takes the server's form, and also "/" in the date, a "T" before the time, a time that is short or left out, and a
/// fraction of its seconds after a ".".
std::optional<DateTime> ParseDateTime(std::string_view text);

/// The epoch for an empty text, and the start of year 1 for one that is no date.
DateTime GetDateTimeFrom(std::string_view text);

/// 0 for a text that is no date.
int64_t ToUnixTimeFrom(std::string_view src_time);

/// In the server's form; a text that is no date comes back as it is.
std::string CorrectDatetimeFormat(std::string_view src_time);

/// The start of the game day that holds `target_date`, and of the next.
DateTime GetDayOriginDateTime(int day_origin_hour, DateTime target_date);
DateTime GetDayNextOriginDateTime(int day_origin_hour, DateTime target_date);

/// The start of the game week that holds `target_date`, and of the next. Weekday 0 is Sunday.
DateTime GetWeekOriginDateTime(int day_origin_hour, int week_origin_wday, DateTime target_date);
DateTime GetWeekNextOriginDateTime(int day_origin_hour, int week_origin_wday, DateTime target_date);

/// The start of the cycle that holds `now_date`.
DateTime GetNowOriginDateTime(std::string_view origin_date, int cycle_days, std::string_view now_date);

/// The moment that is to the present cycle what `adjust_date` is to the one that began at `origin_date`.
DateTime GetNowAdjustedDateTime(std::string_view origin_date, int cycle_days, std::string_view adjust_date,
                                std::string_view now_date);

// Plain values as JSON. What has no JSON form does not compile.

template <class Value>
    requires std::is_enum_v<Value> || std::constructible_from<Json, const Value&>
Json ConvertFromPrimitiveToJsonData(const Value& value) {
    if constexpr (std::is_enum_v<Value>) {
        return static_cast<std::underlying_type_t<Value>>(value);
    } else if constexpr (std::same_as<Value, uint64_t>) {
        return std::to_string(value); // It may not fit the peer's integers.
    } else {
        return Json(value);
    }
}

template <class Source>
Json ConvertFromObjectToJsonData(const Source& src);

/// A list becomes an array without its nulls; a map becomes an object with empty texts for them.
template <std::ranges::range Source>
void InnerConvertFromObjectToJsonData(Json& dst, const Source& src) {
    if constexpr (requires { src.begin()->first; }) {
        dst = Json::MakeObject();
        for (const auto& [key, value] : src) {
            Json converted = ConvertFromObjectToJsonData(value);
            dst.Set(key, converted.IsNull() ? Json("") : std::move(converted));
        }
    } else {
        dst = Json::MakeArray();
        for (const auto& value : src) {
            if (Json converted = ConvertFromObjectToJsonData(value); !converted.IsNull())
                dst.Append(std::move(converted));
        }
    }
}

template <class Source>
Json ConvertFromObjectToJsonData(const Source& src) {
    if constexpr (requires { ConvertFromPrimitiveToJsonData(src); }) {
        return ConvertFromPrimitiveToJsonData(src);
    } else {
        Json dst;
        InnerConvertFromObjectToJsonData(dst, src);
        return dst;
    }
}

} // namespace AppDataUtil
