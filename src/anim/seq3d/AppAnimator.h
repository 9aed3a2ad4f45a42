#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "framework/vqBase.h"
#include "framework/vqSpeedRate.h"

namespace vqEngine {

namespace detail {

/// A clip in the mixer's graph, with the time that the wrapper drives.
struct AnimatorClipNode {
    Ref<Clip> clip;
    double time = 0;
    float speed = 1;
};

/// The mixer's two inputs and their weights.
struct AnimatorGraph {
    std::array<std::shared_ptr<AnimatorClipNode>, 2> inputs;
    std::array<float, 2> weights{};
    bool playing = false;
};

} // namespace detail

/// Plays clips on a model's animator by state name, without the animator's own states: a two-input mixer whose first
/// input is the playing clip and whose second is the one it fades from. The wrapper drives the clip times itself, once
/// per frame, so that speed, pausing and sampling are the program's.
class AppAnimator : public vqBase {
public:
    // Callers name layers; there is one mixer for everything, so they change nothing.
    static constexpr int ANIM_LAYER_BASE = 0;
    static constexpr int ANIM_LAYER_FACE = 1;
    static constexpr int ANIM_LAYER_BLEND = 2;
    static constexpr int ANIM_LAYER_BLEND2 = 3;
    static constexpr int ANIM_MIXER_SLOT1 = 0; ///< The playing clip.
    static constexpr int ANIM_MIXER_SLOT2 = 1; ///< The clip being faded out.

    /// Builds the mixer on the animator.
    void SetAnimation(Ref<Animator> animator);

    /// A key that is empty or taken, or a null clip, changes nothing.
    void AddAnimationClip(const std::string& key, Ref<Clip> clip);
    void RemoveAnimationClip(const std::string& key);
    void RemoveAnimationAllFromLayer(int layer);
    bool IsExistKeyClip(std::string_view key) const;
    /// A null clip removes the state.
    void ReplaceAnimationFromKey(const std::string& state, Ref<Clip> clip);
    Ref<Clip> GetAnimation(std::string_view state) const;

    void Play(const std::string& name, float fade_time, float fixed_time);
    void PlayCrossFade(const std::string& name, float fade_time) { Playable(name, fade_time, 0, 0, true); }
    void PlayCrossFade(const std::string& name, float fade_time, bool force) { Playable(name, fade_time, 0, 0, force); }
    bool CrossFadeInFixedTime(const std::string& name, float fade_time, int layer, float fixed_time, bool force);
    /// Connects the state's clip at the fixed time and fades it in over whole frames. False when it cannot, or when
    /// it plays already and `force` is off.
    bool Playable(const std::string& name, float fade_time, int layer, float fixed_time, bool force);

    virtual void Execution(float delta_time);
    /// Like a frame, but the clip's time is set.
    virtual void Sampling(float time);

    vqSpeedRate::eType GetSpeedType() const { return m_speed_type; }
    void SetSpeedType(vqSpeedRate::eType kind) { m_speed_type = kind; }
    float GetSpeedRate() const;
    /// Ignored while no state with a clip plays.
    void SetSpeedRate(float rate);
    virtual void SetAnimationData();
    void SetAnimationCullingMode(Animator::CullingMode mode);

    virtual bool IsPlayEnd() const;
    /// Whether the clip has run a second, whatever its length.
    virtual bool IsLooping() const;
    float GetNormalizedTime(int layer) const;
    float GetTimeLength(int layer) const;
    float GetTimeCurrent(int layer) const;
    /// 1 while a state is current.
    float GetLength() const { return m_animation_name.empty() ? 0.0f : 1.0f; }
    void SetTime(float /*time*/) {}
    void SetPlayEnd() {}

    const std::string& GetPlayName() const { return m_animation_name; }
    const std::string& GetCurrentAnimationName() const { return m_animation_name; }
    /// Without a name: whether any state is current.
    bool HasCurrentAnim(std::optional<std::string_view> name) const;

    /// The last pose stays.
    void DeletePlay() { m_animation_name.clear(); }
    void Restart();
    void Pause();
    void Stop();
    void Reset();
    /// Shows the pose at once.
    virtual void ResetAnimator();

    void Dispose() override;

protected:
    using ClipNode = detail::AnimatorClipNode;

    /// The clip node of the current state, when it is still there.
    ClipNode* CurrentNode() const;
    bool HasCurrentClip() const { return CurrentNode() != nullptr; }
    Ref<Animator> GetAnimator() const { return m_animator; }

private:
    using stGraph = detail::AnimatorGraph;

    bool IsGraphValid() const { return m_graph.has_value() && m_animator; }
    std::shared_ptr<ClipNode> FindNode(std::string_view key) const;
    void StepWeight();
    /// Hands the mixer to the engine's animator, which poses the model from it.
    void Show() const;

    Ref<Animator> m_animator;
    std::string m_animation_name;
    float m_speed_rate = 1;
    vqSpeedRate::eType m_speed_type = vqSpeedRate::eType::Anything;
    std::optional<stGraph> m_graph;
    std::optional<std::map<std::string, std::shared_ptr<ClipNode>, std::less<>>> m_clipplayable;
    float m_WeightSpeed = 1;
};

} // namespace vqEngine
