#pragma once

#include <cstdint>

#include "framework/flow/vqSceneManager.h"

class AppButton;
namespace vqGui {
class AppTextComponent;
}

/// Starts the game from the menu scene. It holds start-up until the logo is on the screen and there is room to store
/// things; without that room it shows a box whose only button quits.
class AppMenuSceneSetting : public vqSceneSettingBase {
public:
    enum class eStatus { Invalid, Standby, Active, SpaceErr };

    static constexpr int64_t MINIMUM_FREE_BYTES = 5 * 1024 * 1024;

    static void Describe(Fields<AppMenuSceneSetting>& fields);

    void Initialize() override;

protected:
    void OnFrame() override;

private:
    void StepStandby();
    bool ShowSpaceErrorMessageBox();
    void StepSpaceError();

    Ref<SceneObject> EVENT_SYSTEM_OBJ;
    Ref<SceneObject> STANDBY_MESSAGE_BOX;
    Ref<vqGui::AppTextComponent> STANDBY_MESSAGE_BOX_MES;
    Ref<AppButton> STANDBY_MESSAGE_BOX_BTN;
    Ref<SceneObject> SCREEN_FILTER;

    eStatus m_status = eStatus::Invalid;
    bool m_is_message_box_button_push = false;
};

/// Starts the game from the mock scene.
class AppRoomSetting : public vqSceneSettingBase {
public:
    void Initialize() override;
};
