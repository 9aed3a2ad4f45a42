/*
 * Declares a check box whose state changes through SetOn, while OnCreate only brings the mark in
 * line with the first state and raises no event.
 */
#pragma once

#include "engine/ui/UiComponent.h"
#include "engine/ui/events/PointerEvent.h"

/// A check box.
class Toggle : public UiComponent, public PressHandler {
public:
    static void Describe(Fields<Toggle>& fields);

    bool IsOn() const { return m_on; }
    void SetOn(bool on);

    void OnPointerClick(PointerEvent& event) override;

    bool interactable = true;
    Event<void(bool)> on_changed;

protected:
    void OnCreate() override { Show(); }

private:
    void Show();

    bool m_on = false;
    Ref<SceneObject> m_mark;
};
