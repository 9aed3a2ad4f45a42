// How the brain walks, jumps, steps and drops to reach a place, follows a route over the stage's way points, keeps
// away from its target, and hands the player's fighter back and forth in auto mode.

#include <cmath>

#include "battle/control/AppController.h"
#include "battle/core/AppBattleManager.h"
#include "battle/cpu/AppCPUController.h"
#include "battle/cpu/AppCpuManager.h"
#include "battle/cpu/way/AppManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/team/AppPlayer.h"

using AppCpu::eCharaFlag;
using AppWay::AppPoint;
namespace eSearchPointFlag = AppWay::eSearchPointFlag;
using r0 = AppCharacterBase::r0;

namespace {

const Vector3 UP{0, 1, 0};
const Vector3 DOWN{0, -1, 0};
const Vector3 RIGHT{1, 0, 0};
const Vector3 LEFT{-1, 0, 0};

/// Closer than this to its goal, a standing fighter has arrived.
constexpr float ARRIVE_DIST = 1;
/// How far ahead, in frames of the present movement, the approach looks for obstacles.
constexpr float OBSTACLE_LOOK_FRAMES = 10;
/// A way point counts as reached within this many frames of walking.
constexpr float WAY_POINT_REACH_FRAMES = 5;
/// A return wait point or a damage item is kept this far to the side.
constexpr float DAMAGE_ITEM_NEAR = 3;
constexpr float DAMAGE_ITEM_SIDE = 2.5f;

} // namespace

// Prefers the player held in the sampled parameters and falls back to the active player of this
// side, so it still gives an answer before a sample holds one. The result can be null, which is
// why GetCharacter tests it.
std::shared_ptr<AppPlayer> AppCPUController::GetPlayer() const {
    if (m_NowCharaParam.player) return m_NowCharaParam.player;
    return AppBattleManager::GetActivePlayer(m_SideId);
}

std::shared_ptr<AppCharacterBase> AppCPUController::GetCharacter() const {
    const auto player = GetPlayer();
    return player ? player->GetCharacter() : nullptr;
}

// Same order as GetPlayer, but a negative target_side means no opponent is chosen, and the result
// is then null.
std::shared_ptr<AppPlayer> AppCPUController::GetTarget() const {
    if (m_NowTargetParam.player) return m_NowTargetParam.player;
    if (m_NowCharaParam.target_side >= 0) return AppBattleManager::GetActivePlayer(m_NowCharaParam.target_side);
    return nullptr;
}

std::shared_ptr<AppCharacterBase> AppCPUController::GetTargetChara() const {
    const auto player = GetTarget();
    return player ? player->GetCharacter() : nullptr;
}

bool AppCPUController::SetFrontTarget() {
    return SetFrontTarget(m_NowCharaParam.target_dist_xz.Normalized());
}

// Turns the fighter toward v unless it is being hit or is in a state other than idle or moving.
// The length guard looks at target_dist_xz, not at v, so a caller passing its own direction must
// make sure that it is usable.
bool AppCPUController::SetFrontTarget(Vector3 v) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    AppCharacterBase* chara = Chara();
    if (!chara || me.Check(eCharaFlag::HitDamage) || me.Check(eCharaFlag::Damage)) return false;
    if (me.target_dist_xz.Length() <= 0.001f) return false;
    if (me.cur_state != r0::idle && !chara->IsMove()) return false;
    chara->ChangeCharacterDirection(v, false);
    return true;
}

// Gives the target's own position unless it is out of the ring or in the return_stage state. In
// that case the goal is a wait point that the stage supplies for this side.
Vector3 AppCPUController::GetTargetReturnStagePos() {
    const AppCpu::stCharaParam& ta = m_NowTargetParam;
    if (!ta.Check(eCharaFlag::Ringout) && ta.cur_state != r0::return_stage) return ta.pos;
    // The wait point is asked for once and then kept in m_ReturnStageWaitPos while the flag is
    // set, so the goal holds still from call to call. Clearing the flag makes the next call ask
    // the stage again. Without a stage manager the flag stays unset and the target's position is
    // used.
    if (!IsCpuFlag(eCpuFlag::UseReturnWaitPoint)) {
        if (const auto stage = AppBattleManager::GetStageManager()) {
            m_ReturnStageWaitPos = stage->GetReturnWaitPoint(m_SideId);
            SetCpuFlag(eCpuFlag::UseReturnWaitPoint, true);
        }
    }
    return IsCpuFlag(eCpuFlag::UseReturnWaitPoint) ? m_ReturnStageWaitPos : ta.pos;
}

// Way point counterpart of GetTargetReturnStagePos. The sampled near_point belongs to where the
// target is now, so during a ring-out the point is searched afresh around the wait position.
AppPoint* AppCPUController::GetNearTargetRetusnStagePoint() {
    const AppCpu::stCharaParam& ta = m_NowTargetParam;
    const auto way = AppBattleManager::GetWayPointManager();
    if (way && (ta.Check(eCharaFlag::Ringout) || ta.cur_state == r0::return_stage)) {
        return way->SearchNearPoint(GetTargetReturnStagePos());
    }
    return ta.near_point;
}

// Pushes a goal sideways out of a damage item's reach and leaves its height alone. With the item
// at x 10, a goal at x 11 and the same height moves to 12.5 and one at x 9 moves to 7.5; a goal
// exactly on the item goes to the right.
Vector3 AppCPUController::CalcDamageItemOffsetPos(Vector3 p) const {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    const Vector3 item = me.near_item_pos;
    if (me.Check(eCharaFlag::NearItem_Damage) && (p - item).Length() < DAMAGE_ITEM_NEAR &&
        std::abs(p.x - item.x) < DAMAGE_ITEM_SIDE) {
        p.x = p.x >= item.x ? item.x + DAMAGE_ITEM_SIDE : item.x - DAMAGE_ITEM_SIDE;
    }
    return p;
}

