/*
 * Drives the promotion code against a scripted service that records calls as text and answers when
 * the test says so. A load is a chain in which one answer leads to the next question, so the order
 * of the strings given to Answer decides which question each one meets. The results are read from
 * the states a listener collects, from the fields of the two ads and from a control in the scene.
 * The last two tests use the default service and the emulated screens instead.
 */
#include <gmock/gmock.h>

#include "engine/FrameLoop.h"
#include "engine/device/Services.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "platform/promotion/NimbrelloEmulationView.h"
#include "platform/promotion/NimbrelloListener.h"
#include "support/ScriptedDevice.h"

using testing::ElementsAre;
using testing::IsEmpty;
using enum Nimbrello::State;

namespace {

struct ScriptedPlugin : PromotionService {
    // Writes a call as its method and arguments parted by spaces, such as "initialize 89999 3".
    void Call(const PromotionCall& call) override {
        std::string line = call.method;
        for (const PromotionCall::Argument& argument : call.arguments) {
            const int* number = std::get_if<int>(&argument);
            line += " " + (number ? std::to_string(*number) : std::get<std::string>(argument));
        }
        calls.push_back(line);
        // Calls that want no answer, such as setVerbose, must not displace the one that is
        // waiting.
        if (!call.answer_method.empty()) pending = call;
    }

    void Answer(std::initializer_list<const char*> answers) {
        // Answering can make the code under test call the plugin again, which overwrites pending.
        // The copy keeps the running call intact, and the next string then goes to the new one. If
        // no new call came, it goes to the same one again.
        for (const char* answer : answers) PromotionCall(pending).Answer(answer);
    }

    std::vector<std::string> calls;
    PromotionCall pending;
};

struct StateLog : Shared {
    void OnConstructed() override {
        Nimbrello::AddListener(Bind(this, [this](auto state, const std::string&) { states.push_back(state); }), "");
        // Drops whatever registering the listener itself reported, so that a test starts with an
        // empty log.
        states.clear();
    }
    std::vector<Nimbrello::State> Take() { return std::exchange(states, {}); }

    std::vector<Nimbrello::State> states;
};

struct Banner : Component {
    static void Describe(Fields<Banner>& fields) {
        fields.Method("OnCurrentAdVisible", &Banner::OnVisible);
        fields.Method("OnCurrentAdUnreadCount", &Banner::OnUnreadCount);
        fields.Method("OnCurrentAdOpened", &Banner::OnOwnOpened);
        fields.Method("OnAdOpened", &Banner::OnAnyOpened);
    }
    void OnVisible(bool is_visible) { visible = is_visible; }
    void OnUnreadCount(int count) { unread = count; }
    void OnOwnOpened() { heard += "own "; }
    void OnAnyOpened() { heard += "any "; }

    // Starts as true so that a hidden state passed on by the listener can be noticed.
    bool visible = true;
    int unread = 0;
    std::string heard;
};

class Promotion : public testing::Test {
protected:
    // The members below are initialized before this body runs, so the plugin and the log are in
    // place before the ads are added.
    Promotion() {
        Nimbrello::AddAd<Nimbrello::Recommend>("title", NimbrelloPlugin::AdModel::LIST, "top");
        Nimbrello::AddAd<Nimbrello::Reward>("gems", NimbrelloPlugin::AdModel::SQUARE, "wall");
        recommend = Nimbrello::GetAd<Nimbrello::Recommend>("title");
        reward = Nimbrello::GetAd<Nimbrello::Reward>("gems");
    }

