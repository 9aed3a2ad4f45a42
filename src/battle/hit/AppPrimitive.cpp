/*
 * Tests spheres and capsules for overlap and finds the contact point on the other shape. A test
 * sorts the other shape by its type tag, then compares a distance between centres or axis points
 * with the sum of the two radii. Sphere against capsule is worked out once, in
 * AppSphere::IsHitCapsule, so the answer is the same from either side. Capsule pairs split into
 * parallel axes, which have no unique nearest points, and the rest, which go through
 * GetNearestPoints.
 */
#include "battle/hit/AppPrimitive.h"

namespace {

const AppSphere* AsSphere(const AppPrimitive* prim) {
    return prim && prim->getPrimType() == AppPrimitive::PrimitiveType::Sphere ? static_cast<const AppSphere*>(prim)
                                                                              : nullptr;
}

const AppCapsule* AsCapsule(const AppPrimitive* prim) {
    return prim && prim->getPrimType() == AppPrimitive::PrimitiveType::Capsule ? static_cast<const AppCapsule*>(prim)
                                                                               : nullptr;
}

// Takes the dot product of two unit axes. At 1 or -1, the same or opposite directions,
// GetNearestPoints would divide by zero.
bool IsParallel(float cosine) {
    return cosine >= 1 || cosine <= -1;
}

} // namespace

bool AppSphere::IsHitPrimitive(const AppPrimitive* prim) const {
    if (const AppSphere* sphere = AsSphere(prim)) {
        return Distance(m_vPos, sphere->m_vPos) <= m_fRange + sphere->m_fRange;
    }
    if (const AppCapsule* capsule = AsCapsule(prim)) return IsHitCapsule(*capsule);
    return false;
}

bool AppSphere::IsHitCapsule(const AppCapsule& capsule) const {
    const Vector3 start = capsule.GetPos();
    const Vector3 axis = capsule.GetDir();
    // A capsule without an axis is a ball at its start; measuring along no axis would divide zero by zero.
    const float axis_squared = axis.Length() * axis.Length();
    // The share of the axis at which the sphere's centre projects. For an axis of (0, 2, 0) from
    // the origin, a centre at height 1 gives 2 / 4 = 0.5, and one at height 3 gives 1.5, held to
    // 1, the far end.
    const float t = axis.Length() > SHORTEST_DIRECTION
                        ? Clamp((Dot(m_vPos, axis) - Dot(start, axis)) / axis_squared, 0.0f, 1.0f)
                        : 0.0f;
    const Vector3 nearest = start + axis * t;
    const Vector3 offset = nearest - m_vPos;
    const float reach = m_fRange + capsule.GetRange();
    return offset.Length() * offset.Length() <= reach * reach;
}

Vector3 AppSphere::GetHitPos(const AppPrimitive* prim, bool bRelative) const {
    const AppSphere* sphere = AsSphere(prim);
    if (!sphere) return Vector3::ZERO;
    Vector3 toward_this = m_vPos - sphere->m_vPos;
    // Coincident centres have no direction between them, so a fixed one stands in and the point
    // still lies on the surface.
    if (toward_this.Length() == 0) toward_this = Vector3::LEFT;
    const Vector3 offset = toward_this.Normalized() * sphere->m_fRange;
    return bRelative ? offset : sphere->m_vPos + offset;
}

void AppSphere::Copy(AppPrimitive& pri) const {
    if (pri.getPrimType() != PrimitiveType::Sphere) return;
    auto& sphere = static_cast<AppSphere&>(pri);
    sphere.m_vPos = m_vPos;
    sphere.m_fRange = m_fRange;
}

AppCapsule::NearestPoints AppCapsule::GetNearestPoints(const AppCapsule& other) const {
    const Vector3 d1 = m_vDir.Normalized();
    const Vector3 d2 = other.m_vDir.Normalized();
    const Vector3 w = other.m_vPos - m_vPos;
    const float c = Dot(d1, d2);
    const float length1 = m_vDir.Length();
    const float length2 = other.m_vDir.Length();

    // The parameter along this axis of its line's point nearest to the other line decides where to measure from.
    const float k = 1 / (1 - c * c);
    // With perpendicular axes c is 0 and k is 1, so s is simply how far the other start lies along
    // d1.
    const float s = k * (Dot(w, d1) - c * Dot(w, d2));
    float t = 0;
    if (s < 0) {
        t = Dot(m_vPos - other.m_vPos, d2);
    } else if (s > length1) {
        t = Dot(m_vPos + m_vDir - other.m_vPos, d2);
    } else {
        t = k * (c * Dot(w, d1) - Dot(w, d2));
    }
    // Clamping t can move the point on the other axis, so the point on this one is projected
    // afresh from it rather than taken from s.
    const Vector3 on_other = other.m_vPos + d2 * Clamp(t, 0.0f, length2);
    const Vector3 on_this = m_vPos + d1 * Clamp(Dot(on_other - m_vPos, d1), 0.0f, length1);
    return {on_this, on_other};
}

