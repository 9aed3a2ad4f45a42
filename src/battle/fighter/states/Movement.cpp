/*
 * Moves a fighter through its basic states, from standing and running to stepping, jumping,
 * falling and landing. The pad's x becomes a wanted move, Steer eases m_vMove towards it, and
 * TurnIfDue turns the fighter when the side changes. Each state function is called with enter,
 * exec or exit and asks for the next state through ChgState or ChgIdleOrFall. The m_ri and m_rf
 * fields are scratch values whose meaning changes from state to state, so enter has to set up
 * those its exec reads. The jump and step variants fill m_ri0 and hand over to a shared function,
 * so that value must be in place before the shared enter runs.
 */
#include <algorithm>

#include <cmath>

#include "battle/condition/AppBattleCondtionManager.h"
#include "battle/control/AppController.h"
#include "battle/core/AppBattleConstantParam.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/stage/AppStageObject.h"
#include "battle/team/AppTeamManager.h"
#include "effects/AppEffectManager.h"
#include "engine/scene/Transform.h"
#include "framework/vqEngine.h"
#include "framework/vqSpeedRate.h"
#include "sound/AudioManager.h"

// Standing, running, the pose, steps and jumps, falling, landing and dropping through a floor.

using Vexa::AudioManager;
using r0 = AppCharacterBase::r0;
using r1 = AppCharacterBase::r1;
using ePlState = AppCharacterBase::ePlState;
using ePlSeqState = AppCharacterBase::ePlSeqState;
using eTimer = AppCharacterBase::eTimer;

namespace {

constexpr int EFF_STEP = 0x5DE4DBFF;
constexpr int EFF_JUMP_GROUND = 0x57958DBA;
constexpr int EFF_JUMP_AIR = static_cast<int>(0xA862B7E1u);
constexpr int EFF_LANDING_DUST = 0x00300520;
constexpr int EFF_APPEAL = 0x69BE752A;

/// Seconds of standing still before the idle fidget.
constexpr float IDLE_ACT_TIME = 5.0f;

// The kind travels in m_ri0 from the air and passive jump states into r0_jump, which picks clip,
// impulse and effect by it.
enum eJumpKind { JUMP_GROUND, JUMP_AIR, JUMP_PASSIVE };

float PlayerDelta() {
    return vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Player);
}

bool IsBattleRunning() {
    return AppBattleManager::IsBattleStart() && !AppBattleManager::IsBattleEnd() && !AppBattleManager::IsBattlePause();
}

// Falls back on one static set of defaults when the manager has none, so callers can read a field
// without a null check.
const AppBattleConstantParam& Constants() {
    static const AppBattleConstantParam defaults;
    const auto constants = AppBattleManager::GetConstantParam();
    return constants ? *constants : defaults;
}

} // namespace

// ---- Speeds and the pad ---------------------------------------------------------------------------------------------

float AppCharacterBase::CalculateMoveSpeed() const {
    if (!m_Param) return 0;
    const AppCharacterParam::AppCalculateStatus* status = GetCalculateParam();
    const auto conditions = GetCondition();
    // Additions come first and the rate is applied to the sum. With 5 initial, 1 from the status
    // and 0.5 from conditions, a rate of 1.2 gives 6.5 * 1.2 = 7.8.
    const float speed = m_Param->MoveSpeedInit + (status ? status->Move_Speed_Add : 0) +
                        (conditions ? conditions->Calculate_MoveSpeed() : 0);
    float rate = status ? status->Move_Speed_Rate : 1;

    if (IsLanding() && m_HitStageObj) {
        const AppStage::stObjectComponentParam floor = m_HitStageObj->GetComponentParam();
        // The floor's speed rate counts only in these states; in any other state the fighter keeps
        // its speed on such a floor.
        const bool moving = m_r0 == r0::dash || m_r0 == r0::brake || m_r0 == r0::jump || m_r0 == r0::airjump ||
                            m_r0 == r0::fall || m_r0 == r0::landing || m_r0 == r0::passivejump ||
                            m_r0 == r0::floor_getoff;
        // A fighter that cancels the slowing gimmick ignores a slow floor, never a fast one.
        if (moving && floor.CheckAttribute(AppStage::eAttribute::ChangeMoveSpd) &&
            (floor.At_ChgMvSpd_Rate >= 1.0f || !IsCancelGimmick_SpeedDown()))
            rate *= floor.At_ChgMvSpd_Rate;
        if (floor.CheckAttribute(AppStage::eAttribute::Slip) && IsCancelGimmick_Slip()) rate *= floor.At_Slip_SpdRate;
    }
    // The cap comes after the floor rates, so a fast floor cannot push past it: speed 6 at rate 2
    // with a maximum of 10 gives 10.
    return std::min(speed * rate, m_Param->MoveSpeedMax);
}

