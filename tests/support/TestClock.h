#pragma once

#include "base/DateTime.h"
#include "schema/AppDataConst.h"

/// Where the clocks of the tests' servers start, in UTC: today, half a day from the change of the game day (at 4:00
/// in the server's zone, 19:00 UTC). The game sends its player to the title at that change, as it should, so a test
/// whose server ran on the wall clock failed whenever the suite ran across it; a test that wants the change moves
/// its server's clock there itself.
inline DateTime GetTestClockStart() {
    constexpr int DAY_ORIGIN_HOUR = 4; // The content's "day_origin_hour".
    return DateTime::SystemUtcNow().Date() + TimeSpan::FromHours(DAY_ORIGIN_HOUR + 12) - AppDataConst::SERVER_TIME_ZONE;
}
