/*
 * Draws reproducible numbers; the state moves only in `Next`, once for each draw.
 */
#include "base/Random.h"

#include "base/Singleton.h"

Random& Random::Shared() {
    return Singleton<Random>::Get();
}

uint32_t Random::Next() {
    uint64_t bits = m_state += 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return static_cast<uint32_t>((bits ^ bits >> 31) >> 32);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // 64 bits, since `max - min` may overflow an int.
    const auto span = static_cast<uint64_t>(int64_t{max} - min);
    // Scales instead of using a remainder: for 1 to 7, a draw of 0x80000000 gives 1 + 3 = 4.
    return static_cast<int>(min + static_cast<int64_t>(Next() * span >> 32));
}

float Random::Range(float min, float max) {
    constexpr uint32_t STEPS = 0xffffff; // As many as a float tells apart.
    const float t = static_cast<float>(Next() & STEPS) / STEPS;
    return min * (1 - t) + max * t;
}
