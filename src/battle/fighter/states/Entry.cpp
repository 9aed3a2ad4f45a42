#include <cmath>

#include "battle/camera/AppBattleCamera.h"
#include "battle/control/AppController.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/fighter/FighterStage.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "effects/AppEffectManager.h"
#include "engine/scene/Transform.h"
#include "framework/vqSpeedRate.h"
#include "sound/AudioManager.h"

// The states outside the fight proper: a grab's held victim and a requested motion, the entrance, the ring-out, the
// return from it and the wait of a side that is out.

using Vexa::AudioManager;
using r0 = AppCharacterBase::r0;
using r1 = AppCharacterBase::r1;
using ePlState = AppCharacterBase::ePlState;
using ePlSeqState = AppCharacterBase::ePlSeqState;
using eTimer = AppCharacterBase::eTimer;

namespace {

constexpr int EFF_RING_OUT = static_cast<int>(0xF956DD26u);
constexpr float RING_OUT_TIME = 2.0f;
/// A held victim goes free this long after the grabber stops holding it.
constexpr float EXTERNAL_MOT_HOLD = 0.5f;
/// The height above the end point shrinks by this each frame of the descent.
constexpr float RETURN_DESCENT = 0.96f;
constexpr float RETURN_BLINK_HEIGHT = 2.0f;
constexpr float RETURN_END_HEIGHT = 0.5f;

float PlayerDelta() {
    return vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Player);
}

int TeamStock(int side) {
    const auto teams = AppBattleManager::GetTeamManager();
    return teams ? teams->GetTeamStock(side) : 0;
}

bool TutorialHoldsControl() {
    return AppBattleManager::IsTutorialNow() &&
           AppBattleManager::IsTutorialControllOff(AppBattleManager::GetControlTeamIndex());
}

} // namespace

bool AppCharacterBase::IsGameOver() const {
    return m_r0 == r0::gameover_wait || TeamStock(m_SideId) == 0;
}

void AppCharacterBase::HoldStill() {
    OnPlFlag(ePlState::ForbidReqAction);
    OnPlFlag(ePlState::CancelGravity);
    OnPlFlag(ePlState::CancelLanding);
    m_fGravity = 0;
    m_vGravity = {};
    m_vNockBackPower = {};
    m_fKnockBackTime = 0;
}

void AppCharacterBase::r0_external_mot(r1 chg) {
    switch (chg) {
        case r1::enter:
            if (const auto anim = GetAnimationComponent()) anim->DeletePlay();
            SetHitStop(0);
            HoldStill();
            m_fExteralMotTime = EXTERNAL_MOT_HOLD;
            break;
        case r1::exec:
            m_fExteralMotTime -= PlayerDelta();
            if (m_fExteralMotTime <= 0) ChgIdleOrFall(false);
            break;
        case r1::exit:
            OffPlFlag(ePlState::ForbidReqAction);
            OffPlFlag(ePlState::CancelGravity);
            break;
    }
}

void AppCharacterBase::r0_request_mot(r1 chg) {
    switch (chg) {
        case r1::enter:
            HoldStill();
            ChgAnim(m_RequestAnim, 0, 0, true);
            break;
        case r1::exec:
            if (!IsEndAnim()) break;
            if (IsLeader())
                ChgIdleOrFall(false);
            else
                ChgState(r0::requestwait, false);
            break;
        case r1::exit: OffPlFlag(ePlState::ForbidReqAction); break;
    }
}

void AppCharacterBase::r0_entry_stage_wait(r1 chg) {
    if (chg != r1::enter) return;
    if (IsPartner_AttachType()) {
        ChgAnim("Idle", 0, 0, true);
    } else if (IsPartner()) {
        SetDrawingOrder(eCharacterDrawingOrder::Back);
        ChgAnim("Idle", 0, 0, true);
    } else {
        // Stands on the first frame of its entrance until the opening calls it in.
        ChgAnim("EntryStage", 0, 0, true);
        m_bTimeUpdate = false;
        m_bAnimUpdate = false;
        m_bSeqUpdate = true;
        if (GetUniqueProcId() == 6) {
            SwitchDrawMeshAll(false);
            OnPlSeqFlag(ePlSeqState::ShadowOff);
        }
    }
}

