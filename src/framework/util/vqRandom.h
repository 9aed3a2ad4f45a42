#pragma once

namespace vqRandom {

/// Draws from the engine's generator. `Next` leaves its upper bound out and `Range` takes it in; an empty range gives
/// its lower bound. Floats come in whole millionths.
class vqEngineGenerator {
public:
    static void Initialize(int seed);

    /// From 0 up to, not including, the largest int.
    static int Next();

    static int Next(int bet) { return Next(0, bet); }
    static int Next(int min, int max);
    static int Range(int min, int max);

    static float Next(float bet) { return Next(0.0f, bet); }
    static float Next(float min, float max);
    static float Range(float min, float max);
};

} // namespace vqRandom
