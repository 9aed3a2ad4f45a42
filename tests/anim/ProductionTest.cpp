/*
 * Plays a whole production frame by frame with simulated taps and the back key, and checks which
 * section it reaches and what it leaves behind. The fixture starts the production before its
 * sequence has loaded, so a test that needs Main first waits for "Card" to appear. From there taps
 * move it from "Main" through the wait to "Close". Two counters, raised by the loaded and ended
 * callbacks, show whether each came exactly once or not at all. The waits poll those counters or
 * the state of the Main section.
 */
#include "anim/SampleProduction.h"
#include "anim/seq2d/AppRootObjectCache.h"
#include "app/room/AppRoomManager.h"
#include "engine/ui/RectTransform.h"
#include "support/UiTest.h"

namespace {

using App2DAnimSeq::AppRootObjectCache;
using State = SampleProduction::Main::eState;

/// The sample production, started over the empty screen as a menu starts its own.
class Production : public UiTest {
protected:
    // Initialize has to come before Start, because it builds the sections. It also creates `main`,
    // so a test may reach `production->main` straight after SetUp, while the sequence is still
    // loading.
    void SetUp() override {
        UiTest::SetUp();
        production = AppRootObjectCache::GetController<SampleProduction>();
        production->Initialize();
        production->Start("Pip, keeper of lanterns", Bind(owner, [this] { ++loaded; }),
                          Bind(owner, [this] { ++ended; }));
    }

    /// Where the card and its title stand.
    struct Pose {
        Vector2 card_at;
        Vector3 card_scale;
        Vector3 title_scale;
        bool tap_text_shown = false;

        bool operator==(const Pose&) const = default;
    };

    // Call this only while the card is on the screen: what Find returns is used without a check.
    static Pose ReadPose() {
        const Ref<SceneObject> card = Driver::Find("Card");
        return {RectTransform::Of(card)->GetAnchoredPosition(), card->GetTransform()->GetLocalScale(),
                Driver::Find("Title")->GetTransform()->GetLocalScale(),
                card->FindChild("TapTxt")->IsActiveInHierarchy()};
    }

    // `production->main` is read again at each poll, so the wait follows the new Main that a
    // second Initialize creates.
    void WaitState(State state) {
        driver.WaitUntil([&] { return production->main->GetState() == state; }, "the production's state");
    }

    // The counter is not reset here. A test that runs the production twice must set `ended` to 0
    // in between, or the second wait returns at once.
    void WaitEnd() {
        driver.WaitUntil([&] { return ended > 0; }, "the end of the production");
    }

    /// A tap in the middle of the screen.
    void TapScreen() {
        // The press is held for two frames and the release gets one more, so the state can be
        // checked as soon as this returns.
        driver.Down({960, 540});
        Run(2);
        driver.Up();
        Run(1);
    }

    std::shared_ptr<SampleProduction> production;
    int loaded = 0;
    int ended = 0;
};

TEST_F(Production, RunsThroughMainWaitAndCloseByTaps) {
    driver.WaitObject("Card");
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(production->GetCurrentSection(), static_cast<int>(SampleProduction::eSectionID::Main));
    EXPECT_TRUE(AppFilterControl::IsActiveBackFilter(AppFilterControl::eBackFilterFlgID::Normal));
    Run(8);
    Screenshot("sample-production-opening");

    // The trigger at 1.2 s shows the tap text; until then "Main" plays on.
    driver.WaitUntil([] { return Driver::Find("TapTxt") != nullptr; }, "the tap text");
    // Showing the tap text does not end "Main": the state is still Open, not Wait.
    EXPECT_EQ(production->main->GetState(), State::Open);
    Screenshot("sample-production-main");
    EXPECT_TRUE(Driver::ShowsText("Pip, keeper of lanterns"));

    TapScreen(); // The tap text shows, so the tap goes straight to "Close".
    EXPECT_EQ(production->main->GetState(), State::Close);
    WaitEnd();
    Run(3);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(production->main->played_out, 1);
    // By default the end releases the production: its task, its back filter and its card are gone
    // three frames after the callback.
    EXPECT_FALSE(production->HasTask());
    EXPECT_FALSE(AppFilterControl::IsActiveBackFilter(AppFilterControl::eBackFilterFlgID::Normal));
    EXPECT_EQ(Driver::Find("Card"), nullptr) << "the card went with its sequence";
}

TEST_F(Production, SkippingAndPlayingThroughEndInTheSamePose) {
    driver.WaitObject("Card");
    Run(4);
    TapScreen(); // Early in "Main": the sequence jumps to its end, and the production waits.
    WaitState(State::Wait);
    const Pose skipped = ReadPose();
    EXPECT_TRUE(skipped.tap_text_shown);
    TapScreen();
    WaitEnd();

    ended = 0;
    // Initialize makes a fresh Main, so the second run starts with none of the first one's state.
    production->Initialize();
    production->Start("Pip, keeper of lanterns", {}, Bind(owner, [this] { ++ended; }));
    WaitState(State::Open);
    WaitState(State::Wait);
    // The first pose came from a skip and this one from playing to the end without a tap. The
    // comparison is exact, so a command that the skip passed over would show as a different
    // position, scale or text.
    EXPECT_EQ(ReadPose(), skipped);
    Screenshot("sample-production-wait");

    TapScreen();
    TapScreen(); // A tap during "Close" skips it.
    WaitEnd();
    EXPECT_EQ(ended, 1);
}

TEST_F(Production, TheBackKeyIsNotTakenBeforeMain) {
    EXPECT_FALSE(production->OnBackeyTaped());
    driver.WaitObject("Card");
    EXPECT_TRUE(production->OnBackeyTaped()) << "skipping is on, so the key skips \"Main\"";
    WaitState(State::Wait);
}

TEST_F(Production, WithoutATapTextTheBackKeySkipsButIsNotTaken) {
    // This must be set before "Main" begins; the wait for the card comes after it for that reason.
    production->main->SetTapTextName("NoSuchText");
    driver.WaitObject("Card");
    EXPECT_FALSE(production->OnBackeyTaped());
    Run(1);
    EXPECT_EQ(production->main->GetState(), State::Wait) << "the skip happened all the same";
}

TEST_F(Production, ARoomChangeInMidPlayTakesTheProductionAway) {
    driver.WaitObject("Card");
    Run(5);
    AppRoomManager& rooms = AppRoomManager::GetInstance();
    ASSERT_TRUE(rooms.ChangeOrReenterRoom(AppRoomManager::eRoomId::Title, "test"));
    driver.WaitUntil([&] { return !rooms.IsNowChangeRoom(); }, "the room change");
    driver.WaitRoom("Title");
    // The extra frames give a late end callback time to arrive, so that the zero below means
    // something.
    Run(30);
    EXPECT_EQ(Driver::Find("Card"), nullptr);
    // Being cut short is not an end: the production loses its task without calling back.
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(production->HasTask());
}

TEST_F(Production, KeptAfterItsEndWhenAskedNotToRelease) {
    production->SetReleaseOnEnd(false);
    driver.WaitObject("Card");
    driver.WaitUntil([] { return Driver::Find("TapTxt") != nullptr; }, "the tap text");
    TapScreen();
    WaitEnd();
    // The end callback has come, yet the task stays and the controller rests in its End section.
    EXPECT_TRUE(production->HasTask());
    EXPECT_EQ(production->GetCurrentSection(), static_cast<int>(SampleProduction::eSectionID::End));
}

} // namespace
