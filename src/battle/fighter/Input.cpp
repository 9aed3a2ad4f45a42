/*
 * Turns the controller's state into at most one action per call. CheckInput is the entry: it
 * settles whether the fighter may act, lets ReadChargeAttack bring the charge up to date, and then
 * RequestAction pairs each input with its test and takes the first match. Decisions made through
 * RequestState only write the wanted state to m_r0_chg and leave m_r0 alone. The tests share m_r0,
 * m_r0_chg, the action permits and LandingDecides. Facing runs apart from this:
 * ChangeCharacterDirection sets the wanted side, and UpdateCharacterDirection turns the model
 * toward it over several calls.
 */
#include <algorithm>

#include "battle/control/AppController.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/team/AppTeamManager.h"
#include "effects/AppEffectManager.h"
#include "engine/scene/Transform.h"
#include "sound/AudioManager.h"

// Reading the team's controller: the charge of the attack button, the one action a frame's input asks for, the
// buffered input of the combo states, and the turn toward the facing.

using Vexa::AudioManager;
using r0 = AppCharacterBase::r0;
using ePlState = AppCharacterBase::ePlState;
using ePlSeqState = AppCharacterBase::ePlSeqState;
using eActionPermit = AppCharacterBase::eActionPermit;
using eTimer = AppCharacterBase::eTimer;

namespace {

constexpr int EFF_CHARGE_ATTACK = 1774089514;

// CheckPreInput hands these out as a plain int, so their order fixes the numbers its callers see,
// from 0 for none to 5 for special.
enum ePreInput { PRE_NONE, PRE_ATTACK, PRE_JUMP, PRE_STEP_FRONT, PRE_STEP_BACK, PRE_SPECIAL };

/// The states from which a new action may start on its own.
bool IsGroundState(r0 state) {
    // Airborne states such as airjump and fall count too, so this does not tell whether the
    // fighter stands; the tests ask IsLanding for that.
    switch (state) {
        case r0::idle:
        case r0::dash:
        case r0::brake:
        case r0::jump:
        case r0::airjump:
        case r0::fall:
        case r0::landing:
        case r0::passivejump:
        case r0::floor_getoff: return true;
        default: return false;
    }
}

bool IsBattleRunning() {
    return AppBattleManager::IsBattleStart() && !AppBattleManager::IsBattleEnd() && !AppBattleManager::IsBattlePause();
}

/// The flick's side against the facing; x >= 0 counts as right.
bool FlickIsFront(Vector2 flick, Vector3 facing) {
    // Flick x -0.5 with facing x -1 compares false with false and is a front flick. A flick with x
    // 0 is front when facing right and back when facing left.
    return (flick.x >= 0) == (facing.x >= 0);
}

} // namespace

std::shared_ptr<AppController> AppCharacterBase::GetController() const {
    return AppBattleManager::GetController(m_SideId);
}

// ---- The frame's reading --------------------------------------------------------------------------------------------

void AppCharacterBase::CheckInput() {
    const auto controller = GetController();
    if (!controller) return;
    // In a network battle only the team controlled on this side reads input.
    if (AppBattleNetworkManager::IsActiveNet() && m_SideId != AppBattleManager::GetControlTeamIndex()) return;
    if (m_PartnerType != ePartnerType::None) return;

    const bool out_of_play = IsOutOfPlayNow();
    const bool can_act = IsBattleRunning() && !IsInputCancel() && !out_of_play &&
                         !AppBattleManager::IsTutorialControllOff(m_SideId) && AppBattleUIController::IsAnalogPadShow();

    // Called even when the fighter cannot act, because that is when it resets the long-press
    // times. RequestAction has no such duty and is left out.
    ReadChargeAttack(*controller, can_act);
    if (can_act) RequestAction(*controller);
}

