/*
 * Advances one fighter by one battle frame in three passes. The pre-step runs timers, input, the
 * state and the animation, and ends by saving the spine's position. The main step uses that
 * position to correct the root after an animation change, then moves and lands the fighter and
 * records its bone positions. The after-step uses the recorded spine for the area check and also
 * handles grapples, damage and effects. An inactive fighter still runs its timers while the battle
 * runs, but skips the main and after steps.
 */
#include <algorithm>

#include "battle/condition/AppBattleCondtionManager.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/fighter/support/AppSupportCardList.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/hit/AppAtHitManager.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/projectile/AppBullet.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "effects/AppEffectManager.h"
#include "engine/scene/Transform.h"
#include "sound/AudioManager.h"
#include "ui/dialog/AppMessageBox.h"

// The three steps that the fighter's player slot runs every battle frame.

using Vexa::AudioManager;
using r0 = AppCharacterBase::r0;
using ePlState = AppCharacterBase::ePlState;
using ePlSeqState = AppCharacterBase::ePlSeqState;
using eTimer = AppCharacterBase::eTimer;

namespace {

/// The effects that announce a ready special attack.
constexpr int EFF_SP_READY_LOOP = -1415728466;
constexpr int EFF_SP_READY_FLASH = -1698312449;

// The change to sudden death counts as not running, so timers and conditions stand still then just
// as in a pause. Input, state and animation in the pre-step do not depend on this check.
bool IsBattleRunning() {
    return AppBattleManager::IsBattleStart() && !AppBattleManager::IsBattleToSuddenDeath() &&
           !AppBattleManager::IsBattleEnd() && !AppBattleManager::IsBattlePause();
}

bool IsControlledSideOfNet(int side) {
    return AppBattleNetworkManager::IsActiveNet() && side == AppBattleManager::GetControlTeamIndex();
}

// The bone must not be null; the callers test it first.
Vector3 BonePosition(const Ref<SceneObject>& bone) {
    return bone->GetTransform()->GetPosition();
}

} // namespace

stSeqParam_Effect AppCharacterBase::AttachedEffectOption(int effect_type) {
    stSeqParam_Effect option;
    option.EffectType = effect_type;
    option.localScle = Vector3::ONE;
    option.is_attach = true;
    option.ignore_attach_rot = true;
    option.speed_type = vqSpeedRate::eType::Anything;
    option.play_speed = 1.0f;
    return option;
}

void AppCharacterBase::PreStep(bool bActive) {
    OffPlFlag(ePlState::ActionBrake);

    if (IsBattleRunning()) {
        if (AppBattleManager::IsMultiBattle() && !AppBattleUIController::IsMenuActive() &&
            AppMessageBox::IsNowActiveWindow()) {
            OnPlFlag(ePlState::MsgBoxOpened);
            AppBattleUIController::Hidden();
            AppBattleUIController::HiddenAnalogPad();
        }
        // Conditions and support cards run for an inactive fighter too, as long as it is not a
        // partner. A partner gets its appearance update instead, and that only while active.
        if (m_PartnerType == ePartnerType::None) {
            if (m_Condition) m_Condition->Execution();
            if (m_SupportCard) m_SupportCard->Execution();
        } else if (bActive) {
            UpdatePartnerAppearControll();
        }
        AdvanceTimers();
        if (IsControlledSideOfNet(m_SideId))
            SetPlNetworkFlag(ePlNetworkState::PlayerInvincibleItem, IsInvincibleItem());
        if (m_PartnerType == ePartnerType::None && bActive) UpdateSpecialReady();
        if (bActive) UpdateSequenceAttackTimers();
    }

    if (bActive) {
        // The shield stays one active hit box over many periods. A fresh attack id at the end of a
        // period marks the next one as a new attack, not a continuation of the last.
        if (m_AtkPrim_Shield && m_AtkPrim_Shield->IsActive()) {
            m_AtkPrim_Shield->UpdateTimer();
            if (m_AtkPrim_Shield->IsEndTime()) {
                m_AtkPrim_Shield->SetUniqueID(AppAtHitManager::GetInstance().AddNewAttackId());
                m_AtkPrim_Shield->NextCount();
            }
        }
        // Input comes first so that the state can act on it in this frame. The animation runs
        // after the state, so a clip the state starts is picked up without a frame's delay.
        CheckInput();
        ExecuteState();
        if (const auto anim = GetAnimationComponent())
            anim->Execution(!IsHitStopNow() && m_bTimeUpdate, m_bAnimUpdate, m_bSeqUpdate);
        UpdateCharacterDirection();
        UpdateHoming();
        UpdateSeq_Move();
        UpdateSeq_RotFront();
        UpdateColorShade();
    }

    if (!IsJump() && (CheckPlFlag(ePlState::Landing) || IsDamaged(true))) OffPlFlag(ePlState::AddGroundJump);
    OffPlFlag(ePlState::GimickCancel);
    if (const auto spine = GetBoneTransSpine00()) m_vRelationSpinePos = BonePosition(spine);
}

