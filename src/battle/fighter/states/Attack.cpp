// The attack states: six families of ten numbered steps. Each step plays its family's animation with its number;
// a chain moves on at a connect point of its combo event or at the end of the animation, while the next numbered
// animation exists.

#include <algorithm>

#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/fighter/combat/AppComboChain.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "effects/AppEffectManager.h"
#include "sound/AudioManager.h"

namespace {

using r0 = AppCharacterBase::r0;
using r1 = AppCharacterBase::r1;
using ePlState = AppCharacterBase::ePlState;
using ePlSeqState = AppCharacterBase::ePlSeqState;
using eComboConnectType = AppCharacterBase::eComboConnectType;
using eComboEventType = AppCharacterBase::eComboEventType;
using eActionCount = AppTeamManager::eActionCount;

/// The special's start: a flash about the chest.
constexpr int EFF_SPECIAL_START = static_cast<int>(0xD6DF0352);

int Index(r0 state) {
    return static_cast<int>(state);
}

// Steps count from 1: Step(r0::attack, 3) is the value two after attack. This needs the ten states
// of a family to stay consecutive in the enum.
r0 Step(r0 first, int n) {
    return static_cast<r0>(Index(first) + n - 1);
}

} // namespace

// Finds the family by its range of ten values: the fourth smash state lies three above
// attack_smash and gives attack_smash. A state outside the six ranges gives Max, which the
// handlers replace with their ground family.
AppCharacterBase::r0 AppCharacterBase::AttackFamilyFirst(r0 state) {
    for (const r0 first : {r0::attack, r0::attack_air, r0::attack_smash, r0::attack_smash_air, r0::attack_special,
                           r0::attack_special_air}) {
        if (Index(state) >= Index(first) && Index(state) < Index(first) + 10) return first;
    }
    return r0::Max;
}

// Expects the first state of a family, not a later step; anything else gives an empty name.
std::string AppCharacterBase::AttackStepAnim(r0 first, int n) {
    switch (first) {
        case r0::attack: return AppComboChain::StepName("Attack{0}", n);
        case r0::attack_air: return AppComboChain::StepName("AttackAir{0}", n);
        case r0::attack_smash: return AppComboChain::StepName("AttackHard{0}", n);
        case r0::attack_smash_air: return AppComboChain::StepName("AttackHardAir{0}", n);
        case r0::attack_special: return AppComboChain::StepName("AttackSpec{0}", n);
        case r0::attack_special_air: return AppComboChain::StepName("AttackSpecAir{0}", n);
        default: return {};
    }
}

// Runs each frame of a step. It asks the combo event whether to connect, lets the end of the
// animation count as a connection too, and then requests the next step or leaves the attack. It
// relies on m_ri0 holding the current step number.
void AppCharacterBase::ChainStep(r0 first) {
    // A partner that rides on its leader does not move its own chain on.
    if (IsPartner_AttachType()) return;
    // The limit is asked for only by the ground normal family, and only while m_ri3 is 0.
    const bool count_limit = first == r0::attack && m_ri3 == 0;
    eComboConnectType r = CheckComboConnect(count_limit);
    const bool ended = IsEndAnim() && HasCurrentAnim("");
    // An End from the combo event outranks the end of the animation, so a chain that was told to
    // stop can't slip into its next step.
    if (r != eComboConnectType::End && ended) r = eComboConnectType::Connect_MotEnd;
    if (r == eComboConnectType::Connect && CheckPlFlag(ePlState::ReserveChgAnimPos) &&
        m_ComboEvent.EventType == eComboEventType::Landing) {
        // When the chain connects by landing, the reserved position change is dropped before the
        // next animation starts.
        OffPlFlag(ePlState::ReserveChgAnimPos);
    }

    switch (r) {
        case eComboConnectType::Connect:
        case eComboConnectType::Connect_MotEnd: {
            // Movement is blocked, so the step is kept and the question comes up again on the next
            // call.
            if (CheckPlFlag(ePlState::CancelMove)) return;
            // The end of the animation leads to the following step; a connect point may name a
            // later one but can't lead back. From step 3, a NextNum of 5 gives 5, while a NextNum
            // of 2 is raised to 4.
            const int next = r == eComboConnectType::Connect_MotEnd
                                 ? m_ri0 + 1
                                 : std::clamp(m_ComboEvent.NextNum, m_ri0 + 1, AppComboChain::STEP_LIMIT);
            // A family has ten states: a chain that would go further ends.
            if (next <= 10 && HasExistAnim(AttackStepAnim(first, next))) {
                ChgState(Step(first, next), false);
            } else if (CheckPlFlag(ePlState::OnceFloat)) {
                // A chain that left the ground at some point finishes with a landing or a fall
                // instead of going idle.
                ChgLandingOrFall(false);
            } else {
                ChgIdleOrFall(false);
            }
            break;
        }
        case eComboConnectType::End:
            // The chain is over, but its last animation still plays to the end.
            if (ended) ChgIdleOrFall(false);
            break;
        default: break;
    }
}

