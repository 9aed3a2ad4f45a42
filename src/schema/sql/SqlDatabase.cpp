#include "schema/sql/SqlDatabase.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "base/Digest.h"
#include "base/Files.h"
#include "base/Text.h"

// The header declares sqlite3_key only when this is set.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace {

constexpr int BUSY_TIME_OUT_MS = 100;
/// A wait for a busy file looks again after 1, 2 and 4 ms, and then every 8 ms.
constexpr int BUSY_LOOKS_DOUBLED = 3;

/// How the cipher, in the version that the game is built with, makes a file's key from its password and the salt at
/// the head of the file: tens of milliseconds of work each time.
constexpr int KEY_ITERATIONS = 64'000;
constexpr size_t KEY_SIZE = 32;
constexpr size_t SALT_SIZE = 16;

/// Every file made here has this salt, so that the files of one password share one key, which a run derives once
/// however many of them it opens. A salt is no secret: it only keeps a password's key out of tables made beforehand.
Bytes GetSharedSalt() {
    return Md5("vorpa database files");
}

/// That at the head of a file, or none for a file too short to have one, which is made anew.
std::optional<Bytes> ReadSalt(const std::filesystem::path& file) {
    Bytes salt(SALT_SIZE, '\0');
    std::ifstream stream(file, std::ios::binary);
    if (!stream.read(salt.data(), static_cast<std::streamsize>(salt.size()))) return std::nullopt;
    return salt;
}

/// The keys derived so far, by password and salt. The server's threads open files too.
class DerivedKeys {
public:
    Bytes Get(std::string_view password, const Bytes& salt) {
        const std::scoped_lock lock(m_mutex);
        auto [found, is_new] = m_keys.try_emplace({std::string(password), salt});
        if (is_new) found->second = DeriveKeyFromPassword(password, salt, KEY_ITERATIONS, KEY_SIZE);
        return found->second;
    }

private:
    std::mutex m_mutex;
    std::map<std::pair<std::string, Bytes>, Bytes> m_keys;
};

DerivedKeys g_derived_keys;

/// The key as the cipher takes it ready-made, with the salt that it was derived with.
std::string GetRawKey(const std::filesystem::path& file, std::string_view password) {
    const Bytes salt = ReadSalt(file).value_or(GetSharedSalt());
    return "x'" + ToHex(g_derived_keys.Get(password, salt)) + ToHex(salt) + "'";
}

/// The name by which the database opens the file as one that nothing changes, so that it neither writes to it nor
/// plays back over it what lies beside it: its whole path, with every byte but letters, digits and "/._~-" escaped.
std::string MakeUnchangedUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || std::string_view("/._~-").find(c) != std::string_view::npos) {
            uri += c;
        } else {
            uri += '%' + ToHex(std::string_view(&c, 1));
        }
    }
    return uri + "?immutable=1";
}

/// A wrong password or a page that fails its check shows as damage, as does a file that was never a database. A disk
/// that is full may show as a failed write, which only the system's error tells apart.
SqlError MakeError(int result, const std::string& message, sqlite3* database = nullptr) {
    const int primary = result & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return SqlError(message, SqlError::eKind::Damage);
    if (primary == SQLITE_FULL || (primary == SQLITE_IOERR && database && IsLackOfRoom(sqlite3_system_errno(database))))
        return SqlError(message, SqlError::eKind::Full);
    return SqlError(message);
}

