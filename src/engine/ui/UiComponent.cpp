/*
 * Finds a component's outermost canvas, and lets groups and masks narrow the UiContext that is
 * handed to them.
 */
#include "engine/ui/UiComponent.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"

REGISTER_TYPE(CanvasGroup);
REGISTER_TYPE(RectMask);

Ref<Canvas> UiComponent::GetCanvas() const {
    const auto canvases = GetSceneObject()->GetComponentsInParent<Canvas>(true);
    return canvases.empty() ? nullptr : canvases.back();
}

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
    fields.Add("alpha", &CanvasGroup::alpha);
    fields.Add("takes_pointer", &CanvasGroup::takes_pointer);
}

void CanvasGroup::Affect(UiContext& context) const {
    // Nested groups multiply: 0.5 inside 0.5 leaves 0.25.
    context.alpha *= Clamp01(alpha);
    // Once a group above has refused the pointer, a group below cannot take it back.
    context.takes_pointer = context.takes_pointer && takes_pointer;
}

void RectMask::Affect(UiContext& context) const {
    const Rect own = GetRectTransform()->GetScreenRect(context.camera);
    context.clip = context.clip ? context.clip->Intersection(own) : own;
}
