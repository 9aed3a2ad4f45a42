/*
 * Moves a fighter one step at a time and keeps its contact with the floor, its hit shapes, its
 * shadow and its shake in line with where it stands. UpdateMove gathers the step's speeds into one
 * move, bends it by inertia, partner rules and floor ends, then stores m_PrevMove and
 * m_PrevPosition. UpdateLanding casts rays with those two in mind: m_PrevMove.y above zero counts
 * as rising and prevents a landing. What it finds, m_GroundHitInfo, m_HitStageObj and the Landing
 * flag, feeds back into the next move as ground height, slip, floor push and cliff ends. The
 * predicates at the end answer which states, sequences and conditions switch these effects off.
 */
#include <algorithm>
#include <cmath>

#include "battle/condition/AppBattleCondtionManager.h"
#include "battle/control/AppController.h"
#include "battle/core/AppBattleConstantParam.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/fighter/FighterStage.h"
#include "battle/hit/AppAtHitManager.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/stage/AppStageObject.h"
#include "engine/scene/Transform.h"
#include "framework/util/vqRandom.h"
#include "framework/vqEngine.h"
#include "framework/vqSpeedRate.h"

// How the fighter moves over the stage: its move step with gravity, knock-back, inertia and the sequence's moves,
// the search for ground below it, its collision shapes, its shadow and the shake of a hit.

using r0 = AppCharacterBase::r0;
using ePlState = AppCharacterBase::ePlState;
using ePlSeqState = AppCharacterBase::ePlSeqState;

namespace {

bool IsOutOfPlay(r0 state) {
    switch (state) {
        case r0::entry_stage:
        case r0::ringout:
        case r0::ringout_shake2:
        case r0::ringout_shake3:
        case r0::return_stage:
        case r0::gameover_wait: return true;
        default: return false;
    }
}

// The range test rests on the order of the enum: a state placed between damage and downfall
// becomes a hit reaction here without further change. external_mot lies outside the range test and
// is named on its own.
bool IsHitReaction(r0 state) {
    return (state >= r0::damage && state <= r0::downfall) || state == r0::external_mot;
}

// landing counts as an air move here although the fighter is on the floor. CalculateGroundCliff
// has to take it out again, while IsMove and IsDecreaseMove want it in.
bool IsAirMove(r0 state) {
    switch (state) {
        case r0::jump:
        case r0::airjump:
        case r0::fall:
        case r0::landing:
        case r0::passivejump:
        case r0::floor_getoff: return true;
        default: return false;
    }
}

float Fps() {
    return static_cast<float>(vqEngine::vqApplication::GetTargetFrameRate());
}

float PlayerDelta() {
    return vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Player);
}

// Falls back to default-constructed values when the battle has no table, so callers need no null
// test. The caller gets a reference to an object it does not own; the callers here use it within
// one call and do not keep it.
const AppBattleConstantParam& Constants() {
    static const AppBattleConstantParam defaults;
    const auto constants = AppBattleManager::GetConstantParam();
    return constants ? *constants : defaults;
}

Vector3 Flat(Vector3 v) {
    return {v.x, v.y, 0};
}

} // namespace

// Either state is enough: a fighter whose m_r0_chg names a ring-out is already left alone while
// m_r0 still names something else.
bool AppCharacterBase::IsOutOfPlayNow() const {
    return IsOutOfPlay(m_r0) || IsOutOfPlay(m_r0_chg);
}

bool AppCharacterBase::IsHitReactionNow() const {
    return IsHitReaction(m_r0) || IsHitReaction(m_r0_chg);
}

// ---- The move step --------------------------------------------------------------------------------------------------

