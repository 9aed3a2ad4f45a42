/*
 * Holds two copies of one plain struct, the saved state and the state being edited, and gives
 * callers access to the second. The usual order is LoadData, then getters and setters, then
 * SaveData, which makes the edited copy the new baseline. Another LoadData in place of SaveData
 * cancels the edits.
 */
#pragma once

#include "framework/vqBase.h"

/// The working copy behind the settings screens. The sound, push and performance values go on to AppLocalSetting when
/// it is saved; the others last only for the run.
class AppLocalDataContainer : public vqBase {
public:
    struct stLocalData {
        // Plain assignment is a full copy as long as the fields are numbers and flags; a pointer
        // here would be shared.
        static stLocalData DeepCopy(const stLocalData& src) { return src; }
        bool IsSame(const stLocalData& src) const { return *this == src; }
        // Compares each field, so a new one counts as an edit by itself, but LoadData and SaveData
        // list their fields by hand and need it added there.
        bool operator==(const stLocalData&) const = default;

        // The zeros here are a blank state and not the defaults of the game: AppLocalSetting
        // starts its volumes at 80.
        int bgm_volume = 0;
        bool bgm_mute_flag = false;
        int se_volume = 0;
        bool se_mute_flag = false;
        int broadcast_volume = 0;
        bool broadcast_mute_flag = false;
        bool gold_max_notification = false;
        bool app_info_notification = false;
        bool enable_broadcast_showing = false;
        bool enable_skill_effect = false;
        int handedness_pos_type = 0;
        int performance_type = 0;
        int sp_button_pos_type = 0;
        int jump_button_pos_type = 0;
        int support_skill_button_pos_type = 0;
    };

    static AppLocalDataContainer& GetInstance();

    void Dispose() override { InnerClear(); }
    // Blanks both copies, so a SaveData right after it finds no difference and leaves the stored
    // settings alone.
    void InnerClear() { m_data = m_tmp_data = {}; }

    /// Drops the edits and reads the settings again.
    void LoadData();

    /// If anything was edited: saves the settings, and switches push messages on or off.
    void SaveData();

    // A copy that includes unsaved edits; changes made to it count only once it is given to
    // SetLocalData.
    stLocalData GetLocalData() const { return m_tmp_data; }
    void SetLocalData(const stLocalData& local_data);

    int GetBgmVolume() const { return m_tmp_data.bgm_volume; }
    // There is no range check here. A volume has to lie in 0 to 100, and AppLocalSetting keeps it
    // in one byte.
    void SetBgmVolume(int value) { m_tmp_data.bgm_volume = value; }
    bool GetBgmMuteFlag() const { return m_tmp_data.bgm_mute_flag; }
    void SetBgmMuteFlag(bool value) { m_tmp_data.bgm_mute_flag = value; }
    int GetSeVolume() const { return m_tmp_data.se_volume; }
    void SetSeVolume(int value) { m_tmp_data.se_volume = value; }
    bool GetSeMuteFlag() const { return m_tmp_data.se_mute_flag; }
    void SetSeMuteFlag(bool value) { m_tmp_data.se_mute_flag = value; }
    int GetBroadcastVolume() const { return m_tmp_data.broadcast_volume; }
    void SetBroadcastVolume(int value) { m_tmp_data.broadcast_volume = value; }
    bool GetBroadcastMuteFlag() const { return m_tmp_data.broadcast_mute_flag; }
    void SetBroadcastMuteFlag(bool value) { m_tmp_data.broadcast_mute_flag = value; }
    bool GetGoldmaxNotification() const { return m_tmp_data.gold_max_notification; }
    void SetGoldmaxNotification(bool value) { m_tmp_data.gold_max_notification = value; }
    bool GetAppInfoNotification() const { return m_tmp_data.app_info_notification; }
    // Push messages are switched in SaveData, not here.
    void SetAppInfoNotification(bool value) { m_tmp_data.app_info_notification = value; }
    bool GetEnableBroadcastShowing() const { return m_tmp_data.enable_broadcast_showing; }
    void SetEnableBroadcastShowing(bool value) { m_tmp_data.enable_broadcast_showing = value; }
    bool GetEnableSkillEffect() const { return m_tmp_data.enable_skill_effect; }
    void SetEnableSkillEffect(bool value) { m_tmp_data.enable_skill_effect = value; }
    int GetHandednessPosType() const { return m_tmp_data.handedness_pos_type; }
    void SetHandednessPosType(int value) { m_tmp_data.handedness_pos_type = value; }
    int GetPerformanceType() const { return m_tmp_data.performance_type; }
    // One of AppDataConst::ePerformanceType; AppLocalSetting takes a number that is neither Low
    // nor Middle as High.
    void SetPerformanceType(int value) { m_tmp_data.performance_type = value; }
    int GetSPButtonPosType() const { return m_tmp_data.sp_button_pos_type; }
    void SetSPButtonPosType(int value) { m_tmp_data.sp_button_pos_type = value; }
    int GetJumpButtonPosType() const { return m_tmp_data.jump_button_pos_type; }
    void SetJumpButtonPosType(int value) { m_tmp_data.jump_button_pos_type = value; }
    int GetSupportSkillButtonPosType() const { return m_tmp_data.support_skill_button_pos_type; }
    void SetSupportSkillButtonPosType(int value) { m_tmp_data.support_skill_button_pos_type = value; }

private:
    stLocalData m_data;     ///< As last loaded or saved.
    stLocalData m_tmp_data; ///< As being edited.
};