class Statement {
public:
    Statement(sqlite3* database, std::string_view sql) : m_database(database) {
        Check(sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &m_handle, nullptr));
        if (!m_handle) throw SqlError("empty statement");
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(m_handle); }

    /// Starts the statement over. Texts are not copied, so `values` must outlast the steps.
    void Bind(const SqlValues& values) {
        sqlite3_reset(m_handle);
        sqlite3_clear_bindings(m_handle);
        for (const auto& [name, value] : values) {
            if (const int index = sqlite3_bind_parameter_index(m_handle, name.c_str())) Check(Bind(index, value));
        }
    }

    /// Whether there is a row to read.
    bool Step() {
        const int result = sqlite3_step(m_handle);
        if (result != SQLITE_ROW && result != SQLITE_DONE) Check(result);
        return result == SQLITE_ROW;
    }

    void Run(const SqlValues& values) {
        Bind(values);
        while (Step()) {
        }
    }

    Json ReadRow() const {
        const int count = sqlite3_column_count(m_handle);
        Json::Map row;
        row.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) row.emplace_back(sqlite3_column_name(m_handle, i), ReadColumn(i));
        return Json::MakeObject(std::move(row));
    }

private:
    void Check(int result) const {
        if (result != SQLITE_OK) throw MakeError(result, sqlite3_errmsg(m_database), m_database);
    }

    int Bind(int index, const Json& value) {
        if (value.IsBool()) return sqlite3_bind_int(m_handle, index, value.AsBool());
        if (value.IsInteger()) return sqlite3_bind_int64(m_handle, index, value.AsInt64());
        if (value.IsReal()) return sqlite3_bind_double(m_handle, index, value.AsReal());
        if (!value.IsString()) return sqlite3_bind_null(m_handle, index);
        const std::string& text = value.AsString();
        return sqlite3_bind_text64(m_handle, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    Json ReadColumn(int index) const {
        switch (sqlite3_column_type(m_handle, index)) {
            case SQLITE_NULL: return nullptr;
            case SQLITE_INTEGER: return sqlite3_column_int64(m_handle, index);
            case SQLITE_FLOAT: return sqlite3_column_double(m_handle, index);
            default:
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_handle, index));
                return std::string_view(bytes, static_cast<size_t>(sqlite3_column_bytes(m_handle, index)));
        }
    }

    sqlite3* m_database;
    sqlite3_stmt* m_handle = nullptr;
};

} // namespace

bool IsSqlName(std::string_view name) {
    return !name.empty() &&
           std::ranges::all_of(name, [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; });
}

std::string QuoteSqlName(std::string_view name) {
    if (!IsSqlName(name)) throw SqlError("a table or column name may hold only letters, digits and \"_\"");
    return '"' + std::string(name) + '"';
}

void SqlDatabase::Closer::operator()(sqlite3* handle) const {
    sqlite3_close(handle);
}

SqlDatabase::SqlDatabase(const std::filesystem::path& file, std::string_view password, eAccess access) {
    sqlite3* handle = nullptr;
    int result =
        access == eAccess::Write
            ? sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            : sqlite3_open_v2(MakeUnchangedUri(file).c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    m_handle.reset(handle);
    if (result == SQLITE_OK && !password.empty()) {
        const std::string key = GetRawKey(file, password);
        result = sqlite3_key(handle, key.data(), static_cast<int>(key.size()));
    }
    if (result != SQLITE_OK) throw MakeError(result, "can't open " + file.string() + ": " + sqlite3_errstr(result));
    sqlite3_busy_timeout(handle, BUSY_TIME_OUT_MS);
}

void SqlDatabase::SetBusyWait(std::chrono::milliseconds wait) {
    if (!m_busy_wait) m_busy_wait = std::make_unique<BusyWait>();
    m_busy_wait->most = wait;
    sqlite3_busy_handler(m_handle.get(), &SqlDatabase::WaitWhileBusy, m_busy_wait.get());
}

int SqlDatabase::WaitWhileBusy(void* wait, int tries) {
    // The database counts the looks anew for each lock that it waits for.
    auto& busy = *static_cast<BusyWait*>(wait);
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0) busy.since = now;
    const auto left = busy.since + busy.most - now;
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    const std::chrono::milliseconds next(1 << std::min(tries, BUSY_LOOKS_DOUBLED));
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(next, left));
    return 1;
}

