// The damage check of a fighter: hits become damage, reactions, knock-back, scores and the effects of the hit. The
// attack and defence numbers and the invincibility predicates that the rest of the battle reads are here too.

#include <algorithm>
#include <cmath>

#include "battle/camera/AppBattleCamera.h"
#include "battle/condition/AppBattleCondtionManager.h"
#include "battle/core/AppBattleConstantParam.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/fighter/combat/AppHitReaction.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/projectile/AppBullet.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/stage/AppStageObject.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "effects/AppEffectManager.h"
#include "framework/util/vqRandom.h"
#include "framework/vqEngine.h"
#include "sound/AudioManager.h"

namespace {

using r0 = AppCharacterBase::r0;
using rPrio = AppCharacterBase::rPrio;
using eStateCategory = AppCharacterBase::eStateCategory;
using ePlState = AppCharacterBase::ePlState;
using ePlSeqState = AppCharacterBase::ePlSeqState;
using eBlowLevel = AppCharacterBase::eBlowLevel;
using eAtkType = AppCharacterBase::eAtkType;
using eOwnerType = AppBattleManager::eOwnerType;
using eReactionId = AppAtkType::eReactionId;
using eActionCount = AppTeamManager::eActionCount;
using eScore = AppBattleScore::eId;

/// The tracking projectile that a character's own blow leaves on its victim.
constexpr int BULLET_TRACKING_BLOW = 0x10E763F2;

// Shown when super armour swallows the reaction of a hit.
constexpr int EFF_ARMOR = 1432439718;
// The hit effect that QueueHitEffect turns along the knock-back, and enlarges for a smash.
constexpr int EFF_HIT01 = -436821371;

// Both ends count. The test compares the numeric values of the enum, so a state inserted between
// first and last, or a changed order of r0, alters who passes here.
bool InRange(r0 state, r0 first, r0 last) {
    return static_cast<int>(state) >= static_cast<int>(first) && static_cast<int>(state) <= static_cast<int>(last);
}

// States in which a reaction is already running. While the fighter is in one of them, or is about
// to enter one, CheckDamage keeps m_DmgPriority, so a weaker hit cannot replace the reaction.
bool IsDamageState(r0 state) {
    switch (state) {
        case r0::damage:
        case r0::damage_blow:
        case r0::damage_blowdown:
        case r0::damage_blowrise:
        case r0::damage_grapple:
        case r0::downfall: return true;
        default: return false;
    }
}

// Categories arrive as plain int because AppAtkPrim hands them out that way, hence the casts.
bool IsSmashCategory(int category) {
    return category == static_cast<int>(eStateCategory::AttackGroundSmash) ||
           category == static_cast<int>(eStateCategory::AttackAirSmash);
}

bool IsSpecialCategory(int category) {
    return category == static_cast<int>(eStateCategory::AttackGroundSpecial) ||
           category == static_cast<int>(eStateCategory::AttackAirSpecial);
}

/// Another client owns the side's fighter and decides what hits do to it.
bool IsRemoteSide(int side) {
    // Offline, or without a network manager, no side is remote and each hit is decided here.
    const AppBattleNetworkManager* net = AppBattleNetworkManager::Find();
    if (!net || !AppBattleNetworkManager::IsActiveNet()) return false;
    // A CPU team is not remote by this test, although it is not the team this client controls.
    return side != net->GetCtrlTeamId() && !net->IsCpuTeam(side);
}

// An infinite battle has time left whatever the clock says, and so has a battle without a time
// manager. CheckDamage stops scoring once this turns false, while damage and reactions go on.
bool IsTimeLeft() {
    const std::shared_ptr<AppBattleTime> time = AppBattleManager::GetTimeManager();
    return AppBattleManager::IsTimeInfinity() || !time || !time->IsEnd();
}

/// What a hit scores, by the state its attacker started the attack in.
struct stHitScore {
    // The default serves hits whose start state is no attack: they score as DAMAGE and add no
    // action count for the attacker.
    eScore id = eScore::DAMAGE;
    std::optional<eActionCount> count;
};

// Maps the state to score and counter by range. GetAtkHitCount uses the same ranges, so a new
// attack state has to be fitted into both.
stHitScore ScoreOfState(r0 state) {
    if (InRange(state, r0::attack, r0::attack10)) return {eScore::ATK_N, eActionCount::AtkNormalHit};
    if (InRange(state, r0::attack_air, r0::attack_air10)) return {eScore::ATK_N_AIR, eActionCount::AtkNormal_AirHit};
    if (InRange(state, r0::attack_smash, r0::attack_smash10)) return {eScore::ATK_BLOW, eActionCount::AtkHardHit};
    if (InRange(state, r0::attack_smash_air, r0::attack_smash_air10)) {
        return {eScore::ATK_BLOW_AIR, eActionCount::AtkHard_AirHit};
    }
    // The zub00 states form a range of their own but score as ground specials.
    if (InRange(state, r0::attack_special, r0::attack_special10) ||
        InRange(state, r0::attack_special_zub00_1, r0::attack_special_zub00_4)) {
        return {eScore::ATK_SP, eActionCount::AtkSpecHit};
    }
    if (InRange(state, r0::attack_special_air, r0::attack_special_air10)) {
        return {eScore::ATK_SP_AIR, eActionCount::AtkSpec_AirHit};
    }
    return {};
}

/// The shake of a blow that its attack type does not set: stronger the faster the victim flies.
void ShakeForBlow(AppBattleCamera& camera, r0 chg, eBlowLevel level, float speed) {
    // The constants are dereferenced unchecked. CheckDamage returns early without them, and
    // another caller would have to make sure of the same.
    const AppBattleConstantParam& c = *AppBattleManager::GetConstantParam();
    float amplitude = 0.12f;
    float time = 0.15f;
    // Level and speed must both be reached. With a lv2 speed of 1 and a lv3 speed of 2, a High
    // blow at speed 1.5 misses this branch and gets the middle shake, 0.36 for 0.3.
    if (level >= eBlowLevel::High && speed >= c.blow_effect_lv3_speed) {
        amplitude = 0.6f;
        time = 0.3f;
    } else if (level >= eBlowLevel::Mid && speed >= c.blow_effect_lv2_speed) {
        amplitude = 0.36f;
        time = 0.3f;
    }
    // A rising blow shakes the picture up and down, the other blow sideways: the second argument
    // is the x amplitude, the third the y amplitude.
    if (chg == r0::damage_blowrise) {
        camera.SetCameraShake(time, 0, amplitude, 0, false);
    } else {
        camera.SetCameraShake(time, amplitude, 0, 0, false);
    }
}

} // namespace

