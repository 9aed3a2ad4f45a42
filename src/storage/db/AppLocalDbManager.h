#pragma once

#include <functional>
#include <list>
#include <optional>
#include <utility>
#include <vector>

#include "base/Delegate.h"
#include "base/Routine.h"
#include "schema/sql/SqlDatabase.h"
#include "storage/rows/Row.h"

namespace AppLocalDb {

/// The one door to the encrypted databases in the player's folder. A table's name selects its file.
///
/// An operation on a file that does not exist, or one that fails, gives false, -1 or null. A file that exists but can't
/// be opened throws SqlError.
///
/// A file found damaged is set aside beside its place as "<name>.db.damaged", and whatever says how fresh its tables
/// are is forgotten, so that the next login fetches them again. The account, which the local file holds, is written
/// anew.
class AppLocalDbManager : public vqBase {
public:
    static constexpr size_t MAX_CONNECTION_COUNT = 30;

    /// The entry of the client's settings that holds the password of every file.
    static constexpr char ENCRYPT_KEY[] = "database.password";

    static AppLocalDbManager& GetInstance();
    void Dispose() override;

    /// Without ".db". All user tables share a file, all local tables another, and each master table has its own.
    static std::string GetFileName(std::string_view table_name);
    static std::filesystem::path GetOutputDataPath();
    static bool IsExistDBFile(std::string_view table_name);

    /// Whether the table's file is there and holds anything: one emptied by a crash holds none of its tables.
    static bool HasDBFileContents(std::string_view table_name);

    /// Valid until another file is opened. Null for a name that no table may have.
    SqlDatabase* GetConnectionWithOpenIfNotOpend(std::string_view table_name, bool is_create);
    void CloseDB(std::string_view table_name);
    void CloseAllDB() { m_connection_list.clear(); }
    void DeleteAllDb();

    /// Deletes the player's own tables and their dates, for a device that no longer has the account they were of.
    void DeleteUserDb();

    /// Reads the whole file of the table, and sets it aside if it doesn't hold together.
    void CheckDBFile(std::string_view table_name);

    /// The files set aside as damaged since the last call, without ".db".
    std::vector<std::string> TakeSetAsideFiles() { return std::exchange(m_set_aside_files, {}); }

    /// Whether a write has failed for want of room since the last call. It was undone, and reported as failed.
    bool TakeStorageFull() { return std::exchange(m_is_storage_full, false); }

    /// Forgets how fresh the user tables are and, if asked, the master tables and the bundles, so that the next login
    /// fetches them again. The player's own data stays.
    void CacheClear(bool is_del_master, bool is_del_asset_bundle);

    // Tables
    bool IsTableExists(std::string_view table_name);
    bool CreateTable(std::string_view table_name, std::string_view create_table_sql);
    template <class Row>
    bool CreateTable(std::string_view table_name) {
        return CreateTable(table_name, LayoutOf<typename Row::Record>());
    }
    bool DropTable(std::string_view table_name);
    bool TruncateData(std::string_view table_name);
    bool Vaccum(std::string_view table_name);

    // Statements. Their texts come from our own code; everything else goes into `replacement`.
    void Execute(std::string_view table_name, std::string_view sql, const SqlValues& replacement = {});

    /// All or nothing. Unlike the others, it throws SqlError when a statement fails.
    void ExecuteAll(std::string_view table_name, std::string_view sql, std::span<const SqlValues> replacement_list);

    static std::string CreateSelectSqlString(std::string_view table_name, std::string_view columns,
                                             std::string_view where, std::string_view extension,
                                             bool ignore_delete_flg);
    int CountData(std::string_view table_name, std::string_view where, std::string_view extension,
                  const SqlValues& replacement, bool igonre_delete_flg);

    template <class Row>
    Rows<Row> Select(std::string_view table_name, std::string_view columns, std::string_view where,
                     std::string_view extension, const SqlValues& replacement, bool ignore_delete_flg) {
        const auto records = SelectRecords(table_name, columns, where, extension, replacement, ignore_delete_flg);
        if (!records) return nullptr;
        Rows<Row> rows(static_cast<int>(records->size()));
        for (int i = 0; i < rows.Length(); ++i) {
            rows[i] = Make<Row>();
            LayoutOf<typename Row::Record>().Read((*records)[i], rows[i]->GetCells());
            rows[i]->PostQuery();
        }
        return rows;
    }

