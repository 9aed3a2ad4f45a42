/*
 * Converts between world, viewport and screen positions and builds the matrix that a camera draws
 * with. The screen functions go through the viewport ones, and both depend on GetViewHeight for
 * the size of the view at a given depth. Nothing is cached, so a change to a field or to the
 * transform shows in the next call.
 */
#include "engine/render/Camera.h"

#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"

REGISTER_TYPE(Camera);

void Camera::Describe(Fields<Camera>& fields) {
    fields.Add("depth", &Camera::depth);
    fields.Add("culling_mask", &Camera::culling_mask);
    fields.Add("clear", &Camera::clear);
    fields.Add("background", &Camera::background);
    fields.Add("viewport", &Camera::viewport);
    fields.Add("orthographic", &Camera::orthographic);
    fields.Add("orthographic_size", &Camera::orthographic_size);
    fields.Add("field_of_view", &Camera::field_of_view);
    fields.Add("near_clip", &Camera::near_clip);
    fields.Add("far_clip", &Camera::far_clip);
    fields.Add("target", &Camera::target);
}

// One event for all cameras, made at the first call; listeners tell the cameras apart by the
// argument.
Event<void(const Camera&)>& Camera::OnBeforeDraw() {
    static Event<void(const Camera&)> event;
    return event;
}

Event<void(const Camera&)>& Camera::OnAfterDraw() {
    static Event<void(const Camera&)> event;
    return event;
}

Rect Camera::GetPixelRect() const {
    // The viewport is in fractions, so it follows the size of whatever the camera draws into.
    const Vector2 size = target ? target->GetSize() : Screen::SIZE;
    return Rect::FromCorners(Scale(viewport.Min(), size), Scale(viewport.Max(), size));
}

float Camera::GetAspect() const {
    const Rect pixels = GetPixelRect();
    return pixels.IsEmpty() ? 1 : pixels.width / pixels.height;
}

float Camera::GetViewHeight(float distance) const {
    // At 60 degrees and distance 10 this is 2 * 10 * tan(30°), about 11.55. An orthographic size
    // of 5 gives 10 at any distance.
    return 2 * (orthographic ? orthographic_size : distance * std::tan(field_of_view * DEG_TO_RAD / 2));
}

Matrix4 Camera::GetViewProjection() const {
    // The view undoes the camera's turn and position but not its scale, so scaling the object does
    // not change the picture.
    const Quaternion unturn = GetTransform()->GetRotation().Inverse();
    const Matrix4 view = Matrix4::Compose(unturn * -GetTransform()->GetPosition(), unturn, Vector3::ONE);
    return (orthographic
                ? Matrix4::Orthographic(orthographic_size * GetAspect(), orthographic_size, near_clip, far_clip)
                : Matrix4::Perspective(field_of_view, GetAspect(), near_clip, far_clip)) *
           view;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 seen = GetTransform()->InverseTransformDirection(world - GetTransform()->GetPosition());
    const float height = GetViewHeight(seen.z);
    // In the plane of a perspective camera the view has no height to divide by, so the middle
    // stands in. Behind it the height is negative and x and y come out mirrored, which callers can
    // tell by a negative z.
    if (height == 0) return {0.5f, 0.5f, seen.z};
    return {seen.x / (height * GetAspect()) + 0.5f, seen.y / height + 0.5f, seen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    const float height = GetViewHeight(point.z);
    const Vector3 seen{(point.x - 0.5f) * height * GetAspect(), (point.y - 0.5f) * height, point.z};
    return GetTransform()->GetPosition() + GetTransform()->TransformDirection(seen);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 point = WorldToViewportPoint(world);
    return ToVector3(GetPixelRect().PointAt(point.XY()), point.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
    const Rect pixels = GetPixelRect();
    // Without an area there is no fraction to compute.
    if (pixels.IsEmpty()) return GetTransform()->GetPosition();
    return ViewportToWorldPoint({(point.x - pixels.x) / pixels.width, (point.y - pixels.y) / pixels.height, point.z});
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    const Vector3 origin = ScreenToWorldPoint(ToVector3(point, near_clip));
    // Joins the same pixel at both clip distances, which suits either projection: orthographic
    // rays come out parallel, perspective ones spread.
    return {origin, (ScreenToWorldPoint(ToVector3(point, far_clip)) - origin).Normalized()};
}
