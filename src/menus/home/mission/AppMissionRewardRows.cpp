/*
 * Turns the reply to a mission collection into what a mission list needs. Classify updates the
 * summaries in place and gathers the flags and the present count, while GetCollectedMissionIds
 * leads from the reply to master ids, from which the header's templates find reward rows. Null
 * entries in the lists are skipped throughout.
 */
#include "menus/home/mission/AppMissionRewardRows.h"

#include <algorithm>

#include "net/http/requests/MissionRequests.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"

using AppDataConst::eMissionReceiveResult;
using AppDataConst::eMissionState;

namespace AppMissionReceiveResult {

std::vector<int> GetMissionIds(const Rows<AppUserMissionSummaryData>& summaries) {
    std::vector<int> ids;
    for (const auto& summary : summaries) {
        if (summary) ids.push_back(summary->m_mission_id);
    }
    return ids;
}

// Flags combine by OR, so a reply with both an Over and an Expired result answers 0x800 | 0x1000 =
// 0x1800. Other results that are not successes raise no flag.
int Classify(const ResultList& results, const Rows<AppUserMissionSummaryData>& summaries,
             AppDataConst::eMissionType type, int& present_count) {
    present_count = 0;
    const auto receive = [&](int64_t user_mission_id) {
        for (const auto& summary : summaries) {
            // Requiring Cleared means a result that names the same mission twice changes it once.
            if (summary && summary->m_mission_type == type && summary->m_user_mission_id == user_mission_id &&
                summary->m_mission_state == eMissionState::Cleared) {
                summary->m_mission_state = eMissionState::ReceivesAlready;
                return;
            }
        }
    };
    int flags = 0;
    for (const auto& result : results) {
        if (!result) continue;
        switch (result->m_mission_receive_result) {
            case eMissionReceiveResult::Success: receive(result->m_user_mission_id); break;
            case eMissionReceiveResult::SuccessReceiveAsPresent:
                receive(result->m_user_mission_id);
                ++present_count;
                break;
            case eMissionReceiveResult::Over: flags |= FLAG_OVER; break;
            case eMissionReceiveResult::Expired: flags |= FLAG_EXPIRED; break;
            default: break;
        }
    }
    return flags;
}

// The reply carries user mission ids, so the stored user missions are searched for the master id.
// Those sent to the present box are left out, as are ids with no stored row.
std::vector<int> GetCollectedMissionIds(const ResultList& results) {
    const auto user_missions = AppUserDataHelper::GetUserMissionDataList();
    std::vector<int> ids;
    for (const auto& result : results) {
        if (!result || result->m_mission_receive_result != eMissionReceiveResult::Success) continue;
        const auto user_mission = std::ranges::find_if(
            user_missions, [&](const auto& row) { return row && row->id == result->m_user_mission_id; });
        if (user_mission != user_missions.end()) ids.push_back((*user_mission)->mission_id);
    }
    return ids;
}

} // namespace AppMissionReceiveResult
