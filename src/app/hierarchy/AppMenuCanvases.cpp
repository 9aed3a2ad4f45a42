/*
 * Builds the object trees of the middle and front canvases, puts menus and 3D objects under them
 * and takes them down again. The static calls look their canvas up with `Find` and answer false or
 * null when there is none. `CreateExe` has to come first, since `RegistBaseLayer` refuses to work
 * without a menu root, and it makes only the roots that are null. `ReleaseCanvas` drops just the
 * menu roots, which the next `CreateExe` then replaces, while `Dispose` drops the 3D root and the
 * render object too. The front canvas also supplies the layer in which `AppHierarchyMenuTopLayer`
 * sorts its menus.
 */
#include "app/hierarchy/AppMenuCanvases.h"

#include <algorithm>
#include <utility>

#include "engine/ui/UiComponent.h"
#include "framework/object/vqSceneObject.h"
#include "ui/screen/AppAnimationPlayer.h"
#include "ui/screen/AppUIArea.h"

using AppUIHelper::eRectTransformType;

namespace {

constexpr char ROOT_MENU_OBJ_NAME[] = "MenuRoot";
constexpr char ROOT_MENU_SAFE_OBJ_NAME[] = "MenuRootSafe";
constexpr char ROOT_MENU_TOP_OBJ_NAME[] = "MenuRootTopLayer";
constexpr char ROOT_MENU_FULL_RANGE_OBJ_NAME[] = "MenuRootFullRange";
constexpr float PLANE_DISTANCE = 100;

// The field is already null when `Destroy` is called, and `CreateExe` relies on that null to make
// the object anew.
void DestroyAndForget(Ref<SceneObject>& object) {
    Destroy(std::exchange(object, nullptr));
}

bool AddTo3DRoot(Ref<SceneObject> root, Ref<SceneObject> object) {
    // Only the root is tested. Without one the object stays where it was and the answer is false.
    if (root) vqSceneObject::AddChild(root, object);
    return root != nullptr;
}

} // namespace

bool AppMiddleCanvas::RegistBaseLayer(Ref<SceneObject> render_obj) {
    return Find() && Find()->RegistBaseLayerExe(render_obj);
}

void AppMiddleCanvas::ReleaseCanvas() {
    if (Find()) Find()->ReleaseMenuRootObject();
}

bool AppMiddleCanvas::RegistMenu(Ref<SceneObject> menu, eRectTransformType rect_type, bool is_top) {
    return Find() && RegistMenuRoot(Find()->m_menu_root_obj, nullptr, menu, rect_type, is_top);
}

bool AppMiddleCanvas::RegistMenuSafe(Ref<SceneObject> menu, eRectTransformType rect_type, bool is_top) {
    return Find() && RegistMenuRoot(Find()->m_menu_root_safe_obj, nullptr, menu, rect_type, is_top);
}

bool AppMiddleCanvas::Regist3DObject(Ref<SceneObject> obj) {
    return Find() && AddTo3DRoot(Find()->m_3d_root_stretch_perspective_obj, obj);
}

Ref<RectTransform> AppMiddleCanvas::GetMenuRootSafeTransform() {
    return Find() ? RectTransform::Of(Find()->m_menu_root_safe_obj) : nullptr;
}

bool AppMiddleCanvas::CreateRenderTexture() {
    // A second call keeps the object of the first and answers true again.
    if (!m_render_obj) m_render_obj = CreateRenderObject(RENDER_TEXTURE_OBJ_NAME);
    return m_render_obj != nullptr;
}

void AppMiddleCanvas::Dispose() {
    AppCanvas::Dispose();
    DestroyAndForget(m_render_obj);
    DestroyAndForget(m_3d_root_stretch_perspective_obj);
    ReleaseMenuRootObject();
}

