#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Routine.h"
#include "sound/AudioManager.h"

namespace Vexa {

/// One of the player's three volume sliders with its mute switch, over one master.
class VolumeGroup {
public:
    enum class Kind { Music, Other };

    explicit VolumeGroup(std::string_view master, Kind kind = Kind::Other) : m_master(master), m_kind(kind) {}

    /// While the group is muted, the volume is only kept for later.
    void SetVolume(float volume);
    void SetMute(bool mute);
    bool IsMuted() const { return m_mute_flag; }

    /// Where the slider stands, muted or not.
    float GetChosenVolume() const;

    /// The game's music keeps quiet while another application plays its own.
    void YieldToOtherMusic();

    /// Applies volume and switch, whatever the master's volume is now.
    void Restore(float volume, bool mute);

private:
    bool IsYielding() const { return m_kind == Kind::Music && AudioManager::IsEtcAppPlayMusic(); }

    std::string_view m_master;
    Kind m_kind;
    bool m_mute_flag = false;
    float m_volume_backup = 0;
};

/// What lies behind the manager's operations for the game: the player's volumes, the music, and the commentary.
///
/// Commentary comes in chains, such as a name and then a line about it. One chain plays at a time.
class SoundDirector : public Shared {
public:
    using Chain = std::vector<std::string>;

    static constexpr std::string_view MASTER_BGM = "BGM";
    static constexpr std::string_view MASTER_SE = "SE";
    static constexpr std::string_view MASTER_VOICE = "VOICE";

    /// Chains run as routines of `host`.
    explicit SoundDirector(Ref<Component> host) : m_host(host) {}

    /// Loads the label's clip, if its name is of a kind that is loaded. Commentary is only while it is on.
    void ClipLoad(std::string_view label) const;

    /// Plays the labels one after the other from the next frame on, without loading them. The chain is dropped if
    /// another is playing, or commentary is off or closed.
    void PlayConnect(Chain labels);

    /// Waits for the chain that is playing, instead.
    void VoicePlayOrStock(Chain labels);

    /// Cuts the chain that is playing, instead.
    void VoicePlayForcibly(Chain labels);
    void LoadPlay(const std::string& label);

    /// What is in stock stays, and plays after the next chain.
    void StopRoutine();

    /// Preloads the calls of a fighter, and of a fighter with a partner.
    void LoadFileMainChara(int chara_id) const;
    void LoadFilePartnerSet(int chara_id_main, int chara_id_partner) const;

    /// In seconds of battle time; 0 outside a battle.
    static float GetElapsedTime();

    VolumeGroup bgm{MASTER_BGM, VolumeGroup::Kind::Music};
    VolumeGroup se{MASTER_SE};
    VolumeGroup broadcast{MASTER_VOICE};

    AudioManager::eBGM m_now_play_bgm = AudioManager::eBGM::None;
    int m_bgm_id = AudioDefine::INSTANCE_ID_ERROR;

    bool m_bc_on = true;
    bool m_bc_end = false; ///< Commentary is closed for the rest of the battle.
    bool m_is_Playing = false;
    float m_last_broadcast_time = 0; ///< When the last chain began, in battle time.
    Chain m_stock_file_list;

    // The battle's sound mode.
    bool m_load_completed = false;
    bool m_battle_active = false;
    bool m_is_battle = false; ///< The fight itself runs.
    bool m_pause_flag = false;
    bool m_60sec_check = false; ///< The call at a minute left is done.

    /// The battle's sound effects that commentary rides on.
    void PlaySE_Damage() const;
    void PlaySE_RingOut() const;
    void PlaySE_Heal(Vector3 pos) const;
    void PlaySE_Damage(Vector3 pos) const;
    void PlaySE_SPHeal(Vector3 pos) const;
    void PlaySE_Invincible(Vector3 pos) const;
    void PlaySE_Jump(Vector3 pos) const;
    void PlaySE_Step(Vector3 pos) const;
    int playFloorDamageSE(AudioManager::eFloorDamageType floor_type, Vector3 pos) const;
    /// Loads the clip first.
    int PlayLoaded3D(const std::string& label, Vector3 pos) const;
    void ResetBattleState();
    Routine LoadAudioData(Delegate<void()> loaded);

private:
    Routine BattleVoicePlayConnectRoutine(Chain labels);

    Ref<Component> m_host;
    Routine m_now_routine;
    int m_now_play_bc = AudioDefine::INSTANCE_ID_ERROR;
};

/// The labels of the announcer's calls. A code is a character's, or two of them joined by "_" for a pair.
namespace VoiceLabel {

/// Empty for an unknown character.
std::string GetCharaIDString(int chara_id);

inline std::string GetFileNameCharaName(const std::string& code) {
    return "bc_c_" + code;
}
inline std::string GetFileNameCharaEntry(const std::string& code) {
    return "bc_c_entry_" + code;
}
inline std::string GetFileNameCharaChange(const std::string& code) {
    return "bc_c_change_" + code;
}
inline std::string GetFileNameCharaAttackLast(const std::string& code) {
    return "bc_attack_last_" + code + "_00";
}
inline std::string GetFileNameCharaFlyAttack(const std::string& code) {
    return "bc_fly_" + code + "_00";
}
inline std::string GetFileNameCharaFlyAttackAir(const std::string& code) {
    return "bc_fly_air_" + code + "_00";
}
inline std::string GetFileNameCharaSP(const std::string& code) {
    return "bc_sp_" + code + "_00";
}

/// Lines come in variants "00", "01" and so on. Both ends of a range are included.
int Rand(int start, int end);
std::string NumToString(int number);
std::string RandString(int start, int end);

} // namespace VoiceLabel
} // namespace Vexa
