#include "storage/db/AppLocalDbManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Singleton.h"
#include "base/Text.h"
#include "base/Url.h"
#include "engine/Application.h"
#include "engine/net/WebRequest.h"
#include "framework/vqEngine.h"
#include "schema/sql/JsonTable.h"
#include "storage/AppNetDataContainer.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/GeneralRows.h"

namespace AppLocalDb {
namespace {

namespace fs = std::filesystem;

constexpr char USER_FILE[] = "user_data";
constexpr char LOCAL_FILE[] = "local_data";
constexpr char EXTENSION[] = ".db";
constexpr char DAMAGED_EXTENSION[] = ".damaged";

fs::path GetPath(std::string_view table_name) {
    return AppLocalDbManager::GetOutputDataPath() / (AppLocalDbManager::GetFileName(table_name) + EXTENSION);
}

std::string GetSeedUrl(std::string_view file_name) {
    return MakeFileUrl(Format("{0}/minDB/{1}.db", vqEngine::vqApplication::GetStreamingAssetsPath(), file_name));
}

std::vector<fs::path> ListDatabaseFiles() {
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(AppLocalDbManager::GetOutputDataPath(), error)) {
        if (entry.path().extension() == EXTENSION) files.push_back(entry.path());
    }
    return files;
}

void RemoveFile(const fs::path& file) {
    std::error_code error;
    fs::remove(file, error);
    if (error) Log::Error(Format("can't delete {0}: {1}", file.string(), error.message()));
}

/// The files hold the player's account, its user id and push token, and all that it owns, so only the player may read
/// them. A file is made so before the database first writes to it, and one that an earlier version left readable by
/// all is narrowed. The database makes its journals with the mode of their file.
void KeepToOwner(const fs::path& file) {
    constexpr mode_t OWNER_ONLY = S_IRUSR | S_IWUSR;
    if (const int made = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, OWNER_ONLY); made >= 0) close(made);
    std::error_code error;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, error);
    if (error) Log::Error(Format("can't keep {0} to its owner: {1}", file.string(), error.message()));
}

bool HasTable(SqlDatabase& database, std::string_view table_name) {
    return !database.GetColumnNames(table_name).empty();
}

/// The table with the columns of the first record.
JsonTable TableFor(SqlDatabase& database, std::string_view table_name, const Json& records) {
    return {database, table_name, InnerExtractColumnTypes(records.Items().front())};
}

ColumnTypes ChooseColumnTypes(std::string_view table_name, const Json& records, const Json& table_column_info) {
    if (table_column_info.IsObject()) return ReadScheme(table_column_info);
    if (const auto row = AppLocalDbUtil::QuerySchemeMasterData(table_name)) {
        const std::optional<Json> scheme = Json::Parse(row->tablescheme);
        if (scheme && scheme->IsObject()) return ReadScheme(*scheme);
    }
    return InnerExtractColumnTypes(records.Items().front());
}

} // namespace

AppLocalDbManager& AppLocalDbManager::GetInstance() {
    return Singleton<AppLocalDbManager>::Get();
}

void AppLocalDbManager::Dispose() {
    CloseAllDB();
    Singleton<AppLocalDbManager>::Drop();
}

std::string AppLocalDbManager::GetFileName(std::string_view table_name) {
    if (table_name.starts_with("user_")) return USER_FILE;
    return table_name.starts_with("local_") ? LOCAL_FILE : std::string(table_name);
}

fs::path AppLocalDbManager::GetOutputDataPath() {
    return Application::GetProfileFolder();
}

bool AppLocalDbManager::IsExistDBFile(std::string_view table_name) {
    std::error_code error;
    return IsSqlName(table_name) && fs::is_regular_file(GetPath(table_name), error);
}

bool AppLocalDbManager::HasDBFileContents(std::string_view table_name) {
    std::error_code error;
    return IsExistDBFile(table_name) && fs::file_size(GetPath(table_name), error) > 0 && !error;
}

