/*
 * Animations drive the fighter through the callbacks bound in SetupSequenceCallBack: a timed
 * command arrives, and its handler stores flags, timers or work records on the fighter. Instant
 * effects such as hit boxes, bullets and jumps happen in the handler itself. Moves, homing and
 * front turns are only set up there, and their update methods then advance them one step per call,
 * so each should run once a frame. Directions are authored along negative z and turned to the
 * fighter's facing when they are used. Handlers share the sequence flags, and for a flag that two
 * of them write, the later command wins.
 */
#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "base/Hash.h"
#include "battle/condition/AppBattleCondtionManager.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/hit/AppAtHitManager.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/projectile/AppBullet.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "battle/tutorial/AppBattleTutorial.h"
#include "effects/AppEffectManager.h"
#include "engine/scene/Transform.h"
#include "framework/util/vqRandom.h"
#include "framework/vqEngine.h"
#include "framework/vqSpeedRate.h"
#include "sound/AudioManager.h"

// What the fighter does for the timed commands of its animations: hit boxes, combo events, projectiles, moves,
// homing, jumps, invincibility, cancel windows, turns and the many switches.

using Vexa::AudioManager;
using r0 = AppCharacterBase::r0;
using ePlState = AppCharacterBase::ePlState;
using ePlSeqState = AppCharacterBase::ePlSeqState;
using eTimer = AppCharacterBase::eTimer;
using Sequence = vqAnimationEngine::App3DAnimationSequence;

namespace {

constexpr Vector3 BACK{0, 0, -1};
constexpr int EFF_JUMP_GROUND = 0x57958DBA;
constexpr int EFF_JUMP_AIR = static_cast<int>(0xA862B7E1u);

// Time step of the player speed group, so slow motion applied to that group also slows the moves
// and homing below.
float PlayerDelta() {
    return vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Player);
}

float Fps() {
    return static_cast<float>(vqEngine::vqApplication::GetTargetFrameRate());
}

/// The per-frame acceleration of a move, held to its cap: at most a positive cap, at least a negative one.
float CapAccel(float value, float cap) {
    // A cap of 0 means no cap. With cap 0.3 a value of 0.5 becomes 0.3, and with cap -0.3 a value
    // of -0.5 becomes -0.3.
    if (cap > 0) return std::min(value, cap);
    if (cap < 0) return std::max(value, cap);
    return value;
}

// States in which SearchTarget passes a fighter over.
bool IsUntargetable(r0 state) {
    switch (state) {
        case r0::ringout:
        case r0::ringout_shake2:
        case r0::ringout_shake3:
        case r0::damage_grapple:
        case r0::external_mot:
        case r0::attack_special_zub00_2:
        case r0::attack_special_zub00_3: return true;
        default: return false;
    }
}

// Group 0 means no group, so two fighters that both have 0 are still opponents.
bool SameGroup(int a, int b) {
    return a != 0 && b != 0 && a == b;
}

} // namespace

// ---- Bindings -------------------------------------------------------------------------------------------------------

void AppCharacterBase::SetupSequenceCallBack() {
    // The base class binds its own handlers first, even if there turns out to be no animation
    // component and nothing is added here.
    AppModelBase::SetupSequenceCallBack();
    const auto anim = GetAnimationComponent();
    if (!anim) return;

    using C = AppCharacterBase;
    const auto self = SharedFrom(this);
    anim->SetAthitFunc(Bind(self, &C::Seq_StartAtkPrim));
    anim->SetAthitOffFunc(Bind(self, &C::Seq_EndAtkPrim));
    anim->SetComboEventFunc(Bind(self, &C::Seq_ComboEvent));
    anim->SetCreateBulletFunc(Bind(self, &C::Seq_CreateBullet));
    anim->SetCtrlBulletFunc(Bind(self, &C::Seq_ControllBullet));
    anim->SetCtrJump(Bind(self, &C::Seq_Jump));
    anim->SetRequestPartner(Bind(self, &C::Seq_RequestPartner));
    anim->SetInertiaRateFunc(Bind(self, &C::Seq_InertiaRate));
    anim->SetCameraZoomInFunc(Bind(self, &C::Seq_CameraZoomIn));
    anim->SetCameraZoomOutFunc(Bind(self, &C::Seq_CameraZoomOut));

    // The command kinds are bound by the shape of their argument: the whole command record, a
    // typed parameter record, a bool, a float or nothing. A handler has to be bound through the
    // setter that matches its signature.
    const auto commands = [&](auto method, eCommand kind) { anim->SetSequenceDelegateC(Bind(self, method), kind); };
    commands(&C::Seq_Move, eCommand::Move);
    commands(&C::Seq_Homing, eCommand::Homing);
    commands(&C::Seq_RotateFront, eCommand::RotateFront);
    commands(&C::Seq_SwitchLanding, eCommand::SwitchLanding);
    commands(&C::Seq_RegistPosRot, eCommand::RegistPosRot);
    commands(&C::Seq_RotateReverse, eCommand::RotateReverse);
    commands(&C::Seq_SetInertiaVec, eCommand::SetInertiaVec);
    commands(&C::Seq_GravityRate, eCommand::GravityRate);
    commands(&C::Seq_CancelGimmick, eCommand::CancelGimmick);
    commands(&C::Seq_ChaceLeader, eCommand::ChaceLeader);

    const auto records = [&](auto method, eCommand kind) { anim->SetSequenceDelegateS(Bind(self, method), kind); };
    records(&C::Seq_Invicible, eCommand::Invincible);
    records(&C::Seq_SuperArmor, eCommand::SuperArmor);
    records(&C::Seq_CancelTimming, eCommand::CancelTimming);

    const auto switches = [&](auto method, eCommand kind) { anim->SetSequenceDelegateB(Bind(self, method), kind); };
    switches(&C::Seq_SwitchInvincible, eCommand::SwitchInvincible);
    switches(&C::Seq_SwitchSuperArmor, eCommand::SwitchSuperArmor);
    switches(&C::Seq_SwitchGravity, eCommand::SwitchGravity);
    switches(&C::Seq_NoCheckGliff, eCommand::ChkGroundCliff);
    switches(&C::Seq_SwitchNAInvincible, eCommand::NAInvincible);
    switches(&C::Seq_Immovable, eCommand::Immovable);
    switches(&C::Seq_NoExtructionSeq, eCommand::NoExtruction);
    switches(&C::Seq_ShadowOffSeq, eCommand::ShadowOff);
    switches(&C::Seq_CancelChgAnimPos, eCommand::CancelChgAnimPos);
    switches(&C::Seq_StartBC_SP, eCommand::StartBC_SP);
    switches(&C::Seq_DontCatch, eCommand::DontCatch);

    anim->SetSequenceDelegateF(Bind(self, &C::Seq_StiffTime), eCommand::StiffTime);
    anim->SetSequenceDelegate(Bind(self, &C::Seq_MoveZero), eCommand::MoveZero);
    anim->SetPlayerIndex(m_SideId);
}