// Works through the hits collected in chkDmgPrim. Each one is filtered, turned into damage, and,
// if this client decides for the fighter, into HP loss, reaction and score; then come camera, hit
// stop and effects. The state change waits in chg until all hits are done, so several hits in one
// check lead to one ChgState. The hit list is emptied at the end, which makes the next call start
// with new hits.
void AppCharacterBase::CheckDamage(const std::shared_ptr<AppDmgPrim>& chkDmgPrim) {
    // HitDamage lasts from one check to the next: it is cleared here and set again below if a hit
    // counts.
    OffPlFlag(ePlState::HitDamage);
    // Partners take no damage, and nobody does once the stocks have decided the game. The hits are
    // still dropped, otherwise they would wait in the list and strike in a later check.
    if (IsPartner() || AppBattleManager::IsGameSetByStock()) {
        if (chkDmgPrim) chkDmgPrim->ClearHitAtkPrim();
        return;
    }
    if (!chkDmgPrim || chkDmgPrim->GetHitNum() == 0) return;
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    const std::shared_ptr<AppBattleConstantParam> constants = AppBattleManager::GetConstantParam();
    // The hits of a fighter who is not the active one of the side are thrown away, not saved up
    // for the time it becomes active.
    if (!teams || !constants || !teams->IsActiveCharacter(m_SideId, m_MemberId)) {
        chkDmgPrim->ClearHitAtkPrim();
        return;
    }
    const float fps = static_cast<float>(vqEngine::vqApplication::GetTargetFrameRate());
    // On a remote side this client skips HP, reaction and score. It still remembers the hit and
    // shows camera shake, hit stop and effects.
    const bool remote = IsRemoteSide(m_SideId);

    // The state to enter after the loop. It stays empty if no hit brings a reaction, and a later
    // hit in the list overwrites the choice of an earlier one.
    std::optional<r0> chg;
    // The last hit that passed all filters; empty means that nothing counted.
    std::shared_ptr<AppAtkPrim> last_counted;
    for (int i = 0; i < chkDmgPrim->GetHitNum(); ++i) {
        const std::shared_ptr<AppAtkPrim> atk = chkDmgPrim->GetHitAtkPrim(i);
        if (!atk) continue;
        // The owner id packs the kind of owner and a unique id. For a player the unique id is the
        // side number.
        const int owner = atk->GetOwnerId();
        const bool by_player = AppBattleManager::GetOwnerType(owner) == eOwnerType::Player;
        const bool by_stage = AppBattleManager::GetOwnerType(owner) == eOwnerType::StageObject;
        const int owner_side = AppBattleManager::GetOwnerUniqId(owner);
        // Stays null for hits of stage objects and other owners that are not players, and for a
        // side without an active player. The uses below have to allow for that.
        std::shared_ptr<AppCharacterBase> attacker;
        if (by_player) {
            if (const auto player = AppBattleManager::GetActivePlayer(owner_side)) attacker = player->GetCharacter();
        }

        // Hits that do not count.
        if (atk->GetAtkType() == static_cast<int>(eAtkType::GrappleStart) || IsHitOverrap(atk->GetUniqueId())) continue;
        // The hit is skipped before AddHitOverrap, so it is not remembered: the same attack can
        // still count in a later check, after the invincibility has ended. During a step or back
        // step the skipped hit also marks a successful evasion.
        if (IsInvincible()) {
            if (m_r0 == r0::step || m_r0 == r0::stepback) m_bSuccessEvation = true;
            continue;
        }
        const int category = atk->GetCategory();
        // This protection covers the two normal attack categories alone; smashes and specials go
        // through.
        if (IsInvincibleNA() && (category == static_cast<int>(eStateCategory::AttackGround) ||
                                 category == static_cast<int>(eStateCategory::AttackAir))) {
            continue;
        }

        // Read from the attacker's own tables when a player owns the hit, since attack types
        // differ per character.
        const AppAtkType::stAtkTypeInfo info = GetAtkTypeInfo(owner, atk->GetAtkType());
        Vector3 dir = atk->GetAtkDir();
        // A cancelled stage hazard leaves a flag but no damage, and its id is not remembered
        // either.
        if (CheckGimickDamageCancel(owner, atk->GetAtkType())) {
            OnPlFlag(ePlState::GimickCancel);
            continue;
        }

        // A fixed damage is taken as it stands, past defence, attack rate and damage limit.
        float damage = info.Damage;
        if (!info.bFixedDamage) {
            // -1 marks an attack without a precalculated damage; then the value of the attack type
            // is the base.
            const float base = atk->GetCalcDamage() != -1 ? atk->GetCalcDamage() : info.Damage;
            damage = CalculateDeffenceDamage(base, atk->GetAtkRate() + atk->GetOverLapAtkRate(), constants->dmg_limit);
        }
        // From here on the hit counts. Its id is stored so that the same attack does not hit again
        // in the next checks while it still touches the fighter.
        AddHitOverrap(atk->GetUniqueId());

        if (!remote) {
            // HP must fall before the reaction is worked out: the knock-back input, GetBlowLevel
            // and the test for the finishing blow below all read the HP left after this hit.
            AddDamageHp(damage);
            // Outside a damage reaction the old priority means nothing, so it is reset and the
            // next reaction can start. A damage state that is requested but not yet entered counts
            // as a running reaction.
            if (!IsDamageState(m_r0) && !(m_r0_chg != m_r0 && IsDamageState(m_r0_chg))) m_DmgPriority = rPrio::None;

            const auto atk_category = static_cast<eStateCategory>(category);
            const rPrio priority = GetReactionPriority(info.React, atk_category);
            // With armour the damage stays but the reaction goes. Setting m_ReactionId to None
            // also skips the block for damage direction and finishing blow further down.
            if (CheckSuperArmor(*atk)) {
                m_ReactionId = eReactionId::None;
                m_fKnockBackTime = 0;
                m_vNockBackPower = Vector3::ZERO;
                AppEffectManager::Regist_P_A_S(EFF_ARMOR, CalculateHitEffPos(atk, chkDmgPrim), Vector3::ZERO,
                                               Vector3::ONE);
            } else if (priority >= m_DmgPriority) {
                // The reaction: movement starts over from the knock-back.
                m_vMove = m_vGravity = m_vDmgMove = m_vForcedMoveOffset = m_vHoming = m_vInertiaMove = Vector3::ZERO;
                m_fGravity = 0;
                OffPlFlag(ePlState::CancelGravity);
                m_ReactionId = info.React;
                // An equal priority is enough to replace the running reaction, so repeated hits of
                // the same strength restart it each time.
                m_DmgPriority = priority;

                AppHitReaction::stKnockBackInput in;
                in.info = info;
                in.hp = teams->GetPlayerHp(m_SideId, m_MemberId);
                in.hp_max = teams->GetPlayerHpMax(m_SideId, m_MemberId);
                // As with the damage, -1 means that no blow was precalculated and the attack type
                // supplies the power.
                in.blow = atk->GetCalcBlow() != -1 ? atk->GetCalcBlow() : info.KnockBackPower;
                in.weight = m_Param ? m_Param->Weight : 0;
                // The sequence may scale gravity at the moment of the hit, so the scaled value
                // goes into the knock-back.
                in.gravity_acc = m_Param ? m_Param->Gravity_Acc * m_fGravityAccRateSeq : 0;
                in.fps = fps;
                in.atk_dir = dir;
                in.atk_pos = atk->GetPos();
                in.drag_pos = atk->GetDragPos();
                in.local_pos = GetLocalPosition();
                in.prev_pos = m_PrevPosition;
                in.char_dir = m_CharacterDir;
                // Without an attacker its position and last move keep the defaults of the input.
                if (attacker) {
                    in.attacker_pos = attacker->GetLocalPosition();
                    in.attacker_prev_move = attacker->GetPrevMove();
                }
                const AppHitReaction::stKnockBack knock = AppHitReaction::KnockBack(*constants, in);
                // A floating reaction takes gravity out, so that it does not pull against the
                // knock-back.
                if (knock.floating) {
                    m_bDmgFloating = true;
                    m_fGravity = 0;
                    m_vGravity = Vector3::ZERO;
                }
                // Power, time and offset are optional results. When one is absent the field keeps
                // its value: for the offset that is the zero set above, for power and time what an
                // earlier hit left.
                if (knock.power) m_vNockBackPower = *knock.power;
                if (knock.time) m_fKnockBackTime = *knock.time;
                if (knock.forced_move_offset) m_vForcedMoveOffset = *knock.forced_move_offset;
                // The knock-back may turn the direction. The damage direction, the finishing blow
                // and the hit effect below use the turned one.
                dir = knock.dir;

                // Needs the new m_vNockBackPower and the reduced HP, so it cannot move above the
                // assignments. It decides between the plain blow state and the heavier blowdown or
                // blowrise.
                const bool fast_blow =
                    GetBlowLevel() >= eBlowLevel::Mid && m_vNockBackPower.Length() >= constants->blow_effect_lv2_speed;
                // None leaves chg as an earlier hit in this check set it, and a reaction without a
                // case of its own becomes the plain damage state.
                switch (m_ReactionId) {
                    case eReactionId::None: break;
                    case eReactionId::Blow: chg = fast_blow ? r0::damage_blowdown : r0::damage_blow; break;
                    case eReactionId::BlowRise: chg = fast_blow ? r0::damage_blowrise : r0::damage_blow; break;
                    case eReactionId::BlowReflect_Y: chg = r0::damage_blowrise; break;
                    case eReactionId::Blow_UniqueSp: chg = r0::damage_blow; break;
                    default: chg = r0::damage; break;
                }
            }

            if (m_ReactionId != eReactionId::None) {
                // The attack direction is reversed, so the request points back to where the hit
                // came from.
                m_RequestDmgDir = -dir;
                SetPlFlag(ePlState::NoRecavaryDamage, info.bNoRecavary);
                const float hp_max = teams->GetPlayerHpMax(m_SideId, m_MemberId);
                const float hp = teams->GetPlayerHp(m_SideId, m_MemberId);
                const bool reflected_by_stage = by_stage && m_ReactionId == eReactionId::BlowReflect_Y;
                // True when no HP is left: with a maximum of 100, 0 HP gives 100/100 = 1, while 1
                // HP gives 0.99. The finishing blow then replaces the knock-back and state chosen
                // above. A reflecting stage object keeps its own reaction, and the test on hp_max
                // avoids a division by zero.
                if (!IsSuperArmor() && !reflected_by_stage && hp_max > 0 && (hp_max - hp) / hp_max == 1) {
                    m_vNockBackPower = AppHitReaction::FinishingBlow(*constants, dir, fps);
                    ChangeCharacterDirection(-dir, true);
                    chg = r0::damage_blowdown;
                }
            }

            // The display gets whole points, cut off and not rounded: 12.7 is shown as 12.
            AppBattleUIController::SetDamageInfo(owner, m_SideId, static_cast<int>(damage));
            if (attacker && IsTimeLeft() &&
                !teams->IsActionCountOverrap(owner_side, attacker->GetMemberIndex(), atk->GetActionId())) {
                // Entering the action id makes an attack with several hits score once. Its later
                // hits still do damage but skip this block.
                teams->AddActionCountOverrap(owner_side, attacker->GetMemberIndex(), atk->GetActionId());
                // Bits 16 to 31 of the action id hold the state in which the attack began:
                // 0x00051234 gives state 5. The mask also removes the sign bits that the shift of
                // a negative id brings in. The attacker may have moved on to another state by now,
                // so its current one would not do.
                const auto state = static_cast<r0>((atk->GetActionId() >> 16) & 0xFFFF);
                const stHitScore score = ScoreOfState(state);
                if (AppBattleNetworkManager::IsActiveNet()) {
                    SendAddScore(owner_side, static_cast<int>(score.id), static_cast<int>(info.Damage),
                                 atk->IsFinish());
                }
                AppBattleManager::AddScore(owner_side, score.id, 1.0f);
                if (score.count) AppBattleManager::AddActionCount(owner_side, *score.count);
                if (!IsSuperArmor()) PlayHitSound(*attacker, owner_side, score.id);
                // The victim's side counts the hit as damage taken, under the same once-per-action
                // rule.
                AppBattleManager::AddActionCount(m_SideId, eActionCount::Damage);
            }
            // Tests the reaction of the attack type and not m_ReactionId, so the projectile is
            // attached even if armour or priority suppressed the reaction.
            if (info.React == eReactionId::Blow_UniqueSp) AttachTrackingBlow(*atk, attacker.get());
            if (by_stage) AppBattleManager::AddActionCount(m_SideId, m_MemberId, eActionCount::Hit_DamageFloor);
        }

        // What every client shows of the hit.
        const int controlled = teams->GetControllTeamNo();
        const auto camera = AppBattleManager::GetBattleCamera();
        // The picture shakes if the team controlled here dealt or took the hit; hits between
        // others leave the camera alone.
        if (camera && !IsSuperArmor() && ((by_player && owner_side == controlled) || m_SideId == controlled)) {
            // A shake set in the attack type wins. The shake by blow speed needs a blow state in
            // chg, which a remote side does not get here.
            if (info.fCameraShakeTime > 0 && (info.fCameraShakeX > 0 || info.fCameraShakeY > 0)) {
                camera->SetCameraShake(info.fCameraShakeTime, info.fCameraShakeX, info.fCameraShakeY, 0, false);
            } else if (chg == r0::damage_blowdown || chg == r0::damage_blowrise) {
                ShakeForBlow(*camera, *chg, GetBlowLevel(), m_vNockBackPower.Length());
            }
        }
        if (!IsSuperArmor() && info.Strength > AppAtkType::eStrengthLevel::None) {
            // Low stops for 0.15 and High for 0.5 with the widest shake; the strengths in between
            // or beyond share the long stop but shake as little as Low.
            switch (info.Strength) {
                case AppAtkType::eStrengthLevel::Low:
                    SetHitStop(0.15f);
                    m_ShakeWidth = 0.1f;
                    break;
                case AppAtkType::eStrengthLevel::High:
                    SetHitStop(0.5f);
                    m_ShakeWidth = 0.25f;
                    break;
                default:
                    SetHitStop(0.5f);
                    m_ShakeWidth = 0.1f;
                    break;
            }
            // Specials shake the score display for a time set per character, other hits for a
            // fixed 0.5.
            if (IsSpecialCategory(category)) {
                AppBattleUIController::RequestCharacterScoreShake(m_SideId, m_Param ? m_Param->m_fSpHitStopUI : 0, 30,
                                                                  70);
            } else {
                AppBattleUIController::RequestCharacterScoreShake(m_SideId, 0.5f, 50, 5);
            }
        }
        // An effect id of 0 means that the attack type has no effect.
        if (!IsSuperArmor() && info.Eff != 0) QueueHitEffect(info, atk, chkDmgPrim, dir);
        // The timer is raised but not shortened: with 2 left, an attack that sets 1 changes
        // nothing.
        if (info.bReverseCol && GetTimeParam(eTimer::ReverseCol) < info.fReverseColTime) {
            SetTimeParam(eTimer::ReverseCol, info.fReverseColTime);
        }
        last_counted = atk;
    }

    // The object for the last damage is created once and then reused, with the data of the newest
    // hit copied over it.
    if (last_counted) {
        OnPlFlag(ePlState::DmgToRecvery);
        OnPlFlag(ePlState::HitDamage);
        if (!m_LastDmgAtkPrim) m_LastDmgAtkPrim = Make<AppAtkPrim>(last_counted->GetOwnerId(), 0);
        last_counted->Copy(m_LastDmgAtkPrim.get());
    }
    if (chg) {
        // The state changes first and the two flags are cleared after it, so they are off when the
        // reaction starts to run, whatever the change did to them.
        ChgState(*chg, true);
        OffPlFlag(ePlState::DropMove);
        OffPlFlag(ePlState::CancelGravity);
        m_AirStepNum = 0;
        if (IsBlowEffectAction(*chg))
            Vexa::AudioManager::BattleFly(static_cast<int>(GetBlowLevel()), GetLocalPosition());
    }
    // The list must be emptied even if every hit was filtered out, or the same entries would be
    // checked again.
    chkDmgPrim->ClearHitAtkPrim();
}

