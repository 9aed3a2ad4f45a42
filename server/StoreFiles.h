#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"

/// What the store's own code shares of the files that it keeps beside the store: their names, what tells a file from
/// what it was when the server last read or wrote it (its key), the records of what the server learned of a file, kept
/// beside it, and how a file is moved aside with what the database keeps beside it. None of it is the store's
/// interface; tests read file keys and records through it as the server does.
namespace StoreFiles {

/// What the store, its backup or a day's copy is set aside as when it does not hold together or is not the server's.
inline constexpr char DAMAGED_EXTENSION[] = ".damaged";
/// The files that the database keeps beside its own while it writes.
inline constexpr const char* COMPANIONS[] = {"-journal", "-wal", "-shm"};
/// Those of them that the database plays back over its file as it first reads it, whoever wrote them: a journal holds
/// pages to put back, a log pages to put in.
inline constexpr const char* PLAYED_BACK[] = {"-journal", "-wal"};

bool IsThere(const std::filesystem::path& file);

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

/// The file's key, read from the file itself; none for what is not a regular file (a link, a pipe) or can't be looked
/// at, which is never taken for a file that the server knows.
std::optional<FileKey> ReadFileKey(const std::filesystem::path& file);

/// What the server learned of a file, kept beside it as "<file>.read" (written whole or not at all, and never more
/// than what saves a reading: a record that is missing, torn or of another version is as none). `RemoveHalfWritten`
/// knows the parts of each.
inline constexpr char RECORD_EXTENSION[] = ".read";

std::filesystem::path GetRecordFile(const std::filesystem::path& file);
std::optional<Json> ReadRecord(const std::filesystem::path& file, int version);
/// As far as the disk lets it: a record that can't be written costs the next start a reading, no more.
void WriteRecord(const std::filesystem::path& file, Json record);
void RemoveRecord(const std::filesystem::path& file);

/// Whether the database would play back over the file, as it opens it, what lies beside it.
bool HasPlayedBack(const std::filesystem::path& file);

/// The record beside the backup, once a copy of the store has taken its place: the store as the copy took it, where it
/// stood still while it was copied, and the backup as it was written, both found sound then (the store's pages are
/// checked before each copy, or were as `Recover` judged it). While the backup is as it says, its pages need no
/// check; while the store is as it says too, the backup holds the store as it stands, and neither needs to be compared
/// or copied again (a start checks the store's pages all the same: a fault of the disk leaves its key as it was).
inline constexpr int COPY_RECORD_VERSION = 1;

void RecordCopy(const std::filesystem::path& backup, const std::optional<FileKey>& store);
/// Whether the backup is as the server wrote it, with nothing beside it to be played back: as its last copy of the
/// store, whose pages were found to hold together.
bool IsAsWritten(const std::filesystem::path& backup);
/// Whether the store is as its last copy took it and the backup is that copy as it was written, with nothing beside
/// either to be played back: then the backup holds the store as it stands, and both were found sound.
bool IsAsLastCopied(const std::filesystem::path& file, const std::filesystem::path& backup);

/// Why a file could not be written, from the system's error.
std::string DescribeWriteFailure(int system_error);

/// Whether the two are one file, as a store that was made a link to its own copy is.
bool IsSameFile(const std::filesystem::path& one, const std::filesystem::path& other);
/// Whether the name is taken by a file, or by one that the database keeps beside it.
bool IsTaken(const std::filesystem::path& name);
/// `aside`, or where it names a file already, as a file set aside at an earlier start may be, the first of
/// "<aside>.2", "<aside>.3" and on that names none, its companions included: nothing set aside is written over.
std::filesystem::path FindFreeName(const std::filesystem::path& aside);
/// Moves those of the file and what the database kept beside it that are there to the same names of `aside`. Where
/// each went.
std::vector<std::string> Move(const std::filesystem::path& file, const std::filesystem::path& aside, bool with_file);
/// Removes a scratch file and what the database kept beside it, as far as it can.
void RemoveScratch(const std::filesystem::path& file) noexcept;

} // namespace StoreFiles