SqlDatabase* AppLocalDbManager::GetConnectionWithOpenIfNotOpend(std::string_view table_name, bool is_create) {
    if (!IsSqlName(table_name)) return nullptr;

    const std::string file_name = GetFileName(table_name);
    const auto pooled = std::ranges::find(m_connection_list, file_name, &Connection::file_name);
    if (pooled != m_connection_list.end()) {
        m_connection_list.splice(m_connection_list.end(), m_connection_list, pooled);
    } else {
        if (!is_create && !IsExistDBFile(table_name)) return nullptr;
        if (m_connection_list.size() >= MAX_CONNECTION_COUNT) m_connection_list.pop_front();
        const std::string& password = ClientSettings::Get().Text(ENCRYPT_KEY);
        KeepToOwner(GetPath(table_name));
        m_connection_list.push_back({file_name, SqlDatabase(GetPath(table_name), password)});
    }
    return &m_connection_list.back().database;
}

void AppLocalDbManager::CloseDB(std::string_view table_name) {
    const std::string file_name = GetFileName(table_name);
    m_connection_list.remove_if([&](const Connection& connection) { return connection.file_name == file_name; });
}

void AppLocalDbManager::DeleteAllDb() {
    CloseAllDB();
    for (const fs::path& file : ListDatabaseFiles()) RemoveFile(file);
}

void AppLocalDbManager::DeleteUserDb() {
    CloseDB(USER_FILE);
    RemoveFile(GetPath(USER_FILE));
    ForgetContentsOf(USER_FILE);
}

void AppLocalDbManager::CacheClear(bool is_del_master, bool is_del_asset_bundle) {
    CloseAllDB();
    if (IsExistDBFile(LOCAL_FILE)) {
        AppNetDataContainer& account = AppNetDataContainer::GetInstance();
        if (is_del_master) {
            DropTable(AppTableNameDef::LOCAL_TABLE_DATE);
            account.ClearTableDate();
        }
        DropTable(AppTableNameDef::LOCAL_USER_TABLE_DATE);
        account.ClearUserTableDate();
        if (is_del_asset_bundle) DropTable(AppTableNameDef::LOCAL_ASSET_BUNDLE_VERSION);
    }
    if (!is_del_master) return;

    // A seed is copied over its file whole, so that a copy that fails, on a full disk, leaves the old one to read.
    const auto is_seeded = [](const fs::path& file) {
        return std::ranges::any_of(AppTableNameDef::SEED_TABLES, [&](const char* seed) { return file.stem() == seed; });
    };
    for (const fs::path& file : ListDatabaseFiles()) {
        if (file.stem() != USER_FILE && file.stem() != LOCAL_FILE && !is_seeded(file)) RemoveFile(file);
    }
    for (const char* table_name : AppTableNameDef::SEED_TABLES) DownloadDBFileFromStreamingAssets(table_name);
}

void AppLocalDbManager::CheckDBFile(std::string_view table_name) {
    // The game never leaves a file of its own empty: one that is empty now was emptied, and its tables are lost.
    if (IsExistDBFile(table_name) && !HasDBFileContents(table_name))
        return SetAside(table_name, SqlError("the file is empty", SqlError::eKind::Damage));
    Try(table_name, &SqlDatabase::CheckIntegrity);
}

bool AppLocalDbManager::Try(std::string_view table_name, const std::function<void(SqlDatabase&)>& work,
                            OnFailure on_failure) {
    SqlDatabase* database = GetConnectionWithOpenIfNotOpend(table_name, false);
    if (!database) return false;
    try {
        work(*database);
        return true;
    } catch (const SqlError& error) {
        if (error.IsDamage() || error.IsFull() || on_failure == OnFailure::Logged) NoteFailure(table_name, error);
        return false;
    }
}

void AppLocalDbManager::NoteFailure(std::string_view table_name, const SqlError& error) {
    if (error.IsDamage()) return SetAside(table_name, error);
    if (error.IsFull()) m_is_storage_full = true;
    Log::Error(Format("table \"{0}\": {1}", table_name, error.what()));
}

void AppLocalDbManager::SetAside(std::string_view table_name, const SqlError& damage) {
    const std::string file_name = GetFileName(table_name);
    CloseDB(file_name);

    const fs::path file = GetPath(file_name);
    fs::path aside = file;
    aside += DAMAGED_EXTENSION;
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) RemoveFile(file);
    Log::Error(Format("{0} is damaged ({1}), and has been set aside", file.filename().string(), damage.what()));

    m_set_aside_files.push_back(file_name);
    ForgetContentsOf(file_name);
}