void AppCharacterBase::QueueHitEffect(const AppAtkType::stAtkTypeInfo& info, const std::shared_ptr<AppAtkPrim>& atk,
                                      const std::shared_ptr<AppDmgPrim>& dmg, Vector3 dir) {
    // A random tilt of up to 0.3 up or down keeps repeated hits from looking alike.
    const Vector3 wobble{0, vqRandom::vqEngineGenerator::Range(-0.3f, 0.3f), 0};
    const Ref<SceneObject> bone =
        info.HitAttach == AppAtkType::eHitAttachType::spine01 ? GetBoneTransSpine01() : Ref<SceneObject>();
    const bool smash = IsSmashCategory(atk->GetCategory());
    Vector3 pos = CalculateHitEffPos(atk, dmg);
    Vector3 d = dir.Normalized() + wobble;
    Vector3 scale = Vector3::ONE;
    // The direction is settled by overwriting: first the tilted hit direction, then the knock-back
    // for a smash or finishing hit, and last the attack direction if the hit forces it. The order
    // of these lines is their priority.
    if (info.Eff == EFF_HIT01 && (smash || atk->IsFinish())) d = m_vNockBackPower.Normalized();
    if (info.Eff == EFF_HIT01 && smash) scale = {2, 2, 1.5f};
    // A smash puts its effect one knock-back vector away from the fighter instead of at the point
    // of contact.
    if (smash) pos = GetLocalPosition() + m_vNockBackPower;
    if (atk->IsForcedHitDir_AtkDir()) d = atk->GetAtkDir();
    const Vector3 origin = GetTransform() ? GetTransform()->GetPosition() : GetLocalPosition();
    // The position is stored as an offset from the fighter's transform, not as a point in the
    // stage.
    m_HitEffectList.emplace_back(info.Eff, bone, pos - origin, d, scale, info.SeStr);
}

