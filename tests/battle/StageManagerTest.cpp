/*
 * Drives a stage manager through loading, building, querying, stepping and releasing its stages,
 * inside the running frame loop of the UI tests. Build starts the load of a stage, runs frames
 * until the load's callback has fired, and only then creates the stage; the tests then read its
 * objects, points, ring and way graph. Time reaches the stage through RunFrames, which follows
 * each frame with one Execution. A sudden death goes through the same manager:
 * ReleaseForSuddenDeath takes the floors away, and a second Create lays SDD00 beside what stayed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/hierarchy/AppHierarchy.h"
#include "battle/core/AppBattleManager.h"
#include "battle/cpu/way/AppManager.h"
#include "battle/stage/AppBattleStageManager.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "storage/bundles/AppAssetBundleHelper.h"
#include "storage/bundles/AppAssetBundleLoad.h"
#include "support/TestProgress.h"
#include "support/UiTest.h"

using namespace AppStage;
using eRingOver = AppBattleStageManager::eRingOver;
using eFallState = AppStageObject::eFallState;

namespace {

constexpr float NEAR = 1e-4f;

/// The game with its own stages, as the battle loads them.
class StageManager : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AppAssetBundleHelper::SetPathStreamingAssets();
        // Create refuses SDD00 while the tutorial is unfinished, so the sudden death tests depend
        // on this; the tutorial test sets it back to false.
        SetTutorialFinished(true);
        stage->Initialize();
    }
    void TearDown() override {
        // The stage goes before the base class takes down the environment that the stage was set
        // up in.
        stage->Dispose();
        UiTest::TearDown();
    }

    /// Loads the layouts and all that they place, then builds the stage.
    void Build(const std::string& name) {
        // The callback writes to this local by reference, so Build has to stay in the wait below
        // until it has fired.
        bool loaded = false;
        stage->LoadParam(name, Bind(stage, [&loaded] { loaded = true; }));
        driver.WaitUntil([&] { return loaded; }, "the stage's assets", 600);
        // A fatal assertion leaves only the function it stands in: if Create fails, Build returns
        // and the calling test runs on.
        ASSERT_TRUE(stage->Create(name));
    }

    // Copies the objects in the order of the manager's list, so that a test can pick one by its
    // place in it. The copies share ownership: an object held here outlives its removal from the
    // stage.
    std::vector<std::shared_ptr<AppStageObject>> Objects() const {
        std::vector<std::shared_ptr<AppStageObject>> objects;
        for (const auto& [root, object] : stage->GetStageObjectList()) objects.push_back(object);
        return objects;
    }

    // Compares only the start of the root's name, so whatever follows the given name is ignored.
    // The first match in list order wins, and with no match the result is null, which callers
    // check before use.
    std::shared_ptr<AppStageObject> FindObject(std::string_view name) const {
        for (const auto& [root, object] : stage->GetStageObjectList()) {
            if (root->GetName().starts_with(name)) return object;
        }
        return nullptr;
    }

    /// Runs the battle's frames with the stage stepped in each, as the battle manager steps it.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // driver.Frames alone does not step the stage; time spent in it without Execution
            // leaves gimmicks where they are.
            driver.Frames(1);
            stage->Execution();
        }
    }

    // A cache entry that is absent counts as 0, so an asset that was dropped and one that is kept
    // without users look the same here.
    static int References(BundleLayout::eCategory category, const std::string& name) {
        const auto& caches = AppAssetBundleLoad::Manager::GetInstance().DebugGetCaches();
        const auto found = caches.find({category, name});
        return found == caches.end() ? 0 : found->second.ref_counter;
    }

    std::shared_ptr<AppBattleStageManager> stage = Make<AppBattleStageManager>();
};

} // namespace

TEST_F(StageManager, BuildsTheLayoutsObjectsAndAnswersForItsPoints) {
    Build("stage101");
    EXPECT_EQ(stage->GetStageId(), 101);
    EXPECT_EQ(stage->GetStageName(), "stage101");
    // Fatal, because objects[3] is read below and a shorter list would be indexed past its end.
    ASSERT_EQ(stage->GetStageObjectList().GetCount(), 4);

    // The models first, then the tiled floor, with its pieces: two ends, two long and two short.
    const std::vector<std::shared_ptr<AppStageObject>> objects = Objects();
    EXPECT_EQ(objects[0]->GetObjectType(), AppStageObject::eObjectType::Static);
    EXPECT_EQ(objects[3]->GetObjectType(), AppStageObject::eObjectType::Connect);
    EXPECT_EQ(objects[3]->GetObjectIndex(), 3);
    EXPECT_EQ(objects[3]->GetSceneObjectList().Length(), 6);
    // The owner id and the root object both lead back to the same stage object, while an empty
    // reference finds none.
    EXPECT_EQ(stage->GetStageObject(objects[3]->GetMyOwnderId()), objects[3]);
    EXPECT_EQ(stage->GetStageObject(objects[3]->GetRootObject()), objects[3]);
    EXPECT_EQ(stage->GetStageObject(Ref<SceneObject>()), nullptr);
    // Half of the floor's 14 is 7, and its end point stands 0.2 inside that: -6.8.
    EXPECT_NEAR(stage->GetObjComp_LeftPoint(objects[3]->GetRootObject()).x, -6.8f, NEAR);

    EXPECT_EQ(stage->GetInitPos(0), (Vector3{-5.5f, 0, 0}));
    EXPECT_TRUE(stage->GetInitDir(0));
    EXPECT_FALSE(stage->GetInitDir(3));
    EXPECT_TRUE(stage->GetInitDir(4));
    // An index below the first point answers with the zero vector instead of failing.
    EXPECT_EQ(stage->GetInitPos(-1), Vector3::ZERO);
    EXPECT_EQ(stage->GetStagePointPos(ePointType::Ground_Right), (Vector3{7, 0, 0}));
    // GetStagePoint has two forms: given a list it collects the points of the type, given a single
    // stPoint it fills that one. Its result tells whether it found a point, as the General case
    // below shows.
    vqList<AppBattleStageManager::stPoint> items;
    EXPECT_TRUE(stage->GetStagePoint(ePointType::Item, items));
    EXPECT_EQ(items.GetCount(), 5);
    AppBattleStageManager::stPoint none;
    EXPECT_FALSE(stage->GetStagePoint(ePointType::General, none));

    // The camera rests where the stage wants it.
    const Ref<Camera> camera = AppHierarchy::GetBattleCamera();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->GetTransform()->GetPosition(), (Vector3{0, 9, -50}));
    EXPECT_EQ(stage->GetBattleCameraParam().FRAME_RECT.width, 16);
}

TEST_F(StageManager, AModelWithFloorParametersIsAFloorOfItsOwn) {
    Build("stage102");
    const std::shared_ptr<AppStageObject> anvil = FindObject("stg102_anvil");
    ASSERT_TRUE(anvil);
    EXPECT_EQ(anvil->GetObjectType(), AppStageObject::eObjectType::Single);
    EXPECT_EQ(anvil->GetLeftPoint(), (Vector3{-2.8f, 4.4f, 0}));
    EXPECT_EQ(anvil->GetRightPoint(), (Vector3{2.8f, 4.4f, 0}));
    EXPECT_TRUE(anvil->GetComponentParam().IsGetOffFloor());
    EXPECT_TRUE(anvil->IsActiveCollider());
    const std::shared_ptr<AppStageObject> backdrop = FindObject("stg102_backdrop");
    // The backdrop is the counterpart: without floor parameters its end points stay at zero and it
    // carries no gimmick.
    EXPECT_EQ(backdrop->GetObjectType(), AppStageObject::eObjectType::Static);
    EXPECT_EQ(backdrop->GetLeftPoint(), Vector3::ZERO);
    EXPECT_EQ(backdrop->GetComponentParam().At_GimmcikType, 0);
    // The floor, the two ledges and the anvil; the scenery has no place in the graph.
    EXPECT_EQ(stage->GetWayPointManager()->GetWayObjectNum(), 4);
    EXPECT_TRUE(stage->GetWayPointManager()->GetStageObject(anvil->GetObjectIndex()));
}

// With the centre at (0, 8), the borders lie at x -32 and 32 and at y -14 and 30. An inner frame
// of 4 moves the right border in to 28, so x 29 is out with it and inside without it. A position
// exactly on a border counts as out.
TEST_F(StageManager, TheRingIsLeftOnItsBorderAndShrinksByTheInnerFrame) {
    Build("stage101"); // ring centre (0, 8), 64 wide, 44 high
    const struct {
        Vector3 pos;
        float innerframe;
        eRingOver side;
    } cases[] = {
        {{-32, 8, 0}, 0, eRingOver::Left},   // on the border
        {{-40, -20, 0}, 0, eRingOver::Left}, // beyond two sides: x goes first
        {{29, 8, 0}, 4, eRingOver::Right},   // three inside the right border
        {{29, 8, 0}, 0, eRingOver::None},    {{0, -14, 0}, 0, eRingOver::Bottom},
        {{0, 30, 0}, 0, eRingOver::Top},     {{0, 0, 0}, 4, eRingOver::None},
    };
    for (const auto& each : cases) EXPECT_EQ(stage->CheckRingOut(each.pos, each.innerframe), each.side) << each.pos.x;
}

// A lane belongs to its side until that side releases it or asks again. The lanes start at the
// ring's top, 8 + 22 = 30, and the order in which they are handed out differs from that of the
// waiting places further down.
TEST_F(StageManager, SidesTakeTheFreeReturnLanesAndWaitAroundTheFloorBelow) {
    Build("stage101");
    Vector3 start, end;
    const float offsets[] = {1.5f, -1.5f, -4.5f, 4.5f};
    for (int side = 0; side < 4; ++side) {
        ASSERT_TRUE(stage->GetReturnPoint(side, start, end));
        EXPECT_EQ(start, (Vector3{offsets[side], 30, 0}));
        EXPECT_EQ(end, (Vector3{offsets[side], 0.8f, 0}));
    }
    ASSERT_TRUE(stage->GetReturnPoint(2, start, end)) << "all held: side 2 gives up its lane and takes it again";
    EXPECT_EQ(end.x, -4.5f);
    // The call still succeeds with no lane free; only the sideways offset is missing, so x is 0.
    ASSERT_TRUE(stage->GetReturnPoint(5, start, end));
    EXPECT_EQ(end.x, 0) << "a side that finds no free lane goes unshifted";
    // Side 1 held the lane at -1.5, which is why side 5 gets exactly that one next.
    stage->ReleaseReturnPoint(1);
    ASSERT_TRUE(stage->GetReturnPoint(5, start, end));
    EXPECT_EQ(end.x, -1.5f);

    // The floor below the landing is long: the waiting places are 3 apart around its centre.
    const float waits[] = {1.5f, -1.5f, 4.5f, -4.5f};
    for (int side = 0; side < 4; ++side) EXPECT_NEAR(stage->GetReturnWaitPoint(side).x, waits[side], NEAR);
    EXPECT_NEAR(stage->GetReturnWaitPoint(4).x, 1.5f, NEAR) << "none free: the first, not taken";
    // Side 3 held -4.5. Side 4 gets it now because its earlier answer of 1.5 reserved nothing.
    stage->ReleaseReturnWaitPoint(3);
    EXPECT_NEAR(stage->GetReturnWaitPoint(4).x, -4.5f, NEAR);
}

TEST_F(StageManager, TheGraphOfTheFloorHasItsPointsAndLines) {
    Build("stage101");
    const std::shared_ptr<AppWay::AppManager> graph = stage->GetWayPointManager();
    ASSERT_TRUE(graph->IsCreateWayPoint());
    ASSERT_EQ(graph->GetWayObjectNum(), 1) << "scenery without a floor of its own is no part of the graph";
    std::vector<std::string> points;
    // The graph is keyed by the stage object's index, and the tiled floor has index 3. ToString
    // rounds to one decimal, so -6.05 reads as -6.1.
    for (const AppWay::AppPoint* point : graph->GetWayObject(3)->way) points.push_back(point->ToString());
    // The floor's ends stand 0.2 inside its 14, and the graph's end points 0.75 inside those: 6.05 from the centre,
    // with one division halfway on either side.
    EXPECT_EQ(points, (std::vector<std::string>{"00:(0.0, 0.0, 0.0) (0x00000001)", "01:(-6.1, 0.0, 0.0) (0x00000002)",
                                                "02:(6.1, 0.0, 0.0) (0x00000004)", "03:(-3.0, 0.0, 0.0) (0x0000000a)",
                                                "04:(3.0, 0.0, 0.0) (0x0000000c)"}));
    // The distance between the two end points: 2 * 6.05.
    EXPECT_NEAR(graph->GetWayObject(3)->GetLength(), 12.1f, NEAR);
    // Five points in a row make four steps, and each direction is a line of its own: 4 * 2 = 8.
    EXPECT_EQ(graph->GetWayLineNum(), 8) << "each step along the floor, and back";
    EXPECT_EQ(graph->GetStageObject(3), Objects()[3]);
}

TEST_F(StageManager, AFallingJettyQuakesAndThenDropsItsRider) {
    Build("stage103");
    EXPECT_TRUE(stage->CheckGimmick(eGimmickType::Fall));
    EXPECT_FALSE(stage->CheckGimmick(eGimmickType::ForceMove));
    EXPECT_FALSE(stage->CheckGimmick(eGimmickType::Dmg_Needle));
    EXPECT_TRUE(stage->CheckGimmick_Multi(Bit(eGimmickType::Dmg_Fier) | Bit(eGimmickType::Fall)));
    const std::shared_ptr<AppStageObject> jetty = Objects()[5]; // the left one, falling at 45 s
    // Pins the object picked by its place in the layout, since the timings below all count from
    // 45.
    ASSERT_EQ(jetty->GetGimmickParam().fall_time, 45);
    const float top = jetty->GetRootObject()->GetTransform()->GetPosition().y;

    // A rider stands on the jetty as long as a ray down from its feet meets a floor, and falls when none does.
    Vector3 rider{-6, top, 0};
    float fall_speed = 0;
    const auto step_rider = [&] {
        // The ray starts 0.5 above the feet and is 0.6 long, so it finds a floor up to 0.1 below
        // them. Starting at the feet themselves could miss a floor they stand exactly on.
        const std::optional<RayHit> below =
            CastRay(rider + Vector3{0, 0.5f, 0}, Vector3::DOWN, 0.6f, Layer::Mask(AppStageObject::LAYER_OBJECT));
        if (below) {
            rider.y = below->point.y;
            fall_speed = 0;
        } else {
            // The speed grows by 0.05 a frame, so twenty frames without a floor add up to 0.05 *
            // 210 = 10.5, well past the 5 asked for below.
            fall_speed += 0.05f;
            rider.y -= fall_speed;
        }
    };

    // The stage clock runs only while the battle is on.
    RunFrames(10);
    EXPECT_EQ(stage->GetStageClock()->GetTime(), 0);
    AppBattleManager::GetInstance().SetPhase(AppBattleManager::ePhase::Main);
    // The quake begins three seconds before the fall, at 42; the loop stops just after that.
    while (stage->GetStageClock()->GetTime() <= 42.05f) {
        RunFrames(1);
        step_rider();
    }
    EXPECT_EQ(jetty->GetFallState(), eFallState::Quake);
    EXPECT_NEAR(rider.y, top, NEAR) << "it stood until now";
    // The quake lasts 90 frames, and one more makes sure that it is over. The rider is not stepped
    // meanwhile, so its first look down finds the jetty already dropping.
    RunFrames(91);
    step_rider();
    EXPECT_EQ(jetty->GetFallState(), eFallState::Now);
    for (int i = 0; i < 20; ++i) {
        RunFrames(1);
        step_rider();
    }
    EXPECT_LT(rider.y, top - 5) << "the rider has fallen";
    EXPECT_EQ(Objects()[6]->GetFallState(), eFallState::Wait) << "the other jetty holds until 75 s";
    // At 0.8 a frame, the 20 frames above and these 120 take the jetty about 112 down.
    RunFrames(120);
    EXPECT_EQ(jetty->GetFallState(), eFallState::End) << "below the ring by 50, it is gone";
    EXPECT_FALSE(jetty->GetSceneObjectList()[0]->IsActive());
}

TEST_F(StageManager, SuddenDeathReplacesTheFloorsAndTheMovableScenery) {
    Build("stage101");
    // Two long pieces lie in the floor, and each holds a reference of its own.
    EXPECT_EQ(References(BundleLayout::eCategory::BGModel, "stg101_long"), 2);
    stage->ReleaseForSuddenDeath();
    RunFrames(3);
    EXPECT_EQ(References(BundleLayout::eCategory::BGModel, "stg101_long"), 0) << "the floor's pieces are given back";
    EXPECT_FALSE(stage->GetStageParam());
    ASSERT_EQ(stage->GetStageObjectList().GetCount(), 1);
    EXPECT_TRUE(FindObject("stg101_backdrop")) << "the backdrop stays";

    // SDD00 gets no LoadParam of its own here; Create has to find what it needs already loaded.
    ASSERT_TRUE(stage->Create("SDD00"));
    EXPECT_EQ(stage->GetStageParam()->stage_name, "SDD00");
    ASSERT_EQ(stage->GetStageObjectList().GetCount(), 3);
    // The new objects count on after the normal stage's four, so that no two share an owner.
    const std::vector<std::shared_ptr<AppStageObject>> objects = Objects();
    EXPECT_EQ(objects[1]->GetObjectIndex(), 4);
    EXPECT_EQ(objects[2]->GetObjectIndex(), 5);
    // The owner id is 0x10000 plus the object's index, so an index used twice would give two
    // objects the same owner.
    EXPECT_EQ(objects[2]->GetMyOwnderId(), 0x10005);
    EXPECT_EQ(stage->GetWayPointManager()->GetWayObjectNum(), 1);
    EXPECT_NEAR(stage->GetInitPos(3).x, 5, NEAR);

    // The full release takes the backdrop, the stage id and the loader too, and the same manager
    // must then be able to load and build another stage.
    stage->Release();
    EXPECT_EQ(stage->GetStageObjectList().GetCount(), 0);
    EXPECT_EQ(stage->GetStageId(), 0);
    EXPECT_FALSE(stage->GetStageLoader());
    Build("stage102");
    EXPECT_EQ(stage->GetStageId(), 102);
}

TEST_F(StageManager, TheTutorialHasNoSuddenDeath) {
    SetTutorialFinished(false);
    Build("stage101");
    EXPECT_FALSE(stage->Create("SDD00"));
    // The refused Create leaves the manager without parameters, even though stage101 was built
    // just before.
    EXPECT_FALSE(stage->GetStageParam());
}

TEST_F(StageManager, EachStageLooksLikeAPlace) {
    AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Battle);
    for (const char* name : {"stage101", "stage102", "stage103", "SCR04_01"}) {
        Build(name);
        driver.Frames(2);
        Screenshot(std::string("stage_") + name);
        // The sudden death layout has its picture taken in this round, since it is built on what
        // remains of a normal stage.
        if (std::string_view(name) == "stage101") {
            stage->ReleaseForSuddenDeath();
            ASSERT_TRUE(stage->Create("SDD00"));
            driver.Frames(2);
            Screenshot("stage_SDD00");
        }
        // Empties the manager for the next round's Build.
        stage->Release();
    }
}