// ---- Hit boxes and combo events -------------------------------------------------------------------------------------

void AppCharacterBase::Seq_StartAtkPrim(stSeqParam_AtHit athit_data) {
    // The content compiler refuses other channels; a box of a channel the fighter lacks starts nothing.
    if (athit_data.Channel < 0 || athit_data.Channel >= CHAR_ATKPRIM_MAX) return;
    // Each channel has one reusable hit box. Starting a channel that is still active overwrites
    // the running box, so every property has to be set again below.
    const auto& prim = m_AtkPrim_Seq[static_cast<size_t>(athit_data.Channel)];
    if (!prim) return;
    AppAtkPrim& p = *prim;

    p.SetLocalPos(athit_data.localPos);
    p.SetLocalRot(athit_data.localRot);
    p.SetEffRandPos(athit_data.EffRandPos);
    p.SetEffRandDir(0, 0);
    // A capsule uses both size parameters, while any other type becomes a sphere from the first
    // one alone.
    if (athit_data.PrimitiveType == static_cast<int>(App3DAnimationSequenceCommand::eAtkPrimtiveType::Capsule))
        p.CreateCapsule(athit_data.localPos, athit_data.localRot, athit_data.fPrimitiveParam1,
                        athit_data.fPrimitiveParam2);
    else
        p.CreateSphere(athit_data.localPos, athit_data.fPrimitiveParam1);

    // Forgets the target of the previous use. IsHitAtkPrim looks at this pointer, and an old value
    // would report a hit for a box that has touched nothing yet.
    p.SetDmgPrim(nullptr);
    p.SetAtkDir(m_CharacterDir);
    p.SetAtkType(athit_data.AttackType);
    const AppAtkType::stAtkTypeInfo info = GetAtkTypeInfo(p.GetOwnerId(), athit_data.AttackType);
    // The offset is authored for a fighter facing negative z and is turned to the current facing.
    // A zero offset leaves the drag position as it was.
    if (info.DragOffset != Vector3::ZERO)
        p.SetDragPos(Quaternion::FromToRotation(BACK, m_CharacterDir) * info.DragOffset);

    // Damage, push and rate are worked out now and stored in the box, so a bonus that starts or
    // ends later does not alter a box already out.
    p.SetCalcDamage(CalculateAttack());
    p.SetCalcBlow(CalculateAttackBlow(athit_data.AttackType));
    p.SetAtkRate(GetCharacterAtkRate());
    p.SetOverLapAtkRate(0);
    p.SetCategory(static_cast<int>(GetStateCategory(m_r0)));

    p.SetActive(true);
    p.Set2DHit(athit_data.b2DHit);
    // The attack id is new for every box, while the action id is shared by all boxes started under
    // the same action count.
    p.SetUniqueID(AppAtHitManager::GetInstance().AddNewAttackId());
    p.SetActionID(m_ActionCount_UId);
    p.InitializeTimer(athit_data.updatetime, vqSpeedRate::eType::Player);
    p.SetRootObject(GetBoneTrans(athit_data.bone));

    // A grapple looks for its target at once, after the box has been placed on its bone. Online
    // only the controlling side makes this check, so the two machines do not each pick a target.
    if (athit_data.AttackType == static_cast<int>(eAtkType::GrappleStart)) {
        const auto net = AppBattleNetworkManager::Find();
        const bool controls = !AppBattleNetworkManager::IsActiveNet() || (net && net->GetCtrlTeamId() == m_SideId);
        if (controls && p.GetPrim()) CheckHitGrappleTarget(*p.GetPrim());
    }
    // The last box of a chain's last step finishes the combo.
    p.SetFinish(athit_data.bFinish && !HasExistAnim(Format("Attack{0}", m_ri0 + 1)));
}

// Only switches the box off. A channel outside the range or without a box is ignored, as it is
// when starting.
void AppCharacterBase::Seq_EndAtkPrim(int ch) {
    if (ch < 0 || ch >= CHAR_ATKPRIM_MAX) return;
    if (const auto& prim = m_AtkPrim_Seq[static_cast<size_t>(ch)]) prim->SetActive(false);
}