void AppCharacterBase::AdvanceTimers() {
    // Without a team manager the stock counts as 0, which holds the special's cooldown at 0 below.
    const auto teams = AppBattleManager::GetTeamManager();
    const int stock = teams ? teams->GetTeamStock(m_SideId) : 0;
    const bool hit_stop = IsHitStopNow();

    for (int index = 0; index < static_cast<int>(eTimer::Max); ++index) {
        const auto type = static_cast<eTimer>(index);
        AppTimer* timer = Timer(type);
        if (!timer) continue;

        bool advance = true;
        switch (type) {
            case eTimer::CoolTime_Sp:
                if (stock == 0 || !IsOpenAttackSp()) {
                    timer->SetTime(0);
                    advance = false;
                } else {
                    // The gauge stands still while the special runs, and a remote side's gauge is its own client's.
                    const bool in_special = m_r0 >= r0::attack_special && m_r0 <= r0::attack_special_zub00_4;
                    const bool remote =
                        AppBattleNetworkManager::IsActiveNet() && m_SideId != AppBattleManager::GetControlTeamIndex();
                    // in_special is a range test, so it relies on the special's states standing
                    // together in the r0 enum. A state inserted between the two ends also stops
                    // the gauge; one placed outside them does not.
                    advance = !in_special && !remote;
                }
                break;
            // These two run through hit stop while the default timers wait. The special's cooldown
            // runs through it as well, since its case does not look at hit_stop.
            case eTimer::HitStop:
            case eTimer::InvincibleItem: break;
            default: advance = !hit_stop; break;
        }
        if (!advance) continue;

        timer->Execution(1.0f);
        // This can fire again on later frames for as long as a timer still reports its end, so the
        // handlers must bear repeating. They clear flags, switch the shield off and remove the
        // item effect only if it is registered.
        if (timer->IsEnd()) OnTimerEnd(type);
    }
}

void AppCharacterBase::OnTimerEnd(eTimer type) {
    switch (type) {
        case eTimer::InvicibleSeq: OffPlSeqFlag(ePlSeqState::InvincibleSeq); break;
        case eTimer::SuperArmorSeq: OffPlSeqFlag(ePlSeqState::SuperArmorSeq); break;
        case eTimer::StiffTimeSeq: OffPlSeqFlag(ePlSeqState::StiffTimeSeq); break;
        case eTimer::InvincibleItem:
            if (IsRegistEff(eEffectTable::InvincibleItem)) RemoveEffectTable(eEffectTable::InvincibleItem, 0.3f, true);
            if (m_AtkPrim_Shield) m_AtkPrim_Shield->SetActive(false);
            break;
        default: break;
    }
}

void AppCharacterBase::UpdateSpecialReady() {
    const AppTimer* cool = Timer(eTimer::CoolTime_Sp);
    if (!cool) return;
    if (!cool->IsEnd()) {
        RemoveEffectTable(eEffectTable::ChargeSpLoop, 0.3f, true);
        return;
    }
    // The registered loop doubles as the mark that readiness was already announced, so the sound
    // and flash play once per charge. Removing it during the next cooldown allows the next
    // announcement.
    if (IsRegistEff(eEffectTable::ChargeSpLoop)) return;

    const auto bone = GetBoneTransSpine01();
    RegistEffectTable(eEffectTable::ChargeSpLoop, AppEffectManager::Regist_R(EFF_SP_READY_LOOP, bone).GetID());
    AudioManager::BattleSPCoolTimeEnd(GetLocalPosition());
    AppEffectManager::Regist_R_O_D(EFF_SP_READY_FLASH, bone, AttachedEffectOption(EFF_SP_READY_FLASH), 0);
}

void AppCharacterBase::UpdateSequenceAttackTimers() {
    for (int channel = 0; channel < CHAR_ATKPRIM_MAX; ++channel) {
        const auto& prim = m_AtkPrim_Seq[static_cast<size_t>(channel)];
        if (!prim || !prim->IsActive()) continue;
        prim->UpdateTimer();
        if (!prim->IsEndTime()) continue;
        SetMultiHitRate(*prim, channel);
        prim->SetUniqueID(AppAtHitManager::GetInstance().AddNewAttackId());
        prim->NextCount();
    }
}

