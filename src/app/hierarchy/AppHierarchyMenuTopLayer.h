#pragma once

#include <vector>

#include "app/AppUIHelper.h"
#include "engine/scene/Ref.h"

class SceneObject;

/// The layer that keeps productions, the side menu and the return button above every other menu, and in order.
class AppHierarchyMenuTopLayer {
public:
    /// A lower id is drawn in front.
    enum class eMenuID { Production, SideMenu, ReturnButton };

    static void SetMenuTopLayerObject(Ref<SceneObject> obj) { m_menu_top_layer_obj = obj; }
    static bool RegistMenu(eMenuID id, Ref<SceneObject> menu, AppUIHelper::eRectTransformType rect_type);

    /// The object itself stays where it is.
    static void UnRegistMenu(Ref<SceneObject> menu);

private:
    struct stMenuInfo {
        eMenuID id;
        Ref<SceneObject> obj;
    };

    static inline Ref<SceneObject> m_menu_top_layer_obj;
    static inline std::vector<stMenuInfo> m_regist_list; ///< Back to front.
};
