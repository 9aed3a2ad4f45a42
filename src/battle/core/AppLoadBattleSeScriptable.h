#pragma once

#include <string>
#include <vector>

#include "engine/scene/Asset.h"

/// The labels of the battle's sound effects, which the sound director loads before a battle.
class AppLoadBattleSeScriptable : public Asset {
public:
    static void Describe(Fields<AppLoadBattleSeScriptable>& fields);

    std::vector<std::string> SE_LIST;
};
