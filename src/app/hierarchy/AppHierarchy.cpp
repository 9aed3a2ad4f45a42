/*
 * Owns the battle camera, the root of 3D objects and the model outlines, and is the single
 * entrance to the four UI canvases. Creating the singleton builds all of these and switches to the
 * menu cameras; RegistBaseLayer then sets up the layers for each scene, and Release tears
 * everything down. Most calls on menus and popups are passed straight to the canvas concerned. The
 * lookups and the pause and release calls use Find() and so never create the hierarchy, whereas
 * Instance() does. The camera mode decides which cameras are active, while the drawing switches
 * only blank them.
 */
#include "app/hierarchy/AppHierarchy.h"

#include "anim/model/AppModelOutline.h"
#include "app/hierarchy/AppMenuCanvases.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/events/InputModule.h"
#include "framework/camera/vqViewPort.h"
#include "framework/gui/vqLayerManager.h"
#include "framework/object/vqSceneObject.h"
#include "ui/screen/AppBackCanvas.h"
#include "ui/screen/AppDrawClearCamera.h"
#include "ui/screen/AppTopMostCanvas.h"

namespace {

constexpr char BATTLE_CAMERA_PATH[] = "Blueprints/Battle/MainCamera";
constexpr char UI_FORWARD_MATERIAL_PATH[] = "UI/Material/M_UIForward";

} // namespace

AppHierarchy& AppHierarchy::Instance() {
    return Singleton<AppHierarchy>::Get();
}

AppHierarchy* AppHierarchy::Find() {
    return Singleton<AppHierarchy>::Find();
}

// The cameras have to exist before the mode can switch them. Both steps reach this object through
// the singleton again, in GetModelOutLine and GetBattleCamera, so it must already be registered
// there when this is called.
void AppHierarchy::OnConstructed() {
    Create();
    ChangeMenuCameraMode(eCameraMode::Menu);
}

bool AppHierarchy::Create() {
    // A failure ends the creation at once and leaves the later parts unmade. The clear camera is
    // then null, which Dispose and OnPause allow for.
    if (!CreateBattleCamera()) return false;

    m_3d_root_obj = vqSceneObject::Create("3DObjectRoot");
    m_3d_root_obj->KeepAcrossScenes();

    // The canvases are made from back to front, and the first that fails keeps the following ones
    // from being made.
    if (!AppBackCanvas::Create() || !AppMiddleCanvas::Create() || !AppFrontCanvas::Create() ||
        !AppTopMostCanvas::Create()) {
        return false;
    }

    m_strech_scale = vqViewPort::GetScreenHeight() / vqGui::vqLayerViewPort::GetScreenHeight();
    // Called for its effect: it makes the outline now instead of at its first use.
    GetModelOutLine();
    m_ui_forward_material = Resources::Load<Material>(UI_FORWARD_MATERIAL_PATH);
    m_draw_clear_camera = AppDrawClearCamera::Create();
    return true;
}

bool AppHierarchy::CreateBattleCamera() {
    const Ref<SceneObject> object = Clone(Resources::Load<SceneObject>(BATTLE_CAMERA_PATH));
    if (object) m_battle_3d_camera_com = object->GetComponent<Camera>();
    if (!m_battle_3d_camera_com) {
        Destroy(object);
        return false;
    }
    // This is the mask that EnableDrawing puts back, so it has to be saved before DisableDrawing
    // sets the camera's own to 0.
    m_battle_3d_camera_culling_mask = m_battle_3d_camera_com->culling_mask;
    object->KeepAcrossScenes();
    return true;
}

// The scene objects are reached through their components and are therefore destroyed before the
// references are cleared. The canvases are not touched here; Release sees to them.
void AppHierarchy::Dispose() {
    if (m_battle_3d_camera_com) Destroy(m_battle_3d_camera_com->GetSceneObject());
    if (m_draw_clear_camera) Destroy(m_draw_clear_camera->GetSceneObject());
    m_battle_3d_camera_com = nullptr;
    m_draw_clear_camera = nullptr;
    if (m_model_outline) m_model_outline->Dispose();
    m_model_outline.reset();
}

// Makes the outline at the first call and again after a Dispose, which also ends the life of any
// reference returned earlier. It goes through Instance(), so it creates the hierarchy if there is
// none.
AppModelOutline& AppHierarchy::GetModelOutLine() {
    AppHierarchy& hierarchy = Instance();
    if (!hierarchy.m_model_outline) {
        hierarchy.m_model_outline = std::make_unique<AppModelOutline>();
        hierarchy.m_model_outline->Create();
    }
    return *hierarchy.m_model_outline;
}

