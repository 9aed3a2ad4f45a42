#include "server/Store.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "base/Digest.h"
#include "base/Files.h"
#include "base/Text.h"
#include "schema/sql/SqlDatabase.h"

namespace fs = std::filesystem;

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
};

/// The tables that every server has made since its first: a file without them is not the server's store.
constexpr const char* OWN_TABLES[] = {"account", "player_row", "table_date", "edition"};

constexpr char BACKUP_EXTENSION[] = ".backup";
constexpr char DAMAGED_EXTENSION[] = ".damaged";
/// What a store that has gone left beside it, such as its journal, is set aside under this name.
constexpr char LEFT_EXTENSION[] = ".left";
/// A copy that held more accounts than the store that started beside it is kept under this name.
constexpr char PREVIOUS_EXTENSION[] = ".previous";
/// The files that the database keeps beside its own while it writes.
constexpr const char* COMPANIONS[] = {"-journal", "-wal", "-shm"};
/// Those of them that the database plays back over its file as it first reads it, whoever wrote them: a journal holds
/// pages to put back, a log pages to put in.
constexpr const char* PLAYED_BACK[] = {"-journal", "-wal"};
/// What `WriteFile` writes before it renames it, "<file>.part-" and six letters or digits.
constexpr std::string_view PART_EXTENSION = ".part-";
constexpr size_t PART_LETTERS = 6;
/// What `SqlDatabase::BackUpTo` writes before it renames it.
constexpr char NEW_COPY_EXTENSION[] = ".new";
/// Where the store or its copy is tried with what lies beside it to be played back, a scratch copy.
constexpr char TRIAL_EXTENSION[] = ".trial";

bool IsThere(const fs::path& file) {
    std::error_code error;
    const bool there = fs::exists(file, error);
    if (error) throw std::runtime_error(file.string() + ": cannot be looked at: " + error.message());
    return there;
}

/// What keeps a file from serving as the store: it does not hold together, or it is not the server's at all.
struct Fault {
    bool is_foreign = false;
    std::string why;
};

/// What a file that is there holds, as far as the store is concerned: its accounts are their ids and the digests of
/// the devices that they were last given, "" for none.
struct Reading {
    std::optional<Fault> fault;
    std::map<int64_t, std::string> accounts;
};

/// Reads the file, which is there. The server never leaves its file empty, so an empty one was emptied. Throws what
/// keeps it from being read at all.
Reading Read(const fs::path& file) {
    std::error_code error;
    if (fs::file_size(file, error) == 0 && !error) return {.fault = Fault{.why = "it is empty"}};
    try {
        SqlDatabase database(file, "");
        database.CheckIntegrity();
        std::vector<std::string> missing;
        for (const char* table : OWN_TABLES) {
            if (database.Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :name", {{":name", table}})
                    .empty())
                missing.emplace_back(table);
        }
        if (!missing.empty()) {
            const std::string tables = missing.size() == 1 ? "table " : "tables ";
            return {.fault = Fault{.is_foreign = true, .why = "it lacks the server's " + tables + Join(missing, ", ")}};
        }
        Reading reading;
        for (const Json& account : database.Query("SELECT id, ifnull(device, '') AS device FROM account"))
            reading.accounts.emplace(account["id"].AsInt64(), account["device"].AsString());
        return reading;
    } catch (const SqlError& damage) {
        if (!damage.IsDamage()) throw;
        return {.fault = Fault{.why = damage.what()}};
    }
}

/// What `read` finds of the store or its copy, neither of which may be made over before it has been read: what keeps
/// it from being read stops the start, and is said with the file's name.
Reading ReadOrStop(const fs::path& file, const std::function<Reading()>& read) {
    try {
        return read();
    } catch (const std::exception& error) {
        throw std::runtime_error(file.string() + ": cannot be read (" + error.what() +
                                 "); the server starts once it can be, or once it is moved away");
    }
}

std::string Describe(const Fault& fault) {
    return (fault.is_foreign ? "is not the server's store (" : "is damaged (") + fault.why + ")";
}

std::string CountAccounts(size_t count) {
    return std::to_string(count) + (count == 1 ? " account" : " accounts");
}

