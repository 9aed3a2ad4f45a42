/*
 * Fills a fighter's battle numbers from its deck record and master row, and keeps the running
 * attack and defence rates in a form that lets each factor be taken back. Set-up by team and
 * member only looks up the deck record and hands it to the overload that does the copying, which
 * falls back to ClearInfo when there is none. Both ways end with an ActionOpenFlag in place and a
 * neutral CalcStatus, the starting point the rate functions need. A second set-up therefore drops
 * whatever bonuses were in force.
 */
#include "battle/fighter/AppCharacterParam.h"

#include <algorithm>

#include "battle/core/AppBattleDeckSetData.h"
#include "battle/core/AppBattleManager.h"
#include "storage/master/AppMasterCharaDataHelper.h"

void AppCharacterParam::AppCalculateStatus::Clear() {
    *this = {};
    // The reset above leaves these at 0, so the multiplying fields have to be raised to 1 after
    // it; the add, count and bit fields are right at 0. A NonZero product left at 0 would stay 0
    // through every later multiply and divide, and its rate with it.
    Attack_Rate = 1;
    Attack_Rate_NonZero = 1;
    Defense_Rate_NonZero = 1;
    Attack_Air_Rate = 1;
    Attack_Grd_Rate = 1;
    Defense_Rate = 1;
    Sp_Attack_Rate = 1;
    Sp_CoolTime_Max = 9999;
    Move_Speed_Rate = 1;
    JumpHeight_Rate = 1;
    MaxHp_Rate = 1;
}

namespace {

/// A factor of 0 is counted apart, so that taking it back needs no division by it.
void ApplyRate(float& rate, float& nonzero, int32_t& zeros, float factor, bool add) {
    // From neutral, putting on 1.5 and then 0 leaves nonzero at 1.5, zeros at 1 and the rate at 0;
    // taking the 0 back gives a rate of 1.5 again. The caller must take back the same factor it
    // put on, as the single factors are not remembered.
    if (factor == 0)
        zeros += add ? 1 : -1;
    else
        nonzero = add ? nonzero * factor : nonzero / factor;
    // Only the result is held at 0 or above, not the product. A factor of -0.5 gives a product of
    // -0.5 and a rate of 0, and dividing by -0.5 later brings back 1; a clamped product could not
    // be undone.
    rate = zeros > 0 ? 0 : std::max(nonzero, 0.0f);
}

} // namespace

void AppCharacterParam::AppCalculateStatus::ApplyAttackRate(float factor, bool add) {
    ApplyRate(Attack_Rate, Attack_Rate_NonZero, Attack_Rate_Zeros, factor, add);
}

void AppCharacterParam::AppCalculateStatus::ApplyDefenseRate(float factor, bool add) {
    ApplyRate(Defense_Rate, Defense_Rate_NonZero, Defense_Rate_Zeros, factor, add);
}

void AppCharacterParam::ClearInfo() {
    // The identity (unique procedure, works, type) and the combo ceiling stay as they are.
    const AppCharacterParam defaults;
    InertiaLerpRate = defaults.InertiaLerpRate;
    InertiaLerpRate_Air = defaults.InertiaLerpRate_Air;
    InertiaLerpRate_AirN = defaults.InertiaLerpRate_AirN;
    SwitchAtkDir_Height = defaults.SwitchAtkDir_Height;
    SwitchAtkDir_Width = defaults.SwitchAtkDir_Width;
    AtkHoming = defaults.AtkHoming;
    AtkHoming_EndDist = defaults.AtkHoming_EndDist;
    DirLerpSpeed = defaults.DirLerpSpeed;
    Attack = defaults.Attack;
    Defence = defaults.Defence;
    // Not taken from the defaults: a newly built object holds 1000 here.
    HpMax = 100;
    AtkRate = defaults.AtkRate;
    AtkAirRate = defaults.AtkAirRate;
    AtkHardRate = defaults.AtkHardRate;
    AtkHardAirRate = defaults.AtkHardAirRate;
    AtkSpRate = defaults.AtkSpRate;
    AtkSpAirRate = defaults.AtkSpAirRate;
    ComboCount = defaults.ComboCount;
    Weight = defaults.Weight;
    CoolDownTime_Sp = defaults.CoolDownTime_Sp;
    MoveSpeedInit = defaults.MoveSpeedInit;
    MoveSpeedMax = defaults.MoveSpeedMax;
    AirJumpInit = defaults.AirJumpInit;
    AirJumpMax = defaults.AirJumpMax;
    AirStepMax = defaults.AirStepMax;
    JumpInit_Ground = defaults.JumpInit_Ground;
    JumpInit_Air = defaults.JumpInit_Air;
    JumpInit_Time = defaults.JumpInit_Time;
    Gravity_Acc = defaults.Gravity_Acc;
    GravityMax = defaults.GravityMax;
    DropSpeed = defaults.DropSpeed;
    GroundMoveCheck = defaults.GroundMoveCheck;
    GroundCliffCheck_dist = defaults.GroundCliffCheck_dist;
    GroundCliffCheck_up = defaults.GroundCliffCheck_up;
    GroundCliffCheck_push = defaults.GroundCliffCheck_push;
    if (!ActionOpenFlag) ActionOpenFlag.emplace();
    ActionOpenFlag->Clear();
    // A member without a deck record still fights: with an all-zero status its HP ceiling (times a rate of 0)
    // would be 0 and every HP ratio NaN, so the status starts neutral as on every other path.
    CalcStatus.Clear();
    m_fSpHitStopUI = defaults.m_fSpHitStopUI;
}

