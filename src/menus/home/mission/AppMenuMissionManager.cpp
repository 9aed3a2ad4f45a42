/*
 * Counts the cleared missions for the badges from two sources: the player's mission rows and a map
 * of master rows for the weekly and limited ones. Initialize takes the player's rows anew each
 * time but keeps a map that is already built, while ReInitialize builds the map again.
 * GetMissionNum starts with Initialize, so it can be called at any time, even after Release.
 * OnUpdateMission chains the rebuild, the count, the side menu's badge and the listener.
 */
#include "menus/home/mission/AppMenuMissionManager.h"

#include "app/AppMenuHelper.h"
#include "app/widgets/AppSideMenu.h"
#include "base/Enum.h"
#include "base/Singleton.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataContainer.h"

using AppDataConst::eMissionState;
using AppDataConst::eMissionType;

namespace {

// These two kinds need a master row to be counted; the others are counted from the player's row
// alone.
bool IsTimeLimited(int mission_type) {
    return mission_type == ToInt(eMissionType::Weekly) || mission_type == ToInt(eMissionType::Limited);
}

} // namespace

AppMenuMissionManager& AppMenuMissionManager::GetInstance() {
    return Singleton<AppMenuMissionManager>::Get();
}

// Falls back to an empty list when the cache has none, so GetMissionNum can loop over it without a
// check.
void AppMenuMissionManager::TakeUserMissions() {
    AppUserDataContainer& cache = AppUserDataContainer::GetInstance();
    if (!cache.GetUserMissionDataList()) cache.LoadUserMissionDataList();
    m_user_mission_data_list = cache.GetUserMissionDataList();
    if (!m_user_mission_data_list) m_user_mission_data_list = Rows<AppDbTable::AppUserMissionData>(0);
}

bool AppMenuMissionManager::Initialize() {
    TakeUserMissions();
    return CreateLimitedMissionList();
}

bool AppMenuMissionManager::ReInitialize() {
    TakeUserMissions();
    // Must come before the creation, which returns at once while a map exists and would keep the
    // old rows.
    DestroyLimitedMissionList();
    return CreateLimitedMissionList();
}

bool AppMenuMissionManager::CreateLimitedMissionList() {
    if (m_limited_mission_master_list) return true;

    AppUserDataContainer& cache = AppUserDataContainer::GetInstance();
    if (!cache.GetUserMissionDataList()) cache.LoadUserMissionDataList();
    const auto rows = cache.GetUserMissionDataList();
    if (!rows) return false;

    std::vector<int64_t> ids;
    for (const auto& row : rows) {
        if (row && IsTimeLimited(row->mission_type)) ids.push_back(row->mission_id);
    }

    // A player without weekly or limited missions has an empty list, so that the badges still follow the others.
    const auto masters = ids.empty() ? Rows<AppDbTable::AppMasterMissionData>(0)
                                     : AppLocalDbUtil::QueryDataList<AppDbTable::AppMasterMissionData>(
                                           AppDbTable::AppMasterMissionData::TABLE_NAME, ids);
    if (!masters) return false;

    m_limited_mission_master_list =
        std::make_unique<std::map<int, std::shared_ptr<AppDbTable::AppMasterMissionData>>>();
    for (const auto& master : masters) {
        // Keyed by mission id for the lookup in GetMissionNum; if an id came twice, the first row
        // would stay.
        if (master) m_limited_mission_master_list->emplace(master->id, master);
    }
    return true;
}

void AppMenuMissionManager::Release() {
    DestroyLimitedMissionList();
    m_user_mission_data_list = nullptr;
}

AppMenuMissionManager::stMissionNumInfo AppMenuMissionManager::GetMissionNum() {
    Initialize();

    stMissionNumInfo count;
    for (const auto& row : m_user_mission_data_list) {
        if (!row || row->mission_state != ToInt(eMissionState::Cleared)) continue;

        // Without the map, or without a master row for this mission, the reward is not counted.
        // The result is added as 0 or 1 below.
        const auto is_collectable = [&] {
            if (!m_limited_mission_master_list) return false;
            const auto master = m_limited_mission_master_list->find(row->mission_id);
            return master != m_limited_mission_master_list->end() &&
                   HasMission(master->second.get(), static_cast<eMissionState>(row->mission_state));
        };
        switch (static_cast<eMissionType>(row->mission_type)) {
            case eMissionType::Main: ++count.main; break;
            case eMissionType::Character: ++count.character; break;
            case eMissionType::Weekly: count.weekly += is_collectable(); break;
            case eMissionType::Limited: count.limited += is_collectable(); break;
            default: break; // Daily and character-entry missions have badges of their own, or none.
        }
    }
    return count;
}

// Only a mission not yet cleared is bound by the end date, and only a cleared one by the reward's
// expiry. The end is exclusive and the expiry inclusive: with both at 12:00, at 12:00 sharp an
// uncleared mission is gone but a cleared one can still be collected. An end date that cannot be
// parsed sets no limit.
bool AppMenuMissionManager::HasMission(const AppDbTable::AppMasterMissionData* mission_master, eMissionState state) {
    if (!mission_master) return false;

    const DateTime now = AppMenuHelper::GetServerNow();
    const bool has_end = mission_master->start_end_date_type >= ToInt(AppDataConst::eStartEndDateType::EndDate);
    if (state == eMissionState::NotCleared && has_end) {
        const auto end = DateTime::Parse(mission_master->end_date);
        if (end && now >= *end) return false;
    }
    if (state != eMissionState::Cleared || mission_master->reward_expiration_type < 1) return true;
    return now <= mission_master->GetRewardExpirationDate();
}

void AppMenuMissionManager::OnUpdateMission() {
    // If the master rows cannot be read, the badge keeps its last number and the listener is not
    // told.
    if (!ReInitialize()) return;
    AppSideMenu::SetMissionBatch(GetMissionNum().Total());
    // Called through a copy, so the listener may replace the callback while it runs.
    if (const auto on_update = m_callback.on_update) on_update();
}
