// The days' copies of the store, the first sound state of each game day, kept beside it: how each is read and
// judged at a start against the line of runs of the store, named as a way back, made from the backup, and let go.

#include "server/StoreDayCopies.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <set>
#include <span>
#include <stdexcept>
#include <tuple>

#include "base/Digest.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Text.h"
#include "schema/sql/SqlDatabase.h"
#include "server/StoreFiles.h"
#include "server/StoreNotices.h"

namespace fs = std::filesystem;
using namespace StoreFiles;

namespace {

/// What lies under a day's copy's name and is no copy of the server's own store, but not damaged, is set aside under
/// this name: a link, or another's copy.
constexpr char OTHER_EXTENSION[] = ".other";
/// A day's copy is "<file>.day-", the day as "yyyy-MM-dd", a dot and the tag of the run that made it.
constexpr std::string_view DAY_EXTENSION = ".day-";
constexpr size_t DAY_LETTERS = 10;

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
    if (ReadFileKey(copy) != key) return;
    WriteRecord(copy, Json::MakeObject({{"version", DAY_RECORD_VERSION}, {"file", key.ToJson()}, {"kept", kept}}));
}

/// A day's copy read as a store, as far as the judging of the days' copies takes it: from the record beside it where
/// that is of the copy as it is now, with nothing beside it that the database would play back over it, and otherwise
/// whole, after which a sound one's record is written. So each copy is read whole at most once until it changes.
/// Throws what keeps it from being read at all.
Reading ReadDayCopy(const fs::path& copy) {
    const std::optional<FileKey> key = HasPlayedBack(copy) ? std::nullopt : ReadFileKey(copy);
    if (key) {
        const std::optional<Json> record = ReadRecord(copy, DAY_RECORD_VERSION);
        if (record && (*record)["file"] == key->ToJson()) {
            if (std::optional<Reading> kept = ReadKeptOfDayCopy((*record)["kept"])) return std::move(*kept);
        }
    }
    const Reading reading = ReadAsStore(copy, SqlDatabase::eAccess::ReadUnchanged);
    if (reading.fault) return reading;
    const Json kept = KeepOfDayCopy(reading);
    if (key) RecordDayCopy(copy, *key, kept);
    return ReadKeptOfDayCopy(kept).value();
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

bool IsSound(const DayCopy& copy) {
    return !copy.is_set_aside && copy.no_copy.empty() && copy.unread.empty() && !copy.reading.fault;
}

/// What the end of the notice of a damaged day's copy says of the day's copy being made again.
std::string DescribeMadeAgain(const DayCopy& copy, std::string_view today, bool is_doubted) {
    return copy.day != today ? ""
           : is_doubted      ? "; the day's copy is made again by a start on that day that finds the store sound"
                             : ", and the start makes the day's copy again";
}

/// Sets aside a day's copy that is no way back, saying why: in `notices` at a start, said before it moves, or in the
/// log while the server runs. One that can't be moved stays under its name, and is said so.
void SetAside(DayCopy& copy, const std::string& why, const char* extension, const std::string& again,
              Notices* notices) {
    copy.is_set_aside = true;
    try {
        const fs::path aside = FindFreeName(fs::path(copy.file) += extension);
        const std::string notice = copy.file.string() + ": " + why + "; it was set aside as " + aside.string() + again;
        if (notices) return SayAndMove(*notices, notice, copy.file, aside, true);
        Move(copy.file, aside, true);
        RemoveRecord(copy.file);
        Log::Error(notice);
    } catch (const std::exception& error) {
        const std::string notice = copy.file.string() + ": " + why + "; " + error.what() +
                                   ", so it stays under its name, and is taken for no day's copy" + again;
        if (notices) return notices->Say(notice);
        Log::Error(notice);
    }
}

/// Whether the day's copy, read from its record or whole, holds together now, as it is named: by one sequential read
/// against the digest that its record keeps of the bytes that the server wrote to it, or else by a check of its pages.
/// One that fails is set aside as damaged, and said; one that can't be read is no way back either, which the judging
/// of the copies at a start says, or the log while the server runs.
bool Passes(DayCopy& copy, std::string_view today, Notices* notices) {
    std::optional<Fault> fault;
    try {
        fault = CheckDayCopy(copy.file);
    } catch (const std::exception& error) {
        copy.unread = error.what();
        if (!notices)
            Log::Error(copy.file.string() + ": cannot be read (" + copy.unread +
                       "), so it is not taken for a way back");
        return false;
    }
    if (!fault) return true;
    SetAside(copy, Describe(*fault) + ", so it holds no state of the store to go back to", DAMAGED_EXTENSION,
             DescribeMadeAgain(copy, today, true), notices);
    return false;
}

/// Why a sound day's copy is no copy of the server's own store, as `found` tells it: one of another store, or of a
/// run that neither the store nor its backup holds or went back from, as those of a copy of the folder that ran
/// elsewhere are. Empty for one of the server's own, and for each where neither file is there to tell.
std::string FindNotOwn(const Reading& copy, const FoundSound& found) {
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

/// Writes the record of a day's copy just written with `bytes`, those of a copy of the store whose pages a check had
/// just found to hold together: what a start would find of it, without a check of its pages, so that no start reads
/// it whole until it changes, and the digest of those bytes, by which a check of the copy reads it once.
void RecordNewDayCopy(const fs::path& copy, ByteView bytes) {
    const std::optional<FileKey> key = ReadFileKey(copy);
    if (!key || key->size != bytes.size()) return;
    try {
        const Reading reading = ReadAsStore(copy, SqlDatabase::eAccess::ReadUnchanged, Pages::Trusted);
        if (reading.fault || ReadFileKey(copy) != key) return;
        WriteRecord(copy, Json::MakeObject({{"version", DAY_RECORD_VERSION},
                                            {"file", key->ToJson()},
                                            {"kept", KeepOfDayCopy(reading)},
                                            {"crc32", static_cast<int64_t>(ContinueCrc32(0, bytes))}}));
    } catch (const std::exception&) {
        // The next start reads it whole.
    }
}

} // namespace

namespace StoreFiles {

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

std::string DescribeOthers(const fs::path& file) {
    const std::string name = file.filename().string();
    int count = 0;
    uintmax_t size = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), error)) {
        const std::string other = entry.path().filename().string();
        const size_t at = other.rfind(OTHER_EXTENSION);
        if (at == std::string::npos || !GetDayOfCopy(std::string_view(other).substr(0, at), name)) continue;
        // Under the name it was set aside as, or the next free one (".other.2"), or beside it as the database's.
        const std::string_view rest = std::string_view(other).substr(at + std::strlen(OTHER_EXTENSION));
        if (!rest.empty() && rest[0] != '.' && rest[0] != '-') continue;
        std::error_code unsized;
        const uintmax_t bytes = fs::is_symlink(entry.symlink_status(unsized)) ? 0 : entry.file_size(unsized);
        ++count;
        if (!unsized) size += bytes;
    }
    if (count == 0) return {};
    return std::to_string(count) + (count == 1 ? " file that was" : " files that were") +
           " set aside as no copy of the server's own (" + name + ".day-….other) " + (count == 1 ? "lies" : "lie") +
           " in " + file.parent_path().string() + ", taking " + DescribeSize(size) +
           (count == 1 ? ": it is kept until it is removed by hand" : ": they are kept until they are removed by hand");
}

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

