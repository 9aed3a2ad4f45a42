#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "anim/seq3d/App3DAnimationComponent.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace vqAnimationEngine {

/// Named timelines that an asset carries: each starts 3D animations on several objects at authored offsets, as one
/// production. They play alone or together, skip on a tap, pause, scrub, and put their objects back as they were.
/// Only the asset's own bindings call it; nothing in the game schedules its `Execution`.
class App3DAnimatorComponent : public vqScriptBase {
public:
    /// The state of one object before a timeline first moved it.
    struct stRecord {
        Vector3 position;
        Vector3 scale;
        Vector3 angle;
        Color color; ///< Recorded as zero, never applied.
        int depth = 0;
        bool active = false;
        Ref<Sprite> sprite;
        std::optional<std::string> sprite_name;
    };

    /// Values per object, found by the object.
    template <class V>
    using ObjectMap = std::vector<std::pair<Ref<SceneObject>, V>>;

    /// One entry of a timeline: an animation of an object, from an offset.
    struct AnimationInfo {
        enum class eFlag { Start, IsPlayEnd };

        static void Describe(Fields<AnimationInfo>& fields);
        static AnimationInfo Clone(const AnimationInfo& source) { return source; }

        Ref<SceneObject> obj;
        float time = 0;
        std::string animation_name;
        vqFlag flag = vqFlag();
    };

    struct AnimationInfos {
        enum class eFlag { Loop, Skip, Pause, IsPlayEnd };

        static void Describe(Fields<AnimationInfos>& fields);

        std::vector<AnimationInfo> info;
        float play_time_rate = 1; ///< A value of 0 or less counts as 1.
        float timer = 0;
        std::optional<vqFlag> flag;
        ObjectMap<Ref<App3DAnimationComponent>> components;
        ObjectMap<stRecord> loop_objects;
    };

    static void Describe(Fields<App3DAnimatorComponent>& fields);

    // Lookups; an index of -1 is "none".

    int GetAnimatorIndex(std::string_view animator_name) const;
    std::string GetAnimatorName(int index) const;
    const std::vector<std::string>& GetAnimatorNames() const { return m_keys; }
    const std::vector<AnimationInfo>& GetAnimations(std::string_view animator_name) const;
    Ref<App3DAnimationComponent> GetAnimationComponent(int animator_index, int index) const;
    float GetAnimatorPlayTimeRate(std::string_view animator_name) const;
    float GetAnimatorPlayTimeRate(int animator_index) const;
    float GetDefaultAnimationLength(int animator_index, int index) const;
    float GetAnimationLength(int animator_index, int index) const;
    float GetAnimatorLength(std::string_view animator_name) const;
    std::vector<Ref<SceneObject>> GetAnimatonObjectList(std::string_view animator_name) const;
    std::vector<Ref<SceneObject>> GetAnimatonObjectList(std::string_view animator_name,
                                                        std::string_view animation_name) const;
    bool IsPlayEnd() const { return !m_playing; }
    bool IsPause() const;
    bool IsPause(std::string_view animator_name) const;
    bool IsRecord(std::string_view animator_name, Ref<SceneObject> obj) const;
    static bool IsTapUp();
    void SetSpeedType(vqSpeedRate::eType speed_rate) { m_speed_type = speed_rate; }

    // Playing; without `multi` the other timelines stop first.

    void Play(const std::string& animator_name, bool skip = false, bool multi = false);
    void MultiPlay(const std::string& animator_name, bool skip = false) { Play(animator_name, skip, true); }
    /// Puts the timeline's objects back as they were when it first played, then plays it.
    void RePlay(const std::string& animator_name, bool skip = false, bool multi = false);
    void MultiRePlay(const std::string& animator_name, bool skip = false) { RePlay(animator_name, skip, true); }

    void Execution();
    void Sampling(float time);
    void Skip();
    void Skip(int animator_index);
    void Pause() { SetPaused(true); }
    void ReStart() { SetPaused(false); }
    int TryAnimatorIndex(std::string_view animator_name);
    void RemovePlayEndAnimator();
    void RemoveAllAnimator();

    static stRecord GetRecordData(Ref<SceneObject> obj);
    void Record(const std::string& animator_name, Ref<SceneObject> obj);
    void Record(const std::string& animator_name, Ref<SceneObject> obj, const stRecord& record);
    void Revert(std::string_view animator_name, Ref<SceneObject> obj);
    static void Revert(const stRecord& record, Ref<SceneObject> obj);

protected:
    void OnDismantled() override;

private:
    AnimationInfos* Timeline(int index);
    const AnimationInfos* Timeline(int index) const;
    static std::shared_ptr<App3DAnimationSystem> SystemOf(const AnimationInfos& timeline, const AnimationInfo& entry);
    static vqFlag& FlagOf(AnimationInfos& timeline);
    float RateOf(const AnimationInfos& timeline) const;
    /// Plays the entry's animation at the timeline's rate, keeping the object's state first if the animation loops.
    void StartEntry(AnimationInfos& timeline, AnimationInfo& entry);
    void SetPaused(bool paused);

    std::vector<AnimationInfos> m_animators;
    std::vector<std::string> m_keys;
    std::optional<vqList<int>> m_play_animators;
    bool m_playing = false;
    bool m_exist_loop = false;
    vqSpeedRate::eType m_speed_type = vqSpeedRate::eType::Anything;
    std::optional<std::map<std::string, ObjectMap<stRecord>, std::less<>>> m_anmator_objects;
};

/// The camera rig of the battle: two transforms that its animator moves.
class CAM00 : public Component {
public:
    static void Describe(Fields<CAM00>& fields);

    Ref<Transform> GetCameraTrans() const { return m_camera_0; }
    Ref<Transform> GetCameraOpTrans() const { return m_camera_op_0; }
    /// From the state's start.
    void PlayAnim(std::string_view animName);

private:
    Ref<Transform> m_camera_0;
    Ref<Transform> m_camera_op_0;
};

} // namespace vqAnimationEngine
