// The think handlers: what the brain presses in each think state, and when the state ends.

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
namespace eSearchPointFlag = AppWay::eSearchPointFlag;
using r0 = AppCharacterBase::r0;

namespace {

const Vector3 UP{0, 1, 0};

/// An approach ends this close to its target.
constexpr float APPROACH_END_DIST = 2.8f;
/// The default time limit of an approach.
constexpr float APPROACH_TIME_LIMIT = 10;
/// An away move ends this far from the target.
constexpr float AWAY_END_DIST = 12;
/// Past this, a target on another floor or in the air is followed along the route again.
constexpr float BACK_TO_ROUTE_DIST = 5;
/// A slide faster than this per frame is countered.
constexpr float SLIDE_COUNTER_SPEED = 0.12f;
constexpr float SLIDE_STEP_SPEED = 0.25f;
/// The idle fighter turns toward its target this often.
constexpr float IDLE_FACE_INTERVAL = 0.8f;
/// A combo closes in along the route from farther than 5, a smash from farther than 6; each presses once the target
/// is where the fighters' moves reach (a rival 1.4 away is hit by every attack, and the first one steps in a little).
/// Pressing from farther, as at 3 and 5, struck the air and left the opponent swinging at the edge of its target.
constexpr AppCPUController::stCloseIn COMBO_CLOSE_IN{5, 1.8f};
constexpr AppCPUController::stCloseIn SMASH_CLOSE_IN{6, 2.0f};
/// The time allowed to close in before an attack.
constexpr float CLOSE_IN_TIME_LIMIT = 8;
/// How many frames ahead the idle fighter looks while it falls.
constexpr float IDLE_LOOK_AHEAD_FRAMES = 6;
/// An item this far above the fighter's feet, and no farther aside, is jumped for.
constexpr float ITEM_JUMP_HEIGHT = 1.5f;
constexpr float ITEM_JUMP_SPAN = 1.2f;
constexpr float ITEM_JUMP_INTERVAL = 0.3f;
/// How far past a floor's end point its body still stops a fighter coming up from below.
constexpr float FLOOR_OVERHANG = 1.5f;

bool IsBlowState(r0 state) {
    return state == r0::damage_blow || state == r0::damage_blowdown || state == r0::damage_blowrise;
}

} // namespace

AppCharacterBase* AppCPUController::Chara() const {
    return m_NowCharaParam.chara.get();
}

const AppWay::iStageObject* AppCPUController::GetHitStageObj() const {
    return m_NowCharaParam.hit_stage_obj.get();
}

void AppCPUController::Think_Debug(eChg /*chg*/, AppController& /*ctrl*/) {
    ChangeWait(0);
}

// Shared pieces

void AppCPUController::SmashChargeOnEntry() {
    if (IsCpuFlag(eCpuFlag::ForceSmashCharge)) {
        Timer(eTimer::SmashCharge).SetExec(true);
    } else {
        SetCpuFlag(eCpuFlag::EndSmashCharge, false);
        ResetStopped(eTimer::SmashCharge);
    }
}

bool AppCPUController::IsBackToRoute(AppPoint* p) const {
    if (!p) return false;
    if (m_NowCharaParam.obj_idx != p->obj_idx) return true;
    const AppCpu::stCharaParam& ta = m_NowTargetParam;
    return ta.Check(eCharaFlag::OutGround) && !ta.Check(eCharaFlag::Ringout) && ta.cur_state != r0::return_stage &&
           m_NowCharaParam.target_dist.Length() > BACK_TO_ROUTE_DIST;
}

void AppCPUController::StepTargetRoute(AppController& ctrl) {
    AppPoint* p = GetNearTargetRetusnStagePoint();
    switch (m_SubStep) {
        case eSubStep::Approach_WayInit:
            StartApproach_Way(m_NowCharaParam.near_point, p);
            m_SubStep = eSubStep::Approach_Way;
            break;
        case eSubStep::Approach_Way:
            if (p && p != m_GoalPoint) StartApproach_Way(m_NowCharaParam.near_point, p);
            if (ApproachTarget_Way(ctrl)) m_SubStep = eSubStep::Approach_Taget;
            break;
        case eSubStep::Approach_Taget:
            ApproachTarget(ctrl);
            if (IsBackToRoute(p)) m_SubStep = eSubStep::Approach_WayInit;
            break;
        default: break;
    }
}