std::optional<Fault> CheckDayCopy(const fs::path& copy) {
    const std::optional<FileKey> key = HasPlayedBack(copy) ? std::nullopt : ReadFileKey(copy);
    const std::optional<Json> record = key ? ReadRecord(copy, DAY_RECORD_VERSION) : std::nullopt;
    if (record && (*record)["file"] == key->ToJson() && (*record)["crc32"].IsInteger()) {
        std::ifstream file(copy, std::ios::binary);
        Bytes buffer(1 << 20, '\0');
        uint32_t crc = 0;
        uintmax_t size = 0;
        while (file) {
            file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto read = static_cast<size_t>(file.gcount());
            crc = ContinueCrc32(crc, ByteView(buffer).substr(0, read));
            size += read;
        }
        if (file.bad() || !file.eof()) throw std::runtime_error("it cannot be read whole");
        if (size == key->size && crc == (*record)["crc32"].AsInt64()) return std::nullopt;
        return Fault{.why = "it no longer holds the bytes that the server wrote to it"};
    }
    return ReadAsStore(copy, SqlDatabase::eAccess::ReadUnchanged, Pages::Checked).fault;
}

std::string DescribeWayBackToDay(std::vector<DayCopy>& copies, std::string_view today, const Reading& line_of,
                                 Notices* notices) {
    const auto is_ahead = [&](const DayCopy& copy) { return !today.empty() && copy.day > today; };
    const auto is_of_line = [&](const DayCopy& copy) { return IsSound(copy) && Continues(line_of, copy.reading); };
    const auto rank = [](const DayCopy& copy) {
        return std::pair(copy.reading.changes ? copy.reading.changes->count : -1, copy.day);
    };
    // The latest of the line that pass the check now, each checked as it comes to be named: those that fail are set
    // aside, and the next of the line is taken.
    std::string day;
    std::vector<std::string> latest;
    while (latest.empty()) {
        const DayCopy* best = nullptr;
        for (const DayCopy& copy : copies) {
            if (is_of_line(copy) && !is_ahead(copy) && (!best || rank(copy) > rank(*best))) best = &copy;
        }
        if (!best) break;
        const auto best_rank = rank(*best);
        day = best->day;
        for (DayCopy& copy : copies) {
            if (is_of_line(copy) && rank(copy) == best_rank && Passes(copy, today, notices))
                latest.push_back(copy.file.string());
        }
    }
    std::string way_back;
    if (!latest.empty())
        way_back = ", or, to start from the store as the server first found it sound on " + day + ", put " +
                   Join(latest, " or ") + " there";
    std::vector<std::string> ahead;
    for (DayCopy& copy : copies) {
        if (is_ahead(copy) && is_of_line(copy) && Passes(copy, today, notices)) ahead.push_back(copy.file.string());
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

DayCopy* FindLatestSoundDayCopy(std::vector<DayCopy>& copies, std::string_view today, Notices* notices) {
    const auto rank = [&](const DayCopy& copy) {
        const bool is_ahead = !today.empty() && copy.day > today;
        return std::tuple(!is_ahead, copy.day, copy.reading.changes ? copy.reading.changes->count : -1);
    };
    for (;;) {
        DayCopy* latest = nullptr;
        for (DayCopy& copy : copies) {
            if (IsSound(copy) && (!latest || rank(copy) > rank(*latest))) latest = &copy;
        }
        // One that fails is no longer sound, so that the next is tried.
        if (!latest || Passes(*latest, today, notices)) return latest;
    }
}

std::vector<Store::OwnDayCopy> JudgeDayCopies(std::vector<DayCopy>& copies, std::string_view today, bool is_doubted,
                                              const FoundSound& found, Notices& notices) {
    std::vector<Store::OwnDayCopy> own;
    for (DayCopy& copy : copies) {
        if (copy.is_set_aside) {
            // Found damaged as it came to be named.
        } else if (!copy.no_copy.empty()) {
            SetAside(copy, copy.no_copy + ", so it is no way back", OTHER_EXTENSION, "", &notices);
        } else if (!copy.unread.empty()) {
            notices.Say(copy.file.string() + ": cannot be read (" + copy.unread +
                        "), so it is not taken for a way back");
        } else if (copy.reading.fault) {
            SetAside(copy, Describe(*copy.reading.fault) + ", so it holds no state of the store to go back to",
                     DAMAGED_EXTENSION, DescribeMadeAgain(copy, today, is_doubted), &notices);
        } else if (const std::string not_own = FindNotOwn(copy.reading, found); !not_own.empty()) {
            SetAside(copy, not_own + ", so it is no way back to the server's, nor a day's copy of it", OTHER_EXTENSION,
                     "", &notices);
        } else {
            own.push_back({.day = copy.day,
                           .file = copy.file,
                           .run = copy.reading.changes ? GetMaker(copy.reading) : std::string(),
                           .is_continued = found.store && Continues(*found.store, copy.reading)});
        }
    }
    return own;
}

bool IsDayToCopy(const std::string& day, std::vector<Store::OwnDayCopy>& copies) {
    // One that has gone since, or was put in place of by another hand, is none.
    std::erase_if(copies, [](const Store::OwnDayCopy& kept) { return !IsFileOfItsOwn(kept.file); });
    return std::ranges::none_of(copies,
                                [&](const Store::OwnDayCopy& kept) { return kept.day == day && kept.is_continued; });
}

void CopyDay(const fs::path& file, const fs::path& backup, const std::string& day, const std::string& run_tag,
             const std::string& run, std::vector<Store::OwnDayCopy>& copies) {
    const fs::path copy = (fs::path(file) += DAY_EXTENSION) += day + "." + run_tag;
    if (GetDayOfCopy(copy.filename().string(), file.filename().string()) != day)
        throw std::logic_error("not a day, as yyyy-MM-dd: " + day);
    if (!IsDayToCopy(day, copies)) return;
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
    RecordNewDayCopy(copy, *bytes);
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

} // namespace StoreFiles

std::vector<fs::path> Store::FindDayCopies(const fs::path& file) {
    std::vector<fs::path> copies;
    for (auto& [day, copy] : ListDayCopies(file)) copies.push_back(std::move(copy));
    return copies;
}
