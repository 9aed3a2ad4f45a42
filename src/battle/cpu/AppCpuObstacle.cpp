/*
 * Keeps an axis-aligned rectangle in the x-y plane and tests points and segments against it.
 * Initialize derives the bounds and the four corners from a centre and half sizes. The point test
 * reads the bounds, while the segment test and the nearest-corner search also need the corners.
 * Until Initialize gets a valid size, the box is disabled and collides with nothing.
 */
#include "battle/cpu/AppCpuObstacle.h"

#include "battle/cpu/AppCpuCrossLine.h"

namespace AppCpu {

namespace {

int32_t Bit(eObstacalFlag f) {
    return int32_t{1} << static_cast<int>(f);
}

} // namespace

void AppObstacle2DBox::Initialize(int s, Vector3 c, float sx, float sy) {
    // Clearing first means that a negative size leaves a disabled box, not the previous one.
    Clear();
    if (sx < 0 || sy < 0) return;

    side = s;
    center = c;
    size = {sx, sy, 0};
    max = {c.x + sx, c.y + sy, 0};
    min = {c.x - sx, c.y - sy, 0};
    corner = std::array<Vector3, 4>{Vector3{max.x, max.y, 0}, Vector3{max.x, min.y, 0}, Vector3{min.x, min.y, 0},
                                    Vector3{min.x, max.y, 0}};
    flag = 0;
    enable = true;
}

void AppObstacle2DBox::Initialize(int s, Vector3 c, float sx, float sy, eObstacalFlag f) {
    Initialize(s, c, sx, sy);
    // Comes after the base call, which zeroes the flags.
    Set(f, true);
}

void AppObstacle2DBox::Clear() {
    side = -1;
    enable = false;
    center = size = max = min = Vector3::ZERO;
    if (corner) corner->fill(Vector3::ZERO);
    flag = 0;
}

void AppObstacle2DBox::Dispose() {
    vqBase::Dispose();
    corner.reset();
}

bool AppObstacle2DBox::Check(eObstacalFlag f) const {
    return (flag & Bit(f)) != 0;
}

void AppObstacle2DBox::Set(eObstacalFlag f, bool sw) {
    flag = sw ? (flag | Bit(f)) : (flag & ~Bit(f));
}

bool AppObstacle2DBox::Collide(Vector3 p) const {
    return enable && min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y;
}

bool AppObstacle2DBox::Collide(Vector3 s, Vector3 e) const {
    if (!enable) return false;

    const bool inside = Collide(s);
    if ((e - s).Length() <= 0) return inside;
    // The box is convex, so a segment with both ends inside may cross no edge at all, and the edge
    // tests below would miss it.
    if (inside && Collide(e)) return true;
    if (!corner) return false;

    for (std::size_t i = 0; i < corner->size(); ++i) {
        if (CrossLine(s, e, (*corner)[i], (*corner)[(i + 1) % corner->size()])) return true;
    }
    return false;
}

Vector3 AppObstacle2DBox::GetNearCorner(Vector3 p) const {
    if (!enable || !corner) return p;

    const Vector3 flat{p.x, p.y, 0};
    Vector3 best = (*corner)[0];
    float best_dist = (best - flat).LengthSquared();
    for (const Vector3& c : *corner) {
        const float dist = (c - flat).LengthSquared();
        if (dist < best_dist) {
            best = c;
            best_dist = dist;
        }
    }
    return best;
}

} // namespace AppCpu
