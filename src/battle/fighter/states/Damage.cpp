// The damage and down states: how a fighter plays out a hit that the damage check chose, lies down and gets up, and
// the hit effects and blow trails that go with it.

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/camera/AppBattleCamera.h"
#include "battle/core/AppBattleConstantParam.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/team/AppPlayer.h"
#include "effects/AppEffectManager.h"
#include "engine/Clock.h"
#include "framework/vqSpeedRate.h"
#include "sound/AudioManager.h"

namespace {

using r0 = AppCharacterBase::r0;
using r1 = AppCharacterBase::r1;
using ePlState = AppCharacterBase::ePlState;
using eEffectTable = AppCharacterBase::eEffectTable;
using eBlowLevel = AppCharacterBase::eBlowLevel;
using eComboConnectType = AppCharacterBase::eComboConnectType;

// EFF_BLOW00 fills the BlowLv3 slot and EFF_BLOW01 the BlowLv2 slot, so the number in the name is
// not the trail's level.
constexpr int EFF_BLOW01 = 1341290633;
constexpr int EFF_BLOW00 = 2017098682;
constexpr int EFF_SHOCK00 = 1709430273;
constexpr int EFF_SHOCK01 = -2037354524;

/// Queued hit effects older than this many frames are dropped unseen.
constexpr int HIT_EFFECT_FRAMES = 30;
/// A trail at or below this alpha has faded.
constexpr float FADED_ALPHA = 0.05f;

// Time comes from the Player speed rate, so the lying-down timer and the drop limit in
// BlowAwayState follow changes to that rate.
float PlayerFrameTime() {
    return vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Player);
}

// Falls back to default-built values while the manager has none, so callers need no null check.
// Read the reference and let it go; the function's own handle to the manager's object ends on
// return.
const AppBattleConstantParam& Constants() {
    static const AppBattleConstantParam defaults;
    const auto constants = AppBattleManager::GetConstantParam();
    return constants ? *constants : defaults;
}

/// The turn of the level 2 trail: along the flight, lying flat.
Quaternion TrailTurn(Vector3 f) {
    // The length test avoids dividing by zero, and the clamp keeps rounding from pushing the ratio
    // outside acos's domain, which would give NaN. The angle is measured from +X in degrees: f =
    // (1, 1, 0) gives 45, (0, 1, 0) gives 90 and (-1, 0, 0) gives 180.
    const float length = f.Length();
    const float pitch = length > 0 ? std::acos(std::clamp(f.x / length, -1.0f, 1.0f)) * 57.29578f : 0;
    return Quaternion::FromEuler({pitch, -90, 0});
}

} // namespace

// Hit effects

bool AppCharacterBase::CreateHitEffect(std::vector<stHitEffData>& hit_Eff_data) {
    const Vector3 origin = GetTransform() ? GetTransform()->GetPosition() : GetLocalPosition();
    bool shown = false;
    const int now = Clock::GetFrameCount();
    for (const stHitEffData& entry : hit_Eff_data) {
        // The limit itself still passes: an entry queued on frame 100 is shown up to frame 130 and
        // skipped from 131 on.
        if (now - entry.frame > HIT_EFFECT_FRAMES) continue;
        // A zero direction has no look rotation, so it falls back to identity. The half turn in q
        // then points the effect back against the entry's direction.
        const Quaternion facing = entry.dir.Length() > 0 ? Quaternion::LookRotation(entry.dir) : Quaternion::IDENTITY;
        const Quaternion q = facing * Quaternion::AngleAxis(180, Vector3::UP);
        // A bone entry is registered on the spine with a zero offset, so entry.pos and q play no
        // part in placing its effect. The other entries are offset from the fighter's origin.
        if (entry.bone) {
            AppEffectManager::Regist_R_P_A_S(entry.eff_id, GetBoneTransSpine01(), Vector3::ZERO, entry.dir, entry.scl);
        } else {
            AppEffectManager::Regist_P_Q_S(entry.eff_id, origin + entry.pos, q, entry.scl);
        }
        if (entry.se_str.empty()) {
            Vexa::AudioManager::BattleSPDamage(entry.pos);
        } else {
            Vexa::AudioManager::PlaySEAtSequence(entry.se_str, entry.pos);
        }
        shown = true;
    }
    // Expired entries go along with the shown ones, so a second call in the same frame shows
    // nothing unless new hits were queued. The result is true only if at least one entry was
    // recent enough, which SetupLateHitEffect uses to decide whether to try again.
    hit_Eff_data.clear();
    return shown;
}

