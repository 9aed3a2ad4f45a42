/*
 * Checks the effect pool: how handles are numbered, how slots are given out, taken over and freed,
 * and how effects follow bones, pauses and quality. The fixture registers rows and code-made
 * blueprints with the controller that AppEffectManager hands out, and the tests then work through
 * the manager's static calls, looking into the controller's slots where a handle can't tell
 * enough. Starting an effect needs both a row and a registered or loaded original. The first
 * effect of an id uses that original itself and later ones show clones, which decides what is lost
 * when an effect's parent is destroyed.
 */
#include <gtest/gtest.h>

#include <limits>

#include "effects/AppEffectManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "framework/flow/vqApplicationManager.h"
#include "framework/task/vqObjectTaskManager.h"
#include "support/DrivenTest.h"

using AppEffect::AppEffectController;
using eFlag = AppEffect::AppEffectObjectBase::eFlag;

namespace {

constexpr int SPARK_ID = 7001;
constexpr int OTHER_ID = 7002;
// Has a row but no object, so starting it fails until a test registers a blueprint for it.
constexpr int UNLOADED_ID = 7003;
constexpr int LOADED_HIT = ToEffectId(AppEffectFileData::eFileList::EFF_00_CMN00_Hit00);

/// A live frame loop with the framework's tasks, and effect blueprints made in code: one particle system each.
class EffectPoolTest : public DrivenTest {
protected:
    EffectPoolTest() {
        vqApplicationManager::Instance();
        AppEffectIDData rows;
        rows.FileList = {{SPARK_ID, "Spark", "test"}, {OTHER_ID, "Other", "test"}, {UNLOADED_ID, "Absent", "test"}};
        Controller().RegistIDData(rows);
        Controller().RegistInstantiatedObject(SPARK_ID, "Spark", MakeBlueprint("Spark", true));
        Controller().RegistInstantiatedObject(OTHER_ID, "Other", MakeBlueprint("Other", true));
    }

    static AppEffectController& Controller() { return AppEffectManager::GetController(); }

    // The child's name matters: the prefix "RC_" followed by a name marks a system whose emission
    // the quality setting may thin. Without looping, an effect made from this lasts for the
    // duration plus the life of the last particle, 1 + 0.5 s with the default life. With looping
    // it stays until it is deleted or pushed out.
    static Ref<SceneObject> MakeBlueprint(const std::string& name, bool looping, float life = 0.5f) {
        const Ref<SceneObject> root = SceneObject::Create(name);
        const Ref<ParticleSystem> particles = root->CreateChild("RC_" + name)->AddComponent<ParticleSystem>();
        particles->looping = looping;
        particles->duration = 1;
        particles->start_life = life;
        particles->rate = 20;
        return root;
    }

    // A lower number is a more important effect: -1 can take the slot of a 0, but another 0 can't.
    static AppEffectHandle Make(int id, int priority = 0) {
        stSeqParam_Effect option = AppEffectController::MakeDefaultOption(false);
        option.priority = priority;
        return AppEffectManager::Regist_R_O(id, nullptr, option);
    }
};

} // namespace

