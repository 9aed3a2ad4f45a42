/*
 * Reads a table of animation states stored as parallel arrays, where one index picks the clip,
 * commands and marks of a state. Names are first turned into an index, and the getters go through
 * one bounds-checked read, so a failed lookup ends in a fallback value. The play-speed functions
 * add up small steps to convert between animation time and real time.
 */
#include "anim/seq3d/App3DAnimationListScriptable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/scene/Fields.h"

using vqAnimationEngine::App3DAnimationListScriptable;

REGISTER_TYPE(App3DAnimationListScriptable);

namespace {

// Accepts a missing array, the -1 of a failed GetIndex and an index past the end of a shorter
// array; each gives the fallback.
template <class T>
T EntryOr(const Array<T>& array, int index, T fallback) {
    return array && index >= 0 && index < array.Length() ? array[index] : fallback;
}

} // namespace

void App3DAnimationListScriptable::Describe(Fields<App3DAnimationListScriptable>& fields) {
    fields.Add("STATE", &App3DAnimationListScriptable::STATE);
    fields.Add("LOOPS", &App3DAnimationListScriptable::LOOPS);
    fields.Add("BONERELATIONS", &App3DAnimationListScriptable::BONERELATIONS);
    fields.Add("ANIMATIONS", &App3DAnimationListScriptable::ANIMATIONS);
    fields.Add("SEQUENCES", &App3DAnimationListScriptable::SEQUENCES);
    fields.Add("HIT_COUNT", &App3DAnimationListScriptable::HIT_COUNT);
    fields.Add("ATKLIST_CMN", &App3DAnimationListScriptable::ATKLIST_CMN);
    fields.Add("ATKLIST_CHAR", &App3DAnimationListScriptable::ATKLIST_CHAR);
    fields.Add("PLAY_SPEED", &App3DAnimationListScriptable::PLAY_SPEED);
}

Ref<Clip> App3DAnimationListScriptable::GetClip(int index) const {
    return EntryOr(ANIMATIONS, index, Ref<Clip>());
}

Ref<App3DAnimationSequenceScriptable> App3DAnimationListScriptable::GetSequenceAsset(int index) const {
    return EntryOr(SEQUENCES, index, Ref<App3DAnimationSequenceScriptable>());
}

// The pointer is borrowed: the temporary shared_ptr ends here, and the entry in PLAY_SPEED keeps
// the table alive. Don't hold it beyond a change to that array.
const App3DAnimationSequencePlaySpeed* App3DAnimationListScriptable::GetPlaySpeed(int index) const {
    return EntryOr(PLAY_SPEED, index, std::shared_ptr<App3DAnimationSequencePlaySpeed>()).get();
}

bool App3DAnimationListScriptable::GetLoop(int index) const {
    return EntryOr(LOOPS, index, false);
}

bool App3DAnimationListScriptable::GetBoneRelation(int index) const {
    return EntryOr(BONERELATIONS, index, false);
}

int App3DAnimationListScriptable::GetHitCount(int index) const {
    return EntryOr(HIT_COUNT, index, 0);
}

// Two full passes, so that a state name wins over a clip name wherever it stands. If state 0 plays
// a clip called "run" and state 3 is itself called "run", the answer is 3.
int App3DAnimationListScriptable::GetIndex(std::string_view name) const {
    for (int i = 0; i < GetStateCount(); ++i) {
        if (STATE[i] == name) return i;
    }
    for (int i = 0; i < GetStateCount(); ++i) {
        if (const Ref<Clip> clip = GetClip(i); clip && clip->GetName() == name) return i;
    }
    return -1;
}

int App3DAnimationListScriptable::GetIndex(std::string_view anim_name, std::string_view state_name) const {
    for (int i = 0; i < GetStateCount(); ++i) {
        const Ref<Clip> clip = GetClip(i);
        if (STATE[i] == state_name && clip && clip->GetName() == anim_name) return i;
    }
    return -1;
}

float App3DAnimationListScriptable::GetLength(std::string_view name) const {
    const int index = GetIndex(name);
    return index < 0 ? 0.0f : GetLength(index);
}

// With a clip of 1.2 s and commands lasting 1.5 s the result is 1.5, so late commands still fall
// within the length.
float App3DAnimationListScriptable::GetLength(int index) const {
    const Ref<Clip> clip = GetClip(index);
    const Ref<App3DAnimationSequenceScriptable> sequence = GetSequenceAsset(index);
    if (!clip && !sequence) return 0;
    if (!clip) return sequence->GetLength();
    if (!sequence) return clip->length;
    return std::max(clip->length, sequence->GetLength());
}

float App3DAnimationListScriptable::GetPlaySpeedRealTime(int index, float time) const {
    const App3DAnimationSequencePlaySpeed* table = GetPlaySpeed(index);
    if (index < 0 || !ANIMATIONS || !PLAY_SPEED || !GetClip(index) || table == nullptr) return 0;
    if (time < 0) time = GetLength(index);
    // An infinite time would keep the loop below from ending.
    if (!std::isfinite(time)) return 0;
    // Counted in whole steps, so that a long time cannot stall on rounding.
    float real = 0;
    for (int64_t step = 0; float(step) * PLAY_SPEED_STEP <= time; ++step) {
        const float tau = float(step) * PLAY_SPEED_STEP;
        // Each slice of animation time is divided by the rate at its start, and the last slice is
        // cut to what is left. At a steady rate of 2, a time of 0.012 gives (0.005 + 0.005 +
        // 0.002) / 2 = 0.006 s.
        real += std::min(time - tau, PLAY_SPEED_STEP) / table->GetSpeedRate(tau);
    }
    return real;
}

float App3DAnimationListScriptable::GetPlaySpeedAnimationTime(int index, float real_time) const {
    const App3DAnimationSequencePlaySpeed* table = GetPlaySpeed(index);
    if (index < 0 || !ANIMATIONS || !PLAY_SPEED || !GetClip(index) || table == nullptr) return 0;
    if (!std::isfinite(real_time)) return 0;
    float tau = 0;
    float elapsed = 0;
    // Runs the other way: slices of real time are multiplied by the rate at the animation time
    // reached so far. At a steady rate of 2, 0.012 s of real time gives 0.024. A negative real
    // time skips the loop and gives 0.
    while (real_time > elapsed) {
        const float step = std::min(real_time - elapsed, PLAY_SPEED_STEP);
        // Once elapsed is so large that adding a step no longer changes the float, the loop would
        // never end, so it stops there.
        if (step <= 0 || elapsed + step == elapsed) break;
        tau += step * table->GetSpeedRate(tau);
        elapsed += step;
    }
    return tau;
}
