// The store's database: its tables, the calls that read and change them, the count of the server's changes and its
// runs, and the backup of it, with the day's copy that follows the backup.

#include "server/Store.h"

#include <stdexcept>

#include "base/Digest.h"
#include "base/Log.h"
#include "base/Text.h"
#include "schema/sql/SqlDatabase.h"
#include "server/StoreDayCopies.h"
#include "server/StoreFiles.h"
#include "server/StoreReading.h"
#include "server/StoreRecovery.h"

namespace fs = std::filesystem;
using namespace StoreFiles;

namespace {

constexpr const char* TABLES[] = {
    "CREATE TABLE IF NOT EXISTS account (id INTEGER PRIMARY KEY AUTOINCREMENT, device TEXT, token TEXT)",
    "CREATE INDEX IF NOT EXISTS account_by_device ON account (device)",
    "CREATE TABLE IF NOT EXISTS player_row (id INTEGER PRIMARY KEY AUTOINCREMENT, owner INTEGER, name TEXT, json TEXT)",
    "CREATE INDEX IF NOT EXISTS player_row_by_table ON player_row (owner, name)",
    // Every player's rows of one table, such as the standings, read without a look at any other's.
    "CREATE INDEX IF NOT EXISTS player_row_by_name ON player_row (name)",
    "CREATE TABLE IF NOT EXISTS table_date (owner INTEGER, name TEXT, date TEXT, PRIMARY KEY (owner, name))",
    "CREATE TABLE IF NOT EXISTS edition (name TEXT PRIMARY KEY, digest TEXT, version INTEGER, timestamp TEXT)",
    "CREATE TABLE IF NOT EXISTS claim (kind TEXT, key TEXT, PRIMARY KEY (kind, key)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS row_key (kind TEXT, key TEXT, row INTEGER, PRIMARY KEY (kind, key)) WITHOUT ROWID",
    "CREATE INDEX IF NOT EXISTS row_key_by_row ON row_key (row)",
    // One row: the store's own id, made with it, and the number of the server's changes to it so far.
    "CREATE TABLE IF NOT EXISTS change_count (store_id TEXT, count INTEGER)",
    // The runs of the server that changed the store, each from the count at which it began, in the order of their
    // starts; and, `is_left`, those of states that the store went back from, whose copies are the server's own too.
    "CREATE TABLE IF NOT EXISTS store_run (run TEXT PRIMARY KEY, from_count INTEGER, is_left INTEGER)",
};

constexpr int STORE_ID_BYTES = 16;
constexpr char BACKUP_EXTENSION[] = ".backup";

} // namespace

std::string GetDigest(std::string_view bytes) {
    return ToHex(Sha256(bytes));
}

// What keeps the file from serving names it, since the database's own words ("attempt to write a readonly
// database") name no file.
Store::Store(const std::filesystem::path& file) try
    : m_file(file),
      m_made_empty(!IsThere(file)),
      m_run_tag(ToHex(MakeSecureRandomBytes(RUN_TAG_BYTES))),
      m_run(ToHex(MakeSecureRandomBytes(STORE_ID_BYTES))),
      m_database(std::make_unique<SqlDatabase>(file, "")) {
    m_database->SetBusyWait(BUSY_WAIT);
    m_database->BeginTransactionsForWriting();
    Transact([&] {
        for (const char* statement : TABLES) m_database->Execute(statement);
        m_database->Execute(
            "INSERT INTO change_count SELECT :store_id, 0 WHERE NOT EXISTS (SELECT 1 FROM change_count)",
            {{":store_id", ToHex(MakeSecureRandomBytes(STORE_ID_BYTES))}});
    });
} catch (const std::exception& error) {
    throw std::runtime_error(file.string() + ": cannot serve as the store (" + error.what() + ")");
}

Store::~Store() = default;

void Store::StartFrom(const Recovery& recovery) {
    m_is_doubted = m_is_doubted || recovery.is_doubted;
    m_checked = recovery.checked;
    m_day_copies = recovery.day_copies;
    // A store that can't be written now, as on a full disk, serves all the same.
    try {
        Transact([&] {
            // Those of states that the store went back from, so that they stay its own when its backup no longer holds
            // them; nothing is written where it keeps them already, so that a start that changes nothing writes
            // nothing. The run itself is kept from its first change (`Change`).
            for (const OwnDayCopy& copy : recovery.day_copies) {
                if (!copy.is_continued && !copy.run.empty())
                    m_database->Execute("INSERT OR IGNORE INTO store_run VALUES (:run, 0, 1)", {{":run", copy.run}});
            }
        });
    } catch (const SqlError& error) {
        Log::Error(m_file.string() + ": the runs of the copies that the store went back from cannot be noted in it (" +
                   error.what() + "); the next start that can write it notes them");
    }
}