// Running and dropping through a floor both ask this first. One failing condition makes the pad
// read as if nobody touched it.
bool AppCharacterBase::CanReadPad() const {
    return IsBattleRunning() && !IsInputCancel() && !IsMoveCancel() && AppBattleUIController::IsAnalogPadShow();
}

Vector3 AppCharacterBase::InputMoveVector(float move_speed, float inputmin) const {
    if (!CanReadPad()) return {};
    const auto controller = GetController();
    if (!controller || !controller->CheckInputPad()) return {};
    const float pad_x = controller->GetInputPadVector().x;
    const float a = std::abs(pad_x);
    if (a <= inputmin) return {};
    // The tilt is scaled to 0..1, and a value below INPUT_DASH_RATE is cut further for walking. If
    // half tilt is below that rate, 0.5 becomes about 0.28, and a speed of 9 gives a move of 2.5.
    // Tilt beyond fINPUTMOVE_MAX adds nothing.
    float r = std::min(a, AppController::fINPUTMOVE_MAX) / AppController::fINPUTMOVE_MAX;
    if (r < INPUT_DASH_RATE) r /= 1.8f; // a walk
    return {(pad_x >= 0 ? 1.0f : -1.0f) * r * move_speed, 0, 0};
}

// Bonuses are added before the rate, so they are scaled too: (10 + 2) * 1.5 = 18. Without a status
// the rate is 1 and only the conditions add.
float AppCharacterBase::CalculateJumpInit(float init) const {
    const AppCharacterParam::AppCalculateStatus* status = GetCalculateParam();
    const auto conditions = GetCondition();
    const float add = (status ? status->JumpHeight_Add : 0) + (conditions ? conditions->Calculate_JumpHeight() : 0);
    return (init + add) * (status ? status->JumpHeight_Rate : 1);
}

float AppCharacterBase::CalculateJumpInit_Ground() const {
    return m_Param ? CalculateJumpInit(m_Param->JumpInit_Ground) : 0;
}

float AppCharacterBase::CalculateJumpInit_Air() const {
    return m_Param ? CalculateJumpInit(m_Param->JumpInit_Air) : 0;
}

bool AppCharacterBase::InputDropMove(bool bFall) {
    if (!CanReadPad()) return false;
    const auto controller = GetController();
    if (!controller || !controller->CheckInputPad_Drop()) return false;
    OnPlFlag(ePlState::DropMove);
    // The jump and the floor exit pass true, since they must change to the fall. The fall itself
    // passes false and only needs the flag.
    if (bFall) ChgState(r0::fall, false);
    return true;
}

/// The pad's run steers `m_vMove`; returns the wanted move, zero without the pad.
Vector3 AppCharacterBase::Steer() {
    if (!IsInputPad()) return {};
    const Vector3 wanted = InputMoveVector(CalculateMoveSpeed(), 0);
    // Each call covers a fixed share of the gap. With a rate of 0.25 and a wanted x of 6,
    // m_vMove.x goes 0, 1.5, 2.625. The jump and the fall turn by the returned wanted move, so
    // facing follows the stick before the speed has caught up.
    m_vMove = Lerp(m_vMove, wanted, Constants().move_lerprate);
    return wanted;
}

void AppCharacterBase::TurnIfDue(float x, Vector3 toward, bool record_facing, float recorded) {
    const bool due = (x > 0 && m_rf0 <= 0) || (x < 0 && m_rf0 >= 0);
    if (!due || IsMoveCancel()) return;
    ChangeCharacterDirection(toward, false);
    m_rf0 = record_facing ? m_CharacterDir.x : recorded;
}

// An attached partner leaves the exec of idle and dash at once, so the fighter it belongs to has
// to start such clips for it.
void AppCharacterBase::PlayOnAttached(const std::string& anim, float fade) {
    ChgAnim(anim, fade, 0, true);
    if (const auto partner = GetPartner(); partner && partner->IsPartner_AttachType())
        partner->ChgAnim(anim, fade, 0, true);
}

// ---- States ---------------------------------------------------------------------------------------------------------

