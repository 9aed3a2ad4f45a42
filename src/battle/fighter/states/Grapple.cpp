// The grab special of a grappler: a dash that catches the nearest opponent in reach, lifts it, throws it and slams
// it, while the victim plays the grabber's clips in its held motion. Then the grapple chain of a grab hit box.

#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/team/AppPlayer.h"
#include "effects/AppEffectManager.h"
#include "framework/vqSpeedRate.h"
#include "sound/AudioManager.h"

namespace {

using r0 = AppCharacterBase::r0;
using r1 = AppCharacterBase::r1;
using ePlState = AppCharacterBase::ePlState;
using ePlSeqState = AppCharacterBase::ePlSeqState;
using eComboConnectType = AppCharacterBase::eComboConnectType;

constexpr int EFF_SPECIAL_START = static_cast<int>(0xD6DF0352);

/// Seconds to find a victim, and to have the catch and then the hold confirmed.
constexpr float DASH_TIME = 2.0f;
constexpr float CONFIRM_TIME = 0.5f;
/// How near a victim must be to be caught.
constexpr float CATCH_RANGE = 1.5f;
/// How long a held victim stays held without a word from its grabber.
constexpr float HOLD_TIME = 0.5f;
/// The phase of a grab that has nothing left to do.
constexpr int PHASE_DONE = 99;

float PlayerFrameTime() {
    return vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Player);
}

bool IsNetBattle() {
    return AppBattleNetworkManager::IsActiveNet();
}

// A victim that is out of the game or out of the ring cannot be carried further. The wait for
// confirmation, the throw and the slam each ask this and let go when it is true.
bool IsHeldOut(const AppCharacterBase& victim) {
    return victim.IsGameOver() || victim.IsRingOut();
}

/// The victim's held motion ends: it falls or stands again.
void ReleaseVictim(AppCharacterBase& victim) {
    // The throw sets these two flags on its victim again in each frame of the hold, so they have
    // to go before the victim picks between idle and fall.
    victim.OffPlFlag(ePlState::CancelGravity);
    victim.OffPlFlag(ePlState::CancelLanding);
    victim.ClearComboEvent();
    victim.ChgIdleOrFall(true);
}

// Both values must be external_mot. A victim whose current state and GetChgState() differ is
// already on its way in or out of the hold, and the slam leaves it to that change instead of
// forcing idle or fall on it.
bool IsHeldNow(const AppCharacterBase& victim) {
    return victim.GetCurState() == r0::external_mot && victim.GetChgState() == r0::external_mot;
}

} // namespace

// A negative id means nobody is held. The result is also null when that player is not active or
// has no character, so callers test it each time. The victim is looked up afresh on each call and
// no pointer is kept between frames.
std::shared_ptr<AppCharacterBase> AppCharacterBase::GetGrappleVictim() const {
    if (m_GrappleDeffenceId < 0) return nullptr;
    const auto player = AppBattleManager::GetActivePlayer(m_GrappleDeffenceId);
    return player ? player->GetCharacter() : nullptr;
}

// The victim is found through m_GrappleDeffenceId, so its part must come before the ids are reset
// at the end. With with_victim false the victim's own ids stay as they are. The victim's state is
// not changed in either case; a caller that wants it on its feet at once must ask for that itself.
void AppCharacterBase::ReleaseGrab(bool with_victim) {
    if (with_victim) {
        if (const auto victim = GetGrappleVictim()) {
            victim->SetGrappleAttackId(-1);
            victim->SetGrappleDeffenceId(-1);
            victim->ClearComboEvent();
        }
    }
    ChgIdleOrFall(false);
    m_GrappleAttackId = -1;
    m_GrappleDeffenceId = -1;
    OffPlFlag(ePlState::CancelGravity);
    OffPlFlag(ePlState::CancelLanding);
}

// Copies clip n and its sequence from the grabber into the slot the victim plays from. For n = 2,
// the grabber's "AttackSpecDamage2" goes into the victim's "AttackSpecDamageReplace2". It has to
// run before the victim's ChgAnim on that slot. Without both animation components nothing is
// replaced.
void AppCharacterBase::PutVictimClip(AppCharacterBase& victim, int n) const {
    const auto own = GetAnimationComponent();
    const auto theirs = victim.GetAnimationComponent();
    if (!own || !theirs) return;
    const std::string clip = "AttackSpecDamage" + std::to_string(n);
    theirs->ReplaceAnimationFromKey("AttackSpecDamageReplace" + std::to_string(n), own->GetAnimation(clip),
                                    own->GetSequence(clip));
}

