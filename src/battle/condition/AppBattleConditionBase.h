#pragma once

#include <cstdint>
#include <memory>

#include "app/time/AppTimer.h"
#include "battle/condition/AppBattleConditionParam.h"
#include "framework/vqBase.h"

/// One condition on one fighter: its own copy of its kind's numbers, and the clock that ends it. The clock counts in
/// the time of the players' scale and runs only for a kind with a duration of 0 or more.
class AppBattleConditionBase : public vqBase {
public:
    /// Takes the kind's numbers and starts the clock. The end is the kind's duration times `time_rate`.
    void Initialize(int uid, int id, int teamId, int memberId, float time_rate);

    /// One step of the clock, when it runs.
    void Execution();

    void Dispose() override;

    bool IsEnd() const { return m_IsEnd; }
    int GetId() const { return m_Param.id; }
    int GetTeamId() const { return m_TeamId; }
    int GetUniqueId() const { return m_Unique; }

    // 0 without a clock.
    float GetTime() const { return m_Timer ? m_Timer->GetTime() : 0; }
    float GetEndTime() const { return m_Timer ? m_Timer->GetEndTime() : 0; }
    int64_t GetServerEndTime() const { return m_Timer ? m_Timer->GetServerEndTime() : 0; }
    DateTime GetServerEndTime_DataTime() const { return DateTime(GetServerEndTime()); }

    /// From now on the clock waits for this moment of the server's (ticks of 100 ns), so that every client that knows
    /// of the condition ends it at once. Its time goes back to 0.
    void SetServerEndTime(int64_t ticks);

    // The kind's numbers. A condition that was never initialised has those of a fresh record, which change nothing.
    float GetBlowAdd() const { return m_Param.BlowAdd; }
    float GetAtkAdd() const { return m_Param.AtkAdd; }
    float GetAtkRate() const { return m_Param.AtkRate; }
    float GetDefAdd() const { return m_Param.DefAdd; }
    float GetDefRate() const { return m_Param.DefRate; }
    float GetAirAtk() const { return m_Param.AirAtk; }
    float GetGroundAtk() const { return m_Param.GrdAtk; }
    float GetHardAtk() const { return m_Param.HardAtk; }
    float GetSpecialAtk() const { return m_Param.SpAtk; }
    float GetSpecialTimeDec() const { return m_Param.SpTimeDec; }
    float GetSpecialTimeMax() const { return m_Param.SpTimeMax; }
    float GetMoveSpeed() const { return m_Param.MoveSpd; }
    int GetJumpCount() const { return m_Param.JumpCnt; }
    float GetJumpHeight() const { return m_Param.JumpHeight; }
    int GetStepCount() const { return m_Param.StepCnt; }
    float GetMaxHp() const { return m_Param.MaxHp; }
    float GetRecoveryHp() const { return m_Param.RecoveryHp; }
    int GetComboCount() const { return m_Param.ComboCount; }
    float GetStepLength() const { return m_Param.StepLength; }

    bool CheckGimmcik(AppStage::eGimmickType gmk) const { return m_Param.CheckGimmick(gmk); }
    bool CheckActionOpen(AppDataConst::eAbleEnableFlg open) const { return m_Param.CheckActionOpen(open); }

protected:
    /// Once the numbers and the clock are set.
    virtual void OnInitialize() {}
    /// After each step of the clock.
    virtual void OnExecution() {}

    int m_Unique = 0;
    AppBattleConditionParam m_Param;
    int m_TeamId = 0;
    int m_MemberId = 0;
    std::unique_ptr<AppTimer> m_Timer;
    bool m_IsEnd = false;
};