TEST_F(EffectPoolTest, HandlesCountFromZeroAndAStaleOneReachesNothing) {
    const AppEffectHandle first = AppEffectManager::Regist(SPARK_ID);
    const AppEffectHandle second = AppEffectManager::Regist(SPARK_ID);
    EXPECT_EQ(first.GetID(), 0) << "0 is a valid handle";
    EXPECT_EQ(second.GetID(), 1);
    EXPECT_TRUE(AppEffectManager::IsActive(first));
    // Slots are not numbered like handles: the effects with ids 0 and 1 are looked up in slots 2
    // and 3. The first shows the original, so its slot lacks the Copy flag.
    EXPECT_FALSE(Controller().GetSlot(2).CheckFlag(eFlag::Copy));
    EXPECT_TRUE(Controller().GetSlot(3).CheckFlag(eFlag::Copy)) << "a second effect of an id shows a clone";

    AppEffectManager::Delete(first);
    const AppEffectHandle third = AppEffectManager::Regist(OTHER_ID);
    // Writing through the deleted handle has to be dropped silently. Were it to reach the slot by
    // position alone, the effect started after the delete would be moved.
    AppEffectManager::SetLocalPosition(first, {5, 5, 5});
    EXPECT_FALSE(AppEffectManager::IsActive(first));
    EXPECT_EQ(AppEffectManager::GetLocalPosition(first), Vector3());
    EXPECT_EQ(AppEffectManager::GetLocalScale(first), Vector3()) << "an unknown handle reads zero, not one";
    EXPECT_EQ(AppEffectManager::GetLocalQuaternion(NO_EFFECT), Quaternion::IDENTITY);
    EXPECT_NE(AppEffectManager::GetLocalPosition(third), Vector3(5, 5, 5)) << "the slot's new tenant is untouched";
    EXPECT_EQ(AppEffectManager::Regist_R(AppEffectManager::NONE_ID, nullptr), NO_EFFECT);
    EXPECT_EQ(AppEffectManager::GetActiveCount(), 2);

    AppEffectManager::SetSpeedRate(third, -0.5f);
    EXPECT_EQ(Controller().Find(third)->GetSpeedRate(), 1) << "a negative rate is ignored";
    // Zero is accepted, unlike a negative rate, so an effect can be held still.
    AppEffectManager::SetSpeedRate(third, 0);
    EXPECT_EQ(Controller().Find(third)->GetSpeedRate(), 0);
}

TEST_F(EffectPoolTest, AFullPoolRefusesEqualsAndGivesTheFirstSlotFromTheCursorToAMoreImportantEffect) {
    std::vector<AppEffectHandle> handles;
    // Filling each slot brings the cursor back to where it began, which is why the next takeover
    // hits handles.front().
    for (unsigned n = 0; n < AppEffectManager::CREATE_COUNT; ++n) handles.push_back(Make(SPARK_ID, 0));
    EXPECT_EQ(AppEffectManager::GetActiveCount(), 50);
    EXPECT_EQ(Make(SPARK_ID, 0), NO_EFFECT);
    EXPECT_EQ(AppEffectManager::GetActiveCount(), 50);

    const AppEffectHandle urgent = Make(OTHER_ID, -1);
    EXPECT_FALSE(urgent.IsNone());
    EXPECT_FALSE(AppEffectManager::IsActive(handles.front())) << "the cursor had come round to the first slot";
    EXPECT_EQ(AppEffectManager::GetActiveCount(), 50);

    // An effect that can't be made costs no live one its slot.
    EXPECT_EQ(Make(UNLOADED_ID, -5), NO_EFFECT);
    EXPECT_EQ(AppEffectManager::GetActiveCount(), 50);
    for (size_t n = 1; n < handles.size(); ++n) EXPECT_TRUE(AppEffectManager::IsActive(handles[n]));
}

TEST_F(EffectPoolTest, HandleIdsWrapBelowTheLargestNumberAndDeleteAllStartsThemAgain) {
    // The next id would be the largest int64_t, which is never handed out: after max - 1 the count
    // goes back to 0.
    Controller().SetNextHandleID(std::numeric_limits<int64_t>::max() - 1);
    EXPECT_EQ(AppEffectManager::Regist(SPARK_ID).GetID(), std::numeric_limits<int64_t>::max() - 1);
    EXPECT_EQ(AppEffectManager::Regist(SPARK_ID).GetID(), 0);
    // Without a restart the next id would be 1, since 0 has just been used. The 0 expected below
    // shows that deleting everything also resets the count.
    AppEffectManager::Delete(false);
    EXPECT_EQ(AppEffectManager::GetActiveCount(), 0);
    EXPECT_EQ(AppEffectManager::Regist(SPARK_ID).GetID(), 0) << "the originals stay after a delete without the flag";
    AppEffectManager::Delete(true);
    EXPECT_EQ(AppEffectManager::Regist(SPARK_ID), NO_EFFECT) << "every id needs loading again";
}