void AppCharacterBase::UpdateMove() {
    ResetRigidBodyVelocity();
    // Leaving here keeps m_PrevMove, m_PrevPosition and the speeds as the last full step left
    // them, so m_vForcedMoveOffset also waits for the next step that runs.
    if (CheckPlFlag(ePlState::CancelMove) || CheckPlFlag(ePlState::CancelMovePartnaer)) return;
    if (IsPartner_AttachType() || IsOutOfPlayNow() || !GetTransform()) return;

    // Comes before the position is read further down, so that the step starts from where the floor
    // has carried the fighter.
    RideFloorShake();
    const float dt = PlayerDelta();
    const float fps = Fps();
    Vector3 sequence_move;
    Vector3 floor_push;
    // In a hit stop neither gravity, the jump's hold time nor knock-back advances, so they go on
    // afterwards from the values they had.
    if (!IsHitStopNow()) {
        ApplyGravity(dt, fps);
        DecayKnockBack(dt);
        sequence_move = CalcSequenceMove();
        floor_push = FloorPush(dt, fps);
    }

    // m_vMove and m_vGravity are amounts per frame at the target rate, and dt * fps turns them
    // into this step's share: at 60 frames a second a step of 1/60 s gives 1, one of 1/30 s gives
    // 2. The other terms are added unscaled; floor_push has had the same scaling already.
    Vector3 g = (m_vMove + m_vGravity) * (dt * fps) + m_vDmgMove + m_vHoming + floor_push + m_vForcedMoveOffset;
    Vector3 total = g + sequence_move;
    // AirGround means ground was found but the sequence refuses to land on it, so the downward
    // part is cut to keep the fighter from sinking while upward moves still pass.
    if (CheckPlFlag(ePlState::AirGround)) {
        total.y = std::max(total.y, 0.0f);
        g.y = std::max(g.y, 0.0f);
    }

    // Only x has inertia; y and z are taken over at once. The rate is the part of the gap closed
    // in this step: with 0.2 kept, 0 wanted and a rate of 0.1, x becomes 0.18. A rate of 1 means
    // no inertia.
    const float rate = GetInertiaMoveRate() * GetSlipRate();
    m_vInertiaMove = {m_vInertiaMove.x + (total.x - m_vInertiaMove.x) * rate, total.y, total.z};
    // m_vNoSeqInertiaMove is the same move without the sequence's own part. A chasing partner
    // follows this one of its leader, so the leader's animation moves do not drag the partner
    // along.
    if (IsMoveSeq())
        m_vNoSeqInertiaMove = {m_vNoSeqInertiaMove.x + (g.x - m_vNoSeqInertiaMove.x) * rate, g.y, g.z};
    else
        m_vNoSeqInertiaMove = m_vInertiaMove;
    Vector3 move = m_vInertiaMove;

    const Vector3 position = GetLocalPosition();
    // The function returns a corrected position, not an offset, so the difference to the position
    // passed in is what gets added to the move.
    move += CalculateExtructionCharacter(position + move) - (position + move);
    // Start and move add up to position + move, so the end test looks at the new place. Measuring
    // from m_PrevPosition matters for the sign of the move, which picks the end to test.
    m_bgroundcliff = CalculateGroundCliff(m_PrevPosition, position + move - m_PrevPosition);
    if (m_bgroundcliff) {
        // The kept inertia goes too, or its x would push against the end again in the next step.
        move.x = 0;
        m_vInertiaMove = {};
    }

    // This is the fighter's own move, before the chase and the snap to the ground.
    // CalculateExtructionStage reads it a few lines on, and the landing checks take its y as
    // rising or falling.
    m_PrevMove = move;
    // The position is read anew because CalculateGroundCliff may just have placed the fighter at
    // the floor's end; the earlier copy would undo that.
    Vector3 target = GetLocalPosition() + move;
    const auto leader = GetLeader();
    const bool chasing = IsPartner() && m_PartnerApearControll.bChase && leader;
    if (chasing) {
        const bool remote =
            AppBattleNetworkManager::IsActiveNet() && m_SideId != AppBattleManager::GetControlTeamIndex();
        // The chase rebuilds the partner's place from the leader's: base, the leader's move
        // without its sequence part, the offset kept from the last step, and the partner's own
        // move. In a net battle, a side not controlled here starts from the leader's present
        // position instead of its previous one.
        const Vector3 base = remote ? leader->GetLocalPosition() : leader->m_PrevPosition;
        target = base + leader->m_vNoSeqInertiaMove + m_vPartnerOffset + move;
    }

    // Depth is cleared before the lengths are compared, since the target is flattened to z = 0 as
    // well.
    m_vNoSeqInertiaMove.z = 0;
    const Vector3 final_pos = CalculateExtructionStage(Flat(target), m_PrevPosition);
    const Vector3 moved = final_pos - m_PrevPosition;
    // When the fighter got less far than the move asked, as when it is held by the ground, the
    // shorter way is kept, so that a chasing partner does not run ahead. It has to be worked out
    // before m_PrevPosition is overwritten.
    if (moved.Length() < m_vNoSeqInertiaMove.Length()) m_vNoSeqInertiaMove = moved;

    m_PrevPosition = GetLocalPosition();
    AppModelBase::SetLocalPosition(final_pos);
    // Taken after the new position is set, so the offset includes this step and serves as the
    // start of the next one.
    if (chasing) m_vPartnerOffset = GetLocalPosition() - leader->GetLocalPosition();

    // Without the stick held in a run or an air move, m_vMove lasts for one step and must be set
    // again. The forced offset is used up by the step in any case.
    if (m_vMove != Vector3::ZERO && IsDecreaseMove()) m_vMove = {};
    m_vForcedMoveOffset = {};
}

void AppCharacterBase::ApplyGravity(float dt, float fps) {
    // While knock-back still lifts the fighter, DecayKnockBack does the pulling down; adding
    // gravity as well would count the fall twice.
    if (CheckPlFlag(ePlState::Landing) || AppBattleManager::IsBattleToSuddenDeath() || m_vNockBackPower.y > 0) return;
    // m_fJumpTime holds gravity off and is counted in seconds. The step in which it runs out still
    // returns, so gravity starts with the next one.
    if (m_fJumpTime > 0) {
        m_fJumpTime -= dt;
        return;
    }
    if (CheckPlFlag(ePlState::CancelGravity) || m_bDmgFloating) return;
    m_fGravity = GetGravityAcc();
    m_vGravity.y -= m_fGravity * dt * fps;
    m_vGravity.y = std::max(m_vGravity.y, -GetGravityMax());
    // A drop move replaces the speed built up so far by a fixed one, which is why it comes after
    // the limit and can exceed GetGravityMax.
    if (CheckPlFlag(ePlState::DropMove)) m_vGravity.y = m_Param ? -m_Param->DropSpeed : 0;
}