bool AppMiddleCanvas::CreateExe() {
    m_canvas_name = MIDDLE_CANVAS_NAME;
    m_canvas_priority = PLANE_DISTANCE;
    // A failure here comes before the roots are made, so a false answer leaves no new root behind.
    if (!CreateCameraFrom(MENU_CAMERA_BLUEPRINT_PATH)) return false;

    if (!m_3d_root_stretch_perspective_obj) {
        m_3d_root_stretch_perspective_obj = CreateStretchRoot(ROOT_3D_STRETCH_PERSPECTIVE_OBJ_NAME);
    }
    if (!m_menu_root_obj) m_menu_root_obj = CreateKeptObject(ROOT_MENU_OBJ_NAME);
    if (!m_menu_root_safe_obj) m_menu_root_safe_obj = CreateKeptObject(ROOT_MENU_SAFE_OBJ_NAME);
    return true;
}

bool AppMiddleCanvas::RegistBaseLayerExe(Ref<SceneObject> render_obj) {
    // All refusals come before the first layer is registered, so a false answer changes nothing.
    // The safe root is made and destroyed together with this one, which is why it has no test of
    // its own.
    if (!m_menu_root_obj || (render_obj && !RectTransform::Of(render_obj))) return false;

    if (render_obj) RegistFillingLayer(render_obj);
    RegistSizedLayer<AppUIArea>(m_menu_root_obj);
    // Only a 2:1 screen gets the mask, and only on the plain root, so menus on the safe root are
    // not clipped by it.
    if (AppUIHelper::GetAspectType() == AppUIHelper::eAspectType::ratio_2_1) m_menu_root_obj->AddComponent<RectMask>();
    RegistSizedLayer<AppUIAreaSafe>(m_menu_root_safe_obj);
    FindCanvasAbove(m_menu_root_obj);
    return true;
}

void AppMiddleCanvas::ReleaseMenuRootObject() {
    DestroyAndForget(m_menu_root_obj);
    DestroyAndForget(m_menu_root_safe_obj);
}

bool AppFrontCanvas::RegistBaseLayer(Ref<SceneObject> render_obj) {
    return Find() && Find()->RegistBaseLayerExe(render_obj);
}

void AppFrontCanvas::ReleaseCanvas() {
    if (Find()) Find()->ReleaseMenuRootObject();
}

bool AppFrontCanvas::RegistMenu(Ref<SceneObject> menu, eRectTransformType rect_type, bool is_top) {
    return Find() && RegistMenuRoot(Find()->m_menu_root_obj, nullptr, menu, rect_type, is_top);
}

bool AppFrontCanvas::RegistMenuSafe(Ref<SceneObject> menu, eRectTransformType rect_type, bool is_top) {
    const AppFrontCanvas* canvas = Find();
    // The top layer is a child of the safe root and thus a sibling of the menus added here. It is
    // passed along for that reason, while the roots without such a layer pass null.
    return canvas &&
           RegistMenuRoot(canvas->m_menu_root_safe_obj, canvas->m_menu_root_top_layer_obj, menu, rect_type, is_top);
}

bool AppFrontCanvas::RegistMenuFullRange(Ref<SceneObject> menu, eRectTransformType rect_type, bool is_top) {
    return Find() && RegistMenuRoot(Find()->m_menu_root_full_range_obj, nullptr, menu, rect_type, is_top);
}

bool AppFrontCanvas::RegistMenuTopLayer(AppHierarchyMenuTopLayer::eMenuID id, Ref<SceneObject> menu,
                                        eRectTransformType rect_type) {
    // The layer's list is static and not part of this canvas, so `Find` only makes sure that there
    // is a canvas. `AppHierarchyMenuTopLayer::RegistMenu` tests the layer object itself.
    return Find() && AppHierarchyMenuTopLayer::RegistMenu(id, menu, rect_type);
}

bool AppFrontCanvas::Regist3DObject(Ref<SceneObject> obj) {
    return Find() && AddTo3DRoot(Find()->m_3d_root_stretch_perspective_obj, obj);
}

Ref<RectTransform> AppFrontCanvas::GetMenuRootSafeTransform() {
    return Find() ? RectTransform::Of(Find()->m_menu_root_safe_obj) : nullptr;
}

void AppFrontCanvas::Dispose() {
    AppCanvas::Dispose();
    ReleaseMenuRootObject();
    DestroyAndForget(m_3d_root_stretch_perspective_obj);
}

