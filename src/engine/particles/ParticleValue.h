#pragma once

#include "engine/math/Curve.h"

class FieldReader;
class Json;

/// A number of a particle system: fixed or following a curve, and the same for all particles or between two bounds.
/// In content it is `2`, `[1, 3]`, `{curve: keys}` or `{curve: keys, curve_min: keys}`.
struct ParticleValue {
    enum class Mode { Constant, Curve, TwoCurves, TwoConstants };

    ParticleValue(float value = 0) : constant(value) {}

    void Read(const Json& json, FieldReader& reader);

    /// `time` runs from 0 to 1; `chance`, likewise, chooses between the bounds.
    float Evaluate(float time, float chance) const;

    Mode mode = Mode::Constant;
    float constant = 0; ///< The upper one of two.
    float constant_min = 0;
    Curve curve;
    Curve curve_min;
};
