#pragma once

#include "menus/DatedEventManager.h"
#include "storage/rows/ChampionshipRows.h"

/// The time-limited championship categories that run, for the two announcements on the home screen.
class AppMenuChampionshipEventManager
    : public AppMenuDatedEventManager<AppMenuChampionshipEventManager, AppDbTable::AppMasterChampionshipTypeData> {};
