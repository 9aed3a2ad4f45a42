/*
 * Registers the scene classes with the scene manager and, for the menu scene, guards start-up.
 * OnFrame drives a small state machine: Standby keeps the application's initialization paused
 * until the logo shows and the free space is checked, then goes to Active, or to SpaceErr if the
 * message box could be opened. In SpaceErr the box's button is polled until a click quits. In
 * Active and Invalid, OnFrame does nothing.
 */
#include "app/scene/AppMenuSceneSetting.h"

#include <utility>

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/scene/AppMenuScene.h"
#include "base/Log.h"
#include "engine/Application.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/flow/vqSceneManager.h"
#include "menus/title/AppStandbyScreen.h"
#include "ui/button/AppButton.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuSceneSetting);
REGISTER_TYPE(AppRoomSetting);

void AppMenuSceneSetting::Describe(Fields<AppMenuSceneSetting>& fields) {
    fields.Add("EVENT_SYSTEM_OBJ", &AppMenuSceneSetting::EVENT_SYSTEM_OBJ);
    fields.Add("STANDBY_MESSAGE_BOX", &AppMenuSceneSetting::STANDBY_MESSAGE_BOX);
    fields.Add("STANDBY_MESSAGE_BOX_MES", &AppMenuSceneSetting::STANDBY_MESSAGE_BOX_MES);
    fields.Add("STANDBY_MESSAGE_BOX_BTN", &AppMenuSceneSetting::STANDBY_MESSAGE_BOX_BTN);
    fields.Add("SCREEN_FILTER", &AppMenuSceneSetting::SCREEN_FILTER);
}

void AppMenuSceneSetting::Initialize() {
    AppApplicationManager::Instance();
    m_status = eStatus::Standby;
    vqSceneManager::GetInstance().RegistSceneClass(Make<AppMenuScene>());
}

void AppMenuSceneSetting::OnFrame() {
    if (m_status == eStatus::Standby) {
        StepStandby();
    } else if (m_status == eStatus::SpaceErr) {
        StepSpaceError();
    }
}

void AppMenuSceneSetting::StepStandby() {
    // An application that is already initialized has no start-up left to hold, so it is neither
    // paused nor checked.
    if (AppApplicationManager::IsInitialized()) return;

    AppApplicationManager::SetInitializePause(true);
    // The pause set above stays on through both early returns below; it is lifted at the end of
    // this method, once the space check has passed.
    if (AppStandbyScreen::GetLogoDispTime() <= 0) return;

    if (!AppMenuHelper::HasDeviceFreeSize(MINIMUM_FREE_BYTES)) {
        m_status = ShowSpaceErrorMessageBox() ? eStatus::SpaceErr : eStatus::Invalid;
        return;
    }

    m_status = eStatus::Active;
    Destroy(EVENT_SYSTEM_OBJ);
    Destroy(STANDBY_MESSAGE_BOX);
    Destroy(SCREEN_FILTER);
    AppApplicationManager::SetInitializePause(false);
}

bool AppMenuSceneSetting::ShowSpaceErrorMessageBox() {
    // The filter is optional, but these three are not: StepSpaceError uses the button without a
    // check, relying on SpaceErr being entered only when this returns true.
    if (!STANDBY_MESSAGE_BOX || !STANDBY_MESSAGE_BOX_MES || !STANDBY_MESSAGE_BOX_BTN) {
        Log::Error("空き容量が足りないメッセージ表示エラー");
        return false;
    }

    STANDBY_MESSAGE_BOX->SetActive(true);
    STANDBY_MESSAGE_BOX_MES->SetText(AppMenuConst::MINIMUM_SPACE_ERROR_MES, true);
    if (SCREEN_FILTER) SCREEN_FILTER->SetActive(true);
    m_is_message_box_button_push = false;
    return true;
}

// The button hub does not run before start-up, so the button is watched directly.
void AppMenuSceneSetting::StepSpaceError() {
    AppButton& button = *STANDBY_MESSAGE_BOX_BTN;
    if (button.IsClick()) {
        button.StartClickAnimation();
        Application::Quit();
        m_status = eStatus::Invalid;
    } else if (button.IsPress()) {
        // The flag turns a held button into one push animation: over three pressed frames the
        // exchange gives false, true, true, so it starts on the first. The release below plays
        // only if a push came before.
        if (!std::exchange(m_is_message_box_button_push, true)) button.StartPushAnimation();
    } else if (std::exchange(m_is_message_box_button_push, false)) {
        button.StartReleaseAnimation();
    }
}

void AppRoomSetting::Initialize() {
    AppApplicationManager::Instance();
    vqSceneManager::GetInstance().RegistSceneClass(Make<AppRoom>());
}
