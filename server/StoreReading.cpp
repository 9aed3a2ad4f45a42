// A file read as a store: whether it holds together and is the server's at all, and what the judging of the store
// and its copies takes of it (its accounts, its count of the server's changes and its runs).

#include "server/StoreReading.h"

#include "base/Text.h"
#include "schema/sql/SqlDatabase.h"

namespace fs = std::filesystem;
using namespace StoreFiles;

namespace {

/// The tables that every server has made since its first: a file without them is not the server's store.
constexpr const char* OWN_TABLES[] = {"account", "player_row", "table_date", "edition"};

bool HasTable(SqlDatabase& database, std::string_view table) {
    return !database
                .Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :name",
                       {{":name", std::string(table)}})
                .empty();
}

/// The runs of the store, as `Reading` has them, of the count that it holds. Rows that are not the server's are none.
void ReadRuns(SqlDatabase& database, Reading& reading) {
    reading.line = {Run{.id = reading.changes->store_id}};
    if (!HasTable(database, "store_run")) return;
    for (const Json& row : database.Query("SELECT run, from_count, is_left FROM store_run ORDER BY rowid")) {
        if (!row["run"].IsString() || !row["from_count"].IsInteger()) continue;
        if (row["is_left"].IsInteger() && row["is_left"].AsInt64() != 0) {
            reading.left.insert(row["run"].AsString());
        } else {
            reading.line.push_back({row["run"].AsString(), row["from_count"].AsInt64()});
        }
    }
}

} // namespace

namespace StoreFiles {

Reading ReadAsStore(const fs::path& file, SqlDatabase::eAccess access, Pages pages) {
    std::error_code error;
    if (fs::file_size(file, error) == 0 && !error) return {.fault = Fault{.why = "it is empty"}};
    try {
        SqlDatabase database(file, "", access);
        if (pages == Pages::Checked) database.CheckIntegrity();
        std::vector<std::string> missing;
        for (const char* table : OWN_TABLES) {
            if (!HasTable(database, table)) missing.emplace_back(table);
        }
        if (!missing.empty()) {
            const std::string tables = missing.size() == 1 ? "table " : "tables ";
            return {.fault = Fault{.is_foreign = true, .why = "it lacks the server's " + tables + Join(missing, ", ")}};
        }
        Reading reading;
        for (const Json& account : database.Query("SELECT id, ifnull(device, '') AS device FROM account"))
            reading.accounts.emplace(account["id"].AsInt64(), account["device"].AsString());
        if (HasTable(database, "change_count")) {
            // Anything but the one row that the server keeps there is no count to go by.
            const Json::List counts = database.Query("SELECT store_id, count FROM change_count");
            if (counts.size() == 1 && counts[0]["store_id"].IsString() && counts[0]["count"].IsInteger())
                reading.changes = {counts[0]["store_id"].AsString(), counts[0]["count"].AsInt64()};
        }
        if (reading.changes) ReadRuns(database, reading);
        return reading;
    } catch (const SqlError& damage) {
        if (!damage.IsDamage()) throw;
        return {.fault = Fault{.why = damage.what()}};
    }
}

std::string Describe(const Fault& fault) {
    return (fault.is_foreign ? "is not the server's store (" : "is damaged (") + fault.why + ")";
}

} // namespace StoreFiles