/// Why a file could not be written, from the system's error.
std::string DescribeWriteFailure(int system_error) {
    return IsLackOfRoom(system_error) ? "there is no room on the disk" : std::strerror(system_error);
}

/// Writes `to` anew as a copy of `from`, replacing whatever `to` was, a link included; throws, beginning with
/// `failure`, where it can't.
void Copy(const fs::path& from, const fs::path& to, const std::string& failure) {
    const std::optional<Bytes> bytes = ReadFile(from);
    if (!bytes) throw std::runtime_error(failure + ": it cannot be read");
    if (!WriteFile(to, *bytes)) throw std::runtime_error(failure + ": " + DescribeWriteFailure(errno));
}

/// Removes what a server that was stopped while it wrote the store or its copy left half written, before it could
/// put it in place; nothing else writes those names while the server holds its folder. What it removed.
std::vector<std::string> RemoveHalfWritten(const fs::path& file, const fs::path& backup) {
    const std::string part = file.filename().string() + std::string(PART_EXTENSION);
    const fs::path scratches[] = {fs::path(backup) += NEW_COPY_EXTENSION, fs::path(file) += TRIAL_EXTENSION,
                                  fs::path(backup) += TRIAL_EXTENSION};
    const auto is_half_written = [&](const fs::path& name) {
        const std::string text = name.filename().string();
        if (text.starts_with(part) && text.size() == part.size() + PART_LETTERS)
            return std::ranges::all_of(text.substr(part.size()),
                                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
        return std::ranges::any_of(scratches, [&](const fs::path& scratch) {
            const std::string scratch_name = scratch.filename().string();
            return text == scratch_name || std::ranges::any_of(COMPANIONS, [&](const char* companion) {
                       return text == scratch_name + companion;
                   });
        });
    };
    std::vector<std::string> removed;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), error)) {
        if (!is_half_written(entry.path())) continue;
        if (!fs::remove(entry.path(), error) && error)
            throw std::runtime_error(entry.path().string() +
                                     ": is left half written, and cannot be removed: " + error.message());
        removed.push_back(entry.path().string());
    }
    std::ranges::sort(removed);
    return removed;
}

/// Whether the two are one file, as a store that was made a link to its own copy is.
bool IsSameFile(const fs::path& one, const fs::path& other) {
    std::error_code error;
    return fs::equivalent(one, other, error) && !error;
}

/// Whether the name is taken by a file, or by one that the database keeps beside it.
bool IsTaken(const fs::path& name) {
    if (IsThere(name)) return true;
    return std::ranges::any_of(COMPANIONS, [&](const char* companion) { return IsThere(fs::path(name) += companion); });
}

/// `aside`, or where it names a file already, as a file set aside at an earlier start may be, the first of
/// "<aside>.2", "<aside>.3" and on that names none, its companions included: nothing set aside is written over.
fs::path FindFreeName(const fs::path& aside) {
    fs::path name = aside;
    for (int number = 2; IsTaken(name); ++number) name = fs::path(aside) += "." + std::to_string(number);
    return name;
}

/// Moves those of the file and what the database kept beside it that are there to the same names of `aside`. Where
/// each went.
std::vector<std::string> Move(const fs::path& file, const fs::path& aside, bool with_file) {
    std::vector<std::string> moved;
    const auto move = [&](const char* companion) {
        const fs::path to = fs::path(aside) += companion;
        std::error_code error;
        fs::rename(fs::path(file) += companion, to, error);
        if (error && error != std::errc::no_such_file_or_directory)
            throw std::runtime_error(file.string() + companion + ": cannot be set aside: " + error.message());
        if (!error) moved.push_back(to.string());
    };
    if (with_file) move("");
    for (const char* companion : COMPANIONS) move(companion);
    return moved;
}

/// Moves the file, if it is there, and what the database kept beside it to `aside`. Its journal goes with it: played
/// back over another copy, it would damage that too. Where each file that was there went.
std::vector<std::string> SetAside(const fs::path& file, const fs::path& aside) {
    return Move(file, aside, true);
}