void AppCharacterBase::ReadChargeAttack(AppController& controller, bool can_act) {
    // Set ahead of the early return below, so the restriction stays up to date while the fighter
    // cannot act.
    if (m_Param && m_Param->ActionOpenFlag)
        controller.SetRestrictionCharging(AppBattleCommand::eCommandID::A, !IsOpenAttackHard());

    // A range over the enum order: states placed between these two in r0 count as smash or special
    // here.
    const bool smash_or_special = m_r0 >= r0::attack_smash && m_r0 <= r0::attack_special_zub00_4;
    if (!can_act || smash_or_special) {
        controller.ReSetLongPressTimeAll();
        return;
    }
    // Without a table the glow's handle could not be kept, IsRegistEff would stay false, and each
    // charged call would start another glow and sound.
    if (!m_EffectTable) return;

    const bool charged = controller.IsChargingA();
    SetPlFlag(ePlState::ChargeAttack, charged);
    if (AppBattleNetworkManager::IsActiveNet() && m_SideId == AppBattleManager::GetControlTeamIndex())
        SetPlNetworkFlag(ePlNetworkState::PlayerChargeAttack, charged);
    if (!charged) {
        // The glow plays out by itself once the charge is let go.
        RemoveEffectTable(eEffectTable::ChargeAttack, 0.1f, false);
    } else if (!IsRegistEff(eEffectTable::ChargeAttack)) {
        // The filled slot also serves as a latch: glow and sound start on the first charged call
        // only, and letting the charge go empties the slot for the next one.
        const AppEffectHandle glow = AppEffectManager::Regist_R_O_D(EFF_CHARGE_ATTACK, GetBoneTransSpine01(),
                                                                    AttachedEffectOption(EFF_CHARGE_ATTACK), 0);
        RegistEffectTable(eEffectTable::ChargeAttack, glow.GetID());
        AudioManager::BlowAttackChageOK(GetLocalPosition());
    }
}

// The order of the chain is the priority, and an input whose test refuses falls through to the
// next branch. Jump appears twice: a passive jump comes before special, smash and attack, an
// ordinary jump after them. With jump and attack pressed together, the attack wins unless a
// passive jump or something above it is possible.
void AppCharacterBase::RequestAction(AppController& controller) {
    const bool jump_pressed = controller.CheckInputJumpButton(false);
    // DecideJump sets this flag and IsRequestJumpOK refuses while it is on, so a pad held upward
    // gives one jump and does not run on into air jumps.
    if (CheckPlFlag(ePlState::JumpInput)) {
        // The jump is let go once the pad stops pushing up and the button is not pressed.
        const float rise = controller.GetContiuousInputVector_EndToStart(4).y / AppController::fINPUTMOVE_MAX;
        if (rise < 0.2f && !jump_pressed) OffPlFlag(ePlState::JumpInput);
    }

    const bool jump = jump_pressed || controller.CheckInputPad_Jump();
    // IsRequestStepOk compares the flick's side with the facing, so of the two step branches below
    // only the one on the flicked side can pass.
    const bool flick = controller.CheckInputPad_Step(true) || controller.CheckInputPad_Step(false);
    if (controller.CheckInputCButton(false) && IsRequestChangeCharacterOK())
        DecideChangeCharacter();
    else if (jump && IsRequestPassiveJumpOk())
        RequestState(r0::passivejump);
    else if (controller.CheckInputEXButton(false) && IsRequestSpecialAttackOk())
        DecideSpecial();
    else if (controller.CheckChargeAttackButton() && IsRequestSmashOk())
        DecideSmash();
    else if (controller.CheckInputAttackButton(false) && IsRequestAttackOk())
        DecideAttack();
    else if (jump && IsRequestJumpOK())
        DecideJump();
    else if (flick && IsRequestStepOk(true))
        RequestState(r0::step);
    else if (flick && IsRequestStepOk(false))
        RequestState(r0::stepback);
    else if (controller.CheckInputPad_Drop() && IsRequestFloorGetOffOk())
        DecideGetOffFloor();
    else if (controller.CheckInputPad() && IsRequestDashOK())
        RequestState(r0::dash);
}

