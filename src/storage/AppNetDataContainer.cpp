/*
 * Keeps the player's account data and the update dates of the tables in memory, and mirrors them
 * in local tables. Setters raise a flag for the part they touch, a save writes the flagged parts,
 * and the flag falls only when the import succeeds. The account row and the two date lists have a
 * flag each, so one can fail without holding up the others. Loading replaces what is in memory
 * until one load has found everything.
 */
#include "storage/AppNetDataContainer.h"

#include <algorithm>

#include "base/Singleton.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/LocalRows.h"
#include "storage/rows/UserRows.h"

using namespace AppDbTable;

namespace {

constexpr int ACCOUNT_ROW_ID = 1;

} // namespace

AppNetDataContainer& AppNetDataContainer::GetInstance() {
    return Singleton<AppNetDataContainer>::Get();
}

void AppNetDataContainer::Dispose() {
    InnerClear();
    Singleton<AppNetDataContainer>::Drop();
}

// Returns every field to its initial value: the three modified flags are up again, and
// m_already_loaded is down, so the next LoadDbNetData reads the tables anew.
void AppNetDataContainer::InnerClear() {
    *this = {};
}

void AppNetDataContainer::SetUserId(int64_t user_id) {
    // The exchange stores the new id and yields the old one, so setting the same id again causes
    // no write.
    if (std::exchange(m_user_id, user_id) != user_id) m_net_data_modified = true;
}

void AppNetDataContainer::SetPlayerId(std::string player_id) {
    m_player_id = std::move(player_id);
    m_net_data_modified = true;
}

// Saves at once, so that the id doesn't come back from the table at the next start.
void AppNetDataContainer::ForgetMovedAccountsPlayerId() {
    SetPlayerId("");
    SaveDbNetData();
}

void AppNetDataContainer::SetDeviceToken(std::optional<std::string> device_token) {
    if (device_token) m_device_token = std::move(*device_token);
    // Raised even when no token is given.
    m_net_data_modified = true;
}

void AppNetDataContainer::SaveDbNetData() {
    if (m_net_data_modified) {
        const Json record = RecordToJson(LocalNetRecord{ACCOUNT_ROW_ID, m_player_id, m_device_token, m_user_id});

        // With the record's own types: by its name "player_id" would be a number, and lose its leading zeros.
        m_net_data_modified = !AppLocalDbManager::GetInstance().ImportJsonData(
            AppTableNameDef::LOCAL_NET, Json::MakeArray({record}), LayoutOf<LocalNetRecord>().GetScheme());
    }
    SaveTableDateMaster();
    SaveUserTableDateMaster();
}

void AppNetDataContainer::SaveTableDateMaster() {
    m_table_dates.Save(AppTableNameDef::LOCAL_TABLE_DATE);
}

void AppNetDataContainer::SaveUserTableDateMaster() {
    m_user_table_dates.Save(AppTableNameDef::LOCAL_USER_TABLE_DATE);
}

void AppNetDataContainer::RecoverAfterLoss() {
    m_net_data_modified = m_table_dates.is_modified = m_user_table_dates.is_modified = true;
    // An id that is already known wins over the one in the player's rows.
    if (m_user_id > 0) return;
    if (const auto chara = AppLocalDbUtil::FirstOf(AppLocalDbUtil::QueryAll<AppUserCharaData>()))
        m_user_id = chara->user_id;
}

bool AppNetDataContainer::LoadDbNetData() {
    // After a full load, later calls leave the values in memory alone, including changes that
    // aren't saved yet.
    if (m_already_loaded) return true;

    m_net_data_modified = false;
    const auto account = AppLocalDbUtil::QueryData<AppLocalNetData>(ACCOUNT_ROW_ID);
    if (account) {
        m_player_id = account->player_id;
        m_device_token = account->device_token;
        m_user_id = account->user_id;
    }
    // Both lists are read into locals first. Written straight into the condition below, a missing
    // account or an empty first list would skip the reading of the next.
    const bool has_master_dates = LoadTableDateMaster();
    const bool has_user_dates = LoadUserTableDateMaster();
    m_already_loaded = account && has_master_dates && has_user_dates;
    return m_already_loaded;
}

bool AppNetDataContainer::LoadTableDateMaster() {
    return m_table_dates.Load(AppTableNameDef::LOCAL_TABLE_DATE);
}

bool AppNetDataContainer::LoadUserTableDateMaster() {
    return m_user_table_dates.Load(AppTableNameDef::LOCAL_USER_TABLE_DATE);
}

std::optional<std::string> AppNetDataContainer::TableDates::Find(std::string_view table_name) const {
    const auto entry = std::ranges::find(dates, table_name, &DateList::value_type::first);
    return entry != dates.end() ? std::optional(entry->second) : std::nullopt;
}

void AppNetDataContainer::TableDates::Set(std::string_view table_name, std::string_view update_date) {
    const auto entry = std::ranges::find(dates, table_name, &DateList::value_type::first);
    // A known table keeps its place and only its date changes, so a name occurs once in the list
    // and Save numbers the rows in a steady order.
    if (entry != dates.end()) {
        entry->second = update_date;
    } else {
        dates.emplace_back(table_name, update_date);
    }
    is_modified = true;
}

std::string AppNetDataContainer::TableDates::GetLast() const {
    std::string last = AppDataConst::UNIX_EPOCH;
    // Dates are compared as text, which gives the order in time only while all are written in one
    // format, from the year down with leading zeros.
    for (const auto& [table_name, date] : dates) last = std::max(last, date);
    return last;
}

void AppNetDataContainer::TableDates::Save(std::string_view local_table) {
    if (!is_modified) return;
    Json records = Json::MakeArray();
    // Row ids are the positions in the list: the first table gets 0, the second 1.
    int id = 0;
    for (const auto& [table_name, date] : dates)
        records.Append(RecordToJson(LocalTableDateRecord{id++, table_name, date}));
    is_modified = !AppLocalDbManager::GetInstance().ImportJsonData(local_table, records);
}

bool AppNetDataContainer::TableDates::Load(std::string_view local_table) {
    dates.clear();
    for (const auto& row : AppLocalDbUtil::QueryDataList<AppLocalTableDateData>(local_table, -1, -1))
        Set(row->table_name, row->update_date);
    // Set has raised the flag for the rows just read, but what came from the table needs no
    // writing back. This must follow the loop.
    is_modified = false;
    // A table without rows counts as not loaded, which makes LoadDbNetData read again next time.
    return !dates.empty();
}