/// Removes a scratch file and what the database kept beside it, as far as it can.
void RemoveScratch(const fs::path& file) noexcept {
    std::error_code ignored;
    fs::remove(file, ignored);
    for (const char* companion : COMPANIONS) fs::remove(fs::path(file) += companion, ignored);
}

/// What the file would hold once the database had played back over it what lies beside it, or without that: read on
/// a copy, so that neither changes. Throws what keeps it from being read.
Reading ReadTrial(const fs::path& file, bool with_played_back) {
    const fs::path trial = fs::path(file) += TRIAL_EXTENSION;
    RemoveScratch(trial);
    const struct Removal {
        const fs::path& trial;
        ~Removal() { RemoveScratch(trial); }
    } removal{trial};
    const auto copy = [&](const char* companion) {
        std::error_code error;
        fs::copy_file(fs::path(file) += companion, fs::path(trial) += companion, error);
        if (error) throw std::runtime_error("it cannot be tried on a copy: " + error.message());
    };
    copy("");
    if (with_played_back) {
        for (const char* companion : PLAYED_BACK)
            if (IsThere(fs::path(file) += companion)) copy(companion);
    }
    return Read(trial);
}

/// Keeps the copy under `kept`, or under the name with which a start that was stopped before it made a copy of its
/// own kept it already, as a second name of the same file: the copy stays in place until the store's own copy is
/// renamed over it, so that a start stopped before then finds it there, and says so, again. Where it was kept.
fs::path Keep(const fs::path& copy, const fs::path& kept) {
    fs::path name = kept;
    for (int number = 2; IsTaken(name); ++number) {
        if (IsSameFile(name, copy)) return name;
        name = fs::path(kept) += "." + std::to_string(number);
    }
    std::error_code error;
    fs::create_hard_link(copy, name, error);
    // A disk that keeps no second names: the copy is moved there instead.
    if (error) SetAside(copy, name);
    return name;
}

/// Reads the store or its copy as the database would find it, which first plays back over it the journal or log that
/// lies beside it, whoever wrote it. One whose playing back, tried on a copy, leaves a file that can't serve where the
/// file alone can is not the file's own: it is set aside as "<file>.left-journal" (".left.2-journal" and on) and said
/// in `notices`. Otherwise it is played back, as a journal that a server stopped in the middle of a write left must
/// be. Either way nothing lies beside the file afterwards that could be played back over it.
Reading Judge(const fs::path& file, std::vector<std::string>& notices) {
    std::vector<std::string> beside;
    for (const char* companion : PLAYED_BACK) {
        if (const fs::path name = fs::path(file) += companion; IsThere(name)) beside.push_back(name.string());
    }
    const auto read_in_place = [&] { return ReadOrStop(file, [&] { return Read(file); }); };
    if (beside.empty()) return read_in_place();
    const Reading played = ReadOrStop(file, [&] { return ReadTrial(file, true); });
    if (!played.fault) return read_in_place();
    const Reading alone = ReadOrStop(file, [&] { return ReadTrial(file, false); });
    // Damaged either way: set aside with what lies beside it, for whoever mends it.
    if (alone.fault) return played;
    const std::vector<std::string> aside = Move(file, FindFreeName(fs::path(file) += LEFT_EXTENSION), false);
    const bool one = beside.size() == 1;
    notices.push_back(Join(beside, " and ") + (one ? " does" : " do") + " not belong to " + file.string() +
                      ": played back over it, " + (one ? "it" : "they") + " would leave a file that " +
                      Describe(*played.fault) + "; set aside as " + Join(aside, " and ") +
                      ", so that it is read as it is");
    return alone;
}

/// The ids of the accounts of `copy` that `store`, read from `file`, lacks, in order. The server never removes an
/// account, and an account keeps its id and its device, but for another device that takes it over, which the store
/// notes (`has_moved_from`) and which leaves the account that had that device with none; an account with none may
/// be given one so.
std::vector<int64_t> FindLacked(const fs::path& file, const Reading& store, const Reading& copy,
                                const Store::MovedFrom& has_moved_from) {
    std::vector<int64_t> lacked;
    std::vector<std::pair<int64_t, std::string_view>> moved;
    for (const auto& [user_id, device] : copy.accounts) {
        const auto held = store.accounts.find(user_id);
        if (held == store.accounts.end()) {
            lacked.push_back(user_id);
        } else if (held->second != device && !held->second.empty() && !device.empty()) {
            moved.emplace_back(user_id, device);
        }
    }
    if (!moved.empty()) {
        Store opened(file);
        for (const auto& [user_id, device] : moved) {
            if (!has_moved_from(opened, user_id, device)) lacked.push_back(user_id);
        }
    }
    std::ranges::sort(lacked);
    return lacked;
}

