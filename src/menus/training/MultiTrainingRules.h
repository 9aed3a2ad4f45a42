#pragma once

#include "app/menu/AppMenuStatusInfo.h"
#include "net/realtime/AppNetParams.h"

/// The rules of training with others: the settings file keeps them for the next room, and the realtime server holds
/// those of the room that is open. The rule screens edit the hand-over state's rules in between.
namespace MultiTrainingRules {

/// The saved rule, member count, time, items, gimmicks and openness into the hand-over state's rules.
void InitRuleParam();

/// The hand-over state's rules become the saved ones, and the file is written.
void SaveRuleParam();

/// The open room's settings with these rules in place of its own. The room keeps its number of players: a member who
/// became host holds only its own saved count, and a lower one would leave players without their slots.
AppParamRoomSetting MakeRoomSetting(const AppMenuStatusInfo::stBattleRuleInfo& rules);

} // namespace MultiTrainingRules
