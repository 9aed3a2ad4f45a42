#pragma once

#include <memory>

#include "base/DateTime.h"
#include "storage/rows/RowsFwd.h"

/// The convention's type as the stage that runs this week shows it. A type runs for years while its stages come round
/// every week, and a stage's home tells the time left until the type's end: that end is the close of the stage's
/// window this week whenever that comes first, so that the home counts down the stage and its Battle goes off with
/// it. The type's own row is left as it is.
std::shared_ptr<AppDbTable::AppMasterCompeTypeData> GetTypeForThisWeek(
    const AppDbTable::AppMasterCompeData& stage, const std::shared_ptr<AppDbTable::AppMasterCompeTypeData>& type,
    DateTime now);
