#include "server/Store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <set>
#include <span>
#include <stdexcept>

#include "base/Digest.h"
#include "base/Files.h"
#include "base/Log.h"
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
    // One row: the store's own id, made with it, and the number of the server's changes to it so far.
    "CREATE TABLE IF NOT EXISTS change_count (store_id TEXT, count INTEGER)",
    // The runs of the server that changed the store, each from the count at which it began, in the order of their
    // starts; and, `is_left`, those of states that the store went back from, whose copies are the server's own too.
    "CREATE TABLE IF NOT EXISTS store_run (run TEXT PRIMARY KEY, from_count INTEGER, is_left INTEGER)",
};

/// The tables that every server has made since its first: a file without them is not the server's store.
constexpr const char* OWN_TABLES[] = {"account", "player_row", "table_date", "edition"};
constexpr int STORE_ID_BYTES = 16;

constexpr char BACKUP_EXTENSION[] = ".backup";
constexpr char DAMAGED_EXTENSION[] = ".damaged";
/// What lies under a day's copy's name and is no copy of the server's own store, but not damaged, is set aside under
/// this name: a link, or another's copy.
constexpr char OTHER_EXTENSION[] = ".other";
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
/// What a start found and did, until it has said so.
constexpr char UNSAID_EXTENSION[] = ".unsaid";
/// A day's copy is "<file>.day-", the day as "yyyy-MM-dd", a dot and the tag of the run that made it.
constexpr std::string_view DAY_EXTENSION = ".day-";
constexpr size_t DAY_LETTERS = 10;
constexpr int RUN_TAG_BYTES = 4;
/// Where a copy made while the server runs is written, to be judged against the backup before it takes its place.
constexpr char NEXT_EXTENSION[] = ".next";
/// How many copies of the backup that a start could not know its store to follow are kept at most.
constexpr int PREVIOUS_KEPT = 3;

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

/// How many changes the server has made to a store, which it counts from the store's making, and which store that is.
struct ChangeCount {
    std::string store_id;
    int64_t count = 0;
};

/// A run of the server that changed a store: from its start, at that count of the store's changes, to the next's.
struct Run {
    std::string id;
    int64_t from = 0;
};

/// What a file that is there holds, as far as the store is concerned: its accounts are their ids and the digests of
/// the devices that they were last given, "" for none. A store that a server before the count of changes made last
/// has none.
struct Reading {
    std::optional<Fault> fault;
    std::map<int64_t, std::string> accounts;
    std::optional<ChangeCount> changes;
    /// Where it has a count: the runs whose changes it holds, the first first, beginning with the store's making (its
    /// id, from 0), so that the last is the run that made this state; and the runs of the states that it went back
    /// from (another store's making among them, where it took another's place).
    std::vector<Run> line;
    std::set<std::string> left;
};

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

/// Whether a reading looks at every page of the file, as the database's own check does, or only at the server's
/// tables, for a file whose pages were found to hold together and which has not changed since.
enum class Pages { Checked, Trusted };