void AppHierarchy::RegistBaseLayer() {
    // Called for its effect: the first scene gets its cameras and canvases here.
    Instance();
    AppUIHelper::CalculateUIArea();

    // The end of a scene destroys the menu roots, so the next scene has to make them again.
    AppBackCanvas::Create();
    AppMiddleCanvas::Create();
    AppFrontCanvas::Create();
    AppTopMostCanvas::Create();

    // Back to front is required: the middle canvas is given the object that shows the back
    // camera's picture, and the front canvas the one that shows the middle camera's. The top-most
    // canvas takes none.
    AppBackCanvas::RegistBaseLayer();
    AppMiddleCanvas::RegistBaseLayer(AppBackCanvas::GetRenderTextureObj());
    AppFrontCanvas::RegistBaseLayer(AppMiddleCanvas::GetRenderTextureObj());
    AppTopMostCanvas::RegistBaseLayer();
}

void AppHierarchy::Execution() {
    // Without a battle camera GetModelOutLine isn't reached, so this doesn't bring a hierarchy
    // into being.
    if (const Ref<Camera> camera = GetBattleCamera()) GetModelOutLine().CalcateOutLineWidth(camera->GetTransform());
}

void AppHierarchy::OnPause(bool flag) {
    if (Find() && Find()->m_draw_clear_camera) Find()->m_draw_clear_camera->OnPause(flag);
}

void AppHierarchy::ReleaseCanvas() {
    AppBackCanvas::ReleaseCanvas();
    AppMiddleCanvas::ReleaseCanvas();
    AppFrontCanvas::ReleaseCanvas();
    AppTopMostCanvas::ReleaseCanvas();
}

void AppHierarchy::Release() {
    // Without a hierarchy the canvases are left as they are, too.
    if (!Find()) return;

    Find()->Dispose();
    AppBackCanvas::Release();
    AppMiddleCanvas::Release();
    AppFrontCanvas::Release();
    AppTopMostCanvas::Release();
}

bool AppHierarchy::RegistFrontCanvas(Ref<SceneObject> obj, bool regist_first) {
    // The result is false for a null object, and also while the canvas doesn't exist.
    return AppFrontCanvas::RegistCanvas(obj, regist_first);
}

bool AppHierarchy::RegistMenu(Ref<SceneObject> menu, RectType rect_type, bool is_top) {
    return AppFrontCanvas::RegistMenu(menu, rect_type, is_top);
}

bool AppHierarchy::RegistMenuSafe(Ref<SceneObject> menu, RectType rect_type, bool is_top) {
    return AppFrontCanvas::RegistMenuSafe(menu, rect_type, is_top);
}

bool AppHierarchy::RegistMenuFullRange(Ref<SceneObject> menu, RectType rect_type, bool is_top) {
    return AppFrontCanvas::RegistMenuFullRange(menu, rect_type, is_top);
}

bool AppHierarchy::RegistMenuTopLayer(AppHierarchyMenuTopLayer::eMenuID id, Ref<SceneObject> menu, RectType rect_type) {
    return AppFrontCanvas::RegistMenuTopLayer(id, menu, rect_type);
}

void AppHierarchy::UnRegistMenuTopLayer(Ref<SceneObject> menu) {
    // Goes to the top layer itself and not through the front canvas, and needs no id, unlike the
    // registration.
    AppHierarchyMenuTopLayer::UnRegistMenu(menu);
}

Ref<RectTransform> AppHierarchy::GetMenuRootSafeRectTrans() {
    return AppFrontCanvas::GetMenuRootSafeTransform();
}

bool AppHierarchy::RegistMiddleCanvasMenu(Ref<SceneObject> menu, RectType rect_type, bool is_top) {
    return AppMiddleCanvas::RegistMenu(menu, rect_type, is_top);
}

bool AppHierarchy::RegistMiddleCanvasMenuSafe(Ref<SceneObject> menu, RectType rect_type, bool is_top) {
    return AppMiddleCanvas::RegistMenuSafe(menu, rect_type, is_top);
}

bool AppHierarchy::RegistBackCanvas(Ref<SceneObject> obj, bool regist_first) {
    return AppBackCanvas::RegistCanvas(obj, regist_first);
}

bool AppHierarchy::RegistBackCanvasMenu(Ref<SceneObject> menu, RectType rect_type) {
    return AppBackCanvas::RegistMenu(menu, rect_type);
}

bool AppHierarchy::RegistBackCanvasMenuSafe(Ref<SceneObject> menu, RectType rect_type, bool is_top) {
    return AppBackCanvas::RegistMenuSafe(menu, rect_type, is_top);
}

bool AppHierarchy::RegistBackCanvasMenuFullRange(Ref<SceneObject> menu, RectType rect_type, bool is_top) {
    return AppBackCanvas::RegistMenuFullRange(menu, rect_type, is_top);
}

