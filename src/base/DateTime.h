#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A length of time in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_ticks(ticks) {}

    static constexpr TimeSpan FromSeconds(double seconds) { return TimeSpan(int64_t(seconds * TICKS_PER_SECOND)); }
    static constexpr TimeSpan FromMinutes(int minutes) { return TimeSpan(minutes * TICKS_PER_MINUTE); }
    static constexpr TimeSpan FromHours(int hours) { return TimeSpan(hours * TICKS_PER_HOUR); }
    static constexpr TimeSpan FromDays(int days) { return TimeSpan(days * TICKS_PER_DAY); }

    constexpr int64_t Ticks() const { return m_ticks; }

    // The parts that it is written in: 1 day, 2 hours, 3 minutes. All are negative for a negative span.
    constexpr int Days() const { return int(m_ticks / TICKS_PER_DAY); }
    constexpr int Hours() const { return int(m_ticks / TICKS_PER_HOUR % 24); }
    constexpr int Minutes() const { return int(m_ticks / TICKS_PER_MINUTE % 60); }
    constexpr int Seconds() const { return int(m_ticks / TICKS_PER_SECOND % 60); }

    constexpr double TotalDays() const { return double(m_ticks) / TICKS_PER_DAY; }
    constexpr double TotalHours() const { return double(m_ticks) / TICKS_PER_HOUR; }
    constexpr double TotalMinutes() const { return double(m_ticks) / TICKS_PER_MINUTE; }
    constexpr double TotalSeconds() const { return double(m_ticks) / TICKS_PER_SECOND; }

    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(m_ticks + other.m_ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(m_ticks - other.m_ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t m_ticks = 0;
};

/// A moment, in ticks of 100 ns since the start of year 1. It knows no time zone.
class DateTime {
public:
    /// How the server and the tables write dates.
    static constexpr std::string_view STANDARD_FORMAT = "yyyy-MM-dd HH:mm:ss";

    static const DateTime UNIX_EPOCH;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : m_ticks(ticks) {}

    /// Empty for a date or time that does not exist.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);

    /// Exactly the standard format, and nothing around it.
    static std::optional<DateTime> Parse(std::string_view text);

    /// The machine's clock. The game asks `Clock`, which a test can set.
    static DateTime SystemUtcNow();

    constexpr int64_t Ticks() const { return m_ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    constexpr int Hour() const { return TimeOfDay().Hours(); }
    constexpr int Minute() const { return TimeOfDay().Minutes(); }
    constexpr int Second() const { return TimeOfDay().Seconds(); }

    /// 0 is Sunday.
    constexpr int DayOfWeek() const { return int((m_ticks / TimeSpan::TICKS_PER_DAY + 1) % 7); }

    constexpr TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TICKS_PER_DAY); }
    constexpr DateTime Date() const { return *this - TimeOfDay(); }

    /// Runs of y, M, d, H, m and s stand for the parts, padded to the run's length; all else stays.
    std::string ToString(std::string_view format = STANDARD_FORMAT) const;

    constexpr DateTime operator+(TimeSpan span) const { return DateTime(m_ticks + span.Ticks()); }
    constexpr DateTime operator-(TimeSpan span) const { return DateTime(m_ticks - span.Ticks()); }
    constexpr TimeSpan operator-(DateTime earlier) const { return TimeSpan(m_ticks - earlier.m_ticks); }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    int64_t m_ticks = 0;
};

inline constexpr DateTime DateTime::UNIX_EPOCH{719'162 * TimeSpan::TICKS_PER_DAY};
