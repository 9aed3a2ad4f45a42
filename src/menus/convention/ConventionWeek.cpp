/*
 * Limits a weekly stage's type to the end of this week's window.
 */
#include "menus/convention/ConventionWeek.h"

#include "app/helper/MenuDates.h"
#include "base/Enum.h"
#include "base/Shared.h"
#include "schema/AppDataUtil.h"
#include "storage/rows/CompetitionRows.h"

using AppDbTable::AppMasterCompeTypeData;

std::shared_ptr<AppMasterCompeTypeData> GetTypeForThisWeek(const AppDbTable::AppMasterCompeData& stage,
                                                           const std::shared_ptr<AppMasterCompeTypeData>& type,
                                                           DateTime now) {
    // A null type or another cycle comes back as given.
    if (!type || stage.cycle_type != ToInt(AppDataConst::eCycleType::Weekly)) return type;
    // With a week origin of Monday 00:00 and a cycle_daylen of 3, the end is Thursday 00:00.
    const DateTime stage_end =
        AppDataUtil::GetWeekOriginDateTime(0, stage.week_origin_wday, now) + TimeSpan::FromDays(stage.cycle_daylen);
    if (AppMenuHelper::GetDateTime(type->end_date) <= stage_end) return type;

    // The row is shared, so the end is changed in a copy.
    const auto week = Make<AppMasterCompeTypeData>();
    week->CopyFrom(*type);
    week->end_date = AppMenuHelper::GetDateString(stage_end);
    return week;
}
