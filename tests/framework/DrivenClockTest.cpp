/*
 * Checks how the game's clocks move when each frame takes longer than the step it stands for. The
 * fixture sleeps before each frame, and a test measures real, UTC and game time over the same six
 * frames. A flag behind the driver's connection probe decides whether real time counts frames or
 * follows the wall clock; game time counts frames either way.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "drive/Driver.h"
#include "engine/Clock.h"
#include "framework/flow/vqApplicationManager.h"

namespace {

/// Frames that each take four steps of the wall clock, as on a machine that runs far more games than it has cores.
class SlowFrames : public testing::Test {
protected:
    static constexpr int FRAMES = 6;
    static constexpr auto FRAME = std::chrono::microseconds(4'000'000 / Clock::STEPS_PER_SECOND);
    // What six frames are worth in game time; the sleeps make them last about four times as long.
    static constexpr double FRAMES_SECONDS = double(FRAMES) / Clock::STEPS_PER_SECOND;

    SlowFrames() {
        vqApplicationManager::Instance();
        // The probe reads the flag each time it is called, so a test can enter the rooms after the
        // fixture is set up.
        driver.probe.is_connected = [this] { return in_rooms; };
        driver.before_each_frame = [] { std::this_thread::sleep_for(FRAME); };
        // One frame runs before any clock is read, so that the cost of starting up stays out of
        // the measurement.
        driver.Frames(1);
    }

    struct Passed {
        double real;
        double utc;
        double game;
    };

    /// How far each clock of the game went over the frames.
    Passed Play() {
        // The precise clocks are read as doubles, because the tests allow differences of only a
        // billionth of a second.
        const double real = Clock::GetPreciseRealTime();
        const DateTime utc = Clock::GetUtcNow();
        const double game = Clock::GetPreciseTime();
        driver.Frames(FRAMES);
        return {Clock::GetPreciseRealTime() - real, (Clock::GetUtcNow() - utc).TotalSeconds(),
                Clock::GetPreciseTime() - game};
    }

    Driver driver;
    bool in_rooms = false;
};

TEST_F(SlowFrames, OutsideTheRoomsRealTimeIsAStepAFrameSoThatARunIsTheSameAtAnySpeed) {
    const Passed passed = Play();
    EXPECT_NEAR(passed.real, FRAMES_SECONDS, 1e-9);
    EXPECT_NEAR(passed.utc, FRAMES_SECONDS, 1e-6);
    EXPECT_NEAR(passed.game, FRAMES_SECONDS, 1e-9);
    EXPECT_EQ(driver.GetSecondsCaughtUp(), 0);
}

TEST_F(SlowFrames, InTheRoomsRealTimeCatchesUpWithTheWallClockWhileGameTimeStillCountsFrames) {
    in_rooms = true;
    // Taken just outside the measured span, so the wall time also covers the reading of the
    // clocks; the tolerance below allows for that.
    const auto wall_start = std::chrono::steady_clock::now();
    const Passed passed = Play();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    EXPECT_GE(passed.real, 4 * FRAMES_SECONDS);
    EXPECT_NEAR(passed.real, wall, 0.05) << "as the rooms' own clocks run";
    // UTC has to catch up by the same amount as real time, or the two would drift apart.
    EXPECT_NEAR(passed.utc, passed.real, 1e-6);
    EXPECT_NEAR(passed.game, FRAMES_SECONDS, 1e-9) << "a fight still steps its frames";
    EXPECT_EQ(driver.GetSecondsAhead(), 0) << "frames that lost time gained none";
}

} // namespace