void AppCharacterBase::DecayKnockBack(float dt) {
    m_vDmgMove = {};
    if (m_fKnockBackTime > 0) m_fKnockBackTime -= dt;

    if (m_vNockBackPower != Vector3::ZERO) {
        const AppBattleConstantParam& c = Constants();
        // The factors multiply: 0.9 in the air with a brake factor of 0.8 gives 0.72, so a power
        // of 0.5 falls to 0.36 over one whole frame.
        const float rate = (IsLanding() ? c.dmg_move_dec_rate_ground : c.dmg_move_dec_rate_air) *
                           (IsBrakeKnockback() ? c.dmg_move_dec_rate_sp : 1.0f);
        // Raising the rate to a power makes the decay independent of how time is cut up: two half
        // frames at 0.9 give 0.9^0.5 * 0.9^0.5, which is 0.9 again.
        const float p = std::pow(rate, vqSpeedRate::GetFpsRate(1, vqSpeedRate::eType::Player));
        const float drop = c.knockback_dropspeed * dt;
        const Vector3 power = m_vNockBackPower;
        // The extra drop applies until y turns negative: with p = 0.9 and a drop of 0.02, 0.5
        // becomes 0.43. From then on the downward part just shrinks towards zero and ApplyGravity
        // takes over the fall.
        m_vNockBackPower = {p * power.x, power.y >= 0 ? p * power.y - drop : p * power.y, 0};
        m_vDmgMove = m_vNockBackPower;
        if (m_PrevMove.y < 2 * drop) StartFadeBlowEffect();
        // Multiplying alone would never quite reach zero, so a tiny rest is cut off. Other code
        // compares the power with zero exactly.
        if (m_vNockBackPower.Length() <= 0.001f) {
            m_vNockBackPower = {};
            m_fKnockBackTime = 0;
        }
    }
    if (m_vNockBackPower == Vector3::ZERO) {
        StartFadeBlowEffect();
        m_fKnockBackTime = 0;
    }
}

// Moves the fighter along a ForceMove floor, already scaled to this step. IsLanding is tested
// first because m_HitStageObj keeps the last floor found after the fighter has left it.
Vector3 AppCharacterBase::FloorPush(float dt, float fps) const {
    if (!IsLanding() || !m_HitStageObj || m_GrappleDeffenceId >= 0) return {};
    if (!m_HitStageObj->CheckAttribute(AppStage::eAttribute::ForceMove) || IsCancelGimmick_ForceMove()) return {};
    return m_HitStageObj->GetForceMoveVec().Normalized() *
           (m_HitStageObj->GetComponentParam().At_ForceMove_Spd * dt * fps);
}

// Hit reactions, sequence moves, braking actions and partners get 1, so they follow the wanted
// speed exactly. The ground test precedes the air ones, because the landing state also passes
// IsAirMove.
float AppCharacterBase::GetInertiaMoveRate() const {
    if (IsHitReactionNow() || IsMoveSeq() || CheckPlFlag(ePlState::ActionBrake) || IsPartner()) return 1;
    if (IsLanding()) return m_fInertiaRate_Ground;
    if (IsInputPad() && (m_r0 == r0::dash || m_r0 == r0::brake || IsAirMove(m_r0)) && m_Param)
        return m_Param->InertiaLerpRate_Air;
    return m_fInertiaRate_Air;
}

float AppCharacterBase::GetSlipRate() const {
    if (IsHitReactionNow() || !IsLanding()) return 1;
    if (m_HitStageObj && m_HitStageObj->CheckAttribute(AppStage::eAttribute::Slip) && !IsCancelGimmick_Slip())
        return m_HitStageObj->GetComponentParam().At_Slip_Rate;
    return 1;
}

Vector3 AppCharacterBase::CalculateExtructionCharacter(Vector3 pos) {
    const auto horizontal = [](Vector3 a, Vector3 b) { return Vector3{a.x - b.x, 0, a.z - b.z}.Length(); };
    // Depends on the enum order from attack to attack10; the air attack states that lie outside
    // this range do not count.
    const auto in_ground_attack = [](const AppCharacterBase& f) {
        return f.m_r0 >= r0::attack && f.m_r0 <= r0::attack10;
    };

    // A leader with id 2 backs off by 0.2 against its facing in each step that its partner attacks
    // within 1.0 of it, unless the partner's sequence is moving it.
    if (IsLeader() && GetUniqueProcId() == 2) {
        const auto partner = GetPartner();
        if (partner && in_ground_attack(*partner) && !partner->IsMoveSeq() &&
            horizontal(partner->GetLocalPosition(), GetLocalPosition()) <= 1.0f)
            return pos - m_CharacterDir.Normalized() * 0.2f;
        return pos;
    }
    const auto leader = GetLeader();
    // A partner with id 3 is kept within 2.5 of its leader while both attack: with the leader at x
    // = 1 facing right, a partner beyond that is put at x = 3.5. Height and depth stay as they
    // were.
    if (IsPartner() && GetUniqueProcId() == 3 && leader && in_ground_attack(*leader) && in_ground_attack(*this) &&
        horizontal(leader->GetLocalPosition(), pos) >= 2.5f)
        pos.x = leader->GetLocalPosition().x + leader->m_CharacterDir.Normalized().x * 2.5f;
    return pos;
}

