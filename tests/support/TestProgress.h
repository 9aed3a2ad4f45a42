#pragma once

#include <string>

#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "storage/rows/UserRows.h"

/// Marks the player's tutorial as finished or not, as the start-up leaves it.
inline void SetTutorialFinished(bool finished) {
    auto& progress = AppUserTutorialProgDataContainer::GetInstance();
    progress.ClearUserTutorialList();
    if (!finished) return;
    const auto row = Make<AppDbTable::AppUserTutorialProgData>();
    row->tutorial_ident = std::string(AppTutorialKey::KEY_C_TUTORIAL);
    row->tutorial_done = 1;
    progress.SetDeepCopyUserTutorialList(Rows<AppDbTable::AppUserTutorialProgData>{row});
}
