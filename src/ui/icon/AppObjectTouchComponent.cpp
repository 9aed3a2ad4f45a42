/*
 * Forwards the two pointer events to the stored delegates, passing the event itself and not a
 * copy.
 */
#include "ui/icon/AppObjectTouchComponent.h"

#include "engine/scene/Fields.h"

REGISTER_TYPE(AppObjectTouchComponent);

void AppObjectTouchComponent::OnPointerDown(PointerEvent& event) {
    m_pointer_down_delegate(event);
}

void AppObjectTouchComponent::OnPointerUp(PointerEvent& event) {
    m_pointer_up_delegate(event);
}
