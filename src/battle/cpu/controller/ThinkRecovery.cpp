// The think handlers that bring the brain's fighter back onto the stage: from a fall or a blow, and from the return
// position after a ring-out.

#include <cmath>

#include "battle/control/AppController.h"
#include "battle/core/AppBattleManager.h"
#include "battle/cpu/AppCPUController.h"
#include "battle/cpu/AppCpuManager.h"
#include "battle/cpu/way/AppManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/team/AppPlayer.h"

using AppCpu::eCharaFlag;
using AppCpu::eLevel;
using AppWay::AppPoint;
namespace ePointFlag = AppWay::ePointFlag;
using r0 = AppCharacterBase::r0;

namespace {

/// How far past a floor's end point its body still stops a fighter coming up from below.
constexpr float FLOOR_OVERHANG = 1.5f;

} // namespace

// 11. Recovery: get back onto the stage.

void AppCPUController::Think_Recovery(eChg chg, AppController& ctrl) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    const auto way = AppBattleManager::GetWayPointManager();
    if (chg == eChg::Enter) {
        if (m_CpuParamList) m_CpuParamList->ClearExecActionParam();
        if (way) {
            m_SearchInfo->Clear();
            m_SearchInfo->pos = me.pos;
            m_SearchInfo->SetNoGimmick(false, false, false, true);
            AppPoint* g = way->SearchNearPointDetail(*m_SearchInfo);
            if (!g) g = way->SearchNearPoint(me.pos);
            if (g && !g->Check(ePointFlag::Center)) {
                if (m_RandamValTime % 2 == 1) {
                    const AppWay::AppObject* node = way->GetWayObject(g->obj_idx);
                    if (node && node->GetCenter()) g = node->GetCenter();
                } else if (g->Check(ePointFlag::Left) && g->right_point) {
                    g = g->right_point;
                } else if (g->Check(ePointFlag::Right) && g->left_point) {
                    g = g->left_point;
                }
            }
            StartApproach_Way(me.near_point, g);
        }
        for (eTimer timer : {eTimer::JumpInterval, eTimer::StepInterval, eTimer::ComboInterval}) {
            ResetStopped(timer);
            Timer(timer).SetEndTime(AppTimer::NO_END, 0);
        }
        SetCpuFlag(eCpuFlag::RecoveryFromDamage, me.Check(eCharaFlag::Damage));
        const float d = IsCpuFlag(eCpuFlag::RecoveryFromDamage) ? Lv(Rand(0, 0.3f)) : 0;
        Restart(eTimer::Recovery, d * (me.cur_state == r0::damage ? 0.5f : 1.0f));
        SetCpuFlag(eCpuFlag::EndSmashCharge, false);
        ResetStopped(eTimer::SmashCharge);
        m_RecoveryIntervalTime = Rand(AppCpuManager::GetCpuLevelRecoveryIntervalMin(m_CpuLevel),
                                      AppCpuManager::GetCpuLevelRecoveryIntervalMax(m_CpuLevel));
        return;
    }
    if (chg != eChg::Exec) return;
    if (me.Check(eCharaFlag::Ringout)) {
        ChangeWait(0);
        return;
    }
    if (!m_NextPoint || !m_GoalPoint) {
        if (me.Check(eCharaFlag::Landing)) ChangeWait(0);
        return;
    }
    AppCharacterBase* chara = Chara();
    if (!chara) {
        ChangeWait(0);
        return;
    }
    Timer(eTimer::Recovery).Execution(1);
    if (!Timer(eTimer::Recovery).IsEnd()) return;

    if (me.Check(eCharaFlag::Landing) || IsCpuFlag(eCpuFlag::GimmickJump) || IsCpuFlag(eCpuFlag::ObstacleJump)) {
        ApproachTarget_Way(ctrl);
        if (!way) return;
        const auto stage = way->GetStageObject(me.obj_idx);
        if (!stage || stage->CheckAttribute(AppStage::eAttribute::Damage)) return;
        if (stage->CheckAttribute(AppStage::eAttribute::ForceMove)) {
            if (way->IsWayObjectNearCenter(me.obj_idx, me.pos)) ChangeWait(0);
            return;
        }
        ChangeWait(0);
        return;
    }

    if (ApproachTarget_WayCheck(true)) {
        ChangeWait(0);
        return;
    }
    AppPoint* n = m_NextPoint;
    if (!n) return;
    const Vector3 v = RecoveryHeading(n->pos - me.pos);
    bool atk = m_RandamValTime < 30;
    if (chara->IsRequestPassiveJumpOk()) {
        InputKey_Jump(ctrl, 0);
        Restart(eTimer::JumpInterval, m_RecoveryIntervalTime * 0.3f);
    } else {
        const bool can_step = v.x != 0 && IsCheckStep(v, true);
        const bool steep_step = can_step && std::atan2(v.y, v.x) > 0.663225f;
        if (IsCheckJump(true) && me.gravity.y < 0.1f && !steep_step) {
            InputKey_Jump(ctrl, m_RecoveryIntervalTime);
            atk = false;
            if (IsCpuFlag(eCpuFlag::RecoveryFromDamage)) {
                Restart(eTimer::StepInterval, m_RecoveryIntervalTime * 0.65f);
            }
        }
        if (can_step && (me.gravity.y < 0.15f || v.y > -2)) {
            const bool from_damage = IsCpuFlag(eCpuFlag::RecoveryFromDamage);
            InputKey_Step(ctrl, v, from_damage ? m_RecoveryIntervalTime : 0.65f);
            if (from_damage) Restart(eTimer::JumpInterval, m_RecoveryIntervalTime * 0.65f);
        } else if (atk && m_CpuLevel >= eLevel::Hard && Timer(eTimer::ComboInterval).IsEnd()) {
            const Vector3 vn = v.Normalized();
            for (int side = 0; side < 4; ++side) {
                if (side == m_SideId || !AppBattleManager::IsActiveTeam(side)) continue;
                const auto player = AppBattleManager::GetActivePlayer(side);
                const AppCharacterBase* other = player ? player->GetCharacter().get() : nullptr;
                if (!other) continue;
                if (other->GetGroupId() > 0 && other->GetGroupId() == me.group_id) continue;
                const Vector3 w = player->GetLocalPosition() - me.pos;
                const Vector3 wn = w.Normalized();
                if (w.Length() < 4 && Dot(wn, vn) > 0.5f && Dot(wn, me.front) > 0.8f) {
                    if (chara->IsRequestAttackOk() && chara->IsRequestDashOK()) {
                        ChangeTarget(side);
                        InputKey_Attack(ctrl);
                        Restart(eTimer::ComboInterval, Lv(3));
                    }
                    break;
                }
            }
        }
    }
    const float up = Dot(Vector3::UP, v.Normalized());
    if (v.x != 0 && -0.95f < up && up < 0.95f) InputKey_Move(ctrl, v.Normalized(), 1);
}

