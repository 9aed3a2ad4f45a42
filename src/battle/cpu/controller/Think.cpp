// The think handlers of fighting and getting about: what the brain presses in each think state, and when the state
// ends. Those that bring the fighter back onto the stage, and those of trouble, stand beside this file.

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
// From this speed on, the idle fighter answers a slide with a step if one is possible there; below
// it, or if not, it walks against the slide.
constexpr float SLIDE_STEP_SPEED = 0.25f;
/// The idle fighter turns toward its target this often.
constexpr float IDLE_FACE_INTERVAL = 0.8f;
/// A combo closes in along the route from farther than 5 and presses within 3, where the first attack's homing
/// carries the fighter the rest of the way; a smash closes in from farther than 6 and is charged within 5: the rule
/// tables choose it only for a target that is near.
constexpr AppCPUController::stCloseIn COMBO_CLOSE_IN{5, 3};
constexpr AppCPUController::stCloseIn SMASH_CLOSE_IN{6, 5};
/// A combo goes on while the fighter faces its target, or while the target is this near.
constexpr float COMBO_KEEP_ON_DIST = 2;
/// The time allowed to close in before an attack.
constexpr float CLOSE_IN_TIME_LIMIT = 8;
/// How many frames ahead the idle fighter looks while it falls.
constexpr float IDLE_LOOK_AHEAD_FRAMES = 6;
/// An item this far above the fighter's feet, and no farther aside, is jumped for.
constexpr float ITEM_JUMP_HEIGHT = 1.5f;
constexpr float ITEM_JUMP_SPAN = 1.2f;
constexpr float ITEM_JUMP_INTERVAL = 0.3f;

} // namespace

// The pointer is borrowed from the current snapshot and may be null, so test it before calling
// through it. Do not keep it across a refresh of m_NowCharaParam, such as the one in ChangeTarget.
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
    // A forced charge keeps running through the move. Otherwise the charge timer and its end mark
    // are cleared, so that nothing left from an earlier state reaches the next smash.
    if (IsCpuFlag(eCpuFlag::ForceSmashCharge)) {
        Timer(eTimer::SmashCharge).SetExec(true);
    } else {
        SetCpuFlag(eCpuFlag::EndSmashCharge, false);
        ResetStopped(eTimer::SmashCharge);
    }
}

// True when walking straight at the target no longer makes sense: the fighter stands on a
// different stage object than point p, or the target is off the ground and far. A target that is
// rung out or returning to the stage is not chased this way, and without a point there is no route
// to go back to.
bool AppCPUController::IsBackToRoute(AppPoint* p) const {
    if (!p) return false;
    if (m_NowCharaParam.obj_idx != p->obj_idx) return true;
    const AppCpu::stCharaParam& ta = m_NowTargetParam;
    return ta.Check(eCharaFlag::OutGround) && !ta.Check(eCharaFlag::Ringout) && ta.cur_state != r0::return_stage &&
           m_NowCharaParam.target_dist.Length() > BACK_TO_ROUTE_DIST;
}

