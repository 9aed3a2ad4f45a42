/*
 * Answers how fast a state plays at a given time, from a table of time windows. A lookup by time
 * first becomes an index through GetSpeedParamIndex, and the index readers then turn a miss into
 * their fallback. Edits store their result back in the same table, so an index is good only until
 * the next edit.
 */
#include "anim/seq3d/App3DAnimationSequencePlaySpeed.h"

#include <utility>

#include "engine/scene/Fields.h"
#include "framework/util/vqUtillity.h"

void App3DAnimationSequencePlaySpeed::stParam::Describe(Fields<stParam>& fields) {
    fields.Add("rate", &stParam::rate);
    fields.Add("start", &stParam::start);
    fields.Add("end", &stParam::end);
}

void App3DAnimationSequencePlaySpeed::Describe(Fields<App3DAnimationSequencePlaySpeed>& fields) {
    fields.Add("speed", &App3DAnimationSequencePlaySpeed::speed);
}

// The windows are tried in array order with both ends included. With windows 0 to 1 and 1 to 2,
// time 1 gives index 0. A miss gives -1, which IsExistParam rejects.
int App3DAnimationSequencePlaySpeed::GetSpeedParamIndex(float time) const {
    for (int i = 0; i < GetLength(); ++i) {
        if (speed[i].start <= time && time <= speed[i].end) return i;
    }
    return -1;
}

float App3DAnimationSequencePlaySpeed::GetSpeedRate(float time) const {
    return GetSpeedRateAt(GetSpeedParamIndex(time));
}

bool App3DAnimationSequencePlaySpeed::GetSpeedParam(float time, stParam& param) const {
    return GetSpeedParamAt(GetSpeedParamIndex(time), param);
}

float App3DAnimationSequencePlaySpeed::GetSpeedRateAt(int index) const {
    return IsExistParam(index) ? speed[index].rate : 1.0f;
}

float App3DAnimationSequencePlaySpeed::GetStartTime(int index) const {
    return IsExistParam(index) ? speed[index].start : 0.0f;
}

float App3DAnimationSequencePlaySpeed::GetEndTime(int index) const {
    return IsExistParam(index) ? speed[index].end : 0.0f;
}

// Measured in the state's time, not divided by the rate: 0.5 to 2 gives 1.5 even at rate 3.
float App3DAnimationSequencePlaySpeed::GetTimeLength(int index) const {
    return IsExistParam(index) ? speed[index].end - speed[index].start : 0.0f;
}

// On false, param keeps what the caller had in it.
bool App3DAnimationSequencePlaySpeed::GetSpeedParamAt(int index, stParam& param) const {
    if (!IsExistParam(index)) return false;
    param = speed[index];
    return true;
}

bool App3DAnimationSequencePlaySpeed::IsExistParam(int index) const {
    return index >= 0 && index < GetLength();
}

// The array is null after Clear; counting that as 0 spares the other methods a null check.
int App3DAnimationSequencePlaySpeed::GetLength() const {
    return speed ? speed.Length() : 0;
}

int App3DAnimationSequencePlaySpeed::Add(float rate, float start, float end) {
    speed = vqUtillity::ArrayMerge(speed, Array<stParam>{{.rate = rate, .start = start, .end = end}});
    return speed.Length() - 1;
}

void App3DAnimationSequencePlaySpeed::SetSpeedParam(int index, const stParam& param) {
    if (IsExistParam(index)) speed[index] = param;
}

void App3DAnimationSequencePlaySpeed::Del(int index) {
    if (IsExistParam(index)) speed = vqUtillity::Delete(index, speed);
}

void App3DAnimationSequencePlaySpeed::Sort() {
    // One pass from the end, as the editor has always sorted.
    for (int i = GetLength() - 1; i > 0; --i) {
        if (speed[i].start > speed[i - 1].start) std::swap(speed[i], speed[i - 1]);
    }
}
