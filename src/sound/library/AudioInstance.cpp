/*
 * Drives one voice from preparation to its end by writing volume, pitch, pan, position and play
 * state to a borrowed source. `Init` must come first, since the other methods use the source and
 * the setting; then come `Prepare` and `Play`, and from there `Update` has to run regularly.
 * Updaters carry the gradual changes, and `Update` steps them only when the sample position has
 * moved. Pausing and stopping share the control fade: `FadeOut` notes the wanted end in
 * `m_fade_status`, and `Reach` carries it out once the fade is over.
 */
#include "sound/library/AudioInstance.h"

#include <cmath>

#include "engine/audio/Sound.h"
#include "engine/scene/SceneObject.h"
#include "sound/library/VexaPlugin.h"

namespace Vexa {
namespace {

using namespace AudioDefine;

constexpr float CENTS_PER_OCTAVE = 1200;

// Replaces instead of clamping: with a range of 0 to 1, a value of 1.2 gives the fallback, not 1.
// Both ends are allowed, and a value outside the range is the way to ask for the default.
template <class Number>
Number WithinOr(Number value, Number min, Number max, Number fallback) {
    return value >= min && value <= max ? value : fallback;
}

// A time of 0 is a real choice and is kept; only a negative one gives way to the label's.
float OwnIfNegative(float time, float own) {
    return time < 0 ? own : time;
}

} // namespace

void AudioInstance::Init(Ref<AudioSource> source, std::shared_ptr<AudioLabelSettings> setting, float factor,
                         int random_index) {
    m_source = source;
    m_setting = std::move(setting);
    m_volume_factor = factor;
    m_random_index = random_index;
    SetPosition({});
}

void AudioInstance::Prepare(const VoiceOptions& options, int start_sample) {
    SetupPitch(WithinOr(options.pitch, PITCH_MIN, PITCH_MAX, m_setting->pitchShiftCent));
    SetupStereoPan(WithinOr(options.pan, PAN_LEFT, PAN_RIGHT, m_setting->pan));

    const bool resumes = m_setting->isPlayLastSamples && m_source->loop;
    m_source->SetSamplePosition(resumes ? WithinOr(start_sample, 0, m_source->sound->GetSampleCount(), 0) : 0);
    // The position has to be settled before `SetupVolume`, which picks the label's fade-in by it:
    // a voice that goes on from sample 48000 uses `fadeInTimeOldSamples`, one that starts at 0
    // uses `fadeInTime`.
    m_prev_play_samples = GetPlaySamples();

    m_default_volume = WithinOr(options.volume, VOLUME_MIN, VOLUME_MAX, VOLUME_MAX);
    SetupVolume(m_default_volume, options.fade_time);
}

void AudioInstance::SetupPitch(int pitch) {
    // A label with a pitch move of its own ignores the requested pitch and starts from
    // `pitchStart`.
    if (m_setting->isMovePitch && m_setting->pitchMoveTime != 0) {
        pitch = m_setting->pitchStart;
        m_pitch_updater.SetParam(float(pitch), float(m_setting->pitchEnd), m_setting->pitchMoveTime);
    }
    ApplyPitch(pitch);
}

void AudioInstance::SetupStereoPan(float pan) {
    if (m_setting->isMovePan && m_setting->panMoveTime != 0) {
        pan = m_setting->panStart;
        m_pan_updater.SetParam(pan, m_setting->panEnd, m_setting->panMoveTime);
    }
    m_source->pan = pan;
}

void AudioInstance::SetupVolume(float volume, float fade_time) {
    fade_time =
        OwnIfNegative(fade_time, m_prev_play_samples != 0 ? m_setting->fadeInTimeOldSamples : m_setting->fadeInTime);
    m_volume = fade_time != 0 ? 0 : volume;
    m_volume_updater.SetParam(m_volume, volume, fade_time);
    ApplyVolume();
}

void AudioInstance::ApplyPitch(int pitch) {
    m_pitch = pitch;
    // Within the permitted range, 1200 cents double the rate and -1200 halve it, as exp2(1) is 2
    // and exp2(-1) is 0.5.
    m_source->pitch = std::exp2(float(WithinOr(pitch, PITCH_MIN, PITCH_MAX, PITCH_NORMAL)) / CENTS_PER_OCTAVE);
}

void AudioInstance::ApplyVolume() {
    m_source->volume = m_setting->volume * m_volume * m_volume_factor * m_ctrl_volume_factor;
}

void AudioInstance::Play(float delay) {
    m_status = Status::PLAY;
    RestartMovers();
    if (m_setting->isAndroidNative) {
        // The source stays silent, so the next update ends this voice.
        VexaAndroidNativePlayer::Play(m_setting->androidSoundId, m_source->volume, m_source->pitch);
        return;
    }
    // A negative delay counts as well, since the label may have one of its own. `Update` then
    // starts the movers anew when the position first moves, so that a fade-in is not used up
    // during the wait.
    m_awaits_delay = delay != 0;
    m_source->Play(OwnIfNegative(delay, m_setting->playStartDelay));
}

void AudioInstance::RestartMovers() {
    for (AudioParamUpdater* mover : {&m_volume_updater, &m_control_updater, &m_pan_updater, &m_pitch_updater}) {
        mover->UpdateStart();
    }
}

void AudioInstance::Update() {
    Follow();
    if (!IsPlaying()) {
        // A source that no longer plays ends the voice, except before `Play` and during a pause,
        // when that is expected.
        if (m_status != Status::PREPARE && m_status != Status::PAUSE) m_status = Status::STOP;
        return;
    }
    if (GetPlaySamples() == m_prev_play_samples) return;

    m_prev_play_samples = GetPlaySamples();
    if (std::exchange(m_awaits_delay, false)) RestartMovers();
    StepMovers();
}

void AudioInstance::StepMovers() {
    if (m_volume_updater.Apply(m_volume)) ApplyVolume();
    if (m_control_updater.Apply(m_ctrl_volume_factor)) {
        ApplyVolume();
        // The end of a fade-in arrives here too, but its end state is UNSET, so `Reach` does
        // nothing.
        if (!m_control_updater.IsActive()) Reach(m_fade_status);
    }
    m_pan_updater.Apply(m_source->pan);
    // The pitch is kept in whole cents, so a step at 99.7 is applied as 99.
    if (m_pitch_updater.IsActive()) ApplyPitch(int(m_pitch_updater.Update()));
}

void AudioInstance::Stop(float fade_time) {
    if (IsPlaying()) {
        // A voice still at sample 0 has nothing to fade, so it stops at once whatever time was
        // asked for.
        const bool has_begun = GetPlaySamples() != 0;
        FadeOut(has_begun ? OwnIfNegative(fade_time, m_setting->fadeOutTime) : 0, FADE_END_STATE::STOP);
    } else if (m_status == Status::PAUSE) {
        Reach(FADE_END_STATE::STOP);
    }
}

void AudioInstance::ForceStop() {
    Reach(FADE_END_STATE::STOP);
}

void AudioInstance::OnPause(float fade_time) {
    // A fade-out that is already running keeps its end, so a pause cannot turn a pending stop into
    // a pause.
    if (m_fade_status != FADE_END_STATE::UNSET || !IsPlaying()) return;
    FadeOut(OwnIfNegative(fade_time, m_setting->fadeOutTimeOnPause), FADE_END_STATE::PAUSE);
}

void AudioInstance::OffPause(float fade_time) {
    if (m_fade_status == FADE_END_STATE::PAUSE) {
        FadeIn(fade_time);
    } else if (m_status == Status::PAUSE) {
        fade_time = OwnIfNegative(fade_time, m_setting->fadeInTimeOffPause);
        // The factor and the source's volume are set before `Resume`, so that a fade-in starts
        // from silence and not from the loudness the source was paused with.
        m_ctrl_volume_factor = fade_time != 0 ? 0 : 1;
        FadeIn(fade_time);
        ApplyVolume();
        m_source->Resume();
    }
    m_status = Status::PLAY;
}

void AudioInstance::FadeOut(float fade_time, FADE_END_STATE end) {
    // Just after a resume the factor is still 0, and a fade from 0 to 0 would never run, and so never end.
    if (fade_time == 0 || m_ctrl_volume_factor == 0) return Reach(end);
    m_control_updater.SetParam(m_ctrl_volume_factor, 0, fade_time);
    m_fade_status = end;
    // STOP_SOON makes `IsLive` false, so the voice no longer counts against limits although it can
    // still be heard.
    m_status = end == FADE_END_STATE::STOP ? Status::STOP_SOON : Status::PAUSE_SOON;
}

void AudioInstance::FadeIn(float fade_time) {
    // With UNSET, the end of this fade neither pauses nor stops the voice, which also cancels a
    // pause that was still fading.
    m_fade_status = FADE_END_STATE::UNSET;
    m_control_updater.Clear();
    m_control_updater.SetParam(m_ctrl_volume_factor, 1, fade_time);
}

void AudioInstance::Reach(FADE_END_STATE end) {
    if (end == FADE_END_STATE::UNSET) return;
    m_fade_status = FADE_END_STATE::UNSET;
    // Read before the source is paused or stopped, so the value is the place the voice got to,
    // whatever those calls do to the position.
    m_prev_play_samples = GetPlaySamples();
    if (end == FADE_END_STATE::PAUSE) {
        m_source->Pause();
        m_ctrl_volume_factor = 0;
        m_status = Status::PAUSE;
    } else {
        if (AudioDebugLog::IsEnable()) AudioDebugLog::Log("stop " + m_setting->name);
        m_source->Stop();
        m_status = Status::STOP;
    }
}

void AudioInstance::SetVolume(float volume, float move_time) {
    volume = WithinOr(volume, VOLUME_MIN, VOLUME_MAX, m_default_volume);
    // An earlier move has to be cleared, or it would go on and overwrite the new value. The
    // control factor is separate, so a pause or stop fade carries on.
    m_volume_updater.Clear();
    if (move_time != 0) return m_volume_updater.SetParam(m_volume, volume, move_time);
    m_volume = volume;
    ApplyVolume();
}

void AudioInstance::SetPitch(int pitch, float move_time) {
    pitch = WithinOr(pitch, PITCH_MIN, PITCH_MAX, m_setting->pitchShiftCent);
    m_pitch_updater.Clear();
    if (move_time != 0) return m_pitch_updater.SetParam(float(m_pitch), float(pitch), move_time);
    ApplyPitch(pitch);
}

void AudioInstance::SetPan(float pan, float move_time) {
    pan = WithinOr(pan, PAN_LEFT, PAN_RIGHT, m_setting->pan);
    m_pan_updater.Clear();
    if (move_time != 0) return m_pan_updater.SetParam(m_source->pan, pan, move_time);
    m_source->pan = pan;
}

void AudioInstance::UpdateVolumeFactor(float factor) {
    m_volume_factor = factor;
    // In other states the factor is only stored: a fade-out picks it up at its next step, and a
    // paused voice when it resumes.
    if (IsPlaying() && m_status == Status::PLAY) ApplyVolume();
}

void AudioInstance::UpdateAudio3DSettings(const Audio3DSettings& settings) {
    if (m_setting->spatialGroup == settings.spatialName) settings.ApplyTo(*m_source);
}

void AudioInstance::SetTrackingObject(Ref<SceneObject> object) {
    m_tracking_object = object;
    Follow();
}

void AudioInstance::SetTrackingObject(Ref<Transform> transform) {
    m_tracking_object = nullptr;
    m_target_transform = transform;
    Follow();
}

// A followed target overrides, at the next `Update`, a position that was set by hand. Without a
// target the last position stays.
void AudioInstance::Follow() {
    if (m_target_transform) {
        SetPosition(m_target_transform->GetPosition());
    } else if (m_tracking_object) {
        SetPosition(m_tracking_object->GetTransform()->GetPosition());
    }
}

void AudioInstance::SetPosition(Vector3 position) {
    m_source->GetTransform()->SetPosition(position);
}

void AudioInstance::SetTime(float time) {
    if (m_source->sound && time <= m_source->sound->GetLength()) m_source->SetTime(time);
}

void AudioInstance::SetTimeSamples(int samples) {
    if (m_source->sound && samples <= m_source->sound->GetSampleCount()) m_source->SetSamplePosition(samples);
}

void AudioInstance::ResetPlayPosition() {
    m_prev_play_samples = 0;
    m_source->SetSamplePosition(0);
}

void AudioInstance::GetSpectrumData(std::span<float> bands, int channel, SpectrumWindow window) const {
    MeasureSpectrum(*m_source, bands, channel, window);
}

} // namespace Vexa