void AppCharacterBase::r0_entry_stage(r1 chg) {
    if (chg == r1::enter) {
        if (!IsPartner_AttachType()) {
            SetLocalRotation(Quaternion::LookRotation(Vector3::FORWARD));
            m_fLerpRotation = 0.5f;
        }
        ChgAnim("EntryStage", 0.15f, 0, true);
        if (IsLeader()) AudioManager::BattleCharacterEntry(m_SideId);
        return;
    }
    if (chg != r1::exec) return;
    const bool done = IsEndAnim() || !HasCurrentAnim("EntryStage");
    if (done && (IsPartner() || !AudioManager::IsBroadCastPlay())) ChgIdleOrFall(false);
}

void AppCharacterBase::r0_ringout(r1 chg) {
    if (IsPartner()) return;
    if (chg == r1::enter) {
        PresentRingOut();
        return;
    }
    if (chg != r1::exec) return;

    m_rf0 += PlayerDelta();
    if (m_rf0 < RING_OUT_TIME) return;
    r0 next = r0::gameover_wait;
    if (TeamStock(m_SideId) >= 1) {
        ResetStatus(false, false);
        // A fighter that comes back has its special ready at once.
        if (AppTimer* cool = Timer(eTimer::CoolTime_Sp)) cool->SetCountType(true, GetMaxTimeParam(eTimer::CoolTime_Sp));
        if (AppBattleManager::IsTutorialNow() && m_SideId == AppBattleManager::GetControlTeamIndex())
            AudioManager::PlayTutorialBroadCast(AudioManager::eTutorialType::DETH_RETRY);
        next = r0::return_stage;
    }
    OffPlFlag(ePlState::CancelRingOut);
    ChgState(next, false);
}

void AppCharacterBase::PresentRingOut() {
    const int side = FighterStage::RingOutSide(GetLocalPosition(), 0);
    static constexpr float ANGLES[] = {0, 0, 180, -90, 90}; // none, bottom, top, left, right
    const float angle = side >= 0 && side <= 4 ? ANGLES[side] : 0;

    if (m_rf1 == 0) m_rf1 = 0.4f;
    if (side >= 1 && side <= 4) {
        // Through the top or right edge the picture shakes sideways, through the bottom or left edge up and down.
        const float power = m_rf1 * 0.8f;
        const bool horizontal = side == 2 || side == 4;
        if (const auto camera = AppBattleManager::GetBattleCamera())
            camera->SetCameraShake(0.6f, horizontal ? power : 0, horizontal ? 0 : power, 0, false);
    }
    if (const auto transform = GetTransform())
        AppEffectManager::Regist_P_A_S(EFF_RING_OUT, transform->GetPosition(), {0, 0, angle}, Vector3::ZERO);
    AppBattleUIController::ShowLingOut(m_SideId, GetLocalPosition());
    AppBattleUIController::HiddenTeamIcon(m_SideId);
    m_rf0 = 0;
    StartFadeBlowEffect();
    if (!AppBattleNetworkManager::IsActiveNet() && AppBattleManager::GetLiveStockTeamCount() <= 1)
        if (const auto clock = AppBattleManager::GetTimeManager()) clock->SetUpdate(false);
    ChgAnim("Idle", 0, 0, true);
    // The stock was taken with the fall, so what the team has is what remains.
    const auto teams = AppBattleManager::GetTeamManager();
    AudioManager::BattleRingOut(m_SideId, m_CharId, teams ? teams->GetTeamStock(m_SideId) : 0,
                                CheckPlFlag(ePlState::DmgToRecvery));
}

void AppCharacterBase::r0_ringout_shake2(r1 chg) {
    if (chg == r1::enter) m_rf1 = 0.6f;
    r0_ringout(chg);
}

void AppCharacterBase::r0_ringout_shake3(r1 chg) {
    if (chg == r1::enter) m_rf1 = 1.0f;
    r0_ringout(chg);
}

void AppCharacterBase::SetReturnStagePos() {
    Vector3 start;
    Vector3 end;
    if (!FighterStage::TakeReturnPoint(m_SideId, start, end)) return;
    m_rf1 = start.x;
    m_rf2 = end.y;
    m_rf3 = start.y - end.y;
    if (!IsPartner_AttachType())
        if (const auto transform = GetTransform()) transform->SetPosition(start);
}

