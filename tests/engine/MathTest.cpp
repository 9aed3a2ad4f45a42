/*
 * Pins down the conventions of the vector, rotation, matrix, curve and gradient types with small
 * cases that can be worked out by hand. Many of them sit on an edge: zero vectors, opposite
 * directions, angles outside one turn, times outside the keys. Results of rotations and matrices
 * go through Near, which forgives rounding; the others are compared directly.
 */
#include <gtest/gtest.h>

#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Matrix4.h"

namespace {

testing::AssertionResult Near(Vector3 a, Vector3 b) {
    if (Distance(a, b) < 1e-3f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << a.x << ", " << a.y << ", " << a.z;
}

TEST(Vector, TinyOnesNormaliseToZeroAndLerpClamps) {
    // The limit for a usable length lies between these two: 0.00001 gives zero, 0.0001 a full unit
    // vector.
    EXPECT_EQ((Vector3{0.00001f, 0, 0}.Normalized()), Vector3::ZERO);
    EXPECT_EQ((Vector3{0.0001f, 0, 0}.Normalized()), Vector3::RIGHT);
    EXPECT_EQ(Lerp(Vector3::ZERO, Vector3::ONE, 2), Vector3::ONE);
}

enum { CHUNK = 4 }; // As some libraries' headers declare their sizes.

TEST(Vector, ANumberTimesAVectorLeavesNumbersTimesEnumeratorsAlone) {
    EXPECT_EQ((2.0f * Vector2{1, 2}), (Vector2{2, 4}));
    EXPECT_EQ((2.0f * Vector4{1, 2, 3, 4}), (Vector4{2, 4, 6, 8}));
    // An enumerator has to keep the built-in multiplication, so the vector operators must not
    // accept it.
    EXPECT_EQ(CHUNK * 3, 12);
}

TEST(Quaternion, EulerAnglesApplyZThenXThenYAndReadBackInOneTurn) {
    EXPECT_TRUE(Near(Quaternion::FromEuler({0, 90, 0}) * Vector3::FORWARD, Vector3::RIGHT));
    // Z takes right to up, X takes up to forward, Y takes forward to right again. The reverse
    // order would end at left.
    EXPECT_TRUE(Near(Quaternion::FromEuler({90, 90, 90}) * Vector3::RIGHT, Vector3::RIGHT));
    EXPECT_TRUE(Near(Quaternion::FromEuler({-10, -90, 380}).ToEuler(), {350, 270, 20}));
    // At 90 degrees about X, the turns about Y and Z share an axis; the whole turn is read back as
    // Y.
    EXPECT_TRUE(Near(Quaternion::FromEuler({90, 30, 0}).ToEuler(), {90, 30, 0}));
}

TEST(Quaternion, LookAndFromToSurviveZeroAndOppositeVectors) {
    EXPECT_EQ(Quaternion::LookRotation({}), Quaternion::IDENTITY);
    EXPECT_EQ(Quaternion::FromToRotation({}, Vector3::UP), Quaternion::IDENTITY);
    // Up is the hard case for looking, being parallel to the usual up vector.
    for (const Vector3 direction : {Vector3::UP, Vector3::BACK, Vector3{1, 2, -3}.Normalized()}) {
        EXPECT_TRUE(Near(Quaternion::LookRotation(direction) * Vector3::FORWARD, direction));
        EXPECT_TRUE(Near(Quaternion::FromToRotation(-direction, direction) * -direction, direction));
    }
}

TEST(Matrix4, ComposesAndInverts) {
    const Matrix4 matrix = Matrix4::Compose({1, 0, 0}, Quaternion::FromEuler({0, 0, 90}), {2, 2, 2});
    // Scale comes first, then rotation, then the move: (1,0,0), (2,0,0), (0,2,0), (1,2,0).
    EXPECT_TRUE(Near(matrix.TransformPoint(Vector3::RIGHT), {1, 2, 0}));
    EXPECT_TRUE(Near(matrix.Inverse().TransformPoint({1, 2, 0}), Vector3::RIGHT));
}

TEST(Curve, EasesBetweenKeysStepsAtAnInfiniteTangentAndHoldsItsEnds) {
    const Curve curve{{{0, 0}, {2, 8, 0, INFINITY}, {3, 0}}};
    // A quarter of the way with flat tangents: 3/16 - 2/64 = 0.15625, times 8 is 1.25.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.25f);
    EXPECT_EQ(curve.Evaluate(2.9f), 8);
    EXPECT_EQ(curve.Evaluate(-1), 0);
}

TEST(Gradient, BlendsBetweenKeysAndHoldsItsEnds) {
    const Gradient gradient{{{0.5f, Color{1, 0, 0, 1}}, {1, Color{0, 0, 1, 0}}}};
    EXPECT_EQ(gradient.Evaluate(0.75f), (Color{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_EQ(gradient.Evaluate(0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(gradient.Evaluate(2), (Color{0, 0, 1, 0}));
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::WHITE);
}

} // namespace