/// The user ids, the first few of many.
std::string ListUserIds(const std::vector<int64_t>& ids) {
    constexpr size_t SHOWN = 8;
    std::vector<std::string> shown;
    for (size_t i = 0; i < std::min(ids.size(), SHOWN); ++i) shown.push_back(std::to_string(ids[i]));
    if (shown.size() == 1) return "user id " + shown[0];
    const std::string last = ids.size() > SHOWN ? std::to_string(ids.size() - SHOWN) + " more" : shown.back();
    if (ids.size() <= SHOWN) shown.pop_back();
    return "user ids " + Join(shown, ", ") + " and " + last;
}

} // namespace

std::string GetDigest(std::string_view bytes) {
    return ToHex(Sha256(bytes));
}

// What keeps the file from serving names it, since the database's own words ("attempt to write a readonly
// database") name no file.
Store::Store(const std::filesystem::path& file) try
    : m_file(file), m_made_empty(!IsThere(file)), m_database(std::make_unique<SqlDatabase>(file, "")) {
    Transact([&] {
        for (const char* statement : TABLES) m_database->Execute(statement);
    });
} catch (const std::exception& error) {
    throw std::runtime_error(file.string() + ": cannot serve as the store (" + error.what() + ")");
}

Store::~Store() = default;

fs::path Store::GetBackupFile(const fs::path& file) {
    return fs::path(file) += BACKUP_EXTENSION;
}

std::vector<std::string> Store::Recover(const fs::path& file, const MovedFrom& has_moved_from) {
    const fs::path backup = GetBackupFile(file);
    std::vector<std::string> notices;
    if (const std::vector<std::string> removed = RemoveHalfWritten(file, backup); !removed.empty())
        notices.push_back("what a server that was stopped left half written was removed: " + Join(removed, ", "));
    if (IsSameFile(file, backup)) {
        // Every copy would be written over the store's own file, and the store's connection left with one that has
        // gone.
        Copy(backup, file,
             file.string() + ": is a link to its own copy " + backup.string() +
                 ", and cannot be made a file of its own");
        notices.push_back(file.string() + ": was a link to its own copy " + backup.string() +
                          ", and is now a file of its own");
    }

    if (!IsThere(file)) {
        // A first start, which has nothing to lose.
        if (!IsThere(backup)) return notices;
        notices.push_back(file.string() + ": is missing");
        if (const std::vector<std::string> left = SetAside(file, FindFreeName(fs::path(file) += LEFT_EXTENSION));
            !left.empty())
            notices.push_back("what it left beside it was set aside, as " + Join(left, " and "));
    } else if (const Reading store = Judge(file, notices); store.fault) {
        const fs::path aside = FindFreeName(fs::path(file) += DAMAGED_EXTENSION);
        SetAside(file, aside);
        notices.push_back(file.string() + ": " + Describe(*store.fault) + "; it was set aside as " + aside.string());
    } else {
        if (!IsThere(backup)) return notices;
        const Reading copy = Judge(backup, notices);
        if (copy.fault) {
            // Kept for whoever knows what it is, out of the way of the copy that the start makes.
            const fs::path aside = FindFreeName(fs::path(backup) += DAMAGED_EXTENSION);
            SetAside(backup, aside);
            notices.push_back(backup.string() + ": " + Describe(*copy.fault) + "; it was set aside as " +
                              aside.string() + ", and the start makes a new copy of the store");
            return notices;
        }
        // Accounts are never removed, so a store that lacks one of its copy's is not a later state of that copy,
        // whatever the counts: the copy is kept, out of the way of the copies of the store that starts.
        const std::vector<int64_t> lacked = FindLacked(file, store, copy, has_moved_from);
        if (lacked.empty()) return notices;
        const fs::path kept = Keep(backup, fs::path(backup) += PREVIOUS_EXTENSION);
        const size_t held = store.accounts.size();
        const size_t had = copy.accounts.size();
        const std::string found = held < had
                                      ? "holds " + CountAccounts(held) + ", fewer than the " + std::to_string(had)
                                      : "lacks " + std::to_string(lacked.size()) + " of the " + CountAccounts(had) +
                                            " (" + ListUserIds(lacked) + ")";
        notices.push_back(file.string() + ": " + found + " of its copy " + backup.string() + ", which was kept as " +
                          kept.string() +
                          "; the server starts with the store as it is: to start from that copy "
                          "instead, stop the server and put the copy in place of " +
                          file.string());
        return notices;
    }

    if (!IsThere(backup)) {
        notices.push_back("there is no copy of it in " + backup.string() + ", so the server starts with no accounts");
        return notices;
    }
    if (const Reading copy = Judge(backup, notices); copy.fault) {
        // Kept for whoever can mend it, out of the way of the copies of the store that starts now.
        const fs::path aside = FindFreeName(fs::path(backup) += DAMAGED_EXTENSION);
        SetAside(backup, aside);
        notices.push_back(
            backup.string() + (copy.fault->is_foreign ? ": is not the server's store either (" : ": is damaged too (") +
            copy.fault->why + "); it was set aside as " + aside.string() + ", and the server starts with no accounts");
        return notices;
    }
    Copy(backup, file, file.string() + ": cannot be made again from " + backup.string());
    notices.push_back("the server starts from its last good copy, " + backup.string());
    return notices;
}

