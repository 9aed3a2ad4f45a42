#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/Hash.h"
#include "engine/assets/Resources.h"
#include "framework/container/vqDictionary.h"
#include "framework/object/vqSceneObject.h"

class Camera;
class Canvas;

namespace vqGui {

class vqRootComponent;

/// The size in which canvases are laid out: the design size, stretched to the screen's shape if the view port allows.
class vqLayerViewPort : public vqBase {
public:
    enum class eAspectScale { None, Horizone, Vertical };

    static eAspectScale GetAspectScale();
    static float GetScreenWidth();
    static float GetScreenHeight();

    /// Half of what the design size is larger by.
    static float GetScreenCorrectionHorizone();
    static float GetScreenCorrectionVertical();
};

/// One named canvas and the UI objects that are registered on it. It is active while it has any.
class vqCanvas : public vqBase {
public:
    struct stProperty {
        Ref<SceneObject> obj;
        Ref<vqRootComponent> root;
    };

    vqCanvas(Ref<SceneObject> parent_object, std::string canvas_name, Ref<Camera> camera);

    void Dispose() override { Release(); }
    void Release();

    /// Without a camera it is an overlay.
    void SetCamera(Ref<Camera> camera);

    /// Its distance from its camera or, for an overlay, its sorting order.
    void SetSortOrder(float sort_order);

    void Regist(int64_t handle_id, Ref<SceneObject> object, float sort_order);
    bool Contains(int64_t handle_id) const { return m_info.ContainsKey(handle_id); }

    /// The first leaves the object where it is, and the second destroys it.
    void UnRegist(int64_t handle_id);
    void Delete(int64_t handle_id);

    void SetActive(bool active) { vqSceneObject::SetActive(m_canvas_object, active); }
    Ref<SceneObject> GetCanvasObject() const { return m_canvas_object; }

private:
    Ref<SceneObject> m_canvas_object;
    Ref<Canvas> m_canvas;
    vqDictionary<int64_t, stProperty> m_info;
};

/// Keeps the game's UI on named canvases under one root. A name or hash without a canvas is ignored.
class vqLayerManager : public vqBase {
public:
    static vqLayerManager& GetInstance();
    static void Release();

    /// A copy of a built-in resource.
    template <class T>
    static Ref<T> GetResource(std::string_view file_path) {
        return vqSceneObject::Copy(Resources::Load<T>(file_path));
    }

    static int GetHash(std::string_view canvas_name) { return StringHash(canvas_name); }

    void OnConstructed() override;
    void Dispose() override;

    /// Gives the object's handle. The camera matters only if the canvas is new; the sort order is always applied.
    int64_t Regist(const std::string& canvas_name, float sort_order, Ref<SceneObject> object, Ref<Camera> camera);
    void Delete(int64_t handle_id);

    void SetActive(std::string_view canvas_name, bool active);
    void SetCamera(int hash_code, Ref<Camera> camera);
    void SetCamera(std::string_view canvas_name, Ref<Camera> camera) { SetCamera(GetHash(canvas_name), camera); }
    void SetSortOrder(int hash_code, float sort_order);
    void SetSortOrder(std::string_view canvas_name, float sort_order) {
        SetSortOrder(GetHash(canvas_name), sort_order);
    }

private:
    bool IsRegist(int hash_code) const { return m_canvas.ContainsKey(hash_code); }

    int64_t m_handle_id = 0;
    Ref<SceneObject> m_object;
    vqDictionary<int, std::shared_ptr<vqCanvas>> m_canvas;
};

} // namespace vqGui