void AppCharacterBase::PlayHitSound(AppCharacterBase& attacker, int attacker_side, AppBattleScore::eId score) {
    // The other clients hear the same hit through its key.
    const bool net = AppBattleNetworkManager::IsActiveNet();
    // Does nothing offline. An index of -1 goes with keys that need no combo step.
    const auto send = [&](std::string_view key, int index) {
        if (net) SendAudioAttackHit(std::string(key), attacker.GetCharaId(), attacker_side, index);
    };
    const int chara_id = attacker.GetCharaId();
    // Scores without a case, among them both specials, play no sound from here.
    switch (score) {
        case eScore::ATK_N:
            // The hit must be counted before IsFullCombo is asked, so that the answer includes it.
            // A full combo takes precedence over the last hit of a combo.
            attacker.CountUpFullComboCheck();
            if (attacker.IsFullCombo()) {
                send("Snc", -1);
                Vexa::AudioManager::BattleComboAllHit(chara_id);
            } else if (attacker.IsFinishCombo()) {
                const int step = attacker.GetCurentComboCount();
                send("Snl", step);
                Vexa::AudioManager::BattleComboLastHit(chara_id, step);
            } else {
                send("Snh", -1);
                Vexa::AudioManager::BattleAttackHit();
            }
            break;
        case eScore::ATK_N_AIR:
            send("Sna", -1);
            Vexa::AudioManager::BattleAttackHit();
            break;
        case eScore::ATK_BLOW:
            send("Shh", -1);
            Vexa::AudioManager::BattleBlowAttack(chara_id, false);
            break;
        case eScore::ATK_BLOW_AIR:
            send("Sha", -1);
            Vexa::AudioManager::BattleBlowAttack(chara_id, true);
            break;
        default: break;
    }
}