// The counter in m_ri0 names the next clip. With base "GrappleA_Attack" and m_ri0 at 1, it becomes
// 2 and "GrappleA_Attack2" plays. The first number without a clip ends the chain, so its length is
// set by the animations a character has.
void AppCharacterBase::NextGrappleStep(std::string_view base) {
    ClearComboEvent();
    m_ri0 += 1;
    const std::string next = std::string(base) + std::to_string(m_ri0);
    if (HasExistAnim(next)) {
        ChgAnim(next, 0, 0, true);
    } else {
        ChgIdleOrFall(false);
    }
}

// The dash state sets up its phase on enter and leaves the work of each frame to GrabDash. m_ri2
// is the phase: -1 first frame, 0 dashing, 1 catch clip, 2 waiting for the victim to be confirmed,
// 3 waiting for its held motion in a net battle, PHASE_DONE finished. m_rf0 is one countdown
// reused by phases 0, 2 and 3.
void AppCharacterBase::r0_attack_special_zub00_1(r1 chg) {
    switch (chg) {
        case r1::enter:
            m_ri0 = 1;
            m_ri2 = -1;
            if (IsLeader()) {
                AppEffectManager::Regist_R(EFF_SPECIAL_START, GetBoneTransSpine01());
                AppBattleManager::AddActionCount(m_SideId, m_MemberId, AppTeamManager::eActionCount::AtkSpecAct);
            }
            if (!m_bStartBC_SP) Vexa::AudioManager::BattleSP(m_CharId, GetLocalPosition());
            Vexa::AudioManager::BattleSP_SE(GetLocalPosition());
            ChgAnim("AttackSpec1", 0, 0, true);
            m_rf0 = DASH_TIME;
            if (!CheckPlFlag(ePlState::CancelMove)) ChangeCharacterDirection(m_CharacterDir, true);
            OnPlSeqFlag(ePlSeqState::ImmovableSeq);
            break;
        case r1::exec:
            ResetMovement_Zub();
            CheckComboConnect(false);
            // The victim's own client hears of the catch at once, but sees the throw start only when the grabber's
            // frames arrive, a catch animation and a round trip later: on a slow line, longer than a hold lasts. So
            // the grabber, as the other clients replay it, keeps its victim held from the catch on, as it does
            // through the throw. The client that decides the grab has no such gap.
            if (IsNetBattle() && AppBattleManager::GetControlTeamIndex() != m_SideId) KeepVictimHeld();
            GrabDash();
            break;
        // The grapple ids are left set on exit, because the throw that follows finds its victim
        // through them.
        case r1::exit:
            OffPlFlag(ePlState::CancelGravity);
            OffPlFlag(ePlState::CancelLanding);
            break;
    }
}

