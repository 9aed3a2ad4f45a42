#pragma once

#include <cstdint>

/// A seeded generator (SplitMix64). It draws its ranges itself, so one seed gives the same numbers everywhere.
class Random {
public:
    /// The game's generator, which the program seeds. It ends with the game, so a game started after it in the same
    /// process draws what the first one drew.
    static Random& Shared();

    constexpr explicit Random(uint64_t seed = 0) : m_state(seed) {}

    uint32_t Next();

    /// From `min` up to but not including `max`; `min` if there is no such number.
    int Range(int min, int max);

    /// From `min` to `max`, both included.
    float Range(float min, float max);

private:
    uint64_t m_state;
};
