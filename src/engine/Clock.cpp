/*
 * Keeps the game's time and hands out real time. `Advance` moves the frame count and the scaled
 * game time together, while the real-time calls go to one replaceable `TimeSource`. The stepped
 * source reads that same frame count, so its real time stands still between two calls of
 * `Advance`.
 */
#include "engine/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace {

class WallClock final : public TimeSource {
public:
    double GetSecondsSinceStart() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }
    DateTime GetUtcNow() const override { return DateTime::SystemUtcNow(); }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

class SteppedClock final : public TimeSource {
public:
    explicit SteppedClock(DateTime start) : m_start(start) {}

    double GetSecondsSinceStart() const override { return double(Clock::GetFrameCount()) / Clock::STEPS_PER_SECOND; }
    DateTime GetUtcNow() const override {
        // Worked out from the frame number and not summed, so rounding can't pile up: frame 30 is
        // exactly one second after the start.
        return m_start + TimeSpan(Clock::GetFrameCount() * TimeSpan::TICKS_PER_SECOND / Clock::STEPS_PER_SECOND);
    }

private:
    DateTime m_start;
};

// Atomic because the stepped source reads it, and a source may be asked from any thread; the game
// time beside it has no such protection.
std::atomic<int> g_frame_count = 0;
double g_time = 0;
float g_delta_time = Clock::STEP;
float g_time_scale = 1;
std::unique_ptr<TimeSource> g_source = MakeSteppedClock(DateTime::SystemUtcNow());

} // namespace

std::unique_ptr<TimeSource> MakeWallClock() {
    return std::make_unique<WallClock>();
}

std::unique_ptr<TimeSource> MakeSteppedClock(DateTime start) {
    return std::make_unique<SteppedClock>(start);
}

namespace Clock {

float GetDeltaTime() {
    return g_delta_time;
}

float GetTime() {
    return static_cast<float>(g_time);
}

double GetPreciseTime() {
    return g_time;
}

bool HasReached(double game_time) {
    return g_time + TOLERANCE >= game_time;
}

float GetUnscaledDeltaTime() {
    return STEP;
}

float GetUnscaledTime() {
    return static_cast<float>(double(g_frame_count) / STEPS_PER_SECOND);
}

float GetTimeScale() {
    return g_time_scale;
}

void SetTimeScale(float scale) {
    // A negative scale becomes 0, so game time can stand still but not run back. `GetDeltaTime`
    // keeps the old scale until the next `Advance`.
    g_time_scale = std::max(scale, 0.0f);
}

int GetFrameCount() {
    return g_frame_count;
}

float GetRealTime() {
    return static_cast<float>(GetPreciseRealTime());
}

double GetPreciseRealTime() {
    return g_source->GetSecondsSinceStart();
}

DateTime GetUtcNow() {
    return g_source->GetUtcNow();
}

void SetTimeSource(std::unique_ptr<TimeSource> source) {
    g_source = std::move(source);
}

void Advance() {
    ++g_frame_count;
    g_delta_time = STEP * g_time_scale;
    // Adds in double instead of summing the rounded float step. At scale 0.5 a frame adds 1/60 s.
    g_time += double(g_time_scale) / STEPS_PER_SECOND;
}

} // namespace Clock