// Returns true after it has itself placed the fighter at the end, so the caller must drop its x
// move and read the position again. It needs the ground found by the last landing check.
bool AppCharacterBase::CalculateGroundCliff(Vector3 pos, Vector3 moveV) {
    if (!m_GroundHitInfo.collider) return false;
    if (!IsLanding() && !CheckPlFlag(ePlState::AirGround)) return false;
    if (IsOutOfPlayNow() || IsHitReactionNow()) return false;
    // A run carries the fighter off the end, and so does its braking, but where the end stands over another floor,
    // a run whose arrow would carry it past that one is held (`IsRunHeldAtEnd`); a walk, which is the same state at
    // less than a full push, is held there as any other step on the ground is. Let through, a walk went on past the
    // end's point, and the first frame that it ended in was pulled back to it: taps at an end were held by turns, until
    // one went over.
    const bool running = m_r0 == r0::dash && IsRunInput();
    // These states may leave the floor freely; landing is excepted because the fighter is standing
    // in it.
    if (m_r0 == r0::brake || (IsAirMove(m_r0) && m_r0 != r0::landing)) return false;
    if (CheckPlSeqFlag(ePlSeqState::NoChkGroundCliffSeq)) return false;

    const auto object = FighterStage::ObjectOf(m_GroundHitInfo.collider->GetSceneObject());
    if (!object) return false;
    if (object->CheckAttribute(AppStage::eAttribute::ForceMove) && !IsCancelGimmick_ForceMove() &&
        !IsAttack(true, true)) {
        // A conveyor carries a standing fighter off its end; only its own steps and rolls stop there.
        const bool stepping =
            m_r0 == r0::step || m_r0 == r0::stepback || m_r0 == r0::down_roll || m_r0 == r0::down_rollback;
        if (!stepping) return false;
    }

    // An end counts only if it lies on its own side of the root object's x, or of 0 when there is
    // none.
    const float object_x = object->GetRootObject() ? object->GetRootObject()->GetTransform()->GetPosition().x : 0;
    // A shaking floor's ends shake with it; held at where the end stands at rest, a fighter stood beside the floor.
    const float shake = object->GetShakeOffset().x;
    const float left = object->GetLeftPoint().x + shake;
    const float right = object->GetRightPoint().x + shake;
    float end_x;
    // The hold begins 0.01 inside the end, so the fighter still has floor under it for the next
    // ray. With the left end at -3 and a shake of 0.1, a step to -2.95 is past -2.89 and is held
    // there.
    if (moveV.x < 0 && object->IsStopLeftPoint() && left < object_x && pos.x + moveV.x < left + 0.01f)
        end_x = left + 0.01f;
    else if (moveV.x > 0 && object->IsStopRightPoint() && right > object_x && pos.x + moveV.x > right - 0.01f)
        end_x = right - 0.01f;
    else
        return false;

    const Vector3 end{end_x, m_GroundHitInfo.point.y, pos.z};
    // Asked last because it follows a whole fall through, which is wasted on a fighter that is not
    // at an end.
    if (running && !IsRunHeldAtEnd(end, moveV.x)) return false;
    AppModelBase::SetLocalPosition(end);
    return true;
}

bool AppCharacterBase::IsRunHeldAtEnd(Vector3 end, float direction) const {
    // Off a floor's end over the water, a run goes on into it, as the fighter chose. Off the end of a floor above
    // another, it comes down on the one below, but with the arrow held on as it falls it crosses a full run a frame:
    // from high up, that takes it past the floor below and out of the ring, though it never ran to that floor's
    // end. Then it stands at the end above for as long as the arrow is held, as a walk does.
    const Vector3 beyond{end.x + std::copysign(0.1f, direction), end.y - 0.1f, 0};
    // Both parts are needed: with no floor below the point just past the end the run goes on, and
    // with one it goes on only if the fall would really land.
    return FighterStage::StandingFloorTopBelow(beyond).has_value() && !LandsOnStandingFloor(end, direction);
}

// Plays the fall frame by frame at full run speed. With gravity 0.02, a speed of 0.1 and a floor
// 1.0 below, the fall adds up to 0.9 after nine frames and 1.1 after ten, so the lower floor must
// still be there 1.0 further across.
bool AppCharacterBase::LandsOnStandingFloor(Vector3 from, float direction) const {
    // The longest fall that is followed through, in frames.
    constexpr int FALL_FRAMES = 240;
    const float gravity_acc = GetGravityAcc();
    const float gravity_max = GetGravityMax();
    // Without gravity the loop would never come down, so the floor under the start decides. A
    // fighter without parameters ends up here too, as its gravity is 0.
    if (gravity_acc <= 0 || gravity_max <= 0) return FighterStage::IsOverStandingFloor(from);
    const float across = std::copysign(CalculateMoveSpeed(), direction);
    Vector3 at = from;
    float fall = 0;
    for (int frame = 0; frame < FALL_FRAMES; ++frame) {
        fall = std::min(fall + gravity_acc, gravity_max);
        at.x += across;
        const auto floor = FighterStage::StandingFloorTopBelow(at);
        // A frame with no floor under it does not end the search, since the run may cross a gap
        // and reach another floor.
        if (floor && at.y - fall <= *floor) return true;
        at.y -= fall;
    }
    return false;
}

void AppCharacterBase::RideFloorShake() {
    // The floor moved under the fighter since its last step: it goes along, as with any floor it stands on, and
    // stays on the floor until the floor drops, rather than being left standing on nothing at the first shake.
    const std::shared_ptr<AppStageObject> floor = IsLanding() ? m_HitStageObj : nullptr;
    const Vector3 shake = floor ? floor->GetShakeOffset() : Vector3{};
    // Just the change since the last step is added, and only on the same floor: from 0.02 to 0.05
    // carries the fighter 0.03. On a floor it has just reached, the offset is merely recorded, so
    // stepping on causes no jump.
    if (floor && floor == m_ShakenFloor.lock() && shake != m_FloorShake) {
        const Vector3 carry = shake - m_FloorShake;
        AppModelBase::SetLocalPosition(GetLocalPosition() + carry);
        // Shifted along with the fighter, or the floor's motion would later pass for a step of its
        // own.
        m_PrevPosition += carry;
    }
    m_ShakenFloor = floor;
    m_FloorShake = shake;
}

