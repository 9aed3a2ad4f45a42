// How a start makes the store one to trust before it opens: what lies beside the store and its backup is judged,
// a damaged or foreign file is set aside and the backup put in its place, and a store that can't be known to follow
// its backup is judged so by its accounts and its count of changes, as is each copy made while the server runs.

#include "server/StoreRecovery.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <set>
#include <stdexcept>

#include "base/Files.h"
#include "base/Text.h"
#include "schema/sql/SqlDatabase.h"
#include "server/StoreDayCopies.h"
#include "server/StoreFiles.h"
#include "server/StoreNotices.h"
#include "server/StoreReading.h"

namespace fs = std::filesystem;
using namespace StoreFiles;

namespace {

/// What a store that has gone left beside it, such as its journal, is set aside under this name.
constexpr char LEFT_EXTENSION[] = ".left";
/// A copy that held more accounts than the store that started beside it is kept under this name.
constexpr char PREVIOUS_EXTENSION[] = ".previous";
/// What `WriteFile` writes before it renames it, "<file>.part-" and six letters or digits.
constexpr std::string_view PART_EXTENSION = ".part-";
constexpr size_t PART_LETTERS = 6;
/// What `SqlDatabase::BackUpTo` writes before it renames it.
constexpr char NEW_COPY_EXTENSION[] = ".new";
/// Where the store or its copy is tried with what lies beside it to be played back, a scratch copy.
constexpr char TRIAL_EXTENSION[] = ".trial";
/// How many copies of the backup that a start could not know its store to follow are kept at most.
constexpr int PREVIOUS_KEPT = 3;

/// The backup, read as `copy` with its pages checked or not, read again with them checked where only the record beside
/// it vouched for them, as it comes to be named as a way back. Throws what keeps it from being read.
Reading CheckAsNamed(const fs::path& backup, Pages pages, const Reading& copy) {
    if (pages == Pages::Checked) return copy;
    return ReadAsStore(backup, SqlDatabase::eAccess::ReadUnchanged, Pages::Checked);
}

/// What keeps a file from being tried on a scratch copy: there is no room on the disk for one.
class NoRoom : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What `read` finds of the store or its copy, neither of which may be made over before it has been read: what keeps
/// it from being read stops the start, and is said with the file's name.
Reading ReadOrStop(const fs::path& file, const std::function<Reading()>& read) {
    try {
        return read();
    } catch (const NoRoom& error) {
        throw std::runtime_error(file.string() + ": cannot be read: " + error.what() +
                                 "; the server starts once there is room");
    } catch (const std::exception& error) {
        throw std::runtime_error(file.string() + ": cannot be read (" + error.what() +
                                 "); the server starts once it can be, or once it is moved away");
    }
}

std::string CountAccounts(size_t count) {
    return std::to_string(count) + (count == 1 ? " account" : " accounts");
}

/// Writes `to` anew as a copy of `from`, replacing whatever `to` was, a link included; throws, beginning with
/// `failure`, where it can't.
void Copy(const fs::path& from, const fs::path& to, const std::string& failure) {
    const std::optional<Bytes> bytes = ReadFile(from);
    if (!bytes) throw std::runtime_error(failure + ": it cannot be read");
    if (!WriteFile(to, *bytes)) throw std::runtime_error(failure + ": " + DescribeWriteFailure(errno));
}

/// Whether `name` is what `WriteFile` writes for `of` before it renames it.
bool IsPartOf(std::string_view name, std::string_view of) {
    if (!name.starts_with(of) || !name.substr(of.size()).starts_with(PART_EXTENSION)) return false;
    const std::string_view letters = name.substr(of.size() + PART_EXTENSION.size());
    return letters.size() == PART_LETTERS &&
           std::ranges::all_of(letters, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

/// Removes what a server that was stopped while it wrote the store or its copy left half written, before it could
/// put it in place; nothing else writes those names while the server holds its folder. What it removed.
std::vector<std::string> RemoveHalfWritten(const fs::path& file, const fs::path& backup) {
    std::vector<std::string> scratches;
    const fs::path next = fs::path(backup) += NEXT_EXTENSION;
    for (const fs::path& scratch : {fs::path(backup) += NEW_COPY_EXTENSION, next, fs::path(next) += NEW_COPY_EXTENSION,
                                    fs::path(file) += TRIAL_EXTENSION, fs::path(backup) += TRIAL_EXTENSION}) {
        scratches.push_back(scratch.filename().string());
        for (const char* companion : COMPANIONS) scratches.push_back(scratch.filename().string() + companion);
    }
    // Written whole or not at all, so only their parts are half written.
    const std::string written_whole[] = {file.filename().string(),
                                         (fs::path(file) += UNSAID_EXTENSION).filename().string(),
                                         GetRecordFile(backup).filename().string()};
    const auto is_half_written = [&](const fs::path& name) {
        const std::string text = name.filename().string();
        // A day's copy and its record are written whole too.
        if (const size_t part = text.rfind(PART_EXTENSION); part != std::string::npos) {
            std::string_view whole = std::string_view(text).substr(0, part);
            if (whole.ends_with(RECORD_EXTENSION)) whole.remove_suffix(std::string_view(RECORD_EXTENSION).size());
            if (GetDayOfCopy(whole, file.filename().string())) return IsPartOf(text, text.substr(0, part));
        }
        return std::ranges::any_of(written_whole, [&](const std::string& whole) { return IsPartOf(text, whole); }) ||
               std::ranges::any_of(
                   scratches, [&](const std::string& scratch) { return text == scratch || IsPartOf(text, scratch); });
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

/// Moves the file, if it is there, and what the database kept beside it to `aside`. Its journal goes with it: played
/// back over another copy, it would damage that too. Where each file that was there went.
std::vector<std::string> SetAside(const fs::path& file, const fs::path& aside) {
    return Move(file, aside, true);
}

/// Where `Move` would move those of the file, where `with_file`, and what the database kept beside it that are there.
std::vector<std::string> FindMoves(const fs::path& file, const fs::path& aside, bool with_file) {
    std::vector<std::string> moves;
    const auto find = [&](const char* companion) {
        if (IsThere(fs::path(file) += companion)) moves.push_back((fs::path(aside) += companion).string());
    };
    if (with_file) find("");
    for (const char* companion : COMPANIONS) find(companion);
    return moves;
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
    std::vector<const char*> copied{""};
    if (with_played_back) {
        for (const char* companion : PLAYED_BACK)
            if (IsThere(fs::path(file) += companion)) copied.push_back(companion);
    }
    std::vector<Bytes> contents;
    size_t size = 0;
    for (const char* companion : copied) {
        std::optional<Bytes> bytes = ReadFile(fs::path(file) += companion);
        if (!bytes)
            throw std::runtime_error("it cannot be tried on a copy: " + file.string() + companion + " cannot be read");
        size += bytes->size();
        contents.push_back(std::move(*bytes));
    }
    const NoRoom no_room("there is no room on the disk for the scratch copy (" + DescribeSize(size) +
                         ") on which what lies beside it is tried before it is played back");
    for (size_t i = 0; i < copied.size(); ++i) {
        // The system's own error, where a copy that came out short would say only that it could not write.
        if (WriteFile(fs::path(trial) += copied[i], contents[i], Durability::Cached)) continue;
        if (IsLackOfRoom(errno)) throw no_room;
        throw std::runtime_error(std::string("it cannot be tried on a copy: ") + std::strerror(errno));
    }
    try {
        return ReadAsStore(trial);
    } catch (const SqlError& error) {
        // Playing back writes to the scratch copy.
        if (error.IsFull()) throw no_room;
        throw;
    }
}

/// Where a copy is kept: the name under which a start that was stopped before it made a copy of its own kept it
/// already, as a second name of the same file; or else the first of the few names of `kept` ("<kept>.2", "<kept>.3")
/// that names no file; or else that of them that was written longest ago, which makes way, so that however often
/// copies are kept, no more than a few are.
struct KeptName {
    fs::path name;
    bool is_kept = false;
    bool makes_way = false;
};

KeptName FindKeptName(const fs::path& copy, const fs::path& kept) {
    std::vector<fs::path> names{kept};
    for (int number = 2; number <= PREVIOUS_KEPT; ++number)
        names.push_back(fs::path(kept) += "." + std::to_string(number));
    for (const fs::path& name : names) {
        if (IsSameFile(name, copy)) return {.name = name, .is_kept = true};
    }
    for (const fs::path& name : names) {
        if (!IsTaken(name)) return {.name = name};
    }
    const auto written = [](const fs::path& name) {
        std::error_code error;
        const fs::file_time_type time = fs::last_write_time(name, error);
        return error ? fs::file_time_type::min() : time;
    };
    return {.name = *std::ranges::min_element(names, {}, written), .makes_way = true};
}

/// Keeps the copy under its name, as a second name of the same file: the copy stays in place until the store's own
/// copy is renamed over it, so that a start stopped before then finds it there, and says so, again.
void Keep(const fs::path& copy, const KeptName& kept) {
    if (kept.is_kept) return;
    if (kept.makes_way) {
        const auto remove = [&](const char* companion) {
            std::error_code error;
            if (!fs::remove(fs::path(kept.name) += companion, error) && error)
                throw std::runtime_error(kept.name.string() + companion +
                                         ": cannot make way for a newer copy: " + error.message());
        };
        remove("");
        for (const char* companion : COMPANIONS) remove(companion);
    }
    std::error_code error;
    fs::create_hard_link(copy, kept.name, error);
    // A disk that keeps no second names: the copy is moved there instead.
    if (error) SetAside(copy, kept.name);
}

/// Reads the store or its copy as the database would find it, which first plays back over it the journal or log that
/// lies beside it, whoever wrote it. One whose playing back, tried on a copy, leaves a file that can't serve where the
/// file alone can is not the file's own: it is set aside as "<file>.left-journal" (".left.2-journal" and on) and said
/// in `notices`. Otherwise it is played back, as a journal that a server stopped in the middle of a write left must
/// be. Either way nothing lies beside the file afterwards that could be played back over it. `pages` tells whether the
/// pages of a file with nothing beside it are checked.
Reading ReadSettlingJournal(const fs::path& file, Notices& notices, Pages pages = Pages::Checked) {
    std::vector<std::string> beside;
    for (const char* companion : PLAYED_BACK) {
        if (const fs::path name = fs::path(file) += companion; IsThere(name)) beside.push_back(name.string());
    }
    const auto read_in_place = [&] {
        return ReadOrStop(file, [&] { return ReadAsStore(file, SqlDatabase::eAccess::Write, pages); });
    };
    if (beside.empty()) return read_in_place();
    const Reading played = ReadOrStop(file, [&] { return ReadTrial(file, true); });
    if (!played.fault) return read_in_place();
    const Reading alone = ReadOrStop(file, [&] { return ReadTrial(file, false); });
    // Damaged either way: set aside with what lies beside it, for whoever mends it.
    if (alone.fault) return played;
    const fs::path left = FindFreeName(fs::path(file) += LEFT_EXTENSION);
    const bool one = beside.size() == 1;
    SayAndMove(notices,
               Join(beside, " and ") + (one ? " does" : " do") + " not belong to " + file.string() +
                   ": played back over it, " + (one ? "it" : "they") + " would leave a file that " +
                   Describe(*played.fault) + "; set aside as " + Join(FindMoves(file, left, false), " and ") +
                   ", so that it is read as it is",
               file, left, false);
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
            if (!has_moved_from || !has_moved_from(opened, user_id, device)) lacked.push_back(user_id);
        }
    }
    std::ranges::sort(lacked);
    return lacked;
}

/// A table's columns in a schema of the database, in their order, with the types they were declared with, and those
/// of its primary key, in the key's order.
struct Columns {
    std::vector<std::string> names;
    std::vector<std::string> types;
    std::vector<std::string> key;

    bool operator==(const Columns&) const = default;
};

Columns GetColumns(SqlDatabase& database, std::string_view schema, const std::string& table) {
    Columns columns;
    std::map<int64_t, std::string> key;
    for (const Json& column :
         database.Query("PRAGMA " + std::string(schema) + ".table_info(" + QuoteSqlName(table) + ")")) {
        columns.names.push_back(column["name"].AsString());
        columns.types.push_back(column["type"].AsString());
        if (column["pk"].AsInt64() > 0) key.emplace(column["pk"].AsInt64(), column["name"].AsString());
    }
    for (auto& [order, name] : key) columns.key.push_back(std::move(name));
    return columns;
}

/// How many rows of the table the one of `database` ("main") and the one attached as "other" hold that the other
/// lacks, counted both ways, as the two `SELECT * … EXCEPT SELECT * …` of them count them. Where the two have the same
/// columns, of the same types (so that a comparison converts neither value), and a primary key, each row of the one is
/// looked up in the other by its key, in the order of the keys, so that each file is read once, where the two
/// differences read each twice: a row that only one holds counts once, one whose key both hold with other values twice,
/// as it counts in both differences. That is the same count, keys being unique, but for rows with no key, which a key
/// of a table that keeps its rows by number may be, and which are counted here as if the other lacked them.
int64_t CountDifferentRows(SqlDatabase& database, const std::string& name) {
    const std::string table = QuoteSqlName(name);
    const auto count = [&](const std::string& query) {
        return database.Query("SELECT count(*) AS count FROM (" + query + ")")[0]["count"].AsInt64();
    };
    const std::string mine = "SELECT * FROM main." + table;
    const std::string theirs = "SELECT * FROM other." + table;
    const Columns columns = GetColumns(database, "main", name);
    if (columns.key.empty() || GetColumns(database, "other", name) != columns ||
        !std::ranges::all_of(columns.names, IsSqlName))
        return count(mine + " EXCEPT " + theirs) + count(theirs + " EXCEPT " + mine);
    std::vector<std::string> same_key;
    for (const std::string& column : columns.key)
        same_key.push_back("a." + QuoteSqlName(column) + " = b." + QuoteSqlName(column));
    std::vector<std::string> different{"0"};
    for (const std::string& column : columns.names) {
        if (std::ranges::find(columns.key, column) == columns.key.end())
            different.push_back("a." + QuoteSqlName(column) + " IS NOT b." + QuoteSqlName(column));
    }
    const std::string found = "b." + QuoteSqlName(columns.key.front()) + " IS NOT NULL";
    const Json looked_up =
        database.Query("SELECT count(*) AS looked_up, ifnull(sum(" + found + "), 0) AS found, ifnull(sum(" + found +
                       " AND (" + Join(different, " OR ") + ")), 0) AS changed FROM main." + table +
                       " AS a LEFT JOIN other." + table + " AS b ON " + Join(same_key, " AND "))[0];
    const int64_t found_rows = looked_up["found"].AsInt64();
    return looked_up["looked_up"].AsInt64() - found_rows + count(theirs) - found_rows +
           2 * looked_up["changed"].AsInt64();
}

/// The rows of one database that the other lacks, counted both ways, for each table in which there are any, in the
/// order of their names. A table that one of them lacks is as an empty one there; the count of changes is left out.
std::vector<std::pair<std::string, int64_t>> CountDifferences(const fs::path& file, const fs::path& other) {
    SqlDatabase database(file, "");
    database.Execute("ATTACH DATABASE :file AS other", {{":file", other.string()}});
    const auto find_tables = [&](const std::string& schema) {
        std::set<std::string> names;
        for (const Json& row : database.Query("SELECT name FROM " + schema +
                                              ".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))
            names.insert(row["name"].AsString());
        names.erase("change_count");
        names.erase("store_run");
        return names;
    };
    const std::set<std::string> own = find_tables("main");
    const std::set<std::string> others = find_tables("other");
    std::set<std::string> tables = own;
    tables.insert(others.begin(), others.end());
    std::vector<std::pair<std::string, int64_t>> differences;
    for (const std::string& name : tables) {
        const auto count = [&](const std::string& query) {
            return database.Query("SELECT count(*) AS count FROM (" + query + ")")[0]["count"].AsInt64();
        };
        // A name or columns that no comparison takes: as different a table as can be.
        int64_t different = std::numeric_limits<int64_t>::max();
        try {
            const std::string table = QuoteSqlName(name);
            if (!own.contains(name)) {
                different = count("SELECT * FROM other." + table);
            } else if (!others.contains(name)) {
                different = count("SELECT * FROM main." + table);
            } else {
                different = CountDifferentRows(database, name);
            }
        } catch (const SqlError&) {
        }
        if (different > 0) differences.emplace_back(name, different);
    }
    return differences;
}

/// Why the store, read from `file`, can't be known to be a later state of its copy, though it holds its accounts: as
/// the start of the notice and its end, around the copy's name. The server counts the rows that it changes in a store,
/// whose id and count every copy of it keeps, so a later state is of the same store, with the copy's count or more,
/// and differs from the copy in no more rows than those changes account for: each adds, removes or changes one, which
/// the comparison of the two counts twice, as the row that went and the one that came. None where it may be such a
/// state, or where the copy has no count, as one that a server before the count made has not; its accounts alone tell
/// then.
struct Doubt {
    std::string before_copy;
    std::string after_kept;
};

std::optional<Doubt> FindDoubt(const fs::path& file, const fs::path& backup, const Reading& store,
                               const Reading& copy) {
    if (!copy.changes) return std::nullopt;
    if (!store.changes) return Doubt{.before_copy = "has no count of the server's changes, unlike"};
    if (store.changes->store_id != copy.changes->store_id)
        return Doubt{.before_copy = "is another store than",
                     .after_kept = ", since the two were made apart (one of them by another server, or anew)"};
    if (store.changes->count < copy.changes->count)
        return Doubt{.before_copy = "is older than",
                     .after_kept = ", since the server had changed " + std::to_string(store.changes->count) +
                                   " rows of the store and " + std::to_string(copy.changes->count) + " of the copy"};
    const int64_t changed = store.changes->count - copy.changes->count;
    const std::vector<std::pair<std::string, int64_t>> differences = CountDifferences(file, backup);
    int64_t different = 0;
    std::vector<std::string> tables;
    for (const auto& [table, count] : differences) {
        different = count > std::numeric_limits<int64_t>::max() - different ? std::numeric_limits<int64_t>::max()
                                                                            : different + count;
        tables.push_back(table);
    }
    if (different <= 2 * changed) return std::nullopt;
    const std::string rows =
        different == std::numeric_limits<int64_t>::max() ? "rows" : std::to_string(different) + " rows";
    return Doubt{.before_copy = "differs from",
                 .after_kept = ", in " + rows + " of its " + Join(tables, ", ") +
                               (tables.size() == 1 ? " table" : " tables") +
                               (changed == 0 ? ", though the server has changed neither since the copy was made"
                                             : ", more than the " + std::to_string(changed) +
                                                   " rows that the server has changed since the copy was made account "
                                                   "for") +
                               ": something else changed the store"};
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

/// Why the store, read from `file`, can't be known to be a later state of its copy, both sound: it lacks an account
/// of the copy's, as a store never does that only the server changed since, or the server's count of changes can't
/// show it to be one. None where it may be.
std::optional<Doubt> FindDoubtOfCopy(const fs::path& file, const fs::path& backup, const Reading& store,
                                     const Reading& copy, const Store::MovedFrom& has_moved_from) {
    const std::vector<int64_t> lacked = FindLacked(file, store, copy, has_moved_from);
    if (lacked.empty()) return FindDoubt(file, backup, store, copy);
    const size_t held = store.accounts.size();
    const size_t had = copy.accounts.size();
    return Doubt{.before_copy = held < had
                                    ? "holds " + CountAccounts(held) + ", fewer than the " + std::to_string(had) + " of"
                                    : "lacks " + std::to_string(lacked.size()) + " of the " + CountAccounts(had) +
                                          " (" + ListUserIds(lacked) + ") of"};
}

/// The end of the notice of the last copy that can't serve, where no day's copy passes its check either (`day`):
/// that the server starts with no accounts.
std::string DescribeStartingEmpty(const DayCopy* day, const std::vector<DayCopy>& days, std::string_view joined) {
    if (day) return {};
    return days.empty() ? std::string(joined) + " the server starts with no accounts"
                        : ", and no day's copy of it is sound either, so the server starts with no accounts";
}

/// Puts the day's copy, which has just passed its check, in the store's place, where neither the store nor its backup
/// could serve, and says what the server starts from and what is lost: what the store took in after the copy was
/// made, but for what the files set aside as `damaged` still hold.
void StartFromDayCopy(const fs::path& file, const DayCopy& day, std::string_view today,
                      const std::vector<std::string>& damaged, Notices& notices, FoundSound& found) {
    Copy(day.file, file, file.string() + ": cannot be made again from " + day.file.string());
    found.store = day.reading;
    // The rest of the copy's own day, and each day after it up to this start.
    const std::string since = !today.empty() && today > day.day
                                  ? ", from " + day.day + " to this start on " + std::string(today) + ","
                                  : " on " + day.day;
    notices.Say("the server starts from its copy of the store as it first found it sound on " + day.day + ", " +
                day.file.string() + ": what the store took in after that" + since + " is lost" +
                (damaged.empty() ? "" : ", but for what " + Join(damaged, " and ") + " may still hold"));
}

/// What `Store::Recover` does, beside the day's copies `days`; true where the store starts doubted. What it found
/// sound goes to `found`.
bool RecoverInto(const fs::path& file, const Store::MovedFrom& has_moved_from, std::vector<DayCopy>& days,
                 std::string_view today, Notices& notices, FoundSound& found) {
    const fs::path backup = Store::GetBackupFile(file);
    if (const std::vector<std::string> removed = RemoveHalfWritten(file, backup); !removed.empty())
        notices.Say("what a server that was stopped left half written was removed: " + Join(removed, ", "));
    if (IsSameFile(file, backup)) {
        // Every copy would be written over the store's own file, and the store's connection left with one that has
        // gone.
        Copy(backup, file,
             file.string() + ": is a link to its own copy " + backup.string() +
                 ", and cannot be made a file of its own");
        notices.Say(file.string() + ": was a link to its own copy " + backup.string() +
                    ", and is now a file of its own");
    }

    // The files set aside as damaged, which hold what a start from a day's copy loses.
    std::vector<std::string> damaged;
    if (!IsThere(file)) {
        // A first start, which has nothing to lose.
        if (!IsThere(backup) && days.empty()) return false;
        notices.Say(file.string() + ": is missing");
        const fs::path left = FindFreeName(fs::path(file) += LEFT_EXTENSION);
        if (const std::vector<std::string> moves = FindMoves(file, left, true); !moves.empty())
            SayAndMove(notices, "what it left beside it was set aside, as " + Join(moves, " and "), file, left, true);
    } else if (const Reading store = ReadSettlingJournal(file, notices); store.fault) {
        // Checked whatever the record beside the backup says: a fault of the disk under the file system leaves the
        // file's key as the server last wrote it.
        const fs::path aside = FindFreeName(fs::path(file) += DAMAGED_EXTENSION);
        SayAndMove(notices, file.string() + ": " + Describe(*store.fault) + "; it was set aside as " + aside.string(),
                   file, aside, true);
        damaged.push_back(aside.string());
    } else if (IsAsLastCopied(file, backup)) {
        // The backup holds the store as it stands, as the server left both (as a stop does), and both were found
        // sound then: there is nothing to judge.
        found.store = found.backup = store;
        return false;
    } else {
        found.store = store;
        if (!IsThere(backup)) return false;
        const Pages backup_pages = IsAsWritten(backup) ? Pages::Trusted : Pages::Checked;
        const Reading copy = ReadSettlingJournal(backup, notices, backup_pages);
        if (copy.fault) {
            // Kept for whoever knows what it is, out of the way of the copy that the start makes.
            const fs::path aside = FindFreeName(fs::path(backup) += DAMAGED_EXTENSION);
            SayAndMove(notices,
                       backup.string() + ": " + Describe(*copy.fault) + "; it was set aside as " + aside.string() +
                           ", and the start makes a new copy of the store",
                       backup, aside, true);
            return false;
        }
        found.backup = copy;
        // Accounts are never removed, so a store that lacks one of its copy's is not a later state of that copy,
        // whatever the counts; nor is one that the server's count of changes can't show to be. Either way the copy
        // is kept, out of the way of the copies of the store that starts.
        const std::optional<Doubt> doubt = FindDoubtOfCopy(file, backup, store, copy, has_moved_from);
        if (!doubt) return false;
        // Named as the way back: one damaged since it was written is never named.
        if (const Reading checked = ReadOrStop(backup, [&] { return CheckAsNamed(backup, backup_pages, copy); });
            checked.fault) {
            const fs::path aside = FindFreeName(fs::path(backup) += DAMAGED_EXTENSION);
            SayAndMove(notices,
                       backup.string() + ": " + Describe(*checked.fault) + "; it was set aside as " + aside.string() +
                           ", so it is no way back, and " + file.string() +
                           " cannot be known to follow it: the server starts with the store as it is; to start from "
                           "another, stop the server and put a sound copy in its place" +
                           DescribeWayBackToDay(days, today, copy, &notices),
                       backup, aside, true);
            return true;
        }
        const KeptName kept = FindKeptName(backup, fs::path(backup) += PREVIOUS_EXTENSION);
        // Said before the copy moves, where it can't be linked, so that a start stopped before it made its own still
        // leaves the next one the way back.
        const std::string notice =
            file.string() + ": " + doubt->before_copy + " its copy " + backup.string() + ", which was kept as " +
            kept.name.string() +
            (kept.makes_way
                 ? " in place of the oldest of the " + std::to_string(PREVIOUS_KEPT) + " copies kept before it"
                 : "") +
            doubt->after_kept +
            "; the server starts with the store as it is: to start from that copy instead, stop the server and put "
            "the copy in place of " +
            file.string() + DescribeWayBackToDay(days, today, copy, &notices);
        notices.Say(notice);
        try {
            Keep(backup, kept);
        } catch (...) {
            notices.Unsay(notice);
            throw;
        }
        return true;
    }

    // Where the backup can't serve either, the start goes on from the latest day's copy that is sound, checked before
    // anything is said of the backup, so that what is said of it tells what the server starts from.
    if (!IsThere(backup)) {
        DayCopy* const day = FindLatestSoundDayCopy(days, today, &notices);
        notices.Say("there is no copy of it in " + backup.string() + DescribeStartingEmpty(day, days, ", so"));
        if (day) StartFromDayCopy(file, *day, today, damaged, notices, found);
        return false;
    }
    const Reading copy = ReadSettlingJournal(backup, notices);
    if (copy.fault) {
        DayCopy* const day = FindLatestSoundDayCopy(days, today, &notices);
        // Kept for whoever can mend it, out of the way of the copies of the store that starts now.
        const fs::path aside = FindFreeName(fs::path(backup) += DAMAGED_EXTENSION);
        SayAndMove(notices,
                   backup.string() +
                       (copy.fault->is_foreign ? ": is not the server's store either (" : ": is damaged too (") +
                       copy.fault->why + "); it was set aside as " + aside.string() +
                       DescribeStartingEmpty(day, days, ", and"),
                   backup, aside, true);
        damaged.push_back(aside.string());
        if (day) StartFromDayCopy(file, *day, today, damaged, notices, found);
        return false;
    }
    Copy(backup, file, file.string() + ": cannot be made again from " + backup.string());
    found.store = found.backup = copy;
    notices.Say("the server starts from its last good copy, " + backup.string());
    return false;
}

} // namespace

namespace StoreFiles {

std::optional<std::string> FindChangeWhileOpen(const fs::path& file, const fs::path& next, const fs::path& backup,
                                               const Store::MovedFrom& has_moved_from, std::string_view today) {
    if (!IsThere(backup)) return std::nullopt;
    const Pages backup_pages = IsAsWritten(backup) ? Pages::Trusted : Pages::Checked;
    const Reading copy = ReadAsStore(backup, SqlDatabase::eAccess::Write, backup_pages);
    if (copy.fault) return std::nullopt;
    const Reading store = ReadAsStore(next);
    if (store.fault) throw std::runtime_error(next.string() + ": the copy made of it " + Describe(*store.fault));
    const std::optional<Doubt> doubt = FindDoubtOfCopy(next, backup, store, copy, has_moved_from);
    if (!doubt) return std::nullopt;
    std::vector<DayCopy> days = ReadDayCopies(file);
    const std::string way_back = DescribeWayBackToDay(days, today, copy, nullptr);
    const std::string found = file.string() + ": " + doubt->before_copy + " its copy " + backup.string() +
                              doubt->after_kept + "; the server makes no other copy of it until it starts again";
    if (const Reading checked = CheckAsNamed(backup, backup_pages, copy); checked.fault)
        return found + ", and that copy " + Describe(*checked.fault) +
               ", so it is no way back: to go back, stop the server and put a sound copy in place of " + file.string() +
               way_back;
    return found + ", and that copy stays as it was: to go back to it, stop the server and put it in place of " +
           file.string() + way_back;
}

} // namespace StoreFiles

Store::Recovery Store::Recover(const fs::path& file, const MovedFrom& has_moved_from, std::string_view today) {
    Notices notices(fs::path(file) += UNSAID_EXTENSION);
    std::vector<DayCopy> days = ReadDayCopies(file);
    FoundSound found;
    const bool is_doubted = RecoverInto(file, has_moved_from, days, today, notices, found);
    // The store as it starts was read whole and found sound, or made from a backup that was.
    Json checked;
    if (const std::optional<FileKey> key = found.store ? ReadFileKey(file) : std::nullopt) checked = key->ToJson();
    std::vector<OwnDayCopy> own = JudgeDayCopies(days, today, is_doubted, found, notices);
    if (std::string others = DescribeOthers(file); !others.empty()) notices.Say(std::move(others));
    RemoveStrayRecords(file);
    return {.notices = notices.Take(),
            .is_doubted = is_doubted,
            .day_copies = std::move(own),
            .checked = std::move(checked)};
}
