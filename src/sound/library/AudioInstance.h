#pragma once

#include <memory>
#include <span>

#include "engine/audio/Spectrum.h"
#include "engine/math/Vector.h"
#include "sound/AudioDefine.h"
#include "sound/library/AudioSettings.h"

namespace Vexa {

/// What a caller may ask of a new voice. The defaults stand for the label's own values.
struct VoiceOptions {
    float volume = AudioDefine::DEFAULT_VOLUME;
    float fade_time = AudioDefine::DEFAULT_FADE;
    float pan = AudioDefine::DEFAULT_PAN;
    int pitch = AudioDefine::DEFAULT_PITCH;
    bool force_2d = false;
};

/// One voice: one clip on a borrowed source. The source's volume is the product of the label's volume, the voice's own,
/// the category's factor, and the control factor that pause and stop fades move.
class AudioInstance {
public:
    using Status = AudioDefine::INSTANCE_STATUS;

    explicit AudioInstance(int id = AudioDefine::INSTANCE_ID_ERROR) : m_id(id) {}

    void Init(Ref<AudioSource> source, std::shared_ptr<AudioLabelSettings> setting, float factor, int random_index);
    void Prepare(const VoiceOptions& options, int start_sample);
    void Play(float delay);
    void Stop(float fade_time);
    void ForceStop();
    void OnPause(float fade_time);
    void OffPause(float fade_time);
    void Update();

    /// A value out of range means the one that the voice was prepared with, or the label's.
    void SetVolume(float volume, float move_time);
    void SetPitch(int pitch, float move_time);
    void SetPan(float pan, float move_time);
    void UpdateVolumeFactor(float factor);
    void UpdateAudio3DSettings(const Audio3DSettings& settings);

    /// Of the two, a transform wins.
    void SetTrackingObject(Ref<SceneObject> object);
    void SetTrackingObject(Ref<Transform> transform);
    void SetPosition(Vector3 position);

    /// A place past the clip's end is ignored.
    void SetTime(float time);
    void SetTimeSamples(int samples);
    void ResetPlayPosition();

    int GetInstanceID() const { return m_id; }
    int GetRandomIndex() const { return m_random_index; }
    Status GetStatus() const { return m_status; }
    Ref<AudioSource> GetSource() const { return m_source; }

    /// Whether it counts against limits: it has neither stopped nor is it fading out for good.
    bool IsLive() const { return m_status != Status::STOP && m_status != Status::STOP_SOON; }
    bool IsPlaying() const { return m_source->IsPlaying(); }

    float GetCurrentVolume() const { return m_volume; }
    float GetCalcVolume() const { return m_source->volume; }
    float GetPlayTime() const { return m_source->GetTime(); }
    int GetPlaySamples() const { return m_source->GetSamplePosition(); }
    int GetPrevPlaySamples() const { return m_prev_play_samples; }
    void GetSpectrumData(std::span<float> bands, int channel, SpectrumWindow window) const;

private:
    /// What happens when the control fade ends.
    enum class FADE_END_STATE { UNSET, PAUSE, STOP };

    void SetupPitch(int pitch);
    void SetupStereoPan(float pan);
    void SetupVolume(float volume, float fade_time);
    void ApplyPitch(int pitch);
    void ApplyVolume();
    void RestartMovers();
    void StepMovers();
    void Follow();
    void FadeOut(float fade_time, FADE_END_STATE end);
    void FadeIn(float fade_time);
    void Reach(FADE_END_STATE end);

    int m_id;
    int m_random_index = 0; ///< Which of its player's sources it plays.
    std::shared_ptr<AudioLabelSettings> m_setting;
    Ref<AudioSource> m_source;
    Ref<SceneObject> m_tracking_object;
    Ref<Transform> m_target_transform;

    Status m_status = Status::PREPARE;
    FADE_END_STATE m_fade_status = FADE_END_STATE::UNSET;
    bool m_awaits_delay = false;
    int m_prev_play_samples = 0;

    float m_default_volume = 0;
    float m_volume = 0;
    float m_volume_factor = 1;
    float m_ctrl_volume_factor = 1;
    int m_pitch = 0;
    AudioParamUpdater m_volume_updater;
    AudioParamUpdater m_control_updater;
    AudioParamUpdater m_pan_updater;
    AudioParamUpdater m_pitch_updater;
};

} // namespace Vexa
