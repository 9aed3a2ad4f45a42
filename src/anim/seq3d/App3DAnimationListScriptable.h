#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "anim/seq3d/App3DAnimationSequencePlaySpeed.h"
#include "anim/seq3d/App3DAnimationSequenceScriptable.h"
#include "engine/animation/Clip.h"

namespace vqAnimationEngine {

/// The animation states of a model, or the common ones of all fighters: parallel arrays by state index. The arrays
/// after `STATE` may be shorter; a missing entry reads as false, 0 or nothing.
class App3DAnimationListScriptable : public vqScriptableBase {
public:
    static void Describe(Fields<App3DAnimationListScriptable>& fields);

    /// By state name, else by clip name; -1 when neither.
    int GetIndex(std::string_view name) const;
    /// The state of that name that plays the clip of that name.
    int GetIndex(std::string_view anim_name, std::string_view state_name) const;

    /// Seconds: the longer of the clip and the commands; 0 for neither.
    float GetLength(std::string_view name) const;
    float GetLength(int index) const;

    /// Between animation time and real time under the state's play-speed table, in steps of 5 ms; 0 without a clip or
    /// a table. A negative animation time stands for the state's length.
    float GetPlaySpeedRealTime(int index, float time) const;
    float GetPlaySpeedAnimationTime(int index, float real_time) const;

    Ref<Clip> GetClip(int index) const;
    Ref<App3DAnimationSequenceScriptable> GetSequenceAsset(int index) const;
    const App3DAnimationSequencePlaySpeed* GetPlaySpeed(int index) const;
    bool GetLoop(int index) const;
    bool GetBoneRelation(int index) const;
    int GetHitCount(int index) const;
    int GetStateCount() const { return STATE ? STATE.Length() : 0; }

    Array<std::string> STATE;
    Array<bool> LOOPS;
    Array<bool> BONERELATIONS;
    Array<Ref<Clip>> ANIMATIONS;
    Array<Ref<App3DAnimationSequenceScriptable>> SEQUENCES;
    Array<int> HIT_COUNT;
    Ref<vqScriptableBase> ATKLIST_CMN;  ///< The attack types that all fighters share, read by the fighter.
    Ref<vqScriptableBase> ATKLIST_CHAR; ///< The character's own attack types.
    Array<std::shared_ptr<App3DAnimationSequencePlaySpeed>> PLAY_SPEED;

private:
    static constexpr float PLAY_SPEED_STEP = 0.005f;
};

} // namespace vqAnimationEngine