// Takes just the sideways push, as a share of the full one, so holding the stick straight up or
// down is no run.
bool AppCharacterBase::IsRunInput() const {
    if (!CanReadPad()) return false;
    const auto controller = GetController();
    if (!controller || !controller->CheckInputPad()) return false;
    const float push = std::abs(controller->GetInputPadVector().x) / AppController::fINPUTMOVE_MAX;
    return push >= INPUT_DASH_RATE;
}

Vector3 AppCharacterBase::CalculateExtructionStage(Vector3 updatepos, Vector3 /*prevpos*/) const {
    // A rising move is left alone; otherwise a jump would be pulled back to the floor in its first
    // step, while the Landing flag is still set.
    if (IsLanding() && !IsCancelLanding() && m_PrevMove.y <= 0) updatepos.y = m_GroundHitInfo.point.y;
    return updatepos;
}

// The list must not be empty. Hits with a normal.y of 0.75 or more, about 41 degrees of slope,
// compete by distance; if none qualifies the first hit is returned, and FindGround judges its
// slope again.
RayHit AppCharacterBase::SelectNearGround(Vector3 stratpos, const std::vector<RayHit>& hits) const {
    RayHit best = hits.front();
    float best_distance = 100000;
    for (const RayHit& hit : hits) {
        const float distance = (hit.point - stratpos).Length();
        if (hit.normal.y >= 0.75f && distance < best_distance) {
            best = hit;
            best_distance = distance;
        }
    }
    return best;
}

// True means the way is free or the check does not apply: in the air, at touchdown, out of play,
// in a run, or with no sideways move.
bool AppCharacterBase::checkGroundMove() const {
    if (!IsLanding() || IsLandingBegin() || IsOutOfPlayNow() || m_r0 == r0::dash) return true;
    Vector3 m = m_vMove + m_vDmgMove + m_vGravity + (GetLocalPosition() - m_PrevPosition);
    m = {m.x, 0, 0};
    if (m.x == 0) return true;
    const float length = std::max(m.x, m_Param ? m_Param->GroundMoveCheck : 0.0f);
    const Vector3 from = m_PrevPosition + m.Normalized() * length + Vector3{0, 1.26f, 0};
    // Starting 1.26 above the old height and reaching 1.36 down, the ray accepts ground up to 0.1
    // below the fighter's former level.
    return CastRay(from, Vector3::DOWN, 1.36f, Layer::ALL).has_value();
}

bool AppCharacterBase::checkLanding() const {
    return !IsCancelLanding() && m_PrevMove.y <= 0;
}

// The blown-away states and downfall allow it once the fighter is falling and no hit stop runs;
// other hit reactions wait for the sequence to open its jump window.
bool AppCharacterBase::checkPassiveJump() const {
    if (!IsHitReaction(m_r0) || CheckPlFlag(ePlState::NoRecavaryDamage)) return false;
    switch (m_r0) {
        case r0::damage_blowdown:
        case r0::damage_blowrise:
        case r0::downfall: return m_PrevMove.y < 0 && !IsHitStopNow();
        default: return IsCancelActJumpSeq();
    }
}

void AppCharacterBase::ResetRigidBodyVelocity() {
    // Fighters have no physical body here: nothing else moves them, so there is no velocity to clear.
}

int AppCharacterBase::CalculateAirJumpMax() const {
    if (!m_Param) return 0;
    const AppCharacterParam::AppCalculateStatus* status = GetCalculateParam();
    const auto conditions = GetCondition();
    const int total = m_Param->AirJumpInit + (status ? status->JumpCount_Add : 0) +
                      (conditions ? conditions->Calculate_JumpCount() : 0);
    // The limit applies to the sum: 1 at the start, 1 from status and 2 from conditions make 4,
    // but a maximum of 3 leaves 3. CalculateAirStepMax adds its extras on top of its maximum
    // instead.
    return std::min(total, m_Param->AirJumpMax);
}

int AppCharacterBase::CalculateAirStepMax() const {
    if (!m_Param) return 0;
    const AppCharacterParam::AppCalculateStatus* status = GetCalculateParam();
    const auto conditions = GetCondition();
    return m_Param->AirStepMax + (status ? status->StepCount_Add : 0) +
           (conditions ? conditions->Calculate_StepCount() : 0);
}

float AppCharacterBase::GetGravityAcc() const {
    return m_Param ? m_Param->Gravity_Acc * m_fGravityAccRateSeq : 0;
}

float AppCharacterBase::GetGravityMax() const {
    return m_Param ? m_Param->GravityMax * m_fGravityMaxRateSeq : 0;
}

// ---- Ground ---------------------------------------------------------------------------------------------------------

void AppCharacterBase::UpdateLanding(bool bForce) {
    // bForce passes this one test. DecideLandingState checks CancelMove again, so a forced call
    // refreshes the ground and flags without changing state.
    if (!bForce && CheckPlFlag(ePlState::CancelMove)) return;
    if (IsPartner_AttachType() || IsOutOfPlayNow() || !GetTransform()) return;

    // LandingBegin thus lasts for one update, and AirGround has to be found anew in each. Landing
    // itself stays, because UpdateLandingFlags needs to know whether the fighter stood before.
    OffPlFlag(ePlState::LandingBegin);
    OffPlFlag(ePlState::AirGround);
    const bool found = !IsCancelLanding() && FindGround();
    UpdateLandingFlags(found);
    DecideLandingState();
}

