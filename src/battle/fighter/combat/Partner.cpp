// The tag partner: how a leader's animation makes its partner appear, act and vanish again, and the requests that
// send the partner into the opening or into waiting.

#include "anim/seq3d/App3DAnimationComponent.h"
#include "battle/fighter/AppCharacterBase.h"
#include "effects/AppEffectManager.h"
#include "framework/vqSpeedRate.h"
#include "sound/AudioManager.h"

namespace {

using r0 = AppCharacterBase::r0;

/// Where a partner stands beside its leader when the battle opens.
constexpr Vector3 ENTRY_OFFSET{0.9f, 0, 0.6f};

/// A partner that shows up on request, not one that rides on its leader.
bool IsRequestable(const std::shared_ptr<AppCharacterBase>& partner) {
    // Null is refused too, so callers can use the partner straight after this test.
    return partner && !partner->IsPartner_AttachType();
}

} // namespace

// On the leader

void AppCharacterBase::Seq_RequestPartner(stSeqParam_RequestPartner request_data) {
    const std::shared_ptr<AppCharacterBase> partner = GetPartner();
    // Without such a partner the request from the animation is dropped without effect.
    if (!IsRequestable(partner)) return;
    if (request_data.appear_delay > 0) {
        // Hidden in this very frame, until the delay has passed.
        partner->ChgState(r0::requestwait, false);
        // ChgState alone only asks for the change; running the state at once is what makes it
        // count in this frame.
        partner->ExecuteState();
    }
    // Must come first: it clears and fills the control block from which the effect and sound calls
    // read their ids and bones, and it moves the partner to its place.
    partner->SetPartnerAppearParam(request_data, SharedFrom(this));
    partner->CreatePartnerAppearEff();
    partner->PlayPartnerAppearSE();
}

void AppCharacterBase::RequestPartner_EntryStageWait() {
    const std::shared_ptr<AppCharacterBase> partner = GetPartner();
    // Called on a partner, this does nothing, so only a leader can direct the other one. The two
    // requests below keep the same rule.
    if (IsPartner() || !IsRequestable(partner)) return;
    // The offset is added along the world axes; the leader's facing does not turn it.
    partner->SetLocalPosition(GetLocalPosition() + ENTRY_OFFSET, false);
    partner->ChgState(r0::entry_stage_wait, false);
}

void AppCharacterBase::RequestPartner_EntryStage() {
    const std::shared_ptr<AppCharacterBase> partner = GetPartner();
    if (IsPartner() || !IsRequestable(partner)) return;
    partner->ChgState(r0::entry_stage, false);
}

void AppCharacterBase::RequestPartner_Wait() {
    const std::shared_ptr<AppCharacterBase> partner = GetPartner();
    if (IsPartner() || !IsRequestable(partner)) return;
    // The same hidden state in which a delayed appearance waits.
    partner->ChgState(r0::requestwait, false);
}

// On the partner

void AppCharacterBase::SetPartnerAppearParam(stSeqParam_RequestPartner request_data,
                                             const std::shared_ptr<AppCharacterBase>& leader) {
    // Everything from the last appearance goes first, above all the elapsed delay and the effect
    // ids; a left-over delay would make the partner appear too early.
    ClearPartnerAppearControll();
    stPartnerAppearControll& control = m_PartnerApearControll;
    control.Param = request_data;
    m_RequestAnim = request_data.req_anim;
    // With an offset the partner is placed relative to the leader and faces the same way; without
    // one it appears where it already stands, looking the way it already looks.
    if (request_data.bOffsetLeader) {
        const Vector3 facing = leader->GetCharacterDir();
        control.vRequestDir = facing;
        // The offset is written for a leader facing Vector3::BACK. With that facing the rotation
        // is the identity and vOffsetPos is added unchanged; for another facing it is turned
        // first.
        control.vRequestPos =
            leader->GetLocalPosition() + Quaternion::FromToRotation(facing, Vector3::BACK) * request_data.vOffsetPos;
        SetLocalPosition(control.vRequestPos, true);
        ChangeCharacterDirection(control.vRequestDir, true);
    } else {
        control.vRequestDir = m_CharacterDir;
        control.vRequestPos = GetLocalPosition();
    }
    // Taken after both branches, so it holds the real distance to the leader even when no offset
    // was requested.
    m_vPartnerOffset = control.vRequestPos - leader->GetLocalPosition();
    control.bAppearUpdate = true;
    control.bRequestWait = true;
    control.bChase = request_data.bChase;
    int combo = 0;
    int hits = 0;
    bool inbc = false;
    // Called for the hit count alone; the combo number and inbc are thrown away. Together with the
    // state category it records what the leader was doing at the moment of the request.
    leader->Calculate_ComboChaine(leader->GetCurrentAnimationName(), 0, combo, hits, inbc, false);
    control.leaderHitCount = hits;
    control.leaderStateCategory = leader->GetStateCategory(leader->GetCurState());
}

// Also stops a running appearance, provided that a default control block has bAppearUpdate off.
void AppCharacterBase::ClearPartnerAppearControll() {
    m_PartnerApearControll = {};
}

