/*
 * Builds, resets and copies the record of a condition's numbers. Clear and Clone both go through
 * Copy, so its exception for `StepCnt` holds for them too.
 */
#include "battle/condition/AppBattleConditionParam.h"

// The arguments follow another order than the fields: `blow_add` comes after the defence pair,
// `sp_time_max` before `move_spd`. Neighbours of the same type can be swapped without a compile
// error.
AppBattleConditionParam::AppBattleConditionParam(int id, float time, float atk_add, float atk_rate, float def_add,
                                                 float def_rate, float blow_add, float air_atk, float grd_atk,
                                                 float hard_atk, float sp_atk, float sp_time_dec, float sp_time_max,
                                                 float move_spd, int jump_cnt, float jump_height, int step_cnt,
                                                 float max_hp, float recovery_hp, int combo_count, float step_length,
                                                 int gimmick, int action_open)
    : id(id),
      time(time),
      BlowAdd(blow_add),
      AtkAdd(atk_add),
      AtkRate(atk_rate),
      DefAdd(def_add),
      DefRate(def_rate),
      AirAtk(air_atk),
      GrdAtk(grd_atk),
      HardAtk(hard_atk),
      SpAtk(sp_atk),
      SpTimeDec(sp_time_dec),
      MoveSpd(move_spd),
      JumpCnt(jump_cnt),
      JumpHeight(jump_height),
      StepCnt(step_cnt),
      MaxHp(max_hp),
      RecoveryHp(recovery_hp),
      ComboCount(combo_count),
      StepLength(step_length),
      SpTimeMax(sp_time_max),
      Gimmick(gimmick),
      ActionOpen(action_open) {}

void AppBattleConditionParam::Clear() {
    // The neutral values are not all 0: both rates return to 1 and `SpTimeMax` to 20.
    Copy(AppBattleConditionParam());
}

void AppBattleConditionParam::Copy(const AppBattleConditionParam& param) {
    // Saved around the whole-record assignment, so a field added later is copied without a change
    // here.
    const int step_cnt = StepCnt;
    *this = param;
    StepCnt = step_cnt;
}

std::shared_ptr<AppBattleConditionParam> AppBattleConditionParam::Clone() const {
    auto clone = std::make_shared<AppBattleConditionParam>();
    // The clone starts as a fresh record, so its `StepCnt` is 0 whatever this one holds.
    clone->Copy(*this);
    return clone;
}
