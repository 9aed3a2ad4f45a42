/*
 * Puts a result page's button into the shared group and switches it between enabled and disabled
 * through the button hub.
 */
#include "battle/result/AppResultNextButton.h"

#include "ui/button/AppButtonEventManager.h"

void AppResultNextButton::Regist(const Ref<SceneObject>& button, AppButtonEvent::OnSelect on_select) {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // The group id is shared by the pages, so the previous page's callback and button have to go
    // first.
    hub.DeleteGroup(BUTTON_GROUP);
    hub.CreateGroup(BUTTON_GROUP, std::move(on_select));
    if (button) hub.RegistButton(BUTTON_GROUP, BUTTON_ID, button);
    SetEnable(button, false);
}

void AppResultNextButton::SetEnable(const Ref<SceneObject>& button, bool enable) {
    if (!button) return;
    using eButtonMode = AppButtonStyleComponent::eButtonMode;
    AppButtonEventManager::Instance().ButtonStyleEvent().SetButtonModeColorEnable(
        BUTTON_GROUP, BUTTON_ID, enable, enable ? eButtonMode::Positive : eButtonMode::Negative, false);
}
