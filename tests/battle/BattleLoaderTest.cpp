/*
 * Follows requests through the battle loader, from the request list through the finished list to
 * the hand-over and the unload, mostly with real bundles that the fixture installs. Frames driven
 * by the test move the loading on, while some cases step the loader by hand to look at a state
 * between two steps. The flags of a finished entry show how far it has come, the reference counts
 * of the bundle cache show what is still held, and the collected error lines show which requests
 * failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/seq3d/App3DAnimationListScriptable.h"
#include "base/Log.h"
#include "battle/load/AppBattleLoader.h"
#include "framework/flow/vqApplicationManager.h"
#include "storage/bundles/AppAssetBundleLoad.h"
#include "support/DrivenTest.h"
#include "support/TestBundles.h"

using Flag = AppBattleLoader::eReqLoadFlag;
using List = vqAnimationEngine::App3DAnimationListScriptable;
using enum BundleLayout::eCategory;

namespace {

// Holds a single state, which is the count that the hand-over test expects from the loaded list.
const char* const LIST = R"({"type": "App3DAnimationListScriptable", "STATE": ["idle"]})";

// The name goes into the JSON unescaped, so it must not contain quotes or backslashes.
std::string Blueprint(const std::string& name) {
    return R"({"name": ")" + name + R"(", "children": [{"name": "floor"}]})";
}

/// A loader with real bundles: two plain assets, one of which lacks its asset, and a stage, an item and an effect.
class BattleLoader : public DrivenTest {
protected:
    BattleLoader() {
        vqApplicationManager::Instance();
        InstallBundle(Animation, "cmn_list", ".asset", Bytes(LIST));
        // A bundle whose one file has another name than the bundle.
        EXPECT_TRUE(WriteFile(AppAssetBundleHelper::GetDirectoryPath(Animation) / BundleLayout::GetFileName("hollow"),
                              PackZip({{"other.asset", Bytes(LIST)}}), Durability::Cached));
        InstallBundle(BGModel, "stage_a", ".blueprint", Bytes(Blueprint("stage_a")));
        InstallBundle(BattleItemData, "item_a", ".blueprint", Bytes(Blueprint("item_a")));
        InstallBundle(EffectBlueprint, "eff_a", ".blueprint", Bytes(Blueprint("eff_a")));
        // Only errors are collected, so a test can demand an empty list, or one line for each
        // failed request, whatever else gets logged.
        Log::OnLine().Add(Bind(loader, [this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Error) logged.emplace_back(line);
        }));
    }

    ~BattleLoader() override { loader->Dispose(); }

    void LoadAll() {
        driver.WaitUntil([this] { return loader->IsLoadedAll(); }, "the battle's assets", 300);
    }

    // A bundle that is not in the cache counts as 0, the same as one that nobody holds.
    static int References(BundleLayout::eCategory category, const std::string& name) {
        const auto& caches = AppAssetBundleLoad::Manager::GetInstance().DebugGetCaches();
        const auto found = caches.find({category, name});
        return found == caches.end() ? 0 : found->second.ref_counter;
    }

    std::shared_ptr<AppBattleLoader> loader = Make<AppBattleLoader>();
    std::vector<std::string> logged;
};

} // namespace

// Requests with different directories but the same file name stay separate entries, yet a lookup
// ignores the directory: Other/cmn_list and X/Y/cmn_list both find them.
TEST_F(BattleLoader, HandsEachFinishedAssetOutOnceByFileName) {
    EXPECT_EQ(loader->GetPriority(), AppBattleLoader::PRIORITY);
    EXPECT_NE(loader->GetTaskId(), vqObjectTask::DEFAULT_TASK_ID);
    loader->RequestLoad("Battle/A/cmn_list", Animation, false);
    loader->RequestLoad("Battle/B/cmn_list", Animation, true);
    loader->RequestLoad("cmn_list", Animation, false);
    ASSERT_EQ(loader->GetRequestList().GetCount(), 3);
    EXPECT_EQ(loader->GetRequestList()[0]->file_path, "cmn_list");
    EXPECT_FALSE(loader->IsLoadedAll());
    LoadAll();
    ASSERT_EQ(loader->GetEndLoadList().GetCount(), 3);
    EXPECT_TRUE(loader->GetEndLoadList()[0]->Check(Flag::Loaded));

    // A lookup that misses on the category must leave the entry untouched. One that matches name
    // and category uses the entry up, even when the cast to the asked type gives null.
    EXPECT_EQ(loader->GetLoadedObject<List>("cmn_list", BGModel), nullptr) << "another category";
    EXPECT_FALSE(loader->GetEndLoadList()[0]->Check(Flag::Use));
    EXPECT_EQ(loader->GetLoadedObject<SceneObject>("cmn_list", Animation), nullptr) << "not of the asked type";
    EXPECT_TRUE(loader->GetEndLoadList()[0]->Check(Flag::Use)) << "taken all the same";
    EXPECT_TRUE(loader->IsLoaded("Other/cmn_list", Animation));
    const Ref<List> list = loader->GetLoadedObject<List>("X/Y/cmn_list", Animation);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetStateCount(), 1);
    EXPECT_EQ(loader->GetLoadedObject<List>("cmn_list", Animation), nullptr) << "each request is handed out once";
    EXPECT_FALSE(loader->IsLoadFeilde("cmn_list", Animation));
    EXPECT_TRUE(logged.empty());
}

// A failed request still moves to the finished list, otherwise IsLoadedAll would never come true
// and the wait would run out. IsLoadFeilde tells such an entry from a good one.
TEST_F(BattleLoader, AMissingBundleOrAssetFinishesWithoutAnObjectAndSaysSo) {
    loader->RequestLoad("absent", Animation, false);
    loader->RequestLoad("hollow", Animation, false);
    loader->RequestLoad_Stage("absent_stage", false);
    loader->RequestLoad("cmn_list", Animation, false);
    LoadAll();
    EXPECT_TRUE(loader->IsLoadFeilde("absent", Animation));
    EXPECT_TRUE(loader->IsLoadFeilde("hollow", Animation));
    EXPECT_EQ(loader->GetLoadedObject_Stage<SceneObject>("absent_stage"), nullptr);
    EXPECT_NE(loader->GetLoadedObject<List>("cmn_list", Animation), nullptr) << "what follows a failure still loads";
    // One line each for absent, hollow and absent_stage; the fourth request succeeds and adds
    // none.
    EXPECT_EQ(logged.size(), 3u);
    EXPECT_FALSE(loader->IsLoaded("absent", Animation));
}

TEST_F(BattleLoader, ModelsWaitHiddenInTheBattleAndShowWhenTaken) {
    loader->RequestLoad_Stage("BG/stage_a", false);
    loader->RequestLoad_Item("item_a", false);
    loader->RequestLoad_Effect("eff_a");
    LoadAll();
    ASSERT_EQ(loader->GetEndLoadList().GetCount(), 3);
    // This refers into the finished list, so it may only be used before UnloadAll empties that
    // list.
    const auto& effect = loader->GetEndLoadList()[2];
    EXPECT_EQ(effect->category, EffectBlueprint);
    EXPECT_TRUE(effect->Check(Flag::EffectObj));
    // The entries stand in the order of the requests: stage, item, effect. All three are instances
    // already, inactive below the battle's 3D root, before anyone has asked for them.
    for (int i = 0; i < 3; ++i) {
        const Ref<SceneObject> model = loader->GetEndLoadList()[i]->inst_obj;
        ASSERT_NE(model, nullptr) << i;
        EXPECT_FALSE(model->IsActive()) << i;
        EXPECT_EQ(model->GetTransform()->GetParent(), AppHierarchy::GetBattle3DRootTrans()) << i;
    }

    EXPECT_EQ(loader->GetLoadedObject_Item<SceneObject>("stage_a"), nullptr) << "a stage model is no item";
    const Ref<SceneObject> stage = loader->GetLoadedObject_Stage<SceneObject>("stage_a");
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->IsActive());
    EXPECT_EQ(loader->GetLoadedObject_Stage<SceneObject>("stage_a"), nullptr);
    EXPECT_NE(loader->GetLoadedObject_Item<SceneObject>("Items/item_a"), nullptr);

    // An effect is shared: every caller gets it, but only by its bare name.
    EXPECT_EQ(loader->GetLoadedObject_Effect<SceneObject>("Effects/eff_a"), nullptr);
    EXPECT_EQ(loader->GetLoadedObject_Effect<SceneObject>("eff_a"), effect->inst_obj);
    EXPECT_EQ(loader->GetLoadedObject_Effect<SceneObject>("eff_a"), effect->inst_obj);

    // Unloading also covers what has been handed out: the stage the test still refers to is gone a
    // frame later, and its bundle's count is back at 0.
    loader->UnloadAll();
    EXPECT_EQ(loader->GetEndLoadList().GetCount(), 0);
    driver.Frames(1);
    EXPECT_FALSE(stage) << "the model loader destroyed it";
    EXPECT_EQ(References(BGModel, "stage_a"), 0);
}

// The count goes from 2, one for the loader and one for the test, to 1 when the entry is unloaded.
// It must then stay at 1 through a second request and UnloadAll, until the test releases its own
// reference at the end.
TEST_F(BattleLoader, AnUnloadedRequestLeavesAtTheNextStepAndGivesItsBundleBackOnce) {
    loader->RequestLoad("cmn_list", Animation, false);
    LoadAll();
    // Someone else holds the same bundle.
    ASSERT_NE(AppAssetBundleLoad::Manager::GetInstance().FindAssetBundleFromCache("cmn_list", Animation), nullptr);
    EXPECT_EQ(References(Animation, "cmn_list"), 2);
    const Ref<List> list = loader->GetLoadedObject<List>("cmn_list", Animation);
    // An empty reference names no entry and has to be accepted quietly.
    loader->RequestUnload(Ref<Object>());
    loader->RequestUnload(list);
    EXPECT_TRUE(loader->GetEndLoadList()[0]->Check(Flag::ReqUnload));

    // One step by hand stops between the two stages: the bundle has been given back, but the entry
    // is still listed with ReqDelete set. That is the moment in which a second release could
    // happen.
    loader->Execution();
    ASSERT_EQ(loader->GetEndLoadList().GetCount(), 1) << "unloaded, it leaves at the next step";
    EXPECT_TRUE(loader->GetEndLoadList()[0]->Check(Flag::ReqDelete));
    EXPECT_EQ(References(Animation, "cmn_list"), 1);

    // Asked again before it has left, it must not give the other holder's reference away.
    loader->RequestUnload("cmn_list", Animation);
    loader->UnloadAll();
    EXPECT_EQ(References(Animation, "cmn_list"), 1);
    EXPECT_EQ(loader->GetEndLoadList().GetCount(), 0);
    AppAssetBundleLoad::Manager::GetInstance().Release("cmn_list", Animation);
}

// Aborting puts nothing into the finished list and logs no error. Both requests stay queued, so
// simply running on loads them from the start of the queue.
TEST_F(BattleLoader, ABattleLoadsAfterAnAbortedLoad) {
    loader->RequestLoad("cmn_list", Animation, false);
    loader->RequestLoad_Stage("stage_a", false);
    loader->Execution(); // the load starts
    loader->AbortLoad();
    driver.Frames(1);
    EXPECT_EQ(loader->GetRequestList().GetCount(), 2) << "an aborted load loses nothing, and finishes nothing";
    LoadAll();
    EXPECT_NE(loader->GetLoadedObject<List>("cmn_list", Animation), nullptr);
    EXPECT_NE(loader->GetLoadedObject_Stage<SceneObject>("stage_a"), nullptr);
    EXPECT_TRUE(logged.empty());
}

// No frame runs between the requests and the calls below, so it is the calls that finish the
// entries. Each is matched by the unique id made from its name.
TEST_F(BattleLoader, AResourceGivesModelsAHiddenInstanceOfTheirOwn) {
    const Ref<SceneObject> original = SceneObject::Create("prop");
    loader->RequestLoad_Stage("prop", false);
    loader->RequestLoad_Item("missing_prop", false);
    loader->RequestLoad("prop_data", Animation, false);
    // An id without a request must add no entry: four calls are made, and three entries are
    // expected.
    loader->OnEndLoad_Resource(original, AppBattleLoader::GetUniqueId("elsewhere")); // nobody asked for it
    loader->OnEndLoad_Resource(original, AppBattleLoader::GetUniqueId("prop"));
    loader->OnEndLoad_Resource(Ref<SceneObject>(), AppBattleLoader::GetUniqueId("missing_prop"));
    loader->OnEndLoad_Resource(original, AppBattleLoader::GetUniqueId("prop_data"));
    EXPECT_TRUE(loader->IsLoadedAll());

    const auto& finished = loader->GetEndLoadList();
    ASSERT_EQ(finished.GetCount(), 3);
    EXPECT_TRUE(finished[0]->Check(Flag::Instantiate));
    EXPECT_NE(finished[0]->inst_obj, original);
    EXPECT_FALSE(finished[1]->inst_obj) << "no object, no instance";
    EXPECT_FALSE(finished[2]->Check(Flag::Instantiate)) << "only models are instanced";

    const Ref<SceneObject> instance = loader->GetLoadedObject_Stage<SceneObject>("prop");
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance, finished[0]->inst_obj);
    EXPECT_TRUE(instance->IsActive());
    // Data is handed out as the very object that came in, whereas the stage got an instance of its
    // own. This is why the unload below may destroy the instance but has to leave the original
    // alone.
    EXPECT_EQ(loader->GetLoadedObject<SceneObject>("prop_data", Animation), original);

    loader->UnloadAll();
    driver.Frames(1);
    EXPECT_FALSE(instance) << "its own instance goes with it";
    EXPECT_TRUE(original) << "the original belongs to the resources";
    Destroy(original);
}
