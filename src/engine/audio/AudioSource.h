#pragma once

#include <string>

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

class AudioMixer;
class Sound;

/// Where the world is heard from. The first active one counts.
class AudioListener : public Component {};

/// Plays one sound. Its position advances with the frames whether or not there is a sound device, because the game
/// waits for sounds to end; AudioOutput only makes it heard.
class AudioSource : public Component {
public:
    enum class RollOff { Logarithmic, Linear, Custom };

    /// How it reaches the listener now.
    struct Mix {
        float gain = 1;
        float pan = 0;
    };

    static void Describe(Fields<AudioSource>& fields);

    /// The frame loop calls it.
    static void AdvanceAll();

    /// Starts after `delay` seconds of unscaled time, from the beginning unless a position was set since it stopped.
    void Play(float delay = 0);
    void Stop();
    void Pause();
    void Resume();

    /// True during the delay too, and false while paused.
    bool IsPlaying() const { return m_state == State::Playing; }
    bool IsSounding() const { return IsPlaying() && m_delay <= 0; }

    int GetSamplePosition() const { return static_cast<int>(m_position); }
    void SetSamplePosition(int sample);
    float GetTime() const;
    void SetTime(float seconds);

    /// Goes up whenever the position jumps.
    int GetJumpCount() const { return m_jumps; }

    Mix GetMix(const Transform* listener) const;

    Ref<Sound> sound;
    float volume = 1;
    float pitch = 1; ///< A factor on speed and frequency.
    float pan = 0;   ///< From -1, left, to 1.
    bool loop = false;
    bool mute = false;
    Ref<AudioMixer> mixer;
    std::string mixer_group;

    float spatial_blend = 0; ///< From 0, flat, to 1, placed in the world.
    RollOff roll_off = RollOff::Logarithmic;
    float min_distance = 1;
    float max_distance = 500;
    Curve custom_roll_off; ///< Over the distance as a share of `max_distance`.

protected:
    void OnDeactivate() override { Stop(); }

private:
    enum class State { Stopped, Playing, Paused };

    void Advance(float seconds);
    float GetRollOff(float distance) const;

    State m_state = State::Stopped;
    double m_position = 0;
    float m_delay = 0;
    int m_jumps = 0;
};
