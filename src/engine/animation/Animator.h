#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/animation/Animated.h"
#include "engine/animation/ClipSampler.h"

/// Poses a model: from named states that run by themselves or, once it has an input, from a mixer driven from outside.
class Animator : public Animated {
public:
    struct State {
        static void Describe(Fields<State>& fields);

        Ref<Clip> clip;
        float speed = 1;
        std::string next; ///< Entered when the clip has played once.
    };

    /// Whether a model that nothing draws is still posed.
    enum class CullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

    struct MixerInput {
        Ref<Clip> clip;
        double time = 0;
        float weight = 0;
    };

    static void Describe(Fields<Animator>& fields);

    void AddState(std::string name, State state) { m_states[std::move(name)] = std::move(state); }
    bool HasState(std::string_view name) const { return m_states.contains(name); }

    /// False if there is no such state.
    bool Play(std::string_view name, float normalized_time = 0);

    const std::string& GetStateName() const { return m_current; }

    /// The length of the current state's clip, and how many of those have passed; that goes on counting beyond 1.
    float GetStateLength() const;
    float GetNormalizedTime() const;

    /// `Advance(0)` shows the pose at once.
    void Advance(float seconds) override;

    float speed = 1;
    std::array<MixerInput, 2> mixer;
    CullingMode culling_mode = CullingMode::AlwaysAnimate;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    const State* FindCurrent() const;
    bool IsDrawn() const;
    void ShowMixer();

    NameMap<State> m_states;
    std::string m_first_state;

    std::string m_current;
    float m_time = 0;
    ClipSampler m_sampler;
};