Vector3 AppCPUController::RecoveryHeading(Vector3 v) const {
    const auto way = AppBattleManager::GetWayPointManager();
    if (!way || v.y <= 0) return v;
    const Vector3 pos = m_NowCharaParam.pos;
    const float top = pos.y + v.y;
    const auto blocked = [&](float x, float overhang) {
        return way->IsSolidFloorAbove(x, pos.y, top + 0.5f, overhang);
    };
    if (blocked(pos.x, FLOOR_OVERHANG)) {
        // Beneath a floor: out past the end of the ground on its own side.
        const auto cpu = AppBattleManager::GetCpuManager();
        const float middle = cpu ? (cpu->GetOutGroundLeft() + cpu->GetOutGroundRight()) / 2 : 0;
        return {pos.x < middle ? -1.0f : 1.0f, v.y, 0};
    }
    // Beside one: up first, then in over it. The wider margin keeps a fighter drifting at the edge from turning in.
    if (v.x != 0 && blocked(pos.x, 2 * FLOOR_OVERHANG)) return {0, v.y, 0};
    return v;
}

// 16. ReturnStage: come back from the return position after a ring-out.

void AppCPUController::ReturnStagePickLanding() {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    const auto way = AppBattleManager::GetWayPointManager();
    if (!way) return;
    const AppWay::AppObject* floor = way->GetFallToLandingNearObject(-1, me.pos);
    Vector3 spot;
    if (floor) {
        spot = Vector3{me.pos.x, floor->GetPos().y + 0.8f, me.pos.z};
        const auto cpu = AppBattleManager::GetCpuManager();
        const Vector3 side{4, 0, 0};
        if (cpu && cpu->CollideObstacle(m_SideId, spot - side, spot + side, -1) < 0 &&
            cpu->GetNearTarget(m_SideId, spot, 4) < 0) {
            m_SubStep = eSubStep::Action2;
            return;
        }
    }
    m_SearchInfo->Clear();
    m_SearchInfo->pos = me.pos;
    if (floor) m_SearchInfo->SetAreaRange(spot, 5, false);
    const bool even = m_RandamValTime % 2 == 0;
    m_SearchInfo->SetChangeCost(1, 0.8f, even ? 1.5f : 1.0f, even ? 1.0f : 1.5f);
    if (AppPoint* g = way->SearchNearPointDetail(*m_SearchInfo)) {
        m_GoalPoint = g;
        m_SubStep = eSubStep::Action3;
    } else {
        m_SubStep = eSubStep::None;
    }
}

