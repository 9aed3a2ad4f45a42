// The think handlers of trouble: reacting while and after being hit, leaving a danger area, and keeping away from a
// fighter with the invincibility item.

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
namespace eSearchPointFlag = AppWay::eSearchPointFlag;
using r0 = AppCharacterBase::r0;

namespace {

bool IsBlowState(r0 state) {
    return state == r0::damage_blow || state == r0::damage_blowdown || state == r0::damage_blowrise;
}

} // namespace

// 12. Damage: reacting while and after being hit.

Vector3 AppCPUController::DamageReactionDir() const {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    if (AppBattleManager::GetOwnerType(me.last_dmg_owner_id) == AppBattleManager::eOwnerType::Player) {
        const auto attacker = AppBattleManager::GetActivePlayer(AppBattleManager::GetOwnerUniqId(me.last_dmg_owner_id));
        if (attacker) {
            Vector3 v = attacker->GetLocalPosition() - me.pos;
            v.y = 0;
            return v;
        }
    }
    return me.target_dist_xz.Normalized();
}

void AppCPUController::RevivalJump(AppController& ctrl) {
    if (Timer(eTimer::Recovery).IsEnd() && GetPlayer() && Chara() && IsCpuFlag(eCpuFlag::DamageToRevival) &&
        Chara()->IsRequestPassiveJumpOk()) {
        InputKey_Jump(ctrl, 0);
        SetCpuFlag(eCpuFlag::DamageToRevival, false);
    }
}

void AppCPUController::Think_Damage(eChg chg, AppController& ctrl) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    if (chg == eChg::Enter) {
        if (m_CpuParamList) m_CpuParamList->ClearExecActionParam();
        if (AppBattleManager::GetOwnerType(me.last_dmg_owner_id) == AppBattleManager::eOwnerType::StageObject) {
            SetCpuFlag(eCpuFlag::DamageToRevival, true);
        } else if (m_CpuLevel >= eLevel::Easy) {
            const int a = IsBlowState(me.cur_state) || IsBlowState(me.chg_state) ? 60 : 20;
            SetCpuFlag(eCpuFlag::DamageToRevival, IsPercent(a, true));
        }
        if (m_CpuLevel >= eLevel::Normal) {
            const int b = me.cur_state == r0::damage || me.chg_state == r0::damage ? 20 : 40;
            SetCpuFlag(eCpuFlag::ReactionEndRevival, IsPercent(b, true));
        }
        SetCpuFlag(eCpuFlag::EndSmashCharge, false);
        ResetStopped(eTimer::SmashCharge);
        SetCpuFlag(eCpuFlag::GimmickJump, false);
        SetCpuFlag(eCpuFlag::ObstacleJump, false);
        const bool again = m_PrevState == eState::Recovery || m_PrevState == eState::Damage;
        const float d = again ? Lv(Rand(0.1f, 0.3f)) : 0.08f;
        Restart(eTimer::Recovery, d * (me.cur_state == r0::damage ? 0.5f : 1.0f));
        return;
    }
    if (chg != eChg::Exec) return;
    Timer(eTimer::Recovery).Execution(1);
    AppCharacterBase* chara = Chara();
    switch (me.cur_state) {
        case r0::damage: {
            const bool jump_window = chara && chara->IsCancelActJumpSeq();
            const bool step_window = chara && chara->IsCancelActStepSeq();
            if (m_CpuLevel >= eLevel::Hard && IsCpuFlag(eCpuFlag::ReactionEndRevival) &&
                Timer(eTimer::Recovery).IsEnd() && (jump_window || step_window)) {
                const Vector3 v = DamageReactionDir();
                if (step_window && IsCheckStep(-v, true)) {
                    InputKey_Step(ctrl, -v, 0);
                    SetCpuFlag(eCpuFlag::ReactionEndRevival, false);
                    return;
                }
                if (jump_window) {
                    InputKey_Jump(ctrl, 0);
                    SetCpuFlag(eCpuFlag::ReactionEndRevival, false);
                    return;
                }
            }
            RevivalJump(ctrl);
            break;
        }
        case r0::damage_blow:
        case r0::damage_blowdown:
        case r0::damage_blowrise:
        case r0::damage_grapple:
        case r0::downfall: RevivalJump(ctrl); break;
        case r0::downup:
        case r0::down2up:
            if (IsCpuFlag(eCpuFlag::ReactionEndRevival)) {
                const bool toward =
                    me.near_pl_vec.Length() >= 8 ||
                    (!me.Check(eCharaFlag::NearTarget) && !m_NowTargetParam.Check(eCharaFlag::Attack) &&
                     !m_NowTargetParam.Check(eCharaFlag::Sumash) && !m_NowTargetParam.Check(eCharaFlag::Special));
                const Vector3 m = Vector3{me.near_pl_vec.x, 0, me.near_pl_vec.z}.Normalized();
                InputKey_Move(ctrl, toward ? m : -m, 1);
                return;
            }
            RevivalJump(ctrl);
            break;
        case r0::down_roll:
        case r0::down_rollback:
            if (m_CpuLevel < eLevel::Hard) SetCpuFlag(eCpuFlag::ReactionEndRevival, false);
            RevivalJump(ctrl);
            break;
        case r0::downdamage:
            SetCpuFlag(eCpuFlag::ReactionEndRevival, true);
            RevivalJump(ctrl);
            break;
        default:
            if (me.Check(eCharaFlag::HitDamage)) {
                RevivalJump(ctrl);
            } else {
                if (IsCpuFlag(eCpuFlag::ReactionEndRevival)) {
                    const Vector3 v = DamageReactionDir();
                    if (IsCheckStep(-v, true)) {
                        InputKey_Step(ctrl, -v, 0);
                    } else {
                        InputKey_Jump(ctrl, 0);
                    }
                } else {
                    RevivalJump(ctrl);
                }
                const r0 pre = m_PreCharaParam.cur_state;
                ChangeWait(pre == r0::damage || pre == r0::downdamage ? 0.08f : Lv(Rand(0.05f, 0.3f)));
            }
            break;
    }
}