// Tells whether stopping here is acceptable: the fighter stands on something, or the way graph
// reports a floor to fall onto. The percentage p counts only when there is no way manager, and 0
// then means no.
bool AppCPUController::IsEndApproach(float p) const {
    if (m_NowCharaParam.Check(eCharaFlag::Landing)) return true;
    if (const auto way = AppBattleManager::GetWayPointManager()) {
        return way->IsFallToLandingObject(-1, m_NowCharaParam.pos, m_SideId);
    }
    return p > 0 && IsPercent_RandTime(p, true);
}

// Chases the opponent itself. Its landing flag and floor index go along so that the full version
// can tell whether both stand on the same floor.
AppCPUController::eApproachResulat AppCPUController::ApproachTarget(AppController& ctrl) {
    return ApproachTarget(ctrl, GetTargetReturnStagePos(), m_NowTargetParam.Check(eCharaFlag::Landing),
                          m_NowTargetParam.obj_idx, eApproachTarget::Player);
}

// Makes one frame's worth of input toward target. It corrects the goal, checks for arrival, lets
// the ground or air helpers press jump, step or drop, and finally presses the direction. The
// helpers may edit d, input_rate and result by reference, so the direction input has to come last.
// With no player, fighter, way graph or move info it reports EndApproach, and the helpers rely on
// that check for the managers they use.
AppCPUController::eApproachResulat AppCPUController::ApproachTarget(AppController& ctrl, Vector3 target,
                                                                    bool is_land_target, int obj_idx,
                                                                    eApproachTarget target_type) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    AppCharacterBase* chara = Chara();
    const auto way = AppBattleManager::GetWayPointManager();
    const auto cpu = AppBattleManager::GetCpuManager();
    if (!GetPlayer() || !chara || !way || !cpu || !cpu->GetCpuMoveInfo(m_SideId)) {
        return eApproachResulat::EndApproach;
    }
    Timer(eTimer::Approach).Execution(1);
    Vector3 t = CalcDamageItemOffsetPos(target);
    // A goal that is not on a floor and lies out of ground is replaced by a near way point. While
    // the fighter stands on a known object the search is tied to that object. Route following
    // passes is_land_target as true and so skips this.
    if (!is_land_target && CheckOutGroundTerminal(t, -1)) {
        const AppPoint* point = me.Check(eCharaFlag::Landing) && me.obj_idx != -1
                                    ? way->SearchNearPointObject(me.obj_idx, target)
                                    : way->SearchNearPoint(t);
        if (point) t = point->pos;
    }
    Vector3 d = t - me.pos;
    if (d.Length() <= ARRIVE_DIST && IsEndApproach(0)) {
        // Faces the original target rather than t, since t may have been shifted away from a
        // damage item or moved to a way point.
        if (!chara->IsDamaged(true)) chara->ChangeCharacterDirection(target - me.pos, false);
        return eApproachResulat::EndApproach;
    }
    float input_rate = IsCpuFlag(eCpuFlag::ObstacleJump) ? 0.75f : 1.0f;
    eApproachResulat result = eApproachResulat::NowApproach;

    if (me.Check(eCharaFlag::Landing)) {
        ApproachOnGimmickFloor(ctrl, d, obj_idx);
        ApproachOverObstacle(ctrl, d);
        // Equal indices count only when the goal is on a floor. An airborne opponent may carry an
        // index too, and the fighter must still be free to jump after it.
        const bool same_floor = is_land_target && obj_idx == me.obj_idx;
        if (!same_floor) {
            if (d.y >= 1) {
                ApproachGoalAbove(ctrl, d, t, obj_idx, target_type, result);
            } else if (d.y <= -1) {
                ApproachGoalBelow(ctrl, d, target, obj_idx, target_type, result);
            } else {
                ApproachToOtherFloor(ctrl, obj_idx);
            }
        }
    } else {
        ApproachInAir(ctrl, d, t, obj_idx, input_rate, result);
    }

    // Presses no direction when the goal lies within about 18 degrees of straight up or down,
    // where the sideways part is too small to steer by. The helpers use this: setting d.y to 0
    // forces a walk, and setting d.x to 0 lets the fighter drop straight when d has no depth part.
    const float up = Dot(UP, d.Normalized());
    if (-0.95f < up && up < 0.95f) InputKey_Move(ctrl, d, input_rate);
    return result;
}

// Gets the fighter off a floor that slows it or pushes it the wrong way, by a step or a jump after
// a randomised wait. A wait of 0 means that nothing is timed, and force asks for a step at once.
void AppCPUController::ApproachOnGimmickFloor(AppController& ctrl, Vector3 d, int obj_idx) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    AppCharacterBase* chara = Chara();
    const AppWay::iStageObject* stage = GetHitStageObj();
    const auto way = AppBattleManager::GetWayPointManager();
    if (!stage || !way) return;
    float wait = 0;
    bool force = false;
    const float r = static_cast<float>(m_RandamValTime) * 0.01f;
    if (IsAction_GmkSpeedDown(chara, stage)) {
        wait = Lv(r * 0.7f) + 0.3f;
        // With steps locked only the jump is left as a way off, and it comes one time unit later.
        if (IsLockAction_Step()) wait += 1;
    }
    if (IsAction_GmkForceMove(chara, stage, d)) {
        // A fighter that was already standing here waits first. One that has just landed near the
        // middle of the object steps at once, while one that landed elsewhere also waits.
        if (m_PreCharaParam.Check(eCharaFlag::Landing)) {
            wait = Lv(r * 1.2f) + 0.3f;
        } else if (way->IsWayObjectNearCenter(me.obj_idx, me.pos)) {
            force = true;
        } else {
            wait = Lv(r * 1.2f) + 0.3f;
        }
    }
    if (wait > 0 && Timer(eTimer::LandingObject).GetTime() >= wait) {
        const bool may_step = !chara || chara->IsOpenStep();
        // A step is likelier when the goal lies on this same floor.
        const int step_chance = obj_idx == me.obj_idx ? 90 : 65;
        // The same random value sets both the wait and the choice. A value of 70 gives a step when
        // the goal is on this floor, as 70 is below 90, but a jump when it is elsewhere, as 70 is
        // not below 65.
        if (may_step && m_RandamValTime < step_chance) {
            force = true;
        } else if (IsCheckJump(true) && me.gravity.y < 0.1f) {
            InputKey_Jump(ctrl, 0);
            Restart(eTimer::JumpInterval, 0.3f);
            // ApproachInAir reads this flag to decide whether the hop may be followed by an air
            // step back down.
            SetCpuFlag(eCpuFlag::GimmickJump, true);
        }
    }
    if (force && IsCheckStep(d, true)) InputKey_Step(ctrl, d.Normalized(), 0.5f);
}

