/*
 * Drives the queue that turns a request for a fighter into a finished pair, from the call of
 * Request to the callback, a cancel or the loss of the receiver. The fixture installs two small
 * fighters and their master rows, and its callback records each handle and pair that arrives.
 * Nothing arrives until frames run, so each test queues its requests, steps the frame loop, then
 * checks the recorded lists, the queue's count and the material cache. An arrived pair belongs to
 * the test, which must release it before it can expect the models to be gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "anim/model/AppMaterialManager.h"
#include "base/Enum.h"
#include "engine/FrameLoop.h"
#include "engine/render/Picture.h"
#include "engine/scene/SceneObject.h"
#include "framework/flow/vqApplicationManager.h"
#include "menus/character/model/AppMenuCharacterCreateHelper.h"
#include "menus/character/model/AppMenuPairCharacterInfo.h"
#include "storage/master/AppMasterCharaDataHelper.h"
#include "support/TestBundles.h"
#include "support/TestTables.h"

using Queue = AppMenuCharacterCreateHelper;
using Pair = AppMenuPairCharacterInfo;
using ePartnerType = Pair::ePartnerType;

namespace {

constexpr auto MODELS = BundleLayout::eCategory::Model;
constexpr auto ANIMATIONS = BundleLayout::eCategory::Animation;
constexpr auto TEXTURES = BundleLayout::eCategory::Texture;

/// A fighter whose one mesh holds the shared material "M_hero" for as long as the model lives.
const char* const HERO = R"({"name": "hero", "children": [
    {"name": "bn_null", "children": [{"name": "bn_head"}]},
    {"name": "hero_body", "components": [{"type": "SkinnedMeshRenderer"}]}],
  "components": [{"type": "AppModelDLManager", "LIST": [{"OBJ": {"$node": "hero_body"},
    "Materials": [{"MaterialName": "M_hero", "ShaderName": "Toon",
                   "Properties": [{"Type": "TexEnv", "Name": "_MainTex", "StringValue": "T_hero"}]}]}]}]})";
const char* const LIST = R"({"type": "App3DAnimationListScriptable", "STATE": ["idle"]})";

/// The one procedure whose fighter wears an effect of its own, which a pair waits for.
constexpr int HEAD_EFFECT_PROCEDURE = 5;

constexpr int HERO_ID = 1;
constexpr int TWIN_ID = 2; ///< The hero's partner, beside it.

// Both fighters are built from the same blueprint and so share one material, which lets a single
// cache lookup tell whether a model of either is left.
class MenuCharacterCreateHelper : public testing::Test {
protected:
    MenuCharacterCreateHelper() {
        vqApplicationManager::Instance(); // runs the models' tasks
        for (const char* name : {"hero", "twin"}) {
            InstallBundle(MODELS, name, ".blueprint", Bytes(HERO));
            InstallBundle(ANIMATIONS, std::string(name) + "_AnimationList", ".asset", Bytes(LIST));
        }
        InstallBundle(TEXTURES, "T_hero", ".png", Picture(2, 2).EncodePng());
        InstallMasterTables();
        PutRows(std::vector<AppDbTable::CharaRecord>{
            {.id = HERO_ID, .partner_chara_id = TWIN_ID, .resource_idstr = "hero"},
            {.id = TWIN_ID, .partner_type = ToInt(ePartnerType::Self), .resource_idstr = "twin"},
        });
    }

    ~MenuCharacterCreateHelper() override {
        // A test may have released its pairs already; a second Release is expected to do nothing,
        // so all of them can go through here.
        for (const auto& pair : arrived) pair->Release(true);
    }

    // The callback is bound to the owner, so resetting the owner is how a test plays a screen that
    // closed. Each call binds a new callback; a test that looks a handle up by callback has to
    // hold on to the one it passed.
    Queue::Callback Keep() {
        return Bind(owner, [this](int handle, const std::shared_ptr<Pair>& pair, const Queue::stRequestInfo&) {
            handles.push_back(handle);
            arrived.push_back(pair);
        });
    }

    static Queue::stRequestInfo Request(int chara_id, bool is_partner = true, int procedure = 0) {
        // The row is copied before Delete, as the copy reads through what Get returned. The
        // procedure is then set on the copy alone, so one test's effect doesn't reach another
        // request's row. The id must have a row, since the result of Get is dereferenced
        // unchecked.
        auto row = Make<AppDbTable::AppMasterCharaData>(*AppMasterCharaDataHelper::Get(chara_id));
        AppMasterCharaDataHelper::Delete(chara_id);
        row->btl_unique_proc_id = procedure;
        return {.main_chara_master_data = row, .is_partner = is_partner};
    }

    static void RunFrames(int count) { FrameLoop::Run(count); }

    static bool IsAnyModelAlive() {
        return AppMaterialManager::GetInstance().IsContainsCache(AppMaterialManager::GetHashId("M_hero"));
    }

    std::shared_ptr<Shared> owner = Make<Shared>();
    std::vector<int> handles;
    std::vector<std::shared_ptr<Pair>> arrived;
};

} // namespace

TEST_F(MenuCharacterCreateHelper, ARequestEndsInItsCallbackWithTheLinkedPairAndTheScreenOwnsIt) {
    const Queue::Callback callback = Keep();
    const int first = Queue::Request("AppMenuCharacterDetail", Request(HERO_ID), callback);
    const int second = Queue::Request("AppMenuCharacterDetail", Request(HERO_ID, false), callback);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(Queue::GetHandle(callback), first) << "the earlier of two with one callback";

    RunFrames(60);
    // Callbacks are expected in the order of the requests, so arrived[0] is the pair with a
    // partner and arrived[1] the fighter alone.
    ASSERT_EQ(handles, (std::vector<int>{first, second}));
    EXPECT_EQ(Queue::Instance().GetRequestCount(), 0);
    EXPECT_EQ(Queue::GetHandle(callback), -1);

    const std::shared_ptr<Pair> pair = arrived[0];
    ASSERT_TRUE(pair->GetMain() && pair->GetPartner());
    EXPECT_EQ(pair->GetMain()->GetPartner(), pair->GetPartner());
    EXPECT_EQ(pair->GetPartner()->GetLeader(), pair->GetMain());
    EXPECT_EQ(pair->GetPartner()->GetPartnerType(), ePartnerType::Self);
    EXPECT_FALSE(pair->GetMain()->IsPartner());
    EXPECT_TRUE(pair->IsNormallyNextToPartner());
    EXPECT_FALSE(arrived[1]->GetPartner()) << "asked for without its partner";

    pair->Release(true);
    pair->Release(true);
    EXPECT_FALSE(pair->GetMemberList());
    EXPECT_EQ(pair->GetPartnerType(), ePartnerType::None);
    // The lone fighter holds the shared material too, so the cache is expected to be empty only
    // after this release.
    arrived[1]->Release(true);
    EXPECT_FALSE(IsAnyModelAlive());
}

TEST_F(MenuCharacterCreateHelper, ACancelledRequestLeavesNoModelAtAnyStage) {
    // Before the models come, and after they came while the effect that one wears still loads.
    const int early = Queue::Request("AppMenuCharacterStrength", Request(HERO_ID), Keep());
    // The two requests use different screen names, so that the cancel by name below takes the
    // first and leaves this one.
    const int late = Queue::Request("AppMenuCharacterDetail", Request(HERO_ID, false, HEAD_EFFECT_PROCEDURE), Keep());
    RunFrames(1);
    Queue::CancelRequest("AppMenuCharacterStrength");
    // Stops at the first frame on which the creator has nothing left to load, 60 at most. A fixed
    // count could run past the wait for the effect, and the late cancel would then come after the
    // callback.
    for (int frame = 0; frame < 60 && AppCharacterCreater::GetInstance().IsLoading(); ++frame) RunFrames(1);
    EXPECT_TRUE(IsAnyModelAlive()) << "the second's models wait for their effect";
    Queue::CancelRequest(late);
    Queue::CancelRequest(early + 100); // unknown: changes nothing
    RunFrames(60);
    EXPECT_TRUE(handles.empty());
    EXPECT_FALSE(IsAnyModelAlive());
    EXPECT_EQ(Queue::Instance().GetRequestCount(), 0);
}

TEST_F(MenuCharacterCreateHelper, AScreenThatWentAwayNeverReceivesItsModels) {
    Queue::Request("AppMenuCharacterDetail", Request(HERO_ID), Keep());
    // With no master data there is nothing to create, so this request stays queued however many
    // frames run.
    const int waiting = Queue::Request("AppMenuCharacterDetail", {}, Keep());
    EXPECT_GT(waiting, 0) << "a request without a fighter gets a handle and waits";
    owner.reset();
    RunFrames(60);
    EXPECT_TRUE(handles.empty());
    EXPECT_FALSE(IsAnyModelAlive());
    // The one left is the request without a fighter; the other was dropped along with its owner.
    EXPECT_EQ(Queue::Instance().GetRequestCount(), 1);
    Queue::Clear();
    EXPECT_EQ(Queue::Instance().GetRequestCount(), 0);
}