int Store::Change(std::string_view sql, const Json::Map& values) {
    if (m_is_damaged)
        throw UnderMaintenance(m_file.string() +
                               ": is damaged, and takes no more changes until the server starts again");
    int changed = 0;
    const auto change = [&] {
        m_database->Execute(sql, values);
        changed = m_database->GetChangeCount();
        m_last_insert_id = m_database->GetLastInsertId();
        if (changed == 0) return;
        // Each opening of the store is a run of its own in it from its first change, from the count before it: one
        // that changes nothing leaves the store as the run before it made it, and unwritten, so that its copy is not
        // made again.
        m_database->Execute("INSERT OR IGNORE INTO store_run SELECT :run, count, 0 FROM change_count",
                            {{":run", m_run}});
        m_database->Execute("UPDATE change_count SET count = count + :changed", {{":changed", changed}});
    };
    // Within a transaction, a statement that fails is the caller's to handle, as it would be without the count.
    if (m_database->IsInTransaction()) {
        change();
    } else {
        m_database->Atomically(change);
    }
    return changed;
}

fs::path Store::GetBackupFile(const fs::path& file) {
    return fs::path(file) += BACKUP_EXTENSION;
}

bool Store::IsDamage(const std::exception& error) {
    if (const auto* sql = dynamic_cast<const SqlError*>(&error)) return sql->IsDamage();
    return dynamic_cast<const DamagedRow*>(&error) != nullptr;
}

bool Store::TakesOutOfService(const std::exception& error, std::string_view found_by) {
    if (dynamic_cast<const UnderMaintenance*>(&error)) return true;
    if (!IsDamage(error)) return false;
    // Nothing more is written from now on, while the way back is judged after any copy that is being judged.
    if (m_is_damaged.exchange(true)) return true;
    const std::scoped_lock copying(m_copying);
    SayOutOfService(error, found_by);
    return true;
}

namespace {

/// Why the backup can't serve now, its pages checked; empty where it can.
std::string FindFaultOfBackup(const fs::path& backup) {
    if (!IsThere(backup)) return "is missing";
    try {
        const Reading reading = ReadAsStore(backup, SqlDatabase::eAccess::ReadUnchanged, Pages::Checked);
        return reading.fault ? Describe(*reading.fault) : std::string();
    } catch (const std::exception& error) {
        return "cannot be read (" + std::string(error.what()) + ")";
    }
}

/// The way back from a store found damaged while the server runs, as the next start takes it: the backup where it
/// holds together now, or else the latest day's copy that passes its check (those that fail are set aside, and
/// logged). A damaged row leaves the pages whole (`pages_hold`), so that the next start takes the store as it is:
/// that way back is one for whoever runs the server to take.
std::string DescribeWayBack(const fs::path& file, std::string_view day, bool pages_hold) {
    const fs::path backup = Store::GetBackupFile(file);
    const std::string put_in_place = ", stop the server and put it in place of " + file.string();
    const std::string fault = FindFaultOfBackup(backup);
    if (fault.empty()) {
        if (!pages_hold)
            return "its last good copy " + backup.string() + " stays as it was, and the next start goes on from it";
        return "its pages hold together, so the next start serves it as it is: to go back to its last good copy " +
               backup.string() + ", which stays as it was" + put_in_place;
    }
    std::vector<DayCopy> days = ReadDayCopies(file);
    const DayCopy* const latest = FindLatestSoundDayCopy(days, day, nullptr);
    const std::string said = "its copy " + backup.string() + " " + fault;
    if (!latest) return said + ", and no day's copy of it is sound: it has no copy to go back to";
    const std::string copy = "its latest sound day's copy " + latest->file.string() +
                             ", the store as the server first found it sound on " + latest->day;
    if (!pages_hold) return said + ", so the next start goes on from " + copy;
    return said + ": to go back to " + copy + put_in_place;
}

} // namespace

void Store::SayOutOfService(const std::exception& damage, std::string_view found_by) {
    std::string way_back;
    try {
        way_back = DescribeWayBack(m_file, m_day, dynamic_cast<const DamagedRow*>(&damage) != nullptr);
    } catch (const std::exception& error) {
        way_back = "its copies cannot be looked at (" + std::string(error.what()) + ")";
    }
    Log::Error(m_file.string() + ": " + Describe(Fault{.why = damage.what()}) + ", as " + std::string(found_by) +
               " found: the server takes no more changes until it starts again, and answers every call that would "
               "make one as a server under maintenance; " +
               way_back);
}