// Keeps an input made during the attack until the animation reaches a cancel point, then turns it
// into a jump or a step. The input may come well before the point at which it can act.
void AppCharacterBase::AttackInputCancel() {
    const int c = CheckPreInput();
    // Only the first input is kept, later ones don't replace it. At time 0 nothing is taken, so
    // the press that belongs to the start of the step isn't read as a cancel.
    if (c >= 1 && c <= 4 && m_PreInput == 0 && GetNormalizedTime(0) != 0) m_PreInput = c;
    if (m_PreInput == 0) return;
    const auto anim = GetAnimationComponent();
    // Before the cancel command is active the input stays stored for a later call.
    if (!anim || !anim->IsExistSeqCommand(eCommand::CancelTimming, std::nullopt, 0)) return;
    // A value of 1 fills the slot but starts nothing here. An input whose checks fail isn't
    // cleared, so it is tried again on the next call until the step changes.
    switch (m_PreInput) {
        case 2:
            if (IsCancelActJumpSeq()) DecideJump();
            break;
        case 3:
            // The argument of IsRequestStepOk tells the two directions apart: true for the step,
            // false for the step back.
            if (IsCancelActStepSeq() && IsRequestStepOk(true)) ChgState(r0::step, false);
            break;
        case 4:
            if (IsCancelActStepSeq() && IsRequestStepOk(false)) ChgState(r0::stepback, false);
            break;
        default: break;
    }
}

// Normal attacks: every step runs the same handler, which reads its number from the state.

void AppCharacterBase::r0_attack(r1 chg) {
    const r0 first = AttackFamilyFirst(m_r0) == r0::attack_air ? r0::attack_air : r0::attack;
    switch (chg) {
        case r1::enter: {
            // The number is the distance from the family's first state plus one: attack_air3 gives
            // 3. The range test expects both normal families to lie between attack and
            // attack_air10; a state outside gets 0.
            m_ri0 = Index(m_r0) >= Index(r0::attack) && Index(m_r0) <= Index(r0::attack_air10)
                        ? Index(m_r0) - Index(first) + 1
                        : 0;
            // Only the first ground step turns to a target and homes in on it. Later steps and air
            // attacks keep the direction they have.
            if (m_r0 == r0::attack && !CheckPlFlag(ePlState::CancelMove) && IsLeader()) {
                const int target = SwitchAtkDirection();
                const auto partner = GetPartner();
                // A partner that acts instantly rules out the homing, though the choice of target
                // above has already been made.
                const bool instant =
                    partner && (partner->IsPartner_InstantAct() || partner->IsPartner_InstantActClone());
                if (!instant && m_Param) {
                    StartHoming(target, m_Param->AtkHoming, 0.4f, m_Param->AtkHoming_EndDist, true, true, false);
                }
                // Comes after SwitchAtkDirection, so the direction applied is the one left after
                // the choice of target.
                ChangeCharacterDirection(m_CharacterDir, true);
            }
            // Drawn anew on every normal step, whereas the smash and special families draw one id
            // on their first step and keep it for the chain.
            m_ActionCount_UId = AppBattleManager::GetNextActionCountID(Index(m_r0));
            if (IsLeader()) {
                AppBattleManager::AddActionCount(
                    m_SideId, m_MemberId,
                    first == r0::attack ? eActionCount::AtkNormalAct : eActionCount::AtkNormal_AirAct);
            }
            ChgAnim(AttackStepAnim(first, m_ri0), 0, 0, true);
            // An input stored in the previous step must not cancel this one.
            m_PreInput = 0;
            break;
        }
        case r1::exec:
            // Only leaders react to cancel inputs; a partner just follows its chain.
            if (IsLeader()) AttackInputCancel();
            ChainStep(first);
            break;
        // Homing started by the first step ends with it and doesn't carry over into the next
        // state.
        case r1::exit: ClearHoming(); break;
    }
}

// Prepares the air flags, then hands over to the ground handler, which finds the air family from
// m_r0 by itself.
void AppCharacterBase::r0_attack_air(r1 chg) {
    if (chg == r1::enter) {
        m_ri3 = 1;
        // Set only when really off the ground. ChainStep reads it to choose between landing and
        // idle at the end of the chain.
        if (!IsLanding()) OnPlFlag(ePlState::OnceFloat);
    }
    r0_attack(chg);
}

// Smash attacks: the first step counts the whole chain and faces the way the fighter looks.

