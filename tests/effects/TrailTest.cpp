/*
 * Checks how weapon trails build up points frame by frame, how quality and short times bound their
 * size, and how a pause affects them. The tests keep references to the components of the blueprint
 * and read them directly, which works because the first live effect of an id uses the original and
 * not a clone. An effect must therefore be deleted before the next one starts, or the checks would
 * look at the wrong trail. The curve test at the end stands alone.
 */
#include <gtest/gtest.h>

#include "effects/AppEffectManager.h"
#include "effects/trail/AppTrailRendererComponent.h"
#include "framework/flow/vqApplicationManager.h"
#include "framework/task/vqObjectTaskManager.h"
#include "support/DrivenTest.h"

using AppConst::ePerformanceType;

namespace {

constexpr int SWING_ID = 7101;

/// An effect whose blueprint is one trail, and one engine trail renderer.
class TrailTest : public DrivenTest {
protected:
    TrailTest() {
        vqApplicationManager::Instance();
        const Ref<SceneObject> blueprint = SceneObject::Create("Swing");
        const Ref<SceneObject> blade = blueprint->CreateChild("Blade");
        trail = blade->AddComponent<AppTrailRendererComponent>();
        blade->AddComponent<MeshRenderer>();
        // 0.1 s at 30 frames a second gives the three sections that the tests count on.
        trail->Time = 0.1f;
        trail->CompletionCount = 6;
        trail->WidthCurve.keys = {{0, 1}, {1, 1}};
        engine_trail = blueprint->CreateChild("Streak")->AddComponent<TrailRenderer>();
        engine_trail->time = 0.3f;
        // Looping, so that the effect lasts until it is deleted.
        blueprint->AddComponent<ParticleSystem>()->looping = true;

        AppEffectIDData rows;
        rows.FileList = {{SWING_ID, "Swing", "test"}};
        AppEffectManager::GetController().RegistIDData(rows);
        AppEffectManager::GetController().RegistInstantiatedObject(SWING_ID, "Swing", blueprint);
    }

    // Quality is set through a static call and not on the fixture, so a lowered one could
    // otherwise carry over into the next test.
    void TearDown() override { AppEffectManager::SetPerformanceType(ePerformanceType::High); }

    Ref<AppTrailRendererComponent> trail;
    Ref<TrailRenderer> engine_trail;
};

} // namespace

TEST_F(TrailTest, ATrailGrowsByItsCompletionAndARicherLaterUseStaysWithinItsArrays) {
    AppEffectManager::SetPerformanceType(ePerformanceType::Low);
    AppEffectHandle handle = AppEffectManager::Regist(SWING_ID);
    driver.Frames(1);
    EXPECT_EQ(trail->GetCompletionCount(), 4) << "low quality caps the points per span";
    EXPECT_EQ(trail->GetSectionCount(), 3);
    // Three sections have two spans between them, and each span has four points, plus the one that
    // closes the line: 2 * 4 + 1 = 9.
    EXPECT_EQ(trail->GetPoints().size(), 9u);
    driver.Frames(1);
    EXPECT_EQ(trail->GetEnableIndex(), 8);
    driver.Frames(1);
    // Each frame adds a span's worth, 4 and then 8, until the size of the array stops it: 9 and
    // not 12.
    EXPECT_EQ(trail->GetEnableIndex(), 9);
    AppEffectManager::Delete(handle);

    // The arrays were made for four points a span; this use asks for six.
    AppEffectManager::SetPerformanceType(ePerformanceType::High);
    trail->Time = 0.5f;
    handle = AppEffectManager::Regist(SWING_ID);
    for (int n = 0; n < 4; ++n) {
        driver.Frames(1);
        // With six points a span the size is 2 * 6 + 1 = 13, so the index runs 6, 12, 13, 13. The
        // mesh has two vertices for each point, 26 in all.
        EXPECT_EQ(trail->GetEnableIndex(), std::min(6 * (n + 1), 13)) << n;
    }
    EXPECT_EQ(trail->GetSectionCount(), 3) << "a longer time keeps the first use's sections";
    EXPECT_EQ(trail->GetPoints().size(), 13u);
    const Ref<MeshRenderer> mesh = trail->GetComponentObject<MeshRenderer>();
    ASSERT_TRUE(mesh->mesh);
    EXPECT_EQ(mesh->mesh->GetVertices().size(), 26u);
    AppEffectManager::Delete(handle);
}

TEST_F(TrailTest, ATrailTooShortForOneSpanStillDraws) {
    // Less than one frame at 30 frames a second, so time alone would give no span to draw. Both
    // counts are raised to their minimum instead.
    trail->Time = 0.01f;
    trail->CompletionCount = 1;
    AppEffectManager::Regist(SWING_ID);
    driver.Frames(3);
    EXPECT_EQ(trail->GetSectionCount(), AppTrailRendererComponent::MIN_SECTIONS);
    EXPECT_EQ(trail->GetCompletionCount(), AppTrailRendererComponent::MIN_COMPLETION);
    EXPECT_EQ(trail->GetPoints().size(), 3u);
}

TEST_F(TrailTest, APauseLengthensTrailsOnlyUntilTheEffectEnds) {
    const AppEffectHandle handle = AppEffectManager::Regist(SWING_ID);
    driver.Frames(2);
    vqObjectTaskManager::GetInstance().SetPause(1);
    driver.Frames(10);
    EXPECT_GT(engine_trail->time, 0.3f) << "the frozen trail must not shrink while the engine runs on";
    vqObjectTaskManager::GetInstance().SetPause(0);
    driver.Frames(1);
    // The longer time may still be in force here. Delete has to put 0.3 back, because this object
    // is the original and the next use would start from whatever is left on it.
    AppEffectManager::Delete(handle);
    EXPECT_FLOAT_EQ(engine_trail->time, 0.3f);
}

TEST(HermiteCurve, RunsFromItsStartToItsEndAlongTheTangents) {
    const Vector3 start{0, 0, 0};
    const Vector3 end{1, 0, 0};
    EXPECT_EQ(AppCurve::HermiteCurvePoint(start, end, {1, 0, 0}, {1, 0, 0}, 0), start);
    EXPECT_EQ(AppCurve::HermiteCurvePoint(start, end, {1, 0, 0}, {1, 0, 0}, 1), end);
    // Halfway, the two tangents are weighted 0.125 and -0.125: 4 * 0.125 + (-4) * (-0.125) = 1.
    EXPECT_NEAR(AppCurve::HermiteCurvePoint(start, end, {0, 4, 0}, {0, -4, 0}, 0.5f).y, 1, 1e-6);
}
