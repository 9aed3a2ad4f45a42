/*
 * Declares two canvases built on one pattern: `Create` reaches the canvas through `Instance`,
 * while the other static calls use `Find` and so put up with a canvas that does not exist.
 * `Create` must come before `RegistBaseLayer`, which needs the menu roots. The roots are held in
 * the private fields until `ReleaseCanvas` or `Dispose` destroys them.
 */
#pragma once

#include "app/hierarchy/AppCanvasBase.h"
#include "app/hierarchy/AppHierarchyMenuTopLayer.h"

/// The canvas between the background and the menus, whose camera also draws the menus' 3D models.
class AppMiddleCanvas : public AppCanvasBase<AppMiddleCanvas> {
public:
    static constexpr char MIDDLE_CANVAS_NAME[] = "MiddleCanvas";
    static constexpr char MENU_CAMERA_BLUEPRINT_PATH[] = "Blueprints/Menu3D/MenuPerspectiveMiddleCamera";
    static constexpr char RENDER_TEXTURE_OBJ_NAME[] = "MiddleCanvasRender";
    static constexpr char ROOT_3D_STRETCH_PERSPECTIVE_OBJ_NAME[] = "3dStretchPerspectiveRoot";

    // False when the menu camera can't be made. Calling it again keeps the roots that exist.
    static bool Create() { return Instance().CreateExe(); }

    /// `render_obj`, if any, shows the canvas behind this one.
    static bool RegistBaseLayer(Ref<SceneObject> render_obj);
    // Destroys the two menu roots only. The 3D root and the render object stay until `Dispose`.
    static void ReleaseCanvas();

    static bool RegistMenu(Ref<SceneObject> menu, AppUIHelper::eRectTransformType rect_type, bool is_top);
    static bool RegistMenuSafe(Ref<SceneObject> menu, AppUIHelper::eRectTransformType rect_type, bool is_top);
    static bool Regist3DObject(Ref<SceneObject> obj);

    static Ref<RectTransform> GetMenuRootSafeTransform();

    /// Null until `CreateRenderTexture` has run.
    static Ref<SceneObject> GetRenderTextureObj() { return Find() ? Find()->m_render_obj : nullptr; }
    bool CreateRenderTexture();

    void Dispose() override;

private:
    bool CreateExe();
    bool RegistBaseLayerExe(Ref<SceneObject> render_obj);
    void ReleaseMenuRootObject();

    // Made on request by `CreateRenderTexture` and not by `Create`, so it may be null on a working
    // canvas.
    Ref<SceneObject> m_render_obj;
    Ref<SceneObject> m_3d_root_stretch_perspective_obj;
    Ref<SceneObject> m_menu_root_obj;
    Ref<SceneObject> m_menu_root_safe_obj;
};

/// The canvas that most menus are on.
class AppFrontCanvas : public AppCanvasBase<AppFrontCanvas> {
public:
    static constexpr char FRONT_CANVAS_NAME[] = "FrontCanvas";
    static constexpr char MENU_CAMERA_BLUEPRINT_PATH[] = "Blueprints/Menu3D/MenuPerspectiveFrontCamera";
    static constexpr char ROOT_3D_STRETCH_PERSPECTIVE_OBJ_NAME[] = "Front3DStretchPerspectiveRoot";

    static bool Create() { return Instance().CreateExe(); }

    /// `render_obj`, if any, shows the canvas behind this one.
    static bool RegistBaseLayer(Ref<SceneObject> render_obj);
    // Takes the top layer down too, so `Create` has to run again before a menu can be registered
    // there.
    static void ReleaseCanvas();

    static bool RegistMenu(Ref<SceneObject> menu, AppUIHelper::eRectTransformType rect_type, bool is_top);
    static bool RegistMenuSafe(Ref<SceneObject> menu, AppUIHelper::eRectTransformType rect_type, bool is_top);
    static bool RegistMenuFullRange(Ref<SceneObject> menu, AppUIHelper::eRectTransformType rect_type, bool is_top);
    // There is no `is_top` here, because the id settles the order within the layer.
    static bool RegistMenuTopLayer(AppHierarchyMenuTopLayer::eMenuID id, Ref<SceneObject> menu,
                                   AppUIHelper::eRectTransformType rect_type);
    static bool Regist3DObject(Ref<SceneObject> obj);

    static Ref<RectTransform> GetMenuRootSafeTransform();

    void Dispose() override;

private:
    bool CreateExe();
    bool RegistBaseLayerExe(Ref<SceneObject> render_obj);
    void ReleaseMenuRootObject();

    Ref<SceneObject> m_3d_root_stretch_perspective_obj;
    Ref<SceneObject> m_menu_root_obj;
    Ref<SceneObject> m_menu_root_safe_obj;
    // A child of `m_menu_root_safe_obj`, also held by `AppHierarchyMenuTopLayer`, so the two must
    // be replaced together.
    Ref<SceneObject> m_menu_root_top_layer_obj;
    Ref<SceneObject> m_menu_root_full_range_obj;
};
