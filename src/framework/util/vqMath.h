#pragma once

#include <cmath>

#include "base/Delegate.h"
#include "engine/math/Vector.h"

struct vqMath {
    /// Decay is summed in this many steps per second.
    static constexpr float RESOLUTION_TIME = 1000;

    /// The weight of a step, by its number.
    using GetTimeDecayProgressRate = Delegate<float(int)>;

    /// In degrees, and exact at 0, 90, 180 and 270.
    static float Sin(float angle);
    static float Cos(float angle);

    /// In radians.
    static float Sin(float amplitude, float cycle, float phase) { return std::sin(cycle + phase) * amplitude; }
    static float Cos(float amplitude, float cycle, float phase) { return std::cos(cycle + phase) * amplitude; }

    /// Adds a half and cuts towards zero, so -1.2 gives 0. Callers rely on that.
    static int RoundToInt(float value);

    /// The share of the way that a pull of that strength covers in `deltaTime`, which counts as a second at most.
    static float TimeDecay(float strength, float deltaTime, const GetTimeDecayProgressRate& prg = nullptr);

    template <class Value>
    static Value TimeDecayLerp(Value from, Value to, float strength, float deltaTime,
                               const GetTimeDecayProgressRate& prg = nullptr) {
        return Lerp(from, to, TimeDecay(strength, deltaTime, prg));
    }

    /// Slows `velocity` down, and gives the way covered meanwhile.
    template <class Value>
    static Value VelocityTimeDecay(Value& velocity, float strength, float deltaTime, float timeVelRate) {
        Value displacement{};
        for (int step = CountSteps(deltaTime); step > 0; --step) {
            displacement += velocity * timeVelRate;
            velocity *= 1 - strength * STEP_TIME;
        }
        return displacement;
    }

    static Vector3 BezierPosition(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
    static bool IsDecimal(float value) { return value - std::floor(value) > 0; }
    static float Pow(float f, float p) { return std::pow(f, p); }

private:
    static constexpr float STEP_TIME = 0.001f;

    static int CountSteps(float delta_time) { return RoundToInt(std::min(delta_time, 1.0f) * RESOLUTION_TIME); }
};