// Sets the extra attack rate for a repeating hit box: the periods counted, less one, times the
// base rate. With a base rate of 10 and 3 periods the extra is 20; with 1 period it is 0.
void AppCharacterBase::SetMultiHitRate(AppAtkPrim& prim, int channel) {
    // Cleared first so that the early returns below leave no extra rate from an earlier call.
    prim.SetOverLapAtkRate(0);
    const int hits = prim.GetOverlapTimeCount(0);
    if (hits < 2) return;

    // Only the periods since the hit box last began count, in case the box was switched off and on again.
    const auto anim = GetAnimationComponent();
    if (!anim) return;
    const float now = anim->GetTimeCurrent(0);
    // If no command matches, begin stays at the clip's length. At 0.5 in a clip of 2.0 the
    // difference is then -1.5, and the full count is used.
    float begin = anim->GetTimeLength(0);
    const std::string current = anim->GetCurrentAnimationName();
    if (const auto commands = anim->GetSeqList(eCommand::AthitOff, current, now)) {
        for (int n = 0; n < commands.Length(); ++n) {
            const App3DAnimationSequenceCommand& command = commands[n];
            const stSeqParam_AtHit hit = App3DAnimationSequenceCommand::Convert_AtHit(command);
            if (hit.Channel == channel && command.BEGIN_TIME <= begin) begin = command.BEGIN_TIME;
        }
    }
    const int since = now - begin > 0 ? prim.GetOverlapTimeCount(now - begin) : hits;
    prim.SetOverLapAtkRate(static_cast<float>(since - 1) * prim.GetAtkRate());
}

void AppCharacterBase::MainStep(bool bActive) {
    if (!bActive) return;

    const auto bone_null = GetBoneTransNull();
    const auto spine = GetBoneTransSpine00();
    // If either bone is missing the flag stays set, and the correction waits for a later frame.
    if (CheckPlFlag(ePlState::ReserveChgAnimPos) && bone_null && spine) {
        // An animation change moved the model's root: keep the spine where the pre-step left it.
        const Vector3 position = BonePosition(bone_null) - BonePosition(spine) + m_vRelationSpinePos;
        // With the root at height 0, the spine now at 1.0 and the saved spine at 1.2, the new
        // height is 0.2. That is a move upward, so the second argument is true.
        SetLocalPosition(position, position.y > BonePosition(bone_null).y);
        OffPlFlag(ePlState::ReserveChgAnimPos);
    }

    UpdateMove();
    UpdateLanding(false);

    // Done after the movement, so that whatever it did to the local transform is undone and the
    // partner stays on its parent.
    if (IsPartner_AttachType()) {
        if (const auto obj = GetSceneObject()) {
            obj->GetTransform()->SetLocalPosition(Vector3::ZERO);
            obj->GetTransform()->SetLocalRotation(Quaternion::IDENTITY);
        }
    }

    // Recorded after the moves above, so that the after-step checks the battle area with this
    // frame's spine. A missing bone leaves the old value in place.
    if (bone_null) m_vOrgPos_null = BonePosition(bone_null);
    if (spine) m_vOrgPos_Spine00 = BonePosition(spine);
    UpdateCollider();
}

void AppCharacterBase::AfterStep(bool bActive) {
    if (!bActive) return;

    // The request lasts for one after-step: the flag is cleared even if the id is negative or no
    // victim is found. Running here, it gives the victim the position this fighter reached in the
    // main step.
    if (CheckPlFlag(ePlState::SetGrappleTgtPos)) {
        if (m_GrappleDeffenceId >= 0) {
            if (const auto player = AppBattleManager::GetActivePlayer(m_GrappleDeffenceId)) {
                if (const auto& victim = player->GetCharacter(); victim && GetTransform()) {
                    victim->SetLocalPosition(GetTransform()->GetPosition(), true);
                    victim->SetLocalRotation(GetTransform()->GetRotation());
                }
            }
        }
        OffPlFlag(ePlState::SetGrappleTgtPos);
    }

    UpdateShadow();
    UpdateBlowEffect();
    UpdateShake();
    CheckRingout();
    CheckDamage(m_DmgPrim);
    if (m_SearchPrim && m_bSearchDmgEff) CheckDamage(m_SearchPrim);
    CheckBattleArea(m_vOrgPos_Spine00);

    // A requested blow effect waits out hit stop with its flag still set. The level and speed are
    // read when it is created, not when it was requested.
    if (CheckPlFlag(ePlState::ReserveBlowEff) && !IsHitStopNow()) {
        CreateBlowEffect(GetBlowLevel(), m_PrevMove.Length());
        OffPlFlag(ePlState::ReserveBlowEff);
    }
    if (m_BulletController && !m_BulletController->IsActive()) m_BulletController = nullptr;
    ExecutionEffectComponents();
}
