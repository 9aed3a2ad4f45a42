/*
 * Checks how a ribbon trail runs along a path: where its head and tail stand at given times, and
 * what points and texture coordinates it has. Start hands data to the trail, attaches it to the
 * hand and initializes it, in that order, and LateExecution then moves it on by the time it is
 * given.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "anim/trail/AppFixTrailRendererComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

/// A trail under a hand bone, along a straight path from the bone to one unit in front of it.
class FixTrailTest : public testing::Test {
protected:
    FixTrailTest() {
        trail_object->GetTransform()->SetParent(hand->GetTransform(), false);
        // Five points make four quads, so head and tail run from 0 to 4. The head takes life, 0.5
        // s, for the whole way, and the tail follows Time, 0.2 s, behind it.
        trail->PositionCount = 5;
        trail->Time = 0.2f;
        data.bone = "bn_hand_R";
        data.end_pos = {0, 0, 1};
        data.v_0 = {0, 0, 1};
        data.v_1 = {0, 0, 1};
        data.life = 0.5f;
        data.localScle = 1;
    }

    void Start(float delay) {
        trail->SetParam(data, delay);
        // As the effect that carries the trail does when it starts on the bone.
        trail->SetIsAttach(hand->GetTransform());
        trail->Initialize();
    }

    Ref<SceneObject> hand = SceneObject::Create("bn_hand_R");
    Ref<SceneObject> trail_object = SceneObject::Create("trail");
    Ref<AppFixTrailRendererComponent> trail = trail_object->AddComponent<AppFixTrailRendererComponent>();
    stSeqParam_CreateFixTrail data;
};

} // namespace

TEST_F(FixTrailTest, TheHeadRunsAlongTheCurveAndTheTailFollows) {
    // The delay counts as time already passed: 0.1 of 0.5 s is 0.8 quads, which rounds down to 0,
    // and 0.15 s more make it 2.
    Start(0.1f);
    trail->LateExecution(0);
    EXPECT_EQ(trail->GetHead(), 0) << "20 % of four quads is none yet";
    trail->LateExecution(0.15f); // 0.25 s: half way
    EXPECT_EQ(trail->GetHead(), 2);
    EXPECT_EQ(trail->GetTail(), 0);
    EXPECT_NEAR(trail->GetPositions()[2].z, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(trail->GetUVs()[0].x, 1) << "the tail end of the ribbon";
    EXPECT_FLOAT_EQ(trail->GetUVs()[4].x, 0) << "its head";
    trail->LateExecution(0.45f); // 0.7 s: the tail reaches the end too
    EXPECT_EQ(trail->GetHead(), 4);
    EXPECT_EQ(trail->GetTail(), 4);
}

TEST_F(FixTrailTest, ACurveThatIsNotAttachedStaysWhereTheBoneWas) {
    Start(0);
    hand->GetTransform()->SetPosition({3, 0, 0});
    trail->LateExecution(0.5f);
    EXPECT_NEAR(trail->GetPositions()[4].x, 0, 1e-5f);

    data.is_attach = true;
    // The bone is already at x 3 for this start, and the attached path ends there too.
    Start(0);
    trail->LateExecution(0.5f);
    EXPECT_NEAR(trail->GetPositions()[4].x, 3, 1e-5f);
}

TEST_F(FixTrailTest, ATrailOfNoLifeIsWholeAtOnceWithoutNaN) {
    data.life = 0;
    Start(0);
    // Even with no life, a step of no time leaves the head at the start; the first step with time
    // in it takes it to the end.
    trail->LateExecution(0);
    EXPECT_EQ(trail->GetHead(), 0);
    trail->LateExecution(1.0f / 30);
    EXPECT_EQ(trail->GetHead(), 4);
    for (const Vector3& point : trail->GetPositions()) EXPECT_FALSE(std::isnan(point.x));
    for (const Vector2& uv : trail->GetUVs()) EXPECT_FALSE(std::isnan(uv.x));
}
