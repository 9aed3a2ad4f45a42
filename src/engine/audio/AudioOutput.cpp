/*
 * Mirrors the sounding AudioSources as OpenAL voices, on the sound device or on a loopback that
 * mixes into memory. Each Update first drops the voices that no longer match their source, then
 * adjusts the rest and starts new ones at the source's own position, so the sources lead and the
 * voices follow. Sounds are uploaded once into buffers that their voices share. The single Output
 * exists only while one is open; without it Update does nothing and TakeCaptured gives an empty
 * vector.
 */
#include "engine/audio/AudioOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <memory>

#include "base/Singleton.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sound.h"
#include "engine/scene/World.h"

namespace {

constexpr int STEREO = 2;

/// Where the speakers stand, to either side of straight ahead.
constexpr float SPEAKER_ANGLE = 30 * DEG_TO_RAD;

class Output {
public:
    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Voices go before buffers, because OpenAL refuses to delete a buffer that a source still
    // uses. The context is released as current before the members destroy it.
    ~Output() {
        for (const Voice& voice : m_voices) alDeleteSources(1, &voice.name);
        for (const Buffer& buffer : m_buffers) alDeleteBuffers(1, &buffer.name);
        alcMakeContextCurrent(nullptr);
    }

    // Fails on a null device, as no context is made then. For a real device the 0 in place of the
    // channel format ends the attribute list early; only the loopback needs the format entries
    // after it.
    bool Open(ALCdevice* device, bool capture) {
        m_device.reset(device);
        m_capture = capture;

        // Plain left and right: the game pans by itself, and nobody knows whether headphones are on.
        const ALCint attributes[] = {ALC_HRTF_SOFT,
                                     ALC_FALSE,
                                     ALC_FREQUENCY,
                                     AudioOutput::SAMPLE_RATE,
                                     capture ? ALC_FORMAT_CHANNELS_SOFT : 0,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     0};
        if (device) m_context.reset(alcCreateContext(device, attributes));
        if (!m_context || !alcMakeContextCurrent(m_context.get())) return false;
        // The roll-off over distance is already part of the gain from GetMix, so OpenAL must not
        // apply its own.
        alDistanceModel(AL_NONE);
        return true;
    }

    void Update() {
        DropFinished();
        alListenerf(AL_GAIN, Application::IsPaused() ? 0 : 1);

        const auto listeners = ActiveComponents<AudioListener>();
        const Transform* listener = listeners.empty() ? nullptr : listeners[0]->GetTransform().Get();
        for (const Ref<AudioSource> source : ActiveComponents<AudioSource>()) {
            if (source->IsSounding() && source->sound) Follow(source, listener);
        }

        if (!m_capture) return;
        // Counts left and right pairs, as alcRenderSamplesSOFT does, so the vector grows by twice
        // as many floats. At 60 steps per second it would be 800 pairs, or 1600 floats.
        constexpr int SAMPLES = AudioOutput::SAMPLE_RATE / Clock::STEPS_PER_SECOND;
        captured.resize(captured.size() + SAMPLES * STEREO);
        alcRenderSamplesSOFT(m_device.get(), &captured[captured.size() - SAMPLES * STEREO], SAMPLES);
    }

    std::vector<float> captured;

private:
    struct Voice {
        // False once the source stops, pauses, jumps or changes its sound. The voice is then
        // deleted, and Follow makes a new one if the source still sounds.
        bool IsCurrent() const {
            return source && source->IsSounding() && sound && source->sound == sound && source->GetJumpCount() == jumps;
        }

        Ref<AudioSource> source;
        Ref<Sound> sound;
        int jumps = 0;
        ALuint name = 0;
    };
    struct Buffer {
        Ref<Sound> sound;
        ALuint name = 0;
    };

    // Voices are dropped first, so that a buffer whose sound is gone is no longer in use when it
    // is deleted. Buffers of living sounds stay for the next voice.
    void DropFinished() {
        std::erase_if(m_voices, [](const Voice& voice) {
            if (!voice.IsCurrent()) alDeleteSources(1, &voice.name);
            return !voice.IsCurrent();
        });
        std::erase_if(m_buffers, [](const Buffer& buffer) {
            if (!buffer.sound) alDeleteBuffers(1, &buffer.name);
            return !buffer.sound;
        });
    }