void AppCharacterBase::r0_idle(r1 chg) {
    if (chg == r1::enter) {
        ChgAnim("Idle", 0.2f, 0, true);
        // Standing gives back the air jumps and air steps. It also drops what recovery, a floor
        // drop or a grab may have left set, so a fighter that reaches idle by any route starts
        // from the same ground.
        m_AirJumpNum = m_AirStepNum = 0;
        for (const ePlState st : {ePlState::DmgToRecvery, ePlState::FrameOutToRecvery, ePlState::DropMove,
                                  ePlState::CancelLanding, ePlState::CancelRingOut})
            OffPlFlag(st);
        OffPlSeqFlag(ePlSeqState::CancelLanding_Ground);
        m_GrappleAttackId = m_GrappleDeffenceId = -1;
        m_bDmgFloating = false;
        m_ri0 = 0;
        m_rf0 = 0;
        // The side already held on the pad is noted on enter, so it is not taken for a new turn in
        // the first frame. Without pad input the old m_rf1 stays.
        if (const auto controller = GetController(); controller && controller->CheckInputPad())
            m_rf1 = controller->GetInputPadVector().x >= 0 ? 1.0f : -1.0f;
        return;
    }
    if (chg != r1::exec || IsPartner_AttachType()) return;

    if (!IsLanding() && !IsMoveCancel()) {
        ChgState(r0::fall, false);
        return;
    }

    bool turned = false;
    if (const auto controller = GetController(); controller && controller->CheckInputPad()) {
        const float pad_x = controller->GetInputPadVector().x;
        // A sideways value below 1.0 does not turn a standing fighter.
        if (std::abs(pad_x) >= 1.0f) {
            const float side = pad_x >= 0 ? 1.0f : -1.0f;
            if ((side > 0 && m_rf1 <= 0) || (side < 0 && m_rf1 >= 0)) {
                m_rf1 = side;
                turned = true;
                if (!IsMoveCancel()) ChangeCharacterDirection({side, 0, 0}, false);
            }
        }
    }

    // m_ri0 is 0 while the still time is counted and 1 while the fidget plays. The count runs only
    // after the battle has started; before that the code below restarts the idle clip each time it
    // ends.
    if (m_ri0 == 0 && AppBattleManager::IsBattleStart()) {
        m_rf0 += PlayerDelta();
        if (m_rf0 >= IDLE_ACT_TIME) {
            m_ri0 = 1;
            PlayOnAttached("Idle_Act", 0.18f);
        }
        return;
    }
    // The end of the fidget or a turn in the middle of it goes back to idle, and the 5 seconds
    // start again from zero.
    if (IsEndAnim() || turned) {
        m_ri0 = 0;
        m_rf0 = 0;
        PlayOnAttached("Idle", 0);
    }
}

void AppCharacterBase::r0_requestwait(r1 chg) {
    if (chg != r1::enter) return;
    if (m_PartnerApearControll.bAppearUpdate) {
        // The end effect is made only for an appearance that is still in progress, and clearing
        // the flag keeps it from being made twice.
        CreatePartnerEndEff();
        m_PartnerApearControll.bAppearUpdate = false;
    }
    // Meshes are hidden and both animation and sequence updates stop. Exit does not turn them back
    // on here.
    SwitchDrawMeshAll(false);
    m_bAnimUpdate = m_bSeqUpdate = false;
}

void AppCharacterBase::r0_dash(r1 chg) {
    if (chg == r1::enter) {
        ChgAnim("Run", 0.3f, 0, true);
        if (IsInputPad() && !IsMoveCancel()) {
            // The move is steered first because the facing is taken from m_vMove.
            Steer();
            ChangeCharacterDirection(m_vMove, false);
        }
        m_rf0 = m_CharacterDir.x;
        return;
    }
    if (chg != r1::exec || IsPartner_AttachType()) return;

    if (IsInputPad()) {
        Steer();
        TurnIfDue(m_vMove.x, m_vMove, true, 0);
    }
    if (!IsLanding() && !IsMoveCancel()) {
        ChgState(r0::fall, false);
        return;
    }
    // While the pad is in use, a released stick lets m_vMove ease towards zero, and the run ends
    // once its length is 0.001 or less. A cancelled move keeps the run going, but the tutorial
    // switch ends it regardless.
    const bool released = m_vMove.Length() <= 0.001f || !IsInputPad();
    if (AppBattleManager::IsTutorialControllOff(m_SideId) || (released && !IsMoveCancel())) ChgIdleOrFall(false);
}

