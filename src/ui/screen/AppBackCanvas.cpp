/*
 * Builds the back canvas in steps and hangs menus, 3D objects and the background under its root
 * objects. `CreateExe` makes the camera, the 3D root and the three menu roots;
 * `RegistBaseLayerExe` then registers the background and those roots as layers, so it has to come
 * after creation. The static `Regist...` methods look the canvas up with `Find()` and put an
 * object under one root. `ReleaseCanvas` drops only the menu roots, while `Dispose` also drops the
 * render object and the 3D root.
 */
#include "ui/screen/AppBackCanvas.h"

#include <utility>

#include "ui/screen/AppBGComponent.h"
#include "ui/screen/AppUIArea.h"

/// Drawn by its own camera, at the plane distance.
bool AppBackCanvas::CreateExe() {
    m_canvas_name = BACK_CANVAS_NAME;
    m_canvas_priority = PLANE_DISTANCE;
    // The first step that fails ends the chain and gives false; what earlier steps made stays.
    return CreateCamera() && Create3DRootStretchOrthographic() && CreateMenuRootObject();
}

bool AppBackCanvas::CreateCamera() {
    return CreateCameraFrom(MENU_CAMERA_BLUEPRINT_PATH);
}

bool AppBackCanvas::Create3DRootStretchOrthographic() {
    if (!m_3d_root_stretch_orthographic_obj)
        m_3d_root_stretch_orthographic_obj = CreateStretchRoot(ROOT_3D_STRETCH_ORTHOGRAPHIC_OBJ_NAME);
    // Taken again on each call, so that the transform is null exactly when the object is.
    m_3d_root_stretch_orthographic_trans =
        m_3d_root_stretch_orthographic_obj ? m_3d_root_stretch_orthographic_obj->GetTransform() : nullptr;
    return m_3d_root_stretch_orthographic_obj != nullptr;
}

bool AppBackCanvas::CreateMenuRootObject() {
    for (auto [root, name] :
         {std::pair{&m_menu_root_obj, ROOT_MENU_OBJ_NAME}, std::pair{&m_menu_root_safe_obj, ROOT_MENU_SAFE_OBJ_NAME},
          std::pair{&m_menu_root_full_range_obj, ROOT_MENU_FULL_RANGE_OBJ_NAME}}) {
        // A root that exists is kept, so a repeated call makes only the missing ones. If the safe
        // root fails, the menu root stays and the full range root isn't tried.
        if (!*root) *root = CreateKeptObject(name);
        if (!*root) return false;
    }
    return true;
}

bool AppBackCanvas::CreateRenderTexture() {
    if (!m_render_obj) m_render_obj = CreateRenderObject(RENDER_TEXTURE_OBJ_NAME);
    return m_render_obj != nullptr;
}

bool AppBackCanvas::RegistBaseLayerExe() {
    // The menu root is missing before creation and after `ReleaseCanvas`; no layer is registered
    // then.
    if (!m_menu_root_obj) return false;

    RegistFillingLayer(AppBGComponent::GetBgRootObject());
    RegistFillingLayer(m_menu_root_full_range_obj);
    RegistSizedLayer<AppUIArea>(m_menu_root_obj);
    // Only the plain menu root is masked, and only at this aspect; the safe and full range roots
    // stay without a mask.
    if (AppUIHelper::GetAspectType() == AppUIHelper::eAspectType::ratio_2_1) m_menu_root_obj->AddComponent<RectMask>();
    RegistSizedLayer<AppUIAreaSafe>(m_menu_root_safe_obj);
    FindCanvasAbove(m_menu_root_obj);
    return true;
}

bool AppBackCanvas::RegistMenu(Ref<SceneObject> menu, eRectTransformType rect_type) {
    return Find() && RegistMenuRoot(Find()->m_menu_root_obj, nullptr, menu, rect_type, false);
}

bool AppBackCanvas::RegistMenuSafe(Ref<SceneObject> menu, eRectTransformType rect_type, bool is_top) {
    return Find() && RegistMenuRoot(Find()->m_menu_root_safe_obj, nullptr, menu, rect_type, is_top);
}

bool AppBackCanvas::RegistMenuFullRange(Ref<SceneObject> menu, eRectTransformType rect_type, bool is_top) {
    return Find() && RegistMenuRoot(Find()->m_menu_root_full_range_obj, nullptr, menu, rect_type, is_top);
}

bool AppBackCanvas::Regist3DObject(Ref<SceneObject> obj) {
    const Ref<SceneObject> root = Find() ? Find()->m_3d_root_stretch_orthographic_obj : nullptr;
    // The result tells only whether the canvas and its 3D root exist; it says nothing of `obj`.
    AppUIHelper::AttachSceneObject(root, obj);
    return root != nullptr;
}

void AppBackCanvas::ReleaseCanvas() {
    AppBackCanvas* canvas = Find();
    if (!canvas) return;
    // Each member is emptied before its object is destroyed, so `CreateMenuRootObject` sees it as
    // missing and can make it anew.
    Destroy(std::exchange(canvas->m_menu_root_obj, nullptr));
    Destroy(std::exchange(canvas->m_menu_root_safe_obj, nullptr));
    Destroy(std::exchange(canvas->m_menu_root_full_range_obj, nullptr));
}

void AppBackCanvas::Dispose() {
    AppCanvas::Dispose();
    Destroy(std::exchange(m_render_obj, nullptr));
    Destroy(std::exchange(m_3d_root_stretch_orthographic_obj, nullptr));
    // This transform belongs to the object destroyed just above, so the reference must not outlive
    // it.
    m_3d_root_stretch_orthographic_trans = nullptr;
    ReleaseCanvas();
}