float AppHierarchy::GetBackCanvasDefaultDistance() {
    return AppBackCanvas::GetCanvasDefaultPlaneDistance();
}

bool AppHierarchy::RegistTopMostCanvas(Ref<SceneObject> obj, bool regist_first) {
    return AppTopMostCanvas::RegistCanvas(obj, regist_first);
}

bool AppHierarchy::RegistTopMostMenuSafe(Ref<SceneObject> menu, RectType rect_type, bool is_top) {
    return AppTopMostCanvas::RegistMenuSafe(menu, rect_type, is_top);
}

bool AppHierarchy::RegistTopMostMenuFullRange(Ref<SceneObject> menu, RectType rect_type, bool is_top) {
    return AppTopMostCanvas::RegistMenuFullRange(menu, rect_type, is_top);
}

bool AppHierarchy::RegistTopMostPopup(Ref<SceneObject> obj, RectType rect_type) {
    return AppTopMostCanvas::RegistPopup(obj, rect_type);
}

bool AppHierarchy::UnRegistTopMostPopup(Ref<SceneObject> obj) {
    return AppTopMostCanvas::UnRegistPopup(obj);
}

void AppHierarchy::UpdateTopMostPopupVisible() {
    AppTopMostCanvas::UpdatePopupVisible();
}

Ref<RectTransform> AppHierarchy::GetTopMostMenuRootSafeRectTrans() {
    return AppTopMostCanvas::GetMenuRootSafeTransform();
}

Ref<RectTransform> AppHierarchy::GetTopMostMenuRootFullRangeTrans() {
    return AppTopMostCanvas::GetMenuRootFullRangeTransform();
}

void AppHierarchy::RegistStretch3DObject(Ref<SceneObject> obj, eCanvasType type) {
    switch (type) {
        case eCanvasType::Back: AppBackCanvas::Regist3DObject(obj); break;
        case eCanvasType::Middle: AppMiddleCanvas::Regist3DObject(obj); break;
        case eCanvasType::Front: AppFrontCanvas::Regist3DObject(obj); break;
        // The top-most canvas takes no 3D objects. The object keeps its parent, and the caller
        // isn't told.
        case eCanvasType::TopMost: break;
    }
}

// The type of canvas isn't needed, because the object is merely taken from whatever parent it has.
// It isn't destroyed.
void AppHierarchy::UnRegistStretch3DObject(Ref<SceneObject> obj) {
    vqSceneObject::RemoveParent(obj);
}

void AppHierarchy::Regist3DObject(Ref<SceneObject> obj, bool draw_out_line) {
    if (!Find()) return;

    // The root outlasts scene loads, and so do the objects under it until they are taken off
    // again.
    vqSceneObject::AddChild(Find()->m_3d_root_obj, obj);
    if (draw_out_line) GetModelOutLine().AddOutLine(obj);
}

void AppHierarchy::UnRegist3DObject(Ref<SceneObject> obj) {
    vqSceneObject::RemoveParent(obj);
}

Ref<Transform> AppHierarchy::GetBattle3DRootTrans() {
    return Find() && Find()->m_3d_root_obj ? Find()->m_3d_root_obj->GetTransform() : nullptr;
}

void AppHierarchy::SetOutLineColor(Color color) {
    GetModelOutLine().SetOutLineColor(color);
}

void AppHierarchy::ChangeMenuCameraMode(eCameraMode mode) {
    // The new mode is stored before the test, and repeating the current one does nothing. Max is
    // stored as well but switches no camera, so going from Menu to Max and back to Menu sets all
    // the cameras again.
    if (std::exchange(m_current_camera_mode, mode) == mode || mode == eCameraMode::Max) return;

    // Menu activates the back, middle and front cameras, Battle the battle camera alone, and
    // BattleResult the battle, back and front cameras. The top-most canvas has no part in this.
    SetBattleCameraActive(mode == eCameraMode::Battle || mode == eCameraMode::BattleResult);
    AppBackCanvas::SetActiveMenuCamera(mode != eCameraMode::Battle);
    AppMiddleCanvas::SetActiveMenuCamera(mode == eCameraMode::Menu);
    AppFrontCanvas::SetActiveMenuCamera(mode == eCameraMode::Menu || mode == eCameraMode::BattleResult);
}

Ref<Camera> AppHierarchy::GetBattleCamera() {
    return Find() ? Find()->m_battle_3d_camera_com : nullptr;
}

void AppHierarchy::SetBattleCameraActive(bool active) {
    if (const Ref<Camera> camera = GetBattleCamera()) camera->GetSceneObject()->SetActive(active);
}

