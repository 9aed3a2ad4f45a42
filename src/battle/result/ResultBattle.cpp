/*
 * Answers the result screens with fixed values: no error phase and no win. GetSetting builds a new
 * default setting on each call, so the pointer is not null and two calls share no object.
 */
#include "battle/result/ResultBattle.h"

#include "base/NotBuiltYet.h"
#include "battle/core/AppBattleSetting.h"

namespace ResultBattle {

std::shared_ptr<const AppBattleSetting> GetSetting() {
    NotBuiltYet("battle manager: GetSetting, for the result");
    return std::make_shared<AppBattleSetting>();
}

bool IsErrorPhase() {
    NotBuiltYet("battle manager: IsErrorPhase, for the result");
    return false;
}

bool IsWin() {
    NotBuiltYet("battle manager: GetJudgeManager()->IsWin, for the result");
    return false;
}

void SetPhase(AppBattleManager::ePhase) {
    NotBuiltYet("battle manager: SetPhase, from the result");
}

} // namespace ResultBattle
