/*
 * Turns date texts and time spans into display texts, and tells whether something has started, has
 * ended or is still open. Texts are read with `DateTime::Parse`; `GetDateTime` replaces a failure
 * with the default `DateTime`, while the other readers check for it themselves. Functions without
 * a time parameter measure against `GetServerNow`, and the deadline functions take the current
 * time from the caller. The list functions do the formatting, and their single-text counterparts
 * join the parts without a separator.
 */
#include "app/helper/MenuDates.h"

#include <algorithm>
#include <limits>

#include "base/Text.h"
#include "net/realtime/AppNetContainer.h"
#include "schema/AppDataUtil.h"
#include "storage/AppLocalize.h"

namespace AppMenuHelper {
namespace {

using AppDataConst::eStartEndDateType;

constexpr int TEXT_TIME_LEFT = 3413;
constexpr int TEXT_A_MONTH_AGO_OR_MORE = 1437;
constexpr int DAYS_IN_A_MONTH = 30;

struct UnitTexts {
    int days;
    int hours;
    int minutes;
};
constexpr UnitTexts UNITS_LEFT{3414, 2322, 3416};
constexpr UnitTexts UNITS_AGO{1430, 1431, 1432};

std::vector<std::string> NumberAndUnit(int number, int unit_text) {
    return {std::to_string(number), AppLocalize::GetMsg(unit_text)};
}

// Units are tried from the largest and the rest is dropped, so 1 day and 5 hours shows as 1 day.
// The last step has no check and therefore also takes spans under a minute; `max` keeps negative
// minutes at 0.
std::vector<std::string> InLargestUnit(TimeSpan span, UnitTexts units) {
    if (span.Days() > 0) return NumberAndUnit(span.Days(), units.days);
    if (span.Hours() > 0) return NumberAndUnit(span.Hours(), units.hours);
    return NumberAndUnit(std::max(span.Minutes(), 0), units.minutes);
}

std::optional<DateTime> ParseIfAhead(std::string_view text) {
    const auto date = DateTime::Parse(text);
    // The comparison is strict, so an end that equals the current time has already come.
    return date && *date > GetServerNow() ? date : std::nullopt;
}

} // namespace

DateTime GetServerNow() {
    return AppNetContainer::GetInstance().GetPresumedServerTime(true);
}

DateTime GetDateTime(std::string_view date) {
    return DateTime::Parse(date).value_or(DateTime());
}

std::string GetDateString(DateTime date) {
    return date.ToString();
}

std::string GetDateText(std::string_view date) {
    const auto parsed = DateTime::Parse(date);
    return parsed ? parsed->ToString("yyyy/MM/dd") : "";
}

std::string GetEndDateText(std::string_view end_date) {
    const auto end = ParseIfAhead(end_date);
    return end ? end->ToString("M/d HH:mm まで") : "";
}

std::vector<std::string> GetEndDateTextList(std::string_view end_date) {
    const auto end = ParseIfAhead(end_date);
    if (!end) return {};
    // Unlike the single text, this one has the year: "2019/4/1" and "10:00".
    return {end->ToString("yyyy/M/d"), end->ToString("HH:mm")};
}

std::vector<std::string> GetRestTimeTextList(TimeSpan span) {
    std::vector<std::string> texts = InLargestUnit(span, UNITS_LEFT);
    // The label goes in front so that the joined text reads label, number, unit.
    texts.insert(texts.begin(), AppLocalize::GetMsg(TEXT_TIME_LEFT));
    return texts;
}

std::vector<std::string> GetRestTimeTextList(std::string_view end_time) {
    const auto end = DateTime::Parse(end_time);
    if (!end) return {};
    // An end that has passed doesn't give an empty list: the negative span shows as 0 minutes.
    return GetRestTimeTextList(*end - GetServerNow());
}

std::string GetRestTimeText(TimeSpan span) {
    return Join(GetRestTimeTextList(span), "");
}

std::string GetRestTimeText(std::string_view end_time) {
    return Join(GetRestTimeTextList(end_time), "");
}

std::vector<std::string> GetLoginTimeTextList(std::string_view login_time) {
    const auto login = DateTime::Parse(login_time);
    if (!login) return {};

    const TimeSpan span = GetServerNow() - *login;
    // The number stays at 30 however long ago the login was: 45 days also give 30, with the text
    // for a month or more.
    if (span.Days() >= DAYS_IN_A_MONTH) return NumberAndUnit(DAYS_IN_A_MONTH, TEXT_A_MONTH_AGO_OR_MORE);
    return InLargestUnit(span, UNITS_AGO);
}

std::string GetLoginTimeText(std::string_view login_time) {
    return Join(GetLoginTimeTextList(login_time), "");
}

bool IsDateStart(std::string_view time) {
    const auto date = DateTime::Parse(time);
    return date && GetServerNow() >= *date;
}

bool IsTimeLimitOver(std::string_view time) {
    return IsDateStart(time);
}

bool IsTimeLimitOver(DateTime end_date) {
    return GetServerNow() > end_date;
}

bool IsWithinTheDeadline(std::string_view start_date, std::string_view end_date, DateTime cur_time, int type) {
    const auto start = DateTime::Parse(start_date);
    const auto end = DateTime::Parse(end_date);
    // An unreadable bound counts as not met, but that matters only if the type asks for it.
    const bool has_started = start && *start < cur_time;
    const bool has_time_left = end && *end > cur_time;

    switch (static_cast<eStartEndDateType>(type)) {
        case eStartEndDateType::StartDate: return has_started;
        case eStartEndDateType::EndDate: return has_time_left;
        case eStartEndDateType::StartEndDate: return has_started && has_time_left;
        // Any other type has no bounds, so the date texts play no part.
        default: return true;
    }
}

bool IsWithinTheDeadline(int day_of_way, int day_length, DateTime cur_time) {
    return GetTimeSpanForDeadline(day_of_way, day_length, cur_time) > TimeSpan();
}

TimeSpan GetTimeSpanForDeadline(int day_of_way, int day_length, DateTime cur_time) {
    // The window's start plus its length is its end. A window of 2 days that opens on Monday ends
    // on Wednesday at midnight, so on Tuesday at 18:00 there are 6 hours left. Once it is over,
    // the result is zero or negative.
    return AppDataUtil::GetWeekOriginDateTime(0, day_of_way, cur_time) + TimeSpan::FromDays(day_length) - cur_time;
}

float GetRestSecondsTimeStartEndDateType(eStartEndDateType type, DateTime now_time, std::string_view start_date,
                                         std::string_view end_date) {
    constexpr float UNCOUNTED = std::numeric_limits<float>::max();
    // Unreadable texts become the start of year 1: such a start counts as long past, and such an
    // end leaves negative seconds.
    const bool has_started = GetDateTime(start_date) <= now_time;
    const auto seconds_left = static_cast<float>((GetDateTime(end_date) - now_time).TotalSeconds());

    switch (type) {
        case eStartEndDateType::None: return UNCOUNTED;
        case eStartEndDateType::StartDate: return has_started ? UNCOUNTED : 0;
        case eStartEndDateType::EndDate: return seconds_left > 0 ? UNCOUNTED : 0;
        // Only the type with both bounds counts down. With 90 seconds left it gives 90, where
        // `EndDate` gives the largest float.
        case eStartEndDateType::StartEndDate: return has_started ? std::max(seconds_left, 0.0f) : 0;
    }
    // A code outside the enum counts as not shown, whereas `IsWithinTheDeadline` lets it pass.
    return 0;
}

} // namespace AppMenuHelper
