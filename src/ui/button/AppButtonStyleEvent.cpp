/*
 * Carries out style changes on buttons found by priority. Each change is wrapped in a function and
 * handed to AppButtonEventManager, which may run it later, so the button is looked up when the
 * function runs and not when it is requested. FindStyle is the exception: it searches at once and
 * returns the component.
 */
#include "ui/button/AppButtonStyleEvent.h"

#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"

namespace {

AppButtonEventManager::ePriorityType ToList(bool is_most) {
    return is_most ? AppButtonEventManager::Most : AppButtonEventManager::Normal;
}

} // namespace

void AppButtonStyleEvent::SetButtonComponentEnable(Ref<AppButton> button, bool enable) {
    if (!button) return;
    button->SetEnabled(enable);
    // Disabling also clears the button's flags; enabling leaves them alone.
    if (!enable) button->FlagClear();
}

bool AppButtonStyleEvent::Request(Address address, Change change) {
    // Address and change are captured by value, because a queued request can outlive the caller's
    // arguments.
    return AppButtonEventManager::Instance().Request({[address, change = std::move(change)] {
        const AppButtonEvent* group =
            AppButtonEventManager::Instance().FindGroup(ToList(address.is_most), address.gpPriority);
        const auto* info = group ? group->GetButtonInfo(address.btnPriority) : nullptr;
        return info && change(info->buttonCom, info->styleCom);
    }});
}

bool AppButtonStyleEvent::SetColor(Address address, ColorSetter setter, eButtonMode mode, bool isAlpha) {
    return Request(address, [=](auto, auto style) { return style && (*style.*setter)(mode, isAlpha); });
}

bool AppButtonStyleEvent::SetText(Address address, int index, const std::string& text) {
    // The capture copies the string behind the reference, so the text survives until the change
    // runs.
    return Request(address, [=](auto, auto style) { return style && style->SetLabelText(index, text); });
}

bool AppButtonStyleEvent::SetEnable(Address address, bool enable) {
    return Request(address, [=](auto button, auto) {
        SetButtonComponentEnable(button, enable);
        return button != nullptr;
    });
}

bool AppButtonStyleEvent::Restyle(Address address, StyleChange change) {
    return Request(address, [=](auto button, auto style) {
        if (!style || !button) return false;
        // The style reads its dimming rate from this link, so it must be set before the styles are
        // applied. With `enable` false and `disableRate` false, they then get rate 0.5.
        style->SetButtonComponent(button);

        // The state comes first, since the styles are dimmed by it.
        if (change.enable) SetButtonComponentEnable(button, *change.enable);
        if (change.isSetSprite) style->ChangeImageStyleAll(change.index, change.disableRate);
        if (change.isSetLabel) style->ChangeLabelStyleAll(change.index, change.disableRate);
        return true;
    });
}

Ref<AppButtonStyleComponent> AppButtonStyleEvent::FindStyle(Address address) {
    const AppButtonEventManager& hub = AppButtonEventManager::Instance();
    const auto list = ToList(address.is_most);
    // Once the group exists, the waiting buttons are no longer searched.
    if (const AppButtonEvent* group = hub.FindGroup(list, address.gpPriority)) {
        return group->GetButtonStyleComponentPriority(address.btnPriority);
    }
    return AppButtonEvent::GetButtonStyleComponent(
        hub.FindWaitingButton(list, address.gpPriority, address.btnPriority));
}