// 13. Escape: leave a danger area.

void AppCPUController::SelectEscape() {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    if (!me.hit_area) {
        ChangeWait(0);
        return;
    }
    m_Escape_HitAreaPos = me.hit_area->GetCenterPos();
    const int r = m_RandamValTime;
    if (!me.Check(eCharaFlag::FutureDangerArea) && !me.Check(eCharaFlag::FutureWarnArea)) {
        if (!me.Check(eCharaFlag::NowDangerArea) && !me.Check(eCharaFlag::NowWarnArea)) return;
        SetEscapeStep(r <= 9    ? eEscapeType::TargetBackStart
                      : r <= 49 ? eEscapeType::AwayStart
                      : r <= 74 ? eEscapeType::MoveUpDown
                                : eEscapeType::BackStep);
        return;
    }
    const float d = Dot((m_Escape_HitAreaPos - me.pos).Normalized(), Vector3::UP);
    if (-0.7f <= d && d <= 0.7f) {
        SetEscapeStep(eEscapeType::MoveUpDown);
    } else {
        SetEscapeStep(r <= 29 ? eEscapeType::WaitStart : eEscapeType::BackStep);
    }
}

void AppCPUController::EscapeMoveUpDown() {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    const auto way = AppBattleManager::GetWayPointManager();
    if (!way || !me.hit_area) {
        ChangeWait(0);
        return;
    }
    const int r = m_RandamValTime;
    const float d = Dot((me.hit_area->GetCenterPos() - me.pos).Normalized(), Vector3::UP);
    const bool o = IsCheckStep(-me.front, false);
    const bool j = Chara() && IsCheckAirJumpNum();
    const eEscapeType fallback = r > 64 || !o ? eEscapeType::AwayStart : eEscapeType::BackStep;
    eEscapeType next;
    if (d >= 0.65f) {
        if (!way->IsFallToLandingObject(me.obj_idx, me.pos, m_SideId)) {
            next = fallback;
        } else if (!me.Check(eCharaFlag::Landing)) {
            next = eEscapeType::MoveUp;
        } else if (!me.Check(eCharaFlag::GetOffFloor)) {
            next = fallback;
        } else {
            next = eEscapeType::MoveDown;
        }
    } else if (d <= -0.65f) {
        next = j ? eEscapeType::MoveUp : fallback;
    } else {
        next = r > 49 ? eEscapeType::MoveDown : eEscapeType::MoveUp;
    }
    SetEscapeStep(next);
    if (next != eEscapeType::MoveUp && next != eEscapeType::MoveDown) return;
    m_IsMoveTargetPos = false;
    m_MoveTargetPos = Vector3::ZERO;
    m_SearchInfo->Clear();
    m_SearchInfo->pos = me.pos;
    m_SearchInfo->SetWayObjectIdx(me.obj_idx);
    m_SearchInfo->SetOffsetX(2, false);
    m_SearchInfo->SetOffsetY(2, false);
    m_SearchInfo->SetSearchFlag(
        next == eEscapeType::MoveDown ? eSearchPointFlag::InvDirec_Up : eSearchPointFlag::InvDirec_Down, true);
    m_Escape_Point = way->SearchNearPointDetail(*m_SearchInfo);
    if (!m_Escape_Point) SetEscapeStep(fallback);
}

