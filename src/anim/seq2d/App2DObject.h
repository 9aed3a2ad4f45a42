#pragma once

#include "anim/seq2d/App2DAnimSeqAssets.h"
#include "anim/seq2d/AppObjectBase.h"
#include "engine/math/Color.h"

class Graphic;
class RectTransform;

namespace App2DAnimSeq {

class App2DObjectAnimation;

/// The graphics of a 2D object, each known by the hash of its path, with the state they had when it was set up.
class App2DObjectImage : public vqBase {
public:
    struct Param {
        /// Nothing for null; the request's values are copied, not shared.
        void Copy(const Param* data);
        void Clear();

        Ref<Graphic> image;
        int32_t id = 0;
        Ref<RectTransform> rect_trans;
        std::shared_ptr<AppObjectRequest> request = std::make_shared<AppObjectRequest>();
        Vector3 reset_position;
        Quaternion reset_rotation;
        Vector3 reset_scale = Vector3::ONE;
        bool reset_enable = false;
        Color reset_color = Color::WHITE;
        bool reset_active = false;
    };

    void Add(Ref<SceneObject> root_obj, Ref<Graphic> img);
    int GetCount() const { return list.GetCount(); }
    Param* GetParam(int index);
    bool Contains(int32_t id) const { return Find(id) != nullptr; }
    bool Contains(std::string_view name) const { return Contains(GetUniqueId(name)); }

    /// The first entry with the id, or null.
    Param* Find(int32_t id) const;
    Param* Find(std::string_view name) const { return Find(GetUniqueId(name)); }
    void Set(int32_t id, const Param& value);
    void Set(std::string_view name, const Param& value) { Set(GetUniqueId(name), value); }

    void Clear() { list.Clear(); }
    void Dispose() override;

    vqList<std::shared_ptr<Param>> list;
};

/// An interface object of a 2D sequence: a blueprint instance with its graphics and the animations inside it. Names
/// reach the root ("2D/" + root name) and each graphic ("2D/" + its path + "/" + its name).
class App2DObject : public AppObjectBase {
public:
    void Dispose() override;
    void Clear() override;

    /// Nothing for null.
    void Load(std::shared_ptr<App2DObjectParam> prm);
    void Initialize();

    bool Is2DObject() const override { return true; }

    /// The empty name is the root, as for the other display objects.
    bool IsActiveObject(std::string_view name) const override;
    void SetActiveObject(std::string_view name, bool active) override;

    void CheckRequest(AppRootObject& root) override;
    void ClearRequest() override;
    void Reset() override;

    void SetPosition(Vector3 pos) override;
    void SetRotation(Quaternion rot) override;
    void SetScale(Vector3 scl) override;
    Vector3 GetPosition() const override;
    Quaternion GetRotation() const override;
    Vector3 GetScale() const override;
    void SetPositionObject(std::string_view name, Vector3 pos) override;
    void SetRotationObject(std::string_view name, Quaternion rot) override;
    void SetScaleObject(std::string_view name, Vector3 scl) override;
    Vector3 GetPositionObject(std::string_view name) const override;
    Quaternion GetRotationObject(std::string_view name) const override;
    Vector3 GetScaleObject(std::string_view name) const override;
    Vector3 GetWorldPositionObject(std::string_view name) const override;
    Quaternion GetWorldRotationObject(std::string_view name) const override;
    Vector3 GetWorldScaleObject(std::string_view name) const override;

    /// For a graphic's name: draws it in front of the canvas's 3D objects, or as usual.
    void SetUIObjectForward(std::string_view name, bool is_forward);

    std::shared_ptr<App2DObjectParam> param;
    Ref<RectTransform> root_rect_trans;
    std::shared_ptr<App2DObjectImage> image = std::make_shared<App2DObjectImage>();
    vqList<std::shared_ptr<App2DObjectAnimation>> anim_list;

private:
    /// What a name reaches: the root, one graphic, or nothing.
    struct Target {
        bool is_root = false;
        App2DObjectImage::Param* part = nullptr;
    };
    Target FindTarget(std::string_view name) const;

    void DisposeParts();
};

} // namespace App2DAnimSeq