// The id counts up only when the wanted state differs from the current one, so asking for the
// state already running does not raise it. DecideJump writes these fields itself where a restart
// is wanted.
void AppCharacterBase::RequestState(r0 state) {
    if (state != m_r0) ++m_r0_chg_id;
    m_r0_chg = state;
    m_br0_chg_force = false;
}

// Reads what is held or pressed without requesting anything. The order differs from RequestAction:
// special comes last, so an attack, a possible jump or a flick hides it.
int AppCharacterBase::CheckPreInput() {
    const auto controller = GetController();
    if (!controller) return PRE_NONE;
    if (controller->CheckInputAttackButton(false)) return PRE_ATTACK;
    // With no air jump left the press is passed over, and the step and special inputs are still
    // looked at.
    if ((controller->CheckInputJumpButton(false) || controller->CheckInputPad_Jump()) &&
        m_AirJumpNum < CalculateAirJumpMax())
        return PRE_JUMP;
    if (controller->CheckInputPad_Step(true) || controller->CheckInputPad_Step(false))
        return FlickIsFront(controller->GetInputFlickVector(), m_CharacterDir) ? PRE_STEP_FRONT : PRE_STEP_BACK;
    if (controller->CheckInputEXButton(false) && IsRequestSpecialAttackOk()) return PRE_SPECIAL;
    return PRE_NONE;
}

bool AppCharacterBase::IsInputCancel() const {
    return CheckPlFlag(ePlState::CancelInput) || CheckPlFlag(ePlState::MsgBoxOpened);
}

// ---- Request tests --------------------------------------------------------------------------------------------------

bool AppCharacterBase::LandingDecides(bool& answer) const {
    // The return value says whether landing settles the matter, and answer is written only then,
    // so callers may read it only after true. As the current landing state accepts at once, a
    // caller's refusals must stand above this call or they would be skipped.
    if (m_r0 == r0::landing) {
        answer = true;
        return true;
    }
    // With m_r0 at fall and landing already requested, the action is refused although fall is a
    // state that may start one; it is accepted once landing is the current state.
    if (m_r0_chg == r0::landing) {
        answer = false;
        return true;
    }
    return false;
}

bool AppCharacterBase::IsRequestChangeCharacterOK() {
    if (IsForbidReqAction() || IsDamaged(true) || IsDownAction(true)) return false;
    // The first part is a range over the enum order, from attack to attack_grapple.
    return !(m_r0 >= r0::attack && m_r0 <= r0::attack_grapple) && m_r0 != r0::external_mot && m_r0 != r0::return_stage;
}

bool AppCharacterBase::IsRequestPassiveJumpOk() {
    return !IsForbidReqAction() && checkPassiveJump();
}

bool AppCharacterBase::IsRequestSpecialAttackOk() {
    const bool landed = IsLanding();
    if (!CheckActionPermit(landed ? eActionPermit::eAttackSpecial : eActionPermit::eAttackSpecialAir)) return false;
    if (!IsOpenAttackSp() || IsForbidReqAction() || IsDamaged(true)) return false;
    // A missing timer counts as no cool-down. The check stands before LandingDecides, which would
    // otherwise let a special through on landing while the cool-down runs.
    if (const AppTimer* cool = Timer(eTimer::CoolTime_Sp); cool && !cool->IsEnd()) return false;
    if (bool answer; LandingDecides(answer)) return answer;
    if (IsGroundState(m_r0) || (m_r0 == r0::attack && m_r0_chg == r0::attack && m_ri1 == 1)) return true;
    return IsCancelActSpSeq();
}