void AppCharacterBase::r0_brake(r1 chg) {
    if (chg == r1::enter) {
        m_rf0 = m_vMove.x;
        ChgAnim("Landing", 0.4f, 0, true);
        return;
    }
    if (chg != r1::exec) return;
    if (m_rf0 <= 0.1f) {
        m_rf0 += PlayerDelta();
        return;
    }
    if (IsInputPad()) {
        const Vector3 wanted = InputMoveVector(CalculateMoveSpeed(), 0);
        TurnIfDue(wanted.x, wanted, true, 0);
        if (m_rf0 <= 0.4f) {
            ChgState(r0::dash, false);
            return;
        }
    }
    if (IsEndAnim()) ChgIdleOrFall(false);
}

void AppCharacterBase::r0_appeal(r1 chg) {
    if (chg == r1::enter) {
        ChgAnim("Appeal", 0, 0, true);
        m_ri0 = 0;
        m_rf0 = 0;
        return;
    }
    // A partner plays the clip but does not count towards the power-up.
    if (chg != r1::exec || IsPartner()) return;

    m_rf0 += PlayerDelta();
    // m_ri0 makes the reward come once per pose, in the first frame that reaches the required
    // time; the pose then runs on to the end of its clip.
    if (m_ri0 == 0 && m_rf0 >= Constants().kime_pause_powerup) {
        // Holding the pose to the end powers the special up at once.
        m_ri0 = 1;
        if (AppTimer* cool = Timer(eTimer::CoolTime_Sp)) cool->SetEndTime(GetMaxTimeParam(eTimer::CoolTime_Sp), 0);
        AppEffectManager::Regist_P_A_S(EFF_APPEAL, GetLocalPosition(), Vector3::ZERO, Vector3::ZERO);
        const auto clock = AppBattleManager::GetTimeManager();
        // The score needs a clock that has not ended, or a battle without one. The action count
        // below is added in either case.
        if (AppBattleManager::IsTimeInfinity() || !clock || !clock->IsEnd())
            AppBattleManager::AddScore(m_SideId, AppBattleScore::eId::KIME_POSE, 1.0f);
        AppBattleManager::AddActionCount(m_SideId, m_MemberId, AppTeamManager::eActionCount::Kime);
    }
    if (IsEndAnim()) ChgIdleOrFall(false);
}

void AppCharacterBase::r0_step(r1 chg) {
    if (chg == r1::enter) {
        // m_ri0 must be set before enter: 1 is a step back, any other value a step forward.
        const bool back = m_ri0 == 1;
        if (m_PlFlag && IsLanding()) {
            ChgAnim(back ? "Step_Back" : "Step_Front", 0, 0, true);
        } else {
            m_ri1 = 1;
            // Only steps started in the air are counted. Idle, landing and a new jump set the
            // count back to zero.
            ++m_AirStepNum;
            ChgAnim(back ? "Step_Back_Air" : "Step_Front_Air", 0, 0, true);
        }
        ChangeCharacterDirection(m_CharacterDir, true);
        if (!IsPartner_AttachType()) {
            AppEffectManager::Regist_R_P_A_S(EFF_STEP, GetBoneTransNull(), Vector3::ZERO,
                                             back ? Vector3{0, 180, 0} : Vector3::ZERO, Vector3::ONE);
            AudioManager::BattleStep(GetLocalPosition());
        }
        m_ri2 = 0;
        m_bSuccessEvation = false;
        m_PreInput = 0;
        return;
    }
    if (chg != r1::exec) return;

    if (!IsPartner()) {
        const int input = CheckPreInput();
        // The first attack (1) or jump (2) input is remembered and later ones are ignored. Input
        // in the very first frame of the clip, at normalized time 0, is not taken.
        if (m_PreInput == 0 && (input == 1 || input == 2) && GetNormalizedTime(0) != 0) m_PreInput = input;
        const auto anim = GetAnimationComponent();
        const bool cancellable = anim && anim->IsExistSeqCommand(eCommand::CancelTimming, std::nullopt, 0);
        // The remembered input waits for the sequence's cancel window. An attack pressed at 0.2 of
        // the clip, with the window opening at 0.5, is decided at 0.5, provided the attack cancel
        // is allowed then.
        if (m_PreInput != 0 && cancellable) {
            if (m_PreInput == 2 && IsCancelActJumpSeq() && IsRequestJumpOK())
                DecideJump();
            else if (m_PreInput == 1 && IsCancelActAttackSeq())
                DecideAttack();
        }
    }
    if (IsEndAnim()) ChgIdleOrFall(false);
    if (m_bSuccessEvation && m_ri2 == 0 && !IsPartner()) m_ri2 = 1;
}

