/*
 * Keeps the chosen loudness of music, effects and broadcast apart from what the masters are set to
 * at the moment. Each `VolumeGroup` writes one master volume, and while it is muted or yields to
 * other music, a new volume waits in `m_volume_backup` instead. The `AudioManager` calls pass
 * their values on to the director's groups, and the setters do nothing without a manager.
 * `LoadVolume` feeds the saved settings through the same path.
 */
#include "sound/director/SoundDirector.h"
#include "sound/library/VexaPlugin.h"
#include "storage/AppLocalSetting.h"

namespace Vexa {
namespace {

constexpr std::string_view SAMPLE_BROADCAST = "bc_battle_start_00";
constexpr float FULL_SAVED_VOLUME = 100;

} // namespace

void VolumeGroup::SetVolume(float volume) {
    if (m_mute_flag || IsYielding()) {
        m_volume_backup = volume;
    } else {
        AudioManager::SetMasterVolume(m_master, volume);
    }
}

// The flag is recorded even while the group yields, but the master is then left alone. A repeated
// call has to return early: a second mute would read the master's 0 and overwrite the backup with
// it.
void VolumeGroup::SetMute(bool mute) {
    if (std::exchange(m_mute_flag, mute) == mute || IsYielding()) return;
    if (mute) m_volume_backup = AudioManager::GetMasterVolume(m_master);
    AudioManager::SetMasterVolume(m_master, mute ? 0 : m_volume_backup);
}

float VolumeGroup::GetChosenVolume() const {
    return m_mute_flag ? m_volume_backup : AudioManager::GetMasterVolume(m_master);
}

void VolumeGroup::YieldToOtherMusic() {
    if (!IsYielding()) return;
    m_volume_backup = GetChosenVolume();
    AudioManager::SetMasterVolume(m_master, 0);
}

// The flag is cleared first so that `SetVolume` can reach the master, unless the group yields.
// With 0.6 and true, the master gets 0.6, then `SetMute` reads that back as the backup and writes
// 0.
void VolumeGroup::Restore(float volume, bool mute) {
    m_mute_flag = false;
    SetVolume(volume);
    SetMute(mute);
}

void AudioManager::LoadVolume() {
    if (!manager) return;
    AppLocalSetting::GetInstance().LoadLocalSetting();

    const auto apply = [](VolumeGroup& group, int volume, bool mute) {
        // A saved 80 becomes 0.8. The volume goes first, so that a mute that follows keeps the
        // loaded value as its backup.
        group.SetVolume(float(volume) / FULL_SAVED_VOLUME);
        if (mute) group.SetMute(true);
    };
    SoundDirector& director = *GetDirector();
    apply(director.bgm, AppLocalSetting::GetBgmVolume(), AppLocalSetting::GetBgmMute());
    apply(director.se, AppLocalSetting::GetSeVolume(), AppLocalSetting::GetSeMute());
    apply(director.broadcast, AppLocalSetting::GetBroadcastVolume(), AppLocalSetting::GetBroadcastMute());
    director.bgm.YieldToOtherMusic();
}

void AudioManager::SetVolumeBGM(float volume) {
    if (manager) GetDirector()->bgm.SetVolume(volume);
}

void AudioManager::SetVolumeSE(float volume) {
    if (manager) GetDirector()->se.SetVolume(volume);
}

void AudioManager::SetVolumeBroadcast(float volume) {
    if (manager) GetDirector()->broadcast.SetVolume(volume);
}

void AudioManager::SetMuteFlagBGM(bool flag) {
    if (manager) GetDirector()->bgm.SetMute(flag);
}

void AudioManager::SetMuteFlagSE(bool flag) {
    if (manager) GetDirector()->se.SetMute(flag);
}

void AudioManager::SetMuteFlagBroadcast(bool flag) {
    if (manager) GetDirector()->broadcast.SetMute(flag);
}

// Reads the master itself, so a muted group gives 0 here and not the chosen volume.
float AudioManager::GetVolumeBGM() {
    return GetMasterVolume(SoundDirector::MASTER_BGM);
}
float AudioManager::GetVolumeSE() {
    return GetMasterVolume(SoundDirector::MASTER_SE);
}
float AudioManager::GetVolumeBroadcast() {
    return GetMasterVolume(SoundDirector::MASTER_VOICE);
}
bool AudioManager::GetMuteFlagBGM() {
    return manager && GetDirector()->bgm.IsMuted();
}
bool AudioManager::GetMuteFlagSE() {
    return manager && GetDirector()->se.IsMuted();
}
bool AudioManager::GetMuteFlagBroadcast() {
    return manager && GetDirector()->broadcast.IsMuted();
}

bool AudioManager::IsEtcAppPlayMusic() {
    return VexaPlugin::IsOtherAudioPlaying() || VexaPlugin::IsMusicPlaying();
}

void AudioManager::PlaySampleSE() {
    PlaySE(eSE::DecideLv1);
}
void AudioManager::StopSampleSE() {
    StopSE(eSE::DecideLv1);
}
void AudioManager::PlaySampleBroadcast() {
    PlaySE(SAMPLE_BROADCAST);
}
void AudioManager::StopSampleBroadcast() {
    StopLabel(SAMPLE_BROADCAST);
}

} // namespace Vexa