// Blow trails

void AppCharacterBase::CreateBlowEffect(eBlowLevel level, float speed) {
    // Old trails go first, so a slot is not filled over a live handle. This also clears
    // ReserveBlowEff, even when there is no effect table and the function stops right after.
    DeleteBlowEffect();
    if (!m_EffectTable) return;
    m_bBlowedEff = false;
    const Ref<SceneObject> spine = GetBoneTransSpine00();
    const Vector3 pos = spine ? spine->GetTransform()->GetPosition() : GetLocalPosition();
    // Without any knock-back the trail takes its direction from where the fighter faces, as a zero
    // vector would give no direction. Depth is then dropped, so trails turn only within the XY
    // plane.
    const Vector3 d = m_vNockBackPower == Vector3::ZERO ? GetPlFront() : m_vNockBackPower;
    const Vector3 f{d.x, d.y, 0};
    const AppBattleConstantParam& c = Constants();
    // Level and speed must both qualify. A High blow that is too slow for the level 3 limit drops
    // to the next test and can still get the level 2 trail alone, while a Mid blow never gets more
    // than that, however fast. The top tier registers both trails and is the only one to set
    // m_bBlowedEff.
    if (level >= eBlowLevel::High && speed >= c.blow_effect_lv3_speed) {
        RegistEffectTable(
            eEffectTable::BlowLv3,
            AppEffectManager::Regist_P_Q_S(EFF_BLOW00, pos, Quaternion::LookRotation(-f), Vector3::ONE).GetID());
        RegistEffectTable(eEffectTable::BlowLv2,
                          AppEffectManager::Regist_P_Q_S(EFF_BLOW01, pos, TrailTurn(f), Vector3::ONE).GetID());
        m_bBlowedEff = true;
    } else if (level >= eBlowLevel::Mid && speed >= c.blow_effect_lv2_speed) {
        RegistEffectTable(eEffectTable::BlowLv2,
                          AppEffectManager::Regist_P_Q_S(EFF_BLOW01, pos, TrailTurn(f), Vector3::ONE).GetID());
    }
}

// Runs after creation to keep the trails on the spine and turned along the latest movement. The
// two trails end together: as soon as either has faded, both are removed.
void AppCharacterBase::UpdateBlowEffect() {
    if (CheckRemoveBlowEffect(eEffectTable::BlowLv2) || CheckRemoveBlowEffect(eEffectTable::BlowLv3)) {
        DeleteBlowEffect();
    }
    if (!m_EffectTable) return;
    const Vector3 d = m_PrevMove == Vector3::ZERO ? GetPlFront() : m_PrevMove;
    const Vector3 f{d.x, d.y, 0};
    const Ref<SceneObject> spine = GetBoneTransSpine00();
    const Vector3 pos = spine ? spine->GetTransform()->GetPosition() : GetLocalPosition();
    if (IsRegistEff(eEffectTable::BlowLv3)) {
        const AppEffectHandle handle((*m_EffectTable)[static_cast<int>(eEffectTable::BlowLv3)]);
        AppEffectManager::SetLocalPosition(handle, pos);
        AppEffectManager::SetLocalQuaternion(handle, Quaternion::LookRotation(-f));
    }
    if (IsRegistEff(eEffectTable::BlowLv2)) {
        const AppEffectHandle handle((*m_EffectTable)[static_cast<int>(eEffectTable::BlowLv2)]);
        const Quaternion q = AppEffectManager::GetLocalQuaternion(handle);
        // Close to level flight the trail keeps its present turn; otherwise it closes a fifth of
        // the gap on each call, so after three calls toward a fixed target roughly half (0.8
        // cubed, 0.51) remains. The level 3 trail above has no such easing and turns at once.
        const Quaternion target = std::abs(f.y) >= 0.1f ? TrailTurn(f) : q;
        AppEffectManager::SetLocalPosition(handle, pos);
        AppEffectManager::SetLocalQuaternion(handle, Lerp(q, target, 0.2f));
    }
}

