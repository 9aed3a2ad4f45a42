#pragma once

#include "menus/DatedEventManager.h"
#include "storage/rows/CompetitionRows.h"

/// The rank-stadium types whose event runs, for the notice on the home screen.
class AppMenuRankStadiumEventManager
    : public AppMenuDatedEventManager<AppMenuRankStadiumEventManager, AppDbTable::AppMasterRankstadiumTypeData> {};