// Runs one phase per call. A timeout in phase 0, 2 or 3 only raises miss, and the change to the
// miss ending is made once, after the switch.
void AppCharacterBase::GrabDash() {
    const bool controlling = AppBattleManager::GetControlTeamIndex() == m_SideId;
    bool miss = false;
    switch (m_ri2) {
        case -1: m_ri2 = 0; break;
        case 0: {
            const float yaw = GetWorldEulerAngles().y;
            const float speed = 0.5f * CalculateMoveSpeed();
            // The side comes from the model's yaw: 270 or -90 gives a positive x, 90 a negative
            // one. The dash runs at half of the normal move speed and keeps the y and z already in
            // m_vMove.
            SetMove(yaw < 0 || yaw > 180 ? speed : -speed, m_vMove.y, m_vMove.z);
            // The time is checked before the search, so the frame that uses up the 2 seconds ends
            // in a miss even with a victim in reach.
            m_rf0 -= PlayerFrameTime();
            if (m_rf0 <= 0) {
                miss = true;
                break;
            }
            const std::shared_ptr<AppPlayer> caught = GetNearGrappleTargetPlayer(CATCH_RANGE);
            if (!caught || !caught->GetCharacter()) break;
            AppCharacterBase& victim = *caught->GetCharacter();
            m_GrappleAttackId = m_SideId;
            m_GrappleDeffenceId = caught->GetTeamIndex();
            if (IsNetBattle() && controlling) {
                // The victim's client decides whether it is caught.
                victim.SetGrappleAttackId(-1);
                victim.SetGrappleDeffenceId(-1);
                SendGrappleReq(m_SideId, m_GrappleDeffenceId);
            } else {
                // Here the victim is marked directly. Only an offline battle also puts it into the
                // held motion at this point; in a net battle its state is left alone.
                victim.SetGrappleAttackId(m_GrappleAttackId);
                victim.SetGrappleDeffenceId(m_GrappleDeffenceId);
                if (!IsNetBattle()) victim.ChgState(r0::external_mot, false);
            }
            ChgAnim("AttackSpec2", 0, 0, true);
            m_ri2 = 1;
            break;
        }
        case 1:
            // The confirmation time starts after the catch clip, so the clip's length does not eat
            // into the 0.5 seconds.
            if (IsAnimEnded()) {
                m_rf0 = CONFIRM_TIME;
                m_ri2 = 2;
            }
            break;
        case 2: {
            m_rf0 -= PlayerFrameTime();
            if (m_rf0 <= 0) {
                miss = true;
                break;
            }
            if (m_GrappleDeffenceId < 0) break;
            const std::shared_ptr<AppCharacterBase> victim = GetGrappleVictim();
            if (!victim || IsHeldOut(*victim)) {
                ReleaseGrab(false);
                break;
            }
            // In a net battle the grabber's client reset this id to -1 when it sent the request,
            // so -1 means no answer yet and the wait goes on until the countdown ends. Offline the
            // id was set at the catch and this passes at once.
            if (victim->GetGrappleAttackId() == -1) break;
            if (IsNetBattle()) {
                // The deciding client announces the throw and gives the victim a new 0.5 seconds
                // to enter its held motion. Other clients stop in PHASE_DONE and do not start the
                // throw from here.
                if (controlling) {
                    SendGrappleStart(m_SideId, m_GrappleDeffenceId);
                    m_rf0 = CONFIRM_TIME;
                    m_ri2 = 3;
                } else {
                    m_ri2 = PHASE_DONE;
                }
            } else {
                victim->ChgState(r0::external_mot, false);
                ChgState(r0::attack_special_zub00_2, false);
                m_ri2 = PHASE_DONE;
            }
            break;
        }
        case 3: {
            m_rf0 -= PlayerFrameTime();
            if (m_rf0 <= 0) {
                miss = true;
                break;
            }
            const std::shared_ptr<AppCharacterBase> victim = GetGrappleVictim();
            // The throw must not begin before the victim is in its held motion, because the throw
            // lets go in any exec frame where IsExtMot() is false.
            if (victim && victim->IsExtMot()) {
                ChgState(r0::attack_special_zub00_2, false);
                m_ri2 = PHASE_DONE;
            }
            break;
        }
        default: break;
    }
    // PHASE_DONE makes a further call do nothing, so the miss is not asked for twice.
    if (miss) {
        ChgState(r0::attack_special_zub00_4, false);
        m_ri2 = PHASE_DONE;
    }
}

// Both ids must name this very pair. If side 0 grabs team 1, the victim must carry attack id 0 and
// defence id 1; a victim that another grabber has taken since then is not kept held by this one.
void AppCharacterBase::KeepVictimHeld() const {
    const std::shared_ptr<AppCharacterBase> victim = GetGrappleVictim();
    if (victim && victim->IsExtMot() && victim->GetGrappleAttackId() == m_SideId &&
        victim->GetGrappleDeffenceId() == m_GrappleDeffenceId) {
        victim->SetExternalMotTime(HOLD_TIME);
    }
}

