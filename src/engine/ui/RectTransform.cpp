/*
 * Works out a UI rectangle from its anchors, pivot, anchored position and size delta, and maps it
 * to the screen and back. The setters store their input and end in Resolve, which rewrites the
 * local position and the cached m_rect, then goes down to child rectangles if m_rect has changed.
 * A parent therefore resolves before its children, whose GetAnchorRect reads the parent's m_rect.
 * The screen queries read that cached rectangle and the transform's matrices.
 */
#include "engine/ui/RectTransform.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(RectTransform);

void RectTransform::Describe(Fields<RectTransform>& fields) {
    fields.Inherit<Transform>();
    fields.Add("anchor_min", &RectTransform::m_anchor_min);
    fields.Add("anchor_max", &RectTransform::m_anchor_max);
    fields.Add("pivot", &RectTransform::m_pivot);
    fields.Add("anchored_position", &RectTransform::m_anchored_position);
    fields.Add("size_delta", &RectTransform::m_size_delta);
}

Ref<RectTransform> RectTransform::Of(Ref<SceneObject> object) {
    return object ? object->GetTransform().As<RectTransform>() : nullptr;
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    m_anchor_min = min;
    m_anchor_max = max;
    Resolve();
}

void RectTransform::SetPivot(Vector2 pivot) {
    m_pivot = pivot;
    Resolve();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    m_anchored_position = position;
    Resolve();
}

void RectTransform::SetSizeDelta(Vector2 size_delta) {
    m_size_delta = size_delta;
    Resolve();
}

void RectTransform::SetSize(int axis, float size) {
    // Takes off what the anchors already span: a size of 200 between anchors 300 apart needs a
    // delta of -100.
    m_size_delta[axis] = size - GetAnchorRect().Size()[axis];
    Resolve();
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    m_size_delta = max - min;
    // The inverse of GetOffsetMin. Offsets of 10 and -10 give a delta of -20 and, with a pivot of
    // 0.5, an anchored position of 10 - 10 = 0.
    m_anchored_position = min + Scale(m_size_delta, m_pivot);
    Resolve();
}

void RectTransform::SetLocalPosition(Vector3 position) {
    // Stores z, which Resolve reads back; x and y are then written again from the anchored
    // position.
    Transform::SetLocalPosition(position);
    SetAnchoredPosition(position.XY() - GetAnchorRect().PointAt(m_pivot));
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners;
    std::ranges::transform(QUAD_CORNERS, corners.begin(),
                           [&](Vector2 corner) { return TransformPoint(ToVector3(m_rect.PointAt(corner))); });
    return corners;
}

Rect RectTransform::GetScreenRect(const Camera* camera) const {
    std::array<Vector3, 4> corners = GetWorldCorners();
    for (Vector3& corner : corners) corner = camera ? camera->WorldToScreenPoint(corner) : corner;
    Bounds bounds = Bounds::Around(corners[0], {});
    for (const Vector3 corner : corners) bounds.Include(corner);
    return Rect::FromCorners(bounds.min.XY(), bounds.max.XY());
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 point, const Camera* camera) const {
    // Solves origin + x * right + y * up = a point of the ray. The z axis takes no part, so it may be scaled to
    // nothing.
    const Ray ray = camera ? camera->ScreenPointToRay(point) : Ray{ToVector3(point), Vector3::FORWARD};
    const Matrix4& to_world = GetLocalToWorld();
    const Vector3 right = to_world.TransformVector(Vector3::RIGHT);
    const Vector3 up = to_world.TransformVector(Vector3::UP);
    const float area = Dot(Cross(right, up), ray.direction);
    if (area == 0) return std::nullopt;

    const Vector3 offset = ray.origin - to_world.GetTranslation();
    return Vector2{Dot(Cross(offset, up), ray.direction), Dot(Cross(right, offset), ray.direction)} / area;
}

bool RectTransform::ContainsScreenPoint(Vector2 point, const Camera* camera) const {
    const std::optional<Vector2> local = ScreenToLocal(point, camera);
    return local && m_rect.Contains(*local);
}

Rect RectTransform::GetAnchorRect() const {
    const Ref<RectTransform> parent = Of(GetSceneObject()->GetParent());
    return parent ? Rect::FromCorners(parent->m_rect.PointAt(m_anchor_min), parent->m_rect.PointAt(m_anchor_max))
                  : Rect();
}

void RectTransform::Resolve() {
    const Rect anchors = GetAnchorRect();
    Transform::SetLocalPosition(ToVector3(anchors.PointAt(m_pivot) + m_anchored_position, GetLocalPosition().z));

    const Vector2 size = anchors.Size() + m_size_delta;
    // Puts the origin at the pivot: 200 by 100 with a pivot of (0.5, 0) starts at x = -100, y = 0.
    const Rect rect{-size.x * m_pivot.x, -size.y * m_pivot.y, size.x, size.y};
    // Children depend on m_rect and not on this object's position, so a mere move stops here. A
    // new pivot shifts m_rect even at the same size, and so goes on down.
    if (rect == m_rect) return;
    // Must be stored before the loop, because the children's GetAnchorRect reads it.
    m_rect = rect;
    for (const Ref<SceneObject> child : GetSceneObject()->GetChildren()) {
        if (const Ref<RectTransform> below = Of(child)) below->Resolve();
    }
}