void AppCharacterBase::StartFadeBlowEffect() {
    if (!m_EffectTable) return;
    for (const eEffectTable slot : {eEffectTable::BlowLv2, eEffectTable::BlowLv3}) {
        if (!IsRegistEff(slot)) continue;
        const AppEffectHandle handle((*m_EffectTable)[static_cast<int>(slot)]);
        // BlowAwayState may call this on every frame of the fall. Only a trail still at full alpha
        // starts to fade, so repeated calls do not restart a fade already under way.
        if (AppEffectManager::GetAlpha(handle) == 1.0f) AppEffectManager::FadeOut(handle, 0.2f, 1.0f, 0.0f);
    }
}

// The reservation is dropped with the trails, so code that wants a new trail must set
// ReserveBlowEff after this call, not before it.
void AppCharacterBase::DeleteBlowEffect() {
    RemoveEffectTable(eEffectTable::BlowLv2, 0, true);
    RemoveEffectTable(eEffectTable::BlowLv3, 0, true);
    OffPlFlag(ePlState::ReserveBlowEff);
}

// An empty slot answers false, so a fighter with only the level 2 trail does not lose it because
// level 3 was never made. The slot test also has to come before the table is read.
bool AppCharacterBase::CheckRemoveBlowEffect(eEffectTable type) const {
    if (!IsRegistEff(type)) return false;
    return AppEffectManager::GetAlpha(AppEffectHandle((*m_EffectTable)[static_cast<int>(type)])) <= FADED_ALPHA;
}

bool AppCharacterBase::IsBlowEffectAction(r0 _r0) {
    return _r0 == r0::damage_blow || _r0 == r0::damage_blowdown || _r0 == r0::damage_blowrise;
}

// The late hit effect of a fighter that another client drives: its own damage check may have queued nothing, so
// the wider search sphere looks for the hit.

void AppCharacterBase::SetupLateHitEffect() {
    if (IsPartner_AttachType()) return;
    // Shows what is already queued; only if nothing was shown and a search primitive exists is one
    // later attempt armed for StepLateHitEffect.
    if (!CreateHitEffect(m_HitEffectList) && m_SearchPrim) m_bSearchDmgEff = true;
}

void AppCharacterBase::StepLateHitEffect() {
    // The wait is over once m_ri3 is below zero: starting from 2, three calls pass and the fourth
    // creates the effect. The flag is cleared whether or not anything was shown, so there is a
    // single retry. The counter goes down on every call, armed or not.
    if (m_bSearchDmgEff && m_ri3 < 0) {
        CreateHitEffect(m_HitEffectList);
        m_bSearchDmgEff = false;
    }
    m_ri3 -= 1;
}

bool AppCharacterBase::IsAnimEnded() const {
    return IsEndAnim() && HasCurrentAnim("");
}

// Hit reactions

void AppCharacterBase::r0_damage(r1 chg) {
    switch (chg) {
        case r1::enter: {
            ChangeCharacterDirection(m_RequestDmgDir, true);
            bool grounded = IsLanding();
            // A fighter off the floor but not rising still gets the ground reaction, unless
            // CancelLanding is set.
            if (!grounded) grounded = !CheckPlFlag(ePlState::CancelLanding) && m_PrevMove.y <= 0;
            // Two variants take turns, so that a repeated hit restarts visibly.
            const char* a = grounded ? "DamageSmallA" : "DamageSmallA_Air";
            const char* b = grounded ? "DamageSmallB" : "DamageSmallB_Air";
            // The facing decides which variant leads. With x at or above zero, repeated hits play
            // B, A, B; with x below zero they play A, B, A.
            const char* first = m_CharacterDir.x < 0 ? a : b;
            const char* second = m_CharacterDir.x < 0 ? b : a;
            ChgAnim(HasCurrentAnim(first) ? second : first, 0.05f, IsHitStopNow() ? 0.1f : 0, true);
            if (!IsPartner_AttachType()) CreateHitEffect(m_HitEffectList);
            m_ri0 = 0;
            break;
        }
        case r1::exec:
            // While CancelMove is set, the end of the clip does not leave the state.
            if (IsAnimEnded() && !CheckPlFlag(ePlState::CancelMove)) ChgIdleOrFall(false);
            if (!IsLanding()) m_ri0 = 1;
            break;
        case r1::exit: m_bDmgFloating = false; break;
    }
}

