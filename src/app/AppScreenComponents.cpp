// Components that only blueprints name.

#include "app/AppUIHelper.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/camera/vqCamera.h"
#include "framework/gui/vqLayerManager.h"
#include "ui/icon/AppIconComponents.h"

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

/// The icon of a player's gym, with images that only adorn it.
class AppGymIconObjectComponent : public AppIconObjectBaseComponent {
public:
    static void Describe(Fields<AppGymIconObjectComponent>& fields) {
        fields.Inherit<AppIconObjectBaseComponent>();
        fields.Add("DecorationImages", &AppGymIconObjectComponent::DecorationImages);
    }

    std::vector<Ref<Image>> DecorationImages;
};

REGISTER_TYPE(AppRectScreenSize);
REGISTER_TYPE(AppCamera3DComponent);
REGISTER_TYPE(AppGymIconObjectComponent);