void AppCharacterBase::r0_return_stage(r1 chg) {
    if (chg == r1::enter) {
        ResetMovement();
        DeleteBlowEffect();
        OffPlFlag(ePlState::Landing);
        OffPlFlag(ePlState::LandingBegin);
        ChgAnim("Idle", 0, 0, true);
        OnPlFlag(ePlState::Invincible);
        OffPlFlag(ePlState::CancelRingOut);
        OffPlFlag(ePlState::ForbidReqAction);
        AppBattleUIController::UpdateHPRate();
        if (IsPartner()) return;

        const Vector3 steer = InputMoveVector(CalculateMoveSpeed() * 0.5f, 0);
        m_rf0 = steer.x;
        m_vMove = steer;
        AppBattleUIController::ShowTeamIcon(m_SideId);
        SetReturnStagePos();
        if (const auto root = GetBoneTransNull()) FighterStage::StartReturnObject(m_SideId, root->GetTransform());
        if (AppBattleManager::IsTutorialNow()) {
            if (const auto other = AppBattleManager::GetActivePlayer(1); other && other->GetCharacter()) {
                const float dx = other->GetCharacter()->GetLocalPosition().x - GetLocalPosition().x;
                ChangeCharacterDirection(dx > 0 ? Vector3::RIGHT : Vector3::LEFT, false);
            }
        }
        return;
    }
    if (chg == r1::exit) {
        OffPlFlag(ePlState::Invincible);
        OffPlFlag(ePlState::CancelRingOut);
        FighterStage::ReleaseReturnPoint(m_SideId);
        if (IsLeader()) FighterStage::EndReturnObject(m_SideId);
        return;
    }
    if (IsPartner()) return;

    DescendToStage();
    if (m_rf3 <= RETURN_END_HEIGHT) {
        OffPlFlag(ePlState::Invincible);
        ChgState(r0::fall, false);
        return;
    }
    if (TutorialHoldsControl() || IsMoveCancel()) return;
    InputDropMove(true);
    const auto controller = GetController();
    if (!controller) return;
    // The carrier may be left at any moment: a jump, a step or a drop, the last request of the frame winning.
    if (controller->CheckInputJumpButton(false) || controller->CheckInputPad_Jump()) {
        DecideJump();
    } else if (controller->CheckInputPad_Step(true) || controller->CheckInputPad_Step(false)) {
        if (IsRequestStepOk(true))
            RequestState(r0::step);
        else if (IsRequestStepOk(false))
            RequestState(r0::stepback);
    }
}

void AppCharacterBase::DescendToStage() {
    if (!IsMoveCancel()) {
        float x = m_rf1;
        if (!TutorialHoldsControl()) {
            Vector3 steer = InputMoveVector(CalculateMoveSpeed() * 0.5f, 0);
            // Over a floor that stands, the carrier is steered only as far as its rider, let go from there with
            // the arrow held on, still comes down on a standing floor: steered on toward the water, or a jetty that
            // has fallen, it waits short of the floor's end, and where it is already too near the end it draws back
            // in, against the arrow, for as long as it stays over the floor.
            const float height = m_rf2 + m_rf3;
            if (steer.x != 0 && FighterStage::IsOverStandingFloor({m_rf1, height, 0})) {
                const auto safe = [&](float x) {
                    return LandsOnStandingFloor({x, m_rf2 + RETURN_END_HEIGHT, 0}, steer.x);
                };
                if (!safe(m_rf1 + steer.x)) {
                    const bool back = !safe(m_rf1) && FighterStage::IsOverStandingFloor({m_rf1 - steer.x, height, 0});
                    steer.x = back ? -steer.x : 0;
                }
            }
            m_rf0 = steer.x;
            m_vMove = steer;
            m_rf1 += steer.x;
            x = m_rf1;
        }
        m_rf3 *= RETURN_DESCENT;
        SetLocalPosition({x, m_rf3 + m_rf2, 0}, true);
    }
    if (m_rf3 <= RETURN_BLINK_HEIGHT) FighterStage::BlinkReturnObject(m_SideId);
}

void AppCharacterBase::r0_gameover_wait(r1 chg) {
    if (chg != r1::enter) return;
    OnPlFlag(ePlState::Invincible);
    OnPlFlag(ePlState::CancelGravity);
}