bool AppCharacterBase::IsRequestSmashOk() {
    const bool landed = IsLanding();
    if (!CheckActionPermit(landed ? eActionPermit::eAttackSmash : eActionPermit::eAttackSmashAir)) return false;
    if (!IsOpenAttackHard()) return false;
    // In a forbidden phase only the landing state gets past, and the damage test is then not
    // asked; outside such a phase IsDamaged(false) decides.
    if (IsForbidReqAction() ? m_r0 != r0::landing : IsDamaged(false)) return false;
    if (m_r0_chg != m_r0 && IsDamaged(true)) return false;
    if (bool answer; LandingDecides(answer)) return answer;
    // Normal attacks, steps and evationsuccess can turn into a smash without the leave of the
    // running sequence, which other states need from IsCancelActSmashSeq.
    if (IsGroundState(m_r0) || IsNormalAttack(true, true) || m_r0 == r0::step || m_r0 == r0::stepback ||
        m_r0 == r0::evationsuccess)
        return true;
    return IsCancelActSmashSeq();
}

bool AppCharacterBase::IsRequestAttackOk() {
    const bool landed = IsLanding();
    if (!CheckActionPermit(landed ? eActionPermit::eAttack : eActionPermit::eAttackAir)) return false;
    if (IsForbidReqAction() || IsDamaged(true)) return false;
    if (bool answer; LandingDecides(answer)) return answer;
    // The attack states are not in the list of IsGroundState, so a further attack out of one
    // depends on IsCancelActAttackSeq.
    return IsGroundState(m_r0) || IsCancelActAttackSeq();
}

bool AppCharacterBase::IsRequestJumpOK() {
    // The jump permit is asked only on the ground; in the air the limit is the jump count below.
    if (IsLanding() && !CheckActionPermit(eActionPermit::eJump)) return false;
    if (IsForbidReqAction() || IsDamaged(true) || CheckPlFlag(ePlState::JumpInput)) return false;
    if (m_AirJumpNum >= CalculateAirJumpMax()) return false;
    if (bool answer; LandingDecides(answer)) return answer;
    return IsGroundState(m_r0) || m_r0 == r0::return_stage || IsCancelActJumpSeq();
}

bool AppCharacterBase::IsRequestStepOk(bool bFront) {
    const bool landed = IsLanding();
    if (!CheckActionPermit(landed ? eActionPermit::eStep : eActionPermit::eStepAir)) return false;
    if (!IsOpenStep() || IsForbidReqAction() || CheckPlFlag(ePlState::NoRecavaryDamage)) return false;
    const bool damaged = IsDamaged(true);
    // Being damaged does not rule a step out: if the sequence lets it be cancelled, the remaining
    // checks still apply and the damaged fighter then passes.
    if (damaged && !IsCancelActStepSeq()) return false;
    // Only the refusing half of LandingDecides is used. The landing state itself goes on, so that
    // the air step count and the flick's side are still checked.
    if (m_r0 != r0::landing && m_r0_chg == r0::landing) return false;
    // On the ground the count is not asked. With a maximum of 1, a second step in the air is
    // refused.
    if (!landed && m_AirStepNum >= CalculateAirStepMax()) return false;
    if (const auto controller = GetController())
        if (FlickIsFront(controller->GetInputFlickVector(), m_CharacterDir) != bFront) return false;
    if (IsGroundState(m_r0) || m_r0 == r0::return_stage || damaged) return true;
    return IsCancelActStepSeq();
}

bool AppCharacterBase::IsRequestFloorGetOffOk() {
    if (IsForbidReqAction() || IsDamaged(true) || !IsLanding()) return false;
    if (!IsStandingOnGetOffFloor()) return false;
    if (bool answer; LandingDecides(answer)) return answer;
    return m_r0 == r0::idle || m_r0 == r0::dash || IsCancelActMoveSeq();
}

