/*
 * Reads a value in one of its four written forms, which sets the mode that Evaluate then goes by.
 */
#include "engine/particles/ParticleValue.h"

#include "engine/scene/Fields.h"

void ParticleValue::Read(const Json& json, FieldReader& reader) {
    *this = {};
    // `curve_min` counts only beside `curve`. A plain number leaves the mode at Constant, as the
    // reset above has set it.
    if (const Json* keys = json.Find("curve")) {
        const Json* lower_keys = json.Find("curve_min");
        mode = lower_keys ? Mode::TwoCurves : Mode::Curve;
        FIELD_TYPE<Curve>.Read(&curve, *keys, reader);
        if (lower_keys) FIELD_TYPE<Curve>.Read(&curve_min, *lower_keys, reader);
    } else if (json.Items().size() == 2) {
        mode = Mode::TwoConstants;
        FIELD_TYPE<float>.Read(&constant_min, json.Items()[0], reader);
        FIELD_TYPE<float>.Read(&constant, json.Items()[1], reader);
    } else {
        FIELD_TYPE<float>.Read(&constant, json, reader);
    }
}

// For `[1, 3]` a chance of 0.25 gives 1.5. Constant and Curve ignore `chance`.
float ParticleValue::Evaluate(float time, float chance) const {
    switch (mode) {
        case Mode::Constant: break;
        case Mode::Curve: return curve.Evaluate(time);
        case Mode::TwoCurves: return Lerp(curve_min.Evaluate(time), curve.Evaluate(time), chance);
        case Mode::TwoConstants: return Lerp(constant_min, constant, chance);
    }
    return constant;
}