void AppCharacterBase::r0_damage_blow(r1 chg) {
    switch (chg) {
        case r1::enter:
            ChangeCharacterDirection(m_RequestDmgDir, true);
            ChgAnim("KnockBack", 0, IsHitStopNow() ? 0.02f : 0, true);
            if (!IsPartner_AttachType()) {
                SetupLateHitEffect();
                // The trail is only reserved here, not created. An attached partner gets neither
                // hit effect nor trail of its own.
                OnPlFlag(ePlState::ReserveBlowEff);
            }
            m_ri0 = 0;
            break;
        case r1::exec:
            StepLateHitEffect();
            if (IsEndAnim() && !CheckPlFlag(ePlState::CancelMove)) {
                ChgLandingOrFall(false);
                m_ri0 += 1;
            }
            if (!IsLanding()) m_ri0 = 1;
            break;
        case r1::exit: m_bDmgFloating = false; break;
    }
}

// Shared by both blow-away states, which differ in the clip prefix and in how the top of the
// flight is found. m_ri0 is the step: 0 start clip, 1 loop, 2 end clip, 3 downfall requested.
void AppCharacterBase::BlowAwayState(r1 chg, bool upper) {
    const std::string prefix = upper ? "DamageBlowUpper" : "DamageBlow";
    switch (chg) {
        case r1::enter:
            ChangeCharacterDirection(m_RequestDmgDir, true);
            ChgAnim(prefix + "_st", 0, IsHitStopNow() ? 0.02f : 0, true);
            if (!IsPartner_AttachType()) {
                SetupLateHitEffect();
                OnPlFlag(ePlState::ReserveBlowEff);
                // Fall speed gathered before the hit is cleared, so that it does not eat into the
                // launch.
                m_vGravity = Vector3::ZERO;
            }
            m_ri0 = 0;
            break;
        case r1::exec: {
            const bool driven = CheckPlFlag(ePlState::CancelMove);
            if (driven) {
                // This client does not compute the knock-back: the trail follows the motion it sees.
                StepLateHitEffect();
                const AppBattleConstantParam& c = Constants();
                // The fade is tested first, so a fighter already dropping fast enough cannot have
                // a new trail reserved in the same frame.
                if (m_PrevMove.y < 2 * c.knockback_dropspeed * PlayerFrameTime()) {
                    StartFadeBlowEffect();
                } else if (!IsRegistEff(eEffectTable::BlowLv2) && (m_PrevMove.Length() >= c.blow_effect_lv3_speed ||
                                                                   m_PrevMove.Length() >= c.blow_effect_lv2_speed)) {
                    // Both tiers of CreateBlowEffect fill the BlowLv2 slot, so checking that slot
                    // alone is enough to avoid reserving a trail again while one is running.
                    OnPlFlag(ePlState::ReserveBlowEff);
                }
            }
            switch (m_ri0) {
                case 0:
                    if (IsAnimEnded()) {
                        ChgAnim(prefix + "_lp", 0, 0, true);
                        m_ri0 = 1;
                    }
                    break;
                case 1:
                    // The rising blow loops until the actual movement stops going up; the other
                    // loops until the upward part of the knock-back is used up.
                    if (upper ? m_PrevMove.y <= 0 : m_vNockBackPower.y <= 0) {
                        ChgAnim(prefix + "_ed", 0, 0, true);
                        m_ri0 = 2;
                    }
                    break;
                case 2:
                    // A driven fighter stays in this step after its end clip, since the change to
                    // downfall is not made here while CancelMove is set.
                    if (IsAnimEnded() && !driven) {
                        ChgState(r0::downfall, false);
                        m_ri0 = 3;
                    }
                    break;
                // Asks for downfall again on each frame that the fighter is still in this state
                // after the first request.
                default: ChgState(r0::downfall, false); break;
            }
            break;
        }
        case r1::exit: m_bDmgFloating = false; break;
    }
}

void AppCharacterBase::r0_damage_blowdwon(r1 chg) {
    BlowAwayState(chg, false);
}

void AppCharacterBase::r0_damage_blowrise(r1 chg) {
    BlowAwayState(chg, true);
}