// The throw has two working phases in m_ri2: 0 plays the lift, 1 is the toss until the grabber
// comes down, and 2 marks that the slam was asked for. The victim is needed in each call, so
// losing it ends the grab before any phase runs.
void AppCharacterBase::r0_attack_special_zub00_2(r1 chg) {
    const std::shared_ptr<AppCharacterBase> victim = GetGrappleVictim();
    if (!victim) {
        ReleaseGrab(false);
        OnPlSeqFlag(ePlSeqState::ImmovableSeq);
        return;
    }
    switch (chg) {
        case r1::enter:
            m_ri0 = 1;
            m_ri2 = 0;
            // Both clips go in now, because the step from lift to toss happens inside exec with no
            // second enter.
            PutVictimClip(*victim, 1);
            PutVictimClip(*victim, 2);
            ChgAnim("AttackSpecSuccess1", 0, 0, true);
            victim->SetHitStop(0);
            victim->ChgAnim("AttackSpecDamageReplace1", 0, 0, true);
            // The height at the start is what the toss later measures its way down against.
            m_SpAtkStartPos = GetTransform() ? GetTransform()->GetPosition() : GetLocalPosition();
            OnPlFlag(ePlState::CancelGravity);
            OnPlFlag(ePlState::CancelLanding);
            m_fGravity = 0;
            m_vDmgMove = m_vHoming = m_vGravity = Vector3::ZERO;
            ResetMovement_Zub();
            victim->ResetMovement_Zub();
            break;
        case r1::exec: {
            ResetMovement_Zub();
            victim->ResetMovement_Zub();
            if (IsHeldOut(*victim) || !victim->IsExtMot()) {
                ReleaseGrab(true);
                return;
            }
            // From the toss on, the deciding client checks that the victim still names this grab.
            // ReleaseGrab does not change the victim's state, so the victim is sent to idle or
            // fall right after it.
            if (IsNetBattle() && AppBattleManager::GetControlTeamIndex() == m_SideId && m_ri2 >= 1 &&
                (victim->GetGrappleAttackId() != m_SideId || victim->GetGrappleDeffenceId() != m_GrappleDeffenceId)) {
                ReleaseGrab(true);
                victim->ChgIdleOrFall(true);
                return;
            }
            if (m_ri2 == 0) {
                if (IsAnimEnded()) {
                    ChgAnim("AttackSpecSuccess2", 0, 0, true);
                    victim->SetHitStop(0);
                    victim->ChgAnim("AttackSpecDamageReplace2", 0, 0, true);
                    // Gravity comes back for the toss, but landing stays cancelled so that the
                    // grabber does not count as landed while it is still leaving the ground.
                    OffPlFlag(ePlState::CancelGravity);
                    OnPlFlag(ePlState::CancelLanding);
                    m_ri2 = 1;
                }
                victim->OffPlFlag(ePlState::Landing);
                victim->OffPlFlag(ePlState::LandingBegin);
            } else if (m_ri2 == 1) {
                const float height = GetTransform() ? GetTransform()->GetPosition().y : GetLocalPosition().y;
                // With a start height of 2, landing is allowed again at a height of 7 or less.
                // Until IsLanding() is true, each such frame takes the landing cancel off.
                if (height <= m_SpAtkStartPos.y + 5.0f) {
                    if (IsLanding()) {
                        // Only the grabber's own client slams. Another client's replay follows frames that come late,
                        // stands on the ground before they show the toss, and would slam at once; the next frame
                        // takes it back to the toss, and that lets go of the victim before the slam ever hits.
                        if (!IsNetBattle() || AppBattleManager::GetControlTeamIndex() == m_SideId) {
                            ChgState(r0::attack_special_zub00_3, false);
                            m_ri2 = 2;
                        }
                    } else {
                        OffPlFlag(ePlState::CancelLanding);
                    }
                }
            }
            // The phase is already 2 in the frame that asks for the slam, so the flags are not put
            // back on the victim then.
            if (m_ri2 <= 1) {
                victim->OnPlFlag(ePlState::CancelGravity);
                victim->OnPlFlag(ePlState::CancelLanding);
                OnPlFlag(ePlState::SetGrappleTgtPos);
            }
            // This also runs in the frame that asks for the slam, so the victim goes into it with
            // a full 0.5 seconds of hold.
            victim->SetExternalMotTime(HOLD_TIME);
            break;
        }
        case r1::exit:
            OffPlFlag(ePlState::CancelGravity);
            OffPlFlag(ePlState::CancelLanding);
            break;
    }
}