void AppCharacterBase::r0_stepback(r1 chg) {
    if (chg == r1::enter) m_ri0 = 1;
    r0_step(chg);
}

void AppCharacterBase::r0_jump(r1 chg) {
    if (chg == r1::enter) {
        const int kind = m_ri0;
        ChgAnim(kind == JUMP_GROUND ? "Jump" : "JumpAir", 0, 0, true);
        if (kind == JUMP_GROUND) OnPlFlag(ePlState::AddGroundJump);
        // A ground jump uses up one count like an air jump, while a passive jump is free.
        if (kind != JUMP_PASSIVE) ++m_AirJumpNum;

        const auto anim = GetAnimationComponent();
        // A clip with its own jump command sets the moment of the impulse, so none is given here.
        // Otherwise the fighter leaves the ground at once.
        if (anim && anim->IsExistSeqCommand(eCommand::Jump, std::nullopt, 0)) {
            m_ri1 = 1; // the sequence's jump command gives the impulse
        } else {
            // A passive jump gets 70 percent of the air impulse: 10 becomes 7.
            const float impulse = kind == JUMP_GROUND ? CalculateJumpInit_Ground()
                                  : kind == JUMP_AIR  ? CalculateJumpInit_Air()
                                                      : CalculateJumpInit_Air() * 0.7f;
            m_vGravity = {0, impulse, 0};
            if (!IsPartner_AttachType()) {
                const Ref<Transform> transform = GetTransform();
                AppEffectManager::Regist_P_A_S(kind == JUMP_GROUND ? EFF_JUMP_GROUND : EFF_JUMP_AIR,
                                               transform->GetPosition(), transform->GetEulerAngles(),
                                               transform->GetLocalScale());
            }
            AudioManager::BattleJump(GetLocalPosition());
            m_fJumpTime = m_Param ? m_Param->JumpInit_Time : 0;
        }
        if (IsInputPad()) {
            Steer();
            // The steered run is carried over as inertia, so the jump keeps the speed it started
            // with.
            m_vInertiaMove.x = m_vMove.x;
            if (!IsMoveCancel()) ChangeCharacterDirection(m_vMove, false);
        }
        m_AirStepNum = 0;
        m_rf0 = m_CharacterDir.x;
        return;
    }
    if (chg != r1::exec) return;

    if (IsInputPad()) {
        const Vector3 wanted = Steer();
        TurnIfDue(wanted.x, wanted, true, 0);
    }
    // Dropping is allowed only after 14 percent of the clip, so a drop held at take-off does not
    // cut the jump short at once.
    if (!GetCurrentAnimationName().empty() && GetNormalizedTime(0) >= 0.14f) InputDropMove(true);
    if (IsEndAnim()) ChgState(r0::fall, false);
}

void AppCharacterBase::r0_airjump(r1 chg) {
    if (chg == r1::enter) {
        m_ri0 = JUMP_AIR;
        // Falling speed is cleared before the shared enter. When the clip gives the impulse
        // itself, r0_jump does not touch m_vGravity, and the old fall would go on until then.
        m_fGravity = 0;
        m_vGravity = {};
        // Counts as a double jump only after a jump from the ground. Clearing the flag keeps a
        // further air jump from counting again.
        if (CheckPlFlag(ePlState::AddGroundJump)) {
            AppBattleManager::AddActionCount(m_SideId, m_MemberId, AppTeamManager::eActionCount::DoubleJump);
            OffPlFlag(ePlState::AddGroundJump);
        }
    }
    r0_jump(chg);
}

void AppCharacterBase::r0_passivejump(r1 chg) {
    if (chg == r1::enter) {
        m_ri0 = JUMP_PASSIVE;
        // Being thrown up by something else ends damage floating and knock-back, which would
        // otherwise go on pushing the fighter during the jump.
        m_bDmgFloating = false;
        m_fGravity = 0;
        m_vGravity = {};
        m_vNockBackPower = {};
    }
    r0_jump(chg);
}

