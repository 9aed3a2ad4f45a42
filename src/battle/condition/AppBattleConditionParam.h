#pragma once

#include <memory>

#include "battle/core/AppStageParam.h"
#include "schema/AppDataConst.h"

/// The numbers of one kind of condition: what it adds to or multiplies into a fighter's values, how long it lasts,
/// which floor gimmicks it cancels and which moves it opens.
class AppBattleConditionParam {
public:
    /// The kinds built into the client. Ids of the master table lie below `Id_Start`.
    enum class eId {
        None = 0,
        Id_Start = 0x10000000,
        BlowUp_Lv1,
        Skl_Attack_Up,
        Skl_Defense_Up,
        Skl_AirAttack_Up,
        Skl_GroundAttack_Up,
        Skl_SpecialAttack_Up,
        Skl_SpecialTime_Dec,
        Skl_MoveSpeed_Up,
        Skl_JumpCount_Up,
        Skl_JumpHeight_Up,
        Skl_MaxHp_Up,
        Skl_KimePause,
        Skl_KimePause_QOR00,
        Ski_Gimmcik_Test,
        Id_End,
        _Max = 15
    };

    AppBattleConditionParam() = default;
    AppBattleConditionParam(int id, float time) : id(id), time(time) {}
    AppBattleConditionParam(eId id, float time) : AppBattleConditionParam(static_cast<int>(id), time) {}
    AppBattleConditionParam(int id, float time, float atk_add, float atk_rate, float def_add, float def_rate,
                            float blow_add, float air_atk, float grd_atk, float hard_atk, float sp_atk,
                            float sp_time_dec, float sp_time_max, float move_spd, int jump_cnt, float jump_height,
                            int step_cnt, float max_hp, float recovery_hp, int combo_count, float step_length,
                            int gimmick, int action_open);

    /// Back to the numbers of a fresh record. `StepCnt` stays.
    void Clear();
    /// Takes every number of `param` but `StepCnt`.
    void Copy(const AppBattleConditionParam& param);
    std::shared_ptr<AppBattleConditionParam> Clone() const;

    bool CheckGimmick(AppStage::eGimmickType gmk) const { return CheckGimmick(Gimmick, gmk); }
    bool CheckActionOpen(AppDataConst::eAbleEnableFlg open) const { return CheckActionOpen(ActionOpen, open); }
    static bool CheckGimmick(int flag, AppStage::eGimmickType gmk) { return HasBit(flag, static_cast<int>(gmk)); }
    static bool CheckActionOpen(int flag, AppDataConst::eAbleEnableFlg open) {
        return HasBit(flag, static_cast<int>(open));
    }

    int id = 0;
    /// Seconds. Below 0 it lasts until it is removed; 0 ends it at the first step of its clock.
    float time = 0;
    float BlowAdd = 0;
    float AtkAdd = 0;
    float AtkRate = 1;
    float DefAdd = 0;
    float DefRate = 1;
    float AirAtk = 0;
    float GrdAtk = 0;
    float HardAtk = 0;
    float SpAtk = 0;
    float SpTimeDec = 0;
    float MoveSpd = 0;
    int JumpCnt = 0;
    float JumpHeight = 0;
    int StepCnt = 0;
    float MaxHp = 0;
    /// Healed once, as the condition starts.
    float RecoveryHp = 0;
    int ComboCount = 0;
    float StepLength = 0;
    /// The cool-down ceiling of special attacks where the condition opens them.
    float SpTimeMax = 20;
    /// `AppStage::eGimmickType` bits: the floor gimmicks that it cancels.
    int Gimmick = 0;
    /// `AppDataConst::eAbleEnableFlg` bits: the moves that it opens.
    int ActionOpen = 0;

private:
    static bool HasBit(int flag, int bit) { return (flag & (1 << (bit & 31))) != 0; }
};
