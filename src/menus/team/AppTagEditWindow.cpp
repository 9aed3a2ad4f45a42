/*
 * Shows a question with three buttons over a dimmed menu and passes the chosen eButtonID to the
 * callback given to Show. Show registers the buttons and the back key, then raises the filter and
 * attaches the window to it; Hide undoes these steps. A press does not close the window, so
 * whoever receives the answer has to call Hide.
 */
#include "menus/team/AppTagEditWindow.h"

#include "app/AppApplicationManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFilterControl.h"

REGISTER_TYPE(AppTagEditWindow);

namespace {

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

} // namespace

void AppTagEditWindow::Describe(Fields<AppTagEditWindow>& fields) {
    fields.Add("CANCEL_BTN_OBJ", &AppTagEditWindow::CANCEL_BTN_OBJ);
    fields.Add("SAVE_BTN_OBJ", &AppTagEditWindow::SAVE_BTN_OBJ);
    fields.Add("CLOSE_BTN_OBJ", &AppTagEditWindow::CLOSE_BTN_OBJ);
}

void AppTagEditWindow::Show(EndCallback callback) {
    m_end_callback = std::move(callback);
    // The callback is stored before this, so a press finds it in place as soon as the buttons are
    // registered.
    InitButtonEvent();
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, AppFilterControl::eBackFilterFlgID::Normal);
    AppFilterControl::AttachMenu(GetSceneObject(), AppUIHelper::eRectTransformType::StretchFill);
    SetActive(true);
}

void AppTagEditWindow::Hide() {
    SetActive(false);
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
    AppFilterControl::DetachMenu(GetSceneObject());
    // Group and back key are given up together, as the back key was registered for a button of
    // this group.
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Popup);
}

void AppTagEditWindow::InitButtonEvent() {
    AppButtonEventManager& buttons = AppButtonEventManager::Instance();
    // Clearing the group first lets Show run again without a Hide. AppTagNameEditWindow uses the
    // same group number, so only one of the two can have its buttons registered at a time.
    buttons.DeleteGroup(BUTTON_GROUP);
    buttons.CreateGroup(BUTTON_GROUP, Bind(this, &AppTagEditWindow::OnSelButton));
    for (const auto& [object, id] :
         {std::pair{CANCEL_BTN_OBJ, eButtonID::Cancel}, std::pair{SAVE_BTN_OBJ, eButtonID::Save},
          std::pair{CLOSE_BTN_OBJ, eButtonID::Close}}) {
        if (object) {
            buttons.RegistButton(BUTTON_GROUP, ToInt(id), object, AppButtonEvent::eButtonActionType::Button,
                                 LONG_PRESS_TIME, LONG_PRESS_BLUR);
        }
    }
    // The back key stays: it closes the window.
    AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::Popup, BUTTON_GROUP, CLOSE_BTN_OBJ,
                                                       false);
}

void AppTagEditWindow::OnSelButton(const AppButtonEvent::stEventInfo& info) {
    if (!info.button) return;
    for (const auto& [object, id] :
         {std::pair{CANCEL_BTN_OBJ, eButtonID::Cancel}, std::pair{SAVE_BTN_OBJ, eButtonID::Save},
          std::pair{CLOSE_BTN_OBJ, eButtonID::Close}}) {
        // The press is matched by object, not by the registered number, so this list must pair
        // objects and ids as InitButtonEvent does.
        if (object && info.button == object) return m_end_callback(id);
    }
}
