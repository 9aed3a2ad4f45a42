/*
 * Gives the rest of the UI a static way to the back canvas. `Create` goes through `Instance()`,
 * while the other static calls that need the canvas use `Find()` and give false or null, or do
 * nothing, when there is none. The calls go in order: `Create`, then `RegistBaseLayer`, then the
 * menus and 3D objects.
 */
#pragma once

#include "app/hierarchy/AppCanvasBase.h"

/// The canvas at the very back, drawn by an orthographic camera: the menu background, and the menus right on it.
class AppBackCanvas : public AppCanvasBase<AppBackCanvas> {
public:
    using eRectTransformType = AppUIHelper::eRectTransformType;

    static constexpr char MENU_CAMERA_BLUEPRINT_PATH[] = "Blueprints/Menu3D/MenuOrthographicCamera";
    static constexpr char RENDER_TEXTURE_OBJ_NAME[] = "BackCanvasRender";
    static constexpr char ROOT_3D_STRETCH_ORTHOGRAPHIC_OBJ_NAME[] = "3DStretchOrthographicRoot";
    static constexpr char ROOT_MENU_OBJ_NAME[] = "MenuRoot";
    static constexpr char ROOT_MENU_SAFE_OBJ_NAME[] = "MenuRootSafe";
    static constexpr char ROOT_MENU_FULL_RANGE_OBJ_NAME[] = "MenuRootFullRange";
    static constexpr char BACK_CANVAS_NAME[] = "BackCanvas";

    static bool Create() { return Instance().CreateExe(); }
    static bool RegistBaseLayer() { return Find() && Find()->RegistBaseLayerExe(); }
    static void ReleaseCanvas();

    /// Behind the menus that are there.
    static bool RegistMenu(Ref<SceneObject> menu, eRectTransformType rect_type);
    // `is_top` is handed on to `RegistMenuRoot`, where `RegistMenu` passes a fixed false.
    static bool RegistMenuSafe(Ref<SceneObject> menu, eRectTransformType rect_type, bool is_top);
    static bool RegistMenuFullRange(Ref<SceneObject> menu, eRectTransformType rect_type, bool is_top);
    static bool Regist3DObject(Ref<SceneObject> obj);

    static float GetCanvasDefaultPlaneDistance() { return PLANE_DISTANCE; }

    /// Null until `CreateRenderTexture`.
    static Ref<SceneObject> GetRenderTextureObj() { return Find() ? Find()->m_render_obj : nullptr; }
    bool CreateRenderTexture();

    void Dispose() override;

private:
    // Serves as the canvas priority too: `CreateExe` copies it into `m_canvas_priority`, so a
    // change here alters both.
    static constexpr float PLANE_DISTANCE = 100;

    bool CreateExe();
    bool CreateCamera();
    bool Create3DRootStretchOrthographic();
    bool CreateMenuRootObject();
    bool RegistBaseLayerExe();

    Ref<SceneObject> m_render_obj;
    Ref<SceneObject> m_3d_root_stretch_orthographic_obj;
    Ref<Transform> m_3d_root_stretch_orthographic_trans;
    // These three roots live until `ReleaseCanvas`; the objects above them last until `Dispose`.
    Ref<SceneObject> m_menu_root_obj;
    Ref<SceneObject> m_menu_root_safe_obj;
    Ref<SceneObject> m_menu_root_full_range_obj;
};
