#pragma once

#include <optional>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/scene/Component.h"

class Collider;

struct RayHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

/// A shape that rays can hit. Nothing pushes or falls: the game moves its fighters itself.
class Collider : public Component {
public:
    static void Describe(Fields<Collider>& fields);

    /// In the world.
    virtual Bounds GetBounds() const = 0;

    /// Where the ray enters the shape. One that starts inside, or leaves from the surface, does not.
    virtual std::optional<RayHit> Intersect(const Ray& ray) const = 0;

    Vector3 center;
};

class BoxCollider : public Collider {
public:
    static void Describe(Fields<BoxCollider>& fields);

    Bounds GetBounds() const override;
    std::optional<RayHit> Intersect(const Ray& ray) const override;

    Vector3 size = Vector3::ONE;
};

/// Along the object's y axis.
class CapsuleCollider : public Collider {
public:
    static void Describe(Fields<CapsuleCollider>& fields);

    Bounds GetBounds() const override;
    std::optional<RayHit> Intersect(const Ray& ray) const override;

    float radius = 0.5f;
    float height = 1; ///< From tip to tip.

private:
    struct Shape {
        Vector3 bottom;
        Vector3 top;
        float radius;
    };

    Shape GetWorldShape() const;
};

/// All hits on the active colliders of those layers, the nearest first. `direction` may have any length but zero.
std::vector<RayHit> CastRayThroughAll(Vector3 origin, Vector3 direction, float max_distance, uint32_t layer_mask);

/// The nearest of them.
std::optional<RayHit> CastRay(Vector3 origin, Vector3 direction, float max_distance, uint32_t layer_mask);