void Store::BackUp() {
    m_database->CheckIntegrity();
    const fs::path backup = GetBackupFile(m_file);
    if (m_made_empty && !m_backed_up && IsThere(backup))
        throw std::runtime_error(backup.string() + ": was there before this store, which started empty, so it stays");
    m_database->BackUpTo(backup, "");
    m_backed_up = true;
}

void Store::Transact(const std::function<void()>& work) {
    m_database->Atomically(work);
}

Store::Account Store::CreateAccount() {
    m_database->Execute("INSERT INTO account DEFAULT VALUES");
    return {.user_id = m_database->GetLastInsertId()};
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
    m_database->Execute(
        "UPDATE account SET device = :device, token = :token WHERE id = :id",
        {{":id", account.user_id}, {":device", account.device_digest}, {":token", account.token_digest}});
}

void Store::GiveDevice(int64_t user_id, std::string_view device_digest) {
    m_database->Execute("UPDATE account SET device = '' WHERE device = :device AND id <> :id",
                        {{":id", user_id}, {":device", std::string(device_digest)}});
    m_database->Execute("UPDATE account SET device = :device, token = '' WHERE id = :id",
                        {{":id", user_id}, {":device", std::string(device_digest)}});
}

namespace {

/// The rows that a query of ids and texts found, each with its id.
Json::List ReadRows(const Json::List& stored_rows, const std::string& table) {
    Json::List rows;
    for (const Json& stored : stored_rows) {
        std::optional<Json> row = Json::Parse(stored["json"].AsString());
        if (!row) throw std::runtime_error("a stored row of " + table + " is not JSON");
        rows.emplace_back(std::move(*row)).Set("id", stored["id"]);
    }
    return rows;
}

} // namespace

Json::List Store::GetRows(int64_t user_id, const std::string& table) {
    return ReadRows(
        m_database->Query("SELECT id, json FROM player_row WHERE owner = :owner AND name = :name ORDER BY id",
                          {{":owner", user_id}, {":name", table}}),
        table);
}