// Runs on the partner: it waits out the delay, starts the requested action, then watches for the
// moment to vanish. It has to be called regularly, since the delay grows by one time step per
// call.
void AppCharacterBase::UpdatePartnerAppearControll() {
    stPartnerAppearControll& control = m_PartnerApearControll;
    if (!IsPartner() || !control.bAppearUpdate) return;
    if (control.bRequestWait) {
        // Uses the player speed rate, so the delay stretches and shrinks with the fighters' own
        // time. With a delay of 0.1 and steps of 0.05 the action starts on the second call; with 0
        // it starts on the first.
        control.fAppearDelay += vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Player);
        if (control.fAppearDelay >= control.Param.appear_delay) {
            const r0 state = GetStateIndexByHash(control.Param.req_actionhash);
            // A hash that matches no state gives Max. The partner then keeps its state, but the
            // waiting still ends, so the lookup isn't repeated.
            if (state != r0::Max) ChgState(state, true);
            control.bRequestWait = false;
        }
    }
    // While the partner is hidden its animation says nothing about the appearance, so the end test
    // below must not run yet.
    if (m_r0 == r0::requestwait) return;

    const auto vanish = [this, &control] {
        // The id is -1 while no effect has been made, which keeps a second one from being created
        // in the same appearance.
        if (control.DisappearEffId == -1) CreatePartnerDisappearEff();
        PlayPartnerDisappearSE();
        // Ends the updates, so the sound and effect are not started again on the next call.
        control.bAppearUpdate = false;
    };
    const std::shared_ptr<AppCharacterBase> leader = GetLeader();
    if (leader && leader->GetUniqueProcId() == 2 && leader->IsDamaged(true)) {
        // This leader's partner never outlasts a hit on it.
        ChgState(r0::requestwait, false);
        vanish();
        return;
    }
    const auto anim = GetAnimationComponent();
    // The timing counts back from the end of the clip: with a length of 2.0 and a timing of 0.3,
    // the partner vanishes from 1.7 on.
    if (anim && GetCurrentAnimationTime(0) >= anim->GetTimeLength(0) - control.Param.disappear_timing) vanish();
}

// Stores the present distance to the leader whether chasing is switched on or off, so a chase
// begins from where the partner stands. Without a leader only the switch is set.
void AppCharacterBase::SetPartnerChaceLeader(bool sw) {
    m_PartnerApearControll.bChase = sw;
    const std::shared_ptr<AppCharacterBase> leader = GetLeader();
    if (!leader) return;
    const Vector3 own = GetTransform() ? GetTransform()->GetPosition() : GetLocalPosition();
    m_vPartnerOffset = own - leader->GetLocalPosition();
}

// Effects and sounds of an appearance

int64_t AppCharacterBase::CreatePartnerEff(int effid, Ref<SceneObject> bone, bool bAttach) {
    // A missing bone gives -1, the same value that stands for no effect in the appearance control.
    if (!bone) return -1;
    // Attached, the effect follows the bone; otherwise it stays at the point where the bone is
    // now.
    if (bAttach)
        return AppEffectManager::Regist_R_P_A_S(effid, bone, Vector3::ZERO, Vector3::ZERO, Vector3::ONE).GetID();
    return AppEffectManager::Regist_P_A_S(effid, bone->GetTransform()->GetPosition(), Vector3::ZERO, Vector3::ONE)
        .GetID();
}

int64_t AppCharacterBase::CreatePartnerEffPos(int effid, Vector3 pos) {
    return AppEffectManager::Regist_P_A_S(effid, pos, Vector3::ZERO, Vector3::ONE).GetID();
}

void AppCharacterBase::CreatePartnerAppearEff() {
    const stSeqParam_RequestPartner& param = m_PartnerApearControll.Param;
    m_PartnerApearControll.AppearEffId =
        static_cast<float>(CreatePartnerEff(param.appaereff, GetBoneTrans(param.appearbone), param.bStartAttach));
}

void AppCharacterBase::CreatePartnerDisappearEff() {
    const stSeqParam_RequestPartner& param = m_PartnerApearControll.Param;
    m_PartnerApearControll.DisappearEffId =
        static_cast<float>(CreatePartnerEff(param.disappaereff, GetBoneTrans(param.disappearbone), param.bEndAttach));
}

// The effect's id is not kept, so this has no influence on the test in
// UpdatePartnerAppearControll.
void AppCharacterBase::CreatePartnerEndEff() {
    const stSeqParam_RequestPartner& param = m_PartnerApearControll.Param;
    // An end effect of 0 means none of its own, and the disappearance effect is used instead.
    const int effect = param.endeff != 0 ? param.endeff : param.disappaereff;
    CreatePartnerEff(effect, GetBoneTrans(param.disappearbone), param.bEndAttach);
}

void AppCharacterBase::PlayPartnerAppearSE() {
    const stSeqParam_RequestPartner& param = m_PartnerApearControll.Param;
    // An empty name means a silent appearance.
    if (!param.appearse.empty()) Vexa::AudioManager::PlaySEAtSequence(param.appearse, GetBoneTrans(param.appearbone));
}

void AppCharacterBase::PlayPartnerDisappearSE() {
    const stSeqParam_RequestPartner& param = m_PartnerApearControll.Param;
    if (!param.disappearse.empty()) {
        Vexa::AudioManager::PlaySEAtSequence(param.disappearse, GetBoneTrans(param.disappearbone));
    }
}