void AppCharacterBase::r0_damage_grapple(r1 chg) {
    // The grabber is looked up afresh each time and may be null, so every use is guarded.
    // m_GrappleAttackId has to be set before the state is entered, because enter already follows
    // the holder.
    const auto grabber = [this]() -> std::shared_ptr<AppCharacterBase> {
        const auto player = AppBattleManager::GetActivePlayer(m_GrappleAttackId);
        return player ? player->GetCharacter() : nullptr;
    };
    const auto follow = [this](const AppCharacterBase& holder) {
        SetLocalPosition(holder.GetLocalPosition(), false);
        SetLocalRotation(holder.GetLocalRotation());
    };
    switch (chg) {
        case r1::enter:
            m_ri0 = 1;
            ChgAnim("GrappleA_Damage1", 0, 0, true);
            // The holder's position is copied every frame, so gravity and leftover knock-back are
            // switched off to keep them from pulling the victim away. The exit branch must lift
            // CancelGravity again.
            OnPlFlag(ePlState::CancelGravity);
            m_fGravity = 0;
            m_vGravity = m_vNockBackPower = m_vDmgMove = Vector3::ZERO;
            m_fKnockBackTime = 0;
            if (const auto holder = grabber()) follow(*holder);
            break;
        case r1::exec: {
            const auto holder = grabber();
            if (holder) follow(*holder);
            // The order matters: a combo connect moves to the next step even when the clip has
            // just ended; only without one does the end of the clip release the victim.
            if (CheckComboConnect(false) == eComboConnectType::Connect) {
                NextGrappleStep("GrappleA_Damage");
            } else if (!IsEndAnim()) {
                // On the client of this side: the hold was broken on the grabber's.
                const bool held = holder && holder->GetGrappleAttackId() == m_GrappleAttackId &&
                                  holder->GetGrappleDeffenceId() == m_SideId;
                // Held means that the holder's two ids still name this pair. If side 0 holds side
                // 1, they must read 0 and 1; once either changes, or the holder is gone, the
                // client controlling side 1 goes to the damage state.
                if (AppBattleManager::GetControlTeamIndex() == m_SideId && !held) ChgState(r0::damage, false);
            } else {
                ChgIdleOrFall(false);
            }
            break;
        }
        case r1::exit:
            // Cleared on every way out, so a later lookup does not find the previous grabber.
            m_GrappleAttackId = -1;
            m_GrappleDeffenceId = -1;
            OffPlFlag(ePlState::CancelGravity);
            break;
    }
}

// Down

void AppCharacterBase::r0_downfall(r1 chg) {
    // This state only steers and never ends itself. Without pad input m_vMove is left as it is,
    // not eased to zero.
    if (chg != r1::exec || !IsInputPad()) return;
    m_vMove = Lerp(m_vMove, InputMoveVector(CalculateMoveSpeed(), 0), Constants().move_lerprate);
}