void AppLocalDbManager::ForgetContentsOf(std::string_view file_name) {
    // Only what changed is written: before the account is loaded, the rest in memory is not yet the player's.
    AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    if (file_name == USER_FILE) {
        account.ClearUserTableDate();
        account.SaveUserTableDateMaster();
    } else if (file_name == LOCAL_FILE) {
        account.RecoverAfterLoss();
        account.SaveDbNetData();
    } else {
        if (account.GetTableDate(file_name)) account.SetTableDate(file_name, AppDataConst::UNIX_EPOCH);
        account.SaveTableDateMaster();
        DownloadMinDbIfNeed();
    }
}

bool AppLocalDbManager::IsTableExists(std::string_view table_name) {
    bool exists = false;
    Try(table_name, [&](SqlDatabase& database) { exists = HasTable(database, table_name); });
    return exists;
}

bool AppLocalDbManager::CreateTable(std::string_view table_name, std::string_view create_table_sql) {
    return Try(table_name, [&](SqlDatabase& database) { database.Execute(create_table_sql); });
}

bool AppLocalDbManager::CreateTable(std::string_view table_name, const TableLayout& layout) {
    return Try(table_name, [&](SqlDatabase& database) {
        JsonTable(database, table_name, ReadScheme(layout.GetScheme())).Create();
    });
}

bool AppLocalDbManager::DropTable(std::string_view table_name) {
    return Try(table_name,
               [&](SqlDatabase& database) { database.Execute("DROP TABLE IF EXISTS " + QuoteSqlName(table_name)); });
}

bool AppLocalDbManager::TruncateData(std::string_view table_name) {
    return Try(table_name, [&](SqlDatabase& database) {
        if (HasTable(database, table_name)) database.Execute("DELETE FROM " + QuoteSqlName(table_name));
    });
}

bool AppLocalDbManager::Vaccum(std::string_view table_name) {
    Execute(table_name, "VACUUM;");
    return IsExistDBFile(table_name);
}

void AppLocalDbManager::Execute(std::string_view table_name, std::string_view sql, const SqlValues& replacement) {
    Try(table_name, [&](SqlDatabase& database) { database.Execute(sql, replacement); });
}

void AppLocalDbManager::ExecuteAll(std::string_view table_name, std::string_view sql,
                                   std::span<const SqlValues> replacement_list) {
    SqlDatabase* database = GetConnectionWithOpenIfNotOpend(table_name, false);
    if (!database) return;
    try {
        database->ExecuteAll(sql, replacement_list);
    } catch (const SqlError& error) {
        if (error.IsDamage() || error.IsFull()) NoteFailure(table_name, error);
        throw;
    }
}

std::string AppLocalDbManager::CreateSelectSqlString(std::string_view table_name, std::string_view columns,
                                                     std::string_view where, std::string_view extension,
                                                     bool ignore_delete_flg) {
    std::string condition(where);
    if (!ignore_delete_flg) AppLocalDbUtil::ConcatAnd(condition, "delete_flg=0");

    std::string sql = Format("select {0} from {1}", columns.empty() ? "*" : columns, QuoteSqlName(table_name));
    if (!condition.empty()) sql += " where " + condition;
    if (!extension.empty()) sql.append(" ").append(extension);
    return sql;
}

std::optional<Json::List> AppLocalDbManager::SelectRecords(std::string_view table_name, std::string_view columns,
                                                           std::string_view where, std::string_view extension,
                                                           const SqlValues& replacement, bool ignore_delete_flg) {
    std::optional<Json::List> records;
    const auto query = [&](SqlDatabase& database) {
        records = database.Query(CreateSelectSqlString(table_name, columns, where, extension, ignore_delete_flg),
                                 replacement);
    };
    // A user table that has never had a row doesn't exist, so a failed read is nothing unusual.
    Try(table_name, query, OnFailure::Silent);
    return records;
}

int AppLocalDbManager::CountData(std::string_view table_name, std::string_view where, std::string_view extension,
                                 const SqlValues& replacement, bool igonre_delete_flg) {
    const auto records = SelectRecords(table_name, "count(*)", where, extension, replacement, igonre_delete_flg);
    if (!records) return -1;
    return records->empty() ? 0 : records->front()["count(*)"].AsInt32();
}

