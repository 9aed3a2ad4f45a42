/*
 * Follows changes to the player's missions and keeps what the banners and badges need. A changed
 * row is compared with the cached one to find missions that have just been cleared; their ids go
 * into a comma-separated config text and their number into counters by type. A separate list of
 * new character-entry missions is built on the first count, then adjusted row by row and pruned of
 * expired entries at each count. Dropping that list is how a full rebuild is asked for.
 */
#include "menus/home/mission/AppMissionManager.h"

#include <algorithm>
#include <set>

#include "app/AppMenuHelper.h"
#include "base/Enum.h"
#include "base/Singleton.h"
#include "base/Text.h"
#include "platform/AppAchieveHelper.h"
#include "storage/AppConfigDataContainer.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataContainer.h"

using AppDataConst::eMissionState;
using AppDataConst::eMissionType;
using eConfigKey = AppConfigDataContainer::eConfigKey;

namespace {

/// How long a character-entry mission counts as new after its start.
constexpr double NEW_CHARA_ENTRY_DAYS = 3.0;

/// A changed row, read as the server sends it; what is missing reads as 0.
struct MissionChange {
    explicit MissionChange(const Json& record)
        : id(record["id"].AsInt32()),
          mission_id(record["mission_id"].AsInt32()),
          mission_type(record["mission_type"].AsInt32()),
          state(static_cast<eMissionState>(record["mission_state"].AsInt32())) {}

    int64_t id;
    int mission_id;
    int mission_type;
    eMissionState state;
};

/// The cached mission rows, loaded for as long as it lives when nobody had them.
class CachedMissions {
public:
    // Remembers whether the rows were there beforehand, so that the destructor unloads just what
    // this object loaded. A nested instance finds them loaded and leaves them to the outer one.
    CachedMissions() : m_was_loaded(bool(Cache().GetUserMissionDataList())) {
        if (!m_was_loaded) Cache().LoadUserMissionDataList();
    }
    ~CachedMissions() {
        if (!m_was_loaded) Cache().UnloadUserMissionDataList();
    }
    // A copy would run the destructor a second time and unload the rows while the other still
    // relies on them.
    CachedMissions(const CachedMissions&) = delete;
    CachedMissions& operator=(const CachedMissions&) = delete;

    Rows<AppDbTable::AppUserMissionData> Get() const { return Cache().GetUserMissionDataList(); }

private:
    static AppUserDataContainer& Cache() { return AppUserDataContainer::GetInstance(); }

    bool m_was_loaded;
};

void Report(const MissionChange& change) {
    AppAchieveHelper::GetInstance().ReportProgressIfNeed(static_cast<eMissionType>(change.mission_type),
                                                         change.mission_id);
}

} // namespace

void AppMissionManager::NewMissionCharaentryData::Clear() {
    mission_id = 0;
    limit_date_time = AppDataConst::UNIX_EPOCH;
}

AppMissionManager& AppMissionManager::GetInstance() {
    return Singleton<AppMissionManager>::Get();
}

void AppMissionManager::UserMissionDataProcessing(const Json& record) {
    if (record.IsNull()) return;
    const MissionChange change(record);

    // Must stay in scope while the rows are searched, as its end may unload the cache.
    const CachedMissions missions;
    const auto rows = missions.Get();
    if (!rows) return;

    const auto old = std::ranges::find_if(rows, [&](const auto& row) { return row && row->id == change.id; });
    const bool is_known = old != rows.end();
    const bool is_clear = change.state == eMissionState::Cleared;
    // Counts only the step into Cleared: a mission without a cached row, or one cached as
    // NotCleared. A row that was Cleared already and is sent again adds nothing.
    if (is_clear && (!is_known || (*old)->mission_state == ToInt(eMissionState::NotCleared))) {
        AddUnconfirmedUserMissionId(change.mission_type, change.id);
    }
    // Unlike the list of ids, the report is made each time such a row arrives, whether or not the
    // state is new.
    if (is_clear || change.state == eMissionState::ReceivesAlready) Report(change);
}

void AppMissionManager::CheckUpdateNewMissionCharaEntryCount(const Json& record) {
    // Without a list there is nothing to adjust, since the next count builds it from the stored
    // rows.
    if (record.IsNull() || !m_new_mission_chara_entry_list) return;
    const MissionChange change(record);
    if (change.mission_type != ToInt(eMissionType::CharaEntry)) return;

    auto& list = *m_new_mission_chara_entry_list;
    const auto has_id = [&](const NewMissionCharaentryData& entry) { return entry.mission_id == change.mission_id; };
    if (change.state == eMissionState::Cleared) {
        // A cleared one stays new until its reward is collected.
        if (const auto found = std::ranges::find_if(list, has_id); found != list.end()) {
            // The epoch stands for no limit, so a mission that was new for a few days now stays
            // past them.
            found->limit_date_time = AppDataConst::UNIX_EPOCH;
        } else {
            list.push_back({change.mission_id, AppDataConst::UNIX_EPOCH});
        }
    } else if (change.state == eMissionState::ReceivesAlready) {
        if (const auto found = std::ranges::find_if(list.rbegin(), list.rend(), has_id); found != list.rend()) {
            // Erase needs a forward iterator, and the base of a reverse one points one element
            // further on. With ids 4, 7, 9 and 7 found, found.base() is at 9, while
            // std::next(found).base() is at 7.
            list.erase(std::next(found).base());
        }
    }
}

