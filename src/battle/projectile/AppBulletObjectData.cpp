/*
 * Lets a projectile show, move and animate its object without knowing its kind. `is_chara` sends
 * the work to the character model, and otherwise it goes to the scene object and its animation
 * component. DisableModel both hides the object and clears `use`, which marks the record as free,
 * so a record should not be disabled while a projectile still shows it.
 */
#include "battle/projectile/AppBulletObjectData.h"

#include "anim/model/AppModelBase.h"
#include "battle/projectile/AppBulletAnimationObject.h"
#include "battle/projectile/AppBulletModel.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

// Looks the component up on first need and keeps it. A failed search is not remembered, so an
// object without the component is searched again on the next call.
Ref<AppBulletAnimationObject> AppBulletObjectData::GetAnim() const {
    if (!obj_anim && obj) obj_anim = obj->GetComponent<AppBulletAnimationObject>();
    return obj_anim;
}

void AppBulletObjectData::EnableModel() {
    if (is_chara) {
        if (chara) chara->EnableModel();
    } else if (obj) {
        obj->SetActive(true);
        if (const auto anim = GetAnim()) anim->SetEnableMesh(true);
    }
}

void AppBulletObjectData::DisableModel() {
    if (is_chara) {
        if (chara) chara->DisableModel();
    } else if (obj) {
        obj->SetActive(false);
        if (const auto anim = GetAnim()) anim->SetEnableMesh(false);
    }
    // Cleared even when the object is missing, so such a record does not stay marked as lent.
    use = false;
}

void AppBulletObjectData::PlayAnimation(int anim_idx, bool is_sample) {
    if (is_chara) {
        if (chara) chara->Play(anim_idx, is_sample);
    } else if (obj) {
        // Activated here too, so a hidden object can be played without EnableModel first.
        obj->SetActive(true);
        if (const auto anim = GetAnim()) anim->Play(anim_idx, is_sample);
    }
}

void AppBulletObjectData::ExecAnimation(float t) {
    if (is_chara) {
        if (chara) chara->Execution(t);
    } else if (const auto anim = GetAnim()) {
        anim->Execution(t);
    }
}

// Without its model or animation component a record answers false however long one waits, so a
// wait for the end cannot rely on this alone.
bool AppBulletObjectData::IsEndAnim() const {
    if (is_chara) return chara && chara->IsEndAnim();
    const auto anim = GetAnim();
    return anim && anim->IsEndAnim();
}

void AppBulletObjectData::SetEnableMesh(bool sw) {
    if (is_chara) {
        if (chara) chara->SwitchDrawMeshAll(sw);
    } else if (const auto anim = GetAnim()) {
        anim->SetEnableMesh(sw);
    }
}

bool AppBulletObjectData::IsEnableMesh() const {
    if (is_chara) return chara && chara->IsEnableMesh();
    const auto anim = GetAnim();
    return anim && anim->IsEnableMesh();
}

void AppBulletObjectData::SetPos(Vector3 pos) {
    if (is_chara) {
        if (chara && chara->GetTransform()) chara->GetTransform()->SetPosition(pos);
    } else if (obj) {
        obj->GetTransform()->SetPosition(pos);
    }
}

Vector3 AppBulletObjectData::GetPos() const {
    if (is_chara) return chara && chara->GetTransform() ? chara->GetTransform()->GetPosition() : Vector3::ZERO;
    return obj ? obj->GetTransform()->GetPosition() : Vector3::ZERO;
}

void AppBulletObjectData::SetPosRot(Vector3 pos, Quaternion rot) {
    const Ref<Transform> pose =
        is_chara ? (chara ? chara->GetTransform() : nullptr) : (obj ? obj->GetTransform() : nullptr);
    if (!pose) return;
    pose->SetPosition(pos);
    pose->SetRotation(rot);
}

Ref<SceneObject> AppBulletObjectData::GetBone(std::string_view bone) const {
    if (bone.empty()) return nullptr;
    if (is_chara) return chara ? chara->GetBoneTrans(bone) : nullptr;
    return obj ? AppModelBase::_GetBoneTrans(obj, bone) : nullptr;
}

Ref<SceneObject> AppBulletObjectData::GetCloneObject() const {
    if (is_chara) return chara ? chara->GetSceneObject() : nullptr;
    // A plain object is copied from load_obj and not from `obj`, the one being moved and animated;
    // a character offers its live scene object.
    return load_obj;
}

void AppBulletObjectData::Dispose() {
    if (clone_obj) Destroy(clone_obj);
    clone_obj = nullptr;
    if (is_chara) {
        if (chara) chara->Dispose();
    } else {
        // Has to come before `obj` is cleared, because GetAnim may still need it for a first
        // lookup. The kept component is cleared as well, or GetAnim would go on returning it.
        if (const auto anim = GetAnim()) anim->Destory();
        obj_anim = nullptr;
        obj = nullptr;
    }
    blt_id.clear();
}
