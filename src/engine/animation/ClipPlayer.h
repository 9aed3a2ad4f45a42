#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animated.h"
#include "engine/animation/ClipSampler.h"

/// Plays one of its clips at a time, by name: what windows, buttons and banners move with.
class ClipPlayer : public Animated {
public:
    /// One clip of the player. Its time, speed and wrap mode are its own, and may be set at any moment.
    struct State {
        float GetLength() const { return clip ? clip->length : 0; }
        float GetNormalizedTime() const { return GetLength() > 0 ? time / GetLength() : 0; }
        void SetNormalizedTime(float fraction) { time = fraction * GetLength(); }

        std::string name;
        Ref<Clip> clip;
        float time = 0;
        float speed = 1;
        WrapMode wrap = WrapMode::Once;
        bool playing = false;
    };

    static void Describe(Fields<ClipPlayer>& fields);

    void AddClip(std::string name, Ref<Clip> clip);

    /// Forgets the clip, also while it plays; the objects stay where it left them.
    void RemoveClip(std::string_view name);

    /// Null if it has no such clip. A state stays at its address for the life of the player.
    State* FindState(std::string_view name);
    std::deque<State>& GetStates() { return m_states; }

    /// Stops and rewinds the others. The clip counts as playing from now, also at speed 0; if it was already, it goes
    /// on from where it is. False if there is no such clip.
    bool Play(std::string_view name);

    /// Plays the clip when those before it have ended.
    bool PlayQueued(std::string_view name);

    /// Rewinds every clip and leaves the objects as they are.
    void Stop();

    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    /// Shows the playing clip at its present time, without waiting for the frame.
    void Sample();

    /// Shows any of its clips at any time. What is playing goes on.
    void SampleAt(const State& state, float time);

    void Advance(float seconds) override;
    void OnFieldsChanged() override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    State* FindPlaying();

    NameMap<Ref<Clip>> m_clips;
    std::string m_auto_play; ///< Played at every activation.

    std::deque<State> m_states;
    std::deque<std::string> m_queue;
    ClipSampler m_sampler;
};