void AppCPUController::ApproachOverObstacle(AppController& ctrl, Vector3 d) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    const auto cpu = AppBattleManager::GetCpuManager();
    if (!IsCheckJump(true) || me.gravity.y >= 0.05f) return;
    const Vector3 s = me.pos + Vector3{0, 0.8f, 0};
    const Vector3 e = s + me.vec * OBSTACLE_LOOK_FRAMES;
    const int idx = cpu->CollideObstacle(m_SideId, s, e, me.target_side);
    const auto jump_over = [&] {
        InputKey_Jump(ctrl, 0.3f);
        SetCpuFlag(eCpuFlag::ObstacleJump, true);
    };
    if (idx < 0) {
        // Nothing is in the line, yet the ExtrusionChara timer has run past 0.3, so the fighter
        // steps or jumps to get free.
        if (Timer(eTimer::ExtrusionChara).GetTime() > 0.3f) {
            if (IsCheckStep(d, true) && m_RandamValTime < 50) {
                InputKey_Step(ctrl, d, 0.3f);
            } else {
                jump_over();
            }
        }
        return;
    }
    if (!IsCheckStep(d, true)) {
        jump_over();
    } else if (IsPercent_RandTime(40, true) && cpu->CheckObstacleFlag(idx, AppCpu::eObstacalFlag::Player)) {
        // A blocking player may be answered by a step away from the goal, hence the negated d.
        InputKey_Step(ctrl, -d, 0.8f);
    } else if (cpu->CheckObstacleFlag(idx, AppCpu::eObstacalFlag::ChangeGimmick)) {
        // A ChangeGimmick obstacle is met with a step or left alone here, not jumped. The height
        // test rejects a movement that rises or falls 2 units or more over the looked-ahead
        // frames.
        if (m_CurState != eState::Recovery && m_RandamValTime <= 64 && std::abs(s.y - e.y) < 2) {
            InputKey_Step(ctrl, d, 0.3f);
        }
    } else {
        jump_over();
    }
}

// Decides on a jump toward a goal at least 1 unit higher. It returns true once the jump has been
// weighed, even if no key was pressed, and false when it was ruled out beforehand. ApproachTarget
// ignores that value and reads result instead.
bool AppCPUController::ApproachGoalAbove(AppController& ctrl, Vector3 d, Vector3 target, int obj_idx,
                                         eApproachTarget type, eApproachResulat& result) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    AppCharacterBase* chara = Chara();
    const auto cpu = AppBattleManager::GetCpuManager();
    const auto way = AppBattleManager::GetWayPointManager();
    const AppCpu::AppCpuMoveInfo* move = cpu->GetCpuMoveInfo(m_SideId);
    const float m = move->GetJumpHeight() + 2;
    if (type == eApproachTarget::Player) {
        // When the opponent comes out of return_stage, the fighter sometimes steps backward
        // instead of going in under it.
        if (m_NowTargetParam.pre_state == r0::return_stage && IsCheckStep(-me.front, true) && m_RandamValTime <= 19) {
            InputKey_Step(ctrl, -me.front, 0.3f);
            return false;
        }
        // An opponent is jumped after only while its gravity.y is at least 0.2 and the climb is
        // less than one jump height plus 2. Way points need just the height test.
        if (m_NowTargetParam.gravity.y < 0.2f || d.y >= m) return false;
    } else if (d.y >= m) {
        return false;
    }
    if (!IsCheckJump(true)) return false;
    float spd = 1;
    const AppWay::iStageObject* stage = GetHitStageObj();
    if (stage && stage->CheckGimmickType(AppStage::eGimmickType::Slip)) {
        const float speed = chara->CalculateMoveSpeed();
        // On slippery ground the fighter may not be at full speed yet, so the reach test is told
        // what share it has. Moving at 0.05 with a normal speed of 0.1 gives 0.5. A normal speed
        // of 0 counts as full, which avoids dividing by it.
        spd = speed > 0 ? std::clamp(me.vec.Length() / speed, 0.0f, 1.0f) : 1;
    }
    const int j = chara->CalculateAirJumpMax() - me.air_jump_num;
    // Close enough means within jump distance, or under the height of the remaining air jumps with
    // the goal's floor reported as a landing object. With 2 jumps left and a jump height of 3, the
    // second test accepts climbs below 6. With none left it cannot pass, because d.y is at least 1
    // here.
    const bool reach =
        d.Length() < move->CalcMoveDist(me.member_idx, j, 0, 1) ||
        (d.y < static_cast<float>(j) * move->GetJumpHeight() && way->IsLandingObject(obj_idx, me.pos, false));
    if (reach) {
        InputKey_Jump(ctrl, 0.3f);
    } else if (move->ChcekMoveTarget(me.pos, target, j, chara->IsOpenStep(), spd)) {
        InputKey_Jump(ctrl, 0.3f);
    } else {
        // Too far even for the detailed move test. The caller is told so, though near an end of
        // the present floor a jump may still be tried when the goal is on another one.
        result = eApproachResulat::FarTarget;
        if (obj_idx != me.obj_idx && IsPercent_RandTime(40, true) &&
            way->IsWayObjectNearBothEnd(me.obj_idx, me.pos, 0.3f)) {
            InputKey_Jump(ctrl, 0.2f);
        }
    }
    return true;
}