// An event of the type already held is dropped, so a repeated command does not reset the elapsed
// time or draw a new random branch.
void AppCharacterBase::Seq_ComboEvent(stSeqParam_ComboEvent data) {
    if (data.eventtype == m_ComboEvent.EventType) return;
    m_ComboEvent.EventType = data.eventtype;
    m_ComboEvent.Set = true;
    // Degrees to radians: 90 becomes about 1.571.
    m_ComboEvent.Angle = data.Angle * 0.017453292f;
    m_ComboEvent.fTime = 0;
    m_ComboEvent.EndTime = data.EndTime;
    m_ComboEvent.LoopNum = data.LoopNum;
    m_ComboEvent.DistMax = data.DistMax;
    m_ComboEvent.DistMin = data.DistMin;
    m_ComboEvent.NextNum = data.NextNum;

    const int choices = App3DAnimationSequenceCommand::COMBO_RAND_SELECT_MAX;
    if (data.eventtype != eComboEventType::RandSelect || !data.RandAct || !data.RandRate) return;
    // Both lists must cover all choices, or the NextNum set above stays in force.
    if (data.RandAct.Length() < choices || data.RandRate.Length() < choices) return;
    const float r = vqRandom::vqEngineGenerator::Range(0.0f, 1.0f);
    // The weights need not add up to 1, since they are divided by their total. With weights 1, 1,
    // 2 and zeros after them, r = 0.6 passes 0.25 and 0.5 and falls under 1.0, which picks the
    // third. If all weights are 0 the division gives no number, no comparison holds, and NextNum
    // keeps the value from the data.
    float total = 0;
    for (int k = 0; k < choices; ++k) total += data.RandRate[k];
    float running = 0;
    for (int k = 0; k < choices; ++k) {
        running += data.RandRate[k];
        if (r < running / total) {
            m_ComboEvent.NextNum = data.RandAct[k];
            return;
        }
    }
}

// ---- Projectiles ----------------------------------------------------------------------------------------------------

void AppCharacterBase::Seq_CreateBullet(stSeqParam_CreateBullet data) {
    // The start and direction come from one of two places: the pose stored by Seq_RegistPosRot, or
    // a bone with an offset. A stored pose that was requested but never recorded falls back to the
    // root's position and facing.
    Vector3 position;
    Vector3 direction{1, 0, 0};
    const auto root = GetBoneTransNull();
    if (data.isRegistPosRot) {
        if (CheckPlSeqFlag(ePlSeqState::RegistPosRotSeq)) {
            position = m_RegistSeqPos;
            direction = m_RegistSeqDir;
        } else if (root) {
            position = root->GetTransform()->GetPosition();
            direction = AppAtHitManager::CalculateWorldDirection(BACK, Vector3::ZERO, root);
        }
    } else if (root) {
        const auto bone = data.bone.empty() ? nullptr : GetBoneTrans(data.bone);
        // The offset is turned by the root and not by the bone, so the bone's swing moves the
        // start point but does not swing the offset around it.
        position = (bone ? bone->GetTransform()->GetPosition() : Vector3::ZERO) +
                   root->GetTransform()->GetRotation() * data.localPos;
        direction = AppAtHitManager::CalculateWorldDirection(BACK, data.localRot, root);
    }
    if (direction.x > 0) {
        // A shot to the right mirrors the angles that were drawn for the left.
        if (data.isEffRot_RevZ) data.effRot.z = -data.effRot.z;
        if (data.isEffRot_RevX) data.effRot.x = -data.effRot.x;
        if (data.isAtkRot_RevZ) data.atkRot.z = -data.atkRot.z;
        if (data.isAtkRot_RevX) data.atkRot.x = -data.atkRot.x;
    }

    // The record is this method's own copy, so it can be reused as output. From here on localPos
    // holds a world position and localRot a direction vector, no longer the authored offset and
    // angles.
    data.localPos = position;
    data.localRot = direction;
    data.atkdir = GetPlFront();
    data.ownerId = m_SideId;
    data.gid = m_GroupId;
    data.action_cnt = m_ActionCount_UId;
    data.atk_rate = GetCharacterAtkRate();
    data.category = static_cast<int>(GetStateCategory(m_r0));
    // The animation name hash and the state change id are filled in only for a network battle.
    if (AppBattleNetworkManager::IsActiveNet()) {
        data.mot_hash = StringHash(GetCurrentAnimationName());
        data.mot_chg_id = m_r0_chg_id;
    }
    // Only the latest bullet is remembered, and later control commands go to that one.
    m_BulletController = AppBattleManager::CreateBullet(data);
}

// A control command with no bullet made before it does nothing.
void AppCharacterBase::Seq_ControllBullet(stSeqParam_ControllBullet data) {
    if (!m_BulletController) return;
    m_BulletController->ChangeMove(static_cast<AppBullet::eMoveType>(data.movetype), data.f1, data.f2, data.f3, data.f4,
                                   data.f5);
    m_BulletController->SetHitToMoveStop(data.is_hit_to_stop);
    if (data.is_detach) m_BulletController->Detach();
}

// ---- Moves ----------------------------------------------------------------------------------------------------------

void AppCharacterBase::Seq_Move(const App3DAnimationSequenceCommand& cmd) {
    // A move of no time would spread its distance over nothing; the content compiler refuses it.
    if (cmd.f_prm2 <= 0) return;
    // A new move replaces a running one; the two are not added together.
    ClearSeq_Move();
    OnPlSeqFlag(ePlSeqState::MoveSeq);

    stMoveSeqParam& move = m_MoveSeq;
    // The angles turn negative z into the move's direction. The result is still relative to the
    // fighter, and CalcSequenceMove turns it to the facing each time.
    move.Dir = Quaternion::FromEuler(cmd.rot) * BACK;
    move.Speed = cmd.f_prm1;
    move.bAccFrame = cmd.i_prm2 != 0;
    // Acceleration has two units: f_prm4 is distance per frame gained each frame, f_prm3 is
    // distance per second squared. The cap in f_prm5 is used only by the per-frame kind.
    move.Accel = move.bAccFrame ? cmd.f_prm4 : cmd.f_prm3;
    move.PreTime = 0;
    move.EndTime = cmd.f_prm2;
    move.bHitAndMoveStop = cmd.i_prm1 == 1;
    move.MaxAccel = cmd.f_prm5;
    move.Distance = 0;

    if (m_r0 == r0::step || m_r0 == r0::stepback) {
        // The step-length bonus goes the way the step already goes.
        const float bonus = CalculateStepLength() / move.EndTime;
        move.Speed += move.Speed > 0 ? bonus : -bonus;
    }

    if (move.bAccFrame) {
        // The total is built frame by frame at the target frame rate. For 0.1 at 30 frames there
        // are 3 steps; acceleration 0.1 with cap 0.15 gives 0.1 + 0.15 + 0.15 = 0.4, and the
        // constant speed is added on top.
        const int frames = static_cast<int>(std::lround(move.EndTime * Fps()));
        float speed = 0;
        float sum = 0;
        for (int n = 0; n < frames; ++n) {
            speed = CapAccel(speed + move.Accel, move.MaxAccel);
            sum += speed;
        }
        move.EndDistance = sum + move.Speed * move.EndTime;
    } else {
        // The usual formula for constant acceleration: speed 10, acceleration -20 and time 0.5
        // give 5 - 2.5 = 2.5.
        const float t = move.EndTime;
        move.EndDistance = move.Speed * t + t * t * move.Accel * 0.5f;
    }

    // If the fighter already touches an opponent in front, the move is ended before its first step
    // and the action is marked as braked.
    if (move.bHitAndMoveStop) {
        UpdateSeq_Move();
        if (!IsMoveSeq()) OnPlFlag(ePlState::ActionBrake);
    }
}