void AppCPUController::EdgeBackStep(AppController& ctrl) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    if (m_CpuLevel < eLevel::Normal || !me.Check(eCharaFlag::Landing)) return;
    const Vector3 front = me.front.Normalized();
    const Vector3 b = -front;
    if (!IsCheckStep(b, true) || !IsAction_GmkSlip(Chara(), GetHitStageObj())) return;
    if (!Chara() || !Chara()->IsCancelActStepSeq()) return;
    const auto way = AppBattleManager::GetWayPointManager();
    const AppPoint* near = me.near_point;
    if (!way || !near || near->Check(ePointFlag::Division) || !near->Check(ePointFlag::Left | ePointFlag::Right)) {
        return;
    }
    const AppWay::AppObject* node = way->GetWayObject(near->obj_idx);
    const AppPoint* centre = node ? node->GetCenter() : nullptr;
    if (!centre) return;
    if (Dot((near->pos - centre->pos).Normalized(), front) <= 0.8f) return;
    const float dist = (near->pos - me.pos).Length();
    if (dist < 2 || (dist < 4 && m_RandamValTime <= 19)) InputKey_Step(ctrl, b, 0.3f);
}

// 1. Idle: the wait between actions, and the only place that consults the rule table.

void AppCPUController::Think_Idle(eChg chg, AppController& ctrl) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    if (chg == eChg::Enter) {
        const AppCpuParam* row = m_CpuParamList ? m_CpuParamList->GetExecActionParam() : nullptr;
        if (row && row->action == eState::Idle && row->act_time > 0) m_IdleTime = row->act_time;
        if (m_CpuLevel != eLevel::None) SetFrontTarget();
        Timer(eTimer::ResetState).SetExec(true);
        return;
    }
    if (chg == eChg::Exit) {
        m_IdleTime = 0;
        return;
    }
    bool ready = m_IdleTime > 0 ? Timer(eTimer::Sub).GetTime() > m_IdleTime ||
                                      IsAction_GmkForceMove(Chara(), GetHitStageObj(), Vector3::ZERO)
                                : me.cur_state == r0::idle;
    if (me.Check(eCharaFlag::Ringout) || me.cur_state == r0::return_stage) {
        Restart(eTimer::Sub);
        ready = false;
    }
    if (m_CpuLevel == eLevel::None) return;
    ready = ready && !Timer(eTimer::InvalidChgState).IsExec();
    if (me.Check(eCharaFlag::Landing)) {
        if (GetHitStageObj() && IsAction_GmkSlip(Chara(), GetHitStageObj()) && me.vec.x >= SLIDE_COUNTER_SPEED) {
            if (me.vec.x >= SLIDE_STEP_SPEED && IsCheckStep(-me.vec, true)) {
                InputKey_Step(ctrl, -me.vec.Normalized(), 0);
            } else {
                InputKey_Move(ctrl, -me.vec.Normalized(), 1);
            }
        }
        if (Timer(eTimer::ResetState).GetTime() > IDLE_FACE_INTERVAL) {
            Restart(eTimer::ResetState);
            SetFrontTarget();
        }
        if (!ready) return;
    } else {
        const auto way = AppBattleManager::GetWayPointManager();
        if (way && (me.vec * IDLE_LOOK_AHEAD_FRAMES).Length() > 0.1f) {
            const Vector3 q = me.pos + me.vec * IDLE_LOOK_AHEAD_FRAMES;
            if (CheckOutGroundTerminal(q, m_SideId) && !way->CheckWayObjectCrossLine(me.pos, q, true, nullptr)) {
                m_NextState = eState::Recovery;
                m_IsChangeState = true;
                return;
            }
        }
        if (!ready) return;
    }
    const eState action = m_CpuParamList ? m_CpuParamList->CheckAction_Base() : eState::None;
    if (action != eState::None) {
        m_NextState = action;
        m_IsChangeState = true;
    }
    m_IdleTime = Lv(Rand(0.2f, 0.7f));
    Restart(eTimer::Sub);
}

// 2. Approach

