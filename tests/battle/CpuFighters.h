#pragma once

#include <vector>

#include "storage/rows/CharacterRows.h"
#include "support/TestTables.h"

/// Three fighters whose figures come with their animations, as ids 1 to 3.
inline void PutFighters() {
    PutRows(std::vector<AppDbTable::CharaRecord>{
        {.id = 1, .resource_idstr = "ren"}, {.id = 2, .resource_idstr = "mabel"}, {.id = 3, .resource_idstr = "tove"}});
}
