#pragma once

#include <initializer_list>

#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"

/// Registers the buttons in a normal group, each with its place in the list as its priority. Null leaves a gap.
inline void RegistButtonsInOrder(int group, std::initializer_list<Ref<AppButton>> buttons) {
    for (int priority = 0; const Ref<AppButton> button : buttons) {
        if (button) AppButtonEventManager::Instance().RegistButton(group, priority, button->GetSceneObject());
        ++priority;
    }
}

/// Registers a button in a normal group at that priority, and gives it the id that its handler is told.
inline void RegistButtonAs(int group, int priority, int id, const Ref<AppButton>& button) {
    if (!button) return;
    button->SetID(id);
    AppButtonEventManager::Instance().RegistButton(group, priority, button->GetSceneObject());
}

/// Makes a normal group anew, with those buttons.
inline void CreateButtonGroup(int group, AppButtonEvent::OnSelect on_select,
                              std::initializer_list<Ref<AppButton>> buttons) {
    AppButtonEventManager::Instance().DeleteGroup(group);
    AppButtonEventManager::Instance().CreateGroup(group, std::move(on_select));
    RegistButtonsInOrder(group, buttons);
}

/// Shows a button of a row of choices as the one chosen, in its own colours, or as one of the others, in grey: the
/// button's image styles of the modes Positive and Negative, at full colour.
inline void StyleChoiceButton(int group, int priority, bool chosen) {
    using eButtonMode = AppButtonStyleComponent::eButtonMode;
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeRate(
        false, group, priority, chosen ? eButtonMode::Positive : eButtonMode::Negative, true, true, true);
}