void Store::BackUp(std::string_view day, const MovedFrom& has_moved_from, const std::function<void()>& on_copied) {
    const std::scoped_lock copying(m_copying);
    if (!day.empty()) m_day = day;
    // Judged again at the next start, against the copy that stays.
    if (m_is_changed_by_another || m_is_damaged) return;
    const fs::path backup = GetBackupFile(m_file);
    // A day's copy is made only of the store as a check of its pages has just found it, and so the backup with it:
    // one that the record beside it alone vouches for may have been damaged since under the file system.
    const bool copies_day = !day.empty() && !m_is_doubted && IsDayToCopy(std::string(day), m_day_copies);
    if (!copies_day && IsAsLastCopied(m_file, backup)) {
        // Unchanged since its last copy, which the backup still is.
        if (on_copied) on_copied();
        m_backed_up = true;
        return;
    }
    // `Recover`'s check of the pages stands for the first copy only while nothing has written to the store since, as
    // the file's key tells: the catalogue's new editions, the convention's administrators and the runs of the copies
    // gone back from are written before it. Every later copy checks them.
    const std::optional<FileKey> key = ReadFileKey(m_file);
    if (m_backed_up || m_checked.IsNull() || !key || key->ToJson() != m_checked) {
        try {
            m_database->CheckIntegrity();
        } catch (const SqlError& error) {
            if (!IsDamage(error)) throw;
            if (!m_is_damaged.exchange(true)) SayOutOfService(error, "the copy of it");
            return;
        }
    }
    if (m_made_empty && !m_backed_up && IsThere(backup))
        throw std::runtime_error(backup.string() + ": was there before this store, which started empty, so it stays");
    // The store as the copy took it, where it stood still while it was copied, for the record beside the backup.
    std::optional<FileKey> copied;
    // What follows the copy reads and writes files that only a copy touches, and the store itself no more.
    const auto copy_to = [&](const fs::path& copy) {
        const std::optional<FileKey> before = ReadFileKey(m_file);
        try {
            m_database->BackUpTo(copy, "");
        } catch (const SqlError& error) {
            // A page of the store that went bad after its check: nothing is copied of it from now on.
            if (IsDamage(error) && !m_is_damaged.exchange(true)) SayOutOfService(error, "the copy of it");
            throw;
        }
        if (ReadFileKey(m_file) == before) copied = before;
        if (on_copied) on_copied();
    };
    if (!m_backed_up) {
        copy_to(backup);
    } else {
        // Judged aside, so that a store that something else changed while the server ran never takes the copy's place.
        const fs::path next = fs::path(backup) += NEXT_EXTENSION;
        copy_to(next);
        std::optional<std::string> change;
        try {
            change = FindChangeWhileOpen(m_file, next, backup, has_moved_from, day);
            if (!change) {
                std::error_code error;
                fs::rename(next, backup, error);
                if (error) throw std::runtime_error("can't keep " + backup.string() + ": " + error.message());
            }
        } catch (...) {
            RemoveScratch(next);
            throw;
        }
        if (change) {
            RemoveScratch(next);
            m_is_changed_by_another = m_is_doubted = true;
            Log::Error(*change);
            return;
        }
    }
    RecordCopy(backup, copied);
    m_backed_up = true;
    if (copies_day) CopyDay(m_file, backup, std::string(day), m_run_tag, m_run, m_day_copies);
}

void Store::Transact(const std::function<void()>& work) {
    m_database->Atomically(work);
}

Store::Account Store::CreateAccount() {
    Change("INSERT INTO account DEFAULT VALUES");
    return {.user_id = m_last_insert_id};
}

std::optional<Store::Account> Store::FindAccount(int64_t user_id) {
    const Json::List rows = m_database->Query("SELECT * FROM account WHERE id = :id", {{":id", user_id}});
    if (rows.empty()) return std::nullopt;
    return Account{user_id, rows[0]["device"].AsString(), rows[0]["token"].AsString()};
}

std::optional<Store::Account> Store::FindAccountOfDevice(std::string_view device_digest) {
    const Json::List rows = m_database->Query("SELECT * FROM account WHERE device = :device ORDER BY id DESC LIMIT 1",
                                              {{":device", std::string(device_digest)}});
    if (rows.empty()) return std::nullopt;
    return Account{rows[0]["id"].AsInt64(), rows[0]["device"].AsString(), rows[0]["token"].AsString()};
}