void AppCharacterBase::AttachTrackingBlow(const AppAtkPrim& atk, AppCharacterBase* attacker) {
    // Without an attacker the projectile starts as one sent from the other side: towards -x.
    const float rate = attacker ? attacker->GetCharacterAtkRate() : 0;
    // An attacker gives its own facing; its rate, taken above, falls to 0 without one.
    const Vector3 front = attacker ? attacker->GetPlFront() : Vector3::LEFT;
    const auto bullet =
        AppBattleManager::CreateBullet(BULLET_TRACKING_BLOW, atk.GetOwnerId(), atk.GetGroupId(), atk.GetActionId(),
                                       Vector3::ZERO, Vector3::ZERO, front, Vector3::ONE, Vector3::ZERO, Vector3::ZERO,
                                       rate, static_cast<int>(eStateCategory::AttackGroundSpecial), -1, 0, -1);
    // The projectile hangs on the victim's spine and carries the victim's side and member as its
    // target id, so it follows the fighter who was hit.
    if (bullet) bullet->Attach(GetBoneTransSpine00(), AppBullet::CalcAttackOwnId_Player(m_SideId, m_MemberId));
    if (AppBattleNetworkManager::IsActiveNet()) {
        // The rate travels with the message because it depends on the attacker's state at this
        // moment.
        SendWobBullet(AppBattleManager::GetOwnerUniqId(atk.GetOwnerId()), m_SideId, m_MemberId, rate, atk.GetGroupId());
    }
}