bool AppCharacterBase::FindGround() {
    const AppBattleConstantParam& c = Constants();
    const uint32_t layers = m_LayerGround | m_LayerObject;
    const Vector3 position = GetLocalPosition();

    bool taken = false;
    const std::vector<RayHit> below = CastRayThroughAll(position + Vector3{0, c.landing_checkline_height, 0},
                                                        Vector3::DOWN, c.landing_checkline_dist, layers);
    // m_GroundHitInfo is written before the hit is accepted, so it can hold a floor that is too
    // far away; the return value tells whether it counts.
    if (!below.empty()) {
        m_GroundHitInfo = SelectNearGround(position, below);
        const Vector3 d = position - m_GroundHitInfo.point;
        const bool on_ground_layer =
            m_GroundHitInfo.collider &&
            (Layer::Mask(m_GroundHitInfo.collider->GetSceneObject()->GetLayer()) & m_LayerGround) != 0;
        // How far the fighter may be from the floor depends on the side: above it one limit holds,
        // below it another, which is wider for the ground layers. The fighter is thus lifted out
        // of a floor it has sunk into slightly.
        const float limit =
            d.y >= 0 ? c.landing_over_down : c.landing_over_up + (on_ground_layer ? c.landing_checkline_add : 0);
        taken = d.Length() < limit;
    }
    if (!taken && m_PrevMove != Vector3::ZERO) {
        // A fast fall can pass a thin floor within one frame: look along the last move too.
        const std::vector<RayHit> along =
            CastRayThroughAll(position - m_PrevMove, m_PrevMove.Normalized(), m_PrevMove.Length(), layers);
        if (!along.empty()) {
            m_GroundHitInfo = SelectNearGround(position, along);
            // No distance limit here: a hit on the line just travelled means the floor was
            // crossed. A fall of 0.8 in one step past a floor 0.1 thick is caught this way.
            taken = true;
        }
    }
    if (!taken) return false;

    // A point exactly at the origin is not taken as a real one; a single ray from 2.5 above to 0.3
    // below the fighter looks again.
    if (m_GroundHitInfo.point == Vector3::ZERO) {
        const auto hit = CastRay(position + Vector3{0, 2.5f, 0}, Vector3::DOWN, 2.8f, layers);
        if (!hit) return false;
        m_GroundHitInfo = *hit;
    }
    if (m_GroundHitInfo.normal.y >= 0 && m_GroundHitInfo.normal.y < 0.75f) return false;
    // Refusing the collider in m_GetOffCol lets the fighter drop through that floor. Since the
    // nearest hit was chosen before, a floor beneath it is not considered while this one is
    // nearest.
    if (m_GetOffCol && m_GroundHitInfo.collider == m_GetOffCol) return false;

    // Changes only once ground is accepted and is not cleared in the air, so users of
    // m_HitStageObj that mean the present floor must test IsLanding too.
    if (m_GroundHitInfo.collider) m_HitStageObj = FighterStage::ObjectOf(m_GroundHitInfo.collider->GetSceneObject());
    return true;
}

void AppCharacterBase::UpdateLandingFlags(bool found) {
    if (!IsLanding()) {
        if (!found || IsCancelLanding() || m_PrevMove.y > 0) return;
        // Such a sequence rests on the floor without entering the landed state, and as Landing
        // stays off, this touchdown branch runs again on each update that finds ground.
        if (CheckPlSeqFlag(ePlSeqState::CancelLanding_Ground)) {
            OnPlFlag(ePlState::AirGround);
        } else {
            OnPlFlag(ePlState::Landing);
            OnPlFlag(ePlState::LandingBegin);
        }
        AppModelBase::SetLocalPosition({m_GroundHitInfo.point.x, m_GroundHitInfo.point.y, GetLocalPosition().z});
        // Touchdown ends the jump's hold, the built-up fall and the counts of air jumps and steps.
        // Knock-back loses its downward part but keeps an upward one, so a launched fighter can
        // still rise.
        m_fJumpTime = 0;
        m_fGravity = 0;
        m_vGravity = {};
        m_AirJumpNum = 0;
        m_AirStepNum = 0;
        m_vNockBackPower.y = std::max(m_vNockBackPower.y, 0.0f);
        if (m_HitStageObj && m_HitStageObj->CheckAttribute(AppStage::eAttribute::Slip)) {
            const auto conditions = GetCondition();
            if (!conditions || !conditions->Check_Gimmcik(AppStage::eGimmickType::Slip))
                m_vInertiaMove.x *= m_HitStageObj->GetComponentParam().At_Slip_SpdRate;
        }
        return;
    }
    // During the change to sudden death the Landing flag survives a missing floor, so the fighter
    // does not start to fall.
    if (!found && !AppBattleManager::IsBattleToSuddenDeath()) {
        OffPlFlag(ePlState::Landing);
        OffPlFlag(ePlState::LandingBegin);
    }
    m_fGravity = 0;
}