sqlite3* SqlDatabase::GetUsableHandle() const {
    if (m_transaction == Transaction::Failed) throw SqlError("the transaction has failed");
    return m_handle.get();
}

void SqlDatabase::Execute(std::string_view sql, const SqlValues& values) {
    Statement(GetUsableHandle(), sql).Run(values);
}

void SqlDatabase::ExecuteAll(std::string_view sql, std::span<const SqlValues> values_list) {
    Atomically([&] {
        Statement statement(GetUsableHandle(), sql);
        for (const SqlValues& values : values_list) statement.Run(values);
    });
}

Json::List SqlDatabase::Query(std::string_view sql, const SqlValues& values) {
    Statement statement(GetUsableHandle(), sql);
    statement.Bind(values);
    Json::List rows;
    while (statement.Step()) rows.push_back(statement.ReadRow());
    return rows;
}

void SqlDatabase::CheckIntegrity() {
    // The pages as the file holds them now, not as this connection kept them since it last read them.
    Execute("PRAGMA shrink_memory");
    const Json::List rows = Query("PRAGMA quick_check");
    // One row whose one column says "ok", or else a row for each fault found.
    if (rows.size() == 1 && rows.front().Members().size() == 1 && rows.front().Members().front().second == "ok") return;
    const std::string first = rows.empty() ? std::string("no answer") : rows.front().Dump();
    throw SqlError("the file doesn't hold together: " + first, SqlError::eKind::Damage);
}

void SqlDatabase::BackUpTo(const std::filesystem::path& file, std::string_view password) {
    std::filesystem::path temporary = file;
    temporary += ".new";
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    try {
        SqlDatabase copy(temporary, password);
        sqlite3* destination = copy.m_handle.get();
        sqlite3_backup* backup = sqlite3_backup_init(destination, "main", GetUsableHandle(), "main");
        if (!backup) throw MakeError(sqlite3_errcode(destination), sqlite3_errmsg(destination), destination);
        const int stepped = sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE) throw MakeError(stepped, sqlite3_errstr(stepped), destination);
        if (finished != SQLITE_OK) throw MakeError(finished, sqlite3_errmsg(destination), destination);
    } catch (const SqlError&) {
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) throw SqlError("can't keep " + file.string() + ": " + error.message());
}

std::vector<std::string> SqlDatabase::GetColumnNames(std::string_view table) {
    std::vector<std::string> names;
    for (const Json& column : Query("PRAGMA table_info(" + QuoteSqlName(table) + ")"))
        names.push_back(column["name"].AsString());
    return names;
}

int64_t SqlDatabase::GetLastInsertId() const {
    return sqlite3_last_insert_rowid(m_handle.get());
}

int SqlDatabase::GetChangeCount() const {
    return sqlite3_changes(m_handle.get());
}

void SqlDatabase::BeginTransaction() {
    Execute(m_begin_for_writing ? "BEGIN IMMEDIATE" : "BEGIN");
    m_transaction = Transaction::Open;
}

void SqlDatabase::Commit() {
    if (!IsInTransaction()) return;
    try {
        Execute("COMMIT");
        m_transaction = Transaction::None;
    } catch (const SqlError&) {
        RollBack();
        throw;
    }
}

void SqlDatabase::RollBack() {
    m_transaction = Transaction::None;
    Undo();
}

void SqlDatabase::Undo() {
    // Some failures, such as a full disk, end the transaction by themselves.
    if (!sqlite3_get_autocommit(m_handle.get())) Statement(m_handle.get(), "ROLLBACK").Run({});
}

void SqlDatabase::Atomically(const std::function<void()>& work) {
    const bool is_outermost = !IsInTransaction();
    if (is_outermost) BeginTransaction();
    try {
        work();
    } catch (...) {
        m_transaction = is_outermost ? Transaction::None : Transaction::Failed;
        Undo();
        throw;
    }
    if (is_outermost) Commit();
}
