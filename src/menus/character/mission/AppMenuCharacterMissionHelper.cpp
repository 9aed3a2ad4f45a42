/*
 * Answers which missions belong to a fighter and how many of them are cleared, from one set of
 * summaries kept for all callers. A summary carries no fighter itself, so each lookup goes through
 * the master row of its mission, read from the local database on first need.
 */
#include "menus/character/mission/AppMenuCharacterMissionHelper.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Singleton.h"
#include "net/http/requests/MissionRequests.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/RewardRows.h"

using AppDataConst::eMissionState;
using AppDataConst::eMissionType;
using AppDbTable::AppMasterMissionCharaData;

AppMenuCharacterMissionHelper& AppMenuCharacterMissionHelper::GetInstance() {
    return Singleton<AppMenuCharacterMissionHelper>::Get();
}

void AppMenuCharacterMissionHelper::Release() {
    // The member is emptied before the rows are disposed, so nobody can fetch a disposed row from
    // here. The summaries are only let go, since other holders may share them.
    for (const auto& row : std::exchange(m_master_mission_chara_data_list, nullptr)) {
        if (row) row->Dispose();
    }
    m_mission_summary_data_list = nullptr;
}

void AppMenuCharacterMissionHelper::Initialize(SummaryList summaries) {
    m_mission_summary_data_list = std::move(summaries);
}

const Rows<AppMasterMissionCharaData>& AppMenuCharacterMissionHelper::GetMasterMissionCharaDataList() {
    // Rows already read are given back as they are, and only Release drops them; summaries handed
    // in later are matched against the same rows until then.
    if (m_master_mission_chara_data_list || !m_mission_summary_data_list) return m_master_mission_chara_data_list;
    std::vector<int64_t> ids;
    for (const auto& summary : m_mission_summary_data_list) {
        if (summary) ids.push_back(summary->m_mission_id);
    }
    m_master_mission_chara_data_list =
        AppLocalDbUtil::QueryDataList<AppMasterMissionCharaData>(AppMasterMissionCharaData::TABLE_NAME, ids);
    return m_master_mission_chara_data_list;
}

std::shared_ptr<AppMasterMissionCharaData> AppMenuCharacterMissionHelper::GetMasterMissionCharaData(int mission_id) {
    for (const auto& row : GetMasterMissionCharaDataList()) {
        if (row && row->id == mission_id) return row;
    }
    return nullptr;
}

AppMenuCharacterMissionHelper::SummaryList AppMenuCharacterMissionHelper::GetMissionSummaryDataList(int chara_id) {
    if (!m_mission_summary_data_list) return nullptr;
    std::vector<std::shared_ptr<AppUserMissionSummaryData>> list;
    for (const auto& summary : m_mission_summary_data_list) {
        if (!summary || summary->m_mission_type != eMissionType::Character) continue;
        const auto master = GetMasterMissionCharaData(summary->m_mission_id);
        // With missions 11 and 12 whose master rows name fighters 3 and 5, asking for 3 yields 11
        // alone. A mission without a master row is left out.
        if (master && master->chara_id == chara_id) list.push_back(summary);
    }
    return SummaryList(list);
}

int AppMenuCharacterMissionHelper::GetCleardMissionCount(int chara_id) {
    const SummaryList missions = GetMissionSummaryDataList(chara_id);
    // The list holds no null entries, as the lookup has skipped them, so the test can dereference
    // each summary.
    return static_cast<int>(std::ranges::count_if(
        missions, [](const auto& summary) { return summary->m_mission_state == eMissionState::Cleared; }));
}
