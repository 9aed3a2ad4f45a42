/*
 * Builds the roots of the top-most canvas, stacks the shared screen layers on it and passes popups
 * to their layer control. CreateExe has to come before RegistBaseLayerExe, which needs the safe
 * root. The static calls reach the canvas through Find; without one they do nothing, or return
 * false or null. ReleaseCanvas clears the members that the creation steps test, so the roots can
 * be built again.
 */
#include "ui/screen/AppTopMostCanvas.h"

#include "engine/ui/UiComponent.h"
#include "ui/notice/AppNotification.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/screen/AppLayerControl.h"
#include "ui/screen/AppProgressAnimation.h"
#include "ui/screen/AppUIArea.h"

/// An overlay, without a camera of its own.
bool AppTopMostCanvas::CreateExe() {
    m_canvas_name = TOPMOST_CANVAS_NAME;
    m_canvas_priority = TOPMOST_CANVAS_SORT_ORDER;
    return CreateMenuRootObject();
}

bool AppTopMostCanvas::CreateMenuRootObject() {
    // Each step makes only what is not there yet, so a call after a partial failure keeps the
    // existing objects and carries on. The safe root comes last.
    if (!CreateMenuRootFullRangeObject() || !CreatePopupObject()) return false;
    if (!m_menu_root_safe_obj) m_menu_root_safe_obj = CreateKeptObject(ROOT_MENU_SAFE_OBJ_NAME);
    return m_menu_root_safe_obj != nullptr;
}

bool AppTopMostCanvas::CreateMenuRootFullRangeObject() {
    if (!m_menu_root_full_range_obj) m_menu_root_full_range_obj = CreateKeptObject(ROOT_MENU_FULL_RANGE_OBJ_NAME);
    return m_menu_root_full_range_obj != nullptr;
}

bool AppTopMostCanvas::CreatePopupObject() {
    if (!m_popup_obj) m_popup_obj = CreateKeptObject(TOPMOST_POPUP_OBJ_NAME);
    // Tested apart from the object, so that a popup root without its control still gets one.
    if (m_popup_obj && !m_popup_com) m_popup_com = m_popup_obj->AddComponent<AppLayerControl>();
    return m_popup_com != nullptr;
}

bool AppTopMostCanvas::RegistBaseLayerExe() {
    // As the safe root is created last, its presence means that the full-range and popup roots
    // were created too.
    if (!m_menu_root_safe_obj) return false;

    // The order of these calls is the stacking order, lowest first; moving one changes what covers
    // what.
    RegistSizedLayer<AppUIAreaSafe>(m_menu_root_safe_obj);
    FindCanvasAbove(m_menu_root_safe_obj);
    RegistFillingLayer(AppFilterControl::GetObject());
    // At full alpha the fade hides the safe-area menus and the filter below it. The layers that
    // are registered after it lie above and are not covered.
    AppFadeControl::SetAlpha(1);
    RegistFillingLayer(AppFadeControl::GetObject());
    RegistSizedLayer<AppUIArea>(AppProgressAnimation::GetObject());
    RegistFillingLayer(m_menu_root_full_range_obj);
    m_menu_root_full_range_trans = RectTransform::Of(m_menu_root_full_range_obj);
    RegistFillingLayer(m_popup_obj);
    RegistSizedLayer<AppUIArea>(AppNotification::GetObject());
    // On 2:1 screens the banner's children are clipped to the UI area, which is the size that its
    // object has just been given.
    if (AppUIHelper::GetAspectType() == AppUIHelper::eAspectType::ratio_2_1)
        AppNotification::GetObject()->AddComponent<RectMask>();
    return true;
}

bool AppTopMostCanvas::RegistMenuSafe(Ref<SceneObject> menu, eRectTransformType rect_type, bool is_top) {
    return Find() && RegistMenuRoot(Find()->m_menu_root_safe_obj, nullptr, menu, rect_type, is_top);
}

bool AppTopMostCanvas::RegistMenuFullRange(Ref<SceneObject> menu, eRectTransformType rect_type, bool /*is_top*/) {
    return Find() && RegistMenuRoot(Find()->m_menu_root_full_range_obj, nullptr, menu, rect_type, false);
}

bool AppTopMostCanvas::RegistPopupExe(Ref<SceneObject> obj, eRectTransformType rect_type) {
    // Before CreatePopupObject has run there is no control to take the popup, and the caller
    // learns of it by the false.
    if (!obj || !m_popup_com) return false;
    m_popup_com->Attach(obj, rect_type);
    return true;
}

bool AppTopMostCanvas::UnRegistPopupExe(Ref<SceneObject> obj) {
    if (!obj || !m_popup_com) return false;
    m_popup_com->Detach(obj);
    return true;
}

void AppTopMostCanvas::UpdatePopupVisibleExe() {
    if (m_popup_com) m_popup_com->UpdateVisible();
}

Ref<RectTransform> AppTopMostCanvas::GetMenuRootSafeTransform() {
    return Find() ? RectTransform::Of(Find()->m_menu_root_safe_obj) : nullptr;
}

Ref<RectTransform> AppTopMostCanvas::GetMenuRootFullRangeTransform() {
    if (!Find()) return nullptr;
    // The cached transform is set only in RegistBaseLayerExe; until then it is looked up from the
    // root object.
    return Find()->m_menu_root_full_range_trans ? Find()->m_menu_root_full_range_trans
                                                : RectTransform::Of(Find()->m_menu_root_full_range_obj);
}

void AppTopMostCanvas::ReleaseCanvas() {
    AppTopMostCanvas* canvas = Find();
    if (!canvas) return;
    // The exchange empties the member before Destroy runs, so nothing that asks the canvas during
    // the destruction gets the old root.
    Destroy(std::exchange(canvas->m_menu_root_safe_obj, nullptr));
    Destroy(std::exchange(canvas->m_menu_root_full_range_obj, nullptr));
    canvas->m_menu_root_full_range_trans = nullptr;
    // The control sits on the popup object, so its reference is dropped before that object goes.
    canvas->m_popup_com = nullptr;
    Destroy(std::exchange(canvas->m_popup_obj, nullptr));
}

void AppTopMostCanvas::Dispose() {
    AppCanvas::Dispose();
    ReleaseCanvas();
}
