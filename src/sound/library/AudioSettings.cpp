/*
 * Works out volume factors and passes sound settings on to the engine. A label's category
 * multiplies its own volumes with its master's factor, and the updaters move the program and
 * ducking volumes over time. The rest copies 3D settings to a source, guards calls to an optional
 * mixer, and gates the debug output.
 */
#include "sound/library/AudioSettings.h"

#include "base/Log.h"
#include "engine/Application.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Fields.h"

namespace Vexa {

REGISTER_TYPE(Audio3DSettings);

float AudioCategorySettings::GetVolumeFactor() const {
    // With volume 0.5, program volume 1, ducking 0.5 and a master factor of 0.8, the result is
    // 0.2.
    return attachMaster ? volume * programVolume * duckingVolume * attachMaster->GetVolumeFactor() : programVolume;
}

void AudioCategorySettings::RestoreDucking(float time) {
    // A ducking that has not had its first step is still at 1, so no move back would replace it.
    duckingUpdater.Clear(1);
    // Clear resets just the updater, so `duckingVolume` still holds the current level: at 0.3 the
    // move runs from 0.3 to 1. At 1 already, no move starts.
    duckingUpdater.SetParam(duckingVolume, 1, time);
}

void Audio3DSettings::Describe(Fields<Audio3DSettings>& fields) {
    fields.Add("spatialName", &Audio3DSettings::spatialName);
    fields.Add("spatialBlend", &Audio3DSettings::spatialBlend);
    fields.Add("reverbZoneMix", &Audio3DSettings::reverbZoneMix);
    fields.Add("dopplerLevel", &Audio3DSettings::dopplerLevel);
    fields.Add("spread", &Audio3DSettings::spread);
    fields.Add("rolloffMode", &Audio3DSettings::rolloffMode);
    fields.Add("minDistance", &Audio3DSettings::minDistance);
    fields.Add("maxDistance", &Audio3DSettings::maxDistance);
    fields.Add("customRolloffCurve", &Audio3DSettings::customRolloffCurve);
    fields.Add("spatialBlendCurve", &Audio3DSettings::spatialBlendCurve);
    fields.Add("reverbZoneMixCurve", &Audio3DSettings::reverbZoneMixCurve);
    fields.Add("spreadCurve", &Audio3DSettings::spreadCurve);
}

void Audio3DSettings::Copy(Audio3DSettings& other) {
    FieldTable::Of<Audio3DSettings>().Copy(this, &other, ObjectRemap());
}

void Audio3DSettings::ApplyTo(AudioSource& source) const {
    source.spatial_blend = spatialBlend;
    source.roll_off = rolloffMode;
    source.min_distance = minDistance;
    source.max_distance = maxDistance;
    source.custom_roll_off = customRolloffCurve;
}

// Gives nothing both without a mixer and for a group that the mixer lacks, so a returned group
// exists in its mixer.
std::optional<MixerGroup> AudioMixerSettings::FindGroup(const std::string& name) const {
    return m_mixer && m_mixer->HasGroup(name) ? std::optional(MixerGroup{m_mixer, name}) : std::nullopt;
}

void AudioMixerSettings::SetSnapshot(std::string_view name, float time) const {
    if (m_mixer) m_mixer->FadeToSnapshot(name, time);
}

void AudioMixerSettings::SetFloat(std::string_view parameter, float value) const {
    if (m_mixer) m_mixer->SetParameter(parameter, value);
}

bool AudioDebugLog::IsEnable() {
#ifdef __OPTIMIZE__
    // GCC and Clang define `__OPTIMIZE__` when optimizing, so in such builds `isActive` has no
    // effect and neither logging nor Break does anything.
    return false;
#else
    return isActive;
#endif
}

void AudioDebugLog::Log(std::string_view message) {
    // The leading `::` is needed, since plain `Log` names this function here.
    if (IsEnable()) ::Log::Info(message);
}

void AudioDebugLog::LogWarning(std::string_view message) {
    if (IsEnable()) ::Log::Warning(message);
}

void AudioDebugLog::LogError(std::string_view message) {
    if (IsEnable()) ::Log::Error(message);
}

void AudioDebugLog::Break() {
    if (IsEnable()) Application::SetPaused(true);
}

} // namespace Vexa
