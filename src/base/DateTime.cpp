#include "base/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "base/Text.h"

namespace {

using TickDuration = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TICKS_PER_SECOND>>;

std::chrono::year_month_day CalendarDayOf(DateTime moment) {
    return std::chrono::sys_days(std::chrono::days((moment.Date() - DateTime::UNIX_EPOCH).Days()));
}

std::optional<int> PartOf(DateTime moment, char letter) {
    switch (letter) {
        case 'y': return moment.Year();
        case 'M': return moment.Month();
        case 'd': return moment.Day();
        case 'H': return moment.Hour();
        case 'm': return moment.Minute();
        case 's': return moment.Second();
        default: return std::nullopt;
    }
}

} // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    const auto within = [](int value, int min, int max) { return value >= min && value <= max; };
    if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31) || !within(hour, 0, 23) ||
        !within(minute, 0, 59) || !within(second, 0, 59)) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date = std::chrono::year(year) / month / day;
    if (!date.ok()) return std::nullopt;

    const TickDuration since_epoch = std::chrono::sys_days(date).time_since_epoch() + std::chrono::hours(hour) +
                                     std::chrono::minutes(minute) + std::chrono::seconds(second);
    return UNIX_EPOCH + TimeSpan(since_epoch.count());
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const auto fits = [](char given, char wanted) {
        return IsAsciiLetter(wanted) ? IsAsciiDigit(given) : given == wanted;
    };
    if (!std::ranges::equal(text, STANDARD_FORMAT, fits)) return std::nullopt;

    const auto part = [&](std::string_view name) {
        return *ParseInt(text.substr(STANDARD_FORMAT.find(name), name.size()));
    };
    return FromParts(part("yyyy"), part("MM"), part("dd"), part("HH"), part("mm"), part("ss"));
}

DateTime DateTime::SystemUtcNow() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return UNIX_EPOCH + TimeSpan(std::chrono::duration_cast<TickDuration>(since_epoch).count());
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDayOf(*this).year());
}

int DateTime::Month() const {
    return static_cast<int>(unsigned(CalendarDayOf(*this).month()));
}

int DateTime::Day() const {
    return static_cast<int>(unsigned(CalendarDayOf(*this).day()));
}

std::string DateTime::ToString(std::string_view format) const {
    std::string text;
    while (!format.empty()) {
        const std::string_view run = format.substr(0, format.find_first_not_of(format[0]));
        const std::optional<int> part = PartOf(*this, run[0]);
        text += part ? fmt::format("{:0{}}", *part, run.size()) : std::string(run);
        format.remove_prefix(run.size());
    }
    return text;
}
