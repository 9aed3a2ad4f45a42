#include "battle/fighter/AppCharacterBase.h"
#include "engine/animation/Clip.h"
#include "engine/scene/Transform.h"

// A tag change hands the fight from one fighter of the pair to the other as it stands: state, motion, pose and
// position travel, and the incoming fighter goes on from there. Also the fighter's own forms of the model's animation
// change and effect set-up.

using ePlState = AppCharacterBase::ePlState;

AppCharacterBase::stCopyStatusInfo AppCharacterBase::GetCopyStatusInfo() {
    stCopyStatusInfo& info = m_CopyInfo;
    info.current = m_r0;
    info.ri0 = m_ri0;
    info.ri1 = m_ri1;
    info.ri2 = m_ri2;
    info.ri3 = m_ri3;
    info.rf0 = m_rf0;
    info.rf1 = m_rf1;
    info.rf2 = m_rf2;
    info.rf3 = m_rf3;

    if (info.plflag.empty()) info.plflag.resize(1);
    for (size_t n = 0; n < info.plflag.size(); ++n) info.plflag[n] = GetPlFlagEntity(static_cast<int>(n));

    info.animname.clear();
    if (const auto anim = GetAnimationComponent()) {
        info.animname = anim->GetCurrentAnimationName();
        info.animtime = anim->GetNormalizedTime(0);
    }
    if (const auto transform = GetTransform()) {
        info.localpos = transform->GetPosition();
        info.rotarion = transform->GetRotation();
    }

    info.dir = m_CharacterDir;
    info.lerprate = m_fLerpRotation;
    info.vMove = m_vMove;
    info.vGravity = m_vGravity;
    info.vDamage = m_vDmgMove;
    info.fGAccel = m_fGravity;
    info.vNockBackPower = m_vNockBackPower;
    info.fNockBackTime = m_fKnockBackTime;
    info.fDecreaseNockBack = m_fDecreaseNockBack;
    info.AirJumpNum = m_AirJumpNum;
    info.AirStepNum = m_AirStepNum;
    return info;
}

void AppCharacterBase::CopyStatus_ActiveChange(const stCopyStatusInfo& info) {
    // Taken over as it stands: the state's exit and enter do not run.
    m_r0 = info.current;
    m_r0_chg = info.current;
    m_ri0 = info.ri0;
    m_ri1 = info.ri1;
    m_ri2 = info.ri2;
    m_ri3 = info.ri3;
    m_rf0 = info.rf0;
    m_rf1 = info.rf1;
    m_rf2 = info.rf2;
    m_rf3 = info.rf3;
    if (m_PlFlag)
        for (size_t n = 0; n < info.plflag.size(); ++n) SetPlFlagEntity(static_cast<int>(n), info.plflag[n]);

    if (const auto anim = GetAnimationComponent(); anim && !info.animname.empty()) {
        const Ref<Clip> clip = anim->GetAnimation(info.animname);
        const float seconds = clip ? info.animtime * clip->length : 0;
        AppModelBase::ChgAnim(info.animname, 0, seconds, true);
    }

    m_PrevPosition = info.localpos;
    m_GroundHitInfo.point = info.localpos;
    AppModelBase::SetLocalPosition(info.localpos);
    SetLocalRotation(info.rotarion);

    m_CharacterDir = info.dir;
    m_fLerpRotation = info.lerprate;
    SetMove(info.vMove);
    m_vGravity = info.vGravity;
    m_vDmgMove = info.vDamage;
    m_fGravity = info.fGAccel;
    m_vNockBackPower = info.vNockBackPower;
    m_fKnockBackTime = info.fNockBackTime;
    m_fDecreaseNockBack = info.fDecreaseNockBack;
    m_AirJumpNum = info.AirJumpNum;
    m_AirStepNum = info.AirStepNum;
}

void AppCharacterBase::ChgAnim(const std::string& anim_name, float fadetime, float fixedtime, bool forced) {
    const auto anim = GetAnimationComponent();
    const bool bone_related = !anim || !anim->GetAnimationSystem() || anim->IsBoneRelation();
    if (bone_related) {
        // The change happens at once; the main step then puts the fighter back where its bones were.
        if (!m_PlFlag) {
            fadetime = 0;
        } else if (!CheckPlFlag(ePlState::CancelChgAnimPos)) {
            OnPlFlag(ePlState::ReserveChgAnimPos);
            fadetime = 0;
        }
    }
    OffPlFlag(ePlState::CancelChgAnimPos);
    AppModelBase::ChgAnim(anim_name, fadetime, fixedtime, forced);
}

void AppCharacterBase::SetupSeqParam_Effect(stSeqParam_Effect& data) {
    if (m_CharacterDir.x >= 0) return;
    data.is_rev_rot_x = false;
    data.is_rev_rot_y = false;
    data.is_rev_rot_z = false;
}
