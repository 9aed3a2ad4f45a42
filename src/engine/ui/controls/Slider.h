/*
 * Declares a slider whose value changes through SetValue, so that presses, drags and new ranges
 * share its rounding, limits and on_changed.
 */
#pragma once

#include "engine/ui/UiComponent.h"
#include "engine/ui/events/PointerEvent.h"

/// A number that is set by a handle, from left to right.
class Slider : public UiComponent, public PressHandler, public DragHandler {
public:
    static void Describe(Fields<Slider>& fields);

    float GetValue() const { return m_value; }
    void SetValue(float value);
    void SetRange(float min, float max);

    // A press is handled like a drag, so the value jumps to the pressed point.
    void OnPointerDown(PointerEvent& event) override { OnDrag(event); }
    void OnInitializePotentialDrag(PointerEvent& event) override { event.drags_at_once = true; }
    void OnDrag(PointerEvent& event) override;

    bool interactable = true;
    Event<void(float)> on_changed;

protected:
    // Places the fill and handle for the initial value without raising on_changed.
    void OnCreate() override { Show(); }

private:
    void Show();

    float m_value = 0;
    float m_min = 0;
    float m_max = 1;
    bool m_whole_numbers = false;
    Ref<RectTransform> m_fill;
    Ref<RectTransform> m_handle; ///< It travels across its parent.
};