// Handles a goal at least 1 unit lower. The fighter either drops through the floor, jumps to cover
// distance, or has d.y cleared so that ApproachTarget walks it sideways.
void AppCPUController::ApproachGoalBelow(AppController& ctrl, Vector3& d, Vector3 target, int obj_idx,
                                         eApproachTarget type, eApproachResulat& result) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    const auto way = AppBattleManager::GetWayPointManager();
    const auto vertical_test = [&] {
        // A goal almost straight below cannot be reached by walking. For d of (1, -4) the dot
        // product is about -0.97, giving Obstacle_Down, on which ApproachTarget_Way moves on to a
        // later point. For (3, -4) it is -0.8, so the height is dropped and the fighter walks.
        if (std::abs(Dot(d.Normalized(), UP)) > 0.95f) {
            result = eApproachResulat::Obstacle_Down;
        } else {
            d.y = 0;
        }
    };
    // Without GetOffFloor the drop input is not tried, and walking or reporting the obstacle are
    // the two outcomes left.
    if (!me.Check(eCharaFlag::GetOffFloor)) {
        vertical_test();
        return;
    }
    if (way->IsLandingObject(obj_idx, me.pos, true)) {
        InputKey_DownFick(ctrl);
    } else if (std::abs(d.y) > 5) {
        // For a deep goal the drop is taken only within about 39 degrees of straight down and with
        // ground at the target. A d of (3, -6) qualifies, while (6, -6) does not and the fighter
        // keeps moving sideways.
        if (!CheckOutGroundTerminal(target, -1) && Dot(d.Normalized(), DOWN) > 0.78f) {
            InputKey_DownFick(ctrl);
        }
    } else if (std::abs(d.x) > 12) {
        if (IsCheckJump(true) && me.gravity.y < 0.05f) InputKey_Jump(ctrl, 0.3f);
    } else if (type == eApproachTarget::Player && !CheckOutGroundTerminal(target, -1) &&
               way->IsFallToLandingObject(me.obj_idx, me.pos, m_SideId)) {
        InputKey_DownFick(ctrl);
    } else if (d.Length() < 5) {
        d.y = 0;
    } else {
        vertical_test();
    }
}

// Jumps the gap to another floor at about the same height, and only from the end of the own floor
// that faces it. Point a is that end, b the other floor's end toward the fighter, and c the own
// end found from where the fighter stands. If a and c differ, it has not got to the right end yet.
void AppCPUController::ApproachToOtherFloor(AppController& ctrl, int obj_idx) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    const auto way = AppBattleManager::GetWayPointManager();
    if (obj_idx == -1 || !IsCheckJump(true) || obj_idx == me.obj_idx) return;
    const AppWay::AppObject* other = way->GetWayObject(obj_idx);
    if (!other) return;
    const AppPoint* a = way->GetWayObjectNearBothEndPoint(me.obj_idx, other->GetPos(), -1);
    const AppPoint* b = way->GetWayObjectNearBothEndPoint(obj_idx, me.pos, -1);
    const AppPoint* c = way->GetWayObjectNearBothEndPoint(me.obj_idx, me.pos, 1.2f);
    if (!a || !b || !c || a != c) return;
    const Vector3 g = b->pos - a->pos;
    // The gap line is lengthened by 0.5 onto the own floor so that the jump comes before the edge.
    // With a at x 10 and b at x 14 on level floors it covers 9.5 to 14, and a fighter at 9.7
    // jumps.
    if (AppCpuManager::CrossLine(me.pos + Vector3{0, 4, 0}, me.pos - Vector3{0, 4, 0}, b->pos,
                                 a->pos - g.Normalized() * 0.5f)) {
        InputKey_Jump(ctrl, 0.3f);
    } else if (Dot((b->pos - me.pos).Normalized(), (a->pos - me.pos).Normalized()) < -0.85f) {
        InputKey_Jump(ctrl, 0.3f);
    }
}