void Store::SaveAccount(const Account& account) {
    Change("UPDATE account SET device = :device, token = :token WHERE id = :id",
           {{":id", account.user_id}, {":device", account.device_digest}, {":token", account.token_digest}});
}

void Store::GiveDevice(int64_t user_id, std::string_view device_digest) {
    Change("UPDATE account SET device = '' WHERE device = :device AND id <> :id",
           {{":id", user_id}, {":device", std::string(device_digest)}});
    Change("UPDATE account SET device = :device, token = '' WHERE id = :id",
           {{":id", user_id}, {":device", std::string(device_digest)}});
}

namespace {

/// What every query of rows selects, so that a row whose text can't be read back is named.
constexpr std::string_view ROW_COLUMNS = "player_row.id, owner, name, json";

/// The row as it was stored. A text that is not a row's, such as one that a fault of the disk changed inside a page
/// that holds together, is damage (`Store::DamagedRow`) that names the row.
Json ParseRow(const Json& stored) {
    std::optional<Json> row = Json::Parse(stored["json"].AsString());
    if (!row)
        throw Store::DamagedRow("row " + std::to_string(stored["id"].AsInt64()) + " of " + stored["name"].AsString() +
                                ", of user id " + std::to_string(stored["owner"].AsInt64()) +
                                ", holds text that can't be read back as a row");
    return std::move(*row);
}

/// The row as it was stored, with its id.
Json ReadRow(const Json& stored) {
    Json row = ParseRow(stored);
    row.Set("id", stored["id"]);
    return row;
}

Json::List ReadRows(const Json::List& stored_rows) {
    Json::List rows;
    for (const Json& stored : stored_rows) rows.push_back(ReadRow(stored));
    return rows;
}

/// A query of rows, with the rest of it.
std::string SelectRows(std::string_view rest) {
    return "SELECT " + std::string(ROW_COLUMNS) + " FROM player_row " + std::string(rest);
}

/// A query of the rows that keys of `:kind` name, with the rest of it, of their keys.
std::string SelectKeyedRows(std::string_view rest) {
    return "SELECT " + std::string(ROW_COLUMNS) +
           " FROM row_key JOIN player_row ON player_row.id = row_key.row WHERE kind = :kind AND " + std::string(rest);
}

} // namespace

Json::List Store::GetRows(int64_t user_id, const std::string& table) {
    return ReadRows(m_database->Query(SelectRows("WHERE owner = :owner AND name = :name ORDER BY id"),
                                      {{":owner", user_id}, {":name", table}}));
}

