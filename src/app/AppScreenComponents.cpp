// Components that only blueprints name.

#include "app/AppUIHelper.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "framework/camera/vqCamera.h"
#include "framework/gui/vqLayerManager.h"

/// Gives its object the size of the layout's screen, and then removes itself.
class AppRectScreenSize : public Component {
protected:
    void OnCreate() override {
        const Ref<RectTransform> rect = RectTransform::Of(GetSceneObject());
        if (!rect) return;

        AppUIHelper::SetRectTransformParam(rect, AppUIHelper::eRectTransformType::Center);
        rect->SetSizeDelta({vqGui::vqLayerViewPort::GetScreenWidth(), vqGui::vqLayerViewPort::GetScreenHeight()});
        Destroy(this);
    }
};

/// Gives one of the game's cameras the framework's set-up.
class AppCamera3DComponent : public vqCamera3DComponent {};

REGISTER_TYPE(AppRectScreenSize);
REGISTER_TYPE(AppCamera3DComponent);