void AppCharacterBase::r0_attack_special_zub00_3(r1 chg) {
    const std::shared_ptr<AppCharacterBase> victim = GetGrappleVictim();
    if (!victim) {
        ReleaseGrab(false);
        return;
    }
    switch (chg) {
        case r1::enter:
            m_ri0 = 1;
            m_ri2 = 0;
            PutVictimClip(*victim, 3);
            ChgAnim("AttackSpecSuccess3", 0, 0, true);
            // The victim's invincibility from the throw must be off before the slam clip starts,
            // or the slam could not hurt it.
            victim->OffPlSeqFlag(ePlSeqState::InvincibleSeq);
            victim->ChgAnim("AttackSpecDamageReplace3", 0, 0, true);
            AppBattleManager::AddActionCount(m_SideId, m_MemberId, AppTeamManager::eActionCount::AtkSpecHit);
            OffPlFlag(ePlState::CancelGravity);
            OffPlFlag(ePlState::CancelLanding);
            OnPlSeqFlag(ePlSeqState::ImmovableSeq);
            break;
        case r1::exec:
            if (IsHeldOut(*victim)) {
                ReleaseGrab(true);
                return;
            }
            if (IsNetBattle() && AppBattleManager::GetControlTeamIndex() == m_SideId &&
                (victim->GetGrappleAttackId() != m_SideId || victim->GetGrappleDeffenceId() != m_GrappleDeffenceId)) {
                ReleaseGrab(false);
                return;
            }
            // The phase lets the release run once. The victim is sent to idle or fall only if it
            // is still held.
            if (m_ri2 == 0 && IsAnimEnded()) {
                ClearComboEvent();
                ChgIdleOrFall(false);
                victim->SetGrappleAttackId(-1);
                victim->SetGrappleDeffenceId(-1);
                if (IsHeldNow(*victim)) ReleaseVictim(*victim);
                m_ri2 = PHASE_DONE;
            }
            break;
        // A slam cut short never reaches the release at the end of its clip, so exit frees the
        // victim as well and clears the ids on both sides.
        case r1::exit:
            victim->SetGrappleAttackId(-1);
            victim->SetGrappleDeffenceId(-1);
            m_GrappleAttackId = -1;
            m_GrappleDeffenceId = -1;
            OffPlFlag(ePlState::CancelGravity);
            OffPlFlag(ePlState::CancelLanding);
            if (IsHeldNow(*victim)) ReleaseVictim(*victim);
            break;
    }
}

void AppCharacterBase::r0_attack_special_zub00_4(r1 chg) {
    switch (chg) {
        case r1::enter:
            ChgAnim("AttackSpecEnd1", 0, 0, true);
            m_GrappleAttackId = -1;
            m_GrappleDeffenceId = -1;
            OffPlFlag(ePlState::CancelGravity);
            OffPlFlag(ePlState::CancelLanding);
            OnPlSeqFlag(ePlSeqState::ImmovableSeq);
            break;
        case r1::exec:
            if (IsAnimEnded()) {
                ChgIdleOrFall(false);
                const std::shared_ptr<AppBattleTime> time = AppBattleManager::GetTimeManager();
                // A battle without a time limit or without a time manager counts as still running.
                // Once the clock has ended, no score is added.
                if (AppBattleManager::IsTimeInfinity() || !time || !time->IsEnd()) {
                    AppBattleManager::AddScore(m_SideId, AppBattleScore::eId::KIME_POSE, 1.0f);
                }
            }
            break;
        case r1::exit: break;
    }
}

// A chain of clips inside one state. It goes on only while the victim carries both ids of this
// grab. A connect is tested before the end of the clip, so one that comes in the last frame still
// leads to the next step.
void AppCharacterBase::r0_attack_grapple(r1 chg) {
    switch (chg) {
        case r1::enter:
            m_ri0 = 1;
            ChgAnim("GrappleA_Attack1", 0, 0, true);
            // Steps change the clip and not the state, so gravity stays cancelled through the
            // whole chain until exit.
            OnPlFlag(ePlState::CancelGravity);
            m_fGravity = 0;
            m_vDmgMove = m_vHoming = m_vGravity = Vector3::ZERO;
            break;
        case r1::exec: {
            const std::shared_ptr<AppCharacterBase> victim = GetGrappleVictim();
            const bool holds = victim && victim->GetGrappleAttackId() == m_SideId &&
                               victim->GetGrappleDeffenceId() == m_GrappleDeffenceId;
            if (!holds) {
                ChgIdleOrFall(false);
            } else if (CheckComboConnect(false) == eComboConnectType::Connect) {
                NextGrappleStep("GrappleA_Attack");
            } else if (IsAnimEnded()) {
                ChgIdleOrFall(false);
            }
            break;
        }
        case r1::exit:
            m_GrappleAttackId = -1;
            m_GrappleDeffenceId = -1;
            OffPlFlag(ePlState::CancelGravity);
            break;
    }
}