void AppCharacterBase::r0_fall(r1 chg) {
    if (chg == r1::enter) {
        ChgAnim("Fall", 0.1f, 0, true);
        if (IsInputPad()) {
            Steer();
            if (!IsMoveCancel()) ChangeCharacterDirection(m_vMove, false);
        }
        m_rf0 = m_CharacterDir.x;
        return;
    }
    if (chg == r1::exit) {
        // The drop flag lasts no longer than the fall, so the next floor stop is not affected by
        // it.
        OffPlFlag(ePlState::DropMove);
        return;
    }
    if (IsInputPad()) {
        const Vector3 wanted = Steer();
        // The fall remembers the pad's x here instead of the facing, unlike the run and the jump;
        // only its sign matters for the next turn.
        TurnIfDue(wanted.x, wanted, false, wanted.x);
    }
    InputDropMove(false);
}

void AppCharacterBase::r0_landing(r1 chg) {
    if (chg == r1::enter) {
        ChgAnim("Landing", 0.1f, 0, false);
        if (!IsMoveCancel() && !IsPartner_AttachType()) {
            const Vector3 position = GetLocalPosition();
            // The feet are set to the height of the ground that was hit, keeping x and z, and
            // leftover movement and knock-back are cleared so that the fighter does not slide on.
            AppModelBase::SetLocalPosition({position.x, m_GroundHitInfo.point.y, position.z});
            m_vDmgMove = m_vMove = m_vNockBackPower = {};
            m_fKnockBackTime = 0;
        }
        m_AirJumpNum = m_AirStepNum = 0;
        OnPlFlag(ePlState::ForbidReqAction);
        // New actions are refused for 1/3 of a second after a hard landing and 1/6 otherwise,
        // about 20 and 10 frames at 60 per second.
        m_rf1 = m_bHardLanding ? 1.0f / 3 : 1.0f / 6;
        // The return from a ring-out is tested before its flag is cleared just below; the other
        // way round this sound would never play.
        if (CheckPlFlag(ePlState::FrameOutToRecvery)) AudioManager::BattleRingOutReturn(m_CharId);
        OffPlFlag(ePlState::DmgToRecvery);
        OffPlFlag(ePlState::FrameOutToRecvery);
        OffPlFlag(ePlState::DropMove);
        if (!IsPartner_AttachType()) {
            const Ref<Transform> transform = GetTransform();
            // The ray starts 0.5 above the fighter and is 3 long, so it finds ground down to 2.5
            // below. Without a hit there is no dust.
            if (const auto hit = CastRay(GetLocalPosition() + Vector3{0, 0.5f, 0}, Vector3::DOWN, 3.0f,
                                         m_LayerGround | m_LayerObject))
                AppEffectManager::Regist_P_A_S(EFF_LANDING_DUST, hit->point, transform->GetEulerAngles(),
                                               transform->GetLocalScale());
        }
        return;
    }
    // A landing that is interrupted before its time is up must still lift the ban on actions.
    if (chg == r1::exit) {
        OffPlFlag(ePlState::ForbidReqAction);
        return;
    }
    m_rf1 -= PlayerDelta();
    if (m_rf1 <= 0) OffPlFlag(ePlState::ForbidReqAction);
    if (IsEndAnim()) ChgIdleOrFall(false);
}

void AppCharacterBase::r0_evationsuccess(r1 chg) {
    if (chg == r1::enter) {
        // The step clip goes on, and exec is still that of the step. With m_ri2 already 1, the
        // step does not mark the success a second time.
        m_ri2 = 1;
        OnPlSeqFlag(ePlSeqState::InvincibleSeq);
        if (AppTimer* timer = Timer(eTimer::InvicibleSeq)) {
            timer->Clear(true);
            timer->SetEndTime(30 * vqEngine::vqApplication::GetTargetFrameRate_R(), 0.01f);
        }
        return;
    }
    r0_step(chg);
}

void AppCharacterBase::r0_floor_getoff(r1 chg) {
    if (chg == r1::enter) {
        ChgAnim("FloorGetOff", 0, 0, true);
        // A small downward push and the cleared landing flag get the fighter off the floor it
        // stands on.
        m_vGravity = {0, -0.1f, 0};
        OffPlFlag(ePlState::Landing);
        return;
    }
    if (chg == r1::exit) {
        // Cleared on exit, so it is reset whether the state ends in a fall, a landing or an
        // interruption.
        m_GetOffCol = {};
        return;
    }
    if (IsEndAnim() && GetNormalizedTime(0) >= 0.3f) ChgState(r0::fall, false);
    if (IsLanding() && !IsMoveCancel()) {
        ChgState(r0::landing, false);
        ChgAnim("Landing", 0.1f, 0, true);
    }
    if (!GetCurrentAnimationName().empty() && GetNormalizedTime(0) >= 0.14f) InputDropMove(true);
}