// Moves the fighter through three sub-steps, one per call: plan the route, follow it, then walk
// straight at the target. The last goes back to planning when IsBackToRoute says so. StepCloseIn
// borrows the first two for attacks.
void AppCPUController::StepTargetRoute(AppController& ctrl) {
    AppPoint* p = GetNearTargetRetusnStagePoint();
    switch (m_SubStep) {
        case eSubStep::Approach_WayInit:
            StartApproach_Way(m_NowCharaParam.near_point, p);
            m_SubStep = eSubStep::Approach_Way;
            break;
        case eSubStep::Approach_Way:
            // The target may have moved to another point, in which case the route is planned
            // afresh. With no point at hand the old route is kept.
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

// Steps backwards when an attack carries the fighter toward the edge of a slippery object. It
// needs level Normal or higher, ground underfoot, room behind and an action that can be cancelled
// into a step; if one of these is lacking, nothing is pressed.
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
    // The direction from the centre to the end point is compared with the facing. Above 0.8 the
    // two lie within about 37 degrees, so the fighter is facing outward.
    if (Dot((near->pos - centre->pos).Normalized(), front) <= 0.8f) return;
    const float dist = (near->pos - me.pos).Length();
    // Nearer than 2 it steps at once. Between 2 and 4 it depends on the stored random value: at a
    // distance of 3, a value of 19 steps and 20 does not.
    if (dist < 2 || (dist < 4 && m_RandamValTime <= 19)) InputKey_Step(ctrl, b, 0.3f);
}

// 1. Idle: the wait between actions, and the only place that consults the rule table.

void AppCPUController::Think_Idle(eChg chg, AppController& ctrl) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    if (chg == eChg::Enter) {
        const AppCpuParam* row = m_CpuParamList ? m_CpuParamList->GetExecActionParam() : nullptr;
        // An Idle rule may bring its own waiting time. Without one m_IdleTime keeps its value, and
        // 0 means waiting for the fighter's own idle state instead of a clock.
        if (row && row->action == eState::Idle && row->act_time > 0) m_IdleTime = row->act_time;
        if (m_CpuLevel != eLevel::None) SetFrontTarget();
        Timer(eTimer::ResetState).SetExec(true);
        return;
    }
    if (chg == eChg::Exit) {
        // Cleared so that the next wait does not inherit this one's length.
        m_IdleTime = 0;
        return;
    }
    // With a time set, the wait ends when the clock passes it, or early if a stage object is
    // pushing the fighter along.
    bool ready = m_IdleTime > 0 ? Timer(eTimer::Sub).GetTime() > m_IdleTime ||
                                      IsAction_GmkForceMove(Chara(), GetHitStageObj(), Vector3::ZERO)
                                : me.cur_state == r0::idle;
    if (me.Check(eCharaFlag::Ringout) || me.cur_state == r0::return_stage) {
        // The clock starts again for as long as the fighter is out or returning, so the full wait
        // is still ahead once it is back.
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
            // Looks six frames ahead along the present movement. At 0.05 per frame that is 0.3,
            // enough to be tested; a total of 0.1 or less is ignored. Recovery begins if that spot
            // has no ground and no stage object crosses the way there.
            const Vector3 q = me.pos + me.vec * IDLE_LOOK_AHEAD_FRAMES;
            if (CheckOutGroundTerminal(q, m_SideId) && !way->CheckWayObjectCrossLine(me.pos, q, true, nullptr)) {
                m_NextState = eState::Recovery;
                m_IsChangeState = true;
                // Leaving here keeps the rule table below from replacing Recovery. The whole check
                // stands before the ready test, so a fall interrupts the wait.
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
    // A new wait is set even if the table chose nothing, otherwise it would be consulted again on
    // the very next pass.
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
    // Being near or out of time is not enough by itself: IsEndApproach has to agree first, so the
    // approach is not dropped at a moment it rules out.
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
        // Without a place to flee to, the state gives up at once and goes back to waiting.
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
    // This still runs after the time check above has asked for a wait, so the fighter may get one
    // more movement input in the same pass.
    if (m_NowCharaParam.target_dist.Length() < AWAY_END_DIST) {
        AwayTarget(ctrl);
    } else {
        ChangeWait(0);
    }
}

void AppCPUController::StepCloseIn(AppController& ctrl, float td, const stCloseIn& close_in) {
    // The part Combo and Smash share, from turning toward the target to the start of the press.
    // The caller passes its own distances and owns Action1 and later; its time limit is the
    // ResetState timer, which the caller checks after this returns.
    switch (m_SubStep) {
        case eSubStep::FrontTarget: {
            // Stays in this sub-step and tries again on the next pass until the turn succeeds,
            // within the limit set on entry.
            if (!SetFrontTarget()) break;
            AppPoint* p = GetNearTargetRetusnStagePoint();
            Restart(eTimer::ResetState);
            if (IsCpuFlag(eCpuFlag::QuickAttack)) {
                // A quick attack skips the approach and allows longer for its first press.
                m_SubStep = eSubStep::Action1;
                Timer(eTimer::ResetState).SetEndTime(CalcCpuLevelVal(Rand(3, 5), true), 0);
            } else {
                // For a combo, a target at 6 is reached along the route and one at 4 directly.
                // Standing on another stage object forces the route even when the target is close.
                const bool far = td > close_in.route_dist || (p && m_NowCharaParam.obj_idx != p->obj_idx);
                m_SubStep = far ? eSubStep::Approach_WayInit : eSubStep::Approach_Taget;
                // Replaces the short limit for turning, which would cut off a longer walk.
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

// Gives the first press a fresh limit of 1 in place of whatever remained of the time for closing
// in.
void AppCPUController::StartPress() {
    m_SubStep = eSubStep::Action1;
    Restart(eTimer::ResetState, 1);
}

// 4. Combo

void AppCPUController::Think_Combo(eChg chg, AppController& ctrl) {
    // Turns, closes in, presses the first attack once the fighter accepts it, then repeats the
    // press at the level's interval while the combo holds.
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
                // With the timer stopped, the check at the end of this handler no longer applies.
                // From here the fighter's flags decide when the combo ends.
                ResetStopped(eTimer::ResetState);
                Timer(eTimer::ComboInterval).SetExec(true);
                Timer(eTimer::ComboInterval).SetEndTime(AppCpuManager::GetCpuLevelComboInterval(m_CpuLevel), 0);
            }
            break;
        case eSubStep::Action2:
            // The Attack flag going out means the combo is over. While it lasts, a target behind
            // the fighter at 1.5 is still attacked, but one at 3 ends the combo.
            if (!m_NowCharaParam.Check(eCharaFlag::Attack)) {
                ChangeWait(0);
            } else if (m_NowCharaParam.Check(eCharaFlag::FrontTarget) || td <= COMBO_KEEP_ON_DIST) {
                EdgeBackStep(ctrl);
                // A forced charge starts during the finishing blow, a little into its animation,
                // so that it is already under way when the next state begins. The IsExec test
                // keeps it from being restarted on later passes.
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
    // Read after the switch, so a timer stopped by a successful press in this same pass does not
    // end the state.
    const AppTimer& reset = Timer(eTimer::ResetState);
    if (reset.IsExec() && reset.IsEnd()) ChangeWait(0);
}

// 5. Smash

void AppCPUController::Think_Smash(eChg chg, AppController& ctrl) {
    if (chg == eChg::Enter) {
        Restart(eTimer::ResetState, 1);
        m_SubStep = eSubStep::FrontTarget;
        // Charging begins on entry, so the time spent turning and closing in already counts toward
        // it.
        Timer(eTimer::SmashCharge).SetExec(true);
        return;
    }
    if (chg == eChg::Exit) {
        // Done on leaving by whatever path, so a broken-off smash does not hand its charge to the
        // next state.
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
            // Waits here for the mark that the charge is over. The limit from StartPress is still
            // running, and if it expires first the smash is given up.
            if (IsCpuFlag(eCpuFlag::EndSmashCharge)) {
                m_SubStep = eSubStep::Action2;
                ResetStopped(eTimer::ResetState);
                Restart(eTimer::Sub);
            }
            break;
        case eSubStep::Action2:
            // Leaves a short gap between the end of the charge and the attack input.
            if (Timer(eTimer::Sub).GetTime() > 0.05f) m_SubStep = eSubStep::Action3;
            break;
        case eSubStep::Action3:
            // The request is tried again on each pass until the fighter accepts it; the time limit
            // was already stopped in Action1.
            if (Chara() && Chara()->IsRequestSmashOk()) {
                InputKey_Smash(ctrl);
                m_SubStep = eSubStep::Action4;
                ResetStopped(eTimer::ResetState);
            }
            break;
        case eSubStep::Action4:
            // Ends once a state change is reported with the Sumash flag gone. Until then a smash
            // near the edge of a slippery object may still step back.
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
    // m_SubCnt carries the progress: 0 still turning, 1 waiting for the fighter to accept the
    // special, 2 special running. Turning on entry saves a pass when it succeeds straight away.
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
            // A late turn gets a new limit, so the press is not left with what remained of the old
            // one.
            Restart(eTimer::ResetState, 1);
        }
    } else if (m_SubCnt == 1) {
        if (Chara() && Chara()->IsRequestSpecialAttackOk()) {
            InputKey_Special(ctrl);
            m_SubCnt = 2;
            ResetStopped(eTimer::ResetState);
        }
    } else if (m_SubCnt == 2) {
        // Both flags have to be clear. If only Special were tested, a pass during the change into
        // the special could look like its end.
        if (!m_NowCharaParam.Check(eCharaFlag::ChangeState) && !m_NowCharaParam.Check(eCharaFlag::Special)) {
            ChangeWait(0);
        }
    }
    if (Timer(eTimer::ResetState).IsExec() && Timer(eTimer::ResetState).IsEnd()) ChangeWait(0);
}

// 7. Appeal

void AppCPUController::Think_Appeal(eChg chg, AppController& ctrl) {
    if (chg == eChg::Enter) {
        // This limit covers only the wait for permission. It is stopped once the appeal has been
        // pressed, and the fighter's state then ends the handler.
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
        // If no change object is active, or no route point lies near it, the brain waits for a
        // short random time adjusted by its level before deciding again.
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
    // The object can vanish on the way, for instance when it has been used, and then there is
    // nothing left to walk to.
    if (cpu && !cpu->IsActiveCharaChangeObject()) ChangeWait(0);
    if (m_NowCharaParam.Check(eCharaFlag::ChangeMember) || m_NowCharaParam.cur_state == r0::return_stage) {
        ChangeWait(0);
    }
    // Three stages: follow the route, wait for the landing, then walk straight to the object.
    if (m_SubCnt == 0) {
        if (ApproachTarget_Way(ctrl)) m_SubCnt = 1;
    } else if (m_SubCnt == 1) {
        if (m_NowCharaParam.Check(eCharaFlag::Landing)) m_SubCnt = 2;
    } else if (m_SubCnt == 2) {
        // Within 2 of the object nothing more is pressed. The fighter stays there until one of the
        // checks above ends the state.
        if ((m_MoveTargetPos - m_NowCharaParam.pos).Length() > 2) {
            ApproachTarget(ctrl, m_MoveTargetPos, true, m_GoalPoint ? m_GoalPoint->obj_idx : -1, eApproachTarget::None);
        }
    }
}

// 9. Steps

void AppCPUController::Step(AppController& ctrl, bool front) {
    // The step goes along x only. A facing with x of exactly 0 is taken as left.
    const float facing = m_NowCharaParam.front.x > 0 ? 1.0f : -1.0f;
    InputKey_Step(ctrl, Vector3{front ? facing : -facing, 0, 0}, 0);
    // The input is given before asking whether the step is allowed. On a refusal m_SubCnt stays 0
    // and the next pass presses again, until the limit from entry runs out. Acceptance starts a
    // longer limit for the step itself.
    if (Chara() && Chara()->IsRequestStepOk(front)) {
        m_SubCnt = 1;
        Restart(eTimer::ResetState, 3);
    }
}

// Step does the pressing and moves m_SubCnt on. After that the handler waits for the step and any
// state change to finish.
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

// The same course as Think_FrontStep, with the step taken away from the facing.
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
        // Checked once on entry: without a player, a fighter or a jump left, the state ends before
        // it begins.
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
        // The jump is pressed again on the first pass after entry, and only then does the wait for
        // its end begin.
        InputKey_Jump(ctrl, 0);
        m_SubCnt = 1;
    } else if (!m_NowCharaParam.Check(eCharaFlag::ChangeState) &&
               (!GetPlayer() || !Chara() || !Chara()->IsJump() || m_NowCharaParam.gravity.y < 0.05f)) {
        ChangeWait(0);
    }
    if (Timer(eTimer::ResetState).IsExec() && Timer(eTimer::ResetState).IsEnd()) ChangeWait(0);
}

// 15. CollectItem

Vector3 AppCPUController::CollectItemPos() const {
    // The super armour item comes before a recovery item, as it does in CheckCollectItem, so both
    // work on the same item.
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    return me.Check(eCharaFlag::ReqItemSuperArmor) ? me.sa_item_pos : me.near_item_pos;
}

void AppCPUController::Think_CollectItem(eChg chg, AppController& ctrl) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    if (chg == eChg::Enter) {
        // CollectingItem is what keeps this state alive. If no goal was found it is not raised
        // here, and unless it was already up the first pass returns to waiting.
        StartApproach_Way(me.near_point, CollectItemPos());
        if (m_GoalPoint) SetCpuFlag(eCpuFlag::CollectingItem, true);
        return;
    }
    if (chg != eChg::Exec) return;
    // Only recovery items have a time limit. The clock restarts when the route ends, so the direct
    // walk gets its own 10.
    if (!me.Check(eCharaFlag::ReqItemSuperArmor) && Timer(eTimer::Sub).GetTime() >= 10) {
        SetCpuFlag(eCpuFlag::CollectingItem, false);
    }
    // The item may have been taken or have disappeared; without a flag for one there is no
    // position worth walking to.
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
        // Blocked above or below, or a fall with nowhere to land: the item cannot be reached from
        // here, so the attempt is dropped rather than repeated until the time runs out.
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
    // An item 2 above and 1 aside is jumped for. One only 1 above is left to walking, and one 2
    // aside has to be approached further first.
    if (d.y < ITEM_JUMP_HEIGHT || std::abs(d.x) > ITEM_JUMP_SPAN) return;
    // In the air a further jump waits until the fighter has stopped rising, so that the height of
    // the first is not wasted. It also needs a jump left and the interval to be over.
    if (me.Check(eCharaFlag::Landing)) {
        if (IsCheckJump(0.1f, true)) InputKey_Jump(ctrl, ITEM_JUMP_INTERVAL);
    } else if (me.vec.y <= 0 && IsCheckAirJumpNum() && Timer(eTimer::JumpInterval).IsEnd()) {
        InputKey_Jump(ctrl, ITEM_JUMP_INTERVAL);
    }
}
