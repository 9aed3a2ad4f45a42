#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/Ref.h"
#include "framework/vqBase.h"

class AppBulletAnimationObject;
class AppBulletModel;
class SceneObject;

/// One 3D object that projectiles can show, lent to one projectile at a time: a plain object from the projectile
/// bundle, or a character model. Each operation does nothing, or answers null or zero, where its object is missing.
class AppBulletObjectData : public vqBase {
public:
    void EnableModel();
    /// Hidden, and free to be lent again.
    void DisableModel();
    void PlayAnimation(int anim_idx, bool is_sample);
    void ExecAnimation(float t);
    bool IsEndAnim() const;
    void SetEnableMesh(bool sw);
    bool IsEnableMesh() const;
    void SetPos(Vector3 pos);
    Vector3 GetPos() const;
    void SetPosRot(Vector3 pos, Quaternion rot);
    /// Null for an empty name or one that no bone bears.
    Ref<SceneObject> GetBone(std::string_view bone) const;
    /// What a copy of this record is made from.
    Ref<SceneObject> GetCloneObject() const;
    void Dispose() override;

    int chara_id = 0;
    std::string chara_str;
    Ref<SceneObject> load_obj;
    Ref<SceneObject> obj;
    std::string path;
    bool is_chara = false;
    int load_handle = -1;
    std::shared_ptr<AppBulletModel> chara;
    bool use = false;
    bool create_clone = false;
    Ref<SceneObject> clone_obj;
    /// The rows this record serves; empty for a copy.
    std::vector<int> blt_id;

private:
    Ref<AppBulletAnimationObject> GetAnim() const;

    mutable Ref<AppBulletAnimationObject> obj_anim;
};
