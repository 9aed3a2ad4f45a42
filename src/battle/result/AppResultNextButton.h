#pragma once

#include "base/Delegate.h"
#include "engine/scene/Ref.h"
#include "ui/button/AppButtonEvent.h"

class SceneObject;

/// The way on of a ranked result's page: one button, alone in the group that every page of the result takes in turn.
namespace AppResultNextButton {

constexpr int BUTTON_GROUP = 234;
constexpr int BUTTON_ID = 0;

/// Makes the group anew with the page's button, which starts disabled.
void Regist(const Ref<SceneObject>& button, AppButtonEvent::OnSelect on_select);
/// Lit and pressable, or dimmed and not; nothing without a button.
void SetEnable(const Ref<SceneObject>& button, bool enable);

} // namespace AppResultNextButton
