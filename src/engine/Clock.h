#pragma once

#include <memory>

#include "base/DateTime.h"

/// Where real time comes from. Any thread may ask.
class TimeSource {
public:
    virtual ~TimeSource() = default;

    virtual double GetSecondsSinceStart() const = 0;
    virtual DateTime GetUtcNow() const = 0;
};

/// The machine's own clocks.
std::unique_ptr<TimeSource> MakeWallClock();

/// Real time that passes only with the frames, from `start` on, so that a run is the same at any speed.
std::unique_ptr<TimeSource> MakeSteppedClock(DateTime start);

/// The game's clocks, in seconds. Game time advances by one fixed step per frame, times the time scale.
namespace Clock {

constexpr int STEPS_PER_SECOND = 30;
constexpr float STEP = 1.0f / STEPS_PER_SECOND;

/// Waits are given as floats, so 0.1 s is a hair more than three steps. This much early still counts as on time.
constexpr double TOLERANCE = 1e-5;

float GetDeltaTime();
float GetTime();
double GetPreciseTime();
bool HasReached(double game_time);

float GetUnscaledDeltaTime();
float GetUnscaledTime();

float GetTimeScale();
void SetTimeScale(float scale);

/// 0 before the first frame.
int GetFrameCount();

float GetRealTime();
double GetPreciseRealTime();
DateTime GetUtcNow();

/// Until a program sets one, before it starts other threads, real time is stepped from the moment of its start.
void SetTimeSource(std::unique_ptr<TimeSource> source);

/// Begins the next frame. Only the frame loop calls it.
void Advance();

} // namespace Clock