std::optional<Json> Store::FindRow(int64_t user_id, const std::string& table, int64_t id) {
    Json::List rows =
        ReadRows(m_database->Query("SELECT id, json FROM player_row WHERE id = :id AND owner = :owner AND name = :name",
                                   {{":id", id}, {":owner", user_id}, {":name", table}}),
                 table);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

Json::List Store::GetFirstRows(int64_t user_id, const std::string& table, int count) {
    return ReadRows(
        m_database->Query(
            "SELECT id, json FROM player_row WHERE owner = :owner AND name = :name ORDER BY id LIMIT :count",
            {{":owner", user_id}, {":name", table}, {":count", count}}),
        table);
}

std::vector<std::pair<int64_t, Json>> Store::GetAllRows(const std::string& table) {
    std::vector<std::pair<int64_t, Json>> rows;
    for (const Json& stored :
         m_database->Query("SELECT owner, json FROM player_row WHERE name = :name ORDER BY id", {{":name", table}})) {
        rows.emplace_back(stored["owner"].AsInt64(), Json::Parse(stored["json"].AsString()).value());
    }
    return rows;
}

int64_t Store::AddRow(int64_t user_id, const std::string& table, const Json& row) {
    m_database->Execute("INSERT INTO player_row (owner, name, json) VALUES (:owner, :name, :json)",
                        {{":owner", user_id}, {":name", table}, {":json", row.Dump()}});
    return m_database->GetLastInsertId();
}

void Store::SaveRow(const Json& row) {
    m_database->Execute("UPDATE player_row SET json = :json WHERE id = :id",
                        {{":id", row["id"]}, {":json", row.Dump()}});
}

void Store::RemoveRow(int64_t id) {
    m_database->Execute("DELETE FROM player_row WHERE id = :id", {{":id", id}});
    m_database->Execute("DELETE FROM row_key WHERE row = :id", {{":id", id}});
}

void Store::KeyRow(std::string_view kind, std::string_view key, int64_t id) {
    m_database->Execute("INSERT OR REPLACE INTO row_key VALUES (:kind, :key, :row)",
                        {{":kind", std::string(kind)}, {":key", std::string(key)}, {":row", id}});
}

std::optional<Json> Store::FindKeyedRow(std::string_view kind, std::string_view key) {
    const Json::List rows = m_database->Query(
        "SELECT player_row.id, json FROM row_key JOIN player_row ON player_row.id = row_key.row "
        "WHERE kind = :kind AND key = :key",
        {{":kind", std::string(kind)}, {":key", std::string(key)}});
    if (rows.empty()) return std::nullopt;
    std::optional<Json> row = Json::Parse(rows[0]["json"].AsString());
    if (!row) throw std::runtime_error("a stored row of key " + std::string(kind) + " is not JSON");
    row->Set("id", rows[0]["id"]);
    return row;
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
    constexpr std::string_view SELECT =
        "SELECT owner, player_row.id, json FROM row_key JOIN player_row ON player_row.id = row_key.row "
        "WHERE kind = :kind AND key >= :prefix";
    SqlValues values{{":kind", std::string(kind)}, {":prefix", std::string(prefix)}};
    std::string query(SELECT);
    if (std::optional<std::string> past = GetPastPrefix(std::string(prefix))) {
        query += " AND key < :past";
        values.emplace_back(":past", std::move(*past));
    }
    std::vector<std::pair<int64_t, Json>> rows;
    for (const Json& stored : m_database->Query(query + " ORDER BY key", values)) {
        std::optional<Json> row = Json::Parse(stored["json"].AsString());
        if (!row) throw std::runtime_error("a stored row of key " + std::string(kind) + " is not JSON");
        row->Set("id", stored["id"]);
        rows.emplace_back(stored["owner"].AsInt64(), std::move(*row));
    }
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
    m_database->Execute("INSERT OR REPLACE INTO table_date VALUES (:owner, :name, :date)",
                        {{":owner", user_id}, {":name", table}, {":date", date}});
}

bool Store::Claim(std::string_view kind, std::string_view key) {
    m_database->Execute("INSERT OR IGNORE INTO claim VALUES (:kind, :key)",
                        {{":kind", std::string(kind)}, {":key", std::string(key)}});
    return m_database->GetChangeCount() == 1;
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
    m_database->Execute("DELETE FROM claim WHERE kind = :kind", {{":kind", std::string(kind)}});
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
    m_database->Execute("INSERT OR REPLACE INTO edition VALUES (:name, :digest, :version, :timestamp)",
                        {{":name", name},
                         {":digest", edition.digest},
                         {":version", edition.version},
                         {":timestamp", edition.timestamp}});
}
