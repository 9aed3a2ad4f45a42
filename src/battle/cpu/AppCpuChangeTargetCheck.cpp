// How a candidate side scores when a computer opponent chooses its next target.

#include "battle/core/AppBattleConstantParam.h"
#include "battle/core/AppBattleManager.h"
#include "battle/cpu/AppCpuCmnParam.h"

namespace {

using eCheckHP = AppCpuChangeTargetParam::eCheckHP;
using eCheckScore = AppCpuChangeTargetParam::eCheckScore;
using eCheckStock = AppCpuChangeTargetParam::eCheckStock;

/// HP over its maximum; nothing left without a maximum.
float HpRate(const AppTeamManager& team, int side) {
    const float max = team.GetPlayerHpMax(side);
    // With the fallback thresholds of CheckHp, a side whose maximum is 0 therefore counts as
    // Hp_Red.
    return max > 0 ? team.GetPlayerHp(side) / max : 0;
}

} // namespace

// Tests one condition per call, the one that is_1st selects, and leaves the points to the caller.
// Without a team manager no condition is met.
bool AppCpuChangeTargetParam::stCheckParam::CheckHp(bool is_1st, int my_side, int ta_side) const {
    const auto team = AppBattleManager::GetTeamManager();
    if (!team) return false;
    const auto constants = AppBattleManager::GetConstantParam();
    const float low = constants ? constants->blow_low_dmgrate : 0.33f;
    const float high = constants ? constants->blow_high_dmgrate : 0.66f;
    // Both sides are compared as shares of their own maximum, not as raw HP: 50 of 200 gives 0.25
    // and ranks below 40 of 100, which gives 0.4.
    const float target = HpRate(*team, ta_side);
    const float mine = HpRate(*team, my_side);
    switch (is_1st ? hp_1st : hp_2nd) {
        case eCheckHP::Hp_Red: return target < low;
        // The bounds are half-open so that the three bands meet without a gap or an overlap. With
        // 0.33 and 0.66, a rate of exactly 0.33 is yellow and one of exactly 0.66 is green.
        case eCheckHP::Hp_Yellow: return low <= target && target < high;
        case eCheckHP::Hp_Green: return target >= high;
        case eCheckHP::MyHp_Over: return target >= mine;
        case eCheckHP::MyHp_Ander: return target <= mine;
        // An unset condition leaves the switch and ends as false, so it is never met.
        case eCheckHP::None: break;
    }
    return false;
}

bool AppCpuChangeTargetParam::stCheckParam::CheckScore(bool is_1st, int my_side, int ta_side) const {
    const auto team = AppBattleManager::GetTeamManager();
    if (!team) return false;
    // Ranks count from 0, so with three active teams High needs rank 0 and Low needs rank 2 or
    // more.
    const int rank = static_cast<int>(team->GetTeamScoreRank(ta_side));
    const int target = team->GetTeamScore(ta_side);
    const int mine = team->GetTeamScore(my_side);
    switch (is_1st ? score_1st : score_2nd) {
        case eCheckScore::High: return rank == 0;
        // The mirror of `High`: the last place among the teams in the battle.
        case eCheckScore::Low: return rank >= AppBattleManager::GetActiveTeamCount() - 1;
        case eCheckScore::MyScore_Over: return target >= mine;
        case eCheckScore::MyScore_Ander: return target <= mine;
        case eCheckScore::None: break;
    }
    return false;
}

bool AppCpuChangeTargetParam::stCheckParam::CheckStock(bool is_1st, int my_side, int ta_side) const {
    const auto team = AppBattleManager::GetTeamManager();
    if (!team) return false;
    const int target = team->GetTeamStock(ta_side);
    const int mine = team->GetTeamStock(my_side);
    switch (is_1st ? stock_1st : stock_2nd) {
        // Measured against the highest stock among the active teams, so sides that tie for it all
        // pass.
        case eCheckStock::High: return target == team->GetActiveTeamMaxStock();
        // An absolute test for exactly one stock, not for the fewest in the battle: if the lowest
        // side has 2, no side passes, and a side with 0 doesn't either.
        case eCheckStock::Low: return target == 1;
        case eCheckStock::MyStock_Over: return target > mine;
        case eCheckStock::MyStock_Ander: return target < mine;
        case eCheckStock::None: break;
    }
    return false;
}
