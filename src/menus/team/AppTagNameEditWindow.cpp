/*
 * Runs a small rename dialog around one text field that stays locked except while the player edits
 * it. Show fills the field, registers the buttons and listens for the end of editing; the Edit
 * button unlocks the field, and OnEndEditCallback cleans the text and locks it again. Save and
 * Cancel only report through the callback, after which the owner reads GetTagName and hides the
 * window. HideEndCallback undoes what Show registered.
 */
#include "menus/team/AppTagNameEditWindow.h"

#include "app/AppApplicationManager.h"
#include "app/helper/MenuTexts.h"
#include "base/Text.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/TextField.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFilterControl.h"

REGISTER_TYPE(AppTagNameEditWindow);

namespace {

using Window = AppTagNameEditWindow;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

} // namespace

void Window::Describe(Fields<Window>& fields) {
    fields.Inherit<AppPopupBase>();
    fields.Add("INPUT_TAG_NAME_COM", &Window::INPUT_TAG_NAME_COM);
    fields.Add("EDIT_BUTTON", &Window::EDIT_BUTTON);
    fields.Add("SAVE_BUTTON", &Window::SAVE_BUTTON);
    fields.Add("CANCEL_BUTTON", &Window::CANCEL_BUTTON);
}

std::string Window::CleanName(std::string_view text) {
    // Trimming comes before the limit, so spaces in front do not use up any of the ten characters.
    return AppMenuHelper::ConvertEmojiToSymbol(TrimLeadingWhiteSpace(text), MAX_NAME);
}

void Window::Show(std::string tag_name, EndCallback callback) {
    // The name is kept as it was at opening, for OnSelButton to compare with the field on Save.
    m_tag_name = std::move(tag_name);
    m_end_callback = std::move(callback);
    if (INPUT_TAG_NAME_COM) {
        INPUT_TAG_NAME_COM->SetText(m_tag_name);
        INPUT_TAG_NAME_COM->digits_only = false;
        // The field can't be typed in until the Edit button unlocks it.
        INPUT_TAG_NAME_COM->interactable = false;
    }

    AppButtonEventManager& buttons = AppButtonEventManager::Instance();
    // A repeated Show starts from an empty group. The number is shared with AppTagEditWindow, so
    // the buttons of the two can't be registered together.
    buttons.DeleteGroup(BUTTON_GROUP);
    buttons.CreateGroup(BUTTON_GROUP, Bind(this, &Window::OnSelButton));
    for (const auto& [button, id] :
         {std::pair{SAVE_BUTTON, eButtonID::Save}, std::pair{CANCEL_BUTTON, eButtonID::Cancel},
          std::pair{EDIT_BUTTON, eButtonID::Edit}}) {
        if (button) {
            buttons.RegistButton(BUTTON_GROUP, ToInt(id), button->GetSceneObject(),
                                 AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
        }
    }
    // The stored listener also marks that it has been added. Showing the window twice without
    // hiding it would otherwise clean the text twice for each edit.
    if (INPUT_TAG_NAME_COM && !m_end_edit_listener) {
        m_end_edit_listener = Bind(this, &Window::OnEndEditCallback);
        INPUT_TAG_NAME_COM->on_end_edit.Add(m_end_edit_listener);
    }
    // The back key acts as the Cancel button.
    AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::PopupMenu, BUTTON_GROUP,
                                                       CANCEL_BUTTON ? CANCEL_BUTTON->GetSceneObject() : nullptr,
                                                       false);

    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, AppFilterControl::eBackFilterFlgID::Normal);
    AppFilterControl::AttachMenu(GetSceneObject(), AppUIHelper::eRectTransformType::StretchFill);
    SetActive(true);
    AppPopupBase::Show({}, {}, eFilterType::Alpha, eRectTransformType::Center);
}

std::string Window::GetTagName() const {
    return INPUT_TAG_NAME_COM ? INPUT_TAG_NAME_COM->GetText() : "";
}

void Window::OnFrame() {
    AppPopupBase::OnFrame();
    if (!SAVE_BUTTON) return;
    // The text is read again each frame, so Save goes off as soon as the field is empty and comes
    // back with the first character.
    const bool enable = !GetTagName().empty();
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnable(
        false, BUTTON_GROUP, ToInt(eButtonID::Save), enable, true, true);
}

void Window::OnSelButton(const AppButtonEvent::stEventInfo& info) {
    // The priority carries the id under which Show registered the button, so it converts straight
    // back to eButtonID.
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::Edit:
            if (!INPUT_TAG_NAME_COM) return;
            // The field has to be unlocked before editing begins. OnEndEditCallback locks it
            // again.
            INPUT_TAG_NAME_COM->interactable = true;
            INPUT_TAG_NAME_COM->BeginEditing();
            return;
        case eButtonID::Cancel: m_end_callback(ToInt(eButtonID::Cancel)); return;
        case eButtonID::Save:
            // An unchanged name needs no request.
            m_end_callback(ToInt(GetTagName() == m_tag_name ? eButtonID::Cancel : eButtonID::Save));
            return;
    }
}

void Window::OnEndEditCallback(const std::string& text) {
    if (!INPUT_TAG_NAME_COM) return;
    // Empty text is left alone: the field stays empty, and OnFrame keeps Save disabled for it.
    if (!text.empty()) INPUT_TAG_NAME_COM->SetText(CleanName(text));
    INPUT_TAG_NAME_COM->interactable = false;
}

void Window::ReleaseButtonEvent() {
    // The same delegate that Show added is needed to remove it, which is why it is a member.
    // Clearing it lets the next Show add a new one.
    if (INPUT_TAG_NAME_COM && m_end_edit_listener) INPUT_TAG_NAME_COM->on_end_edit.Remove(m_end_edit_listener);
    m_end_edit_listener = nullptr;
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::PopupMenu);
}

void Window::HideEndCallback() {
    SetActive(false);
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
    AppFilterControl::DetachMenu(GetSceneObject());
    ReleaseButtonEvent();
}

void Window::HideForce(Callback callback) {
    // The buttons, back key and filter are released before the base class hides the popup, so no
    // press can arrive through them afterwards.
    HideEndCallback();
    AppPopupBase::HideForce(std::move(callback));
}