// Steers a fighter in the air: it avoids obstacles, spends air jumps and steps to gain height or
// distance, and slows before an overshoot. Goals within 0.8 of its own height get no jump or step
// for height or distance.
void AppCPUController::ApproachInAir(AppController& ctrl, Vector3& d, Vector3 target, int obj_idx, float& input_rate,
                                     eApproachResulat& result) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    AppCharacterBase* chara = Chara();
    const auto cpu = AppBattleManager::GetCpuManager();
    const auto way = AppBattleManager::GetWayPointManager();
    const AppCpu::AppCpuMoveInfo* move = cpu->GetCpuMoveInfo(m_SideId);

    const Vector3 s = me.pos + Vector3{0, 0.8f, 0};
    // While gravity.y is above 0.1 the line follows the movement. Otherwise it ends 3 units lower,
    // so that obstacles beneath the path are found as well.
    const Vector3 e = me.gravity.y > 0.1f ? s + me.vec * OBSTACLE_LOOK_FRAMES
                                          : Vector3{s.x + me.vec.x * OBSTACLE_LOOK_FRAMES, s.y - 3, s.z};
    const int idx = cpu->CollideObstacle(m_SideId, s, e, me.target_side);
    if (idx >= 0) {
        const bool change_box = cpu->CheckObstacleFlag(idx, AppCpu::eObstacalFlag::ChangeGimmick);
        // A ChangeGimmick obstacle is left alone during Recovery, or when the end of the line is
        // within 3 units of its height.
        const bool skip =
            change_box && (m_CurState == eState::Recovery || std::abs(e.y - cpu->GetObstaclePos(idx).y) < 3);
        if (!skip) {
            if (IsCheckStep(me.front, true)) {
                InputKey_Step(ctrl, me.front, 0.3f);
            } else if (IsCheckJump(true) && me.gravity.y < 0.05f) {
                InputKey_Jump(ctrl, 0.3f);
            }
        }
    }

    const Vector3 dir = d.x > 0 ? RIGHT : LEFT;
    if (d.y >= 0.8f) {
        const int j = chara->CalculateAirJumpMax() - me.air_jump_num;
        const int k = chara->CalculateAirStepMax() - me.air_step_num;
        const float reach = move->CalcMoveDist(me.member_idx, j, k, 1);
        if (j >= 1 && std::abs(d.x) < reach) {
            if (IsCheckJump(true) && me.gravity.y < 0.05f) {
                const float jd = move->CalcMoveDist(me.member_idx, j, 0, 1);
                // If jumps alone fall short but a step would close the gap, the chance to jump
                // grows from 20 to 70 percent across that gap. With jd 6, reach 10 and a distance
                // of 8 it is 2 / 4 * 50 + 20 = 45.
                const bool beyond =
                    k >= 1 && reach > jd && IsPercent_RandTime((std::abs(d.x) - jd) / (reach - jd) * 50 + 20, true);
                if (std::abs(d.x) < jd || beyond) InputKey_Jump(ctrl, 0.3f);
            }
        } else if (way->IsFallToLandingObject(-1, me.pos, m_SideId)) {
            // The goal is out of reach but there is a floor below, so sideways steering is dropped
            // and the fighter falls onto it.
            d.x = 0;
        } else {
            // Neither the goal nor a floor can be reached. ApproachTarget_Way answers this result
            // by planning the route again, and the step below may gain some distance meanwhile.
            result = eApproachResulat::FallToNoLanding;
            if (me.gravity.y < 0.12f && IsCheckStep(dir, true) &&
                (std::abs(d.x) > 15 || IsPercent_RandTime(30, true))) {
                InputKey_Step(ctrl, dir, 0.15f);
            }
        }
    } else if (d.y <= -0.8f) {
        if (obj_idx != -1 && way->IsLandingObject(obj_idx, me.pos, true)) {
            // Falling already leads onto the goal's floor, so no input is needed. The exception
            // follows a hop off a gimmick floor: a step shortens the flight if the floor still
            // both pushes and slows.
            if (IsCpuFlag(eCpuFlag::GimmickJump) && me.gravity.y < 0.08f && IsCheckStep(dir, true) &&
                way->GetWayObject(obj_idx) && IsAction_GmkForceMove(chara, GetHitStageObj(), d) &&
                IsAction_GmkSpeedDown(chara, GetHitStageObj())) {
                InputKey_Step(ctrl, dir, 0.15f);
            }
        } else {
            // Angle below the horizontal; the limits are 20 degrees for a jump and 5 for a step. A
            // d of (12, -3) gives about 14 degrees and a length above 10, so it jumps. The step
            // gets its turn when the jump conditions fail.
            const float a = std::atan2(std::abs(d.y), std::abs(d.x));
            if (a < 0.3490658f && d.Length() > 10 && IsCheckJump(true) && me.gravity.y < 0.08f) {
                InputKey_Jump(ctrl, 0.3f);
            } else if (a < 0.0872665f && (std::abs(d.x) > 15 || IsPercent_RandTime(30, true)) &&
                       IsCheckStep(dir, true) && me.gravity.y < 0.08f) {
                InputKey_Step(ctrl, dir, 0.2f);
            }
        }
    }

    // Brake before flying past a goal with nothing to land on beyond it.
    if (me.vec.Length() > 0) {
        const Vector3 ahead = me.pos + me.vec * OBSTACLE_LOOK_FRAMES;
        if (std::abs(target.x - ahead.x) > 1 &&
            AppCpuManager::CrossLine(me.pos, ahead, target + Vector3{0, 8, 0}, target - Vector3{0, 8, 0}) &&
            !way->IsFallToLandingObject(obj_idx, ahead, m_SideId) && IsCheckAirJumpNum()) {
            // Replaces the earlier rate, including the 0.75 of an obstacle jump. Braking is harder
            // when the fighter is more than 0.5 above the goal.
            input_rate = me.pos.y - target.y > 0.5f ? 0.3f : 0.6f;
        }
    }
}

// Returns true without any input once in range. Otherwise it presses one frame of approach and
// returns false, so the caller repeats it until true.
bool AppCPUController::CheckDistApproachTarget(AppController& ctrl, float range) {
    if (m_NowCharaParam.target_dist.Length() <= range) return true;
    ApproachTarget(ctrl);
    return false;
}

bool AppCPUController::CheckDistAwayTarget(AppController& ctrl, float range) {
    if (m_NowCharaParam.target_dist.Length() >= range) return true;
    AwayTarget(ctrl);
    return false;
}

// Permission checks

bool AppCPUController::IsCheckJump(bool chk_time) const {
    AppCharacterBase* chara = Chara();
    return chara && chara->IsRequestJumpOK() && (!chk_time || Timer(eTimer::JumpInterval).IsEnd());
}

bool AppCPUController::IsCheckJump(float gravity, bool chk_time) const {
    return IsCheckJump(chk_time) && m_NowCharaParam.gravity.y < gravity;
}

bool AppCPUController::IsCheckAirJumpNum() const {
    AppCharacterBase* chara = Chara();
    if (!chara) return false;
    const int max = chara->CalculateAirJumpMax();
    return max != 0 && m_NowCharaParam.air_jump_num < max;
}

bool AppCPUController::IsCheckAirStepNum() const {
    AppCharacterBase* chara = Chara();
    if (!chara || !chara->IsOpenStep()) return false;
    const int max = chara->CalculateAirStepMax();
    return max != 0 && m_NowCharaParam.air_step_num < max;
}

bool AppCPUController::IsLockAction_Step() const {
    AppCharacterBase* chara = Chara();
    return chara && !chara->IsOpenStep();
}