// Appends the id to the stored text and raises the counter for its type. With "12,15" stored, id
// 18 gives "12,15,18".
void AppMissionManager::AddUnconfirmedUserMissionId(int mission_type, int64_t user_mission_id) {
    AppConfigDataContainer& config = AppConfigDataContainer::GetInstance();
    config.LoadDbConfigData();
    const auto stored = config.GetConfig<std::string>(eConfigKey::Ogcmn_unconfirmed_mission_ids);

    if (!stored.empty()) {
        for (const std::string& piece : Split(stored, ",")) {
            // An id that is stored already ends the call, so neither the text nor a counter grows
            // twice for one mission.
            if (ParseInt(piece).value_or(0) == user_mission_id) return;
        }
    }
    const std::string id = std::to_string(user_mission_id);
    config.SetConfig(eConfigKey::Ogcmn_unconfirmed_mission_ids, stored.empty() ? id : stored + "," + id);
    config.SaveDbConfigData();

    // Main, weekly and limited missions share a counter; the two character kinds have their own.
    switch (static_cast<eMissionType>(mission_type)) {
        case eMissionType::Main:
        case eMissionType::Weekly:
        case eMissionType::Limited: ++m_update_mission_count; break;
        case eMissionType::Character: ++m_update_mission_chara_count; break;
        case eMissionType::CharaEntry: ++m_update_mission_chara_entry_count; break;
        default: break; // Daily missions are remembered, but announced by nobody.
    }
}

void AppMissionManager::PopUpCountReset() {
    m_update_mission_count = m_update_mission_chara_count = m_update_mission_chara_entry_count = 0;
}

// The rebuild comes first because pruning and counting both dereference the list. Pruning at each
// call lets the number fall as time passes, without any changed row.
int AppMissionManager::GetNewMissionCharaEntryCount(bool force_recount) {
    if (force_recount || !m_new_mission_chara_entry_list) RebuildNewMissionCharaEntryList();
    RemoveExpiredEntries();
    return static_cast<int>(m_new_mission_chara_entry_list->size());
}

void AppMissionManager::RebuildNewMissionCharaEntryList() {
    m_new_mission_chara_entry_list = std::make_unique<std::vector<NewMissionCharaentryData>>();

    std::set<int> cleared;
    std::set<int> received;
    {
        // The inner block ends the use of the cache before the master table is queried; the two
        // sets keep what is needed from it.
        const CachedMissions missions;
        for (const auto& row : missions.Get()) {
            if (!row || row->mission_type != ToInt(eMissionType::CharaEntry)) continue;
            if (row->mission_state == ToInt(eMissionState::Cleared)) cleared.insert(row->mission_id);
            if (row->mission_state == ToInt(eMissionState::ReceivesAlready)) received.insert(row->mission_id);
        }
    }

    using AppDataConst::eStartEndDateType;
    const DateTime now = AppMenuHelper::GetServerNow();
    for (const auto& entry : AppLocalDbUtil::QueryAll<AppDbTable::AppMasterMissionCharaEntryData>()) {
        if (!entry) continue;
        // Tested before the dates, so a cleared mission counts whatever its start is.
        if (cleared.contains(entry->id)) {
            m_new_mission_chara_entry_list->push_back({entry->id, AppDataConst::UNIX_EPOCH});
            continue;
        }
        const auto dates = static_cast<eStartEndDateType>(entry->start_end_date_type);
        // Collected missions are no longer new, and those without a start date have nothing to
        // count the days from.
        if (received.contains(entry->id) ||
            (dates != eStartEndDateType::StartDate && dates != eStartEndDateType::StartEndDate)) {
            continue;
        }
        // An unreadable start becomes the epoch, whose limit lies far in the past, so the mission
        // is left out.
        const DateTime start = DateTime::Parse(entry->start_date).value_or(DateTime::UNIX_EPOCH);
        const DateTime limit = start + TimeSpan::FromSeconds(NEW_CHARA_ENTRY_DAYS * 24 * 60 * 60);
        // A start of 10 May 00:00 gives a limit of 13 May 00:00: the mission counts at 23:59 on
        // the 12th and no longer at 00:00 on the 13th.
        if (limit > now) m_new_mission_chara_entry_list->push_back({entry->id, limit.ToString()});
    }
}

void AppMissionManager::RemoveExpiredEntries() {
    // Texts of one shape compare as their times do.
    const std::string now = AppMenuHelper::GetServerNow().ToString();
    std::erase_if(*m_new_mission_chara_entry_list, [&](const NewMissionCharaentryData& entry) {
        // The epoch has to be excepted first, since as a plain date it is earlier than now and
        // would be removed at once.
        return entry.limit_date_time != AppDataConst::UNIX_EPOCH && entry.limit_date_time <= now;
    });
}

void AppMissionManager::NewMissionCharaEntryCountReset() {
    m_new_mission_chara_entry_list.reset();
}

// Leaves the ids in the config alone; only the counters and the list in memory go.
void AppMissionManager::Clear() {
    PopUpCountReset();
    m_new_mission_chara_entry_list.reset();
}

void AppMissionManager::Dispose() {
    Clear();
    Singleton<AppMissionManager>::Drop();
}