// Reduces a hit by this fighter's own defence. Without loaded constants a default set is used, so
// damage can still be worked out. DefenceDamage takes the minimum before the attack rate, the
// reverse of the order here.
float AppCharacterBase::CalculateDeffenceDamage(float dmg, float enemy_atkrate, float mindmg) {
    const std::shared_ptr<AppBattleConstantParam> constants = AppBattleManager::GetConstantParam();
    const AppBattleConstantParam defaults;
    return AppHitReaction::DefenceDamage(constants ? *constants : defaults, dmg, CalculateDeffense(), mindmg,
                                         enemy_atkrate);
}

void AppCharacterBase::AddDamageHp(float dmg) {
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    // A battle without damage ends here, so its hits still cause reactions and effects while the
    // HP stays put.
    if (!setting || dmg == 0 || setting->IsNoDamageBattle() || !teams) return;
    if (AppBattleManager::IsTutorialNow()) dmg *= AppBattleManager::GetTutorialDmgDecreaseRate();
    // GetHpLimit is the floor. With 30 HP and 50 damage, a limit of 0 leaves 0, and a limit of 1
    // leaves 1, which also keeps the finishing blow away.
    const float hp = std::max(teams->GetPlayerHp(m_SideId, m_MemberId) - dmg, GetHpLimit());
    teams->SetPlayerHP(hp, m_SideId, m_MemberId);
}

// The history does not exist until the first hit is stored; until then nothing is a repeat.
bool AppCharacterBase::IsHitOverrap(int atk_uid) const {
    return m_HitCheck && std::find(m_HitCheck->begin(), m_HitCheck->end(), atk_uid) != m_HitCheck->end();
}

void AppCharacterBase::AddHitOverrap(int atk_uid) {
    if (!m_HitCheck) m_HitCheck.emplace();
    m_HitCheck->push_back(atk_uid);
    // Dropping happens as soon as the size reaches HitCheckNum, so one entry fewer remains. With a
    // HitCheckNum of 5 the fifth id pushes out the oldest and four stay. An attack whose id has
    // dropped out can hit again.
    if (static_cast<int>(m_HitCheck->size()) >= HitCheckNum) m_HitCheck->pop_front();
}

bool AppCharacterBase::IsInvincible() const {
    // Any one source is enough: the state flag, the flag of the current sequence, or an item.
    return CheckPlFlag(ePlState::Invincible) || CheckPlSeqFlag(ePlSeqState::InvincibleSeq) || IsInvincibleItem();
}

bool AppCharacterBase::IsInvincibleNA() const {
    return CheckPlSeqFlag(ePlSeqState::NAInvincible);
}

bool AppCharacterBase::IsInvincibleAction() const {
    const auto out_of_play = [](r0 state) {
        switch (state) {
            case r0::entry_stage:
            case r0::ringout:
            case r0::ringout_shake2:
            case r0::ringout_shake3:
            case r0::return_stage:
            case r0::gameover_wait: return true;
            default: return false;
        }
    };
    // The requested state counts as well, so a fighter is treated as out of play from the moment
    // the change is asked for.
    return out_of_play(m_r0) || out_of_play(m_r0_chg);
}

bool AppCharacterBase::IsSpecialAttack_zub00() const {
    const auto held = [](r0 state) {
        return state == r0::attack_special_zub00_2 || state == r0::attack_special_zub00_3;
    };
    // Like IsInvincibleAction, this already holds when the state has been requested but not
    // entered.
    return held(m_r0) || held(m_r0_chg);
}

AppAtkType::stAtkTypeInfo AppCharacterBase::GetAtkTypeInfo(int owner_id, int atktype) const {
    // Hits from anything but a player are looked up in the tables of the fighter who is asked,
    // here the victim.
    if (AppBattleManager::GetOwnerType(owner_id) != eOwnerType::Player) return GetAtkTypeInfo(atktype);
    const auto player = AppBattleManager::GetActivePlayer(AppBattleManager::GetOwnerUniqId(owner_id));
    // A player without a character yields an empty info instead of a failure.
    if (!player || !player->GetCharacter()) return {};
    return player->GetCharacter()->GetAtkTypeInfo(atktype);
}

AppAtkType::stAtkTypeInfo AppCharacterBase::GetAtkTypeInfo(int atktype) const {
    // The common list comes first, so its entry hides one with the same hash in the character's
    // list.
    for (const auto& list : {m_AtkType_Cmn, m_AtkType_Char}) {
        if (!list) continue;
        AppAtkType::stAtkTypeInfo info = list->GetInfoByHash(atktype);
        // Hash 0 is how the list reports that it has no such entry; then the search goes on.
        if (info.Hash != 0) return info;
    }
    return {};
}

bool AppCharacterBase::CheckGimickDamageCancel(int atk_own_id, int /*atktype*/) const {
    if (AppBattleManager::GetOwnerType(atk_own_id) != eOwnerType::StageObject) return false;
    const std::shared_ptr<AppBattleStageManager> stage = AppBattleManager::GetStageManager();
    const std::shared_ptr<AppStageObject> object = stage ? stage->GetStageObject(atk_own_id) : nullptr;
    if (!object) return false;
    using AppStage::eGimmickType;
    // Each hazard needs its own protection: being proof against needles does not help against
    // thunder.
    return (object->CheckGimmickType(eGimmickType::Dmg_Fier) && IsCancelGimmickDamage_Fier()) ||
           (object->CheckGimmickType(eGimmickType::Dmg_Needle) && IsCancelGimmickDamage_Needle()) ||
           (object->CheckGimmickType(eGimmickType::Dmg_Thunder) && IsCancelGimmickDamage_Thunder());
}