void AppCharacterBase::r0_attack_smash(r1 chg) {
    // Shared by ground and air; every state outside the air smash family is treated as ground.
    const r0 first = AttackFamilyFirst(m_r0) == r0::attack_smash_air ? r0::attack_smash_air : r0::attack_smash;
    switch (chg) {
        case r1::enter:
            // Later steps arrive with m_ri0 already set by their own handlers and must not reset
            // it, count again or turn.
            if (m_r0 == first) {
                m_ri0 = 1;
                if (!CheckPlFlag(ePlState::CancelMove)) ChangeCharacterDirection(m_CharacterDir, true);
                // One id for the whole chain: steps 2 to 10 leave it as it is.
                m_ActionCount_UId = AppBattleManager::GetNextActionCountID(Index(m_r0));
                if (IsLeader()) {
                    AppBattleManager::AddActionCount(
                        m_SideId, m_MemberId,
                        first == r0::attack_smash ? eActionCount::AtkHardAct : eActionCount::AtkHard_AirAct);
                }
            }
            // Runs for every step, so m_ri0 must be right by now: set above for the first step, by
            // the numbered handlers for the others.
            ChgAnim(AttackStepAnim(first, m_ri0), 0, 0, true);
            break;
        case r1::exec: ChainStep(first); break;
        case r1::exit: break;
    }
}

// The flags go first, as in r0_attack_air; the shared handler then tells the family from m_r0.
void AppCharacterBase::r0_attack_smash_air(r1 chg) {
    if (chg == r1::enter) {
        m_ri3 = 1;
        if (!IsLanding()) OnPlFlag(ePlState::OnceFloat);
    }
    r0_attack_smash(chg);
}

// Special attacks: the start shows on the HUD and is announced.

void AppCharacterBase::r0_attack_special(r1 chg) {
    const r0 first = AttackFamilyFirst(m_r0) == r0::attack_special_air ? r0::attack_special_air : r0::attack_special;
    switch (chg) {
        case r1::enter:
            // Shown and counted once per chain. The HUD call is made for any fighter that gets
            // here, while the flash, the sounds and the count are for leaders only.
            if (m_r0 == first) {
                AppBattleUIController::OnSpecialAttackActivate(m_SideId);
                if (IsLeader()) {
                    AppEffectManager::Regist_R(EFF_SPECIAL_START, GetBoneTransSpine01());
                    // Ground and air specials have their own flag. When it is set the BattleSP
                    // call is left out, but BattleSP_SE still plays.
                    const bool cinematic = first == r0::attack_special ? m_bStartBC_SP : m_bStartBC_SPAir;
                    if (!cinematic) Vexa::AudioManager::BattleSP(m_CharId, GetLocalPosition());
                    Vexa::AudioManager::BattleSP_SE(GetLocalPosition());
                    AppBattleManager::AddActionCount(
                        m_SideId, m_MemberId,
                        first == r0::attack_special ? eActionCount::AtkSpecAct : eActionCount::AtkSpec_AirAct);
                }
                m_ri0 = 1;
                if (!CheckPlFlag(ePlState::CancelMove)) ChangeCharacterDirection(m_CharacterDir, true);
                m_ActionCount_UId = AppBattleManager::GetNextActionCountID(Index(m_r0));
            }
            ChgAnim(AttackStepAnim(first, m_ri0), 0, 0, true);
            // Set on every step, not only the first, since each one starts a new animation.
            OnPlSeqFlag(ePlSeqState::ImmovableSeq);
            break;
        case r1::exec: ChainStep(first); break;
        // Gravity comes back whichever way the step is left, also when a hit breaks it off. An
        // animation that wants it cancelled has to ask again in the next step.
        case r1::exit: OffPlFlag(ePlState::CancelGravity); break;
    }
}

// Air specials differ from ground ones only in these flags and in the family that the shared
// handler derives.
void AppCharacterBase::r0_attack_special_air(r1 chg) {
    if (chg == r1::enter) {
        m_ri3 = 1;
        if (!IsLanding()) OnPlFlag(ePlState::OnceFloat);
    }
    r0_attack_special(chg);
}

// Steps 2 to 10. Normal steps read their number from the state; the others are told it.

#define VQ_NORMAL_STEP(handler, base)        \
    void AppCharacterBase::handler(r1 chg) { \
        base(chg);                           \
    }
// The number is written before the shared handler runs, and on every call, not just on enter. The
// order matters: the handler builds the animation name from m_ri0 on enter and works out the next
// step from it on exec.
#define VQ_NUMBERED_STEP(handler, n, base)   \
    void AppCharacterBase::handler(r1 chg) { \
        m_ri0 = n;                           \
        base(chg);                           \
    }

