#pragma once

#include "app/hierarchy/AppCanvasBase.h"

class AppLayerControl;

/// The overlay above everything. From the bottom: safe-area menus, the screen filter, the fade, the waiting mark,
/// full-range menus, message boxes, and the notification banner.
class AppTopMostCanvas : public AppCanvasBase<AppTopMostCanvas> {
public:
    using eRectTransformType = AppUIHelper::eRectTransformType;

    static bool Create() { return Instance().CreateExe(); }

    /// From then on the screen is covered, until the first fade-in.
    static bool RegistBaseLayer() { return Find() && Find()->RegistBaseLayerExe(); }
    static void ReleaseCanvas();

    static bool RegistMenuSafe(Ref<SceneObject> menu, eRectTransformType rect_type, bool is_top);

    /// Always behind the menus that are there.
    static bool RegistMenuFullRange(Ref<SceneObject> menu, eRectTransformType rect_type, bool is_top);

    static bool RegistPopup(Ref<SceneObject> obj, eRectTransformType rect_type);
    static bool UnRegistPopup(Ref<SceneObject> obj);
    static void UpdatePopupVisible();

    static Ref<RectTransform> GetMenuRootSafeTransform();
    static Ref<RectTransform> GetMenuRootFullRangeTransform();

    void Dispose() override;

private:
    static Ref<AppLayerControl> GetPopupRoot() { return Find() ? Find()->m_popup_com : nullptr; }

    bool CreateExe();
    bool RegistBaseLayerExe();

    Ref<SceneObject> m_menu_root_safe_obj;
    Ref<SceneObject> m_menu_root_full_range_obj;
    Ref<AppLayerControl> m_popup_com;
};