/// Reads the file, which is there, opened as `access` asks. The server never leaves its file empty, so an empty one
/// was emptied. Throws what keeps it from being read at all.
Reading Read(const fs::path& file, SqlDatabase::eAccess access = SqlDatabase::eAccess::Write,
             Pages pages = Pages::Checked) {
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

/// What tells a file from what it was when the server last read it whole or wrote it, without reading it whole: which
/// file it is (its number on the disk), its size, when it was last written and when its status last changed (which
/// whatever writes, cuts, renames or links it moves, and which no program can set back), and a digest of its first
/// page, where the database keeps the count of the writes that changed it.
struct FileKey {
    uintmax_t size = 0;
    uint64_t inode = 0;
    int64_t written_ns = 0;
    int64_t changed_ns = 0;
    std::string head;

    bool operator==(const FileKey&) const = default;

    Json ToJson() const {
        return Json::MakeObject({{"size", static_cast<int64_t>(size)},
                                 {"inode", static_cast<int64_t>(inode)},
                                 {"written_ns", written_ns},
                                 {"changed_ns", changed_ns},
                                 {"head", head}});
    }
};

/// The first page of a database, at the size that the server's are made with; it holds the file's header.
constexpr size_t HEAD_BYTES = 4096;

/// The file's key, read from the file itself; none for what is not a regular file (a link, a pipe) or can't be looked
/// at, which is never taken for a file that the server knows.
std::optional<FileKey> LookAt(const fs::path& file) {
    struct stat status{};
    if (lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const int descriptor = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    const struct Closer {
        int descriptor;
        ~Closer() { close(descriptor); }
    } closer{descriptor};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    Bytes head(std::min<uintmax_t>(static_cast<uintmax_t>(status.st_size), HEAD_BYTES), '\0');
    if (pread(descriptor, head.data(), head.size(), 0) != static_cast<ssize_t>(head.size())) return std::nullopt;
    const auto nanoseconds = [](const timespec& time) {
        return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return FileKey{.size = static_cast<uintmax_t>(status.st_size),
                   .inode = status.st_ino,
                   .written_ns = nanoseconds(status.st_mtim),
                   .changed_ns = nanoseconds(status.st_ctim),
                   .head = ToHex(Sha256(head))};
}

/// What the server learned of a file, kept beside it as "<file>.read" (written whole or not at all, and never more
/// than what saves a reading: a record that is missing, torn or of another version is as none). `RemoveHalfWritten`
/// knows the parts of each.
constexpr char RECORD_EXTENSION[] = ".read";

fs::path GetRecordFile(const fs::path& file) {
    return fs::path(file) += RECORD_EXTENSION;
}

std::optional<Json> ReadRecord(const fs::path& file, int version) {
    std::optional<Json> record = Json::Parse(ReadFile(GetRecordFile(file)).value_or(""));
    if (!record || (*record)["version"] != Json(version)) return std::nullopt;
    return record;
}

/// As far as the disk lets it: a record that can't be written costs the next start a reading, no more.
void WriteRecord(const fs::path& file, Json record) {
    if (!WriteFile(GetRecordFile(file), record.Dump(), Durability::Cached)) {
        std::error_code ignored;
        fs::remove(GetRecordFile(file), ignored);
    }
}

void RemoveRecord(const fs::path& file) {
    std::error_code ignored;
    fs::remove(GetRecordFile(file), ignored);
}

/// Whether the database would play back over the file, as it opens it, what lies beside it.
bool HasPlayedBack(const fs::path& file) {
    return std::ranges::any_of(PLAYED_BACK,
                               [&](const char* companion) { return IsThere(fs::path(file) += companion); });
}

/// The record of a day's copy, kept beside it once a start has found it sound or the server has made it: the copy as
/// it was then (its `FileKey`), and what the judging of the days' copies takes of its reading, which is all that that
/// judging is given of any copy, read whole or not (`KeepOfDayCopy`): its store's id and count of changes, and the
/// runs of its line and those it went back from, not its accounts. Whatever else that judging comes to take of a copy
/// is kept here too, in `KeepOfDayCopy` and `ReadKeptOfDayCopy`, with the version raised, so that every copy is read
/// whole once more and its record made anew.
constexpr int DAY_RECORD_VERSION = 1;

Json KeepOfDayCopy(const Reading& reading) {
    Json kept = Json::MakeObject();
    if (reading.changes) {
        kept.Set("store_id", reading.changes->store_id);
        kept.Set("count", reading.changes->count);
        Json line = Json::MakeArray();
        for (const Run& run : reading.line) line.Append(Json::MakeArray({run.id, run.from}));
        kept.Set("line", std::move(line));
        Json left = Json::MakeArray();
        for (const std::string& run : reading.left) left.Append(run);
        kept.Set("left", std::move(left));
    }
    return kept;
}

std::optional<Reading> ReadKeptOfDayCopy(const Json& kept) {
    if (!kept.IsObject()) return std::nullopt;
    Reading reading;
    if (kept.Find("store_id")) {
        if (!kept["store_id"].IsString() || !kept["count"].IsInteger() || !kept["line"].IsArray() ||
            !kept["left"].IsArray())
            return std::nullopt;
        reading.changes = ChangeCount{kept["store_id"].AsString(), kept["count"].AsInt64()};
        for (const Json& run : kept["line"].Items()) {
            if (!run.IsArray() || run.Items().size() != 2 || !run.Items()[0].IsString() || !run.Items()[1].IsInteger())
                return std::nullopt;
            reading.line.push_back({run.Items()[0].AsString(), run.Items()[1].AsInt64()});
        }
        // Every count has its store's making first.
        if (reading.line.empty()) return std::nullopt;
        for (const Json& run : kept["left"].Items()) {
            if (!run.IsString()) return std::nullopt;
            reading.left.insert(run.AsString());
        }
    }
    return reading;
}

/// Writes the record of the day's copy, which `key` found as it was read, unless it changed meanwhile.
void RecordDayCopy(const fs::path& copy, const FileKey& key, const Json& kept) {
    if (LookAt(copy) != key) return;
    WriteRecord(copy, Json::MakeObject({{"version", DAY_RECORD_VERSION}, {"file", key.ToJson()}, {"kept", kept}}));
}

/// A day's copy read as a store, as far as the judging of the days' copies takes it: from the record beside it where
/// that is of the copy as it is now, with nothing beside it that the database would play back over it, and otherwise
/// whole, after which a sound one's record is written. So each copy is read whole at most once until it changes.
/// Throws what keeps it from being read at all.
Reading ReadDayCopy(const fs::path& copy) {
    const std::optional<FileKey> key = HasPlayedBack(copy) ? std::nullopt : LookAt(copy);
    if (key) {
        const std::optional<Json> record = ReadRecord(copy, DAY_RECORD_VERSION);
        if (record && (*record)["file"] == key->ToJson()) {
            if (std::optional<Reading> kept = ReadKeptOfDayCopy((*record)["kept"])) return std::move(*kept);
        }
    }
    const Reading reading = Read(copy, SqlDatabase::eAccess::ReadUnchanged);
    if (reading.fault) return reading;
    const Json kept = KeepOfDayCopy(reading);
    if (key) RecordDayCopy(copy, *key, kept);
    return ReadKeptOfDayCopy(kept).value();
}

/// The record beside the backup, once a copy of the store has taken its place: the store as the copy took it, where it
/// stood still while it was copied, and the backup as it was written, both found sound then (the store's pages are
/// checked before each copy, or were as `Recover` judged it). While the backup is as it says, its pages need no
/// check; while the store is as it says too, the backup holds the store as it stands, and neither needs to be judged
/// or copied again.
constexpr int COPY_RECORD_VERSION = 1;

void RecordCopy(const fs::path& backup, const std::optional<FileKey>& store) {
    const std::optional<FileKey> written = LookAt(backup);
    if (!store || !written) return RemoveRecord(backup);
    WriteRecord(backup,
                Json::MakeObject(
                    {{"version", COPY_RECORD_VERSION}, {"store", store->ToJson()}, {"backup", written->ToJson()}}));
}

/// Whether the backup is as the server wrote it, with nothing beside it to be played back: as its last copy of the
/// store, whose pages were found to hold together.
bool IsAsWritten(const fs::path& backup) {
    const std::optional<Json> record = ReadRecord(backup, COPY_RECORD_VERSION);
    if (!record || HasPlayedBack(backup)) return false;
    const std::optional<FileKey> key = LookAt(backup);
    return key && (*record)["backup"] == key->ToJson();
}

/// Whether the store is as its last copy took it and the backup is that copy as it was written, with nothing beside
/// either to be played back: then the backup holds the store as it stands, and both were found sound.
bool IsAsLastCopied(const fs::path& file, const fs::path& backup) {
    if (!IsAsWritten(backup) || HasPlayedBack(file)) return false;
    const std::optional<FileKey> key = LookAt(file);
    return key && (*ReadRecord(backup, COPY_RECORD_VERSION))["store"] == key->ToJson();
}

/// What the store holds, read without a check of its pages, where it and the backup are as the last copy left them
/// (`IsAsLastCopied`), so that the backup holds the same; none otherwise. Throws what keeps it from being read.
std::optional<Reading> ReadAsLastCopied(const fs::path& file, const fs::path& backup) {
    if (!IsAsLastCopied(file, backup)) return std::nullopt;
    Reading store = Read(file, SqlDatabase::eAccess::Write, Pages::Trusted);
    if (store.fault) return std::nullopt;
    return store;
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

std::string Describe(const Fault& fault) {
    return (fault.is_foreign ? "is not the server's store (" : "is damaged (") + fault.why + ")";
}

std::string CountAccounts(size_t count) {
    return std::to_string(count) + (count == 1 ? " account" : " accounts");
}

/// A size as a person reads it.
std::string DescribeSize(size_t bytes) {
    constexpr size_t KIB = 1024;
    if (bytes < 10 * KIB * KIB) return std::to_string((bytes + KIB - 1) / KIB) + " KB";
    return std::to_string((bytes + KIB * KIB - 1) / (KIB * KIB)) + " MB";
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

/// Whether `name` is what `WriteFile` writes for `of` before it renames it.
bool IsPartOf(std::string_view name, std::string_view of) {
    if (!name.starts_with(of) || !name.substr(of.size()).starts_with(PART_EXTENSION)) return false;
    const std::string_view letters = name.substr(of.size() + PART_EXTENSION.size());
    return letters.size() == PART_LETTERS &&
           std::ranges::all_of(letters, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

/// The day of a day's copy of `file` by its name, "<file>.day-yyyy-MM-dd.<run>"; none for any other name.
std::optional<std::string> GetDayOfCopy(std::string_view name, std::string_view file) {
    if (!name.starts_with(file) || !name.substr(file.size()).starts_with(DAY_EXTENSION)) return std::nullopt;
    const std::string_view rest = name.substr(file.size() + DAY_EXTENSION.size());
    const std::string_view day = rest.substr(0, DAY_LETTERS);
    const auto is_date_letter = [](size_t at, char c) {
        return at == 4 || at == 7 ? c == '-' : std::isdigit(static_cast<unsigned char>(c)) != 0;
    };
    for (size_t at = 0; at < day.size(); ++at) {
        if (!is_date_letter(at, day[at])) return std::nullopt;
    }
    const std::string_view tag = rest.substr(day.size());
    if (day.size() != DAY_LETTERS || tag.size() != 1 + 2 * RUN_TAG_BYTES || tag[0] != '.' ||
        !std::ranges::all_of(tag.substr(1), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
        return std::nullopt;
    return std::string(day);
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
        return Read(trial);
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

/// What a start found and did, a line each, said on the error output once the start is whole. Each is written to the
/// file as soon as it is said, so that a start that is stopped before it has been whole leaves them to the next,
/// which says them first, until `Store::ForgetNotices`; otherwise a start that moved a copy aside would leave the
/// next nothing to say of it.
class Notices {
public:
    explicit Notices(fs::path file) : m_file(std::move(file)) {
        for (const std::string& line : Split(ReadFile(m_file).value_or(""), "\n")) {
            if (!line.empty()) m_earlier.push_back(line);
        }
    }

    /// Once, where the start that was stopped said the same.
    void Say(std::string notice) {
        if (std::ranges::find(m_earlier, notice) != m_earlier.end()) return;
        m_said.push_back(std::move(notice));
        Write();
    }

    /// Takes back a notice of what could not be done after all.
    void Unsay(const std::string& notice) {
        std::erase(m_earlier, notice);
        std::erase(m_said, notice);
        Write();
    }

    std::vector<std::string> Take() {
        std::vector<std::string> notices;
        if (!m_earlier.empty()) {
            notices.emplace_back("a start that was stopped before it could say so found what follows:");
            notices.insert(notices.end(), m_earlier.begin(), m_earlier.end());
        }
        notices.insert(notices.end(), m_said.begin(), m_said.end());
        return notices;
    }

private:
    /// As far as the disk lets it: a start that finds no room says what it did all the same, once it is whole.
    void Write() const {
        std::vector<std::string> lines = m_earlier;
        lines.insert(lines.end(), m_said.begin(), m_said.end());
        if (!WriteFile(m_file, Join(lines, "\n") + "\n"))
            Log::Error(m_file.string() + ": cannot be written: " + DescribeWriteFailure(errno));
    }

    const fs::path m_file;
    std::vector<std::string> m_earlier;
    std::vector<std::string> m_said;
};

/// Says the notice, and then moves what it names as `Move` does: a start stopped between the two leaves it said to
/// the next, which finds the files moved or moves them itself, under the same names. Where the move fails, the notice
/// is taken back.
void SayAndMove(Notices& notices, const std::string& notice, const fs::path& file, const fs::path& aside,
                bool with_file) {
    notices.Say(notice);
    try {
        Move(file, aside, with_file);
    } catch (...) {
        notices.Unsay(notice);
        throw;
    }
}

/// Reads the store or its copy as the database would find it, which first plays back over it the journal or log that
/// lies beside it, whoever wrote it. One whose playing back, tried on a copy, leaves a file that can't serve where the
/// file alone can is not the file's own: it is set aside as "<file>.left-journal" (".left.2-journal" and on) and said
/// in `notices`. Otherwise it is played back, as a journal that a server stopped in the middle of a write left must
/// be. Either way nothing lies beside the file afterwards that could be played back over it. `pages` tells whether the
/// pages of a file with nothing beside it are checked.
Reading Judge(const fs::path& file, Notices& notices, Pages pages = Pages::Checked) {
    std::vector<std::string> beside;
    for (const char* companion : PLAYED_BACK) {
        if (const fs::path name = fs::path(file) += companion; IsThere(name)) beside.push_back(name.string());
    }
    const auto read_in_place = [&] {
        return ReadOrStop(file, [&] { return Read(file, SqlDatabase::eAccess::Write, pages); });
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

/// The day's copies of `file` that are there, with their days, in the order of their days.
std::vector<std::pair<std::string, fs::path>> ListDayCopies(const fs::path& file) {
    std::vector<std::pair<std::string, fs::path>> copies;
    const std::string name = file.filename().string();
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), error)) {
        if (std::optional<std::string> day = GetDayOfCopy(entry.path().filename().string(), name))
            copies.emplace_back(std::move(*day), entry.path());
    }
    std::ranges::sort(copies);
    return copies;
}

/// The run that made the state that the reading holds, which has a count.
const std::string& GetMaker(const Reading& reading) {
    return reading.line.back().id;
}

/// Whether `later` continues the state that `earlier` holds: the run that made that state is one of those whose
/// changes `later` holds, and had made no more of them than `earlier` holds when the next of those runs began (or
/// when `later` was read, where it is the last). A store put back from an older copy goes on from that copy's state,
/// so that neither what its run did after it nor the runs after that are of the line that it continues, whatever
/// their counts. Two readings without a count can't tell, as before the count, and are taken to.
bool Continues(const Reading& later, const Reading& earlier) {
    if (!later.changes || !earlier.changes) return !later.changes && !earlier.changes;
    const std::string& maker = GetMaker(earlier);
    for (size_t at = 0; at < later.line.size(); ++at) {
        if (later.line[at].id != maker) continue;
        const int64_t end = at + 1 < later.line.size() ? later.line[at + 1].from : later.changes->count;
        return earlier.changes->count >= later.line[at].from && earlier.changes->count <= end;
    }
    return false;
}

/// Whether the run is one whose changes the reading holds, or held before it went back from them.
bool Knows(const Reading& reading, const std::string& run) {
    return reading.left.contains(run) || std::ranges::any_of(reading.line, [&](const Run& of) { return of.id == run; });
}

/// Removes the records of the day's copies of `file` that are there no more, set aside or removed by hand.
void RemoveStrayRecords(const fs::path& file) {
    std::vector<fs::path> strays;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(RECORD_EXTENSION)) continue;
        const fs::path copy = entry.path().parent_path() / name.substr(0, name.size() - std::strlen(RECORD_EXTENSION));
        if (GetDayOfCopy(copy.filename().string(), file.filename().string()) && !fs::exists(copy, error) && !error)
            strays.push_back(entry.path());
    }
    for (const fs::path& stray : strays) fs::remove(stray, error);
}

/// A day's copy of the store, read as a store: its day by its name, and what it holds (as far as the record beside it
/// keeps, `KeepOfDayCopy`), or why it can't be read.
struct DayCopy {
    std::string day;
    fs::path file;
    Reading reading;
    /// What kept it from being read at all, as a file that may yet be sound; empty where it was read.
    std::string unread;
    /// Why it is no copy at all, which it is not read for, such as a link; empty for a file of its own.
    std::string no_copy;
};

bool IsFileOfItsOwn(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(file, error));
}

/// Why what lies under a name of a day's copy of `file` is no copy of it: a link, which is never followed, whatever it
/// leads to; what is no file, such as a pipe, which would hold up whoever opens it; or the store or its backup itself
/// under a second name. Empty where it is a file of its own, to be read.
std::string FindNoCopy(const fs::path& copy, const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(copy, error);
    // What can't be looked at, it can't be read either, which says so.
    if (error) return {};
    if (fs::is_symlink(status)) {
        const fs::path target = fs::read_symlink(copy, error);
        return "is a link" + (error ? std::string() : " to " + target.string()) + ", not a copy of the store";
    }
    if (!fs::is_regular_file(status)) {
        const std::string kind = fs::is_fifo(status)        ? "a pipe"
                                 : fs::is_directory(status) ? "a folder"
                                 : fs::is_socket(status)    ? "a socket"
                                                            : "a device";
        return "is " + kind + ", not a copy of the store";
    }
    for (const fs::path& own : {file, Store::GetBackupFile(file)}) {
        if (IsSameFile(copy, own)) return "is " + own.string() + " itself under a second name, not a copy of it";
    }
    return {};
}

/// Each of the day's copies of `file`, read as a store (`ReadDayCopy`), in the order of their days: their names alone
/// don't tell which is sound, nor which state of which store each holds.
std::vector<DayCopy> ReadDayCopies(const fs::path& file) {
    std::vector<DayCopy> copies;
    for (auto& [day, copy] : ListDayCopies(file)) {
        DayCopy& read = copies.emplace_back(DayCopy{.day = std::move(day), .file = std::move(copy)});
        read.no_copy = FindNoCopy(read.file, file);
        if (!read.no_copy.empty()) continue;
        try {
            read.reading = ReadDayCopy(read.file);
        } catch (const std::exception& error) {
            read.unread = error.what();
        }
    }
    return copies;
}

bool IsSound(const DayCopy& copy) {
    return copy.no_copy.empty() && copy.unread.empty() && !copy.reading.fault;
}

/// The end of a notice of a doubt: the way back to the day's copy that holds the latest state of the line of stores
/// that `line_of` continues, the one of most changes of the server's, the latest day's among equals, made before what
/// the notice found, as the store was at most a day before it. The copies of the states that the store went back
/// from, of another store, or of the same store run elsewhere, are not of that line, whatever their counts. A copy of
/// a day after `today`, the server's game day (none where empty), was made while its clock was set later: it is never
/// taken for the latest, and the notice says that the clock stands before it. Nothing where there is neither.
std::string DescribeWayBackToDay(const std::vector<DayCopy>& copies, std::string_view today, const Reading& line_of) {
    const auto is_ahead = [&](const DayCopy& copy) { return !today.empty() && copy.day > today; };
    const auto is_of_line = [&](const DayCopy& copy) { return IsSound(copy) && Continues(line_of, copy.reading); };
    const auto rank = [](const DayCopy& copy) {
        return std::pair(copy.reading.changes ? copy.reading.changes->count : -1, std::string_view(copy.day));
    };
    const DayCopy* best = nullptr;
    for (const DayCopy& copy : copies) {
        if (!is_of_line(copy) || is_ahead(copy)) continue;
        if (!best || rank(copy) > rank(*best)) best = &copy;
    }
    std::string way_back;
    if (best) {
        std::vector<std::string> latest;
        for (const DayCopy& copy : copies) {
            if (is_of_line(copy) && rank(copy) == rank(*best)) latest.push_back(copy.file.string());
        }
        way_back = ", or, to start from the store as the server first found it sound on " + best->day + ", put " +
                   Join(latest, " or ") + " there";
    }
    std::vector<std::string> ahead;
    for (const DayCopy& copy : copies) {
        if (is_ahead(copy) && is_of_line(copy)) ahead.push_back(copy.file.string());
    }
    if (!ahead.empty()) {
        const bool one = ahead.size() == 1;
        way_back += "; the server's clock stands at " + std::string(today) + ", before the day" + (one ? "" : "s") +
                    " of " + (one ? "a copy" : std::to_string(ahead.size()) + " copies") +
                    " made while it was set later, which " + (one ? "is" : "are") + " not taken for the latest: " +
                    (one ? ahead[0] : Join(std::span(ahead).first(ahead.size() - 1), ", ") + " and " + ahead.back());
    }
    return way_back;
}

/// The store and its backup as a start found them sound, where it did: the store as it starts (the backup, where it
/// was made again from it), and the backup.
struct Found {
    std::optional<Reading> store;
    std::optional<Reading> backup;
};

/// Why a sound day's copy is no copy of the server's own store, as `found` tells it: one of another store, or of a
/// run that neither the store nor its backup holds or went back from, as those of a copy of the folder that ran
/// elsewhere are. Empty for one of the server's own, and for each where neither file is there to tell.
std::string FindNotOwn(const Reading& copy, const Found& found) {
    const Reading* const files[] = {found.store ? &*found.store : nullptr, found.backup ? &*found.backup : nullptr};
    if (std::ranges::none_of(files, [](const Reading* reading) { return reading && reading->changes; })) return {};
    if (!copy.changes) return "has no count of the server's changes, as every day's copy that the server makes has";
    const std::string& maker = GetMaker(copy);
    if (std::ranges::any_of(files, [&](const Reading* reading) { return reading && Knows(*reading, maker); }))
        return {};
    if (std::ranges::any_of(files, [&](const Reading* reading) {
            return reading && reading->changes && reading->changes->store_id == copy.changes->store_id;
        }))
        return "is a copy of the server's store from a run that neither the store nor its copy holds or went back from "
               "(one of a copy of the folder that ran elsewhere, or of a state that both were put back from)";
    return "is a copy of another store than the server's (the two were made apart, one of them by another server or "
           "anew)";
}

/// Sets aside each of the day's copies that is no sound copy of the server's own store, which would keep its day's
/// place and could never be a way back: one that is damaged, one that is no file of its own (as `FindNoCopy`), and one
/// of another store or of a run of the same store elsewhere (as `FindNotOwn`). Each is said, as a start says what else
/// it sets aside, before it is moved, and so once; one that can't be moved stays under its name, said at every start,
/// and holds no day's place all the same. Where a damaged one is of `today`, the day's copy is made again at the
/// start's own copy, unless the start doubts its store. The server's own copies, as `Store::Recovery` has them.
std::vector<Store::OwnDayCopy> JudgeDayCopies(const std::vector<DayCopy>& copies, std::string_view today,
                                              bool is_doubted, const Found& found, Notices& notices) {
    const auto set_aside = [&](const DayCopy& copy, const std::string& why, const char* extension,
                               const std::string& again) {
        try {
            const fs::path aside = FindFreeName(fs::path(copy.file) += extension);
            SayAndMove(notices, copy.file.string() + ": " + why + "; it was set aside as " + aside.string() + again,
                       copy.file, aside, true);
        } catch (const std::exception& error) {
            notices.Say(copy.file.string() + ": " + why + "; " + error.what() +
                        ", so it stays under its name, and is taken for no day's copy" + again);
        }
    };
    std::vector<Store::OwnDayCopy> own;
    for (const DayCopy& copy : copies) {
        if (!copy.no_copy.empty()) {
            set_aside(copy, copy.no_copy + ", so it is no way back", OTHER_EXTENSION, "");
        } else if (!copy.unread.empty()) {
            notices.Say(copy.file.string() + ": cannot be read (" + copy.unread +
                        "), so it is not taken for a way back");
        } else if (copy.reading.fault) {
            const std::string again =
                copy.day != today ? ""
                : is_doubted      ? "; the day's copy is made again by a start on that day that finds the store sound"
                                  : ", and the start makes the day's copy again";
            set_aside(copy, Describe(*copy.reading.fault) + ", so it holds no state of the store to go back to",
                      DAMAGED_EXTENSION, again);
        } else if (const std::string not_own = FindNotOwn(copy.reading, found); !not_own.empty()) {
            set_aside(copy, not_own + ", so it is no way back to the server's, nor a day's copy of it", OTHER_EXTENSION,
                      "");
        } else {
            own.push_back({.day = copy.day,
                           .file = copy.file,
                           .run = copy.reading.changes ? GetMaker(copy.reading) : std::string(),
                           .is_continued = found.store && Continues(*found.store, copy.reading)});
        }
    }
    return own;
}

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
    m_is_recovered = true;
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

namespace {

/// What `Store::Recover` does, beside the day's copies `days`; true where the store starts doubted. What it found
/// sound goes to `found`.
bool RecoverInto(const fs::path& file, const Store::MovedFrom& has_moved_from, const std::vector<DayCopy>& days,
                 std::string_view today, Notices& notices, Found& found) {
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

    if (!IsThere(file)) {
        // A first start, which has nothing to lose.
        if (!IsThere(backup)) return false;
        notices.Say(file.string() + ": is missing");
        const fs::path left = FindFreeName(fs::path(file) += LEFT_EXTENSION);
        if (const std::vector<std::string> moves = FindMoves(file, left, true); !moves.empty())
            SayAndMove(notices, "what it left beside it was set aside, as " + Join(moves, " and "), file, left, true);
    } else if (const std::optional<Reading> store = ReadAsLastCopied(file, backup)) {
        // The backup holds the store as it stands, as the server left both (as a stop does), and both were found
        // sound then: there is nothing to judge.
        found.store = found.backup = *store;
        return false;
    } else if (const Reading store = Judge(file, notices); store.fault) {
        const fs::path aside = FindFreeName(fs::path(file) += DAMAGED_EXTENSION);
        SayAndMove(notices, file.string() + ": " + Describe(*store.fault) + "; it was set aside as " + aside.string(),
                   file, aside, true);
    } else {
        found.store = store;
        if (!IsThere(backup)) return false;
        const Reading copy = Judge(backup, notices, IsAsWritten(backup) ? Pages::Trusted : Pages::Checked);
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
            file.string() + DescribeWayBackToDay(days, today, copy);
        notices.Say(notice);
        try {
            Keep(backup, kept);
        } catch (...) {
            notices.Unsay(notice);
            throw;
        }
        return true;
    }

    if (!IsThere(backup)) {
        notices.Say("there is no copy of it in " + backup.string() + ", so the server starts with no accounts");
        return false;
    }
    const Reading copy = Judge(backup, notices);
    if (copy.fault) {
        // Kept for whoever can mend it, out of the way of the copies of the store that starts now.
        const fs::path aside = FindFreeName(fs::path(backup) += DAMAGED_EXTENSION);
        SayAndMove(notices,
                   backup.string() +
                       (copy.fault->is_foreign ? ": is not the server's store either (" : ": is damaged too (") +
                       copy.fault->why + "); it was set aside as " + aside.string() +
                       ", and the server starts with no accounts",
                   backup, aside, true);
        return false;
    }
    Copy(backup, file, file.string() + ": cannot be made again from " + backup.string());
    found.store = found.backup = copy;
    notices.Say("the server starts from its last good copy, " + backup.string());
    return false;
}

} // namespace

Store::Recovery Store::Recover(const fs::path& file, const MovedFrom& has_moved_from, std::string_view today) {
    Notices notices(fs::path(file) += UNSAID_EXTENSION);
    const std::vector<DayCopy> days = ReadDayCopies(file);
    Found found;
    const bool is_doubted = RecoverInto(file, has_moved_from, days, today, notices, found);
    std::vector<OwnDayCopy> own = JudgeDayCopies(days, today, is_doubted, found, notices);
    RemoveStrayRecords(file);
    return {.notices = notices.Take(), .is_doubted = is_doubted, .day_copies = std::move(own)};
}

std::vector<fs::path> Store::FindDayCopies(const fs::path& file) {
    std::vector<fs::path> copies;
    for (auto& [day, copy] : ListDayCopies(file)) copies.push_back(std::move(copy));
    return copies;
}

void Store::ForgetNotices(const fs::path& file) {
    std::error_code error;
    fs::remove(fs::path(file) += UNSAID_EXTENSION, error);
    if (error)
        throw std::runtime_error(
            (fs::path(file) += UNSAID_EXTENSION).string() +
            ": cannot be removed, so the next start says again what this one said: " + error.message());
}

namespace {

/// Why the copy just made of the store in `file`, `next`, can't be known to follow the store's last copy, by the rule
/// by which a start judges them: the notice, with the way back. None where it may, or where there is no last copy
/// that could serve, which is written over as it always was.
std::optional<std::string> FindChangeWhileOpen(const fs::path& file, const fs::path& next, const fs::path& backup,
                                               const Store::MovedFrom& has_moved_from, std::string_view today) {
    if (!IsThere(backup)) return std::nullopt;
    const Reading copy =
        Read(backup, SqlDatabase::eAccess::Write, IsAsWritten(backup) ? Pages::Trusted : Pages::Checked);
    if (copy.fault) return std::nullopt;
    const Reading store = Read(next);
    if (store.fault) throw std::runtime_error(next.string() + ": the copy made of it " + Describe(*store.fault));
    const std::optional<Doubt> doubt = FindDoubtOfCopy(next, backup, store, copy, has_moved_from);
    if (!doubt) return std::nullopt;
    return file.string() + ": " + doubt->before_copy + " its copy " + backup.string() + doubt->after_kept +
           "; the server makes no other copy of it until it starts again, and that copy stays as it was: to go back "
           "to it, stop the server and put it in place of " +
           file.string() + DescribeWayBackToDay(ReadDayCopies(file), today, copy);
}

/// Writes the record of a day's copy just made of the backup, a copy of the store whose pages were found to hold
/// together: what a start would find of it, without a check of its pages, so that no start reads it whole until it
/// changes.
void RecordNewDayCopy(const fs::path& copy) {
    const std::optional<FileKey> key = LookAt(copy);
    if (!key) return;
    try {
        const Reading reading = Read(copy, SqlDatabase::eAccess::ReadUnchanged, Pages::Trusted);
        if (!reading.fault) RecordDayCopy(copy, *key, KeepOfDayCopy(reading));
    } catch (const std::exception&) {
        // The next start reads it whole.
    }
}

/// Makes the day's copy of `file` from its backup, written aside and renamed, unless the day has one of the line that
/// the store continues among `copies`, the server's own, to which it adds it; then keeps those of the latest
/// `Store::DAYS_KEPT` days. Those of days after `day` were made while the clock was set later: they make way first,
/// the nearest first, so that none keeps a place from the days that come. Whatever else lies under a day's name,
/// which the next start judges, holds no day's place and never makes way.
void CopyDay(const fs::path& file, const fs::path& backup, const std::string& day, const std::string& run_tag,
             const std::string& run, std::vector<Store::OwnDayCopy>& copies) {
    const fs::path copy = (fs::path(file) += DAY_EXTENSION) += day + "." + run_tag;
    if (GetDayOfCopy(copy.filename().string(), file.filename().string()) != day)
        throw std::logic_error("not a day, as yyyy-MM-dd: " + day);
    // One that has gone since, or was put in place of by another hand, is none.
    std::erase_if(copies, [](const Store::OwnDayCopy& kept) { return !IsFileOfItsOwn(kept.file); });
    if (std::ranges::any_of(copies,
                            [&](const Store::OwnDayCopy& kept) { return kept.day == day && kept.is_continued; }))
        return;
    const std::optional<Bytes> bytes = ReadFile(backup);
    if (!bytes || !WriteFile(copy, *bytes)) {
        const std::string why = bytes ? DescribeWriteFailure(errno) : backup.string() + " cannot be read";
        Log::Error(copy.string() + ": the day's copy cannot be made (" + why +
                   "); it is tried again at the next copy of the store");
        return;
    }
    std::set<std::string> days;
    for (const Store::OwnDayCopy& kept : copies) days.insert(kept.day);
    copies.push_back({.day = day, .file = copy, .run = run, .is_continued = true});
    RecordNewDayCopy(copy);
    // In the order in which they make way.
    std::vector<std::string> leaving(days.begin(), days.end());
    std::erase(leaving, day);
    std::ranges::stable_partition(leaving, [&](const std::string& copy_day) { return copy_day > day; });
    leaving.resize(std::max<ptrdiff_t>(0, std::ssize(leaving) + 1 - Store::DAYS_KEPT));
    std::erase_if(copies, [&](const Store::OwnDayCopy& kept) {
        if (std::ranges::find(leaving, kept.day) == leaving.end()) return false;
        std::error_code error;
        if (fs::remove(kept.file, error) || !error) {
            RemoveRecord(kept.file);
            return true;
        }
        Log::Error(kept.file.string() + ": cannot make way for a later day's copy: " + error.message());
        return false;
    });
}

} // namespace

void Store::BackUp(std::string_view day, const MovedFrom& has_moved_from, const std::function<void()>& on_copied) {
    const std::scoped_lock copying(m_copying);
    // Judged again at the next start, against the copy that stays.
    if (m_is_changed_by_another) return;
    const fs::path backup = GetBackupFile(m_file);
    if (IsAsLastCopied(m_file, backup)) {
        // Unchanged since its last copy, which the backup still is.
        if (on_copied) on_copied();
        m_backed_up = true;
        if (!day.empty() && !m_is_doubted) CopyDay(m_file, backup, std::string(day), m_run_tag, m_run, m_day_copies);
        return;
    }
    // Checked as it opened, where `Recover` judged it.
    if (m_backed_up || !m_is_recovered) m_database->CheckIntegrity();
    if (m_made_empty && !m_backed_up && IsThere(backup))
        throw std::runtime_error(backup.string() + ": was there before this store, which started empty, so it stays");
    // The store as the copy took it, where it stood still while it was copied, for the record beside the backup.
    std::optional<FileKey> copied;
    // What follows the copy reads and writes files that only a copy touches, and the store itself no more.
    const auto copy_to = [&](const fs::path& copy) {
        const std::optional<FileKey> before = LookAt(m_file);
        m_database->BackUpTo(copy, "");
        if (LookAt(m_file) == before) copied = before;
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
    if (!day.empty() && !m_is_doubted) CopyDay(m_file, backup, std::string(day), m_run_tag, m_run, m_day_copies);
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
