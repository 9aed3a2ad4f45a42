#pragma once

#include <cstdint>
#include <optional>

#include "framework/vqBase.h"
#include "framework/vqFlag.h"
#include "schema/AppDataConst.h"

struct AppBattleDeckSetData;

/// A fighter's numbers for one battle: what its deck record gives it at set-up, and the running bonuses that
/// conditions and support cards put on top while it fights.
class AppCharacterParam : public vqBase {
public:
    /// The bonuses of the conditions and support cards now in force. A new record is all zeros; `Clear` gives the
    /// neutral values (rates 1, no ceiling on the special cool-down).
    class AppCalculateStatus {
    public:
        void Clear();
        /// A condition's rate put on (`add`) or taken back. Never below 0; taking back a 0 restores the others.
        void ApplyAttackRate(float factor, bool add);
        void ApplyDefenseRate(float factor, bool add);

        float Attack_Add = 0;
        float Attack_Rate = 0;
        float Attack_Air_Add = 0;
        float Attack_Air_Rate = 0;
        float Attack_Grd_Add = 0;
        float Attack_Grd_Rate = 0;
        float Attack_Hard_Add = 0;
        float Defense_Add = 0;
        float Defense_Rate = 0;
        float Sp_Attack_Add = 0;
        float Sp_Attack_Rate = 0;
        /// Percent of the special cool-down taken off.
        float Sp_CoolTime_Dec = 0;
        float Sp_CoolTime_Max = 0;
        float Move_Speed_Add = 0;
        float Move_Speed_Rate = 0;
        int32_t JumpCount_Add = 0;
        float JumpHeight_Add = 0;
        float JumpHeight_Rate = 0;
        int32_t StepCount_Add = 0;
        float MaxHp_Add = 0;
        float MaxHp_Rate = 0;
        /// Bits of the stage gimmicks that no longer hurt.
        int32_t Gimmick = 0;
        int32_t ComboCount_Add = 0;
        float StepLength_Add = 0;
        /// Bits of `AppDataConst::eAbleEnableFlg` that a condition opened.
        int32_t ActionOpen = 0;

        /// The two condition rates without their zero factors, and how many zeros are in force, so that taking back
        /// a rate of 0 restores the others instead of dividing by it.
        float Attack_Rate_NonZero = 0;
        int32_t Attack_Rate_Zeros = 0;
        float Defense_Rate_NonZero = 0;
        int32_t Defense_Rate_Zeros = 0;
    };

    /// Neither deck nor master row yet: the defaults a fighter is built with.
    AppCharacterParam() = default;

    /// The numbers of a member without a deck record.
    void ClearInfo();
    /// From the deck record of that member of the running battle, and the character's master row.
    void Initialize(int team_index, int member_index, int charaid);
    /// The same from a deck record at hand; null is a member without one.
    void Initialize(const AppBattleDeckSetData* deck, int charaid);

    /// Whether the deck opened the action (a bit of `AppDataConst::eAbleEnableFlg`).
    bool CheckActionOpenFlag(AppDataConst::eAbleEnableFlg open) const;

    float InertiaLerpRate = 0.7f;
    float InertiaLerpRate_Air = 0.23f;
    float InertiaLerpRate_AirN = 0.02f;
    float SwitchAtkDir_Height = 1.5f;
    float SwitchAtkDir_Width = 3.0f;
    float AtkHoming = 0.2f;
    float AtkHoming_EndDist = 1.2f;
    float DirLerpSpeed = 0.18f;
    int32_t UniqueProc_Id = -1;
    int32_t WorksId = 0;
    AppDataConst::eCharaType Charatype = AppDataConst::eCharaType::Normal;
    float Attack = 1;
    float Defence = 1;
    float HpMax = 1000;
    float AtkRate = 1;
    float AtkAirRate = 1;
    float AtkHardRate = 0.3f;
    float AtkHardAirRate = 0.3f;
    float AtkSpRate = 1.5f;
    float AtkSpAirRate = 1.5f;
    int32_t ComboCount = 2;
    int32_t ComboCountMax = 2;
    float Weight = 1;
    float CoolDownTime_Sp = 20;
    float MoveSpeedInit = 0.34f;
    float MoveSpeedMax = 0.34f;
    int32_t AirJumpInit = 1;
    int32_t AirJumpMax = 1;
    int32_t AirStepMax = 1;
    float JumpInit_Ground = 0.6f;
    float JumpInit_Air = 0.8f;
    float JumpInit_Time = 0;
    float Gravity_Acc = 0.24f;
    float GravityMax = 0.6f;
    float DropSpeed = 1;
    float GroundMoveCheck = 1.5f;
    float GroundCliffCheck_dist = 1;
    float GroundCliffCheck_up = 1.26f;
    float GroundCliffCheck_push = 0.05f;
    std::optional<vqFlag> ActionOpenFlag;
    AppCalculateStatus CalcStatus;
    float m_fSpHitStopUI = 0.35f;
};