void AppCPUController::EscapeTargetBackStart() {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    const auto way = AppBattleManager::GetWayPointManager();
    const auto cpu = AppBattleManager::GetCpuManager();
    if (!way || !cpu) return;
    m_OtherTargetParam.Clear();
    if (!cpu->GetNowCharaParam(m_Escape_HitAreaOwnerId, m_OtherTargetParam)) {
        SetEscapeStep(eEscapeType::WaitStart);
        return;
    }
    const AppCpu::stCharaParam& other = m_OtherTargetParam;
    m_SearchInfo->Clear();
    m_SearchInfo->pos = other.pos - other.front.Normalized() * 2;
    m_SearchInfo->SetOffsetY(5, false);
    if (other.front.x > 0) m_SearchInfo->SetSearchFlag(eSearchPointFlag::InvDirec_Right, true);
    if (other.front.x < 0) m_SearchInfo->SetSearchFlag(eSearchPointFlag::InvDirec_Left, true);
    m_Escape_Point = way->SearchNearPointDetail(*m_SearchInfo);

    Vector3 g = me.pos + (other.pos - me.pos) * 0.5f;
    g.y = me.pos.y;
    const float dy = other.pos.y - me.pos.y;
    if (std::abs(dy) < 2) {
        g.y += m_RandamValTime % 2 == 1 ? 7 : -7;
    } else {
        g.y += dy >= 2 ? -7 : 7;
    }
    m_SearchInfo->Clear();
    m_SearchInfo->pos = g;
    m_SearchInfo->SetAreaRange(other.pos, 5, false);
    AppPoint* goal = way->SearchNearPointDetail(*m_SearchInfo);
    if (goal && m_Escape_Point) {
        StartApproach_Way(me.near_point, goal);
        SetEscapeStep(eEscapeType::TargetBack1);
    } else {
        SetEscapeStep(eEscapeType::WaitStart);
    }
}

void AppCPUController::Think_Escape(eChg chg, AppController& ctrl) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    if (chg == eChg::Enter) {
        if (me.hit_area) {
            m_Escape_HitAreaOwnerId = -1;
            m_Escape_HitAreaPos = Vector3::ZERO;
            m_Escape_Point = nullptr;
        } else {
            ChangeWait(0.1f);
        }
        return;
    }
    if (chg == eChg::Exit) {
        Restart(eTimer::InvalidChgState, 0.15f);
        return;
    }
    if (me.hit_area && me.hit_area->owner_id != m_Escape_HitAreaOwnerId) {
        m_Escape_HitAreaOwnerId = me.hit_area->owner_id;
        SetEscapeStep(eEscapeType::SelectEscape);
    }
    Timer(eTimer::Sub).SetExec(!me.hit_area);
    if (Timer(eTimer::Sub).GetTime() > 1.2f) ChangeWait(0.2f);
    if (me.Check(eCharaFlag::Landing) && Timer(eTimer::ExecState).GetTime() > 10) ChangeWait(0.2f);

    const auto way = AppBattleManager::GetWayPointManager();
    switch (static_cast<eEscapeType>(m_SubCnt)) {
        case eEscapeType::SelectEscape: SelectEscape(); break;
        case eEscapeType::WaitStart:
            m_Escape_WaitEndTime = Timer(eTimer::ExecState).GetTime() + Lv(Rand(0.2f, 0.42f));
            SetEscapeStep(eEscapeType::Wait);
            break;
        case eEscapeType::Wait:
            SetFrontTarget();
            if (Timer(eTimer::ExecState).GetTime() > m_Escape_WaitEndTime) {
                ChangeWait(0.2f);
            } else if ((me.Check(eCharaFlag::NowDangerArea) || me.Check(eCharaFlag::NowWarnArea)) &&
                       m_RandamValTime >= 30) {
                SetEscapeStep(eEscapeType::SelectEscape);
            }
            break;
        case eEscapeType::MoveUpDown: EscapeMoveUpDown(); break;
        case eEscapeType::MoveUp:
        case eEscapeType::MoveDown: {
            if (!way) break;
            const bool down = IsEscapeStep(eEscapeType::MoveDown);
            if (m_Escape_Point) {
                ApproachTarget(ctrl, m_Escape_Point->pos, true, m_Escape_Point->obj_idx, eApproachTarget::WayPoint);
                if (me.Check(eCharaFlag::Landing) && me.obj_idx == m_Escape_Point->obj_idx) {
                    SetEscapeStep(eEscapeType::WaitStart);
                }
            } else if (down) {
                if (me.Check(eCharaFlag::Landing) && way->IsFallToLandingObject(me.obj_idx, me.pos, m_SideId)) {
                    if (me.Check(eCharaFlag::GetOffFloor)) InputKey_DownFick(ctrl);
                    SetEscapeStep(eEscapeType::WaitStart);
                }
            } else if ((me.Check(eCharaFlag::Landing) || me.gravity.y < 0.05f) && Chara() &&
                       Chara()->IsRequestJumpOK()) {
                InputKey_Jump(ctrl, 0);
                SetEscapeStep(eEscapeType::WaitStart);
            }
            break;
        }
        case eEscapeType::BackStep: {
            const Vector3 v = me.pos - m_Escape_HitAreaPos;
            if (IsCheckStep(v, false)) {
                InputKey_Step(ctrl, v, 0);
                SetEscapeStep(eEscapeType::WaitStart);
            }
            break;
        }
        case eEscapeType::AwayStart:
            if (!way) break;
            m_SearchInfo->Clear();
            m_SearchInfo->pos = me.pos;
            m_SearchInfo->SetWayObjectIdx(me.obj_idx);
            m_SearchInfo->SetOffsetX(3.5f, false);
            m_SearchInfo->SetOffsetY(3.5f, false);
            m_SearchInfo->SetAreaRange(m_Escape_HitAreaPos, 6, false);
            m_SearchInfo->SetSearchFlag(eSearchPointFlag::Check_Obstacle, true);
            m_Escape_Point = way->SearchNearPointDetail(*m_SearchInfo);
            SetEscapeStep(eEscapeType::Away);
            break;
        case eEscapeType::Away:
            if (!m_Escape_Point) {
                SetEscapeStep(eEscapeType::WaitStart);
                break;
            }
            ApproachTarget(ctrl, m_Escape_Point->pos, true, m_Escape_Point->obj_idx, eApproachTarget::WayPoint);
            if (CheckWayPoint(m_Escape_Point, false)) SetEscapeStep(eEscapeType::WaitStart);
            break;
        case eEscapeType::TargetBackStart: EscapeTargetBackStart(); break;
        case eEscapeType::TargetBack1:
            if (ApproachTarget_Way(ctrl)) {
                StartApproach_Way(me.near_point, m_Escape_Point);
                SetEscapeStep(eEscapeType::TargetBack2);
            }
            break;
        case eEscapeType::TargetBack2:
            if (ApproachTarget_Way(ctrl)) SetEscapeStep(eEscapeType::WaitStart);
            break;
    }
}

