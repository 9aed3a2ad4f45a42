#pragma once

#include "base/Array.h"

template <class T>
class Fields;

/// Stretches windows of one animation state's time: inside a window the state plays at its rate, outside at 1.
class App3DAnimationSequencePlaySpeed {
public:
    struct stParam {
        static void Describe(Fields<stParam>& fields);

        float rate = 1;
        float start = 0; ///< Both ends of the window belong to it.
        float end = 0;
    };

    static constexpr stParam DefaultParam{.rate = 1, .start = 0, .end = 0};

    static void Describe(Fields<App3DAnimationSequencePlaySpeed>& fields);

    /// The first window that holds the time decides.
    float GetSpeedRate(float time) const;
    int GetSpeedParamIndex(float time) const;
    bool GetSpeedParam(float time, stParam& param) const;

    // Each answers its fallback (rate 1, time 0) for an index outside the windows.
    float GetSpeedRateAt(int index) const;
    float GetStartTime(int index) const;
    float GetEndTime(int index) const;
    float GetTimeLength(int index) const;
    bool GetSpeedParamAt(int index, stParam& param) const;
    bool IsExistParam(int index) const;
    int GetLength() const;

    // For the asset's authors.
    int Add(float rate, float start, float end);
    void SetSpeedParam(int index, const stParam& param);
    void Del(int index);
    void Clear() { speed = nullptr; }
    /// Latest start first.
    void Sort();

    Array<stParam> speed;
};
