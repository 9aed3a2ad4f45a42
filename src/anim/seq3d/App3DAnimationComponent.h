/*
 * Declares the component that stands between game code and a model's animation system. Callbacks
 * set through the macro-made setters create the system on demand, while playback commands and
 * queries only use one that is already there. The single shared pointer decides everything: while
 * it is empty, commands do nothing and queries return defaults.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "anim/seq3d/App3DAnimationSystem.h"
#include "framework/object/vqScriptBase.h"
#include "framework/vqEventDelegate.h"

namespace vqAnimationEngine {

/// The front through which a model and its fighter play animations. It makes the model's animation system when it is
/// first needed, from the list beside it, and answers a fixed default while it has none.
class App3DAnimationComponent : public vqScriptBase {
public:
    using Sequence = App3DAnimationSequence;

    static void Describe(Fields<App3DAnimationComponent>& fields);

    /// Makes the system once, when a list component stands beside this one.
    void SetAnimationList();
    // Null until SetAnimationList has found a list, and again after Dispose, so callers must test
    // it.
    std::shared_ptr<App3DAnimationSystem> GetAnimationSystem() const { return m_animation; }
    bool GetActiveFlag() const { return m_active; }
    /// Asks the list beside it, not the system.
    bool IsLoop(std::string_view name) const;

// Each generated setter first tries to make the system, so a callback may be set before anything
// has played. It is lost only when there is still no list to build from, and must then be set
// again.
#define VQ_COMPONENT_SETTER(setter, Callback)                      \
    void setter(Sequence::Callback callback) {                     \
        SetAnimationList();                                        \
        if (m_animation) m_animation->setter(std::move(callback)); \
    }
    // The names come from the shared setter lists, so a setter added to such a list appears here
    // too, and the system must then have a method of the same name.
    VQ_SEQUENCE_CALLBACK_SETTERS(VQ_COMPONENT_SETTER)
#undef VQ_COMPONENT_SETTER
#define VQ_COMPONENT_ROUTING_SETTER(setter, Callback)                    \
    void setter(Sequence::Callback callback, eCommand kind) {            \
        SetAnimationList();                                              \
        if (m_animation) m_animation->setter(std::move(callback), kind); \
    }
    VQ_SEQUENCE_ROUTING_SETTERS(VQ_COMPONENT_ROUTING_SETTER)
#undef VQ_COMPONENT_ROUTING_SETTER
    /// These two are lost while there is no system yet.
    void SetCameraZoomInFunc(Sequence::CameraZoomIn callback);
    void SetCameraZoomOutFunc(Sequence::CameraZoomOut callback);

    // From here to ReplaceAnimationFromKey the methods do nothing without a system.
    void Play(const std::string& name, float fade_time, float fixed_time);
    void PlayCrossFade(const std::string& name, float fade_time, bool force);
    bool CrossFadeInFixedTime(const std::string& name, float fade_time, int layer, float fixed_time, bool force);
    void ReStart();
    void Pause();
    void DeletePlay();
    void Skip();
    void Sampling(float time);
    void Execution(bool time_step, bool animate, bool sequence);
    void SetPlayerIndex(int index);
    void SetSpeedType(vqSpeedRate::eType kind);
    void SetSpeedRate(float rate);
    void SetAnimationCullingMode(Animator::CullingMode mode);
    void OnStateCategoryChanged();
    void ReplaceAnimationFromKey(const std::string& state, Ref<Clip> clip, Sequence::Commands commands);

    float GetSpeedRate() const;
    bool IsPlayEnd() const;
    // Asks the system about what it is playing, unlike the overload with a name, which looks the
    // state up in the list.
    bool IsLoop() const;
    bool IsBoneRelation() const;
    bool IsPause() const;
    bool IsFlagOn(int index) const;
    bool HasCurrentAnim(std::optional<std::string_view> name) const;
    bool HasExistAnim(std::string_view name) const;
    bool IsExistSeqCommand(eCommand kind, std::optional<std::string_view> name, float time) const;
    std::string GetCurrentAnimationName() const;
    std::string GetPlayAnimationName() const;
    float GetNormalizedTime(int layer) const;
    float GetTimeLength(int layer) const;
    float GetTimeCurrent(int layer) const;
    int GetHitCount(std::string_view name) const;
    Ref<Clip> GetAnimation(std::string_view state) const;
    Sequence::Commands GetSequence(std::string_view state) const;
    Sequence::Commands GetSeqList(eCommand kind, std::optional<std::string_view> name, float time) const;
    std::optional<App3DAnimationSequenceCommand> GetSeqFirst(eCommand kind, std::optional<std::string_view> name,
                                                             float time) const;

    void Dispose();

protected:
    // Being dismantled takes the same path as an explicit Dispose; running both is harmless, as
    // the second finds no system.
    void OnDismantled() override { Dispose(); }

private:
    void BindSound();

    // Shared, because GetAnimationSystem hands it out; a holder may therefore still have a system
    // that Dispose has already shut down.
    std::shared_ptr<App3DAnimationSystem> m_animation;
    vqEventDelegate BGM_FUNC;
    vqEventDelegate SE_FUNC;
    vqEventDelegate VOICE_FUNC;
    bool m_active = true;
};

} // namespace vqAnimationEngine