// Tells whether a step in direction vec may start now. It tests permission and remaining air steps
// first, then the interval if asked, and last where the step would end. A step or damage in
// progress blocks it unless the fighter can cancel.
bool AppCPUController::IsCheckStep(Vector3 vec, bool chk_time) const {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    AppCharacterBase* chara = Chara();
    if (!chara || chara->IsForbidReqAction() || !chara->IsOpenStep()) return false;
    const bool landing = me.Check(eCharaFlag::Landing);
    if (!landing && !IsCheckAirStepNum()) return false;
    if ((me.Check(eCharaFlag::Step) || me.Check(eCharaFlag::Damage)) && !chara->IsCancelActStepSeq()) return false;
    if (chk_time && !Timer(eTimer::StepInterval).IsEnd()) return false;
    const auto cpu = AppBattleManager::GetCpuManager();
    const auto way = AppBattleManager::GetWayPointManager();
    const AppCpu::AppCpuMoveInfo* move = cpu ? cpu->GetCpuMoveInfo(m_SideId) : nullptr;
    if (!cpu || !way || !move) return false;
    // On the ground the test is room on both sides, and vec plays no part. With a step distance of
    // 4, standing within 2 of either end refuses the step.
    if (landing) return !way->IsWayObjectNearBothEnd(me.obj_idx, me.pos, move->GetStepDist() * 0.5f);
    // Outside the ground area only a step back toward x 0 is allowed. At x 12 a vec.x of -1 passes
    // and 1 does not.
    if (me.Check(eCharaFlag::OutGround)) return (me.pos.x >= 0) != (vec.x >= 0);
    // Estimates the end of an air step with a margin of 1.4 * 1.2 = 1.68 on the distance and 1.2
    // on the fall. A distance of 4 and a fall of 1 give 6.72 sideways and 1.2 down.
    Vector3 reach = (RIGHT * (move->GetStepAirDist() * 1.4f) + DOWN * move->GetStepAirFall()) * 1.2f;
    if (vec.x < 0) reach.x = -reach.x;
    const Vector3 landing_point = me.pos + reach;
    if (cpu->CheckOutGroundTerminal(landing_point, m_SideId)) {
        // The estimated end is out of ground, so the step is allowed only if the path to it
        // crosses a way object.
        return way->CheckWayObjectCrossLine(me.pos, landing_point, true, nullptr);
    }
    return way->IsFallToLandingObject(-1, landing_point, m_SideId);
}

// Floors that hinder

bool AppCPUController::IsAction_GmkForceMove(const AppCharacterBase* chara, const AppWay::iStageObject* stage,
                                             Vector3 v) {
    // A missing fighter or floor counts as hindering, and the other floor tests here answer the
    // same way. Callers for whom that matters must check for null first, as ApproachOnGimmickFloor
    // does for the floor.
    if (!chara || !stage) return true;
    const auto& param = stage->GetComponentParam();
    if (!stage->CheckAttribute(AppStage::eAttribute::ForceMove) || static_cast<int>(param.At_ForceMove_Type) == 0)
        return false;
    if (v.Length() < 0.001f) return true;
    // Hindering means that the wanted direction is more than 60 degrees off the push. On a floor
    // pushing right, a goal to the right gives 1 and is fine, while one straight above gives 0 and
    // is not. A zero v has no direction and counts as hindered.
    return Dot(v.Normalized(), stage->GetForceMoveVec().Normalized()) < 0.5f;
}

bool AppCPUController::IsAction_GmkSpeedDown(const AppCharacterBase* chara, const AppWay::iStageObject* stage) {
    if (!chara || !stage) return true;
    // A rate of 1 or more does not slow the fighter, so such a floor is no hindrance.
    if (stage->CheckAttribute(AppStage::eAttribute::ChangeMoveSpd) && stage->GetComponentParam().At_ChgMvSpd_Rate < 1) {
        return !chara->IsCancelGimmick_SpeedDown();
    }
    return false;
}

bool AppCPUController::IsAction_GmkSlip(const AppCharacterBase* chara, const AppWay::iStageObject* stage) {
    if (!chara || !stage) return true;
    return stage->CheckAttribute(AppStage::eAttribute::Slip) && !chara->IsCancelGimmick_Slip();
}

// Immunity is looked up by the kind of damage, and the first matching kind decides. A damaging
// floor of another kind counts as harmful to everyone.
bool AppCPUController::IsAction_GmkDamage(const AppCharacterBase* chara, const AppWay::iStageObject* stage) {
    if (!chara || !stage) return true;
    if (!stage->CheckAttribute(AppStage::eAttribute::Damage)) return false;
    if (stage->CheckGimmickType(AppStage::eGimmickType::Dmg_Needle)) return !chara->IsCancelGimmickDamage_Needle();
    if (stage->CheckGimmickType(AppStage::eGimmickType::Dmg_Fier)) return !chara->IsCancelGimmickDamage_Fier();
    if (stage->CheckGimmickType(AppStage::eGimmickType::Dmg_Thunder)) return !chara->IsCancelGimmickDamage_Thunder();
    return true;
}

namespace {

/// The side's active fighter and the stage object under way object `obj_idx`; both null without the graph.
std::pair<const AppCharacterBase*, std::shared_ptr<const AppWay::iStageObject>> FloorOf(int side, int obj_idx) {
    const auto way = AppBattleManager::GetWayPointManager();
    const auto player = AppBattleManager::GetActivePlayer(side);
    if (!way || !player) return {nullptr, nullptr};
    // The fighter comes back as a plain pointer that owns nothing, so use it within the call and
    // do not store it. The stage object is kept alive by its shared pointer.
    return {player->GetCharacter().get(), way->GetStageObject(obj_idx)};
}

} // namespace

bool AppCPUController::IsAction_GmkForceMove(int side, int obj_idx, Vector3 v) {
    const auto [chara, stage] = FloorOf(side, obj_idx);
    return IsAction_GmkForceMove(chara, stage.get(), v);
}

bool AppCPUController::IsAction_GmkSpeedDown(int side, int obj_idx) {
    const auto [chara, stage] = FloorOf(side, obj_idx);
    return IsAction_GmkSpeedDown(chara, stage.get());
}

bool AppCPUController::IsAction_GmkSlip(int side, int obj_idx) {
    const auto [chara, stage] = FloorOf(side, obj_idx);
    return IsAction_GmkSlip(chara, stage.get());
}

