#pragma once

#include "app/hierarchy/AppCanvasBase.h"

class AppLayerControl;

/// The overlay above everything. From the bottom: safe-area menus, the screen filter, the fade, the waiting mark,
/// full-range menus, message boxes, and the notification banner.
class AppTopMostCanvas : public AppCanvasBase<AppTopMostCanvas> {
public:
    using eRectTransformType = AppUIHelper::eRectTransformType;

    static constexpr char TOPMOST_CANVAS_NAME[] = "TopMostCanvas";
    static constexpr int TOPMOST_CANVAS_SORT_ORDER = 50;
    static constexpr char TOPMOST_POPUP_OBJ_NAME[] = "PopupRoot";
    static constexpr char ROOT_MENU_FULL_RANGE_OBJ_NAME[] = "MenuRootFullRange";
    static constexpr char ROOT_MENU_SAFE_OBJ_NAME[] = "MenuRootSafe";

    static bool Create() { return Instance().CreateExe(); }

    /// From then on the screen is covered, until the first fade-in.
    static bool RegistBaseLayer() { return Find() && Find()->RegistBaseLayerExe(); }
    static void ReleaseCanvas();

    static bool RegistMenuSafe(Ref<SceneObject> menu, eRectTransformType rect_type, bool is_top);

    /// Always behind the menus that are there.
    static bool RegistMenuFullRange(Ref<SceneObject> menu, eRectTransformType rect_type, bool is_top);

    static bool RegistPopup(Ref<SceneObject> obj, eRectTransformType rect_type) {
        return Find() && Find()->RegistPopupExe(obj, rect_type);
    }
    static bool UnRegistPopup(Ref<SceneObject> obj) { return Find() && Find()->UnRegistPopupExe(obj); }
    static void UpdatePopupVisible() {
        if (Find()) Find()->UpdatePopupVisibleExe();
    }

    static Ref<RectTransform> GetMenuRootSafeTransform();
    static Ref<RectTransform> GetMenuRootFullRangeTransform();

    void Dispose() override;

private:
    bool CreateExe();
    bool CreateMenuRootObject();
    bool CreateMenuRootFullRangeObject();
    bool CreatePopupObject();
    bool RegistBaseLayerExe();
    bool RegistPopupExe(Ref<SceneObject> obj, eRectTransformType rect_type);
    bool UnRegistPopupExe(Ref<SceneObject> obj);
    void UpdatePopupVisibleExe();

    Ref<SceneObject> m_menu_root_safe_obj;
    Ref<SceneObject> m_menu_root_full_range_obj;
    Ref<RectTransform> m_menu_root_full_range_trans;
    Ref<SceneObject> m_popup_obj;
    Ref<AppLayerControl> m_popup_com;
};