// 14. EscapeInve: keep away from a fighter with the invincibility item.

void AppCPUController::StartEscapeInveGoal() {
    if (AppPoint* g = GetGoalPoint_AwayTarget(m_NowTargetParam.pos)) {
        StartApproach_Way(m_NowCharaParam.near_point, g);
        m_SubStep = eSubStep::Action2;
    }
}

void AppCPUController::Think_EscapeInve(eChg chg, AppController& ctrl) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    if (chg == eChg::Enter) {
        m_SubStep = eSubStep::Action1;
        StartEscapeInveGoal();
        Restart(eTimer::Sub);
        return;
    }
    if (chg != eChg::Exec) return;
    const Vector3 target = m_NowTargetParam.pos;
    switch (m_SubStep) {
        case eSubStep::Action1:
            if (Timer(eTimer::Sub).GetTime() > Lv(1.5f)) {
                StartEscapeInveGoal();
                Restart(eTimer::Sub);
            }
            break;
        case eSubStep::Action2:
            if (ApproachTarget_Way(ctrl)) {
                m_SubStep = eSubStep::Action3;
                Restart(eTimer::Sub);
            } else if (Timer(eTimer::Sub).GetTime() > Lv(2)) {
                if ((m_GoalPoint && (m_GoalPoint->pos - target).Length() <= 2) || (me.pos - target).Length() <= 2) {
                    if (AppPoint* g = GetGoalPoint_AwayTarget(target)) StartApproach_Way(me.near_point, g);
                }
                Restart(eTimer::Sub);
            }
            break;
        case eSubStep::Action3:
            if (Timer(eTimer::Sub).GetTime() > 1) {
                SetFrontTarget();
                const float d = (target - me.pos).Length();
                if (d < 5 || (d < 10 && me.Check(eCharaFlag::NearInvi_Player))) {
                    m_SubCnt = 0;
                    m_SubStep = eSubStep::Action1;
                    StartEscapeInveGoal();
                } else {
                    ++m_SubCnt;
                }
                Restart(eTimer::Sub);
            }
            break;
        default: break;
    }
    const AppCharacterBase* ta = m_NowTargetParam.chara.get();
    if (!ta || !ta->IsInvincibleItem() || m_SubCnt >= 3) ChangeWait(0);
}
