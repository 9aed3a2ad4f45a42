#pragma once

#include "framework/object/vqScriptBase.h"

class AppBatchComponent;
class AppImageStyleComponent;
class AppLabelStyleComponent;
namespace vqGui {
class AppTextComponent;
}

/// A tab of a mission screen: its button's picture and label change with whether it is chosen, and a badge counts.
class AppMissionTabControl : public vqScriptBase {
public:
    static void Describe(Fields<AppMissionTabControl>& fields);

    Ref<SceneObject> GetTabButton() const { return TAB_BTN_OBJ; }

    /// Nothing without both styles, and two pictures to choose from.
    void SetTabImage(bool active);
    void SetBatch(int number);

private:
    Ref<SceneObject> TAB_BTN_OBJ;
    Ref<vqGui::AppTextComponent> TAB_TEXT_COM;
    Ref<AppBatchComponent> BATCH_COM;
    Ref<AppImageStyleComponent> IMAGE_STYLE_COM;
    Ref<AppLabelStyleComponent> LABEL_STYLE_COM;
};
