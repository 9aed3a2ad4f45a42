#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "anim/seq3d/App3DAnimation.h"
#include "anim/seq3d/App3DAnimationListScriptable.h"
#include "anim/seq3d/App3DAnimationSequence.h"

namespace vqAnimationEngine {

/// Plays a model's clips and its timed commands side by side: it merges the character's animation list with the one
/// that all fighters share, starts, skips and samples both together and applies the play-speed table each frame.
class App3DAnimationSystem : public vqBase {
public:
    enum class eFlag { Pause };

    using Sequence = App3DAnimationSequence;

    App3DAnimationSystem();

    /// Takes the object's animator and hands it to the wrapper.
    void Prepare(Ref<SceneObject> object);
    /// The character's states win over common ones of the same name. Nothing without a list.
    void SetAnimationList(Ref<App3DAnimationListScriptable> list, Ref<App3DAnimationListScriptable> common);

    void Play(const std::string& name, float fade_time, float fixed_time);
    void PlayCrossFade(const std::string& name, float fade_time) { PlayCrossFade(name, fade_time, true); }
    void PlayCrossFade(const std::string& name, float fade_time, bool force);
    /// Restarts the commands only when the clip starts.
    bool CrossFadeInFixedTime(const std::string& name, float fade_time, int layer, float fixed_time, bool force);

    /// The frame step: with `time_step` the player's scaled frame time, else none.
    virtual void Execution(bool time_step, bool animate, bool sequence);
    void Skip();
    void Sampling(float time);
    float GetCurrentAnimSpeedRate(float time) const;

    void SetSpeedType(vqSpeedRate::eType kind);
    vqSpeedRate::eType GetSpeedType() const { return m_animation->GetSpeedType(); }
    float GetSpeedRate() const { return m_animation ? m_animation->GetSpeedRate() : 1.0f; }
    void SetSpeedRate(float rate);

    /// Only the engine's animator stops; frame steps still move the clip time and the commands.
    void ReStart();
    void Pause();
    virtual bool IsPause() const { return m_flag.Check(eFlag::Pause); }

    void Stop() { m_animation->Stop(); }
    void SetPlayEnd() { m_animation->SetPlayEnd(); }
    float GetLength() const { return m_animation->GetLength(); }
    void SetTime(float time) { m_animation->SetTime(time); }
    void SetAnimation(Ref<Animator> animator) { m_animation->SetAnimation(animator); }
    void SetAnimationCullingMode(Animator::CullingMode mode) { m_animation->SetAnimationCullingMode(mode); }
    float GetNormalizedTime(int layer) const { return m_animation->GetNormalizedTime(layer); }
    float GetTimeLength(int layer) const { return m_animation->GetTimeLength(layer); }
    float GetTimeCurrent(int layer) const { return m_animation->GetTimeCurrent(layer); }
    const std::string& GetCurrentAnimationName() const { return m_animation->GetCurrentAnimationName(); }
    const std::string& GetPlayName() const { return m_animation->GetPlayName(); }
    bool HasCurrentAnim(std::optional<std::string_view> name) const { return m_animation->HasCurrentAnim(name); }
    void ReplaceAnimationFromKey(const std::string& key, Ref<Clip> clip) {
        m_animation->ReplaceAnimationFromKey(key, clip);
    }
    Ref<Clip> GetAnimation(std::string_view state) const { return m_animation->GetAnimation(state); }
    std::shared_ptr<vqEngine::App3DAnimation> GetAnimation() const { return m_animation; }
    void DeletePlay();

#define VQ_FORWARD_SETTER(setter, Callback) \
    void setter(Sequence::Callback callback) { m_sequence->setter(std::move(callback)); }
    VQ_SEQUENCE_CALLBACK_SETTERS(VQ_FORWARD_SETTER)
    VQ_FORWARD_SETTER(SetCameraZoomInFunc, CameraZoomIn)
    VQ_FORWARD_SETTER(SetCameraZoomOutFunc, CameraZoomOut)
#undef VQ_FORWARD_SETTER
#define VQ_FORWARD_ROUTING_SETTER(setter, Callback) \
    void setter(Sequence::Callback callback, eCommand kind) { m_sequence->setter(std::move(callback), kind); }
    VQ_SEQUENCE_ROUTING_SETTERS(VQ_FORWARD_ROUTING_SETTER)
#undef VQ_FORWARD_ROUTING_SETTER

    Sequence::Commands GetSeqList(eCommand kind, std::optional<std::string_view> name, float time) const {
        return m_sequence->GetSeqList(kind, name, time);
    }
    std::optional<App3DAnimationSequenceCommand> GetSeqFirst(eCommand kind, std::optional<std::string_view> name,
                                                             float time) const {
        return m_sequence->GetSeqFirst(kind, name, time);
    }
    bool IsExistSeqCommand(eCommand kind, std::optional<std::string_view> name, float time) const {
        return m_sequence->IsExistSeqCommand(kind, name, time);
    }
    void ReplaceSequence(const std::string& state, Sequence::Commands commands) {
        m_sequence->ReplaceSequence(state, commands);
    }
    bool IsFlagOn(int index) const { return m_sequence->IsFlagOn(index); }
    void SetPlayerIndex(int index) { m_sequence->SetPlayerIndex(index); }
    void OnStateCategoryChanged() { m_sequence->OnStateCategoryChanged(); }

    virtual bool IsPlayEnd() const;
    virtual bool IsLoop() const;
    virtual bool IsBoneRelation() const;
    virtual bool IsAnimationPlayEnd() const { return m_animation->IsPlayEnd(); }
    virtual bool IsSequencePlayEnd() const { return m_sequence->IsPlayEnd(); }
    bool HasExistAnim(std::string_view name) const;
    /// The character's commands for the state, else the common ones.
    Sequence::Commands GetSequence(std::string_view state) const;
    int GetHitCount(std::string_view name) const;

    void Dispose() override;

private:
    void Register(const App3DAnimationListScriptable& list, int index);
    void UpdateIndexes(std::string_view name);
    /// Index of the current state in the character list, else in the common one.
    template <class Read>
    bool ReadCurrent(const Read& read) const;

    std::shared_ptr<vqEngine::App3DAnimation> m_animation;
    std::shared_ptr<Sequence> m_sequence;
    std::map<std::string, int, std::less<>> m_hitcount;
    Ref<App3DAnimationListScriptable> m_list;
    Ref<App3DAnimationListScriptable> m_cmn_list;
    int m_animation_index = -1;
    int m_cmn_animation_index = -1;
    vqFlag m_flag;
};

} // namespace vqAnimationEngine