// Each state needs a handler of its own although the body is shared. Air steps go through the air
// handler, so the flags for leaving the ground are renewed on every step. Passing a wrong number
// to a numbered step would play another step's animation and continue the chain from there.
VQ_NORMAL_STEP(r0_attack2, r0_attack)
VQ_NORMAL_STEP(r0_attack3, r0_attack)
VQ_NORMAL_STEP(r0_attack4, r0_attack)
VQ_NORMAL_STEP(r0_attack5, r0_attack)
VQ_NORMAL_STEP(r0_attack6, r0_attack)
VQ_NORMAL_STEP(r0_attack7, r0_attack)
VQ_NORMAL_STEP(r0_attack8, r0_attack)
VQ_NORMAL_STEP(r0_attack9, r0_attack)
VQ_NORMAL_STEP(r0_attack10, r0_attack)
VQ_NORMAL_STEP(r0_attack_air2, r0_attack_air)
VQ_NORMAL_STEP(r0_attack_air3, r0_attack_air)
VQ_NORMAL_STEP(r0_attack_air4, r0_attack_air)
VQ_NORMAL_STEP(r0_attack_air5, r0_attack_air)
VQ_NORMAL_STEP(r0_attack_air6, r0_attack_air)
VQ_NORMAL_STEP(r0_attack_air7, r0_attack_air)
VQ_NORMAL_STEP(r0_attack_air8, r0_attack_air)
VQ_NORMAL_STEP(r0_attack_air9, r0_attack_air)
VQ_NORMAL_STEP(r0_attack_air10, r0_attack_air)
VQ_NUMBERED_STEP(r0_attack_smash2, 2, r0_attack_smash)
VQ_NUMBERED_STEP(r0_attack_smash3, 3, r0_attack_smash)
VQ_NUMBERED_STEP(r0_attack_smash4, 4, r0_attack_smash)
VQ_NUMBERED_STEP(r0_attack_smash5, 5, r0_attack_smash)
VQ_NUMBERED_STEP(r0_attack_smash6, 6, r0_attack_smash)
VQ_NUMBERED_STEP(r0_attack_smash7, 7, r0_attack_smash)
VQ_NUMBERED_STEP(r0_attack_smash8, 8, r0_attack_smash)
VQ_NUMBERED_STEP(r0_attack_smash9, 9, r0_attack_smash)
VQ_NUMBERED_STEP(r0_attack_smash10, 10, r0_attack_smash)
VQ_NUMBERED_STEP(r0_attack_smash_air2, 2, r0_attack_smash_air)
VQ_NUMBERED_STEP(r0_attack_smash_air3, 3, r0_attack_smash_air)
VQ_NUMBERED_STEP(r0_attack_smash_air4, 4, r0_attack_smash_air)
VQ_NUMBERED_STEP(r0_attack_smash_air5, 5, r0_attack_smash_air)
VQ_NUMBERED_STEP(r0_attack_smash_air6, 6, r0_attack_smash_air)
VQ_NUMBERED_STEP(r0_attack_smash_air7, 7, r0_attack_smash_air)
VQ_NUMBERED_STEP(r0_attack_smash_air8, 8, r0_attack_smash_air)
VQ_NUMBERED_STEP(r0_attack_smash_air9, 9, r0_attack_smash_air)
VQ_NUMBERED_STEP(r0_attack_smash_air10, 10, r0_attack_smash_air)
VQ_NUMBERED_STEP(r0_attack_special2, 2, r0_attack_special)
VQ_NUMBERED_STEP(r0_attack_special3, 3, r0_attack_special)
VQ_NUMBERED_STEP(r0_attack_special4, 4, r0_attack_special)
VQ_NUMBERED_STEP(r0_attack_special5, 5, r0_attack_special)
VQ_NUMBERED_STEP(r0_attack_special6, 6, r0_attack_special)
VQ_NUMBERED_STEP(r0_attack_special7, 7, r0_attack_special)
VQ_NUMBERED_STEP(r0_attack_special8, 8, r0_attack_special)
VQ_NUMBERED_STEP(r0_attack_special9, 9, r0_attack_special)
VQ_NUMBERED_STEP(r0_attack_special10, 10, r0_attack_special)
VQ_NUMBERED_STEP(r0_attack_special_air2, 2, r0_attack_special_air)
VQ_NUMBERED_STEP(r0_attack_special_air3, 3, r0_attack_special_air)
VQ_NUMBERED_STEP(r0_attack_special_air4, 4, r0_attack_special_air)
VQ_NUMBERED_STEP(r0_attack_special_air5, 5, r0_attack_special_air)
VQ_NUMBERED_STEP(r0_attack_special_air6, 6, r0_attack_special_air)
VQ_NUMBERED_STEP(r0_attack_special_air7, 7, r0_attack_special_air)
VQ_NUMBERED_STEP(r0_attack_special_air8, 8, r0_attack_special_air)
VQ_NUMBERED_STEP(r0_attack_special_air9, 9, r0_attack_special_air)
VQ_NUMBERED_STEP(r0_attack_special_air10, 10, r0_attack_special_air)

#undef VQ_NORMAL_STEP
#undef VQ_NUMBERED_STEP
