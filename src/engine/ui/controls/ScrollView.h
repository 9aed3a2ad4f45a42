#pragma once

#include "engine/ui/UiComponent.h"
#include "engine/ui/events/PointerEvent.h"

/// Shows where a scroll view is, with a handle as long as the share in view. It can be dragged.
class ScrollBar : public UiComponent, public DragHandler {
public:
    static void Describe(Fields<ScrollBar>& fields);

    /// `position` is 0 at the left or bottom end. With everything in view the handle hides, and the track with it.
    void Show(int axis, float position, float share);

    /// Back at the start with no handle at all, as a list that has been emptied shows it.
    void Clear();

    float GetValue() const { return m_position; }
    float GetSize() const { return m_share; }

    void OnDrag(PointerEvent& event) override;

    Ref<RectTransform> handle;
    Delegate<void(float)> on_dragged;

private:
    void ShowTrack(bool shown);

    int m_axis = 1;
    float m_position = 0;
    float m_share = 1;
};

/// Moves `content` under `viewport`, or under its own rectangle, by drag and wheel, and lets it run on.
class ScrollView : public UiComponent, public DragHandler, public WheelHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    static void Describe(Fields<ScrollView>& fields);

    Ref<RectTransform> GetView() const { return viewport ? viewport : GetRectTransform(); }

    /// From 0, with the content's left or bottom edge at the view's, to 1.
    float GetNormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float position);

    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return m_dragging; }

    void OnInitializePotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    Ref<ScrollBar> horizontal_bar;
    Ref<ScrollBar> vertical_bar;
    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    bool inertia = true;
    float deceleration = 0.135f; ///< The share of its speed that is left after a second.
    float elasticity = 0.1f;     ///< About the seconds that it takes to spring back.
    float wheel_step = 90;

    /// In the content's units per second. It comes to exactly zero.
    Vector2 velocity;

    Event<void()> on_moved;

protected:
    void OnAfterFrame() override;
    void OnDeactivate() override;

private:
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }

    /// In the view's space, and grown to at least the view's size.
    Rect GetContentArea() const;

    /// What would bring the content back into range after it was moved by `shift`.
    Vector2 GetWayBack(Vector2 shift) const;

    void MoveContentTo(Vector2 position);
    void Coast(float seconds);
    void ShowBars();

    bool m_dragging = false;
    int m_pointer = 0;
    Vector2 m_drag_start;
    Vector2 m_content_at_drag_start;
    Vector2 m_last_position;
};
