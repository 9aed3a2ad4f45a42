#pragma once

#include "anim/seq2d/AppObjectBase.h"
#include "engine/animation/ClipPlayer.h"
#include "framework/container/vqDictionary.h"

class RectTransform;

namespace App2DAnimSeq {

class App2DObject;

/// A clip player inside a 2D object, known as "2D/" + its path + "_Anim". The sequence moves its clips' time by hand.
/// It shares its 2D object's root, so disposing it destroys that root.
class App2DObjectAnimation : public AppObjectBase {
public:
    void Clear() override;

    /// Nothing when set up already or without either.
    void Initialize(Ref<ClipPlayer> anim, const App2DObject& obj2d);

    bool Is2DObject() const override { return true; }
    bool Is2DAnimObject() const override { return true; }

    bool IsActiveObject(std::string_view name) const override;
    void SetActiveObject(std::string_view name, bool active) override;
    void SetParentObject(Ref<SceneObject> /*parent*/, bool /*keep_transform*/) override {}
    Ref<SceneObject> GetParentObject() const override;

    void Execution(float delta_time) override;
    void Play(std::string_view anim_name, float t) override;
    void Stop() override;
    void Restart() override;
    void Sampling(float t) override;
    void Reset() override;
    bool IsEnd() const override;
    float GetAnimationTime() const override;
    float GetAnimationLength(std::string_view name) const override;

    void SetPosition(Vector3 pos) override;
    void SetRotation(Quaternion rot) override;
    void SetScale(Vector3 scl) override;
    Vector3 GetPosition() const override;
    Quaternion GetRotation() const override;
    Vector3 GetScale() const override;
    Vector3 GetWorldPosition() const override;
    Quaternion GetWorldRotation() const override;
    Vector3 GetWorldScale() const override;

    Ref<SceneObject> anim_obj;
    Ref<RectTransform> anim_rect_trans;
    int32_t anim_obj_id = 0;
    Ref<ClipPlayer> animation;
    vqDictionary<std::string, ClipPlayer::State*> anim_state{vqList<std::string>::DEFAULT_CAPACITY};
    ClipPlayer::State* cur_anim_state = nullptr;
    bool reset_active = false;
};

} // namespace App2DAnimSeq
