#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "anim/seq2d/AppObjectRequest.h"
#include "base/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/vqBase.h"

class SceneObject;
class Transform;

namespace App2DAnimSeq {

class AppRootObject;

/// A display object of a 2D sequence: an interface object, an animation inside one, or a 3D model. The player makes
/// it, turns its commands into the calls below, and finds it by the hash of its name. It comes from `Make`, since it
/// loads with a routine of its own.
class AppObjectBase : public vqBase {
public:
    AppObjectBase() { AppObjectBase::Clear(); }

    /// Destroys the instance and forgets the blueprint.
    void Dispose() override;

    /// Forgets the instance without destroying it; the blueprint stays.
    virtual void Clear();

    virtual void SetParentObject(Ref<SceneObject> parent, bool keep_transform);
    virtual void SetForwardInHierarcy();
    virtual Ref<SceneObject> GetParentObject() const { return parent_object; }
    virtual bool Is2DObject() const { return false; }
    virtual bool Is2DAnimObject() const { return false; }
    virtual bool Is3DObject() const { return false; }

    virtual bool IsActiveObject(std::string_view name) const;
    virtual void SetActiveObject(std::string_view name, bool active);

    /// Applies what a jump back asked for, and clears the request.
    virtual void CheckRequest(AppRootObject& root);
    virtual void ClearRequest() { request->Clear(); }

    virtual void Execution(float /*delta_time*/) {}
    virtual void Play(std::string_view /*anim_name*/, float /*t*/) {}
    virtual void Stop() {}
    virtual void Restart() {}
    /// The end pose of the current animation.
    virtual void Skip() { Sampling(GetAnimationLength(cur_anim_name)); }
    virtual void Sampling(float /*time*/) {}
    virtual void Reset() {}
    /// Copies the blueprint's poses and switches back onto the instance, which has the blueprint's shape.
    virtual void Revert();
    virtual bool IsEnd() const { return true; }
    virtual float GetAnimationTime() const { return 0; }
    virtual float GetAnimationLength(std::string_view /*name*/) const { return 0; }

    virtual void SetPosition(Vector3 pos);
    virtual void SetRotation(Quaternion rot);
    virtual void SetScale(Vector3 scl);
    virtual Vector3 GetPosition() const;
    virtual Quaternion GetRotation() const;
    virtual Vector3 GetScale() const;
    virtual void SetPositionObject(std::string_view /*name*/, Vector3 pos) { SetPosition(pos); }
    virtual void SetRotationObject(std::string_view /*name*/, Quaternion rot) { SetRotation(rot); }
    virtual void SetScaleObject(std::string_view /*name*/, Vector3 scl) { SetScale(scl); }
    virtual Vector3 GetPositionObject(std::string_view /*name*/) const { return GetPosition(); }
    virtual Quaternion GetRotationObject(std::string_view /*name*/) const { return GetRotation(); }
    virtual Vector3 GetScaleObject(std::string_view /*name*/) const { return GetScale(); }
    virtual Vector3 GetWorldPosition() const;
    virtual Quaternion GetWorldRotation() const;
    virtual Vector3 GetWorldScale() const;
    virtual Vector3 GetWorldPositionObject(std::string_view /*name*/) const { return GetWorldPosition(); }
    virtual Quaternion GetWorldRotationObject(std::string_view /*name*/) const { return GetWorldRotation(); }
    virtual Vector3 GetWorldScaleObject(std::string_view /*name*/) const { return GetWorldScale(); }

    bool IsLoaded() const { return is_loaded; }
    bool IsInitialize() const { return is_init; }
    bool IsPlay() const { return is_play; }
    bool IsActive() const { return IsActiveObject({}); }
    void SetActive(bool active) { SetActiveObject({}, active); }
    float GetAnimationLength() const { return GetAnimationLength(cur_anim_name); }
    /// The position of the blueprint's root, as `GetPosition` reads it.
    Vector3 GetBlueprintPosition() const;

    Ref<SceneObject> parent_object;
    bool is_loaded = false;
    bool is_init = false;
    Ref<SceneObject> load_obj;
    Ref<SceneObject> root_obj;
    int32_t root_obj_id = 0;
    std::shared_ptr<AppObjectRequest> request;
    bool is_play = false;
    float time = 0;
    std::string cur_anim_name;

protected:
    /// Loads the blueprint at `path` and tells `is_loaded` a frame later.
    void StartLoad(std::string path);

    /// The instance of the blueprint, as `root_obj`, without the copy's mark in its name.
    void Instantiate();

    /// Applies the base kinds of request: animations first, the switch last.
    void ApplyRequest(AppObjectRequest& own);

private:
    Routine LoadRoutine(std::string path);
};

/// The hash by which objects, animations and trigger tables are known.
int32_t GetUniqueId(std::string_view s);

/// The object's name after its ancestors' up to `root` (included) or the top, joined by "/". Empty for null.
std::string GetRootToObjectName(Ref<SceneObject> obj, Ref<SceneObject> root);

} // namespace App2DAnimSeq