// Looks at standing fighters, not just at the moment of touchdown, so a change refused in one
// update can still happen in a later one.
void AppCharacterBase::DecideLandingState() {
    if (!m_PlFlag || CheckPlFlag(ePlState::CancelMove) || !IsLanding() || IsCancelLanding() || m_PrevMove.y > 0) return;

    bool lands = false;
    const bool jumping = m_r0 == r0::jump || m_r0 == r0::airjump || m_r0 == r0::passivejump;
    if (jumping && m_vGravity.y <= 0 && m_ri1 == 0) {
        lands = true;
    } else if (m_r0 == r0::fall) {
        lands = true;
    } else if (m_r0_chg == r0::fall || ((m_r0 == r0::step || m_r0 == r0::stepback) && m_ri1 != 0) ||
               (IsAttack(true, true) && CheckPlFlag(ePlState::OnceFloat) && !IsCancelGravity())) {
        lands = true;
    } else {
        lands = (m_r0 == r0::damage || m_r0 == r0::damage_blow) && m_ri0 != 0;
    }
    // A combo event that waits for the landing takes it over, so the ordinary landing state must
    // not replace it.
    if (m_ComboEvent.Set && m_ComboEvent.EventType == eComboEventType::Landing) lands = false;

    // Nothing changes during a hit stop; the fighter still stands afterwards, and the choice is
    // made then.
    if (IsHitStopNow()) return;
    // Comes before the test of lands, so blown-away fighters go down even when a combo event or
    // sudden death holds back the ordinary landing.
    if (m_r0 == r0::damage_blowdown || m_r0 == r0::damage_blowrise || m_r0 == r0::downfall ||
        m_r0_chg == r0::downfall) {
        ChgState(m_bBlowedEff ? r0::down2up : r0::downup, false);
        ChgAnim("DownA_st", 0.1f, 0, true);
        return;
    }
    if (!lands || AppBattleManager::IsBattleToSuddenDeath()) return;
    ChgState(r0::landing, false);
    // The animation's name has to be read before ChgAnim asks for Landing, or an attack could no
    // longer be recognised.
    m_bHardLanding = CheckPlFlag(ePlState::DropMove) || GetCurrentAnimationName().starts_with("Attack");
    ChgAnim("Landing", 0.1f, 0, true);
}

// ---- Collision shapes -----------------------------------------------------------------------------------------------

void AppCharacterBase::UpdateCollider() {
    if (IsOutOfPlayNow()) return;
    AppAtHitManager& hits = AppAtHitManager::GetInstance();
    const Vector3 position = GetLocalPosition();

    // Shapes are placed and given their owner before they are registered; inactive ones are not
    // handed on at all.
    for (const auto& prim : m_AtkPrim_Seq) {
        if (!prim || !prim->IsActive()) continue;
        PlaceAttackPrim(*prim);
        prim->SetOwnerId(m_SideId);
        hits.RegistAtkPrim(prim);
    }
    if (m_AtkPrim_Shield && m_AtkPrim_Shield->IsActive()) {
        if (const auto spine01 = GetBoneTransSpine01())
            m_AtkPrim_Shield->SetPos(spine01->GetTransform()->GetPosition());
        m_AtkPrim_Shield->SetDir({});
        m_AtkPrim_Shield->SetOwnerId(m_SideId);
        hits.RegistAtkPrim(m_AtkPrim_Shield);
    }

    const bool has_spine = GetBoneTransSpine00() != nullptr;
    // The body shapes use the stored spine position rather than reading the bone here. A model
    // without that bone gets a point 0.9 above its feet.
    const Vector3 body = has_spine ? m_vOrgPos_Spine00 : position + Vector3{0, 0.9f, 0};
    for (const auto& prim : {m_DmgPrim, m_SearchPrim}) {
        if (!prim) continue;
        prim->SetOwnerId(m_SideId);
        prim->SetPos(body);
        hits.RegistDmgPrim(prim);
    }
    if (m_ExtructionPrim)
        m_ExtructionPrim->SetPos(has_spine ? m_vOrgPos_null + Vector3{0, m_ExtructionPrim->GetRange(), 0} : position);
}

void AppCharacterBase::PlaceAttackPrim(AppAtkPrim& prim) const {
    const Vector3 back{0, 0, -1};
    if (prim.Is2DHit()) {
        // A flat hit box turns only about x and keeps to the battle plane.
        const auto root = GetBoneTransNull();
        const Vector3 rot{prim.GetLocalRot().x, 0, 0};
        // The box is first placed about the root bone, then shifted by the distance to the object
        // it hangs on. It thus follows that object's position but not its turning: with the root
        // at (1, 0) and the object at (1.5, 1.2), the shift is (0.5, 1.2).
        Vector3 pos = AppAtHitManager::CalculateWorldPosition(prim.GetLocalPos(), rot, root);
        if (root && prim.GetRootObject())
            pos += prim.GetRootObject()->GetTransform()->GetPosition() - root->GetTransform()->GetPosition();
        pos.z = 0;
        prim.SetPos(pos);
        // The direction carries the length as its size, so it is not a unit vector; the same holds
        // for the other branch.
        prim.SetDir(AppAtHitManager::CalculateWorldDirection(back, rot, root) * prim.GetLength());
        return;
    }
    prim.SetPos(AppAtHitManager::CalculateWorldPosition(prim.GetLocalPos(), prim.GetLocalRot(), prim.GetRootObject()));
    prim.SetDir(AppAtHitManager::CalculateWorldDirection(back, prim.GetLocalRot(), prim.GetRootObject()) *
                prim.GetLength());
}

// ---- Shadow and shake -----------------------------------------------------------------------------------------------