void AppCPUController::Think_Approach(eChg chg, AppController& ctrl) {
    if (chg == eChg::Enter) {
        m_SubStep = eSubStep::Approach_WayInit;
        SmashChargeOnEntry();
        return;
    }
    if (chg != eChg::Exec) return;
    if (IsEndApproach(0) && (CheckExecActionTime(Timer(eTimer::ExecState).GetTime(), APPROACH_TIME_LIMIT) ||
                             m_NowCharaParam.target_dist.Length() < APPROACH_END_DIST)) {
        ChangeWait(0);
        return;
    }
    StepTargetRoute(ctrl);
}

// 3. Away

void AppCPUController::Think_Away(eChg chg, AppController& ctrl) {
    if (chg == eChg::Enter) {
        SmashChargeOnEntry();
        AppPoint* g = GetGoalPoint_AwayTarget(m_NowTargetParam.pos, 0);
        if (g) {
            StartApproach_Way(m_NowCharaParam.near_point, g);
            m_IsMoveTargetPos = true;
            m_MoveTargetPos = g->pos;
            Restart(eTimer::Away, Rand(2, 5));
        } else {
            ChangeWait(0);
        }
        return;
    }
    if (chg != eChg::Exec) return;
    if (CheckExecActionTime(Timer(eTimer::ExecState).GetTime(), 0)) ChangeWait(0);
    if (m_NowCharaParam.target_dist.Length() < AWAY_END_DIST) {
        AwayTarget(ctrl);
    } else {
        ChangeWait(0);
    }
}

void AppCPUController::StepCloseIn(AppController& ctrl, float td, const stCloseIn& close_in) {
    switch (m_SubStep) {
        case eSubStep::FrontTarget: {
            if (!SetFrontTarget()) break;
            AppPoint* p = GetNearTargetRetusnStagePoint();
            Restart(eTimer::ResetState);
            if (IsCpuFlag(eCpuFlag::QuickAttack)) {
                // A quick attack skips the approach and allows longer for its first press.
                m_SubStep = eSubStep::Action1;
                Timer(eTimer::ResetState).SetEndTime(CalcCpuLevelVal(Rand(3, 5), true), 0);
            } else {
                const bool far = td > close_in.route_dist || (p && m_NowCharaParam.obj_idx != p->obj_idx);
                m_SubStep = far ? eSubStep::Approach_WayInit : eSubStep::Approach_Taget;
                Timer(eTimer::ResetState).SetEndTime(CLOSE_IN_TIME_LIMIT, 0);
            }
            break;
        }
        case eSubStep::Approach_WayInit: StepTargetRoute(ctrl); break;
        case eSubStep::Approach_Way:
            StepTargetRoute(ctrl);
            if (td <= close_in.reach) StartPress();
            break;
        case eSubStep::Approach_Taget:
            if (td <= close_in.reach) {
                StartPress();
            } else {
                ApproachTarget(ctrl);
            }
            if (IsBackToRoute(GetNearTargetRetusnStagePoint())) m_SubStep = eSubStep::Approach_WayInit;
            break;
        default: break;
    }
}

void AppCPUController::StartPress() {
    m_SubStep = eSubStep::Action1;
    Restart(eTimer::ResetState, 1);
}

// 4. Combo

void AppCPUController::Think_Combo(eChg chg, AppController& ctrl) {
    if (chg == eChg::Enter) {
        Restart(eTimer::ResetState, 1);
        m_SubStep = eSubStep::FrontTarget;
        SetCpuFlag(eCpuFlag::EndSmashCharge, false);
        ResetStopped(eTimer::SmashCharge);
        ResetStopped(eTimer::ComboInterval);
        return;
    }
    if (chg != eChg::Exec) return;
    const float td = m_NowCharaParam.target_dist.Length();
    switch (m_SubStep) {
        case eSubStep::FrontTarget:
        case eSubStep::Approach_WayInit:
        case eSubStep::Approach_Way:
        case eSubStep::Approach_Taget: StepCloseIn(ctrl, td, COMBO_CLOSE_IN); break;
        case eSubStep::Action1:
            if (Chara() && Chara()->IsRequestAttackOk()) {
                InputKey_Attack(ctrl);
                m_SubStep = eSubStep::Action2;
                ResetStopped(eTimer::ResetState);
                Timer(eTimer::ComboInterval).SetExec(true);
                Timer(eTimer::ComboInterval).SetEndTime(AppCpuManager::GetCpuLevelComboInterval(m_CpuLevel), 0);
            }
            break;
        case eSubStep::Action2:
            if (!m_NowCharaParam.Check(eCharaFlag::Attack)) {
                ChangeWait(0);
            } else if (m_NowCharaParam.Check(eCharaFlag::FrontTarget) || td <= 2) {
                EdgeBackStep(ctrl);
                if (IsCpuFlag(eCpuFlag::ForceSmashCharge) && !Timer(eTimer::SmashCharge).IsExec() && Chara() &&
                    Chara()->IsFinishCombo() && Chara()->GetCurrentAnimationTime(0) >= 0.1f) {
                    Restart(eTimer::SmashCharge);
                }
                if (Timer(eTimer::ComboInterval).IsEnd()) {
                    InputKey_Attack(ctrl);
                    Restart(eTimer::ComboInterval, AppCpuManager::GetCpuLevelComboInterval(m_CpuLevel));
                }
            } else {
                ChangeWait(0);
            }
            break;
        default: ChangeWait(0); break;
    }
    const AppTimer& reset = Timer(eTimer::ResetState);
    if (reset.IsExec() && reset.IsEnd()) ChangeWait(0);
}

