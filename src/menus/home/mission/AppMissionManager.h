#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Json.h"
#include "framework/vqBase.h"
#include "schema/AppDataConst.h"

/// What the client knows of the player's missions between two looks at the mission screens: the cleared missions that
/// no list has shown yet (kept across restarts), the counts of newly cleared ones for the banners, and the new
/// character-entry missions for the badges. Every changed "user_mission" row passes through it before it is stored.
class AppMissionManager : public vqBase {
public:
    /// A character-entry mission that counts as new until `limit_date_time`, or for good with the epoch.
    struct NewMissionCharaentryData {
        void Clear();

        int mission_id = 0;
        std::string limit_date_time = AppDataConst::UNIX_EPOCH;
    };

    static AppMissionManager& GetInstance();

    /// `record` is the row as the server sends it; the cached rows must still hold its previous state.
    void UserMissionDataProcessing(const Json& record);

    /// Right after `UserMissionDataProcessing`, with the same row.
    void CheckUpdateNewMissionCharaEntryCount(const Json& record);

    void AddUnconfirmedUserMissionId(int mission_type, int64_t user_mission_id);

    int GetUpdateMissionCount() const { return m_update_mission_count; }
    int GetUpdateMissionCharaCount() const { return m_update_mission_chara_count; }
    int GetUpdateMissionCharaEntryCount() const { return m_update_mission_chara_entry_count; }
    void SetUpdateMissionCount(int count) { m_update_mission_count = count; }
    void SetUpdateMissionCharaCount(int count) { m_update_mission_chara_count = count; }
    void SetUpdateMissionCharaEntryCount(int count) { m_update_mission_chara_entry_count = count; }

    /// The banners have been shown.
    void PopUpCountReset();

    int GetNewMissionCharaEntryCount(bool force_recount);

    /// The master table of character-entry missions has been replaced.
    void NewMissionCharaEntryCountReset();

    void Clear();
    void Dispose() override;

private:
    void RebuildNewMissionCharaEntryList();
    void RemoveExpiredEntries();

    int m_update_mission_count = 0;
    int m_update_mission_chara_count = 0;
    int m_update_mission_chara_entry_count = 0;

    /// Absent until the first count.
    std::unique_ptr<std::vector<NewMissionCharaentryData>> m_new_mission_chara_entry_list;
};