bool AppLocalDbManager::InsertJsonData(std::string_view table_name, const Json& records, bool is_replace) {
    if (!records.IsArray() || !IsSqlName(table_name)) return false;
    if (records.Items().empty()) return !IsExistDBFile(table_name) || TruncateData(table_name);
    return Try(table_name, [&](SqlDatabase& database) {
        TableFor(database, table_name, records).Insert(records.Items(), is_replace);
    });
}

bool AppLocalDbManager::ImportJsonData(std::string_view table_name, const Json& records,
                                       const Json& table_column_info) {
    if (!records.IsArray() || !IsSqlName(table_name)) return false;
    if (records.Items().empty()) return GetConnectionWithOpenIfNotOpend(table_name, true) && TruncateData(table_name);

    const ColumnTypes column_types = ChooseColumnTypes(table_name, records, table_column_info);
    if (!std::ranges::all_of(column_types, IsSqlName, &ColumnTypes::value_type::first)) return false;

    const bool is_new_file = !IsExistDBFile(table_name);
    GetConnectionWithOpenIfNotOpend(table_name, true);
    const bool is_imported = Try(table_name, [&](SqlDatabase& database) {
        JsonTable(database, table_name, column_types).Import(records.Items());
    });
    if (!is_imported && is_new_file) {
        // An empty file would count as a table that has been downloaded.
        CloseDB(table_name);
        RemoveFile(GetPath(table_name));
    }
    return is_imported;
}

bool AppLocalDbManager::UpdateJsonData(std::string_view table_name, const Json& records) {
    return !records.Items().empty() && Try(table_name, [&](SqlDatabase& database) {
        TableFor(database, table_name, records).Update(records.Items());
    });
}

bool AppLocalDbManager::DeleteJsonData(std::string_view table_name, const Json& records) {
    return !records.Items().empty() && Try(table_name, [&](SqlDatabase& database) {
        TableFor(database, table_name, records).Delete(records.Items());
    });
}

bool AppLocalDbManager::BeginTransaction(std::string_view table_name) {
    return Try(table_name, &SqlDatabase::BeginTransaction);
}

bool AppLocalDbManager::EndTransaction(std::string_view table_name) {
    return Try(table_name, &SqlDatabase::Commit);
}

bool AppLocalDbManager::RollBack(std::string_view table_name) {
    return Try(table_name, &SqlDatabase::RollBack);
}

void AppLocalDbManager::DownloadMinDbIfNeed() {
    for (const char* table_name : AppTableNameDef::SEED_TABLES) {
        if (!IsExistDBFile(table_name)) DownloadDBFileFromStreamingAssets(table_name);
    }
}

Routine AppLocalDbManager::DownloadMinDbIfNeedAsync(Delegate<void()> on_end) {
    for (const char* table_name : AppTableNameDef::SEED_TABLES) {
        if (!IsExistDBFile(table_name)) co_yield DownloadDBFileFromStreamingAssetsAsync(table_name);
    }
    on_end();
}

void AppLocalDbManager::DownloadDBFileFromStreamingAssets(std::string_view table_name) {
    const std::string file_name = GetFileName(table_name);
    DownloadDB(file_name, GetSeedUrl(file_name));
}

Routine AppLocalDbManager::DownloadDBFileFromStreamingAssetsAsync(std::string table_name) {
    const std::string file_name = GetFileName(table_name);
    co_yield DownloadDBAsync(file_name, GetSeedUrl(file_name));
}

void AppLocalDbManager::DownloadDB(std::string_view file_name, const std::string& url) {
    Routine download = DownloadDBAsync(std::string(file_name), url);
    while (download.Step()) {
    }
}

Routine AppLocalDbManager::DownloadDBAsync(std::string file_name, std::string url) {
    const std::shared_ptr<WebRequest> request = WebRequest::Send({.url = url});
    while (!request->IsDone()) co_yield NextFrame;
    if (!request->GetError().empty() || !ReplaceDBFile(file_name, request->GetBody()))
        Log::Error(Format("can't fetch the database \"{0}\". {1}", file_name, request->GetError()));
}

bool AppLocalDbManager::ReplaceDBFile(std::string_view table_name, std::string_view bytes) {
    if (!IsSqlName(table_name)) return false;
    CloseDB(table_name);
    return WriteFile(GetPath(table_name), bytes);
}

} // namespace AppLocalDb
