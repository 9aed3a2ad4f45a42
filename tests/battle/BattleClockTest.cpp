#include <gtest/gtest.h>

#include "battle/core/AppBattleScore.h"
#include "battle/core/AppBattleTime.h"
#include "battle/flow/sections/AppBattleSectionNet.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "framework/flow/vqApplicationManager.h"
#include "framework/vqSpeedRate.h"
#include "net/realtime/AppNetContainer.h"

namespace {

using eId = AppBattleScore::eId;

constexpr int64_t TICKS = TimeSpan::TICKS_PER_SECOND;

/// Runs `frames` real frames, stepping the clock in each as the battle does.
void Step(AppBattleTime& clock, int frames) {
    vqApplicationManager::Instance();
    for (int i = 0; i < frames; ++i) {
        FrameLoop::Run(1);
        clock.Execution();
    }
}

TEST(AppBattleTime, RunsOnScaledFrameTimeOnlyWhileItIsStarted) {
    AppBattleTime clock(3);
    Step(clock, 30);
    EXPECT_EQ(clock.GetElapsedTime(), 0);

    clock.SetUpdate(true);
    Step(clock, 30);
    EXPECT_NEAR(clock.GetElapsedTime(), 1, 1e-4);

    // Slow motion slows the clock too.
    vqSpeedRate::SetRate(vqSpeedRate::eType::Anything, 0.5f);
    Step(clock, 30);
    vqSpeedRate::Initialize();
    EXPECT_NEAR(clock.GetElapsedTime(), 1.5f, 1e-4);
    EXPECT_EQ(clock.GetTimeMaxFrame(), 90);
    EXPECT_FALSE(clock.IsEnd());

    // 2.97 s is frame 89, and the limit has not come.
    vqSpeedRate::SetRate(vqSpeedRate::eType::Anything, 0.99f);
    Step(clock, 45);
    vqSpeedRate::Initialize();
    EXPECT_EQ(clock.GetTimeFrame(), 89);
    EXPECT_FALSE(clock.IsEnd());
    Step(clock, 1);
    EXPECT_TRUE(clock.IsEnd());
    EXPECT_LT(clock.GetTime(), 0);

    clock.Clear(10);
    EXPECT_TRUE(clock.IsUpdate());
    EXPECT_EQ(clock.GetTime(), 10);
    clock.Initialize(10);
    EXPECT_FALSE(clock.IsUpdate());
}

TEST(AppBattleTime, WithoutALimitIsAtItsEndAtOnce) {
    const AppBattleTime clock(0);
    EXPECT_TRUE(clock.IsEnd());
    EXPECT_EQ(AppBattleTime(AppBattleTime::DEFAULT_TIME_MAX).GetTimeMaxFrame(), 3600);
}

TEST(AppBattleTime, InANetworkedBattleFollowsTheServersClockBothWays) {
    AppNetContainer& net = AppNetContainer::GetInstance();
    const int64_t start = 638'000'000'000'000'000;
    net.SetSnapshotServerTime(start + 5 * TICKS);

    AppBattleTime clock(120, true);
    clock.SetStartServerTime(start);
    clock.SetUpdate(true);
    clock.Execution();
    const float first = clock.GetElapsedTime();
    EXPECT_NEAR(first, 5, 0.2);

    net.SetSnapshotServerTime(start + 2 * TICKS);
    clock.Execution();
    EXPECT_NEAR(clock.GetElapsedTime(), first - 3, 0.2);

    clock.SetUpdate(false);
    const float stopped = clock.GetElapsedTime();
    net.SetSnapshotServerTime(start + 60 * TICKS);
    clock.Execution();
    EXPECT_EQ(clock.GetElapsedTime(), stopped);
}

TEST(FightStart, ComesAsLongAfterTheAgreedStartOrItsHearingAsTheOpeningsStepsWhereTheGameWasHeldUpUpToFiveSeconds) {
    vqApplicationManager::Instance();
    AppBattleNetworkManager& network = AppBattleNetworkManager::GetInstance();
    constexpr int OPENING_FRAMES = 90;
    constexpr double NOT_LATE = -1;
    struct Case {
        const char* what;
        double came;       ///< Seconds before this game began its opening that the start time came.
        double heard;      ///< Seconds after the start time that this game heard it; below 0, before it came.
        double begins_ago; ///< When the fight begins, in seconds before the game goes into it.
    };
    const Case cases[] = {
        {"an opening played in its own time", 0, NOT_LATE, 0},
        {"held up 2 s", 2, NOT_LATE, 2},
        {"held up 4.5 s", 4.5, NOT_LATE, 4.5},
        {"held up longer than it may take back", 8, NOT_LATE, AppBattleSectionNet::HOLD_TAKEN_BACK_MOST_SECONDS},
        {"an opening whose steps came sooner than the agreed start's clock", -0.5, NOT_LATE, 0},
        // A start time already past when this game heard it takes nothing off the fight, whatever a host sends.
        {"a start time 3 s past when heard", 3, 3, 0},
        {"a start time 8 s past when heard", 8, 8, 0},
        {"a start time 1 s past when heard, and the game held up 2 s after", 3, 1, 2},
    };
    for (const Case& each : cases) {
        // The start time as the host agreed it came that long before this game saw it come and began its opening.
        const int64_t start = AppBattleSectionNet::GetNowTicks() - static_cast<int64_t>(each.came * TICKS);
        network.SetBattleStartTime(start, start + static_cast<int64_t>(each.heard * TICKS));
        AppBattleSectionNet::NoteOpeningBegun();
        FrameLoop::Run(OPENING_FRAMES);
        const int64_t now = AppBattleSectionNet::GetNowTicks();
        const double ago = static_cast<double>(now - AppBattleSectionNet::GetFightStartTicks()) / TICKS;
        EXPECT_NEAR(ago, each.begins_ago, 1e-3) << each.what;
    }
    // Without an agreed start, the fight begins as the game goes into it.
    network.SetBattleStartTime(-1);
    EXPECT_EQ(AppBattleSectionNet::GetFightStartTicks(), AppBattleSectionNet::GetNowTicks());
}

TEST(AppBattleScore, GivesEachEventsPointsTimesTheRateCutTowardZero) {
    AppBattleScore score;
    const std::pair<eId, int> table[] = {
        {eId::DAMAGE, 50},       {eId::ATK_N, 20},        {eId::ATK_N_AIR, 20},     {eId::ATK_BLOW, 20},
        {eId::ATK_BLOW_AIR, 20}, {eId::ATK_SP, 20},       {eId::ATK_SP_AIR, 20},    {eId::RING_OUT, 500},
        {eId::RING_OUT_H, 500},  {eId::RING_OUT_SP, 500}, {eId::RING_OUT_OWN, 100}, {eId::KIME_POSE, 100},
        {eId::REST_STOCK, 500},  {eId::_MAX, 0},
    };
    for (const auto [id, points] : table) {
        EXPECT_EQ(AppBattleScore::GetScoreBaset(id), points) << static_cast<int>(id);
        EXPECT_EQ(score.GetScore(id), points);
    }

    score.SetScoreRate(1.5f);
    EXPECT_EQ(score.GetScore(eId::ATK_N), 30);
    EXPECT_EQ(score.GetScore(eId::_MAX), 0);
    score.SetScoreRate(0.33f);
    EXPECT_EQ(score.GetScore(eId::DAMAGE), 16);
    score.SetScoreRate(-0.33f);
    EXPECT_EQ(score.GetScore(eId::DAMAGE), -16);
}

} // namespace
