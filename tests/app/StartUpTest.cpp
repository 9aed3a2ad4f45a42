/*
 * Follows the game from its start to the title, and what a pause and a resume tell their
 * listeners. The start tests use GameTest, where nothing runs until StartGame, so the device can
 * be set up beforehand; the pause test uses ShellTest, whose game is already running. Progress is
 * read from IsInitialized, the logo time and the objects on screen.
 */
#include "app/AppApplicationManager.h"
#include "app/ShellTest.h"
#include "app/scene/AppMenuSceneSetting.h"
#include "base/Singleton.h"
#include "battle/core/AppBattleManager.h"
#include "engine/Application.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "sound/AudioManager.h"

using StartUp = GameTest;
using Pause = ShellTest;

TEST_F(StartUp, WaitsForTheLogoAndThenEntersTheTitle) {
    // Exactly the minimum is enough to start; one byte less is refused in
    // WithoutFreeSpaceItOnlyOffersToQuit. It must be set before StartGame.
    device->free_space = AppMenuSceneSetting::MINIMUM_FREE_BYTES;
    StartGame();

    driver.WaitUntil([] { return AppStandbyScreen::GetLogoDispTime() > 0; }, "the logo");
    EXPECT_FALSE(AppApplicationManager::IsInitialized());
    Screenshot("standby");

    driver.WaitRoom("Title");
    EXPECT_TRUE(AppApplicationManager::IsInitialized());
    EXPECT_FALSE(Driver::Find("StandbyInput"));
}

TEST_F(StartUp, BringsUpTheBattleManagerBeforeTheTitle) {
    StartGame();
    driver.WaitRoom("Title");

    ASSERT_NE(AppBattleManager::Find(), nullptr);
    EXPECT_EQ(AppBattleManager::GetPhase(), AppBattleManager::ePhase::None);
    EXPECT_TRUE(Vexa::AudioManager::IsInitialized());
    EXPECT_TRUE(Singleton<AppNetContainerStatusManager>::Find());
    EXPECT_TRUE(AppApplicationManager::IsInitialized());
}

TEST_F(StartUp, WithoutFreeSpaceItOnlyOffersToQuit) {
    device->free_space = AppMenuSceneSetting::MINIMUM_FREE_BYTES - 1;
    StartGame();

    driver.WaitText("空き容量が少ない為");
    Screenshot("no-space");
    // The message alone does not quit: that takes the tap, and initialization is never completed.
    EXPECT_FALSE(Application::IsQuitting());

    driver.Tap("SpaceError/Quit");
    driver.Frames(5);
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_FALSE(AppApplicationManager::IsInitialized());
}

TEST_F(Pause, AResumeReachesTheDelayedListenersLate) {
    // Keeps both callbacks alive, since a bound delegate dies with its owner.
    const auto owner = Make<Shared>();
    // N and n are the pause and the resume heard by the listener registered with true, D and d the
    // same for the one registered with false.
    std::string heard;
    AppApplicationManager::RegistOnAppPausedCallback(Bind(owner, [&](bool paused) { heard += paused ? "N" : "n"; }),
                                                     true);
    AppApplicationManager::RegistOnAppPausedCallback(Bind(owner, [&](bool paused) { heard += paused ? "D" : "d"; }),
                                                     false);

    Application::SetPaused(true);
    // Both hear the pause at once, without a frame, and the delayed listener comes first although
    // it was registered second.
    EXPECT_EQ(heard, "DN");

    Application::SetPaused(false);
    // The resume has reached the first listener by the fourth frame; the delayed one hears it in
    // the fifth.
    driver.Frames(4);
    EXPECT_EQ(heard, "DNn");
    driver.Frames(1);
    EXPECT_EQ(heard, "DNnd");
}