bool AppCharacterBase::IsRequestDashOK() {
    if (IsLanding() && !CheckActionPermit(eActionPermit::eDash)) return false;
    if (IsForbidReqAction() || IsDamaged(true)) return false;
    const auto controller = GetController();
    if (!controller) return false;
    // The pad vector is normalised, so its direction counts and not how far it is pushed. If side
    // were 0.5, a pad of (3, 4) would become (0.6, 0.8) and pass, while one pointing straight up
    // would fail.
    const Vector2 pad = controller->GetInputPadVector().Normalized();
    const float side = controller->GetMoveCheckAngle();
    if (!(pad.x >= side || pad.x <= -side)) return false;
    if (InputMoveVector(CalculateMoveSpeed(), 0.009f).x == 0) return false;
    if (CheckPlFlag(ePlState::LandingBegin)) return false;
    // Jumps and falls are not accepted here, unlike in the attack tests, so a dash starts from
    // idle, landing or a sequence that allows moving.
    return m_r0 == r0::idle || m_r0 == r0::landing || IsCancelActMoveSeq();
}

bool AppCharacterBase::IsRequestAppealOK() {
    if (!CheckActionPermit(eActionPermit::eAppeal)) return false;
    if (IsForbidReqAction() || IsDamaged(true) || !IsLanding()) return false;
    // No sequence can open an appeal; only these three states can.
    return m_r0 == r0::idle || m_r0 == r0::landing || m_r0 == r0::attack;
}

// ---- Decisions ------------------------------------------------------------------------------------------------------

void AppCharacterBase::DecideChangeCharacter() {
    const auto teams = AppBattleManager::GetTeamManager();
    // Without a team manager nothing is requested, so the fighter also keeps its stage object,
    // collider and blow effect.
    if (!teams) return;
    teams->RequestChangeActiveCharactor(m_SideId);
    m_HitStageObj = nullptr;
    m_GetOffCol = {};
    DeleteBlowEffect();
}

void AppCharacterBase::DecidePassiveJump() {
    RequestState(r0::passivejump);
}

void AppCharacterBase::DecideSpecial() {
    ChgState(IsLanding() ? r0::attack_special : r0::attack_special_air, false);
    // The cool-down starts with the decision, whether or not the attack hits, and
    // IsRequestSpecialAttackOk refuses until this timer has ended.
    if (AppTimer* cool = Timer(eTimer::CoolTime_Sp)) {
        cool->SetCountType(true, 0);
        cool->SetEndTime(GetMaxTimeParam(eTimer::CoolTime_Sp), 0.01f);
    }
}

void AppCharacterBase::DecideSmash() {
    ChgState(IsLanding() ? r0::attack_smash : r0::attack_smash_air, false);
}

void AppCharacterBase::DecideAttack() {
    // A follow-up inside a running attack requests nothing here. It also leaves m_FullComboCheck
    // alone, whose marks are cleared only when a new attack begins.
    if (m_r0 == r0::attack || m_r0 == r0::attack_air) return;
    // A fighter that still counts as landed but is already in the jump state gets the air attack.
    if (IsLanding())
        RequestState(m_r0 == r0::jump ? r0::attack_air : r0::attack);
    else
        RequestState(r0::attack_air);
    if (m_FullComboCheck) std::fill(m_FullComboCheck->begin(), m_FullComboCheck->end(), false);
}

void AppCharacterBase::DecideJump() {
    OnPlFlag(ePlState::JumpInput);
    if (IsLanding()) {
        RequestState(r0::jump);
        return;
    }
    // An air jump from an air jump starts it again.
    ++m_r0_chg_id;
    // Written directly because RequestState would leave the id unchanged when m_r0 is already
    // airjump, and would clear the force flag.
    m_r0_chg = r0::airjump;
    m_br0_chg_force = true;
}

void AppCharacterBase::DecideFlickAction(bool bFront) {
    ChgState(bFront ? r0::step : r0::stepback, false);
}

void AppCharacterBase::DecideGetOffFloor() {
    RequestState(r0::floor_getoff);
    // Remembers the collider under the fighter as the floor it is leaving.
    m_GetOffCol = m_GroundHitInfo.collider;
}