// Returns the displacement for this frame and advances the move, so a second call in the same
// frame would move the fighter twice as far.
Vector3 AppCharacterBase::CalcSequenceMove() {
    if (!IsMoveSeq()) return {};
    stMoveSeqParam& move = m_MoveSeq;
    const auto anim = GetAnimationComponent();
    const float s = anim ? anim->GetSpeedRate() : 1.0f;
    float t = move.PreTime + s * PlayerDelta();
    // A time just short of the end is taken as the end, which avoids a tiny extra step on the next
    // frame. At speed rate 1 and end 0.5, a time of 0.495 becomes 0.5.
    if (t > move.EndTime || std::abs(move.EndTime - t) <= 0.01f * s) t = move.EndTime;

    float distance;
    if (!move.bAccFrame) {
        const float p = move.PreTime;
        // Adds the distance between the previous and the present time on the curve to what was
        // already travelled.
        const float a = (move.Speed * t + t * t * move.Accel / 2) - (move.Speed * p + p * p * move.Accel / 2);
        distance = move.Distance + a;
    } else {
        // The per-frame kind is summed again from the start on each call, so the result does not
        // depend on how the real frames fell. For n = 2.5 and acceleration 0.1 without a cap, two
        // full steps give 0.1 + 0.2 and the half step adds 0.5 * 0.3, in all 0.45.
        float n = t * Fps();
        float c = 0;
        float sum = 0;
        while (n > 1) {
            c = CapAccel(c + move.Accel, move.MaxAccel);
            n -= 1;
            sum += c;
        }
        // A remainder of 0.05 of a frame or less is left out as rounding noise.
        if (n > 0.05f) sum += n * CapAccel(c + move.Accel, move.MaxAccel);
        distance = sum + t * move.Speed;
    }
    // The total is held to EndDistance whichever way the move goes, so the fighter covers the
    // planned distance even with uneven frame times. A move that reaches it early stays active
    // with steps of zero until its time is up.
    const bool past_end = (move.EndDistance >= 0 && distance > move.EndDistance) ||
                          (move.EndDistance < 0 && distance < move.EndDistance) || t >= move.EndTime;
    if (past_end) distance = move.EndDistance;
    const float step = distance - move.Distance;
    move.Distance = distance;
    move.PreTime = t;

    // The step is computed before the move is cleared, so the last frame still returns its
    // distance.
    const Vector3 result = Quaternion::FromToRotation(BACK, GetPlFront()) * (move.Dir * step);
    if (t >= move.EndTime) ClearSeq_Move();
    return result;
}

// Ends a move marked to stop on contact as soon as an opponent in front is touched. Teammates by
// group are ignored, and so is anyone behind or at exactly the same x.
void AppCharacterBase::UpdateSeq_Move() {
    if (!IsMoveSeq() || !m_MoveSeq.bHitAndMoveStop) return;
    const Vector3 own = GetLocalPosition();
    for (int team = 0; team < AppTeamManager::TEAM_MAX; ++team) {
        if (team == m_SideId) continue;
        const auto player = AppBattleManager::GetActivePlayer(team);
        const auto& other = player ? player->GetCharacter() : nullptr;
        if (!other || SameGroup(other->m_GroupId, m_GroupId)) continue;
        const Vector3 d = other->GetLocalPosition() - own;
        if (!(IsLeftDir() ? d.x < 0 : d.x > 0)) continue;

        bool touching;
        // The body primitives decide when both fighters have one. Otherwise rough limits are used:
        // less than 2 apart in height and depth, and less than 1.5 on the ground plane.
        if (m_DmgPrim && m_DmgPrim->GetPrim() && other->m_DmgPrim && other->m_DmgPrim->GetPrim()) {
            touching = m_DmgPrim->GetPrim()->IsHitPrimitive(other->m_DmgPrim->GetPrim());
        } else {
            const Vector3 back = own - other->GetLocalPosition();
            touching = Vector3{0, back.y, back.z}.Length() < 2.0f && Vector3{back.x, 0, back.z}.Length() < 1.5f;
        }
        if (touching) {
            ClearSeq_Move();
            return;
        }
    }
}

// Stops this frame's motion from every source. The homing target is kept, so a homing still under
// way sets m_vHoming again at its next update.
void AppCharacterBase::Seq_MoveZero() {
    m_vMove = m_vGravity = m_vDmgMove = m_vHoming = m_vInertiaMove = {};
    OffPlSeqFlag(ePlSeqState::MoveSeq);
}

// ---- Homing ---------------------------------------------------------------------------------------------------------

