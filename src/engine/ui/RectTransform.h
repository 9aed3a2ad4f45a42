#pragma once

#include <array>
#include <optional>

#include "engine/math/Rect.h"
#include "engine/scene/Transform.h"

class Camera;

/// The transform of a UI object: a rectangle hung between two anchors in its parent's rectangle. Every value is up to
/// date as soon as any is set, also below it and while inactive.
class RectTransform : public Transform {
public:
    static void Describe(Fields<RectTransform>& fields);

    /// Null if the object is null or has a plain transform.
    static Ref<RectTransform> Of(Ref<SceneObject> object);

    Vector2 GetAnchorMin() const { return m_anchor_min; }
    Vector2 GetAnchorMax() const { return m_anchor_max; }
    Vector2 GetPivot() const { return m_pivot; }

    /// From the point between the anchors that corresponds to the pivot, to the pivot.
    Vector2 GetAnchoredPosition() const { return m_anchored_position; }

    /// How much larger it is than the space between its anchors.
    Vector2 GetSizeDelta() const { return m_size_delta; }

    /// In its own space, where the pivot is the origin.
    const Rect& GetRect() const { return m_rect; }

    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 size_delta);

    /// Gives the rectangle that size along an axis, whatever the anchors.
    void SetSize(int axis, float size);

    /// From the lower left anchor to the lower left corner, and from the upper right anchor to the upper right corner.
    Vector2 GetOffsetMin() const { return m_anchored_position - Scale(m_size_delta, m_pivot); }
    Vector2 GetOffsetMax() const { return GetOffsetMin() + m_size_delta; }
    void SetOffsets(Vector2 min, Vector2 max);

    void SetLocalPosition(Vector3 position) override;

    /// Clockwise from the lower left.
    std::array<Vector3, 4> GetWorldCorners() const;

    /// The upright rectangle around it on the screen. `camera` is its canvas's, which is null for an overlay.
    Rect GetScreenRect(const Camera* camera) const;

    /// Where a point of the screen lies in its own space; empty if it is seen edge on or is scaled to nothing.
    std::optional<Vector2> ScreenToLocal(Vector2 point, const Camera* camera) const;
    bool ContainsScreenPoint(Vector2 point, const Camera* camera) const;

    void OnFieldsChanged() override { Resolve(); }

protected:
    void OnAttached() override { SetLocalPosition(GetLocalPosition()); }
    void OnParentChanged() override { Resolve(); }

private:
    Rect GetAnchorRect() const;
    void Resolve();

    Vector2 m_anchor_min{0.5f, 0.5f};
    Vector2 m_anchor_max{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchored_position;
    Vector2 m_size_delta{100, 100};

    Rect m_rect;
};