    void Follow(Ref<AudioSource> source, const Transform* listener) {
        if (const auto known = std::ranges::find(m_voices, source, &Voice::source); known != m_voices.end()) {
            return Adjust(known->name, *source, listener);
        }

        Voice& voice = m_voices.emplace_back(source, source->sound, source->GetJumpCount());
        alGenSources(1, &voice.name);
        alSourcei(voice.name, AL_BUFFER, ALint(GetBuffer(source->sound)));
        // Starts the voice where the source already is, for instance after a resume or when the
        // output was opened in the middle of a sound.
        alSourcei(voice.name, AL_SAMPLE_OFFSET, source->GetSamplePosition());
        Adjust(voice.name, *source, listener);
        alSourcePlay(voice.name);
    }

    static void Adjust(ALuint voice, const AudioSource& source, const Transform* listener) {
        const AudioSource::Mix mix = source.GetMix(listener);
        alSourcef(voice, AL_GAIN, mix.gain);
        // Limited just as in AudioSource::Advance, so that the voice keeps pace with the source's
        // position.
        alSourcef(voice, AL_PITCH, std::max(source.pitch, 0.0f));
        alSourcei(voice, AL_LOOPING, source.loop);

        // A mono sound is placed, and a stereo one has its two channels turned.
        const float angle = mix.pan * SPEAKER_ANGLE;
        // OpenAL's listener stays at the origin and looks along -z. Pan 1 gives 30 degrees and the
        // point (0.5, 0, -0.87), at distance 1 like every other pan.
        alSource3f(voice, AL_POSITION, std::sin(angle), 0, -std::cos(angle));
        // Left comes first, and angles count counter-clockwise. Pan 0 gives 30 and -30 degrees;
        // pan 1 gives -30 and -90, which puts the left channel on the right speaker.
        const ALfloat channels[] = {SPEAKER_ANGLE - 2 * angle, -SPEAKER_ANGLE - 2 * angle};
        alSourcefv(voice, AL_STEREO_ANGLES, channels);
    }

    ALuint GetBuffer(Ref<Sound> sound) {
        if (const auto known = std::ranges::find(m_buffers, sound, &Buffer::sound); known != m_buffers.end())
            return known->name;

        Buffer& buffer = m_buffers.emplace_back(sound);
        alGenBuffers(1, &buffer.name);
        // OpenAL copies the values, so the sound may unload its own afterwards.
        alBufferData(buffer.name, sound->GetChannels() == STEREO ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     sound->GetValues().data(), ALsizei(std::span(sound->GetValues()).size_bytes()),
                     sound->GetSampleRate());
        return buffer.name;
    }

    // Declared before the context, and so destroyed after it: a device cannot be closed while it
    // has a context.
    std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> m_device{nullptr, &alcCloseDevice};
    std::unique_ptr<ALCcontext, decltype(&alcDestroyContext)> m_context{nullptr, &alcDestroyContext};
    bool m_capture = false;
    std::vector<Voice> m_voices;
    std::vector<Buffer> m_buffers;
};

// The previous output goes with all its voices, and the next Update builds them anew from the
// sources. An output that fails to open is dropped again, which leaves the game silent.
bool Open(ALCdevice* device, bool capture) {
    Singleton<Output>::Drop();
    if (Singleton<Output>::Get().Open(device, capture)) return true;
    Singleton<Output>::Drop();
    return false;
}

} // namespace

bool AudioOutput::OpenDevice() {
    return Open(alcOpenDevice(nullptr), false);
}

bool AudioOutput::OpenCapture() {
    return Open(alcLoopbackOpenDeviceSOFT(nullptr), true);
}

std::vector<float> AudioOutput::TakeCaptured() {
    Output* output = Singleton<Output>::Find();
    return output ? std::exchange(output->captured, {}) : std::vector<float>();
}

void AudioOutput::Update() {
    if (Output* output = Singleton<Output>::Find()) output->Update();
}