// m_ri0 steps through falling flat (0), lying (1) and rising (2), with m_rf0 as the time spent
// lying. An attached partner plays the first clip itself, then returns early from exec and gets
// its later clips from the main fighter.
void AppCharacterBase::r0_downup(r1 chg) {
    const auto attached = [this]() -> std::shared_ptr<AppCharacterBase> {
        const auto partner = GetPartner();
        return partner && partner->IsPartner_AttachType() ? partner : nullptr;
    };
    switch (chg) {
        case r1::enter: {
            ChgAnim("Down_st", 0, 0, true);
            m_ri0 = 0;
            m_rf0 = 0;
            // The vertical part must go before the copy below, so that m_vDmgMove carries only the
            // slide along the floor.
            m_vNockBackPower.y = 0;
            m_vDmgMove = m_vNockBackPower;
            if (!IsPartner_AttachType()) {
                const Vector3 p = GetTransform() ? GetTransform()->GetPosition() : GetLocalPosition();
                // The effect is set ahead along the slide by five times the horizontal knock-back:
                // 0.2 moves it 1 unit. The state id picks the effect, which is how r0_down2up
                // differs while sharing this code.
                AppEffectManager::Regist_P_A_S(m_r0 == r0::down2up ? EFF_SHOCK01 : EFF_SHOCK00,
                                               {p.x + m_vNockBackPower.x * 5, p.y, p.z}, Vector3::ZERO, Vector3::ONE);
                Vexa::AudioManager::BattleFlyDown(p);
            }
            if (const auto camera = AppBattleManager::GetBattleCamera())
                camera->SetCameraShake(0.2f, 0, 0.1f, 0, false);
            break;
        }
        case r1::exec: {
            if (IsPartner_AttachType()) return;
            const bool driven = CheckPlFlag(ePlState::CancelMove);
            // Losing the floor while down turns into a fall, except for a driven fighter.
            if (!IsLanding() && !driven) {
                ChgState(r0::fall, false);
                return;
            }
            switch (m_ri0) {
                case 0:
                    if (IsAnimEnded()) {
                        ChgAnim("Down_lp", 0, 0, true);
                        if (const auto partner = attached()) partner->ChgAnim("DownA_lp", 0, 0, true);
                        m_ri0 = 1;
                    }
                    break;
                case 1: {
                    m_rf0 += PlayerFrameTime();
                    // Rolling opens after 0.2 seconds of lying and rising comes by itself at 0.7,
                    // about 12 and 42 frames at 60 per second. A tap can start the rise even
                    // before rolling opens.
                    if (m_rf0 >= 0.2f) {
                        const Vector3 v = InputMoveVector(CalculateMoveSpeed(), 0);
                        if (v.Length() != 0) {
                            const Vector3 front = GetPlFront();
                            const bool forward = (front.x >= 0 && v.x >= 0) || (front.x < 0 && v.x < 0);
                            // The return keeps a tap in the same frame from starting the rise clip
                            // over the roll. Direction is relative to facing: front.x of -1 with
                            // v.x of 0.3 rolls back.
                            ChgState(forward ? r0::down_roll : r0::down_rollback, false);
                            return;
                        }
                    }
                    if (m_rf0 >= 0.7f || IsTapping()) {
                        ChgAnim("Down_up", 0, 0, true);
                        if (const auto partner = attached()) partner->ChgAnim("Down_up", 0, 0, true);
                        m_ri0 = 2;
                    }
                    break;
                }
                case 2:
                    if (IsEndAnim()) ChgIdleOrFall(false);
                    break;
                default: ChgIdleOrFall(false); break;
            }
            break;
        }
        case r1::exit: break;
    }
}

void AppCharacterBase::r0_down2up(r1 chg) {
    r0_downup(chg);
}

// Shared by both rolls. The roll lasts as long as its clip, but running off the floor cuts it
// short with a fall unless the fighter is driven.
void AppCharacterBase::DownRollState(r1 chg, const char* anim) {
    switch (chg) {
        case r1::enter: ChgAnim(anim, 0, 0, true); break;
        case r1::exec:
            if (IsPartner_AttachType()) return;
            if (IsLanding() || CheckPlFlag(ePlState::CancelMove)) {
                if (IsEndAnim()) ChgIdleOrFall(false);
            } else {
                ChgState(r0::fall, false);
            }
            break;
        case r1::exit: break;
    }
}

void AppCharacterBase::r0_down_roll(r1 chg) {
    DownRollState(chg, "DownRollingF");
}

void AppCharacterBase::r0_down_rollback(r1 chg) {
    DownRollState(chg, "DownRollingB");
}

void AppCharacterBase::r0_downdamage(r1 chg) {
    switch (chg) {
        case r1::enter:
            ChgAnim("Down_damage", 0.15f, 0, true);
            if (!CheckPlFlag(ePlState::CancelMove) && !IsPartner_AttachType()) {
                // Turns the fighter to face where the hit came from: a knock-back along +X leaves
                // it facing -X.
                ChangeCharacterDirection(-m_vNockBackPower.Normalized(), true);
            }
            m_ri0 = 0;
            break;
        case r1::exec:
            if (m_ri0 == 0) {
                if (IsEndAnim()) {
                    ChgAnim("Down_up", 0, 0, true);
                    m_ri0 = 1;
                }
            } else if (m_ri0 == 1 && GetNormalizedTime(0) >= 0.8f) {
                // Control returns at 80% of the rise clip, sooner than in r0_downup, which waits
                // for the end. Setting m_ri0 to 2 keeps the request from being repeated.
                ChgIdleOrFall(false);
                m_ri0 = 2;
            }
            break;
        case r1::exit: break;
    }
}
