#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/vqBase.h"
#include "schema/AppDataConst.h"
#include "storage/AppItemData.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/RewardRows.h"

struct AppUserMissionReceiveResultData;
struct AppUserMissionSummaryData;

/// The master rows of the missions that a list shows, of one mission table, and of their rewards. It owns them.
template <class MissionRow>
class AppMissionRewardRows : public vqBase {
public:
    using SummaryList = Rows<AppUserMissionSummaryData>;

    void Create(const SummaryList& summaries);
    void Create(const std::vector<int>& mission_ids) {
        Destroy();
        const auto missions = AppLocalDbUtil::QueryDataList<MissionRow>(MissionRow::TABLE_NAME, mission_ids);
        if (!missions) return;
        std::vector<int> template_ids;
        for (const auto& mission : missions) {
            m_mission_list[mission->id] = mission;
            template_ids.push_back(mission->present_tpl_id);
        }
        for (const auto& reward : AppLocalDbUtil::QueryDataList<AppDbTable::AppMasterPresentTplData>(
                 AppDbTable::AppMasterPresentTplData::TABLE_NAME, template_ids)) {
            m_present_tpl_list[reward->id] = reward;
        }
    }

    void Destroy() {
        for (auto& [id, row] : m_mission_list) row->Dispose();
        for (auto& [id, row] : m_present_tpl_list) row->Dispose();
        m_mission_list.clear();
        m_present_tpl_list.clear();
    }

    void Dispose() override {
        vqBase::Dispose();
        Destroy();
    }

    std::shared_ptr<MissionRow> FindMission(int id) const { return Find(m_mission_list, id); }
    std::shared_ptr<AppDbTable::AppMasterPresentTplData> FindPresentTpl(int id) const {
        return Find(m_present_tpl_list, id);
    }
    /// An item for the reward of each summary's mission, for the icons of the rows.
    AppItemList GetRewardItems(const SummaryList& summaries) const;

    /// The present template that a mission pays, or none.
    std::shared_ptr<AppDbTable::AppMasterPresentTplData> FindReward(int mission_id) const {
        const auto mission = FindMission(mission_id);
        return mission ? FindPresentTpl(mission->present_tpl_id) : nullptr;
    }

private:
    template <class Row>
    static std::shared_ptr<Row> Find(const std::map<int, std::shared_ptr<Row>>& rows, int id) {
        const auto found = rows.find(id);
        return found == rows.end() ? nullptr : found->second;
    }

    std::map<int, std::shared_ptr<MissionRow>> m_mission_list;
    std::map<int, std::shared_ptr<AppDbTable::AppMasterPresentTplData>> m_present_tpl_list;
};

/// How a mission list reads the reply to a collection.
namespace AppMissionReceiveResult {

/// Flags of what could not be collected.
inline constexpr int FLAG_OVER = 0x800;
inline constexpr int FLAG_EXPIRED = 0x1000;

using ResultList = Rows<AppUserMissionReceiveResultData>;

/// The mission ids of the summaries, for `AppMissionRewardRows::Create`.
std::vector<int> GetMissionIds(const Rows<AppUserMissionSummaryData>& summaries);

/// Marks each mission of that type that was collected, or sent to the present box, as received among the summaries,
/// and answers the flags of what could not be. `present_count` counts what went to the box. A reply without results
/// collected nothing and has nothing to say.
int Classify(const ResultList& results, const Rows<AppUserMissionSummaryData>& summaries,
             AppDataConst::eMissionType type, int& present_count);

/// The missions collected outright, by their master ids.
std::vector<int> GetCollectedMissionIds(const ResultList& results);

/// The first item of the reward of each mission collected outright.
template <class MissionRow>
AppItemList GetReceivedItems(const ResultList& results, const AppMissionRewardRows<MissionRow>& rows) {
    std::vector<std::shared_ptr<AppItemData>> items;
    for (const int mission_id : GetCollectedMissionIds(results)) {
        const auto reward = rows.FindReward(mission_id);
        const AppItemList list = reward ? reward->GetItemList() : nullptr;
        if (list && list.Length() > 0) items.push_back(list[0]);
    }
    return AppItemList(items);
}

} // namespace AppMissionReceiveResult

template <class MissionRow>
void AppMissionRewardRows<MissionRow>::Create(const SummaryList& summaries) {
    Create(AppMissionReceiveResult::GetMissionIds(summaries));
}

template <class MissionRow>
AppItemList AppMissionRewardRows<MissionRow>::GetRewardItems(const SummaryList& summaries) const {
    std::vector<std::shared_ptr<AppItemData>> items;
    for (const int mission_id : AppMissionReceiveResult::GetMissionIds(summaries)) {
        if (const auto reward = FindReward(mission_id)) {
            items.push_back(Make<AppItemData>(reward->item_kind, reward->item_id, reward->item_amount));
        }
    }
    return AppItemList(items);
}