void AppCharacterBase::UpdateShadow() {
    if (!m_Shadow_obj || IsPartner_AttachType()) return;
    // A partner waiting to be called shows no shadow; the next update past these tests switches it
    // on again if the ray finds a floor.
    if ((IsPartner_InstantAct() || IsPartner_InstantActClone()) && m_r0 == r0::requestwait) {
        m_Shadow_obj->SetActive(false);
        return;
    }
    if (CheckPlSeqFlag(ePlSeqState::ShadowOff)) {
        m_Shadow_obj->SetActive(false);
        return;
    }
    const auto spine = GetBoneTransSpine00();
    const Vector3 from = spine ? spine->GetTransform()->GetPosition() : GetLocalPosition() + Vector3{0, 0.1f, 0};
    const auto hit = CastRay(from, Vector3::DOWN, 5, m_LayerGround | m_LayerObject);
    m_Shadow_obj->SetActive(hit.has_value());
    if (!hit) return;
    m_ShadowHitInfo = *hit;

    // Keeps the shadow just above the surface so the two do not overlap; SpeedDown floors need it
    // higher.
    float lift = 0.02f;
    if (hit->collider) {
        const auto object = FighterStage::ObjectOf(hit->collider->GetSceneObject());
        if (object && object->CheckGimmickType(AppStage::eGimmickType::SpeedDown)) lift = 0.14f;
    }
    const Ref<Transform> shadow = m_Shadow_obj->GetTransform();
    shadow->SetPosition({hit->point.x, hit->point.y + lift, 0});
    // The shadow shrinks with height: 1 above the floor gives 0.8, 4 above gives 0.2. The 5
    // matches the length of the ray, beyond which the shadow is hidden.
    const float scale = (5 - (GetLocalPosition().y - hit->point.y)) / 5;
    shadow->SetLocalScale({scale, scale, scale});
}

void AppCharacterBase::UpdateShake() {
    if (AppBattleManager::IsBattleToSuddenDeath() || AppBattleManager::IsBattleEnd() ||
        AppBattleManager::IsToResult()) {
        // With the width at zero the next test returns at once, and no later hit stop shakes the
        // model until a new width is set.
        m_fDmgShake = 0;
        m_ShakeWidth = 0;
    }
    if (!IsHitStopNow() || m_ShakeWidth <= 0) {
        m_fDmgShake = 0;
        return;
    }
    const auto root = GetBoneTransNull();
    if (!root) return;
    // Super armour replaces the hit's width by a fixed small one, but a hit with no width has
    // already returned above.
    const float width = CheckPlSeqFlag(ePlSeqState::SuperArmorSeq) ? 0.015f : m_ShakeWidth;
    const float r = vqRandom::vqEngineGenerator::Range(-width, width);
    const Ref<Transform> transform = root->GetTransform();
    // Moves by the difference to the last offset so that shakes do not add up: after 0.03, a new
    // value of -0.01 moves the bone by -0.04 and leaves it at -0.01.
    transform->SetLocalPosition(transform->GetLocalPosition() + Vector3::FORWARD * (r - m_fDmgShake));
    m_fDmgShake = r;
}

// ---- Predicates -----------------------------------------------------------------------------------------------------

bool AppCharacterBase::IsBrakeKnockback() const {
    if (IsSpecialAttack(true, true)) return true;
    return GetUniqueProcId() == 2 && m_r0 >= r0::attack_smash_air && m_r0 <= r0::attack_smash_air10;
}

bool AppCharacterBase::IsMove() const {
    return m_r0 == r0::dash || m_r0 == r0::brake || IsAirMove(m_r0);
}

// Unlike IsMove, this leaves brake out, so a braking fighter's m_vMove is cleared after each step
// even with the stick held.
bool AppCharacterBase::IsDecreaseMove() const {
    return !((m_r0 == r0::dash || IsAirMove(m_r0)) && IsInputPad());
}

// Ground and air have separate windows, and the flag for one does not open the other.
bool AppCharacterBase::IsCancelActJumpSeq() const {
    if (IsHitStopNow() || !m_PlSeqFlag) return false;
    if (CheckPlSeqFlag(ePlSeqState::CancelActGrdJumpSeq) && IsLanding()) return true;
    return CheckPlSeqFlag(ePlSeqState::CancelActAirJumpSeq) && !IsLanding();
}

bool AppCharacterBase::IsCancelGimmickKind(AppStage::eGimmickType type, ePlSeqState flag) const {
    const auto conditions = GetCondition();
    const AppCharacterParam::AppCalculateStatus* status = GetCalculateParam();
    // Without conditions or parameters the answer is no, even if the sequence's flag is set.
    // Otherwise one source of the three is enough: an active condition, the computed status or the
    // running sequence.
    if (!m_Condition || !m_Param) return false;
    return (conditions && conditions->Check_Gimmcik(type)) ||
           (status && AppBattleConditionParam::CheckGimmick(status->Gimmick, type)) || CheckPlSeqFlag(flag);
}

bool AppCharacterBase::IsCancelGimmick_ForceMove() const {
    return IsCancelGimmickKind(AppStage::eGimmickType::ForceMove, ePlSeqState::CancelGmk_ForceMove);
}

bool AppCharacterBase::IsCancelGimmick_Slip() const {
    return IsCancelGimmickKind(AppStage::eGimmickType::Slip, ePlSeqState::CancelGmk_Slip);
}

bool AppCharacterBase::IsCancelGimmick_SpeedDown() const {
    return IsCancelGimmickKind(AppStage::eGimmickType::SpeedDown, ePlSeqState::CancelGmk_SpeedDown);
}

bool AppCharacterBase::IsCancelGimmickDamage_Needle() const {
    return IsCancelGimmickKind(AppStage::eGimmickType::Dmg_Needle, ePlSeqState::CancelGmk_DmgNeedle);
}

bool AppCharacterBase::IsCancelGimmickDamage_Fier() const {
    return IsCancelGimmickKind(AppStage::eGimmickType::Dmg_Fier, ePlSeqState::CancelGmk_DmgFier);
}

bool AppCharacterBase::IsCancelGimmickDamage_Thunder() const {
    return IsCancelGimmickKind(AppStage::eGimmickType::Dmg_Thunder, ePlSeqState::CancelGmk_DmgThunder);
}

bool AppCharacterBase::IsStandingOnGetOffFloor() const {
    return m_HitStageObj && m_HitStageObj->GetComponentParam().IsGetOffFloor();
}
