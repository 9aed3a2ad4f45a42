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
    void BattleVoicePlay(const std::string& label) { PlayConnect({label}); }
    void BattleVoicePlayConnect(Chain labels) { PlayConnect(std::move(labels)); }
    void BattleLoadPlay(const std::string& label) { LoadPlay(label); }

    /// What is in stock stays, and plays after the next chain.
    void StopRoutine();

    /// Preloads the calls of a fighter, and of a fighter with a partner, that the lists below make.
    void LoadFileMainChara(int chara_id) const;
    void LoadFilePartnerSet(int chara_id_main, int chara_id_partner) const;

    /// Makes the label of a call from a character code.
    using LabelMaker = std::string (*)(const std::string& code);
    /// Set when a battle loads with commentary.
    std::vector<LabelMaker> m_chara_data_func_list;
    std::vector<LabelMaker> m_partner_chara_data_func_list;
    void SetCharaDataFuncLists();

    /// In seconds of battle time; 0 outside a battle.
    static float GetElapsedTime();
    /// The name call of a character.
    static std::string NameCall(int chara_id);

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

    // What the commentary has said in this battle, and when. Times are in battle seconds unless they say otherwise.
    bool m_first_hit = false;
    bool m_first_ringout = false; ///< Somebody fell on a last stock.
    bool m_is_extend_stage = false;
    bool m_extendstage_break_start_flag = false;
    bool m_extendstage_break_broadcast_flag = false;
    bool m_giviup_flag = false; ///< The player's team gave up.
    bool m_no_hit_bc_flag = false;
    bool m_60sec_check = false; ///< The call at a minute left is done.
    bool m_30sec_check = false;
    bool m_25sec_check = false;
    bool m_5sec_check = false;
    float m_last_attack_hit_time = 0;
    float m_last_ringout_time = 0; ///< The first fall of the last ring-out window.
    float m_last_ringout_bc_time = 0;
    float m_last_pinch_check_time = 0;

    // Falls close together are called as one, after a wait in frame seconds. These carry over to the next battle.
    static constexpr float SAMETIME_RINGOUT_WAIT_TIME = 1.0f; ///< Also how close, in battle seconds.
    bool ringout_play_flag = false;
    Chain m_ringout_play_list;
    int m_sametime_ringout_count = 0;
    float m_sametime_ringout_wait_time = 0;
    float m_next_ringout_situation_check_time = 0; ///< Frame seconds until the next summary of who leads.

    /// The checks that fill the battle with commentary, once a battle frame.
    void BattleAudioManagerExecution();

    // The battle as the commentary sees it: the four team slots, their stock, and the player's ("own") slot.

    int GetTeamCount() const; ///< The teams with stock left.
    int GetTeamCountSoStock(int stock) const;
    /// Of the first slot with this stock: its active member's HP in percent; 0 for none.
    int GetTeamHpPerSoStock(int stock) const;
    int GetTeamCharaIdSoStock(int stock) const; ///< -1 for none.
    /// The one slot with more stock than any other; -1 when the most is shared or nobody has any.
    int GetLeadTeamIndex() const;
    int GetLeadTeamCharaID() const;
    int GetOtherMaxStock() const;
    int GetMyStock() const;
    /// All slots with stock have the same; also when none has.
    bool IsSameStock() const;
    /// What is left of the HP of the teams with stock, 0 to 1.
    float GetHPPer() const;
    float GetTimeMax() const; ///< 0 for a battle without a limit.
    float GetRemainingTime() const;

    AudioManager::eBroadcastStageType GetBroadcastStageType() const;
    /// Empty for a type that has no line.
    static std::string GetStageTypeFileName(AudioManager::eBroadcastStageType bc_type);

    /// Loads `line` and plays it after the name call, or before it. Name calls are loaded with the battle.
    void PlayCall(const std::string& name, const std::string& line, bool line_first = false);
    /// The result lines, which cut what plays and close the commentary.
    void PlayLastWords(Chain chain, std::string_view sound);

    /// The battle's sound effects that commentary rides on.
    void PlaySE_Damage() const;
    void PlaySE_RingOut() const;
    void PlaySE_Heal(Vector3 pos) const;
    void PlaySE_Damage(Vector3 pos) const;
    void PlaySE_SPHeal(Vector3 pos) const;
    void PlaySE_Invincible(Vector3 pos) const;
    void PlaySE_Jump(Vector3 pos) const;
    void PlaySE_Step(Vector3 pos) const;
    void battleJump(Vector3 pos) const { PlaySE_Jump(pos); }
    void battleStep(Vector3 pos) const { PlaySE_Step(pos); }
    void battleSP_SE(Vector3 pos) const;
    int playFloorDamageSE(AudioManager::eFloorDamageType floor_type, Vector3 pos) const;
    /// Loads the clip first.
    int PlayLoaded3D(const std::string& label, Vector3 pos) const;
    void ResetBattleState();
    Routine LoadAudioData(Delegate<void()> loaded);

private:
    Routine BattleVoicePlayConnectRoutine(Chain labels);

    // The checks of a battle frame, in the order in which they run.
    void CheckRingOutCall(float delta);
    void CheckRingOutSituation(float delta);
    void CheckNoBroadcast();
    void CheckNoRingOut();
    void CheckNoFirstAttack();
    void CheckNoAttackHit();
    void CheckTimeCalls();
    void CheckExtendStage();
    void CheckPinch();
    /// The line at 25 s left, by who leads; empty for none.
    Chain TwentyFiveSecondsCall() const;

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
/// The calls on a hit on the ground and in the air are the name call.
inline std::string GetFileNameCharaAttack_GA(const std::string& code) {
    return GetFileNameCharaName(code);
}
inline std::string GetFileNameCharaAttack_NO(const std::string& code) {
    return GetFileNameCharaName(code);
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
