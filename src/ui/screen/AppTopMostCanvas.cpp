#include "ui/screen/AppTopMostCanvas.h"

#include "engine/ui/UiComponent.h"
#include "ui/notice/AppNotification.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/screen/AppLayerControl.h"
#include "ui/screen/AppProgressAnimation.h"
#include "ui/screen/AppUIArea.h"

namespace {

constexpr float TOPMOST_CANVAS_SORT_ORDER = 50;

} // namespace

bool AppTopMostCanvas::CreateExe() {
    m_canvas_name = "TopMostCanvas";
    m_canvas_priority = TOPMOST_CANVAS_SORT_ORDER;
    if (!m_menu_root_full_range_obj) m_menu_root_full_range_obj = CreateKeptObject("MenuRootFullRange");
    if (!m_popup_com) m_popup_com = CreateKeptObject("PopupRoot")->AddComponent<AppLayerControl>();
    if (!m_menu_root_safe_obj) m_menu_root_safe_obj = CreateKeptObject("MenuRootSafe");
    return true;
}

bool AppTopMostCanvas::RegistBaseLayerExe() {
    if (!m_menu_root_safe_obj) return false;

    RegistSizedLayer<AppUIAreaSafe>(m_menu_root_safe_obj);
    FindCanvasAbove(m_menu_root_safe_obj);
    RegistFillingLayer(AppFilterControl::GetObject());
    AppFadeControl::SetAlpha(1);
    RegistFillingLayer(AppFadeControl::GetObject());
    RegistSizedLayer<AppUIArea>(AppProgressAnimation::GetObject());
    RegistFillingLayer(m_menu_root_full_range_obj);
    RegistFillingLayer(m_popup_com->GetSceneObject());
    RegistSizedLayer<AppUIArea>(AppNotification::GetObject());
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

bool AppTopMostCanvas::RegistPopup(Ref<SceneObject> obj, eRectTransformType rect_type) {
    if (!obj || !GetPopupRoot()) return false;
    GetPopupRoot()->Attach(obj, rect_type);
    return true;
}

bool AppTopMostCanvas::UnRegistPopup(Ref<SceneObject> obj) {
    if (!obj || !GetPopupRoot()) return false;
    GetPopupRoot()->Detach(obj);
    return true;
}

void AppTopMostCanvas::UpdatePopupVisible() {
    if (GetPopupRoot()) GetPopupRoot()->UpdateVisible();
}

Ref<RectTransform> AppTopMostCanvas::GetMenuRootSafeTransform() {
    return Find() ? RectTransform::Of(Find()->m_menu_root_safe_obj) : nullptr;
}

Ref<RectTransform> AppTopMostCanvas::GetMenuRootFullRangeTransform() {
    return Find() ? RectTransform::Of(Find()->m_menu_root_full_range_obj) : nullptr;
}

void AppTopMostCanvas::ReleaseCanvas() {
    AppTopMostCanvas* canvas = Find();
    if (!canvas) return;
    Destroy(std::exchange(canvas->m_menu_root_safe_obj, nullptr));
    Destroy(std::exchange(canvas->m_menu_root_full_range_obj, nullptr));
    if (const auto popups = std::exchange(canvas->m_popup_com, nullptr)) Destroy(popups->GetSceneObject());
}

void AppTopMostCanvas::Dispose() {
    AppCanvas::Dispose();
    ReleaseCanvas();
}
