#pragma once

#include <cstdint>
#include <memory>

#include "app/AppUIHelper.h"
#include "app/hierarchy/AppHierarchyMenuTopLayer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "framework/vqBase.h"

class AppDrawClearCamera;
class AppModelOutline;
class Camera;
class Graphic;
class Material;
class RectTransform;
class SceneObject;
class Transform;

/// What everything on the screen hangs under: the four canvases, the battle's camera and the root of its 3D objects.
///
/// The `Regist` operations answer false while their canvas doesn't exist. `is_top` puts a menu in front of its root's
/// other children, and `regist_first` puts a layer behind its canvas's others.
class AppHierarchy : public vqBase {
public:
    enum class eCanvasType { Back, Middle, Front, TopMost };
    enum class eScreenAreaType { Normal, Safe, Full };
    enum class eCameraMode { Menu, Battle, Gacha, BattleResult, Max };
    using RectType = AppUIHelper::eRectTransformType;

    static constexpr float RECTTRANSFORM_TO_WORLD_Z = 50;

    static AppHierarchy& Instance();
    static void RegistBaseLayer();
    static void Execution();
    static void OnPause(bool flag);

    /// Destroys the canvases' menu roots, with all that is on them.
    static void ReleaseCanvas();
    static void Release();

    // The front canvas

    static bool RegistFrontCanvas(Ref<SceneObject> obj, bool regist_first);
    static bool RegistMenu(Ref<SceneObject> menu, RectType rect_type, bool is_top);
    static bool RegistMenuSafe(Ref<SceneObject> menu, RectType rect_type, bool is_top);
    static bool RegistMenuFullRange(Ref<SceneObject> menu, RectType rect_type, bool is_top);
    static bool RegistMenuTopLayer(AppHierarchyMenuTopLayer::eMenuID id, Ref<SceneObject> menu, RectType rect_type);
    static void UnRegistMenuTopLayer(Ref<SceneObject> menu);
    static Ref<RectTransform> GetMenuRootSafeRectTrans();

    // The middle canvas

    static bool RegistMiddleCanvasMenu(Ref<SceneObject> menu, RectType rect_type, bool is_top);
    static bool RegistMiddleCanvasMenuSafe(Ref<SceneObject> menu, RectType rect_type, bool is_top);

    // The back canvas

    static bool RegistBackCanvas(Ref<SceneObject> obj, bool regist_first);
    static bool RegistBackCanvasMenu(Ref<SceneObject> menu, RectType rect_type);
    static bool RegistBackCanvasMenuSafe(Ref<SceneObject> menu, RectType rect_type, bool is_top);
    static bool RegistBackCanvasMenuFullRange(Ref<SceneObject> menu, RectType rect_type, bool is_top);
    static float GetBackCanvasDefaultDistance();

    // The top-most canvas

    static bool RegistTopMostCanvas(Ref<SceneObject> obj, bool regist_first);
    static bool RegistTopMostMenuSafe(Ref<SceneObject> menu, RectType rect_type, bool is_top);
    static bool RegistTopMostMenuFullRange(Ref<SceneObject> menu, RectType rect_type, bool is_top);
    static bool RegistTopMostPopup(Ref<SceneObject> obj, RectType rect_type);
    static bool UnRegistTopMostPopup(Ref<SceneObject> obj);
    static void UpdateTopMostPopupVisible();
    static Ref<RectTransform> GetTopMostMenuRootSafeRectTrans();
    static Ref<RectTransform> GetTopMostMenuRootFullRangeTrans();

    // 3D objects

    /// Shows an object with a menu camera. The top-most canvas has none.
    static void RegistStretch3DObject(Ref<SceneObject> obj, eCanvasType type);
    static void UnRegistStretch3DObject(Ref<SceneObject> obj);
    static float GetStrechObjectScale() { return Instance().m_strech_scale; }

    /// Makes an object a part of the battle.
    static void Regist3DObject(Ref<SceneObject> obj, bool draw_out_line);
    static void UnRegist3DObject(Ref<SceneObject> obj);
    static Ref<Transform> GetBattle3DRootTrans();
    static void SetOutLineColor(Color color);
    /// Made on first use, so that a colour set early is kept.
    static AppModelOutline& GetModelOutLine();

    // Cameras

    static void ChangeMenuCameraMode(eCameraMode mode);
    static eCameraMode GetCurrentCameraMode() { return m_current_camera_mode; }

    static Ref<Camera> GetBattleCamera();
    static void SetBattleCameraActive(bool active);

    static Ref<Camera> GetCanvasCamera(eCanvasType type);
    static Ref<Transform> GetCanvasCameraTransform(eCanvasType type);
    static Ref<RectTransform> GetCanvasRectTransform(eCanvasType type);

    /// Stops all cameras from drawing and clearing, which freezes what they showed last.
    static void DisableDrawing();
    static void EnableDrawing();

    /// Where a 3D object must stand, and how it must be turned, for the camera of `to_type` to show it over a point of
    /// a canvas.
    static void RectTransformToWorldPoint(eCanvasType from_type, eCanvasType to_type, Vector3 rect_pos, Vector3 offset,
                                          Vector3& world_pos, Vector3& euler_rotation);
    static void RectTransformToWorldPoint(Ref<RectTransform> canvas_rect, eCanvasType to_type, Vector3 rect_pos,
                                          Vector3 offset, Vector3& world_pos, Vector3& euler_rotation);

    // UI

    /// Switches all pointer input for the UI. False if there is nothing to switch.
    static bool SetActiveEventSystem(bool active);

    /// Has a graphic drawn in front of its canvas's 3D objects.
    static void SetUIObjectForward(Ref<Graphic> graphic, bool is_forward);

    void OnConstructed() override;
    void Dispose() override;

private:
    static AppHierarchy* Find();

    bool Create();
    bool CreateBattleCamera();

    static inline eCameraMode m_current_camera_mode = eCameraMode::Max;

    Ref<Camera> m_battle_3d_camera_com;
    uint32_t m_battle_3d_camera_culling_mask = 0;
    Ref<SceneObject> m_3d_root_obj;
    float m_strech_scale = 1;
    Ref<SceneObject> m_event_system_obj;
    Ref<Material> m_ui_forward_material;
    std::unique_ptr<AppModelOutline> m_model_outline;
    Ref<AppDrawClearCamera> m_draw_clear_camera;
};
