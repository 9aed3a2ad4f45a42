#include "framework/util/vqMath.h"

float vqMath::Sin(float angle) {
    if (angle == 0 || angle == 180) return 0;
    if (angle == 90 || angle == 270) return angle == 90 ? 1 : -1;
    return std::sin(angle * DEG_TO_RAD);
}

float vqMath::Cos(float angle) {
    if (angle == 90 || angle == 270) return 0;
    if (angle == 0 || angle == 180) return angle == 0 ? 1 : -1;
    return std::cos(angle * DEG_TO_RAD);
}

int vqMath::RoundToInt(float value) {
    // The largest float that is still an int.
    constexpr float LIMIT = 2147483520.0f;
    return std::isnan(value) ? 0 : static_cast<int>(Clamp(value + 0.5f, -LIMIT, LIMIT));
}

float vqMath::TimeDecay(float strength, float deltaTime, const GetTimeDecayProgressRate& prg) {
    // Without a weight of the caller's, a step counts for less and less until a second has passed.
    const auto fading = [](int step) { return std::sin(float(step) * (PI / 2 / RESOLUTION_TIME) + PI / 2); };

    float sum = 0;
    for (int step = 0; step < CountSteps(deltaTime); ++step)
        sum += strength * STEP_TIME * (prg ? prg(step) : fading(step));
    return sum;
}

Vector3 vqMath::BezierPosition(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    t = Clamp01(t);
    const float rest = 1 - t;
    return p0 * (rest * rest * rest) + p1 * (3 * t * rest * rest) + p2 * (3 * t * t * rest) + p3 * (t * t * t);
}