    std::shared_ptr<ScriptedPlugin> plugin = InstallScripted<ScriptedPlugin>();
    std::shared_ptr<StateLog> log = Make<StateLog>();
    std::shared_ptr<Nimbrello::Ad> recommend;
    std::shared_ptr<Nimbrello::Ad> reward;
};

TEST_F(Promotion, ALoadStartsTheSdkAndRefreshesEachAd) {
    Nimbrello::SetUserId("vub_1");
    Nimbrello::UpdateState();
    EXPECT_TRUE(Nimbrello::IsBusy());
    // In order, these answer initialize, the recommend banner, its unread count, the reward banner
    // and the installable flag. "1020" is not "on", so the reward stays hidden.
    plugin->Answer({"success", "on", "success=7", "1020", "yes"});

    EXPECT_THAT(plugin->calls,
                ElementsAre("setVerbose 2", "initialize 89999 3", "setUserId vub_1", "isEnableRecommendBanner LIST",
                            "getRecommendUnreadCount LIST top", "isEnableRewardBanner", "getRewardInstallableFlag"));
    EXPECT_THAT(log->Take(), ElementsAre(LoadStarted, LoadFinished));
    EXPECT_TRUE(recommend->isVisible);
    EXPECT_EQ(recommend->unreadCount, 7);
    EXPECT_FALSE(reward->isVisible);
    EXPECT_TRUE(reward->isInstallable);
    EXPECT_FALSE(Nimbrello::IsBusy());
}

TEST_F(Promotion, EveryUnexpectedAnswerLeadsOn) {
    Nimbrello::UpdateState();
    plugin->Answer({"E1"});
    EXPECT_THAT(log->Take(), ElementsAre(LoadStarted, LoadFinishedWithError));
    EXPECT_EQ(Nimbrello::GetError(), "E1");

    Nimbrello::UpdateState();
    plugin->Answer({"on", "success=many", "E2"});
    // A failing ad does not fail the load: each ad keeps its own error. Three answers are enough
    // here because an error ends the questions for its ad.
    EXPECT_THAT(log->Take(), ElementsAre(LoadStarted, LoadFinished));
    EXPECT_EQ(recommend->error, "success=many");
    EXPECT_EQ(reward->error, "E2");
}

TEST_F(Promotion, OfflineTheDisplayFlagsAreNotAskedFor) {
    InstallScripted<ScriptedDevice>()->reachability = Reachability::NotReachable;
    // Set beforehand so that the false checked at the end must come from the load.
    recommend->isVisible = true;
    Nimbrello::UpdateState();
    plugin->calls.clear();
    plugin->Answer({"success", "success=1", "no"});
    EXPECT_THAT(plugin->calls, ElementsAre("getRecommendUnreadCount LIST top", "getRewardInstallableFlag"));
    EXPECT_FALSE(recommend->isVisible);
}

TEST_F(Promotion, OpeningIsRefusedWhileBusyOrDisabledAndIgnoredWithoutAnAd) {
    // "gems" was added as a Reward, so asking for it as a Recommend finds no ad, and opening that
    // changes no state.
    Nimbrello::Open(Nimbrello::GetAd<Nimbrello::Recommend>("gems"));
    EXPECT_THAT(log->Take(), IsEmpty());

    Nimbrello::Open(reward);
    plugin->Answer({"created"});
    Nimbrello::Open(recommend);
    plugin->Answer({"closed"});
    // The reward opens on "created". The recommend ad, tried meanwhile, gets Open and
    // ClosedWithError, and the last Closed belongs to the reward.
    EXPECT_THAT(log->Take(), ElementsAre(Open, Opened, Open, ClosedWithError, Closed));

    Nimbrello::SetOpeningEnabled(false);
    Nimbrello::Open(recommend);
    EXPECT_THAT(log->Take(), ElementsAre(Open, ClosedWithError));
    EXPECT_EQ(Nimbrello::GetError(), "isBusy or Disabled");
    // Neither refused opening reached the plugin.
    EXPECT_THAT(plugin->calls, ElementsAre("openRewardList wall"));
}

TEST_F(Promotion, AControlHearsOfItsOwnAdAndOfAllAds) {
    const Ref<SceneObject> control = SceneObject::Create("Control");
    const Ref<Banner> banner = control->AddComponent<Banner>();
    control->AddComponent<NimbrelloListener>()->adName = "title";
    FrameLoop::Run(1);
    EXPECT_FALSE(banner->visible);
    // The test never calls UpdateState: the load answered here was begun by the listener in the
    // scene.
    plugin->Answer({"success", "on", "success=3", "off", "no"});
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(banner->unread, 3);

    Nimbrello::Open(reward);
    // The first two strings both answer the open call; the other four answer the refresh that
    // closing starts, without a second initialize.
    plugin->Answer({"opened", "closed", "on", "success=0", "off", "no"});
    EXPECT_EQ(banner->unread, 0) << "closing an ad refreshes the banners";
    Nimbrello::Open(recommend);
    plugin->Answer({"opened"});
    // Opening the reward gives the first "any "; opening the control's own ad gives "own " and
    // then "any ".
    EXPECT_EQ(banner->heard, "any own any ");
    DestroyImmediate(control);
}

TEST_F(Promotion, OnADesktopALoadEndsAsUnavailable) {
    PromotionService::Install(PromotionService::MakeDefault());
    Nimbrello::UpdateState();
    FrameLoop::Run(2);
    EXPECT_THAT(log->Take(), ElementsAre(LoadStarted, LoadFinishedWithError));
    EXPECT_EQ(Nimbrello::GetError(), "unavailable");
}

TEST_F(Promotion, EmulatedScreensCloseNewestFirstAndARefusedOneSilently) {
    std::string closed;
    const auto open = [&](const char* name, Delegate<bool()> on_open) {
        return NimbrelloEmulationView::CreateAdScreen(name, on_open, Bind(log, [&closed, name] { closed += name; }));
    };
    const auto refused = open("a", [] { return false; });
    open("b", [] { return true; });
    // A screen without an opening callback counts as accepted, as its "c" in the closing order
    // shows.
    open("c", nullptr);
    FrameLoop::Run(1);
    EXPECT_FALSE(refused);

    NimbrelloEmulationView::Close(NimbrelloEmulationView::ViewType::AdArea);
    // Closing the other view type leaves the screens open.
    EXPECT_EQ(closed, "");
    NimbrelloEmulationView::Close(NimbrelloEmulationView::ViewType::AdScreen);
    // "c" was opened after "b" and closes first. The refused "a" is missing, as its closing
    // callback never ran.
    EXPECT_EQ(closed, "cb");
}

} // namespace
