/*
 * Checks the hit shapes, spheres and capsules, against tables of hand-worked cases: whether two
 * overlap, where they touch, and what copying one into another changes. The tables hold shapes by
 * their common base, so each case goes through the virtual calls just as mixed pairs do, and a
 * null partner stands for nothing to hit. Several cases sit exactly on a limit, which pins down
 * whether touching counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/hit/AppPrimitive.h"

namespace {

struct Shape {
    static std::shared_ptr<AppPrimitive> Ball(Vector3 pos, float r) { return std::make_shared<AppSphere>(pos, r); }
    // The axis runs from pos to pos + dir. The declared length is a separate constructor argument,
    // here made to agree with the axis.
    static std::shared_ptr<AppPrimitive> Pill(Vector3 pos, Vector3 dir, float r) {
        return std::make_shared<AppCapsule>(pos, dir, r, dir.Length());
    }
};

// Compares each component on its own, within 0.00001, as the contact points go through square
// roots.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(CollisionShapes, OverlapOnATableOfCases) {
    struct Case {
        std::string name;
        std::shared_ptr<AppPrimitive> a, b;
        bool hit;
    };
    const Vector3 up = Vector3::UP;
    // Where a sphere takes part, touching counts: the distance 3 equals the radii 1 + 2 and hits.
    // Between capsules it doesn't: at distance 1 with radii 0.5 + 0.5 they miss, and at 0.99 they
    // hit. For upright capsules the height between the starts is reduced by a fixed 1, not by the
    // axis length. A height of 1.3 leaves 0.3, more than the radii's 0.2, and misses; 1.1 leaves
    // 0.1 and hits, even with an axis of 5.
    const std::vector<Case> cases = {
        {"spheres exactly touching", Shape::Ball({0, 0, 0}, 1), Shape::Ball({3, 0, 0}, 2), true},
        {"spheres just apart", Shape::Ball({0, 0, 0}, 1), Shape::Ball({3.001f, 0, 0}, 2), false},
        {"sphere beside a capsule's middle", Shape::Ball({1.5f, 1, 0}, 0.5f), Shape::Pill({0, 0, 0}, {0, 2, 0}, 1),
         true},
        {"sphere beyond the capsule's end measures to it", Shape::Ball({0, 4, 0}, 0.5f),
         Shape::Pill({0, 0, 0}, {0, 2, 0}, 1), false},
        {"sphere just reaching the end", Shape::Ball({0, 3.5f, 0}, 0.5f), Shape::Pill({0, 0, 0}, {0, 2, 0}, 1), true},
        {"sphere before the capsule's start", Shape::Ball({0, -1.4f, 0}, 0.5f), Shape::Pill({0, 0, 0}, {0, 2, 0}, 1),
         true},
        {"capsule against a sphere asks the sphere", Shape::Pill({0, 0, 0}, {0, 2, 0}, 1),
         Shape::Ball({1.5f, 1, 0}, 0.5f), true},
        {"upright capsules side by side, apart by the radii", Shape::Pill({0, 0, 0}, up, 0.5f),
         Shape::Pill({1, 0, 0}, up, 0.5f), false},
        {"upright capsules side by side, closer", Shape::Pill({0, 0, 0}, up, 0.5f),
         Shape::Pill({0.99f, 0, 0}, up, 0.5f), true},
        {"one upright capsule above the other is drawn back by one unit", Shape::Pill({0, 0, 0}, up, 0.1f),
         Shape::Pill({0, 1.3f, 0}, up, 0.1f), false},
        {"however long the axes are", Shape::Pill({0, 0, 0}, {0, 5, 0}, 0.1f), Shape::Pill({0, 1.1f, 0}, up, 0.1f),
         true},
        {"one upright capsule right above the other by its length", Shape::Pill({0, 0, 0}, up, 0.1f),
         Shape::Pill({0, 1, 0}, up, 0.1f), true},
        {"crossing capsules", Shape::Pill({-1, 0, 0}, {2, 0, 0}, 0.1f), Shape::Pill({0, -1, 0.15f}, {0, 2, 0}, 0.1f),
         true},
        {"skew capsules beyond their radii", Shape::Pill({-1, 0, 0}, {2, 0, 0}, 0.1f),
         Shape::Pill({0, -1, 0.2f}, {0, 2, 0}, 0.1f), false},
        {"skew capsules measured from the clamped end", Shape::Pill({0, 0, 0}, {1, 0, 0}, 0.5f),
         Shape::Pill({2, -1, 0}, {0, 2, 0}, 0.5f), false},
        {"a capsule without an axis is a ball at its start", Shape::Ball({0.5f, 0, 0}, 0.5f),
         Shape::Pill({0, 0, 0}, {0, 0, 0}, 0.5f), true},
        {"and misses what its start doesn't reach", Shape::Ball({2, 0, 0}, 0.5f),
         Shape::Pill({0, 0, 0}, {0, 0, 0}, 0.5f), false},
        {"two capsules without axes", Shape::Pill({0, 0, 0}, {0, 0, 0}, 0.5f), Shape::Pill({0.9f, 0, 0}, {}, 0.5f),
         true},
        {"a sphere against nothing", Shape::Ball({0, 0, 0}, 1), nullptr, false},
        {"a capsule against nothing", Shape::Pill({0, 0, 0}, up, 1), nullptr, false},
    };
    for (const Case& c : cases) {
        // The shape under test is on the left; the other goes in as a plain pointer, null in the
        // last two cases, which must answer false.
        EXPECT_EQ(c.a->IsHitPrimitive(c.b.get()), c.hit) << c.name;
    }
}

TEST(CollisionShapes, ContactPointsOnATableOfCases) {
    struct Case {
        std::string name;
        std::shared_ptr<AppPrimitive> a, b;
        bool relative;
        Vector3 contact;
    };
    // The contact lies on the other shape's surface when that is a sphere: from centre 0 with
    // radius 2 towards (4, 0, 0) it is (2, 0, 0). Relative makes a sphere answer with the offset
    // from the other's centre. The capsule beside a sphere at (3, 2, 0) still gives (2, 2, 0), not
    // the offset (-1, 0, 0). Crossing capsules give the midpoint of the nearest axis points,
    // whatever their radii: z 0 and 1 give 0.5.
    const std::vector<Case> cases = {
        {"sphere on sphere, in the world", Shape::Ball({4, 0, 0}, 1), Shape::Ball({0, 0, 0}, 2), false, {2, 0, 0}},
        {"sphere on sphere, from the other centre",
         Shape::Ball({0, 5, 0}, 1),
         Shape::Ball({1, 1, 0}, 2),
         true,
         {-0.48507125f, 1.9402850f, 0}},
        {"spheres with one centre meet along -x",
         Shape::Ball({1, 1, 1}, 1),
         Shape::Ball({1, 1, 1}, 3),
         false,
         {-2, 1, 1}},
        {"a sphere doesn't place itself on a capsule",
         Shape::Ball({0, 0, 0}, 1),
         Shape::Pill({0, 0, 0}, Vector3::UP, 1),
         false,
         {}},
        {"capsule on a sphere beside its axis",
         Shape::Pill({0, 0, 0}, {0, 4, 0}, 1),
         Shape::Ball({3, 2, 0}, 1),
         true,
         {2, 2, 0}},
        {"capsule on a sphere past its end",
         Shape::Pill({0, 0, 0}, {0, 4, 0}, 1),
         Shape::Ball({0, 7, 0}, 2),
         false,
         {0, 5, 0}},
        {"crossing capsules meet between the nearest axis points",
         Shape::Pill({-1, 0, 0}, {2, 0, 0}, 0.1f),
         Shape::Pill({0, -1, 1}, {0, 2, 0}, 0.5f),
         false,
         {0, 0, 0.5f}},
        {"parallel capsules that overlap along the axis",
         Shape::Pill({0, 0, 0}, {0, 2, 0}, 0.5f),
         Shape::Pill({1, 1, 0}, {0, 2, 0}, 0.5f),
         false,
         {}},
        {"a parallel capsule wholly before the start",
         Shape::Pill({0, 0, 0}, {0, 2, 0}, 0.5f),
         Shape::Pill({0, -4, 0}, {0, 2, 0}, 0.5f),
         false,
         {0, -1.5f, 0}},
        {"a parallel capsule wholly beyond the end",
         Shape::Pill({0, 0, 0}, {0, 2, 0}, 0.5f),
         Shape::Pill({0, 6, 0}, {0, -2, 0}, 0.5f),
         false,
         {0, 3.5f, 0}},
        {"nothing to touch", Shape::Pill({0, 0, 0}, {0, 2, 0}, 0.5f), nullptr, false, {}},
    };
    for (const Case& c : cases) {
        // Zero is also the answer when there is no contact point, as with null or parallel
        // capsules side by side, so a caller can't tell it from a contact at the origin. Parallel
        // capsules that are clear of each other along the axis give the near end of the other one:
        // its end at -2 plus radius 0.5 is -1.5.
        ExpectNear(c.a->GetHitPos(c.b.get(), c.relative), c.contact, c.name);
    }
}

TEST(CollisionShapes, CopyWritesOnlyIntoTheSameKindAndKeepsTheDeclaredLength) {
    const AppSphere sphere({1, 2, 3}, 4);
    const AppCapsule capsule({5, 6, 7}, {0, 3, 0}, 0.5f, 10);

    AppSphere sphere_target({}, 1);
    // The declared length 99 differs from the axis length 1 and from the source's 10, so the check
    // at the end can tell which one survived.
    AppCapsule capsule_target({}, {1, 0, 0}, 1, 99);
    // Copy writes from the object into its argument. A target of the other kind must be left
    // untouched, which is checked before the matching copies overwrite it.
    sphere.Copy(capsule_target);
    capsule.Copy(sphere_target);
    EXPECT_EQ(sphere_target.GetPos(), Vector3::ZERO);
    EXPECT_EQ(sphere_target.GetRange(), 1);
    EXPECT_EQ(capsule_target.GetDir(), Vector3::RIGHT);

    sphere.Copy(sphere_target);
    capsule.Copy(capsule_target);
    EXPECT_EQ(sphere_target.GetPos(), (Vector3{1, 2, 3}));
    EXPECT_EQ(sphere_target.GetRange(), 4);
    EXPECT_EQ(capsule_target.GetPos(), (Vector3{5, 6, 7}));
    EXPECT_EQ(capsule_target.GetDir(), (Vector3{0, 3, 0}));
    EXPECT_EQ(capsule_target.GetRange(), 0.5f);
    EXPECT_EQ(capsule_target.GetLength(), 99);

    // A sphere has neither axis nor length.
    sphere_target.SetDir({1, 1, 1});
    sphere_target.SetLength(3);
    EXPECT_EQ(sphere_target.GetDir(), Vector3::ZERO);
    EXPECT_EQ(sphere_target.GetLength(), 0);
}

} // namespace
