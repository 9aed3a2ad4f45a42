/*
 * Checks how the animation component plays states, fades between them, fires their commands and
 * follows a speed table. Each test starts a state, steps the game and the model together through
 * Frame, and then reads the mixer, the hit counter or the component's queries. A frame lasts 1/30
 * of a second, from which the expected times and weights follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/seq3d/App3DAnimationComponent.h"
#include "anim/seq3d/App3DAnimationListComponent.h"
#include "support/DrivenTest.h"

using vqAnimationEngine::App3DAnimationComponent;
using vqAnimationEngine::App3DAnimationListScriptable;
using Command = App3DAnimationSequenceCommand;

namespace {

Ref<Clip> MakeClip(float length) {
    const Ref<Clip> clip = CreateAsset<Clip>();
    clip->length = length;
    return clip;
}

/// A model with an animator, a list of an idle loop and a punch with one hit box, and the component that plays them.
class AnimationSystemTest : public DrivenTest {
protected:
    // The members below are initialised before this body runs, so the model and the list exist
    // already. The list's vectors run parallel to STATE: index 0 is the idle loop, index 1 the
    // punch with its commands and its hit count.
    AnimationSystemTest() {
        Command hit;
        hit.COMMAND = eCommand::Athit;
        hit.BEGIN_TIME = 0.1f;
        const Ref<App3DAnimationSequenceScriptable> commands = CreateAsset<App3DAnimationSequenceScriptable>();
        commands->SEQUENCES = {hit};
        list->STATE = {"idle", "punch"};
        list->LOOPS = {true};
        list->ANIMATIONS = {MakeClip(1), MakeClip(0.5f)};
        list->SEQUENCES = {nullptr, commands};
        list->HIT_COUNT = {0, 1};
        model->AddComponent<App3DAnimationListComponent>()->SetAnimationList(list);
        component->SetAthitFunc(Bind(owner, [this](stSeqParam_AtHit) { ++hits; }));
    }

    /// One frame of the game, and the model's own step as its owner makes it.
    void Frame() {
        driver.Frames(1);
        component->Execution(true, true, true);
    }

    // The order of these members matters, because the animator and the component are added to the
    // model by their initialisers.
    Ref<SceneObject> model = SceneObject::Create("model");
    Ref<Animator> animator = model->AddComponent<Animator>();
    Ref<App3DAnimationListScriptable> list = CreateAsset<App3DAnimationListScriptable>();
    Ref<App3DAnimationComponent> component = model->AddComponent<App3DAnimationComponent>();
    std::shared_ptr<Shared> owner = Make<Shared>();
    int hits = 0;
};

} // namespace

TEST_F(AnimationSystemTest, AStatePlaysItsClipAndFiresItsCommandsOnce) {
    ASSERT_TRUE(component->GetAnimationSystem());
    EXPECT_TRUE(component->CrossFadeInFixedTime("punch", 0, 0, 0, false));
    EXPECT_EQ(animator->mixer[0].weight, 1) << "a first state shows at once";
    // Ten frames reach 0.33 seconds, past the hit at 0.1 but short of the clip's end at 0.5.
    for (int n = 0; n < 10; ++n) Frame();
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(component->IsPlayEnd());
    EXPECT_FALSE(component->CrossFadeInFixedTime("punch", 0, 0, 0, false)) << "playing already";
    for (int n = 0; n < 10; ++n) Frame();
    EXPECT_TRUE(component->IsPlayEnd());
    // The state's time runs on past the clip's length of 0.5, to all twenty frames.
    EXPECT_NEAR(animator->mixer[0].time, 20.0 / 30, 1e-4);
    EXPECT_EQ(component->GetHitCount("punch"), 1);

    // Unlike the refused cross-fade above, Play starts the same state over. The hit at 0.1 seconds
    // is due on the third frame, so two frames leave the count as it was.
    component->Play("punch", 0, 0);
    Frame();
    Frame();
    EXPECT_EQ(hits, 1) << "not yet in the new play";
    Frame();
    EXPECT_EQ(hits, 2);
}

TEST_F(AnimationSystemTest, ACrossFadeRaisesTheNewClipOverWholeFrames) {
    component->Play("idle", 0, 0);
    Frame();
    component->Play("punch", 0.2f, 0);
    EXPECT_EQ(animator->mixer[0].weight, 0);
    EXPECT_EQ(animator->mixer[1].clip, list->ANIMATIONS[0]);
    // A fade of 0.2 seconds spans six frames, so the weight rises by a sixth in each. Slot 0 holds
    // the incoming clip and slot 1 the outgoing one.
    for (int n = 1; n <= 6; ++n) {
        Frame();
        EXPECT_NEAR(animator->mixer[0].weight, std::min(1.0f, float(n) / 6), 1e-5f);
    }
    EXPECT_NEAR(animator->mixer[1].time, 1.0 / 30, 1e-5) << "the outgoing pose stands still";
    component->Play("idle", 0, 0);
    // Forty frames are 1.33 seconds, more than the idle clip's length of 1.
    for (int n = 0; n < 40; ++n) Frame();
    EXPECT_FALSE(component->IsPlayEnd()) << "a loop never ends";
}

TEST_F(AnimationSystemTest, SkippingPosesTheEndAndFiresTheHitBox) {
    component->Play("punch", 0, 0);
    // No frame has run yet, so both the hit and the final pose at 0.5 seconds come from Skip
    // alone.
    component->Skip();
    EXPECT_EQ(hits, 1);
    EXPECT_NEAR(animator->mixer[0].time, 0.5, 1e-6);
    // An unknown state leaves nothing current, so the second Skip has no commands to fire.
    component->Play("nothing", 0, 0);
    EXPECT_EQ(component->GetCurrentAnimationName(), "");
    component->Skip();
    EXPECT_EQ(hits, 1);
}

TEST_F(AnimationSystemTest, WithoutAListEveryQueryAnswersItsDefault) {
    // This object has no list component, so there is no animation system to ask, and a cross-fade
    // fails even with its last argument true.
    const Ref<App3DAnimationComponent> bare = SceneObject::Create()->AddComponent<App3DAnimationComponent>();
    bare->SetAthitFunc(Bind(owner, [this](stSeqParam_AtHit) { ++hits; }));
    EXPECT_FALSE(bare->GetAnimationSystem());
    EXPECT_TRUE(bare->IsPlayEnd());
    EXPECT_TRUE(bare->IsLoop());
    EXPECT_FALSE(bare->IsPause());
    EXPECT_EQ(bare->GetSpeedRate(), 1);
    EXPECT_FALSE(bare->CrossFadeInFixedTime("punch", 0, 0, 0, true));
    EXPECT_FALSE(bare->GetSeqFirst(eCommand::Athit, std::nullopt, 0));
}

TEST_F(AnimationSystemTest, APlaySpeedTableSetsTheRateEachFrame) {
    auto table = std::make_shared<App3DAnimationSequencePlaySpeed>();
    table->Add(0.5f, 0, 10);
    // The table sits at the punch's index, and the idle state has none.
    list->PLAY_SPEED = {nullptr, table};
    component->Play("punch", 0, 0);
    // Play itself leaves the rate at 1. The table is applied in the model's step, early enough for
    // that same frame to advance by only half of 1/30.
    EXPECT_EQ(component->GetSpeedRate(), 1);
    Frame();
    EXPECT_EQ(component->GetSpeedRate(), 0.5f);
    EXPECT_NEAR(animator->mixer[0].time, 0.5 / 30, 1e-6);
}
