#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Store.h"
#include "server/StoreReading.h"

namespace StoreFiles {

class Notices;

/// The tag of the opening of the store that made a day's copy, which ends the copy's name: this many random bytes, in
/// hexadecimal.
inline constexpr int RUN_TAG_BYTES = 4;

/// The record of a day's copy, kept beside it once a start has found it sound or the server has made it: the copy as
/// it was then (its `FileKey`), and what the judging of the days' copies takes of its reading, which is all that that
/// judging is given of any copy, read whole or not (`KeepOfDayCopy`): its store's id and count of changes, and the
/// runs of its line and those it went back from, not its accounts. Whatever else that judging comes to take of a copy
/// is kept here too, in `KeepOfDayCopy` and `ReadKeptOfDayCopy`, with the version raised, so that every copy is read
/// whole once more and its record made anew.
inline constexpr int DAY_RECORD_VERSION = 1;

/// The day of a day's copy of `file` by its name, "<file>.day-yyyy-MM-dd.<run>"; none for any other name.
std::optional<std::string> GetDayOfCopy(std::string_view name, std::string_view file);

/// A day's copy of the store, read as a store: its day by its name, and what it holds (as far as the record beside it
/// keeps, `KeepOfDayCopy`), or why it can't be read.
struct DayCopy {
    std::string day;
    std::filesystem::path file;
    Reading reading;
    /// What kept it from being read at all, as a file that may yet be sound; empty where it was read.
    std::string unread;
    /// Why it is no copy at all, which it is not read for, such as a link; empty for a file of its own.
    std::string no_copy;
    /// Whether it was found damaged as it came to be named, said, and set aside.
    bool is_set_aside = false;
};

/// What keeps the day's copy from holding together now, however its record vouches for it: where the record keeps the
/// digest of the bytes that the server wrote to it, one sequential read tells; otherwise a check of its pages. None
/// where it holds together. Throws what keeps it from being read.
std::optional<Fault> CheckDayCopy(const std::filesystem::path& copy);

/// Each of the day's copies of `file`, read as a store (`ReadDayCopy`), in the order of their days: their names alone
/// don't tell which is sound, nor which state of which store each holds.
std::vector<DayCopy> ReadDayCopies(const std::filesystem::path& file);

/// The end of a notice of a doubt: the way back to the day's copy that holds the latest state of the line of stores
/// that `line_of` continues, the one of most changes of the server's, the latest day's among equals, made before what
/// the notice found, as the store was at most a day before it. The copies of the states that the store went back
/// from, of another store, or of the same store run elsewhere, are not of that line, whatever their counts. A copy of
/// a day after `today`, the server's game day (none where empty), was made while its clock was set later: it is never
/// taken for the latest, and the notice says that the clock stands before it. Nothing where there is neither. Each
/// copy is checked as it comes to be named (`CheckDayCopy`): one that fails is said, in `notices` at a start or in the
/// log while the server runs (none), set aside as "<day's copy>.damaged" and never named, and the next of the line is
/// named in its place.
std::string DescribeWayBackToDay(std::vector<DayCopy>& copies, std::string_view today, const Reading& line_of,
                                 Notices* notices);

/// The day's copy that a start goes on from where neither the store nor its backup can serve: the latest that passes
/// its check now (`CheckDayCopy`), of the latest day not after `today` (the server's game day; any day where empty),
/// the one of most changes among a day's; one of a day after `today`, made while the clock was set later, only where
/// no other passes. Each that fails is said, in `notices` at a start or in the log while the server runs (none), set
/// aside as "<day's copy>.damaged", and the next is tried. None where none passes.
DayCopy* FindLatestSoundDayCopy(std::vector<DayCopy>& copies, std::string_view today, Notices* notices);

/// The store and its backup as a start found them sound, where it did: the store as it starts (the backup, where it
/// was made again from it), and the backup.
struct FoundSound {
    std::optional<Reading> store;
    std::optional<Reading> backup;
};

/// Sets aside each of the day's copies that is no sound copy of the server's own store, which would keep its day's
/// place and could never be a way back: one that is damaged, one that is no file of its own (as `FindNoCopy`), and one
/// of another store or of a run of the same store elsewhere (as `FindNotOwn`). Each is said, as a start says what else
/// it sets aside, before it is moved, and so once; one that can't be moved stays under its name, said at every start,
/// and holds no day's place all the same. Where a damaged one is of `today`, the day's copy is made again at the
/// start's own copy, unless the start doubts its store. The server's own copies, as `Store::Recovery` has them.
std::vector<Store::OwnDayCopy> JudgeDayCopies(std::vector<DayCopy>& copies, std::string_view today, bool is_doubted,
                                              const FoundSound& found, Notices& notices);

/// How many files that a start set aside as no copy of the server's own ("<day's copy>.other", with what the database
/// kept beside them) lie beside `file`, and how much room they take, which they keep until someone removes them: a
/// line, or nothing where there are none.
std::string DescribeOthers(const std::filesystem::path& file);

/// Removes the records of the day's copies of `file` that are there no more, set aside or removed by hand.
void RemoveStrayRecords(const std::filesystem::path& file);

/// Whether the day has no copy of the line that the store continues among `copies`, the server's own, from which those
/// that are there no more, or are no file of their own now, are dropped.
bool IsDayToCopy(const std::string& day, std::vector<Store::OwnDayCopy>& copies);

/// Makes the day's copy of `file` from its backup, which a copy of the store whose pages were just checked has
/// written, written aside and renamed, where `IsDayToCopy`, and adds it to `copies`; its record keeps the digest of
/// the bytes that it was written with (`CheckDayCopy`). Then keeps those of the latest `Store::DAYS_KEPT` days. Those
/// of days after `day` were made while the clock was set later: they make way first, the nearest first, so that none
/// keeps a place from the days that come. Whatever else lies under a day's name, which the next start judges, holds no
/// day's place and never makes way.
void CopyDay(const std::filesystem::path& file, const std::filesystem::path& backup, const std::string& day,
             const std::string& run_tag, const std::string& run, std::vector<Store::OwnDayCopy>& copies);

} // namespace StoreFiles
