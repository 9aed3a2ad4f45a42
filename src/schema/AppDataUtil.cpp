/*
 * Turns loosely typed JSON fields into C++ values and back, and works out game days, weeks and
 * cycles from dates. The number readers all go through GetStringValue and then parse the text, so
 * a number and its quoted form read alike and a failed parse ends as 0. The date functions that
 * take texts rest on ParseDateTime and differ in what they put in place of a text it refuses. The
 * week functions build on the day functions, so both share one rule for when a day starts.
 */
#include "schema/AppDataUtil.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/Format.h"
#include "base/Text.h"

namespace AppDataUtil {

namespace {

constexpr int DAYS_PER_WEEK = 7;
/// How many digits of a second's fraction a tick of 100 ns takes.
constexpr size_t TICK_DIGITS = 7;

/// The ticks of a second's fraction written as its digits, a tick's worth at most: "5" is half a second. None for no
/// digits or for anything else.
std::optional<int64_t> ParseFractionTicks(std::string_view digits) {
    // all_of is true for an empty range, so emptiness needs its own test.
    if (digits.empty() || !std::ranges::all_of(digits, IsAsciiDigit)) return std::nullopt;
    int64_t ticks = 0;
    int64_t unit = TimeSpan::TICKS_PER_SECOND;
    // Digits past the seventh are checked above but dropped here, not rounded. The unit shrinks
    // before each use: "25" gives 2 * 1,000,000 + 5 * 100,000 = 2,500,000 ticks, a quarter of a
    // second.
    for (const char digit : digits.substr(0, TICK_DIGITS)) {
        unit /= 10;
        ticks += (digit - '0') * unit;
    }
    return ticks;
}

} // namespace

std::string GetStringValue(const Json& container, std::string_view key, eMustExists) {
    const Json& value = container[key];
    if (value.IsString() || value.IsNull()) return value.AsString();
    if (value.IsInteger()) return std::to_string(value.AsInt64());
    return value.IsReal() ? FormatNumber(value.AsReal()) : value.Dump();
}

int32_t GetIntValue(const Json& container, std::string_view key, eMustExists) {
    return ParseInt(GetStringValue(container, key)).value_or(0);
}

int64_t GetLongValue(const Json& container, std::string_view key, eMustExists) {
    return ParseInt64(GetStringValue(container, key)).value_or(0);
}

float GetFloatValue(const Json& container, std::string_view key, eMustExists) {
    return ParseFloat(GetStringValue(container, key)).value_or(0);
}

bool GetBoolValue(const Json& container, std::string_view key, eMustExists) {
    // Any number but 0 is true, so 2 and -1 count as well.
    return GetIntValue(container, key) != 0;
}

const Json& GetJsonValue(const Json& container, std::string_view key, eMustExists) {
    return container[key];
}

const Json& GetDictionaryValue(const Json& container, std::string_view key, eMustExists) {
    // Static, because the function returns a reference that must outlive the call.
    static const Json NONE;
    const Json& value = container[key];
    return value.IsObject() ? value : NONE;
}

void SetStringValue(Json& container, std::string_view key, const std::string& value) {
    container.Set(key, value);
}

void SetIntValue(Json& container, std::string_view key, int32_t value) {
    container.Set(key, value);
}

void SetLongValue(Json& container, std::string_view key, int64_t value) {
    container.Set(key, value);
}

void SetFloatValue(Json& container, std::string_view key, float value) {
    container.Set(key, static_cast<double>(value));
}

void SetBoolValue(Json& container, std::string_view key, bool value) {
    container.Set(key, value ? "1" : "0");
}

void SetJsonValue(Json& container, std::string_view key, Json value) {
    // A null also leaves a value already stored under the key as it was; it does not erase it.
    if (!value.IsNull()) container.Set(key, std::move(value));
}

std::string GetNumberedKey(std::string_view key_prefix, int index, eRefkeyMode refkey_mode) {
    // Only index 0 depends on the mode; index 1 ends in "2" in both.
    const bool is_bare = index == 0 && refkey_mode == eRefkeyMode::NoNumFirst;
    return std::string(key_prefix) + (is_bare ? "" : std::to_string(index + 1));
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    // What may stand before month, day, hour, minute and second.
    constexpr std::array<std::string_view, 5> SEPARATORS = {"-/", "-/", " T", ":", ":"};
    constexpr size_t DATE_PARTS = 3;
    constexpr size_t UP_TO_MINUTES = 5;

    // Parts that the text leaves out stay 0, so a date alone means midnight.
    std::array<int, SEPARATORS.size() + 1> parts{};
    size_t count = 0;
    TimeSpan fraction;
    for (text = Trim(text); !text.empty(); ++count) {
        if (count == parts.size()) {
            // The seconds may have a fraction, to a tick: the game server tells its time so.
            fraction = TimeSpan(ParseFractionTicks(text.substr(1)).value_or(-1));
            // -1 stands for a fraction that could not be read, as a real one is never negative. A
            // lone "." fails here too.
            if (text.front() != '.' || fraction.Ticks() < 0) return std::nullopt;
            break;
        }
        if (count > 0) {
            if (SEPARATORS[count - 1].find(text.front()) == text.npos) return std::nullopt;
            text.remove_prefix(1);
        }
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parts[count]);
        // from_chars would accept a minus sign, so the first character must be a digit:
        // "2024--5-01" is refused. The error is tested first because the text may be empty after a
        // trailing separator, and front() must not be called then.
        if (error != std::errc() || !IsAsciiDigit(text.front())) return std::nullopt;
        text.remove_prefix(static_cast<size_t>(end - text.data()));
    }
    // Three, five or six parts pass. An hour without minutes, as in "2024-05-01 12", makes four
    // and is refused.
    if (count != DATE_PARTS && count < UP_TO_MINUTES) return std::nullopt;
    const std::optional<DateTime> whole =
        DateTime::FromParts(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
    return whole ? std::optional(*whole + fraction) : std::nullopt;
}

DateTime GetDateTimeFrom(std::string_view text) {
    return text.empty() ? DateTime::UNIX_EPOCH : ParseDateTime(text).value_or(DateTime());
}

int64_t ToUnixTimeFrom(std::string_view src_time) {
    const DateTime date = ParseDateTime(src_time).value_or(DateTime::UNIX_EPOCH);
    // The division cuts toward zero, so half a second before the epoch gives 0, not -1.
    return (date - DateTime::UNIX_EPOCH).Ticks() / TimeSpan::TICKS_PER_SECOND;
}

std::string CorrectDatetimeFormat(std::string_view src_time) {
    const std::optional<DateTime> date = ParseDateTime(src_time);
    return date ? date->ToString() : std::string(src_time);
}

DateTime GetDayOriginDateTime(int day_origin_hour, DateTime target_date) {
    const DateTime origin = target_date.Date() + TimeSpan::FromHours(day_origin_hour);
    // With a day origin of 4, 03:00 on May 2 belongs to the day that began on May 1 at 04:00;
    // 04:00 sharp already opens the new one.
    return target_date < origin ? origin - TimeSpan::FromDays(1) : origin;
}

DateTime GetDayNextOriginDateTime(int day_origin_hour, DateTime target_date) {
    return GetDayOriginDateTime(day_origin_hour, target_date) + TimeSpan::FromDays(1);
}

DateTime GetWeekOriginDateTime(int day_origin_hour, int week_origin_wday, DateTime target_date) {
    const DateTime day = GetDayOriginDateTime(day_origin_hour, target_date);
    // Adding 7 keeps the remainder from going negative: for a week from Monday (1) and a Sunday
    // (0), (0 - 1 + 7) % 7 goes back 6 days.
    return day - TimeSpan::FromDays((day.DayOfWeek() - week_origin_wday + DAYS_PER_WEEK) % DAYS_PER_WEEK);
}

DateTime GetWeekNextOriginDateTime(int day_origin_hour, int week_origin_wday, DateTime target_date) {
    return GetWeekOriginDateTime(day_origin_hour, week_origin_wday, target_date) + TimeSpan::FromDays(DAYS_PER_WEEK);
}

DateTime GetNowOriginDateTime(std::string_view origin_date, int cycle_days, std::string_view now_date) {
    const DateTime origin = GetDateTimeFrom(origin_date);
    // Also keeps the remainder below from dividing by zero.
    if (cycle_days < 1) return origin;

    const DateTime now = GetDateTimeFrom(now_date);
    const int64_t cycle = TimeSpan::FromDays(cycle_days).Ticks();
    // The second remainder handles a now before the origin. With 7 days, an origin of May 10 and a
    // now of May 8, -2 becomes 5, and the cycle began on May 3.
    return now - TimeSpan(((now - origin).Ticks() % cycle + cycle) % cycle);
}

DateTime GetNowAdjustedDateTime(std::string_view origin_date, int cycle_days, std::string_view adjust_date,
                                std::string_view now_date) {
    // For an origin of May 1, an adjust date of May 3, 7 days and a now of May 10, the cycle began
    // on May 8 and the result is May 10. Without a cycle the result is the adjust date itself.
    const TimeSpan into_cycle = GetDateTimeFrom(adjust_date) - GetDateTimeFrom(origin_date);
    return GetNowOriginDateTime(origin_date, cycle_days, now_date) + into_cycle;
}

} // namespace AppDataUtil
