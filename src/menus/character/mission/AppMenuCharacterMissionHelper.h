#pragma once

#include <memory>

#include "framework/vqBase.h"
#include "storage/rows/RowsFwd.h"

struct AppUserMissionSummaryData;

/// The fighters' missions of the last request, shared by the mission base and the mission list: the list marks the
/// missions it collects in place, and the base counts them again for its badges.
class AppMenuCharacterMissionHelper : public vqBase {
public:
    using SummaryList = Rows<AppUserMissionSummaryData>;

    static AppMenuCharacterMissionHelper& GetInstance();

    /// Forgets the summaries and gives back the rows; the helper itself stays.
    void Release();

    void Initialize(SummaryList summaries);
    const SummaryList& GetSummaryList() const { return m_mission_summary_data_list; }

    /// The master rows of the summaries' missions, read once.
    const Rows<AppDbTable::AppMasterMissionCharaData>& GetMasterMissionCharaDataList();
    std::shared_ptr<AppDbTable::AppMasterMissionCharaData> GetMasterMissionCharaData(int mission_id);
    /// The fighter's missions, or none without summaries.
    SummaryList GetMissionSummaryDataList(int chara_id);
    /// Those of the fighter's missions that wait to be collected.
    int GetCleardMissionCount(int chara_id);

private:
    Rows<AppDbTable::AppMasterMissionCharaData> m_master_mission_chara_data_list;
    SummaryList m_mission_summary_data_list;
};
