/*
 * Each `Advance` poses the model from one of two sources: the mixer if its first input has a clip,
 * or else the current named state. A state's running time is not wrapped when stored, only when
 * sampled, which is how a looping clip can still be seen to have played once and pass to its next
 * state.
 */
#include "engine/animation/Animator.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(Animator);

void Animator::State::Describe(Fields<State>& fields) {
    fields.Add("clip", &State::clip);
    fields.Add("speed", &State::speed);
    fields.Add("next", &State::next);
}

void Animator::Describe(Fields<Animator>& fields) {
    fields.Add("states", &Animator::m_states);
    fields.Add("first_state", &Animator::m_first_state);
    fields.Add("speed", &Animator::speed);
}

bool Animator::Play(std::string_view name, float normalized_time) {
    if (!HasState(name)) return false;
    m_current = name;
    // Needs `m_current` set first, since the length is that of the new state: 0.5 in a clip of 2 s
    // starts at 1 s.
    m_time = normalized_time * GetStateLength();
    return true;
}

const Animator::State* Animator::FindCurrent() const {
    const auto found = m_states.find(m_current);
    // A state without a clip counts as none, so callers may use the clip of what they get
    // unchecked.
    return found == m_states.end() || !found->second.clip ? nullptr : &found->second;
}

float Animator::GetStateLength() const {
    const State* state = FindCurrent();
    return state ? state->clip->length : 0;
}

float Animator::GetNormalizedTime() const {
    // A state with nothing to play is over as soon as it is entered.
    if (GetStateLength() <= 0) return m_current.empty() ? 0 : 1;
    return m_time / GetStateLength();
}

bool Animator::IsDrawn() const {
    for (const Ref<Renderer>& renderer : GetSceneObject()->GetComponentsInChildren<Renderer>()) {
        if (renderer->IsEnabled()) return true;
    }
    return false;
}

void Animator::Advance(float seconds) {
    // Both culling modes act alike here: while no renderer is enabled the state's time stands
    // still too, and no events are sent.
    if (culling_mode != CullingMode::AlwaysAnimate && !IsDrawn()) return;
    if (mixer[0].clip) return ShowMixer();
    const State* state = FindCurrent();
    if (!state) return;

    const Ref<Clip> clip = state->clip;
    const float from = m_time;
    const float to = m_time += seconds * speed * state->speed;
    // The next state starts at 0 and is first shown in the next frame; this frame still samples
    // the old clip, and time beyond its end is not carried over.
    if (to >= clip->length && !state->next.empty()) Play(state->next);

    m_sampler.Apply(*GetSceneObject(), {clip, clip->Wrap(to, clip->wrap)});
    // Sent last, from the times noted above, because a handler may call `Play` and change the
    // current state.
    if (clip) ClipSampler::SendEvents(GetSceneObject(), clip, clip->wrap, from, to);
}

void Animator::ShowMixer() {
    const auto sample = [](const MixerInput& input) -> ClipSample {
        return {input.clip, input.clip ? input.clip->Wrap(float(input.time), input.clip->wrap) : 0};
    };
    const float total = mixer[0].weight + mixer[1].weight;
    // Only the ratio of the weights counts: 1 and 3 give the first input 0.25. With no weight at
    // all the first is shown alone.
    m_sampler.Apply(*GetSceneObject(), sample(mixer[0]), sample(mixer[1]), total > 0 ? mixer[0].weight / total : 1);
}

void Animator::OnActivate() {
    if (m_current.empty()) Play(m_first_state);
}

void Animator::OnDeactivate() {
    // Merely disabling it is a pause.
    if (IsEnabled()) m_current.clear();
}
