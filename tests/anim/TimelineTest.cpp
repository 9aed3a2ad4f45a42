/*
 * Runs a timeline that starts animations on two child objects, and checks when each one starts,
 * what a replay restores and how a skip ends. The objects come from a blueprint written as JSON,
 * which is cloned for each test and then given a list with a single clip. Each frame first
 * advances the engine and then the timeline, which is driven by hand.
 */
#include <gtest/gtest.h>

#include "anim/seq3d/App3DAnimationListComponent.h"
#include "anim/timeline/App3DAnimatorComponent.h"
#include "base/Json.h"
#include "engine/FrameLoop.h"
#include "engine/scene/Blueprint.h"
#include "engine/scene/Transform.h"

using vqAnimationEngine::App3DAnimationComponent;
using vqAnimationEngine::App3DAnimatorComponent;

namespace {

/// Two animated objects and a timeline "intro" that waves the first at once and the second from 0.3 s on, at half
/// speed.
class TimelineTest : public testing::Test {
protected:
    // The member initializers below have already run when this body starts, so first and second
    // can be used here.
    TimelineTest() {
        const auto list = CreateAsset<vqAnimationEngine::App3DAnimationListScriptable>();
        const Ref<Clip> wave = CreateAsset<Clip>();
        // The blueprint's rate of 2 stretches this to 1 second on the timeline.
        wave->length = 0.5f;
        list->STATE = {"wave"};
        list->ANIMATIONS = {wave};
        for (const Ref<SceneObject>& object : {first, second}) {
            object->GetComponent<App3DAnimationListComponent>()->SetAnimationList(list);
        }
    }

    static Ref<SceneObject> MakeProduction() {
        const Ref<SceneObject> blueprint = LoadBlueprint(Json::Parse(R"({"name": "production",
            "components": [{"type": "App3DAnimatorComponent", "m_keys": ["intro"], "m_animators": [{
                "play_time_rate": 2, "info": [{"obj": {"$node": "first"}, "time": 0, "animation_name": "wave"},
                                              {"obj": {"$node": "second"}, "time": 0.3, "animation_name": "wave"}]}]}],
            "children": [
              {"name": "first", "components": [{"type": "Animator"}, {"type": "App3DAnimationListComponent"},
                                               {"type": "App3DAnimationComponent"}]},
              {"name": "second", "components": [{"type": "Animator"}, {"type": "App3DAnimationListComponent"},
                                                {"type": "App3DAnimationComponent"}]}]})")
                                                             .value(),
                                                         "production.yaml");
        // The $node references must lead to the children of the clone, since the tests look at
        // those and not at the blueprint's own.
        return Clone(blueprint);
    }

    std::string Playing(const Ref<SceneObject>& object) {
        return object->GetComponent<App3DAnimationComponent>()->GetCurrentAnimationName();
    }

    void Frames(int count) {
        for (int n = 0; n < count; ++n) {
            FrameLoop::Run(1);
            timeline->Execution();
        }
    }

    // The order of these members matters: the other three are looked up in production, which must
    // therefore be initialized first.
    Ref<SceneObject> production = MakeProduction();
    Ref<SceneObject> first = production->FindDescendant("first");
    Ref<SceneObject> second = production->FindDescendant("second");
    Ref<App3DAnimatorComponent> timeline = production->GetComponent<App3DAnimatorComponent>();
};

} // namespace

TEST_F(TimelineTest, EntriesStartAtTheirOffsetsStretchedByTheRate) {
    EXPECT_FALSE(timeline->IsPause()) << "before any play";
    timeline->Play("intro");
    Frames(1);
    EXPECT_EQ(Playing(first), "wave");
    EXPECT_EQ(Playing(second), "");
    Frames(34); // at half the frame time: 0.583 s of timeline, short of 2 x 0.3
    EXPECT_EQ(Playing(second), "");
    // 37 frames of 1/60 s make 0.617 s, just past the stretched offset of 0.6.
    Frames(2);
    EXPECT_EQ(Playing(second), "wave");
    EXPECT_FALSE(timeline->IsPlayEnd());
    Frames(40);
    EXPECT_TRUE(timeline->IsPlayEnd());
    EXPECT_TRUE(timeline->IsPause()) << "an empty play list counts as paused";
    // The second entry ends last: its offset of 0.3 and the clip's 0.5 are both doubled, which
    // makes 0.6 + 1.0 = 1.6.
    EXPECT_FLOAT_EQ(timeline->GetAnimatorLength("intro"), 2 * 0.3f + 1.0f);
}

TEST_F(TimelineTest, ReplayPutsTheObjectsBackAsTheyWereAtTheFirstPlay) {
    first->GetTransform()->SetLocalPosition({1, 2, 3});
    // The first Play records where the objects stand. The second one, after the move to 9, 9, 9,
    // must not overwrite that record, or RePlay would put the object back in the wrong place.
    timeline->Play("intro");
    first->GetTransform()->SetLocalPosition({9, 9, 9});
    timeline->Play("intro");
    EXPECT_TRUE(timeline->IsRecord("intro", first));
    timeline->RePlay("intro");
    EXPECT_EQ(first->GetTransform()->GetLocalPosition(), (Vector3{1, 2, 3}));
}

TEST_F(TimelineTest, AnUnknownNameAndASkipEndWithoutPlaying) {
    timeline->Play("nothing");
    EXPECT_TRUE(timeline->IsPlayEnd());
    timeline->Play("intro");
    // No frame has run since Play, so the second object has certainly not started on its own. Skip
    // has to start its clip and move it to the end, at 0.5 s.
    timeline->Skip();
    EXPECT_TRUE(timeline->IsPlayEnd());
    EXPECT_EQ(Playing(second), "wave") << "a skip plays what had not started, at its end";
    EXPECT_NEAR(second->GetComponent<App3DAnimationComponent>()->GetTimeCurrent(0), 0.5f, 0.05f);
}
