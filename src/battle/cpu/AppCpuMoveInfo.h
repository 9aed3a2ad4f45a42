#pragma once

#include <array>
#include <cstdint>

#include "battle/core/AppStageParam.h"
#include "battle/cpu/way/AppWayBattle.h"
#include "engine/math/Vector.h"
#include "framework/vqBase.h"

namespace AppCpu {

/// How far and how high the members of one side get by jumping and stepping, measured once when the battle begins,
/// and whether a place is within their reach.
class AppCpuMoveInfo : public vqBase, public AppWay::iMoveInfo {
public:
    /// The height of one jump.
    static constexpr float ONE_JUMP_HEIGHT = 4.05f;
    static constexpr int MEMBER_NUM = 2;

    void Initialize(int side);
    void Dispose() override;
    int GetSide() const { return m_Side; }

    // By member: 0 outside the team

    float GetJumpHeight(int member) const { return At(m_JumpHeight, member); }
    float GetJumpDist(int member) const { return At(m_JumpDist, member); }
    float GetStepDist(int member) const { return At(m_StepDist, member); }
    float GetStepAirDist(int member) const { return At(m_StepAirDist, member); }
    float GetStepAirFall(int member) const { return At(m_StepAirFall, member); }
    bool IsCancelGimmick(int member, AppStage::eGimmickType gmk) const;
    void SetCancekGimmick(int member, AppStage::eGimmickType gmk, bool sw);

    // Of the member on the field: 0 or false while the side has none

    float GetJumpHeight() const override { return GetJumpHeight(ActiveMember()); }
    float GetJumpDist() const { return GetJumpDist(ActiveMember()); }
    float GetStepDist() const { return GetStepDist(ActiveMember()); }
    float GetStepAirDist() const { return GetStepAirDist(ActiveMember()); }
    float GetStepAirFall() const { return GetStepAirFall(ActiveMember()); }
    bool IsCancelGimmick(AppStage::eGimmickType gmk) const override { return IsCancelGimmick(ActiveMember(), gmk); }

    /// How far `jump_num` jumps carry, with up to as many steps.
    float CalcMoveDist(int member, int jump_num, int step_num, float spd_rate) const;
    float CalcMoveDist(int jump_num, int step_num, float spd_rate) const;
    float CalcMoveHeight(int member, int jump_num) const;
    float CalcMoveHeight(int jump_num) const;
    /// Whether the member on the field gets from `pos` to `tg` with at most `jump_max` jumps, and air steps when
    /// `is_step`: some flight path of straight pieces crosses the target.
    bool ChcekMoveTarget(Vector3 pos, Vector3 tg, int jump_max, bool is_step, float spd_rate) const;

    /// The values a member gets: what the fighter can do, measured by whoever builds the move info.
    struct stMember {
        float jump_height = 0;
        float jump_dist = 0;
        float step_dist = 0;
        float step_air_dist = 0;
        float step_air_fall = 0;
        int32_t cancel_gimmick = 0;
    };
    void SetMember(int member, const stMember& values);

    /// A jump's distance from its first speed, its gravity and the walking speed.
    static float CalcJumpDist(float jump_init, float gravity_acc, float move_speed);

private:
    using PerMember = std::array<float, MEMBER_NUM>;
    static float At(const PerMember& values, int member) {
        return member >= 0 && member < MEMBER_NUM ? values[member] : 0;
    }
    /// -1 while the side has no active player.
    int ActiveMember() const;

    int m_Side = -1;
    PerMember m_JumpHeight{};
    PerMember m_JumpDist{};
    PerMember m_StepDist{};
    PerMember m_StepAirDist{};
    PerMember m_StepAirFall{};
    std::array<int32_t, MEMBER_NUM> m_CancelGimmick{};
};

} // namespace AppCpu
