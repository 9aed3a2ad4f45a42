#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "sound/library/AudioInstance.h"

namespace Vexa {

class AudioMainPool;

/// One label: its settings, the clips that it can play, and its voices.
class AudioPlayer {
public:
    using Voices = std::span<const std::unique_ptr<AudioInstance>>;

    AudioPlayer(AudioLabelSettings settings, Ref<Sound> clip);

    AudioLabelSettings& GetLabelSettings() const { return *m_settings; }

    /// Takes new values, which its voices hear at once. It keeps its clip.
    void SetLabelSettings(AudioLabelSettings settings);

    void SetAudioMixerGroup(MixerGroup group) { m_mixer_group = std::move(group); }
    void SetAudio3DSettings(Ref<Audio3DSettings> settings) { m_spatial_settings = settings; }
    bool IsSetSpatialGroup() const { return m_spatial_settings != nullptr; }
    void UpdateAudio3DSettings(const Audio3DSettings& settings);

    // Clips

    Ref<Sound> GetPlayClip() const { return m_sources.front().clip; }
    bool IsSetPlayClip() const { return m_is_set_clip && GetPlayClip(); }
    void SetPlayClip(Ref<Sound> clip);
    void ResetPlayClip();

    /// Borrows the clips that the labels of its `randomSource` have now.
    void UpdateRandomSourceInfo(const NameMap<AudioPlayer>& players);

    void LoadAudioData();
    void UnloadAudioData();

    // Voices

    /// A new voice that waits to be started, or null if there is no clip.
    AudioInstance* Prepare(VoiceOptions options, AudioMainPool& sources);
    void PlayInstance(AudioInstance& voice, float delay);

    /// Whether the interval since the last start is over.
    bool IsPlayInterval() const;

    /// Oldest first. One that has stopped stays until the next update.
    Voices GetVoices() const { return m_voices; }
    AudioInstance* FindVoice(int id) const;
    int GetPlayingNum() const;

    /// Of the newest voice; -1 without one.
    float GetPlayTime() const;

    void StopAll(float fade_time);
    void StopOldInstance();
    void ResetPlayPosition() { m_prev_play_samples.clear(); }

    /// Steps the voices, collects those that have stopped, and hands the rest their category's factor.
    void Update();

    /// Gives all voices back to the pools at once.
    void Reset();

private:
    struct PlayData {
        Ref<Sound> clip;
        std::shared_ptr<AudioLabelSettings> info;
    };

    int DrawSourceIndex();
    void DrawOptions(const AudioLabelSettings& info, VoiceOptions& options);
    void SetUpSource(AudioSource& source, const PlayData& data) const;
    float GetVolumeFactor() const;

    std::shared_ptr<AudioLabelSettings> m_settings;
    std::vector<PlayData> m_sources; ///< The label's own clip, then the borrowed ones.
    bool m_is_set_clip = false;
    std::vector<std::unique_ptr<AudioInstance>> m_voices;

    MixerGroup m_mixer_group;
    Ref<Audio3DSettings> m_spatial_settings;
    bool m_force_2d = false; ///< As the last voice was made.

    std::map<int, int> m_prev_play_samples; ///< By source index.
    int m_prev_play_index = -1;
    std::optional<float> m_prev_volume_random;
    std::optional<float> m_prev_pitch_random;
    std::optional<float> m_prev_pan_random;
    float m_interval_end = 0;
};

} // namespace Vexa
