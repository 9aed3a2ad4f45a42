/*
 * Writes what the server sends about the player into the local database, either as single row
 * changes from a log or as whole tables. A log is checked in full, written in one transaction, and
 * only then are its dates saved and its caches reloaded, so a failed write leaves the old dates
 * standing. `Replace` and the functions built on it save no dates and reload no caches, which
 * leaves both to the caller.
 */
#include "net/http/UserTables.h"

#include "menus/home/mission/AppMissionManager.h"

#include <algorithm>

#include "menus/home/mission/AppMissionManager.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "schema/AppDataUtil.h"
#include "schema/AppTableNameDef.h"
#include "schema/sql/SqlDatabase.h"
#include "storage/AppNetDataContainer.h"
#include "storage/db/AppLocalDbManager.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/LocalRows.h"
#include "storage/user/AppUserDataContainer.h"

using AppDownloadInfo::DateList;
using namespace AppTableNameDef;

namespace UserTables {

namespace {

/// The player's own row has this id here, whatever the server calls it.
constexpr int OWN_ROW_ID = 1;

// Positions in one change, which is an array such as `["delete", "user_x", {...}]`. `COLUMN_COUNT`
// is 3, the exact length a change must have.
enum eOpLogsColumnType { Operation, TableName, DataConstruction, COLUMN_COUNT };

// The name comes from a reply, so the prefix keeps a reply from writing to tables other than the
// player's.
bool IsUserTable(std::string_view name) {
    return name.starts_with("user_") && IsSqlName(name);
}

/// Shows the mission manager rows that are about to be stored, next to the old ones.
void AnnounceMissions(const Json::List& rows) {
    if (rows.empty()) return;

    AppUserDataContainer& cache = AppUserDataContainer::GetInstance();
    // The manager needs the old missions to compare with. A list that was loaded here is unloaded
    // again at the end, while one that was already there stays for whoever uses it.
    const bool was_loaded = bool(cache.GetUserMissionDataList());
    if (!was_loaded) cache.LoadUserMissionDataList();
    AppMissionManager& tracker = AppMissionManager::GetInstance();
    for (const Json& row : rows) {
        tracker.UserMissionDataProcessing(row);
        tracker.CheckUpdateNewMissionCharaEntryCount(row);
    }
    if (!was_loaded) cache.UnloadUserMissionDataList();
}

bool ApplyChange(const std::string& operation, const std::string& table, Json row) {
    // The row was taken by value, so the id can be changed without touching the log.
    if (table == USER_DATA) row.Set("id", OWN_ROW_ID);

    AppLocalDbManager& database = AppLocalDbManager::GetInstance();
    const Json records = Json::MakeArray({std::move(row)});
    if (operation == "insert") return database.InsertJsonData(table, records, false);
    if (operation == "update") return database.UpdateJsonData(table, records);
    // An operation with any other name writes nothing and counts as applied, so it does not roll
    // back the rest.
    return operation != "delete" || database.DeleteJsonData(table, records);
}

} // namespace

bool ApplyRowChanges(const Json& op_logs, TutorialProgress tutorial) {
    std::map<std::string, std::string> dates;
    Json::List missions;
    // A first pass checks every change before anything is written or announced. If a table occurs
    // twice, the date of its later change wins.
    for (const Json& change : op_logs.Items()) {
        const Json::List& columns = change.Items();
        if (columns.size() != COLUMN_COUNT || !IsUserTable(columns[TableName].AsString()) ||
            !columns[DataConstruction].IsObject())
            return false;
        dates[columns[TableName].AsString()] = AppDataUtil::GetStringValue(columns[DataConstruction], "update_date");
        if (columns[TableName] == USER_MISSION) missions.push_back(columns[DataConstruction]);
    }
    // An empty log is a success and needs no transaction.
    if (dates.empty()) return true;
    AnnounceMissions(missions);

    AppLocalDbManager& database = AppLocalDbManager::GetInstance();
    if (!database.BeginTransaction(USER_DATA)) return false;
    // `all_of` stops at the first change that fails, and the rollback then undoes those before it.
    const bool is_applied = std::ranges::all_of(op_logs.Items(), [](const Json& change) {
        const Json::List& columns = change.Items();
        return ApplyChange(columns[Operation].AsString(), columns[TableName].AsString(), columns[DataConstruction]);
    });
    if (!is_applied) database.RollBack(USER_DATA);
    if (!is_applied || !database.EndTransaction(USER_DATA)) return false;

    RenewDates({dates.begin(), dates.end()});
    // The tutorial table leaves the map after its date is saved, because it has its own reload
    // here and `ReloadCaches` should not get it as well.
    if (dates.erase(USER_TUTORIAL_PROG) > 0) ReloadTutorialProgress(tutorial);
    ReloadCaches({dates.begin(), dates.end()});
    return true;
}

bool CanReplace(const std::string& table_name, const Json& records) {
    return IsUserTable(table_name) && records.IsArray();
}

bool Replace(const std::string& table_name, Json records) {
    if (!CanReplace(table_name, records)) return false;

    Json::List rows = records.Items();
    // Only the first row gets the own id, as setting it on several would make them collide.
    if (table_name == USER_DATA && !rows.empty()) rows.front().Set("id", OWN_ROW_ID);
    return AppLocalDbManager::GetInstance().ImportJsonData(table_name, Json::MakeArray(std::move(rows)));
}

bool StoreDownload(const std::string& table_name, Json records) {
    if (table_name == USER_MISSION) AnnounceMissions(records.Items());
    return Replace(table_name, std::move(records));
}

bool StartAccount(const Json& result, bool with_downloads) {
    const std::string table_name = AppDataUtil::GetStringValue(result, "table_name");
    // Checked before the clear, so a malformed reply does not cost the player the data already
    // stored.
    if (!IsUserTable(table_name) || !result["record"].IsObject()) return false;

    AppLocalDbManager::GetInstance().CacheClear(with_downloads, with_downloads);
    return Replace(table_name, Json::MakeArray({result["record"]}));
}

DateList ReadStoredDates() {
    DateList dates;
    for (const auto& row : AppLocalDbUtil::QueryAll<AppDbTable::AppLocalUserTableDateData>()) {
        dates.emplace_back(row->table_name, row->update_date);
    }
    return dates;
}

void RenewDates(const DateList& dates) {
    AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    for (const auto& [table, date] : dates) account.SetUserTableDate(table, date);
    // Saved once after the loop rather than once per table.
    account.SaveDbNetData();
}

void ReloadCaches(const DateList& changed) {
    std::vector<std::string> tables;
    for (const auto& [table, date] : changed) tables.push_back(table);
    AppUserDataContainer::ReloadChangedTables(tables);
}

void ReloadTutorialProgress(TutorialProgress tutorial) {
    AppUserDataContainer& cache = AppUserDataContainer::GetInstance();
    cache.LoadUserTutorialProgDataList();
    // With `Keep` the cached list is fresh, but the progress container goes on with what it has.
    if (tutorial == TutorialProgress::Keep) return;
    AppUserTutorialProgDataContainer::GetInstance().SetDeepCopyUserTutorialList(cache.GetUserTutorialProgDataList());
}

} // namespace UserTables
