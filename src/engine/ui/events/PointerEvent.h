#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

class Camera;
class SceneObject;

/// The topmost graphic at a point of the screen.
struct PointerHit {
    Ref<SceneObject> object; ///< Null if there is none.
    Ref<Camera> camera;      ///< Of its canvas.
    Vector2 position;
};

/// One finger or mouse button. It is changed in place from frame to frame, and stays readable after the release.
struct PointerEvent {
    static constexpr int LEFT_MOUSE = -1;
    static constexpr int RIGHT_MOUSE = -2;
    static constexpr int MIDDLE_MOUSE = -3;

    /// A finger or the left button: what scrolls, slides and switches.
    bool IsPrimary() const { return id >= LEFT_MOUSE; }

    int id = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 wheel;
    PointerHit hit;

    Vector2 press_position;
    PointerHit press_hit;
    Ref<SceneObject> pressed; ///< The object that took the press.
    Ref<SceneObject> dragged; ///< The object that takes the drag, if it becomes one.
    bool can_click = false;   ///< Pressed, and not dragged away by another object.
    bool dragging = false;
    bool drags_at_once = false; ///< A handler may set it in OnInitializePotentialDrag.
};

// An event goes to the object that was hit, or else the nearest one above it, that has a handler of its kind.

class PressHandler {
public:
    virtual void OnPointerDown(PointerEvent& /*event*/) {}
    virtual void OnPointerUp(PointerEvent& /*event*/) {}

    /// After the release, if that was over the same object.
    virtual void OnPointerClick(PointerEvent& /*event*/) {}

protected:
    ~PressHandler() = default;
};

class DragHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(PointerEvent& /*event*/) {}
    virtual void OnDrag(PointerEvent& event) = 0;
    virtual void OnEndDrag(PointerEvent& /*event*/) {}

protected:
    ~DragHandler() = default;
};

class WheelHandler {
public:
    virtual void OnScroll(PointerEvent& event) = 0;

protected:
    ~WheelHandler() = default;
};
