#pragma once

#include <memory>

#include "battle/core/AppBattleManager.h"

class AppBattleSetting;

/// What the result screens read of the battle that has just ended, and tell it. The battle manager still holds the
/// battle while the result room runs.
namespace ResultBattle {

/// The setting that the battle ran by; a fresh one where there is no battle.
std::shared_ptr<const AppBattleSetting> GetSetting();

bool IsErrorPhase();
bool IsWin();
void SetPhase(AppBattleManager::ePhase phase);

} // namespace ResultBattle