std::optional<Json> Store::FindRow(int64_t user_id, const std::string& table, int64_t id) {
    Json::List rows = ReadRows(m_database->Query(SelectRows("WHERE id = :id AND owner = :owner AND name = :name"),
                                                 {{":id", id}, {":owner", user_id}, {":name", table}}));
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

Json::List Store::GetFirstRows(int64_t user_id, const std::string& table, int count) {
    return ReadRows(m_database->Query(SelectRows("WHERE owner = :owner AND name = :name ORDER BY id LIMIT :count"),
                                      {{":owner", user_id}, {":name", table}, {":count", count}}));
}

std::vector<std::pair<int64_t, Json>> Store::GetAllRows(const std::string& table) {
    std::vector<std::pair<int64_t, Json>> rows;
    for (const Json& stored : m_database->Query(SelectRows("WHERE name = :name ORDER BY id"), {{":name", table}}))
        rows.emplace_back(stored["owner"].AsInt64(), ParseRow(stored));
    return rows;
}

int64_t Store::AddRow(int64_t user_id, const std::string& table, const Json& row) {
    Change("INSERT INTO player_row (owner, name, json) VALUES (:owner, :name, :json)",
           {{":owner", user_id}, {":name", table}, {":json", row.Dump()}});
    return m_last_insert_id;
}

void Store::SaveRow(const Json& row) {
    Change("UPDATE player_row SET json = :json WHERE id = :id", {{":id", row["id"]}, {":json", row.Dump()}});
}

void Store::RemoveRow(int64_t id) {
    Change("DELETE FROM player_row WHERE id = :id", {{":id", id}});
    Change("DELETE FROM row_key WHERE row = :id", {{":id", id}});
}

void Store::KeyRow(std::string_view kind, std::string_view key, int64_t id) {
    Change("INSERT OR REPLACE INTO row_key VALUES (:kind, :key, :row)",
           {{":kind", std::string(kind)}, {":key", std::string(key)}, {":row", id}});
}

std::optional<Json> Store::FindKeyedRow(std::string_view kind, std::string_view key) {
    const Json::List rows =
        m_database->Query(SelectKeyedRows("key = :key"), {{":kind", std::string(kind)}, {":key", std::string(key)}});
    if (rows.empty()) return std::nullopt;
    return ReadRow(rows[0]);
}

namespace {

/// The first text after all those that begin with `prefix`, in the order of their bytes; none where nothing comes
/// after them all.
std::optional<std::string> GetPastPrefix(std::string prefix) {
    while (!prefix.empty() && static_cast<unsigned char>(prefix.back()) == 0xff) prefix.pop_back();
    if (prefix.empty()) return std::nullopt;
    prefix.back() = static_cast<char>(static_cast<unsigned char>(prefix.back()) + 1);
    return prefix;
}

} // namespace

std::vector<std::pair<int64_t, Json>> Store::GetKeyedRows(std::string_view kind, std::string_view prefix) {
    SqlValues values{{":kind", std::string(kind)}, {":prefix", std::string(prefix)}};
    std::string query = SelectKeyedRows("key >= :prefix");
    if (std::optional<std::string> past = GetPastPrefix(std::string(prefix))) {
        query += " AND key < :past";
        values.emplace_back(":past", std::move(*past));
    }
    std::vector<std::pair<int64_t, Json>> rows;
    for (const Json& stored : m_database->Query(query + " ORDER BY key", values))
        rows.emplace_back(stored["owner"].AsInt64(), ReadRow(stored));
    return rows;
}

std::optional<std::string> Store::FindFirstKey(std::string_view kind, std::string_view from) {
    const Json::List rows =
        m_database->Query("SELECT key FROM row_key WHERE kind = :kind AND key >= :from ORDER BY key LIMIT 1",
                          {{":kind", std::string(kind)}, {":from", std::string(from)}});
    if (rows.empty()) return std::nullopt;
    return rows[0]["key"].AsString();
}

std::map<std::string, std::string> Store::GetTableDates(int64_t user_id) {
    std::map<std::string, std::string> dates;
    for (const Json& row : m_database->Query("SELECT * FROM table_date WHERE owner = :owner", {{":owner", user_id}})) {
        dates[row["name"].AsString()] = row["date"].AsString();
    }
    return dates;
}

void Store::SetTableDate(int64_t user_id, const std::string& table, const std::string& date) {
    Change("INSERT OR REPLACE INTO table_date VALUES (:owner, :name, :date)",
           {{":owner", user_id}, {":name", table}, {":date", date}});
}

bool Store::Claim(std::string_view kind, std::string_view key) {
    return Change("INSERT OR IGNORE INTO claim VALUES (:kind, :key)",
                  {{":kind", std::string(kind)}, {":key", std::string(key)}}) == 1;
}

bool Store::IsClaimed(std::string_view kind, std::string_view key) {
    return !m_database
                ->Query("SELECT 1 FROM claim WHERE kind = :kind AND key = :key",
                        {{":kind", std::string(kind)}, {":key", std::string(key)}})
                .empty();
}

bool Store::HasClaims(std::string_view kind) {
    return !m_database->Query("SELECT 1 FROM claim WHERE kind = :kind LIMIT 1", {{":kind", std::string(kind)}}).empty();
}

std::vector<std::string> Store::GetClaims(std::string_view kind) {
    std::vector<std::string> keys;
    for (const Json& row :
         m_database->Query("SELECT key FROM claim WHERE kind = :kind", {{":kind", std::string(kind)}}))
        keys.push_back(row["key"].AsString());
    return keys;
}

void Store::RemoveClaims(std::string_view kind) {
    Change("DELETE FROM claim WHERE kind = :kind", {{":kind", std::string(kind)}});
}

std::map<std::string, Store::Edition> Store::GetEditions() {
    std::map<std::string, Edition> editions;
    for (const Json& row : m_database->Query("SELECT * FROM edition")) {
        editions[row["name"].AsString()] = {row["digest"].AsString(), row["version"].AsInt32(),
                                            row["timestamp"].AsString()};
    }
    return editions;
}

void Store::SaveEdition(const std::string& name, const Edition& edition) {
    Change("INSERT OR REPLACE INTO edition VALUES (:name, :digest, :version, :timestamp)",
           {{":name", name},
            {":digest", edition.digest},
            {":version", edition.version},
            {":timestamp", edition.timestamp}});
}
