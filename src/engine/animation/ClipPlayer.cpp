/*
 * Turns the named clips into states that keep their own time, and moves the one that plays.
 * `m_clips` is what was configured and `m_states` what runs; `OnFieldsChanged` brings the second
 * up to date with the first. `Play` stops every state before starting one, so at most one plays
 * through these methods, and the queue follows when a `Once` clip ends.
 */
#include "engine/animation/ClipPlayer.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(ClipPlayer);

void ClipPlayer::Describe(Fields<ClipPlayer>& fields) {
    fields.Add("clips", &ClipPlayer::m_clips);
    fields.Add("auto_play", &ClipPlayer::m_auto_play);
}

void ClipPlayer::OnFieldsChanged() {
    for (const auto& [name, clip] : m_clips) {
        if (!clip) continue;
        State* state = FindState(name);
        if (!state) state = &m_states.emplace_back(name);
        // A state whose clip is unchanged keeps its time, speed and wrap mode. A different clip
        // resets all of them and stops the state.
        if (state->clip != clip) *state = {.name = name, .clip = clip, .wrap = clip->wrap};
    }
}

void ClipPlayer::AddClip(std::string name, Ref<Clip> clip) {
    m_clips[std::move(name)] = clip;
    OnFieldsChanged();
}

void ClipPlayer::RemoveClip(std::string_view name) {
    if (const auto found = m_clips.find(name); found != m_clips.end()) m_clips.erase(found);
    // States keep their addresses: the clip's own stays, stopped and empty, until a clip of that name comes again.
    if (State* state = FindState(name)) *state = {.name = state->name};
    std::erase(m_queue, name);
}

ClipPlayer::State* ClipPlayer::FindState(std::string_view name) {
    const auto found = std::ranges::find(m_states, name, &State::name);
    return found == m_states.end() ? nullptr : &*found;
}

ClipPlayer::State* ClipPlayer::FindPlaying() {
    const auto found = std::ranges::find_if(m_states, &State::playing);
    return found == m_states.end() ? nullptr : &*found;
}

bool ClipPlayer::Play(std::string_view name) {
    State* wanted = FindState(name);
    if (!wanted || !wanted->clip) return false;
    // `Stop` rewinds this state as well, so its time is saved around the call. That lets a clip go
    // on if it was playing, or start where the caller has set it. The queue is lost either way.
    const float time = wanted->time;
    Stop();
    wanted->time = time;
    wanted->playing = true;
    return true;
}

bool ClipPlayer::PlayQueued(std::string_view name) {
    if (!IsPlaying() || !FindState(name)) return Play(name);
    m_queue.emplace_back(name);
    return true;
}

void ClipPlayer::Stop() {
    m_queue.clear();
    for (State& state : m_states) {
        state.playing = false;
        state.time = 0;
    }
}

bool ClipPlayer::IsPlaying() const {
    return std::ranges::any_of(m_states, &State::playing);
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return std::ranges::any_of(m_states, [&](const State& state) { return state.playing && state.name == name; });
}

void ClipPlayer::Sample() {
    if (const State* state = FindPlaying()) SampleAt(*state, state->time);
}

void ClipPlayer::SampleAt(const State& state, float time) {
    if (state.clip) m_sampler.Apply(*GetSceneObject(), {state.clip, state.clip->Wrap(time, state.wrap)});
}

void ClipPlayer::Advance(float seconds) {
    State* state = FindPlaying();
    if (!state) return;
    // The clip was removed while it played.
    if (!state->clip) return Stop();

    // A copy, because sampling can switch objects off and so stop this player, and the events
    // below still need the old time and clip.
    const State before = *state;
    const float step = seconds * state->speed;
    state->time += step;
    // At speed 0 a clip never ends. Run backwards it ends at 0, so at speed -1 its time must be
    // set before it plays, or the first step ends it.
    const bool at_end = step > 0 ? state->time + Clock::TOLERANCE >= state->GetLength() : step < 0 && state->time <= 0;
    // The other wrap modes, `Hold` too, go on playing, so a queued clip waits behind them until
    // something stops them.
    const bool ends = at_end && state->wrap == WrapMode::Once;
    // Set exactly to the end, so that the last pose shown is not one from just before or after it.
    if (ends) state->time = step > 0 ? state->GetLength() : 0;
    Sample();

    // It has ended before its last events are sent, so that they can play something else, or it again.
    if (ends && state->playing) {
        state->playing = false;
        state->time = 0;
        if (!m_queue.empty()) {
            // The state is there: only names with a state are queued, and states are not erased.
            FindState(m_queue.front())->playing = true;
            m_queue.pop_front();
        }
    }
    // The tolerance can end a clip of 1 s at 0.999995 s, which would miss an event at 1 s; no
    // upper limit lets it through.
    const float reached = ends && step > 0 ? std::numeric_limits<float>::max() : before.time + step;
    if (before.clip) ClipSampler::SendEvents(GetSceneObject(), before.clip, before.wrap, before.time, reached);
}

void ClipPlayer::OnActivate() {
    // Sampled at once, so the object isn't seen unposed before the first `Advance`. A clip held by
    // disabling still counts as playing and is not started over.
    if (!IsPlaying() && Play(m_auto_play)) Sample();
}

void ClipPlayer::OnDeactivate() {
    // Merely disabling it holds the clip where it is.
    if (IsEnabled()) Stop();
}
