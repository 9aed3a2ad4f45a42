// The files that the store keeps beside its own: what tells a file from what it was when the server last read or
// wrote it (its key), the records of what the server learned of the backup, kept beside it, and how a file is moved
// aside with what the database keeps beside it.

#include "server/StoreFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/Digest.h"
#include "base/Files.h"
#include "base/Text.h"

namespace fs = std::filesystem;

namespace {

/// The first page of a database, at the size that the server's are made with; it holds the file's header.
constexpr size_t HEAD_BYTES = 4096;

} // namespace

namespace StoreFiles {

// Throws when the system can't tell, as where a directory may not be searched, so that callers
// never take "unknown" for "absent". A file that is simply missing sets no error and gives false.
bool IsThere(const fs::path& file) {
    std::error_code error;
    const bool there = fs::exists(file, error);
    if (error) throw std::runtime_error(file.string() + ": cannot be looked at: " + error.message());
    return there;
}

std::optional<FileKey> ReadFileKey(const fs::path& file) {
    struct stat status{};
    // A link or a pipe is turned away here, before anything is opened.
    if (lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // Another file may take the name after `lstat`: `O_NOFOLLOW` refuses a link put there, and
    // `O_NONBLOCK` keeps the opening of a pipe from waiting for a writer.
    const int descriptor = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    const struct Closer {
        int descriptor;
        ~Closer() { close(descriptor); }
    } closer{descriptor};
    // Asked again of the open descriptor, so that size, times, number and first page all belong to
    // one file, whatever the name has come to mean since.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // A file shorter than a page is digested as far as it goes: 100 bytes give a head of 100, an
    // empty file the digest of nothing.
    Bytes head(std::min<uintmax_t>(static_cast<uintmax_t>(status.st_size), HEAD_BYTES), '\0');
    // Fewer bytes than the size promised mean that the file was cut meanwhile, so there is no key.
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

fs::path GetRecordFile(const fs::path& file) {
    // `+=` joins text without a separator: "a.db" becomes "a.db.read", where `/` would name a file
    // inside "a.db".
    return fs::path(file) += RECORD_EXTENSION;
}

std::optional<Json> ReadRecord(const fs::path& file, int version) {
    std::optional<Json> record = Json::Parse(ReadFile(GetRecordFile(file)).value_or(""));
    if (!record || (*record)["version"] != Json(version)) return std::nullopt;
    return record;
}

void WriteRecord(const fs::path& file, Json record) {
    if (!WriteFile(GetRecordFile(file), record.Dump(), Durability::Cached)) {
        // Whatever record is still there tells of an earlier state, so it goes too.
        std::error_code ignored;
        fs::remove(GetRecordFile(file), ignored);
    }
}

void RemoveRecord(const fs::path& file) {
    std::error_code ignored;
    fs::remove(GetRecordFile(file), ignored);
}

bool HasPlayedBack(const fs::path& file) {
    return std::ranges::any_of(PLAYED_BACK,
                               [&](const char* companion) { return IsThere(fs::path(file) += companion); });
}

void RecordCopy(const fs::path& backup, const std::optional<FileKey>& store) {
    // Renaming a file moves its `changed_ns`, so this has to be called once the backup stands
    // under its final name; a key read before that would never match again.
    const std::optional<FileKey> written = ReadFileKey(backup);
    // Without both keys nothing can be vouched for, and an earlier record must not outlive the
    // backup that it described.
    if (!store || !written) return RemoveRecord(backup);
    WriteRecord(backup,
                Json::MakeObject(
                    {{"version", COPY_RECORD_VERSION}, {"store", store->ToJson()}, {"backup", written->ToJson()}}));
}

bool IsAsWritten(const fs::path& backup) {
    const std::optional<Json> record = ReadRecord(backup, COPY_RECORD_VERSION);
    // What waits in a journal or log leaves the file's own key as it was, so it has to be looked
    // for separately.
    if (!record || HasPlayedBack(backup)) return false;
    const std::optional<FileKey> key = ReadFileKey(backup);
    return key && (*record)["backup"] == key->ToJson();
}

bool IsAsLastCopied(const fs::path& file, const fs::path& backup) {
    if (!IsAsWritten(backup) || HasPlayedBack(file)) return false;
    const std::optional<FileKey> key = ReadFileKey(file);
    return key && (*ReadRecord(backup, COPY_RECORD_VERSION))["store"] == key->ToJson();
}

std::string DescribeWriteFailure(int system_error) {
    return IsLackOfRoom(system_error) ? "there is no room on the disk" : std::strerror(system_error);
}

bool IsSameFile(const fs::path& one, const fs::path& other) {
    std::error_code error;
    // Links are followed, so a link and its target are one file. Where the comparison fails, the
    // answer is no.
    return fs::equivalent(one, other, error) && !error;
}

bool IsTaken(const fs::path& name) {
    if (IsThere(name)) return true;
    // A companion left without its file takes the name as well: the database would play it back
    // over whatever file was moved there.
    return std::ranges::any_of(COMPANIONS, [&](const char* companion) { return IsThere(fs::path(name) += companion); });
}

fs::path FindFreeName(const fs::path& aside) {
    fs::path name = aside;
    // Each try starts from `aside` again, so numbers don't pile up: with "a.damaged" and
    // "a.damaged.2" taken, the result is "a.damaged.3", not "a.damaged.2.3".
    for (int number = 2; IsTaken(name); ++number) name = fs::path(aside) += "." + std::to_string(number);
    return name;
}

std::vector<std::string> Move(const fs::path& file, const fs::path& aside, bool with_file) {
    std::vector<std::string> moved;
    const auto move = [&](const char* companion) {
        const fs::path to = fs::path(aside) += companion;
        std::error_code error;
        // A rename replaces a file that stands at its target, so `aside` has to be a free name, as
        // `FindFreeName` gives.
        fs::rename(fs::path(file) += companion, to, error);
        // A companion that isn't there is the ordinary case and is passed over; any other error
        // ends the move.
        if (error && error != std::errc::no_such_file_or_directory)
            throw std::runtime_error(file.string() + companion + ": cannot be set aside: " + error.message());
        if (!error) moved.push_back(to.string());
    };
    // The empty suffix stands for the file itself.
    if (with_file) move("");
    for (const char* companion : COMPANIONS) move(companion);
    return moved;
}

void RemoveScratch(const fs::path& file) noexcept {
    std::error_code ignored;
    fs::remove(file, ignored);
    for (const char* companion : COMPANIONS) fs::remove(fs::path(file) += companion, ignored);
}

} // namespace StoreFiles
