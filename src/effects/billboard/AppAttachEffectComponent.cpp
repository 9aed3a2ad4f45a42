/*
 * Switching the effect on looks up the bone, registers the effect there and keeps the handle;
 * switching it off, deletion and disposal share one delete that resets the handle, so that a
 * repeated call changes nothing.
 */
#include "effects/billboard/AppAttachEffectComponent.h"

#include "anim/model/AppModelBase.h"
#include "effects/AppEffectManager.h"
#include "engine/scene/Fields.h"

REGISTER_TYPE(AppAttachEffectComponent);

void AppAttachEffectComponent::Describe(Fields<AppAttachEffectComponent>& fields) {
    fields.Add("EffectId", &AppAttachEffectComponent::EffectId);
    fields.Add("AttachBoneName", &AppAttachEffectComponent::AttachBoneName);
}

void AppAttachEffectComponent::SetEffectActive(bool active) {
    const std::shared_ptr<AppModelBase> owner = ownerobject.lock();
    if (!owner) return;
    if (!active) return DeleteEffect();
    if (!CurrentEffId.IsNone()) return;

    // A failed lookup is tried again at the next activation; a found bone is kept, and
    // AttachBoneName is then no longer read.
    if (!AttachBone) AttachBone = owner->GetBoneTrans(AttachBoneName);
    if (!AttachBone) return;
    CurrentEffId = AppEffectManager::Regist_R_P_Q_S_D(EffectId, AttachBone, m_create_offset, Quaternion::IDENTITY,
                                                      Vector3::ONE, START_OFFSET);
}

void AppAttachEffectComponent::SetEffectLocalPosition(Vector3 pos) {
    // Kept even while no effect runs, so that the next registration starts from it.
    m_create_offset = pos;
    if (!CurrentEffId.IsNone()) AppEffectManager::SetLocalPosition(CurrentEffId, pos);
}

void AppAttachEffectComponent::DeleteEffect() {
    if (!CurrentEffId.IsNone()) AppEffectManager::Delete(CurrentEffId);
    CurrentEffId = NO_EFFECT;
}

void AppAttachEffectComponent::OnDeleted() {
    DeleteEffect();
    vqScriptBase::OnDeleted();
}