bool AppCPUController::IsAction_GmkDamage(int side, int obj_idx) {
    const auto [chara, stage] = FloorOf(side, obj_idx);
    return IsAction_GmkDamage(chara, stage.get());
}

// Routes

void AppCPUController::StartApproach_Way() {
    StartApproach_Way(m_NowCharaParam.near_point, GetNearTargetRetusnStagePoint());
}

void AppCPUController::StartApproach_Way(AppPoint* start) {
    StartApproach_Way(start, GetNearTargetRetusnStagePoint());
}

void AppCPUController::StartApproach_Way(AppPoint* start, Vector3 goal_pos) {
    const auto way = AppBattleManager::GetWayPointManager();
    if (!way) return;
    StartApproach_Way(start, way->SearchNearPoint(goal_pos));
}

// Plans a route and sets the three route points that ApproachTarget_Way follows; the other
// overloads end up here. If a point is missing or no route is found, it returns before changing
// anything and the old route stays in force.
void AppCPUController::StartApproach_Way(AppPoint* start, AppPoint* goal) {
    const auto way = AppBattleManager::GetWayPointManager();
    if (!start || !goal || !way) return;
    AppPoint* next = way->SearchRoute(start, goal, m_SideId);
    if (!next) return;
    const Vector3 pos = m_NowCharaParam.pos;
    // Start and next seen in clearly different directions, more than about 37 degrees apart,
    // suggest that the fighter is already between them. Going back to start would be a detour, so
    // it heads for next. If both lie the same way, start comes first.
    if (Dot((start->pos - pos).Normalized(), (next->pos - pos).Normalized()) < 0.8f) {
        m_PrevPoint = start;
        m_NextPoint = next;
    } else {
        m_NextPoint = start;
    }
    m_GoalPoint = goal;
}

// The reach grows with walking speed: at 0.1 per frame a point counts from closer than 0.5.
// Without plane, a point more than 0.05 above the fighter is not reached, however near. The damage
// item shift is applied as in ApproachTarget, so both agree on the place.
bool AppCPUController::CheckWayPoint(const AppPoint* point, bool plane) const {
    AppCharacterBase* chara = Chara();
    if (!point || !chara) return false;
    Vector3 d = CalcDamageItemOffsetPos(point->pos) - m_NowCharaParam.pos;
    if (plane) {
        d.y = 0;
    } else if (d.y > 0.05f) {
        return false;
    }
    return d.Length() < chara->CalculateMoveSpeed() * WAY_POINT_REACH_FRAMES;
}

// Returns true when the route is finished or cannot go on. It also changes state: on reaching the
// next point it moves the route forward, and m_NextPoint may become null. With chk_air, height is
// ignored and the fighter need not be standing.
bool AppCPUController::ApproachTarget_WayCheck(bool chk_air) {
    const auto way = AppBattleManager::GetWayPointManager();
    if (!way || !m_GoalPoint || !m_NextPoint || CheckWayPoint(m_GoalPoint, chk_air)) return true;
    if (!CheckWayPoint(m_NextPoint, chk_air)) return false;
    if (!chk_air && !m_NowCharaParam.Check(eCharaFlag::Landing)) return false;
    m_PrevPoint = m_NextPoint;
    m_NextPoint = way->SearchRoute(m_PrevPoint, m_GoalPoint, m_SideId);
    return m_NextPoint == nullptr;
}

// Follows the planned route for one frame. It returns true when the route is over or absent and
// false while under way. A route must have been set by StartApproach_Way beforehand.
bool AppCPUController::ApproachTarget_Way(AppController& ctrl) {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    const auto way = AppBattleManager::GetWayPointManager();
    if (!way || !GetPlayer() || !Chara() || !m_GoalPoint || !m_NextPoint) return true;
    // The way check has to run first, because it advances the route. It may leave m_NextPoint null
    // without the approach having ended, hence the second test below.
    if (ApproachTarget_WayCheck(false) && IsEndApproach(0)) return true;
    if (!m_NextPoint) return true;

    if (!m_PreCharaParam.Check(eCharaFlag::Landing) && me.Check(eCharaFlag::Landing) &&
        me.obj_idx != m_NextPoint->obj_idx) {
        // The fighter has just landed on a floor other than the one the next point is on, so the
        // route is planned again from the point nearest to it.
        StartApproach_Way(me.near_point, m_GoalPoint);
    }
    if (!me.Check(eCharaFlag::Landing) && m_NextPoint != m_GoalPoint) {
        // Looks six frames ahead for a flight that passes the next point sideways. The point is
        // skipped if the one after it is on the same floor, so the fighter need not turn back in
        // mid-air.
        const Vector3 p = me.pos + me.vec * 6;
        const Vector3 next = m_NextPoint->pos;
        if (AppCpuManager::CrossLine(me.pos, p, next - Vector3{0, 8, 0}, next + Vector3{0, 8, 0}) &&
            (p.y > next.y || IsCheckAirJumpNum())) {
            AppPoint* hop = way->SearchRoute(m_NextPoint, m_GoalPoint, m_SideId);
            if (hop && hop->obj_idx == m_NextPoint->obj_idx) {
                m_PrevPoint = m_NextPoint;
                m_NextPoint = hop;
            }
        }
    }

    AppPoint* aim = m_NextPoint;
    if (me.Check(eCharaFlag::Landing) && me.obj_idx == m_NextPoint->obj_idx) {
        const AppWay::AppObject* here = way->GetWayObject(m_NextPoint->obj_idx);
        const AppWay::AppObject* next_obj = way->SearchRouteNextObject(m_NextPoint, m_GoalPoint, m_SideId);
        if (here && next_obj && here->CheckAttribute(AppStage::eAttribute::GetOffFloor)) {
            const int next_idx = next_obj->obj_idx;
            const AppWay::AppLine* line =
                here->GetConnectWayObjectPoint(next_idx, AppWay::eSearchConnectType::From_NearPos, m_NextPoint->pos);
            // On a floor that can be dropped through, with the route's next object reported as a
            // landing object from here, the fighter heads straight for the far end of the link
            // instead of first walking to the point.
            if (line && line->to && way->IsLandingObject(next_idx, me.pos, true)) {
                m_PrevPoint = m_NextPoint;
                m_NextPoint = line->to;
                aim = line->to;
            }
        }
    }

    const eApproachResulat r = ApproachTarget(ctrl, aim->pos, true, aim->obj_idx, eApproachTarget::WayPoint);
    if (r == eApproachResulat::FallToNoLanding) {
        AppPoint* from = m_PrevPoint;
        if (!from) {
            // No earlier point is known, so a new start is searched around the fighter. The search
            // info is shared with GetGoalPoint_AwayTarget and must be cleared before it is filled.
            m_SearchInfo->Clear();
            m_SearchInfo->pos = me.pos;
            m_SearchInfo->SetSearchFlag(eSearchPointFlag::InvDirec_Up, true);
            m_SearchInfo->SetOffsetX(6, true);
            m_SearchInfo->SetChangeCost(1, 0.75f);
            m_SearchInfo->SetSearchFlag(eSearchPointFlag::Check_Obstacle, true);
            from = way->SearchNearPointDetail(*m_SearchInfo);
            if (!from) return false;
        }
        // Cleared before planning, since StartApproach_Way sets it only when it skips the start
        // point. A stale point would otherwise serve as the start again after another failed fall.
        m_PrevPoint = nullptr;
        StartApproach_Way(from, m_GoalPoint);
    } else if (r == eApproachResulat::Obstacle_Down && m_NextPoint && m_NextPoint->id != m_GoalPoint->id) {
        // The point is almost straight below and walking cannot reach it, so the route goes on to
        // the one after. The goal itself is excluded, as nothing follows it.
        m_PrevPoint = m_NextPoint;
        m_NextPoint = way->SearchRoute(m_PrevPoint, m_GoalPoint, m_SideId);
    }
    return false;
}