TEST_F(EffectPoolTest, AnEffectEndsAtTheFrameItsLifeGivesAndFreesItsSlot) {
    Controller().RegistInstantiatedObject(UNLOADED_ID, "Absent", MakeBlueprint("Short", false, 0.5f));
    const AppEffectHandle handle = AppEffectManager::Regist(UNLOADED_ID);
    int frames = 0;
    // The limit of 200 keeps the loop from running for ever if the effect never ends. At 30 frames
    // a second 1.5 s is 45 frames, and the check allows 46 to 48.
    while (AppEffectManager::IsActive(handle) && frames < 200) {
        driver.Frames(1);
        ++frames;
    }
    // Life 0 means as long as the longest system runs: 1 s of emitting and 0.5 s of its last particle.
    EXPECT_NEAR(frames, 47, 1);
    EXPECT_EQ(AppEffectManager::GetActiveCount(), 0);
}

TEST_F(EffectPoolTest, AnAttachedEffectFollowsItsBoneFreezesInPauseAndOutlivesItsModel) {
    const Ref<SceneObject> model = SceneObject::Create("model");
    const Ref<SceneObject> hand = model->CreateChild("arm")->CreateChild("hand");
    hand->GetTransform()->SetLocalPosition({1, 0, 0});
    stSeqParam_Effect option = AppEffectController::MakeDefaultOption(true);
    // The bone is found by name below the model, however deep: here it is a grandchild.
    option.bone = "hand";
    const AppEffectHandle handle = AppEffectManager::Regist_R_O(SPARK_ID, model, option);
    driver.Frames(2);

    const Ref<SceneObject> shown = Controller().Find(handle)->GetObject();
    // Only the model moves. The effect must come out at the hand's world position, (0, 3, 0) + (1,
    // 0, 0).
    model->GetTransform()->SetLocalPosition({0, 3, 0});
    driver.Frames(1);
    EXPECT_EQ(shown->GetTransform()->GetPosition(), Vector3(1, 3, 0));

    const Ref<ParticleSystem> particles = shown->GetComponentInChildren<ParticleSystem>();
    ASSERT_FALSE(particles->GetParticles().empty());
    vqObjectTaskManager::GetInstance().SetPause(1);
    // The age is read after two paused frames, so that the pause has taken hold before the
    // comparison starts.
    driver.Frames(2);
    const float age = particles->GetParticles().front().GetAge();
    driver.Frames(5);
    EXPECT_EQ(particles->GetParticles().front().GetAge(), age) << "a paused effect does not advance";
    vqObjectTaskManager::GetInstance().SetPause(0);
    // A particle lives 0.5 s, about 15 frames, and the effect has run for far fewer, so front() is
    // still the particle whose age was noted.
    driver.Frames(2);
    EXPECT_GT(particles->GetParticles().front().GetAge(), age);

    // As the first effect of its id, this one had put the original itself under the model, so the
    // blueprint goes too. The following frame lets the pool notice the loss and free the slot.
    DestroyImmediate(model);
    driver.Frames(1);
    EXPECT_FALSE(AppEffectManager::IsActive(handle));
    EXPECT_EQ(AppEffectManager::GetActiveCount(), 0);
    EXPECT_EQ(AppEffectManager::Regist(SPARK_ID), NO_EFFECT) << "its original died with the model";
    EXPECT_FALSE(AppEffectManager::Regist(OTHER_ID).IsNone());
    driver.Frames(2);
}

TEST_F(EffectPoolTest, AnEffectLoadedFromABundleChangesPixels) {
    const Ref<SceneObject> eye = SceneObject::Create("eye");
    eye->GetTransform()->SetLocalPosition({0, 0, -4});
    eye->AddComponent<Camera>();

    bool loaded = false;
    // The list also holds 12345, an id the fixture gives no row. The load must still call back, or
    // the wait would fail.
    AppEffectManager::LoadMenuCharacterResource(vqList<int>(), {LOADED_HIT, 12345},
                                                Bind(eye, [&loaded](int64_t) { loaded = true; }));
    driver.WaitUntil([&] { return loaded; }, "the common effects");
    // Taken after the load and before the effect starts, so a difference in pixels comes from the
    // effect.
    const Picture before = Painter::Capture();

    const AppEffectHandle handle = AppEffectManager::Regist_P_A_S(LOADED_HIT, {}, {}, Vector3::ONE);
    ASSERT_FALSE(handle.IsNone());
    driver.Frames(3);
    EXPECT_NE(Painter::Capture().pixels, before.pixels);
    Screenshot("effects-hit");
    driver.WaitUntil([&] { return !AppEffectManager::IsActive(handle); }, "the hit to end", 30);
}

