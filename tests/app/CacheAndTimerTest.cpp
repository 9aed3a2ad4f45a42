/*
 * Covers an object cache that lends out scene objects and takes them back, and three kinds of
 * timers: delayed callbacks, a timer with an end, and named stop watches. Time passes only when a
 * test runs frames, each of them 1/30 s before scaling, so the expected values can be worked out
 * by counting frames.
 */
#include "app/cache/AppCacheObject.h"
#include "app/menu/AppScriptBaseMenuBase.h"
#include "app/time/AppStopWatch.h"
#include "app/time/AppTimer.h"
#include "app/time/AppTimerNotify.h"
#include "engine/FrameLoop.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr char PLAIN[] = "Blueprints/MenuBG/DefaultBg";
constexpr char MENU[] = "Blueprints/SideMenu/SideMenu";

// The engine frame comes first because it moves the clock that the two static updates then go by.
void RunTimers(int frames) {
    for (int i = 0; i < frames; ++i) {
        FrameLoop::Run(1);
        AppTimerNotify::Update();
        AppStopWatch::Update();
    }
}

} // namespace

TEST(ObjectCache, ReusesWhatWasGivenBackAndDestroysTheOldestBeyondItsSize) {
    AppCacheObject cache;
    // Before Initialize the cache hands out nothing, instead of creating an object.
    EXPECT_FALSE(cache.GetObject(PLAIN));
    cache.Initialize(1, 1);

    const Ref<SceneObject> first = cache.GetObject(PLAIN);
    const Ref<SceneObject> second = cache.GetObject(PLAIN);
    ASSERT_NE(first, second);
    cache.DeleteObject(first);
    // There is room for one object, so giving back the second pushes out the first. The frame that
    // follows lets the destruction take effect.
    cache.DeleteObject(second);
    FrameLoop::Run(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second->IsActive());
    EXPECT_EQ(cache.GetObject(PLAIN), second);

    cache.DeleteObject(second);
    // The object vanishes behind the cache's back while stored there. The next request must notice
    // that and return a live one.
    DestroyImmediate(second);
    EXPECT_TRUE(cache.GetObject(PLAIN));
}

TEST(ObjectCache, SharesAMenuUntilItIsActive) {
    AppCacheObject cache;
    cache.Initialize(1, 1);

    const Ref<SceneObject> menu = cache.GetMenuObject(MENU);
    // Two requests return one object with two holders, so the single DeleteObject below must leave
    // it active.
    EXPECT_EQ(cache.GetMenuObject(MENU), menu);
    cache.DeleteObject(menu);
    EXPECT_TRUE(menu->IsActive()) << "it has another holder";

    menu->GetComponent<AppScriptBaseMenuBaseExtend>()->SetMenuStatusID(
        AppScriptBaseMenuBaseExtend::eMenuStatusID::Active);
    EXPECT_NE(cache.GetMenuObject(MENU), menu);

    // The menu was still lent out, but DeleteAll destroys it all the same.
    cache.DeleteAll();
    FrameLoop::Run(1);
    EXPECT_FALSE(menu);
}

TEST(TimerNotify, NoRequestOfACallbackIsLost) {
    const auto owner = Make<Shared>();
    std::vector<int> fired;
    const AppTimerNotify::Callback note =
        Bind(owner, [&](const std::any& data) { fired.push_back(std::any_cast<int>(data)); });

    const int doomed = AppTimerNotify::Add(0.2f, note, -1);
    // This request fires first, at 0.05 s, and changes the set of requests from inside Update: it
    // removes the one due at 0.2 s and adds twelve with the same callback. Each of the twelve must
    // be kept, although only their data differ.
    AppTimerNotify::Add(0.05f, Bind(owner, [&](const std::any&) {
                            AppTimerNotify::Delete(doomed);
                            for (int i = 0; i < 12; ++i) AppTimerNotify::Add(0, note, i);
                        }));

    // Two frames make 0.067 s, so the outer callback is due by now, but requests added during an
    // update wait for a later one, even with no delay.
    RunTimers(2);
    EXPECT_TRUE(fired.empty());
    RunTimers(10);
    // The newest request fires first. The -1 is absent although 12 frames, 0.4 s, go well past its
    // time.
    EXPECT_EQ(fired, (std::vector{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(AppTimerNotify::GetHandle(note), AppTimerNotify::NO_HANDLE);
}

TEST(Timer, StopsAtItsEndInBothDirections) {
    FrameLoop::Run(1);
    AppTimer timer;
    timer.Initialize(vqSpeedRate::eType::UI);
    timer.SetEndTime(1, 0.25f);

    // The argument counts frames: 21 of them make 0.7 s, short of 1 - 0.25 = 0.75, while 23 make
    // 0.767 s. The end is reported early, but the time itself runs on and stops at 1.
    timer.Execution(21);
    EXPECT_FALSE(timer.IsEnd());
    timer.Execution(2);
    EXPECT_TRUE(timer.IsEnd()) << "within the tolerance";
    timer.Execution(30);
    EXPECT_EQ(timer.GetTime(), 1);

    timer.SetCountType(false, -1);
    EXPECT_FALSE(timer.IsEnd());
    // Counting down starts from the 1 reached above, and 45 frames, 1.5 s, would overshoot, so the
    // time is held at 0.
    timer.Execution(45);
    EXPECT_EQ(timer.GetTime(), 0);
    EXPECT_TRUE(timer.IsEnd());
}

TEST(StopWatch, OnlyADeltaWatchFollowsTheTimeScale) {
    Clock::SetTimeScale(0.5f);
    AppStopWatch::Add("real", AppStopWatch::eTimeType::Real, 10);
    AppStopWatch::Add("delta", AppStopWatch::eTimeType::Delta, 10);
    // 30 frames are one real second, added to the start value of 10. At half scale the delta watch
    // gains only 0.5.
    RunTimers(30);
    EXPECT_NEAR(AppStopWatch::GetTime("real"), 11, 0.001);
    EXPECT_NEAR(AppStopWatch::GetTime("delta"), 10.5, 0.001);

    // The reset goes back to 0 and not to the start value of 10, as the reading of 1 a second
    // later shows.
    EXPECT_TRUE(AppStopWatch::ResetTime("real"));
    EXPECT_FALSE(AppStopWatch::ResetTime("other"));
    RunTimers(30);
    EXPECT_NEAR(AppStopWatch::GetTime("real"), 1, 0.001);
}
