/*
 * Advances each source's position by unscaled time and computes how loud and from which side it is
 * heard. AdvanceAll moves the playing sources on every frame, while GetMix combines volume, mixer
 * group, pan and placement for a given listener. Play and SetSamplePosition raise the jump count,
 * by which AudioOutput knows that its voice is out of date.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Clock.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Sound.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

REGISTER_TYPE(AudioListener);
REGISTER_TYPE(AudioSource);

void AudioSource::Describe(Fields<AudioSource>& fields) {
    fields.Add("sound", &AudioSource::sound);
    fields.Add("volume", &AudioSource::volume);
    fields.Add("pitch", &AudioSource::pitch);
    fields.Add("pan", &AudioSource::pan);
    fields.Add("loop", &AudioSource::loop);
    fields.Add("mute", &AudioSource::mute);
    fields.Add("mixer", &AudioSource::mixer);
    fields.Add("mixer_group", &AudioSource::mixer_group);
    fields.Add("spatial_blend", &AudioSource::spatial_blend);
    fields.Add("roll_off", &AudioSource::roll_off);
    fields.Add("min_distance", &AudioSource::min_distance);
    fields.Add("max_distance", &AudioSource::max_distance);
    fields.Add("custom_roll_off", &AudioSource::custom_roll_off);
}

void AudioSource::AdvanceAll() {
    ForEachActive<AudioSource>([](AudioSource& source) { source.Advance(Clock::GetUnscaledDeltaTime()); });
}

void AudioSource::Play(float delay) {
    // Only a playing source is rewound. A paused one goes on from where it was, and a stopped one
    // from a position set since.
    if (m_state == State::Playing) Stop();
    if (!sound || !IsActiveAndEnabled()) return;
    m_state = State::Playing;
    m_delay = delay;
    ++m_jumps;
}

void AudioSource::Stop() {
    m_state = State::Stopped;
    m_position = 0;
}

void AudioSource::Pause() {
    if (m_state == State::Playing) m_state = State::Paused;
}

void AudioSource::Resume() {
    if (m_state == State::Paused) m_state = State::Playing;
}

void AudioSource::SetSamplePosition(int sample) {
    // The last sample is the furthest position: of 1000 samples, 5000 becomes 999. The inner max
    // keeps the bounds in order for an empty sound.
    m_position = sound ? Clamp(sample, 0, std::max(sound->GetSampleCount() - 1, 0)) : 0;
    ++m_jumps;
}

float AudioSource::GetTime() const {
    return sound ? static_cast<float>(m_position / sound->GetSampleRate()) : 0;
}

void AudioSource::SetTime(float seconds) {
    if (sound)
        SetSamplePosition(static_cast<int>(Clamp(seconds, 0.0f, sound->GetLength()) * float(sound->GetSampleRate())));
}

AudioSource::Mix AudioSource::GetMix(const Transform* listener) const {
    Mix mix{mute ? 0 : Clamp01(volume) * (mixer ? mixer->GetGain(mixer_group) : 1), Clamp(pan, -1.0f, 1.0f)};
    if (listener && spatial_blend > 0) {
        // The direction to the source in the listener's own axes: x is 0 straight ahead and 1
        // fully to the right, which serves as the pan below.
        const Vector3 heard =
            listener->InverseTransformDirection(GetTransform()->GetPosition() - listener->GetPosition());
        mix.gain *= Lerp(1, GetRollOff(heard.Length()), spatial_blend);
        mix.pan = Lerp(mix.pan, heard.Normalized().x, spatial_blend);
    }
    return mix;
}

float AudioSource::GetRollOff(float distance) const {
    switch (roll_off) {
        case RollOff::Linear: return 1 - InverseLerp(min_distance, max_distance, distance);
        case RollOff::Custom: return custom_roll_off.Evaluate(InverseLerp(0, max_distance, distance));
        case RollOff::Logarithmic: break;
    }
    // With a minimum of 1, distance 2 gives 0.5 and distance 4 gives 0.25. Past the maximum the
    // gain stays level instead of falling to 0.
    distance = std::min(distance, max_distance);
    return distance <= min_distance ? 1 : min_distance / distance;
}

void AudioSource::Advance(float seconds) {
    if (m_state != State::Playing) return;
    if (!sound || sound->GetSampleCount() == 0) return Stop();
    if (m_delay > 0) {
        // The small extra keeps a rounding remainder from stretching the delay by a frame. The
        // position stays put in the frame that ends the delay, so the sound starts from its
        // beginning.
        m_delay -= seconds + float(Clock::TOLERANCE);
        return;
    }

    m_position += double(seconds) * std::max(pitch, 0.0f) * sound->GetSampleRate();
    if (m_position < sound->GetSampleCount()) return;
    if (!loop) return Stop();
    // Keeps the overshoot: of 1000 samples, 1100 becomes 100. This is no jump, since the looping
    // voice wraps by itself.
    m_position = std::fmod(m_position, sound->GetSampleCount());
}