void AppCPUController::Think_ReturnStage(eChg chg, AppController& ctrl) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    if (chg == eChg::Enter) {
        Restart(eTimer::ResetState, 7);
        m_SubStep = eSubStep::Action9;
        return;
    }
    if (chg != eChg::Exec) return;
    const int r = m_RandamValTime;
    switch (m_SubStep) {
        case eSubStep::Action9:
            if (me.cur_state == r0::return_stage) {
                Restart(eTimer::Sub, Rand(0.8f, 2.3f));
                m_SubStep = eSubStep::Action1;
            }
            break;
        case eSubStep::Action1:
            if (Timer(eTimer::Sub).IsEnd()) ReturnStagePickLanding();
            break;
        case eSubStep::Action2:
            if (r % 2 == 1 && m_CpuLevel >= eLevel::Normal) {
                InputKey_DownFick(ctrl);
                m_SubStep = eSubStep::None;
            } else if (r <= 29) {
                InputKey_Jump(ctrl, 0.3f);
            } else if (me.target_side >= 0) {
                const Vector3 tdxz = me.target_dist_xz;
                if (tdxz.Length() > 8 && IsCheckStep(tdxz, false)) {
                    InputKey_Step(ctrl, tdxz, 0.2f);
                    m_SubStep = eSubStep::None;
                } else {
                    m_GoalPoint = m_NowTargetParam.near_point;
                    m_SubStep = eSubStep::Action4;
                }
            }
            break;
        case eSubStep::Action3: {
            const auto cpu = AppBattleManager::GetCpuManager();
            if (!cpu || !m_GoalPoint) {
                m_SubStep = eSubStep::None;
                break;
            }
            if (const AppCpu::AppCpuMoveInfo* move = cpu->GetCpuMoveInfo(m_SideId)) {
                const Vector3 v = m_GoalPoint->pos - me.pos;
                if (IsCheckStep(v, false) && (v.x > move->GetStepAirDist() * 1.4f || r <= 19)) {
                    InputKey_Step(ctrl, v, 0.2f);
                } else if (r <= 59) {
                    InputKey_Jump(ctrl, 0.3f);
                }
            }
            m_SubStep = eSubStep::Action4;
            break;
        }
        case eSubStep::Action4:
            if (!m_GoalPoint) {
                m_SubStep = eSubStep::None;
            } else if (ApproachTarget(ctrl, m_GoalPoint->pos, true, m_GoalPoint->obj_idx, eApproachTarget::WayPoint) ==
                       eApproachResulat::EndApproach) {
                m_SubStep = eSubStep::None;
            }
            break;
        default: break;
    }
    const AppTimer& reset = Timer(eTimer::ResetState);
    if (me.Check(eCharaFlag::Landing) || (reset.IsExec() && reset.IsEnd())) ChangeWait(0);
}