int AppCharacterBase::SearchTarget(float fMinRange, float fMaxRange, bool bHorizontal, float fHeight, bool bfrontonly,
                                   bool bchkang, float maxang, float minang) {
    int best = -1;
    // The starting value is also a limit: an opponent 10000 or more away is not chosen.
    float best_distance = 10000;
    bool best_in_front = false;
    const Vector3 own = GetLocalPosition();
    const Vector3 front = GetPlFront().Normalized();

    for (int team = 0; team < AppTeamManager::TEAM_MAX; ++team) {
        if (team == m_SideId) continue;
        const auto player = AppBattleManager::GetActivePlayer(team);
        const auto& other = player ? player->GetCharacter() : nullptr;
        if (!other || SameGroup(other->m_GroupId, m_GroupId) || other->IsGameOver()) continue;
        // For the two special states the requested next state counts as well, so a fighter about
        // to enter one is already passed over.
        if (IsUntargetable(other->m_r0) || other->m_r0_chg == r0::attack_special_zub00_2 ||
            other->m_r0_chg == r0::attack_special_zub00_3)
            continue;

        const Vector3 d = other->GetLocalPosition() - own;
        const float distance = d.Length();
        if (bchkang) {
            if (distance < fMinRange || distance > fMaxRange) continue;
            const Vector3 dn = d.Normalized();
            // The clamp matters because rounding can push the dot product slightly past 1, where
            // acos gives no number. The sign comes from the x of the cross product, so minang and
            // maxang can describe an uneven cone.
            float angle = std::acos(std::clamp(Dot(front, dn), -1.0f, 1.0f)) / 0.017453292f;
            if (Cross(front, dn).x < 0) angle = -angle;
            if (angle < minang || angle > maxang) continue;
            if (distance < best_distance) {
                best = team;
                best_distance = distance;
            }
            continue;
        }

        const bool in_front = IsLeftDir() ? d.x < 0 : d.x > 0;
        if (bfrontonly && !in_front) continue;
        // Once an opponent in front is held, one behind cannot replace it, however near it is.
        if (!bfrontonly && !in_front && best >= 0 && best_in_front) continue;
        // The horizontal test measures range along x only and accepts heights from slightly below
        // the fighter up to fHeight. Which opponent is nearest is still judged by the full
        // distance.
        const bool in_range =
            bHorizontal ? std::abs(d.x) >= fMinRange && std::abs(d.x) <= fMaxRange && d.y >= -0.1f && d.y <= fHeight
                        : distance >= fMinRange && distance <= fMaxRange;
        if (!in_range || distance >= best_distance) continue;
        best = team;
        best_distance = distance;
        best_in_front = in_front;
    }
    return best;
}

// The target is chosen once, when the command arrives, and followed until the homing ends. If none
// is found, the homing state is left as it was.
void AppCharacterBase::Seq_Homing(const App3DAnimationSequenceCommand& cmd) {
    const stSeqParam_Homing homing = App3DAnimationSequenceCommand::Convert_Hoing(cmd);
    const int target = SearchTarget(homing.min_range, homing.max_range, homing.is_horizon, homing.height,
                                    homing.is_front_only, homing.is_chk_angle, homing.max_angle, homing.min_angle);
    if (target < 0) return;
    m_fEndDist = homing.dist;
    m_HomingTargetId = target;
    m_fHomingTime = homing.time;
    m_fHomingSpeed = homing.speed;
    m_bHorizontalMove = homing.is_horizon;
    m_bEndStop = homing.is_end_stop;
    m_bTargetHeight = homing.is_tg_height;
}

// Starts homing on a target the caller has already chosen, without the range and state checks of
// SearchTarget.
void AppCharacterBase::StartHoming(int target, float fspeed, float ftime, float fdist, bool bhorizon, bool bendstop,
                                   bool btgheiggt) {
    m_HomingTargetId = target;
    m_fHomingSpeed = fspeed;
    m_fHomingTime = ftime;
    m_fEndDist = fdist;
    m_bHorizontalMove = bhorizon;
    m_bEndStop = bendstop;
    m_bTargetHeight = btgheiggt;
}

// A target of -1 is what marks homing as off; the other values are the defaults for the next use.
void AppCharacterBase::ClearHoming() {
    m_HomingTargetId = -1;
    m_fHomingTime = 0;
    m_fHomingSpeed = 1;
    m_vHoming = {};
    m_fHomingRange = 0;
    m_fHomingHeight = 0;
    m_fEndDist = 0.8f;
    m_bHorizontalMove = true;
    m_bEndStop = true;
}

// Works out this frame's homing displacement from the target's present position, so a moving
// target is followed. A target whose character is gone ends the homing.
void AppCharacterBase::UpdateHoming() {
    m_vHoming = {};
    if (m_HomingTargetId < 0) return;
    const auto player = AppBattleManager::GetActivePlayer(m_HomingTargetId);
    const auto& target = player ? player->GetCharacter() : nullptr;
    if (!target) {
        ClearHoming();
        return;
    }

    const Vector3 own = GetLocalPosition();
    Vector3 t = target->GetLocalPosition();
    // Taking the target at the fighter's own height removes any vertical part from the pull.
    if (m_bHorizontalMove) t.y = own.y;
    // The aim is a point short of the target, on the fighter's side. From x = 0 towards a target
    // at x = 5 with an end distance of 0.8, that point is 4.2.
    Vector3 offset = (own - t).Normalized() * m_fEndDist;
    // A flattened offset puts the stopping point level with the target, where the slanted one
    // would lie above or below it.
    if (m_bTargetHeight) offset = Vector3{offset.x, 0, offset.z}.Normalized() * m_fEndDist;
    const Vector3 u = (t + offset - own).Normalized();

    m_fHomingTime -= PlayerDelta();
    const float distance = m_bHorizontalMove ? std::abs(t.x - own.x) : (t - own).Length();
    // Time is taken off before this test, so the frame on which it runs out no longer moves the
    // fighter. Without m_bEndStop only the time ends the homing.
    if ((distance > m_fEndDist || !m_bEndStop) && m_fHomingTime > 0) {
        // At the target frame rate the time step times Fps() is 1, so the speed reads as distance
        // per frame.
        m_vHoming = u * (m_fHomingSpeed * PlayerDelta() * Fps());
        // The last step is shortened to avoid overshooting: at distance 1.1 with end distance 0.8
        // and speed 0.5, the step is the 0.3 that is left.
        if (m_fHomingSpeed >= distance - m_fEndDist) m_vHoming = u * (distance - m_fEndDist);
    } else {
        ClearHoming();
    }
}

