/*
 * Plays one label by drawing a source, taking an audio source and a voice from the pools, and
 * stepping the voices until they stop. Prepare makes a voice and PlayInstance starts it; Update
 * has to run regularly, because that is where stopped voices return to the pools. The settings
 * record is shared with the voices and with labels that borrow this one's clip, so it is changed
 * in place.
 */
#include "sound/library/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/audio/Sound.h"
#include "sound/library/AudioPools.h"
#include "sound/library/SoundRandom.h"

namespace Vexa {
namespace {

/// A range may hold just one step, so there is not always another value to draw.
constexpr int MAX_REDRAWS = 32;

struct RandomRange {
    float Draw() const {
        // The two bounds may come in either order: a min of 1 and a max of 0 still draw from 0 to
        // 1.
        const auto [low, high] = std::minmax(min, max);
        if (unit == 0) return SoundRandom().Range(low, high);
        // Draws in units above the low bound and rounds to a whole one. From 0 to 1 with a unit of
        // 0.25, a draw of 2.6 becomes 3 steps, so 0.75.
        return std::nearbyint(SoundRandom().Range(0.0f, (high - low) / unit)) * unit + low;
    }

    float min;
    float max;
    float unit;
};

// Redraws while the value repeats the previous one. An empty `previous` equals no value, so the
// first draw stands. Equal bounds skip the loop, and after the last redraw a repeat is accepted.
float GetRandomValue(RandomRange range, bool inconsecutive, std::optional<float>& previous) {
    float value = range.Draw();
    for (int i = 0; inconsecutive && range.min != range.max && value == previous && i < MAX_REDRAWS; ++i) {
        value = range.Draw();
    }
    previous = value;
    return value;
}

// The source has to be handed back first, since it is reached through the voice. The move then
// leaves `voice` null, which Update relies on to erase the slot.
void Release(std::unique_ptr<AudioInstance>& voice) {
    AudioMainPool::Deactive(voice->GetSource());
    AudioInstancePool::Instance().Deactive(std::move(voice));
}

} // namespace

AudioPlayer::AudioPlayer(AudioLabelSettings settings, Ref<Sound> clip)
    : m_settings(std::make_shared<AudioLabelSettings>(std::move(settings))), m_sources{{clip, m_settings}} {
    AudioInstancePool::Instance().AddEmpty(m_settings->maxPlaybacksNum);
}

// Assigns into the shared record instead of replacing the pointer; a new record would leave the
// voices and borrowing labels with the old values.
void AudioPlayer::SetLabelSettings(AudioLabelSettings settings) {
    *m_settings = std::move(settings);
}

void AudioPlayer::UpdateAudio3DSettings(const Audio3DSettings& settings) {
    if (m_force_2d) return;
    for (const auto& voice : m_voices) voice->UpdateAudio3DSettings(settings);
}

void AudioPlayer::SetPlayClip(Ref<Sound> clip) {
    m_sources.front().clip = clip;
    m_is_set_clip = true;
}

// Borrowed entries stay in the list with a null clip, and Prepare then falls back to the first
// entry.
void AudioPlayer::ResetPlayClip() {
    for (PlayData& source : m_sources) source.clip = nullptr;
    m_is_set_clip = false;
}

void AudioPlayer::UpdateRandomSourceInfo(const NameMap<AudioPlayer>& players) {
    if (!m_settings->isRandomPlay) return;
    // Keeps the label's own entry and drops what was borrowed before, so repeated calls don't pile
    // up entries. A name listed twice is added twice and is drawn twice as often.
    m_sources.resize(1);
    for (const std::string& name : m_settings->randomSource) {
        const auto lender = players.find(name);
        if (lender != players.end() && lender->second.GetPlayClip())
            m_sources.push_back(lender->second.m_sources.front());
    }
}

void AudioPlayer::LoadAudioData() {
    for (const PlayData& source : m_sources) {
        if (source.clip) source.clip->LoadData();
    }
}

void AudioPlayer::UnloadAudioData() {
    for (const PlayData& source : m_sources) {
        if (source.clip) source.clip->UnloadData();
    }
}

AudioInstance* AudioPlayer::Prepare(VoiceOptions options, AudioMainPool& sources) {
    const int index = m_prev_play_index = DrawSourceIndex();
    const PlayData& data = m_sources[index].clip ? m_sources[index] : m_sources.front();
    // Leaves before anything is taken from a pool, so there is nothing to give back.
    if (!data.clip) return nullptr;

    // Has to be set before SetUpSource, which reads it to decide whether the 3D settings apply.
    m_force_2d = options.force_2d;
    const Ref<AudioSource> source = sources.GetClone();
    SetUpSource(*source, data);
    // Ranges come from the settings of the label that owns the clip, while the previous values to
    // avoid are this player's own. The volume factor below also follows this player's category.
    DrawOptions(*data.info, options);

    AudioInstance& voice = *m_voices.emplace_back(AudioInstancePool::Instance().AddComponent());
    voice.Init(source, data.info, GetVolumeFactor(), index);
    // A source index without a remembered position gets 0 from the map.
    voice.Prepare(options, m_prev_play_samples[index]);
    return &voice;
}

int AudioPlayer::DrawSourceIndex() {
    const int count = int(m_sources.size());
    if (!m_settings->isRandomPlay || count < 2) return 0;

    int index = 0;
    // With at least two sources there is another index to find, so the loop ends. The initial -1
    // matches no index, which leaves the first draw free.
    do {
        index = SoundRandom().Range(0, count);
    } while (m_settings->inconsecutiveSource && index == m_prev_play_index);
    return index;
}

void AudioPlayer::DrawOptions(const AudioLabelSettings& info, VoiceOptions& options) {
    if (info.isVolumeRandom) {
        const RandomRange range{info.volumeRandomMin, info.volumeRandomMax, info.volumeRandomUnit};
        options.volume = GetRandomValue(range, info.inconsecutiveVolume, m_prev_volume_random);
    }
    if (info.isPanRandom) {
        const RandomRange range{info.panRandomMin, info.panRandomMax, info.panRandomUnit};
        options.pan = GetRandomValue(range, info.inconsecutivePan, m_prev_pan_random);
    }
    if (info.isPitchRandom) {
        const RandomRange range{float(info.pitchRandomMin), float(info.pitchRandomMax), float(info.pitchRandomUnit)};
        // The cast cuts off any fraction: with a unit of 0, a draw of 99.7 becomes 99.
        options.pitch = int(GetRandomValue(range, info.inconsecutivePitch, m_prev_pitch_random));
    }
}

void AudioPlayer::SetUpSource(AudioSource& source, const PlayData& data) const {
    source.sound = data.clip;
    source.loop = data.info->isLoop;
    source.mixer = m_mixer_group.mixer;
    source.mixer_group = m_mixer_group.name;
    source.spatial_blend = 0;
    if (!m_force_2d && m_spatial_settings) m_spatial_settings->ApplyTo(source);
}

float AudioPlayer::GetVolumeFactor() const {
    return m_settings->attachCategory->GetVolumeFactor();
}

void AudioPlayer::PlayInstance(AudioInstance& voice, float delay) {
    voice.Play(delay);
    // The interval counts from this call and ignores `delay`: a start at 10.0 with an interval of
    // 0.5 ends it at 10.5.
    m_interval_end = Clock::GetUnscaledTime() + m_settings->playInterval;
}

bool AudioPlayer::IsPlayInterval() const {
    return Clock::GetUnscaledTime() >= m_interval_end;
}

AudioInstance* AudioPlayer::FindVoice(int id) const {
    const auto found = std::ranges::find(m_voices, id, &AudioInstance::GetInstanceID);
    return found == m_voices.end() ? nullptr : found->get();
}

int AudioPlayer::GetPlayingNum() const {
    return int(std::ranges::count_if(m_voices, &AudioInstance::IsLive));
}

float AudioPlayer::GetPlayTime() const {
    return m_voices.empty() ? -1 : m_voices.back()->GetPlayTime();
}

void AudioPlayer::StopAll(float fade_time) {
    for (const auto& voice : m_voices) voice->Stop(fade_time);
}

// Voices are kept oldest first, so the first match is the oldest. It stops one voice at most and
// passes over those that are prepared but not yet started.
void AudioPlayer::StopOldInstance() {
    for (const auto& voice : m_voices) {
        if (voice->IsLive() && voice->GetStatus() != AudioInstance::Status::PREPARE)
            return voice->Stop(AudioDefine::DEFAULT_FADE);
    }
}

void AudioPlayer::Update() {
    for (std::unique_ptr<AudioInstance>& voice : m_voices) {
        voice->Update();
        // Just the newest voice records its position, so overlapping older ones can't overwrite
        // it. This has to happen before Release, which empties the pointer.
        if (m_settings->isPlayLastSamples && &voice == &m_voices.back()) {
            m_prev_play_samples[voice->GetRandomIndex()] = voice->GetPrevPlaySamples();
        }
        if (voice->GetStatus() == AudioInstance::Status::STOP) {
            Release(voice);
        } else {
            voice->UpdateVolumeFactor(GetVolumeFactor());
        }
    }
    // Slots are erased after the loop because erasing inside it would invalidate the iteration and
    // the comparison with the last voice.
    std::erase(m_voices, nullptr);
}

void AudioPlayer::Reset() {
    for (std::unique_ptr<AudioInstance>& voice : m_voices) Release(voice);
    m_voices.clear();
}

} // namespace Vexa