Ref<Camera> AppHierarchy::GetCanvasCamera(eCanvasType type) {
    switch (type) {
        case eCanvasType::Back: return AppBackCanvas::GetMenuCamera();
        case eCanvasType::Middle: return AppMiddleCanvas::GetMenuCamera();
        case eCanvasType::Front: return AppFrontCanvas::GetMenuCamera();
        // The top-most canvas ends up here, so callers have to be ready for null.
        default: return nullptr;
    }
}

Ref<Transform> AppHierarchy::GetCanvasCameraTransform(eCanvasType type) {
    const Ref<Camera> camera = GetCanvasCamera(type);
    return camera ? camera->GetTransform() : nullptr;
}

Ref<RectTransform> AppHierarchy::GetCanvasRectTransform(eCanvasType type) {
    switch (type) {
        case eCanvasType::Back: return AppBackCanvas::GetCanvasRectTransform();
        case eCanvasType::Middle: return AppMiddleCanvas::GetCanvasRectTransform();
        case eCanvasType::Front: return AppFrontCanvas::GetCanvasRectTransform();
        case eCanvasType::TopMost: return AppTopMostCanvas::GetCanvasRectTransform();
    }
    return nullptr;
}

// The active state of the cameras and the current mode stay as they are. The canvases are reached
// through Instance(), which creates a missing one, while a missing battle camera is skipped.
void AppHierarchy::DisableDrawing() {
    AppBackCanvas::DisableDrawing();
    AppMiddleCanvas::DisableDrawing();
    AppFrontCanvas::DisableDrawing();
    if (const Ref<Camera> camera = GetBattleCamera()) {
        camera->culling_mask = 0;
        camera->clear = Camera::Clear::Nothing;
    }
}

void AppHierarchy::EnableDrawing() {
    AppBackCanvas::EnableDrawing();
    AppMiddleCanvas::EnableDrawing();
    AppFrontCanvas::EnableDrawing();
    if (const Ref<Camera> camera = GetBattleCamera()) {
        // Find() can't be null here, since the camera was obtained through it.
        camera->culling_mask = Find()->m_battle_3d_camera_culling_mask;
        camera->clear = Camera::Clear::Depth;
    }
}

void AppHierarchy::RectTransformToWorldPoint(eCanvasType from_type, eCanvasType to_type, Vector3 rect_pos,
                                             Vector3 offset, Vector3& world_pos, Vector3& euler_rotation) {
    // The source canvas has to exist, because its rectangle is used without a test.
    RectTransformToWorldPoint(GetCanvasRectTransform(from_type), to_type, rect_pos, offset, world_pos, euler_rotation);
}

void AppHierarchy::RectTransformToWorldPoint(Ref<RectTransform> canvas_rect, eCanvasType to_type, Vector3 rect_pos,
                                             Vector3 offset, Vector3& world_pos, Vector3& euler_rotation) {
    // `to_type` must name a canvas that has a camera, which rules out TopMost.
    const Ref<Camera> camera = GetCanvasCamera(to_type);
    const Vector2 size = canvas_rect->GetRect().Size();
    // `rect_pos` is a world position, while `offset` is in the canvas's units. Adding half the
    // size moves the origin from the centre to the corner: on a canvas of 1000x500 the local point
    // (100, 50) becomes (600, 300).
    const Vector2 from_corner = (canvas_rect->InverseTransformPoint(rect_pos) + offset).XY() + size * 0.5f;
    const Rect pixels = camera->GetPixelRect();

    // Scales from canvas units to the camera's pixels. With 2000x1000 pixels, (600, 300) on a
    // canvas of 1000x500 becomes (1200, 600). The canvas must not have a size of 0.
    world_pos = camera->ScreenToWorldPoint(
        {from_corner.x * pixels.width / size.x, from_corner.y * pixels.height / size.y, RECTTRANSFORM_TO_WORLD_Z});
    // The direction runs from the point to the camera, so what is placed there faces it.
    // LookAtMenu3DCamera uses the opposite direction.
    euler_rotation = Quaternion::LookRotation(camera->GetTransform()->GetPosition() - world_pos).ToEuler();
}

bool AppHierarchy::SetActiveEventSystem(bool active) {
    if (!Find()) return false;

    // It is remembered because an inactive one can't be found again.
    Ref<SceneObject>& object = Find()->m_event_system_obj;
    // `object` refers to the member, so this assignment is what remembers it. The first call
    // therefore has to come while the event system is still active. Until one has been found, the
    // result is false.
    if (!object && InputModule::GetCurrent()) object = InputModule::GetCurrent()->GetSceneObject();
    if (object) object->SetActive(active);
    return object != nullptr;
}

void AppHierarchy::SetUIObjectForward(Ref<Graphic> graphic, bool is_forward) {
    // Switching back sets no material at all, so one that the graphic had of its own before isn't
    // restored.
    if (graphic) graphic->material = is_forward ? Instance().m_ui_forward_material : nullptr;
}