// ---- Jump, invincibility, armour, cancel windows ------------------------------------------------------------------

void AppCharacterBase::Seq_Jump() {
    // m_ri0 tells which jump this is: 0 from the ground, 1 the first in the air, and anything else
    // a weaker one. An air impulse of 10 gives 7 from then on.
    const float impulse = m_ri0 == 0   ? CalculateJumpInit_Ground()
                          : m_ri0 == 1 ? CalculateJumpInit_Air()
                                       : CalculateJumpInit_Air() * 0.7f;
    // The vector is replaced and not added to, so a fall in progress does not weaken the jump.
    m_vGravity = {0, impulse, 0};
    if (const auto transform = GetTransform())
        AppEffectManager::Regist_P_A_S(m_ri0 == 0 ? EFF_JUMP_GROUND : EFF_JUMP_AIR, transform->GetPosition(),
                                       transform->GetEulerAngles(), transform->GetLocalScale());
    AudioManager::BattleJump(GetLocalPosition());
    m_fJumpTime = m_Param ? m_Param->JumpInit_Time : 0;
    m_ri1 = 0;
}

// Restarts a timer with a new end time. The switch handlers pass running as false, because their
// effect is ended by a second command and not by time.
void AppCharacterBase::StartSeqTimer(eTimer type, float end_time, bool running) {
    AppTimer* timer = Timer(type);
    if (!timer) return;
    timer->Clear(running);
    timer->SetEndTime(end_time, 0.01f);
}

void AppCharacterBase::Seq_Invicible(const ISeqParam& data) {
    // The cast below is unchecked, so the command id has to be tested first.
    if (data.GetCommandId() != eCommand::Invincible) return;
    OnPlSeqFlag(ePlSeqState::InvincibleSeq);
    StartSeqTimer(eTimer::InvicibleSeq, static_cast<const stSeqParam_Invincible&>(data).time, true);
}

void AppCharacterBase::Seq_SuperArmor(const ISeqParam& data) {
    if (data.GetCommandId() != eCommand::SuperArmor) return;
    OnPlSeqFlag(ePlSeqState::SuperArmorSeq);
    StartSeqTimer(eTimer::SuperArmorSeq, static_cast<const stSeqParam_SuperArmor&>(data).time, true);
}

// Sets the same flag and timer as the timed command, so a switch replaces a timed window that is
// still open.
void AppCharacterBase::Seq_SwitchInvincible(bool sw) {
    SetPlSeqFlag(ePlSeqState::InvincibleSeq, sw);
    StartSeqTimer(eTimer::InvicibleSeq, 1.0f, false);
}

void AppCharacterBase::Seq_SwitchSuperArmor(bool sw) {
    SetPlSeqFlag(ePlSeqState::SuperArmorSeq, sw);
    StartSeqTimer(eTimer::SuperArmorSeq, 1.0f, false);
}

void AppCharacterBase::Seq_SwitchNAInvincible(bool sw) {
    SetPlSeqFlag(ePlSeqState::NAInvincible, sw);
}

// Every flag is written on each call, so a window the record does not name is closed. Older
// records carry one value per action, used for both air and ground: move = true opens both move
// windows.
void AppCharacterBase::Seq_CancelTimming(const ISeqParam& data) {
    if (data.GetCommandId() != eCommand::CancelTimming) return;
    const auto& c = static_cast<const stSeqParam_CancelTimming&>(data);
    const auto set = [&](ePlSeqState air, ePlSeqState ground, bool air_new, bool ground_new, bool old) {
        SetPlSeqFlag(air, c.is_new ? air_new : old);
        SetPlSeqFlag(ground, c.is_new ? ground_new : old);
    };
    using S = ePlSeqState;
    set(S::CancelActAirMoveSeq, S::CancelActGrdMoveSeq, c.air_move, c.grd_move, c.move);
    set(S::CancelActAirJumpSeq, S::CancelActGrdJumpSeq, c.air_jump, c.grd_jump, c.jump);
    set(S::CancelActAirSpSeq, S::CancelActGrdSpSeq, c.air_special, c.grd_special, c.special);
    set(S::CancelActAirSmashSeq, S::CancelActGrdSmashSeq, c.air_smash, c.grd_smash, c.smash);
    set(S::CancelActAirAtkSeq, S::CancelActGrdAtkSeq, c.air_attack, c.grd_attack, c.attack);
    set(S::CancelActAirStepSeq, S::CancelActGrdStepSeq, c.air_step, c.grd_step, c.step);
}

// No cancel is possible during hit stop. Outside it, the ground flag counts while the fighter is
// landed and the air flag otherwise, so the answer can change in the middle of an animation.
bool AppCharacterBase::IsCancelWindow(ePlSeqState air, ePlSeqState ground) const {
    if (IsHitStopNow()) return false;
    return IsLanding() ? CheckPlSeqFlag(ground) : CheckPlSeqFlag(air);
}

bool AppCharacterBase::IsCancelActMoveSeq() const {
    return IsCancelWindow(ePlSeqState::CancelActAirMoveSeq, ePlSeqState::CancelActGrdMoveSeq);
}

bool AppCharacterBase::IsCancelActSpSeq() const {
    return IsCancelWindow(ePlSeqState::CancelActAirSpSeq, ePlSeqState::CancelActGrdSpSeq);
}

bool AppCharacterBase::IsCancelActSmashSeq() const {
    return IsCancelWindow(ePlSeqState::CancelActAirSmashSeq, ePlSeqState::CancelActGrdSmashSeq);
}

bool AppCharacterBase::IsCancelActAttackSeq() const {
    return IsCancelWindow(ePlSeqState::CancelActAirAtkSeq, ePlSeqState::CancelActGrdAtkSeq);
}

bool AppCharacterBase::IsCancelActStepSeq() const {
    return IsCancelWindow(ePlSeqState::CancelActAirStepSeq, ePlSeqState::CancelActGrdStepSeq);
}