// 5. Smash

void AppCPUController::Think_Smash(eChg chg, AppController& ctrl) {
    if (chg == eChg::Enter) {
        Restart(eTimer::ResetState, 1);
        m_SubStep = eSubStep::FrontTarget;
        Timer(eTimer::SmashCharge).SetExec(true);
        return;
    }
    if (chg == eChg::Exit) {
        SetCpuFlag(eCpuFlag::EndSmashCharge, false);
        ResetStopped(eTimer::SmashCharge);
        return;
    }
    const float td = m_NowCharaParam.target_dist.Length();
    switch (m_SubStep) {
        case eSubStep::FrontTarget:
        case eSubStep::Approach_WayInit:
        case eSubStep::Approach_Way:
        case eSubStep::Approach_Taget: StepCloseIn(ctrl, td, SMASH_CLOSE_IN); break;
        case eSubStep::Action1:
            if (IsCpuFlag(eCpuFlag::EndSmashCharge)) {
                m_SubStep = eSubStep::Action2;
                ResetStopped(eTimer::ResetState);
                Restart(eTimer::Sub);
            }
            break;
        case eSubStep::Action2:
            if (Timer(eTimer::Sub).GetTime() > 0.05f) m_SubStep = eSubStep::Action3;
            break;
        case eSubStep::Action3:
            if (Chara() && Chara()->IsRequestSmashOk()) {
                InputKey_Smash(ctrl);
                m_SubStep = eSubStep::Action4;
                ResetStopped(eTimer::ResetState);
            }
            break;
        case eSubStep::Action4:
            if (m_NowCharaParam.Check(eCharaFlag::ChangeState) && !m_NowCharaParam.Check(eCharaFlag::Sumash)) {
                ChangeWait(0);
            }
            EdgeBackStep(ctrl);
            break;
        default: ChangeWait(0); break;
    }
    const AppTimer& reset = Timer(eTimer::ResetState);
    if (reset.IsExec() && reset.IsEnd()) ChangeWait(0);
}

// 6. Special

void AppCPUController::Think_Special(eChg chg, AppController& ctrl) {
    if (chg == eChg::Enter) {
        Restart(eTimer::ResetState, 1);
        if (SetFrontTarget()) m_SubCnt = 1;
        SetCpuFlag(eCpuFlag::EndSmashCharge, false);
        ResetStopped(eTimer::SmashCharge);
        return;
    }
    if (chg != eChg::Exec) return;
    if (m_SubCnt == 0) {
        if (SetFrontTarget()) {
            m_SubCnt = 1;
            Restart(eTimer::ResetState, 1);
        }
    } else if (m_SubCnt == 1) {
        if (Chara() && Chara()->IsRequestSpecialAttackOk()) {
            InputKey_Special(ctrl);
            m_SubCnt = 2;
            ResetStopped(eTimer::ResetState);
        }
    } else if (m_SubCnt == 2) {
        if (!m_NowCharaParam.Check(eCharaFlag::ChangeState) && !m_NowCharaParam.Check(eCharaFlag::Special)) {
            ChangeWait(0);
        }
    }
    if (Timer(eTimer::ResetState).IsExec() && Timer(eTimer::ResetState).IsEnd()) ChangeWait(0);
}

// 7. Appeal