void AppCharacterParam::Initialize(int team_index, int member_index, int charaid) {
    // A partner is set up with its leader's team and member, so it takes the leader's deck record.
    const AppBattleDeckSetData* deck = nullptr;
    // Any step of the lookup may fail: no setting, an index outside its list, an absent list or an
    // empty entry all leave deck null, which the other overload takes as a member without a
    // record.
    if (const auto setting = AppBattleManager::GetSetting()) {
        if (team_index >= 0 && team_index < setting->m_TeamSetting.Length()) {
            const auto& decks = setting->m_TeamSetting[team_index].deck_set_list;
            if (decks && member_index >= 0 && member_index < decks.Length()) deck = decks[member_index].get();
        }
    }
    Initialize(deck, charaid);
}

void AppCharacterParam::Initialize(const AppBattleDeckSetData* deck, int charaid) {
    // This return comes before the master row is read, so a member without a record keeps the
    // identity it had, whatever charaid says.
    if (!deck) {
        ClearInfo();
        return;
    }

    // Without a master row the identity keeps its former values and the deck numbers are still
    // copied. The three fields are read before Delete is called with the row's id, and master is
    // not used after it.
    if (const auto master = AppMasterCharaDataHelper::Get(charaid)) {
        UniqueProc_Id = master->btl_unique_proc_id;
        WorksId = master->works_id;
        Charatype = static_cast<AppDataConst::eCharaType>(master->main_chara_type);
        AppMasterCharaDataHelper::Delete(master->id);
    }

    // Fields that are not assigned below, such as the inertia rates, AtkHoming and JumpInit_Time,
    // keep what they held before the call.
    Attack = deck->m_btl_attack;
    Defence = deck->m_btl_defence;
    HpMax = deck->m_btl_hp_max;
    AtkRate = deck->m_btl_atk_rate_ground;
    AtkAirRate = deck->m_btl_atk_rate_air;
    AtkHardRate = deck->m_btl_atkh_rate_ground;
    AtkHardAirRate = deck->m_btl_atkh_rate_air;
    AtkSpRate = deck->m_btl_atksp_rate_ground;
    AtkSpAirRate = deck->m_btl_atksp_rate_air;
    ComboCount = deck->m_btl_init_atk_num;
    ComboCountMax = deck->m_btl_atk_num;
    Weight = deck->m_btl_weight;
    CoolDownTime_Sp = deck->m_btl_cool_down_time_sp;
    MoveSpeedInit = deck->m_btl_init_move_speed;
    MoveSpeedMax = deck->m_btl_move_speed;
    AirJumpInit = deck->m_btl_init_air_jump_num;
    AirJumpMax = static_cast<int32_t>(deck->m_btl_air_jump_max);
    AirStepMax = 1;
    JumpInit_Ground = deck->m_btl_jump_init_ground;
    JumpInit_Air = deck->m_btl_jump_init_air;
    Gravity_Acc = deck->m_btl_gravity_acc;
    GravityMax = deck->m_btl_gravity_max;
    DropSpeed = deck->m_btl_drop_speed;
    GroundMoveCheck = deck->m_btl_ground_move_check;
    GroundCliffCheck_dist = deck->m_btl_ground_cliff_check_dist;
    GroundCliffCheck_up = deck->m_btl_ground_cliff_check_up;
    GroundCliffCheck_push = deck->m_btl_ground_cliff_check_push;
    if (!ActionOpenFlag) ActionOpenFlag.emplace();
    ActionOpenFlag->SetEntity(deck->m_btl_init_abl_flg);
    CalcStatus.Clear();
}

bool AppCharacterParam::CheckActionOpenFlag(AppDataConst::eAbleEnableFlg open) const {
    // Before any set-up there is no flag set, and every action counts as closed. Actions opened by
    // a condition are kept in CalcStatus.ActionOpen and are not looked at here.
    return ActionOpenFlag && ActionOpenFlag->Check(open);
}