// Moving away

AppPoint* AppCPUController::GetGoalPoint_AwayTarget(Vector3 tg, float /*range*/) {
    const auto way = AppBattleManager::GetWayPointManager();
    if (!way) return nullptr;
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    AppWay::AppSearchPointInfo& info = *m_SearchInfo;
    info.Clear();
    info.pos = Vector3{tg.x, me.pos.y, tg.z};
    AppWay::stCost cost = AppWay::stCost::Default;
    if (tg.x > 2.5f) {
        info.pos.x -= 5;
        info.SetSearchFlag(eSearchPointFlag::InvDirec_Right, true);
    } else if (tg.x < -2.5f) {
        info.pos.x += 5;
        info.SetSearchFlag(eSearchPointFlag::InvDirec_Left, true);
    } else if (m_RandamValTime % 2 == 1) {
        cost.left = 0.5f;
    } else {
        cost.right = 0.5f;
    }
    const bool below = me.pos.y < tg.y;
    cost.up = below ? 0.3f : 2;
    cost.down = below ? 2 : 0.3f;
    info.SetChangeCost(cost);
    info.SetAreaRange(tg, 6, false);
    info.SetNoGimmick(false, false, false, true);
    info.SetSearchFlag(eSearchPointFlag::Check_Obstacle, true);
    return way->SearchFarPointDetail(info);
}

// Keeps one retreat goal for a random time of 2 to 6 and then picks another. Near the goal it
// picks anew earlier, but not before 1.2 has passed, so that a goal close by does not cause a new
// search in every call.
void AppCPUController::AwayTarget(AppController& ctrl) {
    AppTimer& away = Timer(eTimer::Away);
    away.Execution(1);
    if (away.IsEnd()) {
        m_IsMoveTargetPos = false;
    } else if (m_IsMoveTargetPos) {
        if (away.GetTime() > 1.2f && (m_NowCharaParam.pos - m_MoveTargetPos).Length() <= 2.5f) {
            m_IsMoveTargetPos = false;
        } else {
            ApproachTarget_Way(ctrl);
            return;
        }
    }
    if (AppPoint* goal = GetGoalPoint_AwayTarget(m_NowTargetParam.pos)) {
        StartApproach_Way(m_NowCharaParam.near_point, goal);
        m_IsMoveTargetPos = true;
        m_MoveTargetPos = goal->pos;
    }
    // Restarted even when no goal was found. m_IsMoveTargetPos is then still false, so the next
    // call searches again, while the line below goes on with whatever route was set before.
    Restart(eTimer::Away, Rand(2, 6));
    ApproachTarget_Way(ctrl);
}

// Auto mode

void AppCPUController::PlayAutoMode() {
    if (m_CpuLevel != AppCpu::eLevel::AutoMode || IsCpuFlag(eCpuFlag::PlayingAutoMode) ||
        !AppBattleManager::IsAutoMode()) {
        return;
    }
    SetCpuFlag(eCpuFlag::PlayingAutoMode, true);
    ClearState();
    Restart(eTimer::AutoMode);
    ReleaseCommand();
}

// Undoes PlayAutoMode under the same kind of guard. It also ends the touch that carries
// CPU_TOUCH_ID and clears the command's touch id, so that no touch made by the brain is left over
// when the player takes control.
void AppCPUController::StopAutoMode() {
    if (m_CpuLevel != AppCpu::eLevel::AutoMode || !IsCpuFlag(eCpuFlag::PlayingAutoMode)) return;
    SetCpuFlag(eCpuFlag::PlayingAutoMode, false);
    ClearState();
    Restart(eTimer::AutoMode);
    ReleaseCommand();
    if (AppController* ctrl = GetOwnController()) {
        ctrl->InputTapEnd(AppBattleCommand::CPU_TOUCH_ID, Vector2{0, 0});
        if (ctrl->GetBattleCommand()) ctrl->GetBattleCommand()->ClearTouchID();
    }
}

bool AppCPUController::IsCheckAoutMode() const {
    return m_SideId == AppBattleManager::GetControlTeamIndex() && m_CpuLevel == AppCpu::eLevel::AutoMode;
}
