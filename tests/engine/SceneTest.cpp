/*
 * Checks the life of scene objects: the order of hooks within a frame, activity, routines, the
 * tree, scene changes and destruction. Most tests attach Probes, which write each hook into the
 * shared g_trace, run some frames and compare the trace taken. TakeTrace empties it, so each
 * comparison covers what happened since the one before. The last part lets Vandals destroy and
 * rearrange one another at random to show that the engine survives changes made from inside its
 * own callbacks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/Random.h"
#include "base/Singleton.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/scene/World.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

std::vector<std::string> g_trace;

std::vector<std::string> TakeTrace() {
    return std::exchange(g_trace, {});
}

/// Writes down every hook that it hears, and then does what the test wants done there.
class Probe : public Component {
public:
    void Note(const std::string& what) {
        g_trace.push_back(GetName() + " " + what);
        // The action is taken out of the map before it runs, so it happens once even if it sets
        // off the same hook again. Its function also outlives the map, should the action destroy
        // this Probe.
        if (const auto action = actions.extract(what)) action.mapped()();
    }

    // One step for each place in a frame where a routine can go on: at once when started, after
    // the next OnFrame calls, and at the end of the frame.
    Routine Tick() {
        Note("step 1");
        co_yield NextFrame;
        Note("step 2");
        co_yield EndOfFrame;
        Note("end of frame");
    }

    Routine Sleep(Wait wait) {
        co_yield wait;
        // Stays 0 if the routine is stopped before its wait is over.
        woke_in_frame = Clock::GetFrameCount();
    }

    std::map<std::string, std::function<void()>> actions;
    int woke_in_frame = 0;

private:
    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnAfterFrame() override { Note("after"); }
    void OnAppPause(bool) override { Note("pause"); }
    void OnDeleted() override { Note("deleted"); }
};

Ref<Probe> MakeProbe(std::string name, Ref<SceneObject> parent = nullptr) {
    return (parent ? parent->CreateChild(name) : SceneObject::Create(name))->AddComponent<Probe>();
}

TEST(Frame, RunsHooksRoutinesAndDestructionInOrder) {
    const Ref<Probe> a = MakeProbe("a");
    // A routine and an object both begin in the middle of a frame. The routine runs to its first
    // yield inside StartRoutine, and b still gets its first-frame hook in this frame, but no
    // OnFrame until the next.
    a->actions["frame"] = [&] {
        a->StartRoutine(a->Tick());
        MakeProbe("b");
    };
    FrameLoop::Run(1);
    EXPECT_THAT(TakeTrace(), ElementsAre("a create", "a activate", "a first", "a frame", "a step 1", "b create",
                                         "b activate", "b first", "a after", "b after"));

    // Destroying twice must count once. The object stays alive until the frame has ended, so it
    // still hears its hooks and finishes its routine before "deactivate" and "deleted".
    Destroy(a->GetSceneObject());
    Destroy(a->GetSceneObject());
    EXPECT_TRUE(a);
    FrameLoop::Run(1);
    EXPECT_THAT(TakeTrace(), ElementsAre("a frame", "b frame", "a step 2", "a after", "b after", "a end of frame",
                                         "a deactivate", "a deleted"));
    EXPECT_EQ(a, nullptr);
    // A reference to something destroyed compares equal to null and throws when used, rather than
    // reaching freed memory.
    EXPECT_THROW(a->Note(""), NullRefError);
}

TEST(Frame, GoesOnAfterAnExceptionAndNamesTheObject) {
    // The fault is logged with the path of the object, and "other", which comes later in the same
    // frame, still gets its turn.
    MakeProbe("child", SceneObject::Create("root"))->actions["frame"] = [] { throw std::runtime_error("boom"); };
    MakeProbe("other");
    FrameLoop::Run(1);
    EXPECT_THAT(Log::TakeFaults(), ElementsAre(HasSubstr("root/child: boom")));
    EXPECT_THAT(TakeTrace(), testing::Contains("other frame"));
}

TEST(Activity, OwnSwitchHierarchyAndEnabledAreThreeThings) {
    const auto parent = SceneObject::Create("parent");
    // With the parent off, the child hears nothing, not even its creation or the pause, although
    // its own switch remains on.
    parent->SetActive(false);
    const Ref<Probe> probe = MakeProbe("p", parent);
    probe->SetEnabled(false);
    FrameLoop::Run(1);
    Application::SetPaused(true);
    EXPECT_TRUE(probe->GetSceneObject()->IsActive());
    EXPECT_THAT(TakeTrace(), IsEmpty());

    parent->SetActive(true);
    // Creation needs only an active hierarchy; activation also needs the component enabled, which
    // comes next.
    EXPECT_THAT(TakeTrace(), ElementsAre("p create"));
    EXPECT_THAT(ActiveComponents<Probe>(), IsEmpty());

    probe->SetEnabled(true);
    Application::SetPaused(false);
    EXPECT_THAT(ActiveComponents<Probe>(), ElementsAre(probe));

    // Turns the parent on again from inside its own switching off. The inner call has to win: the
    // probe ends active and is listed once, not twice or not at all.
    probe->actions["deactivate"] = [&] { parent->SetActive(true); };
    parent->SetActive(false);
    EXPECT_THAT(TakeTrace(), ElementsAre("p activate", "p pause", "p deactivate", "p activate"));
    EXPECT_THAT(ActiveComponents<Probe>(), ElementsAre(probe));
}

TEST(Routines, WaitAsAskedAndStopWithTheirObject) {
    const auto sleep = [](Wait wait) {
        const Ref<Probe> probe = MakeProbe("sleeper");
        probe->StartRoutine(probe->Sleep(std::move(wait)));
        return probe;
    };
    Clock::SetTimeScale(0.5f);
    // At half speed, game time needs twice as many frames as real time for the same 0.1 seconds: 6
    // against 3.
    const auto game_time = sleep(Seconds{0.1f});
    const auto real_time = sleep(RealSeconds{0.1f});
    const auto condition = sleep(Until{[] { return Clock::GetFrameCount() == 4; }});
    const auto switched_off = sleep(NextFrame);
    // Switching off ends the routine for good; switching on again does not resume it.
    switched_off->GetSceneObject()->SetActive(false);
    switched_off->GetSceneObject()->SetActive(true);

    FrameLoop::Run(10);
    EXPECT_EQ(game_time->woke_in_frame, 6);
    EXPECT_EQ(real_time->woke_in_frame, 3);
    EXPECT_EQ(condition->woke_in_frame, 4);
    EXPECT_EQ(switched_off->woke_in_frame, 0);
}

TEST(Routines, DelayedCallsRunOnceUnlessCancelled) {
    const Ref<Probe> probe = MakeProbe("p");
    // Delayed calls go by the clock and not by activity, so this one arrives while its object is
    // off.
    probe->GetSceneObject()->SetActive(false);
    // Throws away the entries from making the probe and switching it off.
    TakeTrace();
    const Delegate<void()> cancelled = Bind(probe, [=] { probe->Note("cancelled"); });
    probe->CallLater(cancelled, 0.05f);
    probe->CallLater(Bind(probe, [=] { probe->Note("called"); }), 0.1f);
    // The call is found by its delegate, so the same one has to be passed here as to CallLater.
    // The other call on this probe stays.
    probe->CancelCall(cancelled);
    FrameLoop::Run(2);
    EXPECT_THAT(TakeTrace(), IsEmpty());
    FrameLoop::Run(5);
    EXPECT_THAT(TakeTrace(), ElementsAre("p called"));
}

TEST(Tree, KeepsOrderAndFindsByNamePathAndClass) {
    const auto root = SceneObject::Create("root");
    const auto hidden = root->CreateChild("hidden");
    const auto shown = root->CreateChild("shown");
    const auto deep = MakeProbe("deep", hidden);
    const auto first = shown->AddComponent<Probe>();
    const auto second = shown->AddComponent<Probe>();
    hidden->SetActive(false);

    EXPECT_EQ(SceneObject::Find("root/shown"), shown);
    // The object exists, but under a switched-off parent. FindChild, starting from the root, does
    // reach it.
    EXPECT_EQ(SceneObject::Find("deep"), nullptr);
    EXPECT_EQ(root->FindChild("hidden/deep"), deep->GetSceneObject());
    // Results follow the tree from top to bottom. Inactive branches are left out unless asked for.
    EXPECT_THAT(root->GetComponentsInChildren<Probe>(), ElementsAre(first, second));
    EXPECT_THAT(root->GetComponentsInChildren<Probe>(true), ElementsAre(deep, first, second));

    hidden->SetAsLastSibling();
    EXPECT_THAT(root->GetChildren(), ElementsAre(shown, hidden));
    // An object can't go below its own descendant, as that would close the tree into a ring.
    EXPECT_THROW(root->SetParent(shown), std::logic_error);
}

TEST(Tree, ReparentsWithAndWithoutKeepingTheWorldPose) {
    const auto parent = SceneObject::Create()->GetTransform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    const auto kept = SceneObject::Create()->GetTransform();
    const auto carried = SceneObject::Create()->GetTransform();
    kept->SetLocalPosition({0, 0, 1});
    carried->SetLocalPosition({0, 0, 1});

    kept->SetParent(parent, true);
    carried->SetParent(parent, false);
    // Keeping the world pose means a new local one: under a parent of scale 2, the local scale
    // becomes 0.5.
    EXPECT_LT(Distance(kept->GetPosition(), Vector3{0, 0, 1}), 1e-4f);
    EXPECT_LT(Distance(kept->GetLocalScale(), Vector3{0.5f, 0.5f, 0.5f}), 1e-4f);
    // The local (0,0,1) is doubled to (0,0,2), turned to (2,0,0) and moved by 10 to (12,0,0).
    EXPECT_LT(Distance(carried->TransformPoint({}), Vector3{12, 0, 0}), 1e-4f);

    // Moving the parent must reach the child's world pose even though that was already computed
    // above.
    parent->SetLocalPosition({});
    EXPECT_LT(Distance(carried->TransformPoint({}), Vector3{2, 0, 0}), 1e-4f);
}

TEST(Scenes, ALoadReplacesAllButWhatIsKept) {
    const auto kept = SceneObject::Create("kept");
    const auto dropped = SceneObject::Create("dropped");
    kept->KeepAcrossScenes();
    const auto scene = SceneObject::CreateBlueprint("scene");
    // Nothing is written while the probe is part of a blueprint; its hooks come when the scene is
    // opened.
    MakeProbe("new", scene);

    World::Get().OpenScene("Menu", scene, SceneLoadMode::Replace);
    EXPECT_FALSE(dropped);
    // What becomes a root is the child of the scene's blueprint, not the blueprint's own top
    // object.
    EXPECT_THAT(World::Get().GetRoots(), ElementsAre(kept, SceneObject::Find("/new")));
    EXPECT_THAT(TakeTrace(), ElementsAre("new create", "new activate"));
}

/// Does something rash to itself or another in every hook, callback and routine step.
class Vandal : public Component {
public:
    static inline std::vector<Ref<Vandal>> s_all;
    // How many deeds are left. Deeds set off further hooks and so further deeds, and this number
    // is what ends such a chain.
    static inline int s_budget = 0;
    // A fixed seed makes a failing run repeat itself.
    static inline Random s_random{7};

    static void Spawn(Ref<SceneObject> parent) {
        const auto object = parent ? parent->CreateChild("v") : SceneObject::Create("v");
        // Creating a child can call OnChildrenChanged on the parent, which may destroy the new
        // object before it is returned.
        if (object) object->AddComponent<Vandal>();
    }

private:
    void OnCreate() override {
        s_all.emplace_back(this);
        Misbehave();
    }
    void OnActivate() override { StartRoutine(Linger()); }
    void OnDeactivate() override { Misbehave(); }
    void OnFrame() override { Misbehave(); }
    void OnChildrenChanged() override { Misbehave(); }
    void OnDeleted() override { Misbehave(); }

    Routine Linger() {
        for (;;) {
            co_yield NextFrame;
            Misbehave();
            // Writes to the component after it may have destroyed itself. Its memory and the
            // routine's have to last until the running step returns.
            ++m_deeds;
        }
    }

    void Misbehave() {
        if (s_budget <= 0) return;
        --s_budget;
        // Drops the references whose Vandals have been destroyed since the last deed.
        std::erase(s_all, nullptr);
        if (s_all.empty()) return;
        // A copy, because the deed may add to or erase from s_all and move its elements.
        const Ref<Vandal> victim = s_all[s_random.Range(0, static_cast<int>(s_all.size()))];
        const Ref<SceneObject> object = victim->GetSceneObject();
        if (!object) return;

        // Numbers 10 to 13 fall to the default, so some calls leave the scene as it is.
        switch (s_random.Range(0, 14)) {
            case 0: DestroyImmediate(object); break;
            case 1: DestroyImmediate(GetSceneObject()); break;
            case 2: DestroyImmediate(victim); break;
            case 3: Destroy(object, 0.05f); break;
            case 4: object->SetActive(!object->IsActive()); break;
            case 5: victim->SetEnabled(!victim->IsEnabled()); break;
            case 6: CallLater(Bind(victim, &Vandal::Misbehave), 0); break;
            case 7:
                // Without the check for being within the object, SetParent would throw on a ring.
                if (GetSceneObject() && !GetSceneObject()->IsWithin(object)) object->SetParent(GetSceneObject());
                break;
            case 8: Spawn(object); break;
            case 9: Spawn(nullptr); break;
            default: break;
        }
        ++m_deeds;
    }

    int m_deeds = 0;
};

TEST(Lifetime, SurvivesCallbacksThatDestroyThemselvesAndEachOther) {
    for (int frame = 0; frame < 400; ++frame) {
        // Refilled each frame, so that a long chain in one frame doesn't leave the later ones
        // quiet.
        Vandal::s_budget = 200;
        for (int i = 0; i < 5; ++i) Vandal::Spawn(nullptr);
        FrameLoop::Run(1);
    }
    // With no budget left the hooks do nothing, and destroying the roots has to remove everything
    // in one frame.
    Vandal::s_budget = 0;
    for (const auto root : World::Get().GetRoots()) Destroy(root);
    FrameLoop::Run(1);
    EXPECT_EQ(CountObjects(), 0);
}

TEST(Lifetime, AGameMadeAgainNumbersItsObjectsAsTheFirstDidAndOldReferencesFindNone) {
    const Ref<SceneObject> first = SceneObject::Create("first");
    const int first_id = first->GetInstanceId();
    const int second_id = SceneObject::Create("second")->GetInstanceId();
    EXPECT_GT(first_id, 0);
    EXPECT_NE(second_id, first_id);

    // Particles draw from their object's number: a second game in one process looks as the first did.
    TearDownSingletons();
    const Ref<SceneObject> again = SceneObject::Create("again");
    EXPECT_EQ(again->GetInstanceId(), first_id);
    EXPECT_EQ(SceneObject::Create("and again")->GetInstanceId(), second_id);
    // The new object has the same number as the first had, so a reference has to tell them apart
    // by more than that number.
    EXPECT_FALSE(first) << "a reference from the first game finds nothing in the second";
    EXPECT_TRUE(again);
}

} // namespace