void AppCPUController::Think_Appeal(eChg chg, AppController& ctrl) {
    if (chg == eChg::Enter) {
        Restart(eTimer::ResetState, 3);
        SetCpuFlag(eCpuFlag::EndSmashCharge, false);
        ResetStopped(eTimer::SmashCharge);
        return;
    }
    if (chg != eChg::Exec) return;
    if (m_SubCnt == 0) {
        if (Chara() && Chara()->IsRequestAppealOK()) {
            InputKey_Appeal(ctrl);
            m_SubCnt = 1;
            ResetStopped(eTimer::ResetState);
        }
    } else if (!m_NowCharaParam.Check(eCharaFlag::ChangeState) && m_NowCharaParam.cur_state != r0::appeal) {
        ChangeWait(0);
    }
    if (Timer(eTimer::ResetState).IsExec() && Timer(eTimer::ResetState).IsEnd()) ChangeWait(0);
}

// 8. Change: walk to the tag-change object.

void AppCPUController::Think_Change(eChg chg, AppController& ctrl) {
    const auto cpu = AppBattleManager::GetCpuManager();
    if (chg == eChg::Enter) {
        if (cpu && cpu->IsActiveCharaChangeObject()) {
            if (const auto way = AppBattleManager::GetWayPointManager()) {
                m_IsMoveTargetPos = true;
                m_MoveTargetPos = cpu->GetCharaChangeObjectPos();
                m_GoalPoint = way->SearchNearPoint(m_MoveTargetPos);
                if (m_GoalPoint) {
                    StartApproach_Way(m_NowCharaParam.near_point, m_GoalPoint);
                } else {
                    ChangeWait(Lv(Rand(0.15f, 0.5f)));
                }
            }
        } else {
            ChangeWait(Lv(Rand(0.15f, 0.5f)));
        }
        SetCpuFlag(eCpuFlag::EndSmashCharge, false);
        ResetStopped(eTimer::SmashCharge);
        return;
    }
    if (chg != eChg::Exec) return;
    if (CheckExecActionTime(Timer(eTimer::ExecState).GetTime(), 0)) ChangeWait(0);
    if (cpu && !cpu->IsActiveCharaChangeObject()) ChangeWait(0);
    if (m_NowCharaParam.Check(eCharaFlag::ChangeMember) || m_NowCharaParam.cur_state == r0::return_stage) {
        ChangeWait(0);
    }
    if (m_SubCnt == 0) {
        if (ApproachTarget_Way(ctrl)) m_SubCnt = 1;
    } else if (m_SubCnt == 1) {
        if (m_NowCharaParam.Check(eCharaFlag::Landing)) m_SubCnt = 2;
    } else if (m_SubCnt == 2) {
        if ((m_MoveTargetPos - m_NowCharaParam.pos).Length() > 2) {
            ApproachTarget(ctrl, m_MoveTargetPos, true, m_GoalPoint ? m_GoalPoint->obj_idx : -1, eApproachTarget::None);
        }
    }
}

// 9. Steps

void AppCPUController::Step(AppController& ctrl, bool front) {
    const float facing = m_NowCharaParam.front.x > 0 ? 1.0f : -1.0f;
    InputKey_Step(ctrl, Vector3{front ? facing : -facing, 0, 0}, 0);
    if (Chara() && Chara()->IsRequestStepOk(front)) {
        m_SubCnt = 1;
        Restart(eTimer::ResetState, 3);
    }
}

void AppCPUController::Think_FrontStep(eChg chg, AppController& ctrl) {
    if (chg == eChg::Enter) {
        Restart(eTimer::ResetState, 1.5f);
        return;
    }
    if (chg != eChg::Exec) return;
    if (m_SubCnt == 0) {
        Step(ctrl, true);
    } else if (!m_NowCharaParam.Check(eCharaFlag::ChangeState) && !m_NowCharaParam.Check(eCharaFlag::Step)) {
        ChangeWait(0);
    }
    if (Timer(eTimer::ResetState).IsExec() && Timer(eTimer::ResetState).IsEnd()) ChangeWait(0);
}