void AppCharacterBase::DecideAppeal() {
    RequestState(r0::appeal);
}

// ---- Controller reads -----------------------------------------------------------------------------------------------

bool AppCharacterBase::IsTapMove() const {
    // In these reads a missing controller counts as no input.
    const auto controller = GetController();
    return controller && controller->IsTapMove();
}

bool AppCharacterBase::IsFlick() const {
    const auto controller = GetController();
    return controller && controller->IsFlick();
}

bool AppCharacterBase::IsTapping() const {
    const auto controller = GetController();
    return controller && controller->IsTapping();
}

bool AppCharacterBase::IsInputPad() const {
    const auto controller = GetController();
    return controller && controller->CheckInputPad();
}

// ---- Facing ---------------------------------------------------------------------------------------------------------

void AppCharacterBase::ChangeCharacterDirection(Vector3 dir, bool immediate) {
    // A dir without a sideways part keeps the present facing, and otherwise only the sign of x is
    // used, so a dir of (0.3, 5, 0) simply faces right.
    if (dir.x < 0)
        m_CharacterDir = {-1, 0, 0};
    else if (dir.x > 0)
        m_CharacterDir = {1, 0, 0};
    else
        return;
    if (!immediate || IsPartner_AttachType() || !GetTransform()) return;
    const bool left = m_CharacterDir.x < 0;
    // The fraction has to follow the rotation, 0 for left and 1 for right; otherwise the next
    // gradual turn would start from an outdated place.
    m_fLerpRotation = left ? 0.0f : 1.0f;
    SetLocalRotation(left ? m_QuatLeft : m_QuatRight);
}

void AppCharacterBase::UpdateCharacterDirection() {
    if (!AppBattleManager::IsBattleStart() || CheckPlFlag(ePlState::CancelMove)) return;
    if (m_RotFrontWork.active || m_RotFrontWork.actived || CheckPlSeqFlag(ePlSeqState::RotFront)) return;
    if (m_r0 == r0::jump || m_r0 == r0::passivejump || IsPartner_AttachType() || !GetTransform()) return;
    const bool left = IsLeftDir();
    const Quaternion rotation = GetLocalRotation();
    if (rotation == (left ? m_QuatLeft : m_QuatRight)) return;

    // A speed set by the sequence goes before the fighter's own. With neither, the speed is 0 and
    // the fraction stands still.
    const float speed = CheckPlSeqFlag(ePlSeqState::DirLerpSpeedSeq) ? m_fLerpRotateSpd
                        : m_Param                                    ? m_Param->DirLerpSpeed
                                                                     : 0.0f;
    // At a speed of 0.18 a full turn to the right runs 0.18, 0.36, 0.54, 0.72, 0.9 and then 1, six
    // calls in all.
    m_fLerpRotation = std::clamp(m_fLerpRotation + (left ? -speed : speed), 0.0f, 1.0f);

    // A turn command tips the start of the turn a little to one side, so the model turns the way it says.
    Quaternion base = m_QuatLeft;
    // The sign depends on the facing because the blend is run backwards when turning left: with
    // the same tilt the model would swing round the opposite way.
    if (CheckPlSeqFlag(ePlSeqState::DirTurnLeftSeq))
        base = m_QuatLeft * Quaternion::AngleAxis(left ? 0.1f : -0.1f, Vector3::UP);
    else if (CheckPlSeqFlag(ePlSeqState::DirTurnRightSeq))
        base = m_QuatLeft * Quaternion::AngleAxis(left ? -0.1f : 0.1f, Vector3::UP);
    // Blending two unit quaternions generally gives one shorter than unit length, so the result is
    // normalised before it is used as a rotation.
    SetLocalRotation(Lerp(base, m_QuatRight, m_fLerpRotation).Normalized());
}