// The less HP is left, the higher the level. With low at 0.3 and high at 0.6, a rate of 0.7 is
// Low, 0.6 is Mid and 0.3 is High, because a rate equal to a limit falls to the stronger level.
AppCharacterBase::eBlowLevel AppCharacterBase::GetBlowLevel(float hprate) const {
    const std::shared_ptr<AppBattleConstantParam> constants = AppBattleManager::GetConstantParam();
    const float low = constants ? constants->blow_low_dmgrate : fBLOW_LOW_DMGRATE;
    const float high = constants ? constants->blow_high_dmgrate : fBLOW_HIGH_DMGRATE;
    // Has to be tested first, as a rate of 0 would otherwise end up as High.
    if (hprate <= 0) return eBlowLevel::Death;
    if (hprate > high) return eBlowLevel::Low;
    if (hprate > low) return eBlowLevel::Mid;
    return eBlowLevel::High;
}

AppCharacterBase::eBlowLevel AppCharacterBase::GetBlowLevel() const {
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    if (!teams) return eBlowLevel::Low;
    const float hp_max = teams->GetPlayerHpMax(m_SideId, m_MemberId);
    // A fighter without a maximum has nothing to lose: the level of full HP.
    if (hp_max <= 0) return eBlowLevel::Low;
    // Reads the HP as it is now, so during a hit the result depends on AddDamageHp having run.
    return GetBlowLevel(teams->GetPlayerHp(m_SideId, m_MemberId) / hp_max);
}

// Spreads the rate of an attack kind over its combo and hits, so that a whole combo adds up to the
// rate. A partner uses the hit count and category noted from its leader, everyone else those of
// the current animation and state.
float AppCharacterBase::GetCharacterAtkRate() {
    int hits = m_PartnerApearControll.leaderHitCount;
    eStateCategory category = m_PartnerApearControll.leaderStateCategory;
    if (!IsPartner()) {
        int combo = 0;
        bool inbc = false;
        hits = 0;
        Calculate_ComboChaine(GetCurrentAnimationName(), 0, combo, hits, inbc, false);
        category = GetStateCategory(m_r0);
    }
    // A count of 0 is treated as one hit, which avoids dividing by zero.
    const float h = hits == 0 ? 1.0f : static_cast<float>(hits);
    if (!m_Param) return 0;
    // With a rate of 1.2, a combo maximum of 3 and 2 hits, each hit gets 1.2 / 3 / 2 = 0.2. An
    // attack kind without a combo gives 0.
    const auto rate = [h](float rate, float combo_max) { return combo_max > 0 ? rate / combo_max / h : 0; };
    switch (category) {
        case eStateCategory::AttackGround: return rate(m_Param->AtkRate, m_N_ComboMax);
        case eStateCategory::AttackAir: return rate(m_Param->AtkAirRate, m_NA_ComboMax);
        case eStateCategory::AttackGroundSmash: return rate(m_Param->AtkHardRate, m_H_ComboMax);
        case eStateCategory::AttackAirSmash: return rate(m_Param->AtkHardAirRate, m_HA_ComboMax);
        case eStateCategory::AttackGroundSpecial: return rate(m_Param->AtkSpRate, m_Sp_ComboMax);
        case eStateCategory::AttackAirSpecial: return rate(m_Param->AtkSpAirRate, m_SpA_ComboMax);
        default: return 0;
    }
}

Vector3 AppCharacterBase::CalculateHitEffPos(const std::shared_ptr<AppAtkPrim>& atk,
                                             const std::shared_ptr<AppDmgPrim>& dmg) const {
    if (!atk || !dmg) return Vector3::ZERO;
    const Vector3 range = atk->GetEffRandPos();
    Vector3 offset;
    // A zero range draws no random numbers. Otherwise each axis varies on its own: a range of 0.5
    // in x gives an offset from -0.5 to 0.5.
    if (range != Vector3::ZERO) {
        using Generator = vqRandom::vqEngineGenerator;
        offset = {Generator::Range(-range.x, range.x), Generator::Range(-range.y, range.y),
                  Generator::Range(-range.z, range.z)};
    }
    return AppHitReaction::HitEffectPos(dmg->GetPos(), atk->GetHitPos(dmg.get()), offset);
}

// Attack and defence. A partner fights with its leader's bonuses and conditions.

namespace {

/// The bonuses of the conditions, all neutral without a condition manager.
struct stConditionBonus {
    // Additions start at 0 and rates at 1, so the formulas below need no special case for a
    // fighter without conditions.
    float atk_add = 0, atk_rate = 1, ground = 0, air = 0, hard = 0, special = 0, def_add = 0, def_rate = 1;
};

stConditionBonus BonusOf(const AppBattleCondtionManager* cond) {
    if (!cond) return {};
    // The values are assigned by position, so their order must match the members of
    // stConditionBonus.
    return {cond->Calculate_AtkAdd(),    cond->Calculate_AtkRate(),    cond->Calculate_GroundAttack(),
            cond->Calculate_AirAttack(), cond->Calculate_HardAttack(), cond->Calculate_SpecialAttack(),
            cond->Calculate_DefAdd(),    cond->Calculate_DefRate()};
}

} // namespace