void AppCPUController::Think_BackStep(eChg chg, AppController& ctrl) {
    if (chg == eChg::Enter) {
        Restart(eTimer::ResetState, 1.5f);
        return;
    }
    if (chg != eChg::Exec) return;
    if (m_SubCnt == 0) {
        Step(ctrl, false);
    } else if (!m_NowCharaParam.Check(eCharaFlag::ChangeState) && !m_NowCharaParam.Check(eCharaFlag::Step)) {
        ChangeWait(0);
    }
    if (Timer(eTimer::ResetState).IsExec() && Timer(eTimer::ResetState).IsEnd()) ChangeWait(0);
}

// 10. One jump

void AppCPUController::Think_Jump(eChg chg, AppController& ctrl) {
    if (chg == eChg::Enter) {
        if (GetPlayer() && Chara() && IsCheckAirJumpNum()) {
            SetFrontTarget();
            InputKey_Jump(ctrl, 0);
        } else {
            ChangeWait(0);
        }
        Restart(eTimer::ResetState, 1.5f);
        return;
    }
    if (chg != eChg::Exec) return;
    if (m_SubCnt == 0) {
        InputKey_Jump(ctrl, 0);
        m_SubCnt = 1;
    } else if (!m_NowCharaParam.Check(eCharaFlag::ChangeState) &&
               (!GetPlayer() || !Chara() || !Chara()->IsJump() || m_NowCharaParam.gravity.y < 0.05f)) {
        ChangeWait(0);
    }
    if (Timer(eTimer::ResetState).IsExec() && Timer(eTimer::ResetState).IsEnd()) ChangeWait(0);
}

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
    const float up = Dot(UP, v.Normalized());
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
    const float d = Dot((m_Escape_HitAreaPos - me.pos).Normalized(), UP);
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
    const float d = Dot((me.hit_area->GetCenterPos() - me.pos).Normalized(), UP);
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

// 15. CollectItem

Vector3 AppCPUController::CollectItemPos() const {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    return me.Check(eCharaFlag::ReqItemSuperArmor) ? me.sa_item_pos : me.near_item_pos;
}

void AppCPUController::Think_CollectItem(eChg chg, AppController& ctrl) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    if (chg == eChg::Enter) {
        StartApproach_Way(me.near_point, CollectItemPos());
        if (m_GoalPoint) SetCpuFlag(eCpuFlag::CollectingItem, true);
        return;
    }
    if (chg != eChg::Exec) return;
    if (!me.Check(eCharaFlag::ReqItemSuperArmor) && Timer(eTimer::Sub).GetTime() >= 10) {
        SetCpuFlag(eCpuFlag::CollectingItem, false);
    }
    if (!me.Check(eCharaFlag::ReqItemSuperArmor) && !me.Check(eCharaFlag::NearItem_RecvHp) &&
        !me.Check(eCharaFlag::NearItem_RecvSp)) {
        SetCpuFlag(eCpuFlag::CollectingItem, false);
    }
    if (!IsCpuFlag(eCpuFlag::CollectingItem)) {
        ChangeWait(0);
        return;
    }
    if (m_SubCnt == 0) {
        if (ApproachTarget_Way(ctrl)) {
            m_SubCnt = 1;
            Restart(eTimer::Sub);
        }
    } else if (m_SubCnt == 1) {
        const eApproachResulat result = ApproachTarget(ctrl, CollectItemPos(), true,
                                                       m_GoalPoint ? m_GoalPoint->obj_idx : -1, eApproachTarget::Item);
        if (result == eApproachResulat::Obstacle_Down || result == eApproachResulat::Obsticle_Up ||
            result == eApproachResulat::FallToNoLanding) {
            SetCpuFlag(eCpuFlag::CollectingItem, false);
            ChangeWait(0);
            return;
        }
        JumpForItem(ctrl);
    }
}

void AppCPUController::JumpForItem(AppController& ctrl) {
    // An item hangs where it appeared; one above the fighter is taken by jumping up under it.
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    const Vector3 d = CollectItemPos() - me.pos;
    if (d.y < ITEM_JUMP_HEIGHT || std::abs(d.x) > ITEM_JUMP_SPAN) return;
    if (me.Check(eCharaFlag::Landing)) {
        if (IsCheckJump(0.1f, true)) InputKey_Jump(ctrl, ITEM_JUMP_INTERVAL);
    } else if (me.vec.y <= 0 && IsCheckAirJumpNum() && Timer(eTimer::JumpInterval).IsEnd()) {
        InputKey_Jump(ctrl, ITEM_JUMP_INTERVAL);
    }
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
