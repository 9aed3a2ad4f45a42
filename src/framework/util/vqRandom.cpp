/*
 * Turns the engine's shared generator into bounded whole and fractional numbers. Every bounded
 * draw ends in one helper that excludes its upper end, and the inclusive variants add one to that
 * end.
 */
#include "framework/util/vqRandom.h"

#include <cstdint>
#include <limits>

#include "base/Random.h"

namespace vqRandom {
namespace {

constexpr float MILLIONTHS = 1'000'000;

/// In 64 bits, since the width of a range of ints need not fit one.
int64_t Draw(int64_t min, int64_t end) {
    return min >= end ? min : min + vqEngineGenerator::Next() % (end - min);
}

float DrawMillionths(float min, float max, bool with_max) {
    // Written as a negation so that a NaN bound also ends here, before the conversion to integers.
    if (!(max > min)) return min;
    return float(Draw(int64_t(min * MILLIONTHS), int64_t(max * MILLIONTHS) + with_max)) / MILLIONTHS;
}

} // namespace

void vqEngineGenerator::Initialize(int seed) {
    // Replaces the shared generator itself, so other code that draws from it is reseeded too.
    Random::Shared() = Random(seed);
}

int vqEngineGenerator::Next() {
    return Random::Shared().Range(0, std::numeric_limits<int>::max());
}

int vqEngineGenerator::Next(int min, int max) {
    return static_cast<int>(Draw(min, max));
}

int vqEngineGenerator::Range(int min, int max) {
    // Widened before the one is added, since the largest int would overflow. For 1 to 6, a raw
    // draw of 20 gives 1 + 20 % 6 = 3.
    return static_cast<int>(Draw(min, int64_t{max} + 1));
}

float vqEngineGenerator::Next(float min, float max) {
    return DrawMillionths(min, max, false);
}

float vqEngineGenerator::Range(float min, float max) {
    return DrawMillionths(min, max, true);
}

} // namespace vqRandom