// ---- Turns ----------------------------------------------------------------------------------------------------------

void AppCharacterBase::Seq_RotateFront(const App3DAnimationSequenceCommand& cmd) {
    stRotateFrontWork& work = m_RotFrontWork;
    work.active = true;
    OnPlSeqFlag(ePlSeqState::RotFront);
    // The turn is counted in steps, 30 for each unit of f_prm1, and UpdateSeq_RotFront takes one
    // step per call. A yaw of 90 with f_prm1 at 0.5 gives 15 steps of -6.
    const float frames = cmd.f_prm1 * 30;
    if (cmd.i_prm1 == 0) {
        work.actived = true;
        float yaw = GetTransform() ? GetTransform()->GetEulerAngles().y : 0;
        // Yaw is brought below 180 so the turn goes the short way: 270 becomes -90.
        if (yaw >= 180) yaw -= 360;
        work.org_angle = yaw;
        work.now_angle = yaw;
        work.tgt_angle = 0;
        // With no duration the whole angle is a single step, finished at the next update.
        work.add_angle = frames != 0 ? -yaw / frames : -yaw;
    } else {
        work.now_angle = 0;
        work.tgt_angle = work.org_angle;
        work.add_angle = frames != 0 ? work.org_angle / frames : work.org_angle;
    }
}

void AppCharacterBase::UpdateSeq_RotFront() {
    stRotateFrontWork& work = m_RotFrontWork;
    if (!work.active) return;
    work.now_angle += work.add_angle;
    // The direction of the step decides which side of the target counts as reached. An overshoot
    // is then set back to the exact angle.
    const bool reached = work.add_angle >= 0 ? work.now_angle >= work.tgt_angle : work.now_angle <= work.tgt_angle;
    if (reached) {
        work.now_angle = work.tgt_angle;
        work.active = false;
    }
    if (const auto transform = GetTransform()) transform->SetEulerAngles({0, work.now_angle, 0});
}

void AppCharacterBase::Seq_RotateReverse(const App3DAnimationSequenceCommand& cmd) {
    OnPlSeqFlag(ePlSeqState::DirLerpSpeedSeq);
    const float frames = cmd.f_prm1 * Fps();
    // The share turned per frame: 0.5 at 60 frames per second gives 1/30. A duration of zero or
    // less turns at once.
    m_fLerpRotateSpd = frames > 0 ? std::clamp(1 / frames, 0.0f, 1.0f) : 1.0f;
    ChangeCharacterDirection(IsLeftDir() ? Vector3::RIGHT : Vector3::LEFT, false);
    // An i_prm1 other than 0 or 1 sets neither turn flag, though the facing is still reversed.
    if (cmd.i_prm1 == 1) OnPlSeqFlag(ePlSeqState::DirTurnRightSeq);
    if (cmd.i_prm1 == 0) OnPlSeqFlag(ePlSeqState::DirTurnLeftSeq);
}

// ---- Inertia, gravity, landing and the switches ---------------------------------------------------------------------

void AppCharacterBase::Seq_RegistPosRot(const App3DAnimationSequenceCommand& cmd) {
    Ref<Transform> reference;
    if (cmd.i_prm1 != 0) {
        reference = GetTransform();
    } else if (const auto bone = GetBoneTrans(cmd.bone_name)) {
        reference = bone->GetTransform();
    }
    if (!reference) return;
    m_RegistSeqPos = reference->GetPosition() + reference->GetRotation() * cmd.pos;
    m_RegistSeqRot = reference->GetRotation() * Quaternion::FromEuler(cmd.rot);
    // The stored direction is the fighter's facing; the angles in the command affect only
    // m_RegistSeqRot.
    m_RegistSeqDir = m_CharacterDir;
    OnPlSeqFlag(ePlSeqState::RegistPosRotSeq);
}

void AppCharacterBase::Seq_InertiaRate(float groundrate, float airrate) {
    // A negative rate means leave unchanged, so one command can set ground or air alone. A ground
    // rate of 1 or more also cancels the slip gimmick, and a lower one allows it again.
    if (groundrate >= 0) {
        m_fInertiaRate_Ground = groundrate;
        SetPlSeqFlag(ePlSeqState::CancelGmk_Slip, groundrate >= 1.0f);
    }
    if (airrate >= 0) m_fInertiaRate_Air = airrate;
}

// Scales the sideways inertia only when it points the way the command asks for: 1 means against
// the facing, 0 along it. Facing left with x = 4, mode 1 and factor 0.5 leave x = 2.
void AppCharacterBase::Seq_SetInertiaVec(const App3DAnimationSequenceCommand& cmd) {
    const bool against = IsLeftDir() ? m_vInertiaMove.x > 0 : m_vInertiaMove.x < 0;
    const bool along = IsLeftDir() ? m_vInertiaMove.x < 0 : m_vInertiaMove.x > 0;
    if ((cmd.i_prm1 == 1 && against) || (cmd.i_prm1 == 0 && along)) m_vInertiaMove.x *= cmd.f_prm1;
}

void AppCharacterBase::Seq_GravityRate(const App3DAnimationSequenceCommand& cmd) {
    m_fGravityAccRateSeq = cmd.f_prm1;
    m_fGravityMaxRateSeq = cmd.f_prm2;
    if (cmd.i_prm1 == 0) return;
    // i_prm2 chooses when the present speed is dropped: 1 in any case, 2 only while rising, 3 only
    // while falling. The rates above are set either way.
    const bool stop = cmd.i_prm2 == 1 || (cmd.i_prm2 == 2 && m_vGravity.y > 0) || (cmd.i_prm2 == 3 && m_vGravity.y < 0);
    if (stop) m_vGravity = {};
}

void AppCharacterBase::Seq_SwitchGravity(bool sw) {
    // The flag means gravity is cancelled, so it is the reverse of the switch. Switching off also
    // clears the speed built up so far, and a later switch on starts from rest.
    SetPlFlag(ePlState::CancelGravity, !sw);
    if (!sw) {
        m_fGravity = 0;
        m_vGravity = {};
    }
}

