#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/AppUIHelper.h"
#include "base/Singleton.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/vqBase.h"

class Camera;
class Canvas;

/// One of the four canvases on which all UI is shown: its camera, if it has one, and the ways to put things on it.
class AppCanvas : public vqBase {
public:
    /// Makes `obj` a layer of the canvas: in front of the others, or with `regist_first` behind them.
    bool RegistLayer(Ref<SceneObject> obj, bool regist_first);

    /// Gives an object that has none a rectangle laid out by `type`.
    static void AddRectTransform(Ref<SceneObject> obj, AppUIHelper::eRectTransformType type);

    /// Puts `menu` behind the root's other children, or with `is_top` in front of all but `most`.
    static bool RegistMenuRoot(Ref<SceneObject> root, Ref<SceneObject> most, Ref<SceneObject> menu,
                               AppUIHelper::eRectTransformType rect_type, bool is_top);

    /// A layer that fills the canvas.
    void RegistFillingLayer(Ref<SceneObject> obj) {
        RegistLayer(obj, false);
        AppUIHelper::SetRectTransformParam(obj->GetOrAddComponent<RectTransform>(),
                                           AppUIHelper::eRectTransformType::StretchFill);
    }

    /// A centred layer. `Area` is the component that gives it its size.
    template <class Area>
    void RegistSizedLayer(Ref<SceneObject> obj) {
        RegistLayer(obj, false);
        AddRectTransform(obj, AppUIHelper::eRectTransformType::Center);
        obj->AddComponent<Area>();
    }

    /// Destroys the camera.
    void Dispose() override;

protected:
    /// An object at the scene's root that outlasts scene loads.
    static Ref<SceneObject> CreateKeptObject(std::string_view name);

    /// Makes the camera from its blueprint, unless there is one.
    bool CreateCameraFrom(std::string_view blueprint_path);

    /// A root for 3D objects where the camera stands, scaled from the layout's size to the viewport's.
    Ref<SceneObject> CreateStretchRoot(std::string_view name) const;

    /// An object that shows the camera's picture.
    Ref<SceneObject> CreateRenderObject(std::string_view name) const;

    /// Takes note of the engine's canvas, which `layer` is on.
    void FindCanvasAbove(Ref<SceneObject> layer);

    void SetDrawing(bool draws);

    Ref<Camera> m_cam;
    Ref<Transform> m_cam_trans;
    std::string m_canvas_name;
    float m_canvas_priority = 0; ///< With a camera the plane distance, without one the sorting order.
    int m_canvas_hash_code = 0;
    Ref<Canvas> m_canvas;
    Ref<RectTransform> m_canvas_rect;
    uint32_t m_culling_mask = 0;

    template <class T>
    friend class AppCanvasBase;

private:
    Ref<SceneObject> GetCameraObject() const;
    void SetCameraActive(bool active) const;
};

/// Makes the canvas class `T` a singleton. The static operations give null or do nothing while it doesn't exist.
template <class T>
class AppCanvasBase : public AppCanvas {
public:
    static T& Instance() { return Singleton<T>::Get(); }

    static bool RegistCanvas(Ref<SceneObject> obj, bool regist_first) {
        return Find() && Find()->RegistLayer(obj, regist_first);
    }

    static void Release() {
        if (Find()) Find()->Dispose();
    }

    static Ref<Canvas> GetCanvas() { return Find() ? Find()->m_canvas : nullptr; }
    static Ref<RectTransform> GetCanvasRectTransform() { return Find() ? Find()->m_canvas_rect : nullptr; }

    static Ref<Camera> GetMenuCamera() { return Find() ? Find()->m_cam : nullptr; }
    static Ref<Transform> GetMenuCameraTransform() { return Find() ? Find()->m_cam_trans : nullptr; }
    static Ref<SceneObject> GetMenuCameraObject() { return Find() ? Find()->GetCameraObject() : nullptr; }

    static void SetActiveMenuCamera(bool state) {
        if (Find()) Find()->SetCameraActive(state);
    }

    static void DisableDrawing() { Instance().SetDrawing(false); }
    static void EnableDrawing() { Instance().SetDrawing(true); }

protected:
    static T* Find() { return Singleton<T>::Find(); }

private:
    AppCanvasBase() = default;
    friend T;
};
