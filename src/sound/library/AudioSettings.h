#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Asset.h"
#include "schema/sound/SoundTables.h"
#include "sound/library/AudioParamUpdater.h"

// A master holds categories, and a category labels. Voices share these records, so a change reaches what is playing.
namespace Vexa {

struct AudioMasterSettings : MasterColumns {
    float GetVolumeFactor() const { return programVolume * volume * mute * manner; }

    void SetVolumeUpdater(float target, float time) { volumeUpdater.SetParam(programVolume, target, time); }
    bool UpdateVolume() { return volumeUpdater.Apply(programVolume); }
    void SetMute(bool on_mute) { mute = on_mute ? 0 : 1; }
    void SetMannerMode(bool on_mute) { manner = on_mute ? 0 : 1; }

    AudioParamUpdater volumeUpdater;
    float mute = 1;
    float manner = 1; ///< 0 while the phone's silent mode mutes the game.
};

struct AudioCategorySettings : CategoryColumns {
    /// Without a master, only the program's volume counts.
    float GetVolumeFactor() const;

    void SetVolumeUpdater(float target, float time) { volumeUpdater.SetParam(programVolume, target, time); }
    bool UpdateVolume() { return volumeUpdater.Apply(programVolume); }

    /// The deeper of two duckings wins.
    void Duck(float factor, float time) { duckingUpdater.SetParam(duckingVolume, factor, time, true); }
    void RestoreDucking(float time);
    bool UpdateDuckingVolume() { return duckingUpdater.Apply(duckingVolume); }

    std::shared_ptr<AudioMasterSettings> attachMaster;
    AudioParamUpdater volumeUpdater;
    AudioParamUpdater duckingUpdater;
};

struct AudioLabelSettings : LabelColumns {
    int androidSoundId = 0;
    int loadId = 0; ///< Of the load that last wrote the label.
    std::shared_ptr<AudioCategorySettings> attachCategory;
};

/// How the labels of one spatial group sound in the world.
class Audio3DSettings : public Asset {
public:
    static void Describe(Fields<Audio3DSettings>& fields);

    void Copy(Audio3DSettings& other);

    /// The engine has no reverb zones, Doppler shift or spread, and blends the same at any distance.
    void ApplyTo(AudioSource& source) const;

    std::string spatialName;
    float spatialBlend = 1;
    float reverbZoneMix = 1;
    float dopplerLevel = 1;
    int spread = 0;
    AudioSource::RollOff rolloffMode = AudioSource::RollOff::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;
    Curve customRolloffCurve{{{0, 1, -1, -1}, {1, 0, -1, -1}}};
    Curve spatialBlendCurve{{{0, 0}, {1, 0}}};
    Curve reverbZoneMixCurve{{{0, 1}, {1, 1}}};
    Curve spreadCurve{{{0, 0}, {1, 0}}};
};

struct MixerGroup {
    Ref<AudioMixer> mixer;
    std::string name;
};

/// The mixer that labels are routed through. Without one, nothing here has an effect.
class AudioMixerSettings {
public:
    void SetAudioMixer(Ref<AudioMixer> mixer) { m_mixer = mixer; }
    std::optional<MixerGroup> FindGroup(const std::string& name) const;
    void SetSnapshot(std::string_view name, float time) const;
    void SetFloat(std::string_view parameter, float value) const;

private:
    Ref<AudioMixer> m_mixer;
};

/// The library's lines for whoever is chasing a sound. Set `isActive` from the debugger.
namespace AudioDebugLog {

inline bool isActive = false;

bool IsEnable();
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

/// Pauses the application.
void Break();

} // namespace AudioDebugLog
} // namespace Vexa