// Switching landing on clears both blocks. Switching it off sets only the one chosen by i_prm2,
// and a block set earlier remains.
void AppCharacterBase::Seq_SwitchLanding(const App3DAnimationSequenceCommand& cmd) {
    if (cmd.i_prm1 != 0) {
        OffPlSeqFlag(ePlSeqState::CancelLanding_Ground);
        OffPlFlag(ePlState::CancelLanding);
    } else if (cmd.i_prm2 != 0) {
        OnPlSeqFlag(ePlSeqState::CancelLanding_Ground);
    } else {
        OnPlFlag(ePlState::CancelLanding);
    }
}

void AppCharacterBase::Seq_NoCheckGliff(bool sw) {
    // Reversed on purpose of meaning: the switch turns the cliff check on, while the flag turns it
    // off.
    SetPlSeqFlag(ePlSeqState::NoChkGroundCliffSeq, !sw);
}

void AppCharacterBase::Seq_Immovable(bool sw) {
    SetPlSeqFlag(ePlSeqState::ImmovableSeq, sw);
}

void AppCharacterBase::Seq_NoExtructionSeq(bool sw) {
    SetPlSeqFlag(ePlSeqState::NoExtructionSeq, sw);
}

void AppCharacterBase::Seq_DontCatch(bool sw) {
    SetPlSeqFlag(ePlSeqState::DontCatch, sw);
}

void AppCharacterBase::Seq_ShadowOffSeq(bool sw) {
    // Also reversed: the flag is raised when the switch is false.
    SetPlSeqFlag(ePlSeqState::ShadowOff, !sw);
}

void AppCharacterBase::Seq_CancelChgAnimPos(bool sw) {
    SetPlFlag(ePlState::CancelChgAnimPos, sw);
}

void AppCharacterBase::Seq_CancelGimmick(const App3DAnimationSequenceCommand& cmd) {
    using S = ePlSeqState;
    // The order of this table is the bit order of the command and must not change. An i_prm1 of 5
    // has bits 0 and 2 set, which cancels slip and DmgFier and clears the other four flags.
    static constexpr S FLAGS[] = {S::CancelGmk_Slip,       S::CancelGmk_DmgNeedle, S::CancelGmk_DmgFier,
                                  S::CancelGmk_DmgThunder, S::CancelGmk_ForceMove, S::CancelGmk_SpeedDown};
    for (int bit = 0; bit < 6; ++bit) SetPlSeqFlag(FLAGS[bit], ((cmd.i_prm1 >> bit) & 1) != 0);
}

// The flag belongs on the partner. A leader passes the command on, or drops it when there is no
// partner, and a partner sets it on itself.
void AppCharacterBase::Seq_ChaceLeader(const App3DAnimationSequenceCommand& cmd) {
    if (IsLeader()) {
        if (const auto partner = GetPartner()) partner->SetPartnerChaceLeader(cmd.i_prm1 != 0);
        return;
    }
    SetPartnerChaceLeader(cmd.i_prm1 != 0);
}

// The switch value is ignored, so the sound plays for on and off alike.
void AppCharacterBase::Seq_StartBC_SP(bool /*sw*/) {
    AudioManager::BattleSP(m_CharId, GetLocalPosition());
}

void AppCharacterBase::Seq_CameraZoomIn(stSeqParam_CameraZoomIn data, float delay) {
    // The zoom is shown only for the team controlled on this machine, so an opponent's animation
    // does not move this player's view.
    if (m_SideId == AppBattleManager::GetControlTeamIndex()) AppModelBase::Seq_CameraZoomIn(data, delay);
}

void AppCharacterBase::Seq_CameraZoomOut(stSeqParam_CameraZoomOut data, float delay) {
    if (m_SideId == AppBattleManager::GetControlTeamIndex()) AppModelBase::Seq_CameraZoomOut(data, delay);
}

// ---- Queries --------------------------------------------------------------------------------------------------------

float AppCharacterBase::CalculateStepLength() const {
    const AppCharacterParam::AppCalculateStatus* status = GetCalculateParam();
    const auto conditions = GetCondition();
    return (status ? status->StepLength_Add : 0) + (conditions ? conditions->Calculate_StepLength() : 0);
}

// True once a box on any channel has recorded a target. It does not ask whether that box is still
// active.
bool AppCharacterBase::IsHitAtkPrim() const {
    return std::ranges::any_of(m_AtkPrim_Seq, [](const auto& prim) { return prim && prim->GetDmgPrim(); });
}

// The limit is a share of maximum HP: a rate of 0.3 with a maximum of 200 gives 60. Outside a
// tutorial it is 0.
float AppCharacterBase::GetHpLimit() const {
    const auto tutorial = AppBattleManager::GetTutorial();
    const auto teams = AppBattleManager::GetTeamManager();
    if (!tutorial || !teams) return 0;
    return tutorial->GetHpLimitRate() * teams->GetPlayerHpMax(m_SideId, m_MemberId);
}

void AppCharacterBase::SetAlwaysAnimate(bool flag) {
    // With CullUpdateTransforms the bones are not written while the model is out of view, so
    // anything that follows a bone would stand still there.
    SetAnimationCullingMode(flag ? Animator::CullingMode::AlwaysAnimate : Animator::CullingMode::CullUpdateTransforms);
}

// The attack type makes no difference here; the damage is the fighter's current attack value.
float AppCharacterBase::CalculateAttackDamage(int /*atktype*/) {
    return CalculateAttack();
}

float AppCharacterBase::CalculateAttackBlow(int atktype) const {
    const AppAtkType::stAtkTypeInfo info = GetAtkTypeInfo(atktype);
    // A hash of 0 marks an attack type that was not found. It gives no push at all, not even the
    // bonus from conditions.
    if (info.Hash == 0) return 0;
    const auto conditions = GetCondition();
    return info.KnockBackPower + (conditions ? conditions->Calculate_BlowAdd() : 0);
}