// The attack value for the state the fighter is in. Additions are summed first and multiplied by
// the product of the rates at the end. A fighter without parameters or calculated status attacks
// with 0.
float AppCharacterBase::CalculateAttack() {
    const AppCharacterParam::AppCalculateStatus* calc = GetCalculateParam();
    if (!m_Param || !calc) return 0;
    const std::shared_ptr<AppBattleCondtionManager> condition = GetCondition();
    const stConditionBonus cond = BonusOf(condition.get());
    float atk = m_Param->Attack + calc->Attack_Add + cond.atk_add;
    float rate = calc->Attack_Air_Rate * cond.atk_rate;
    if (IsAttack(true, false)) {
        atk += calc->Attack_Grd_Add + cond.ground;
        rate *= calc->Attack_Grd_Rate;
    } else if (InRange(m_r0, r0::attack_air, r0::attack_air10) ||
               InRange(m_r0, r0::attack_smash_air, r0::attack_smash_air10) ||
               InRange(m_r0, r0::attack_special_air, r0::attack_special_air10)) {
        atk += calc->Attack_Air_Add + cond.air;
        rate *= calc->Attack_Air_Rate;
    }
    // The smash addition comes on top of the ground or air one. With a rate of 1.2, an attack of
    // 100 and additions of 20 and 5, the result is 1.2 * 125 = 150.
    if (InRange(m_r0, r0::attack_smash, r0::attack_smash_air10))
        return rate * (atk + calc->Attack_Hard_Add + cond.hard);
    if (InRange(m_r0, r0::attack_special, r0::attack_special_zub00_4)) {
        // Specials have a rate of their own besides the addition: 1.2 * 1.5 * (110 + 10) = 216.
        return rate * calc->Sp_Attack_Rate * (atk + calc->Sp_Attack_Add + cond.special);
    }
    return rate * atk;
}

// This and the following variants ignore m_r0: they give the value of one attack kind whatever the
// fighter is doing. The smash value here contains neither the ground nor the air bonus.
float AppCharacterBase::CalculateAttack_Hard() {
    const AppCharacterParam::AppCalculateStatus* calc = GetCalculateParam();
    if (!m_Param || !calc) return 0;
    // The temporary pointer from GetCondition lives until the end of this statement, long enough
    // for BonusOf to copy the numbers out.
    const stConditionBonus cond = BonusOf(GetCondition().get());
    const float base = m_Param->Attack + calc->Attack_Add + cond.atk_add;
    return calc->Attack_Air_Rate * cond.atk_rate * (base + calc->Attack_Hard_Add + cond.hard);
}

float AppCharacterBase::CalculateAttack_Sp() {
    const AppCharacterParam::AppCalculateStatus* calc = GetCalculateParam();
    if (!m_Param || !calc) return 0;
    const stConditionBonus cond = BonusOf(GetCondition().get());
    const float base = m_Param->Attack + calc->Attack_Add + cond.atk_add;
    // As in CalculateAttack, the special addition is multiplied by the special rate too, but no
    // ground or air bonus enters.
    return (base + calc->Sp_Attack_Add + cond.special) * calc->Attack_Air_Rate * cond.atk_rate * calc->Sp_Attack_Rate;
}

float AppCharacterBase::CalculateAttack_Ground() {
    const AppCharacterParam::AppCalculateStatus* calc = GetCalculateParam();
    if (!m_Param || !calc) return 0;
    const stConditionBonus cond = BonusOf(GetCondition().get());
    const float base = m_Param->Attack + calc->Attack_Add + cond.atk_add;
    return (base + calc->Attack_Grd_Add + cond.ground) * calc->Attack_Air_Rate * cond.atk_rate * calc->Attack_Grd_Rate;
}

float AppCharacterBase::CalculateAttack_Air() {
    const AppCharacterParam::AppCalculateStatus* calc = GetCalculateParam();
    if (!m_Param || !calc) return 0;
    const stConditionBonus cond = BonusOf(GetCondition().get());
    const float base = m_Param->Attack + calc->Attack_Add + cond.atk_add;
    return (base + calc->Attack_Air_Add + cond.air) * calc->Attack_Air_Rate * cond.atk_rate * calc->Attack_Air_Rate;
}

float AppCharacterBase::CalculateDeffense() {
    const AppCharacterParam::AppCalculateStatus* calc = GetCalculateParam();
    if (!m_Param || !calc) return 0;
    const stConditionBonus cond = BonusOf(GetCondition().get());
    // Additions before rates, as for the attack: (50 + 10 + 5) * (1.2 * 1) = 78.
    return (m_Param->Defence + calc->Defense_Add + cond.def_add) * (calc->Defense_Rate * cond.def_rate);
}

// The largest hit count of the current attack kind.
float AppCharacterBase::GetAtkHitCount() {
    if (InRange(m_r0, r0::attack, r0::attack10)) return m_N_HitMax;
    if (InRange(m_r0, r0::attack_air, r0::attack_air10)) return m_NA_HitMax;
    if (InRange(m_r0, r0::attack_smash, r0::attack_smash10)) return m_H_HitMax;
    if (InRange(m_r0, r0::attack_smash_air, r0::attack_smash_air10)) return m_HA_HitMax;
    if (InRange(m_r0, r0::attack_special, r0::attack_special10) ||
        InRange(m_r0, r0::attack_special_zub00_1, r0::attack_special_zub00_4)) {
        return m_Sp_HitMax;
    }
    if (InRange(m_r0, r0::attack_special_air, r0::attack_special_air10)) return m_SpA_HitMax;
    // Outside an attack the answer is 1, not 0.
    return 1;
}