TEST_F(EffectPoolTest, AnAbortedLoadNeverCallsBack) {
    bool called = false;
    const Ref<SceneObject> owner = SceneObject::Create("owner");
    AppEffectManager::LoadMenuCharacterResource(vqList<int>(), {LOADED_HIT},
                                                Bind(owner, [&called](int64_t) { called = true; }));
    // One frame lets the load get under way without finishing. The 20 frames after the abort give
    // a late callback time to show itself.
    driver.Frames(1);
    AppEffectManager::AbortLoad();
    driver.Frames(20);
    EXPECT_FALSE(called);
}

TEST_F(EffectPoolTest, EmissionIsThinnedByTheQualityAndRestoredExactly) {
    const Ref<SceneObject> blueprint = MakeBlueprint("Thin", true);
    const Ref<ParticleSystem> particles = blueprint->GetComponentInChildren<ParticleSystem>();
    particles->rate = 10;
    particles->bursts = {{0, ParticleValue(2)}};
    // Registered before the quality changes, since the changes are expected on this very system
    // and not on a copy.
    Controller().RegistInstantiatedObject(UNLOADED_ID, "Absent", blueprint);

    AppEffectManager::SetPerformanceType(AppConst::ePerformanceType::Medium);
    EXPECT_FLOAT_EQ(particles->rate.constant, 6);
    EXPECT_FLOAT_EQ(particles->bursts[0].count.constant, 1.2f);
    // The factors, 0.6 for medium and 0.3 for low, apply to the authored values and not to the
    // current ones: 10 becomes 3, where thinning the medium 6 again would give 1.8. The burst of 2
    // would come to 0.6 and is raised to 1.
    AppEffectManager::SetPerformanceType(AppConst::ePerformanceType::Low);
    EXPECT_FLOAT_EQ(particles->rate.constant, 3);
    EXPECT_FLOAT_EQ(particles->bursts[0].count.constant, 1) << "never below one";
    AppEffectManager::SetPerformanceType(AppConst::ePerformanceType::High);
    EXPECT_FLOAT_EQ(particles->rate.constant, 10);

    const Ref<ParticleSystem> bare = SceneObject::Create("RC_")->AddComponent<ParticleSystem>();
    EXPECT_FALSE(AppEffect::AppEffectControllerCommon::IsReducible(*bare)) << "the prefix alone is no name";
}

TEST(SetupFixParam, PlacesAFixedPatternOnTheNullBoneAndAFreeEffectWhereTheBoneStands) {
    const Ref<SceneObject> null_bone = SceneObject::Create("bn_null");
    Ref<SceneObject> bone = SceneObject::Create("hand");
    stSeqParam_Effect fixed;
    fixed.is_fixed_pr = true;
    fixed.fix_pos = {1, 2, 3};
    fixed.fix_rot = {-30, 0, 0};
    fixed.is_rev_rot_x = true;
    // The bone is passed by reference and replaced, so the caller goes on with the null bone. The
    // -30 degrees about x are reversed to -330, which is the same turn as 30.
    AppEffectManager::SetupFixParam(fixed, bone, null_bone, "bn_null");
    EXPECT_EQ(bone, null_bone);
    EXPECT_TRUE(fixed.is_attach);
    EXPECT_EQ(fixed.bone, "bn_null");
    EXPECT_EQ(fixed.localPos, Vector3(1, 2, 3));
    EXPECT_NEAR(fixed.localRot.x, -330, 1e-3);

    bone = SceneObject::Create("hand");
    bone->GetTransform()->SetLocalPosition({1, 0, 0});
    bone->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    stSeqParam_Effect free;
    free.localPos = {0, 0, 1};
    // The offset (0, 0, 1) turned 90 degrees about y becomes (1, 0, 0), and the bone's own (1, 0,
    // 0) makes it 2. The bone is cleared because the position is now a world position and needs no
    // parent.
    AppEffectManager::SetupFixParam(free, bone, null_bone, "bn_null");
    EXPECT_FALSE(bone);
    EXPECT_NEAR(free.localPos.x, 2, 1e-5);
    EXPECT_NEAR(free.localPos.z, 0, 1e-5);
}
