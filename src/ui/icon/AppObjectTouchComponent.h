/*
 * Lets code outside a scene object react to presses and releases on it: the caller sets a delegate
 * for either event, and the handler methods call it.
 */
#pragma once

#include <utility>

#include "engine/ui/events/PointerEvent.h"
#include "framework/object/vqScriptBase.h"

/// Passes on the presses and releases on its object.
class AppObjectTouchComponent : public vqScriptBase, public PressHandler {
public:
    using OnPointerDownDelegate = Delegate<void(PointerEvent&)>;
    using OnPointerUpDelegate = Delegate<void(PointerEvent&)>;

    // A new callback replaces the one before.
    void SetPointerDownDelegate(OnPointerDownDelegate callback) { m_pointer_down_delegate = std::move(callback); }
    void SetPointerUpDelegate(OnPointerUpDelegate callback) { m_pointer_up_delegate = std::move(callback); }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

private:
    OnPointerDownDelegate m_pointer_down_delegate;
    OnPointerUpDelegate m_pointer_up_delegate;
};