bool AppFrontCanvas::CreateExe() {
    m_canvas_name = FRONT_CANVAS_NAME;
    m_canvas_priority = PLANE_DISTANCE;
    if (!CreateCameraFrom(MENU_CAMERA_BLUEPRINT_PATH)) return false;

    if (!m_3d_root_stretch_perspective_obj) {
        m_3d_root_stretch_perspective_obj = CreateStretchRoot(ROOT_3D_STRETCH_PERSPECTIVE_OBJ_NAME);
    }
    if (!m_menu_root_obj) {
        m_menu_root_obj = CreateKeptObject(ROOT_MENU_OBJ_NAME);
        // Runs once for each new menu root, and so again when `Create` follows a `ReleaseCanvas`.
        AppAnimationPlayer::Startup(m_menu_root_obj);
    }
    if (!m_menu_root_safe_obj) {
        m_menu_root_safe_obj = CreateKeptObject(ROOT_MENU_SAFE_OBJ_NAME);
        // Made in the same step as its parent, so that the two exist together. The layer class has
        // to be given each new object, or it would go on using the one from before the last
        // release.
        m_menu_root_top_layer_obj = m_menu_root_safe_obj->CreateChild(ROOT_MENU_TOP_OBJ_NAME);
        AddRectTransform(m_menu_root_top_layer_obj, eRectTransformType::StretchFill);
        AppHierarchyMenuTopLayer::SetMenuTopLayerObject(m_menu_root_top_layer_obj);
    }
    if (!m_menu_root_full_range_obj) m_menu_root_full_range_obj = CreateKeptObject(ROOT_MENU_FULL_RANGE_OBJ_NAME);
    return true;
}

bool AppFrontCanvas::RegistBaseLayerExe(Ref<SceneObject> render_obj) {
    if (!m_menu_root_obj || (render_obj && !RectTransform::Of(render_obj))) return false;

    if (render_obj) RegistFillingLayer(render_obj);
    RegistFillingLayer(m_menu_root_full_range_obj);
    RegistSizedLayer<AppUIArea>(m_menu_root_obj);
    RegistSizedLayer<AppUIAreaSafe>(m_menu_root_safe_obj);
    FindCanvasAbove(m_menu_root_obj);
    return true;
}

void AppFrontCanvas::ReleaseMenuRootObject() {
    DestroyAndForget(m_menu_root_obj);
    // Goes before the safe root, its parent, whose destruction takes the children along.
    DestroyAndForget(m_menu_root_top_layer_obj);
    DestroyAndForget(m_menu_root_safe_obj);
    DestroyAndForget(m_menu_root_full_range_obj);
}

bool AppHierarchyMenuTopLayer::RegistMenu(eMenuID id, Ref<SceneObject> menu, eRectTransformType rect_type) {
    if (!m_menu_top_layer_obj || !menu) return false;

    vqSceneObject::AddChild(m_menu_top_layer_obj, menu);
    // Takes out an earlier entry of the same menu, so that registering it twice leaves one entry,
    // with the new id. It also drops null entries, which the loop below would dereference.
    UnRegistMenu(menu);
    m_regist_list.push_back({id, menu});
    // Sorts by falling id, because a later sibling is drawn in front. With `Production` (0),
    // `ReturnButton` (2) and `SideMenu` (1) registered, the list becomes 2, 1, 0 and the sibling
    // indices 0, 1, 2, which puts `Production` in front. Among equal ids the stable sort leaves
    // the newest last, and so in front.
    std::ranges::stable_sort(m_regist_list, std::greater(), &stMenuInfo::id);
    for (int index = 0; const stMenuInfo& entry : m_regist_list) entry.obj->SetSiblingIndex(index++);

    AppUIHelper::SetRectTransformParam(RectTransform::Of(menu), rect_type);
    return true;
}

void AppHierarchyMenuTopLayer::UnRegistMenu(Ref<SceneObject> menu) {
    // Erasing keeps the remaining entries in order, so their sibling indices need no update here.
    std::erase_if(m_regist_list, [&](const stMenuInfo& entry) { return !entry.obj || entry.obj == menu; });
}