    // Writing rows. `extra` is "OR REPLACE" or empty.
    template <class Row>
    bool InsertAll(std::string_view table_name, const Rows<Row>& rows, std::string_view extra = {}) {
        return rows.Length() == 0 || InsertJsonData(table_name, ToJson(rows), extra == "OR REPLACE");
    }
    template <class Row>
    bool Insert(std::string_view table_name, const std::shared_ptr<Row>& row, std::string_view extra = {}) {
        return InsertAll(table_name, Rows<Row>{row}, extra);
    }
    template <class Row>
    bool UpdateAll(std::string_view table_name, const Rows<Row>& rows) {
        return UpdateJsonData(table_name, ToJson(rows));
    }
    template <class Row>
    bool Update(std::string_view table_name, const std::shared_ptr<Row>& row) {
        return UpdateAll(table_name, Rows<Row>{row});
    }
    template <class Row>
    bool Delete(std::string_view table_name, const std::shared_ptr<Row>& row) {
        return DeleteJsonData(table_name, ToJson(Rows<Row>{row}));
    }

    // Writing JSON: `records` is an array of objects, and each call is all or nothing. The first record gives the
    // columns.

    /// Creates the table if its file exists. No records empty the table.
    bool InsertJsonData(std::string_view table_name, const Json& records, bool is_replace);

    /// Replaces the whole table, with the columns of `table_column_info` or else of the table "scheme", if it has them.
    bool ImportJsonData(std::string_view table_name, const Json& records, const Json& table_column_info = {});
    bool UpdateJsonData(std::string_view table_name, const Json& records);
    bool DeleteJsonData(std::string_view table_name, const Json& records);

    // A transaction covers the table's whole file. A write that fails undoes it and makes the rest of it fail.
    bool BeginTransaction(std::string_view table_name);

    /// Whether all since `BeginTransaction` is stored.
    bool EndTransaction(std::string_view table_name);
    bool RollBack(std::string_view table_name);

    // The seed tables, copied from the package where their files are missing.
    void DownloadMinDbIfNeed();
    Routine DownloadMinDbIfNeedAsync(Delegate<void()> on_end);
    void DownloadDBFileFromStreamingAssets(std::string_view table_name);
    Routine DownloadDBFileFromStreamingAssetsAsync(std::string table_name);

    /// If the transfer or the write fails, the file stays as it was.
    void DownloadDB(std::string_view file_name, const std::string& url);
    Routine DownloadDBAsync(std::string file_name, std::string url);

    /// Puts a whole database in the place of the table's file.
    bool ReplaceDBFile(std::string_view table_name, std::string_view bytes);

private:
    struct Connection {
        std::string file_name;
        SqlDatabase database;
    };

    enum class OnFailure { Silent, Logged };

    template <class Row>
    static Json ToJson(const Rows<Row>& rows) {
        Json records = Json::MakeArray();
        for (const auto& row : rows) records.Append(RecordToJson<typename Row::Record>(*row));
        return records;
    }

    /// Whether the table's file exists and `work` on it went through.
    bool Try(std::string_view table_name, const std::function<void(SqlDatabase&)>& work,
             OnFailure on_failure = OnFailure::Logged);
    bool CreateTable(std::string_view table_name, const TableLayout& layout);
    void NoteFailure(std::string_view table_name, const SqlError& error);
    void SetAside(std::string_view table_name, const SqlError& damage);
    void ForgetContentsOf(std::string_view file_name);
    std::optional<Json::List> SelectRecords(std::string_view table_name, std::string_view columns,
                                            std::string_view where, std::string_view extension,
                                            const SqlValues& replacement, bool ignore_delete_flg);

    std::list<Connection> m_connection_list; ///< The one used longest ago comes first.
    std::vector<std::string> m_set_aside_files;
    bool m_is_storage_full = false;
};

} // namespace AppLocalDb

using AppLocalDb::AppLocalDbManager;
