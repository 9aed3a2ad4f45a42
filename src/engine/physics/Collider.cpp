/*
 * Casts rays from world space against boxes and capsules. CastRay returns the first entry of
 * CastRayThroughAll, which makes the direction one unit long, asks each active collider on the
 * wanted layers where the ray enters it, and sorts the answers by distance. Each Intersect reads
 * the transform anew, so a hit reflects where the object is at that moment. The shapes leave
 * RayHit::collider empty, and the cast fills it in.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

REGISTER_TYPE(BoxCollider);
REGISTER_TYPE(CapsuleCollider);

namespace {

// Means "no limit yet" in the box test and "no hit" in the capsule test.
constexpr float FAR = std::numeric_limits<float>::infinity();

/// How far `offset + direction * t` travels until it comes within `radius` of the origin, if it ever enters.
std::optional<float> EnterRound(Vector3 offset, Vector3 direction, float radius) {
    // Solves |offset + direction * t| = radius for the smaller t. With offset (0, 0, -5),
    // direction (0, 0, 1) and radius 1, approach is 5, the discriminant is 25 - 24 = 1, and t is
    // 4.
    const float speed = direction.LengthSquared();
    const float approach = -Dot(offset, direction);
    const float discriminant = approach * approach - speed * (offset.LengthSquared() - radius * radius);
    // A direction of zero gives an approach of 0 and so returns here, before the division by
    // speed.
    if (approach <= 0 || discriminant < 0 || offset.Length() < radius) return std::nullopt;
    return std::max((approach - std::sqrt(discriminant)) / speed, 0.0f);
}

} // namespace

void Collider::Describe(Fields<Collider>& fields) {
    fields.Add("center", &Collider::center);
}

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Add("size", &BoxCollider::size);
}

Bounds BoxCollider::GetBounds() const {
    // The size counts without its signs: (-2, 1, 1) bounds the same box as (2, 1, 1).
    return GetTransform()->GetLocalToWorld().TransformBounds(Bounds::Around(center, Max(size, -size)));
}

std::optional<RayHit> BoxCollider::Intersect(const Ray& ray) const {
    // Turned into the box's frame but not scaled, so that distances stay what they are.
    const Transform& transform = *GetTransform();
    const Vector3 origin = transform.InverseTransformDirection(ray.origin - transform.TransformPoint(center));
    const Vector3 direction = transform.InverseTransformDirection(ray.direction);
    // Either the size or the scale may be negative, so the sign is dropped below: size 2 at scale
    // -3 has a half of 3.
    const Vector3 scaled = Scale(size, transform.GetWorldScale()) / 2;
    const Vector3 half = Max(scaled, -scaled);

    // The ray is inside the box while it is between both faces on all three axes: from the latest
    // entry to the earliest exit.
    float enter = -FAR;
    float leave = FAR;
    Vector3 normal;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these two faces is either outside them for good or not limited by
        // them.
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        // Moving towards +x, the ray meets the face at -half first. From -5 with half 1 and
        // direction 1, it enters at 4 and leaves at 6.
        const float side = Sign(direction[axis]);
        const float near = (-side * half[axis] - origin[axis]) / direction[axis];
        leave = std::min(leave, (side * half[axis] - origin[axis]) / direction[axis]);
        if (near > enter) {
            enter = near;
            normal = {};
            normal[axis] = -side;
        }
    }
    // A negative entry means that the ray starts inside or beyond the box, or that it has no
    // direction at all. An entry after the exit is a miss.
    if (enter < 0 || enter > leave) return std::nullopt;
    return RayHit{.point = ray.PointAt(enter), .normal = transform.TransformDirection(normal), .distance = enter};
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Add("radius", &CapsuleCollider::radius);
    fields.Add("height", &CapsuleCollider::height);
}

CapsuleCollider::Shape CapsuleCollider::GetWorldShape() const {
    const Transform& transform = *GetTransform();
    const Vector3 scale = transform.GetWorldScale();
    // The cross-section stays round under uneven scale, so the wider of x and z counts.
    const float world_radius = radius * std::max(std::abs(scale.x), std::abs(scale.z));
    // Half the line between the centres of the two caps. Height 3 and radius 0.5 give 1.5 - 0.5 =
    // 1; a height below twice the radius gives 0, a sphere.
    const Vector3 reach = transform.GetUp() * std::max(height * std::abs(scale.y) / 2 - world_radius, 0.0f);
    const Vector3 middle = transform.TransformPoint(center);
    return {middle - reach, middle + reach, world_radius};
}

Bounds CapsuleCollider::GetBounds() const {
    const Shape shape = GetWorldShape();
    const Vector3 margin = Vector3::ONE * shape.radius;
    return {Min(shape.bottom, shape.top) - margin, Max(shape.bottom, shape.top) + margin};
}

std::optional<RayHit> CapsuleCollider::Intersect(const Ray& ray) const {
    const Shape shape = GetWorldShape();
    const Vector3 axis = (shape.top - shape.bottom).Normalized();
    const float length = Distance(shape.bottom, shape.top);
    // The offset from the nearest point of the core line: its length is the distance to the core,
    // its direction the surface normal.
    const auto from_core = [&](Vector3 point) {
        return point - shape.bottom - axis * Clamp(Dot(point - shape.bottom, axis), 0.0f, length);
    };
    // EnterRound only knows its own sphere, so a ray from the middle of a long capsule would
    // otherwise hit a cap from within.
    if (from_core(ray.origin).Length() < shape.radius) return std::nullopt;

    float distance = std::min(EnterRound(ray.origin - shape.bottom, ray.direction, shape.radius).value_or(FAR),
                              EnterRound(ray.origin - shape.top, ray.direction, shape.radius).value_or(FAR));
    const auto across = [&](Vector3 vector) { return vector - axis * Dot(vector, axis); };
    // Seen along the axis, the side is a circle. The flattened direction is not normalised again,
    // so t still measures the whole ray.
    if (const auto side = EnterRound(across(ray.origin - shape.bottom), across(ray.direction), shape.radius)) {
        const float along = Dot(ray.PointAt(*side) - shape.bottom, axis);
        // The circle stands for an endless cylinder; beyond the core's ends only the caps count.
        if (along >= 0 && along <= length) distance = std::min(distance, *side);
    }
    if (distance == FAR) return std::nullopt;
    return RayHit{
        .point = ray.PointAt(distance), .normal = from_core(ray.PointAt(distance)).Normalized(), .distance = distance};
}

std::vector<RayHit> CastRayThroughAll(Vector3 origin, Vector3 direction, float max_distance, uint32_t layer_mask) {
    std::vector<RayHit> hits;
    const Ray ray{origin, direction.Normalized()};
    if (ray.direction == Vector3::ZERO) return hits;

    for (const Ref<Collider> collider : ActiveComponents<Collider>()) {
        if (!(layer_mask & Layer::Mask(collider->GetSceneObject()->GetLayer()))) continue;
        std::optional<RayHit> hit = collider->Intersect(ray);
        // Written so that a distance that is not a number is dropped too. A hit at exactly
        // max_distance counts.
        if (!hit || !(hit->distance <= max_distance)) continue;
        hit->collider = collider;
        hits.push_back(*hit);
    }
    // Hits at equal distances keep the order in which the colliders were visited.
    std::ranges::stable_sort(hits, {}, &RayHit::distance);
    return hits;
}

std::optional<RayHit> CastRay(Vector3 origin, Vector3 direction, float max_distance, uint32_t layer_mask) {
    const std::vector<RayHit> hits = CastRayThroughAll(origin, direction, max_distance, layer_mask);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}