bool AppCapsule::IsHitPrimitive(const AppPrimitive* prim) const {
    if (const AppSphere* sphere = AsSphere(prim)) return sphere->IsHitCapsule(*this);
    const AppCapsule* other = AsCapsule(prim);
    if (!other) return false;

    Vector3 between;
    const Vector3 d2 = other->m_vDir.Normalized();
    if (IsParallel(Dot(m_vDir.Normalized(), d2))) {
        // Parallel axes compare the other start, drawn back along its axis by the offset's direction alone, so by at
        // most one unit: two upright fighters side by side are measured across.
        const Vector3 offset_direction = (other->m_vPos - m_vPos).Normalized();
        between = other->m_vPos - d2 * Dot(offset_direction, d2) - m_vPos;
    } else {
        const NearestPoints nearest = GetNearestPoints(*other);
        between = nearest.on_other - nearest.on_this;
    }
    const float reach = m_fRange + other->m_fRange;
    // Two capsules of radius 0.5 with axes exactly 1 apart give 1 < 1, so they do not overlap.
    return between.Length() * between.Length() < reach * reach;
}

Vector3 AppCapsule::GetHitPos(const AppPrimitive* prim, bool /*bRelative*/) const {
    const Vector3 d1 = m_vDir.Normalized();
    if (const AppSphere* sphere = AsSphere(prim)) {
        const Vector3 centre = sphere->GetPos();
        // An upright axis of length 2 at the origin and a sphere of radius 1 at (3, 1, 0) give (0,
        // 1, 0) here, and a contact at (2, 1, 0).
        const Vector3 nearest = m_vPos + d1 * Clamp(Dot(centre - m_vPos, d1), 0.0f, m_vDir.Length());
        return centre + (nearest - centre).Normalized() * sphere->GetRange();
    }
    const AppCapsule* other = AsCapsule(prim);
    if (!other) return Vector3::ZERO;

    if (!IsParallel(Dot(d1, other->m_vDir.Normalized()))) {
        const NearestPoints nearest = GetNearestPoints(*other);
        return nearest.on_other + (nearest.on_this - nearest.on_other).Normalized() * other->m_fRange;
    }

    // Parallel: compare the two segments as spans along this axis, measured from this start.
    const float low1 = MIN(0, Dot(m_vDir, m_vDir));
    const float high1 = MAX(0, Dot(m_vDir, m_vDir));
    const Vector3 other_end = other->m_vPos + other->m_vDir;
    // The axis is not normalised, so both spans are scaled by its length. An axis of (0, 2, 0)
    // from the origin spans 0 to 4, and another from height 3 to 5 spans 6 to 10, so this one's
    // end at 2 faces the other's start at 3.
    const float b0 = Dot(m_vDir, other->m_vPos - m_vPos);
    const float b1 = Dot(m_vDir, other_end - m_vPos);
    const float low2 = MIN(b0, b1);
    const float high2 = MAX(b0, b1);
    if (low1 > low2 && low1 > high2) {
        // MAX hands back one of its arguments unchanged, so the exact comparison tells which end
        // it came from.
        const Vector3 near_end = high2 == b0 ? other->m_vPos : other_end;
        return near_end + (m_vPos - near_end).Normalized() * other->m_fRange;
    }
    if (high1 < low2 && high1 < high2) {
        const Vector3 this_end = m_vPos + m_vDir;
        const Vector3 near_end = low2 == b0 ? other->m_vPos : other_end;
        return near_end + (this_end - near_end).Normalized() * other->m_fRange;
    }
    return Vector3::ZERO;
}

void AppCapsule::Copy(AppPrimitive& pri) const {
    if (pri.getPrimType() != PrimitiveType::Capsule) return;
    auto& capsule = static_cast<AppCapsule&>(pri);
    capsule.m_vPos = m_vPos;
    capsule.m_vDir = m_vDir;
    capsule.m_fRange = m_fRange;
}
