#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "schema/AppDataConst.h"

/// Dates are texts in the tables' standard form, in the server's time zone. For one that can't be read, the answer is
/// false or empty unless it says otherwise.
namespace AppMenuHelper {

/// What the server's clock presumably shows. All comparisons here are with it.
DateTime GetServerNow();

/// The start of year 1 for a text that is no date.
DateTime GetDateTime(std::string_view date);
std::string GetDateString(DateTime date);

/// "2019/04/01"
std::string GetDateText(std::string_view date);

/// Empty once the end has come. The list holds the day and the time.
std::string GetEndDateText(std::string_view end_date);
std::vector<std::string> GetEndDateTextList(std::string_view end_date);

/// A label, a number and its unit, the largest that fits.
std::vector<std::string> GetRestTimeTextList(TimeSpan span);
std::vector<std::string> GetRestTimeTextList(std::string_view end_time);
std::string GetRestTimeText(TimeSpan span);
std::string GetRestTimeText(std::string_view end_time);

/// How long ago: a number and its unit.
std::vector<std::string> GetLoginTimeTextList(std::string_view login_time);
std::string GetLoginTimeText(std::string_view login_time);

/// A date given as text is reached at its very moment; a `DateTime` is over only after it.
bool IsDateStart(std::string_view time);
bool IsTimeLimitOver(std::string_view time);
bool IsTimeLimitOver(DateTime end_date);

/// Whether `cur_time` lies strictly between the bounds that `type`, an `eStartEndDateType`, asks for.
bool IsWithinTheDeadline(std::string_view start_date, std::string_view end_date, DateTime cur_time, int type);

/// A weekly window opens at midnight on weekday `day_of_way`, 0 being Sunday, for `day_length` days.
bool IsWithinTheDeadline(int day_of_way, int day_length, DateTime cur_time);
TimeSpan GetTimeSpanForDeadline(int day_of_way, int day_length, DateTime cur_time);

/// For how much longer a dated item is shown: 0 if it isn't, the largest float if that is not counted.
float GetRestSecondsTimeStartEndDateType(AppDataConst::eStartEndDateType type, DateTime now_time,
                                         std::string_view start_date, std::string_view end_date);

/// For how many seconds a multiplayer room stays valid.
constexpr int GetValidMultiRoomTime() {
    return 1200;
}

} // namespace AppMenuHelper
