#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"

struct sqlite3;

class SqlError : public std::runtime_error {
public:
    enum class eKind {
        Statement, ///< The statement, its values or the moment are wrong; the file is fine.
        Damage,    ///< The file is not a database of ours, or its pages don't hold together.
        Full,      ///< The disk had no room for what was written; nothing of it was kept.
    };

    explicit SqlError(const std::string& message, eKind kind = eKind::Statement)
        : std::runtime_error(message), m_kind(kind) {}

    bool IsDamage() const { return m_kind == eKind::Damage; }
    bool IsFull() const { return m_kind == eKind::Full; }

private:
    eKind m_kind;
};

/// The values of a statement's placeholders, by their names with the colon: `{{":id", 7}}`. A value that has no
/// placeholder is ignored, and a placeholder without a value is NULL, as are arrays and objects.
using SqlValues = Json::Map;

/// Whether a table or column may have this name: letters, digits and "_" only.
bool IsSqlName(std::string_view name);

/// The name as a statement spells it. Throws SqlError unless `IsSqlName`.
std::string QuoteSqlName(std::string_view name);

/// One open SQLCipher file. Whatever fails throws SqlError.
class SqlDatabase {
public:
    enum class eAccess {
        Write,
        /// Of a file that nothing changes, such as a copy kept as it was: nothing is written to it, nor is a journal
        /// or log that lies beside it played back over it. A missing file is an error.
        ReadUnchanged,
    };

    /// Creates the file if it is missing. A wrong password shows only at the first statement; an empty one means none.
    SqlDatabase(const std::filesystem::path& file, std::string_view password, eAccess access = eAccess::Write);

    /// How long a statement waits for the file while another connection holds it, before it fails: a tenth of a
    /// second unless set, for a file that one connection uses at a time. The wait looks again every few milliseconds,
    /// so that it ends within them once the other lets go.
    void SetBusyWait(std::chrono::milliseconds wait);
    /// Each transaction begins by taking the file for writing, and so waits as statements do while another connection
    /// writes; one that read first would fail at its first write beside such a connection, without a wait, since each
    /// would wait for the other.
    void BeginTransactionsForWriting() { m_begin_for_writing = true; }

    void Execute(std::string_view sql, const SqlValues& values = {});

    /// Runs the statement once for each set of values, all or nothing.
    void ExecuteAll(std::string_view sql, std::span<const SqlValues> values_list);

    /// Each row as an object whose keys are the result's column names.
    Json::List Query(std::string_view sql, const SqlValues& values = {});

    /// Throws a damage SqlError unless the file holds together. It reads every page, so it is for small files.
    void CheckIntegrity();

    /// Copies the whole database, page by page, into `file` as a database of its own, keyed alike. It writes a
    /// temporary beside it and renames it, so that `file` stays the last whole copy if this fails.
    void BackUpTo(const std::filesystem::path& file, std::string_view password);

    /// Empty if there is no such table.
    std::vector<std::string> GetColumnNames(std::string_view table);

    int64_t GetLastInsertId() const;
    int GetChangeCount() const;

    void BeginTransaction();

    /// Does nothing without a transaction. Throws for one that failed, which is over then.
    void Commit();
    void RollBack();
    bool IsInTransaction() const { return m_transaction != Transaction::None; }

    /// Runs `work`, all or nothing. If it throws inside an open transaction, that one is undone whole, and refuses
    /// every statement until it is ended: the rest of a batch must not be applied without its beginning.
    void Atomically(const std::function<void()>& work);

private:
    enum class Transaction { None, Open, Failed };

    struct Closer {
        void operator()(sqlite3* handle) const;
    };

    /// How long the current wait for a busy file may last, and since when it has lasted.
    struct BusyWait {
        std::chrono::milliseconds most{};
        std::chrono::steady_clock::time_point since;
    };
    static int WaitWhileBusy(void* wait, int tries);

    sqlite3* GetUsableHandle() const;
    void Undo();

    /// Outlives the handle, which calls into it while it waits; where it is set.
    std::unique_ptr<BusyWait> m_busy_wait;
    std::unique_ptr<sqlite3, Closer> m_handle;
    Transaction m_transaction = Transaction::None;
    bool m_begin_for_writing = false;
};
