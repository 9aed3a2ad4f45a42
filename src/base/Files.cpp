#include "base/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "base/Text.h"

namespace {

bool WriteAll(int file, ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

} // namespace

std::optional<Bytes> ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;

    Bytes bytes(size, '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

bool WriteFile(const std::filesystem::path& path, ByteView bytes, Durability durability) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);

    std::string temporary = path.string() + ".part-XXXXXX";
    const int file = mkstemp(temporary.data());
    if (file < 0) return false;

    const bool written = WriteAll(file, bytes) && (durability == Durability::Cached || fsync(file) == 0);
    int failure = written ? 0 : errno;
    if (close(file) != 0 && failure == 0) failure = errno;
    if (failure == 0 && rename(temporary.c_str(), path.c_str()) == 0) return true;
    if (failure == 0) failure = errno;
    std::filesystem::remove(temporary, error);
    errno = failure;
    return false;
}

void MakePrivateFolder(const std::filesystem::path& folder) {
    constexpr mode_t OWNER_ONLY = S_IRWXU;
    const std::filesystem::path absolute = std::filesystem::absolute(folder);
    std::filesystem::path made;
    for (const std::filesystem::path& part : absolute) {
        made /= part;
        // Those above it that are there already are the machine's or the user's to decide on.
        if (mkdir(made.c_str(), OWNER_ONLY) != 0 && errno != EEXIST) {
            throw std::filesystem::filesystem_error("cannot make the folder", made, {errno, std::system_category()});
        }
    }
    struct stat status{};
    const int failure = stat(absolute.c_str(), &status) != 0 ? errno : S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    if (failure != 0)
        throw std::filesystem::filesystem_error("cannot make the folder", absolute, {failure, std::system_category()});
    // Another user's folder, which the administrator may write to, stays as its owner made it.
    constexpr mode_t OTHERS = S_IRWXG | S_IRWXO;
    if (status.st_uid == geteuid() && (status.st_mode & OTHERS) != 0 &&
        chmod(absolute.c_str(), status.st_mode & ~S_IFMT & ~OTHERS) != 0) {
        throw std::filesystem::filesystem_error("cannot be kept to its owner", absolute,
                                                {errno, std::system_category()});
    }
}

bool IsLackOfRoom(int system_error) {
    return system_error == ENOSPC || system_error == EDQUOT || system_error == EFBIG;
}

bool IsContainedPath(std::string_view path) {
    const auto is_plain_name = [](const std::string& name) { return !name.empty() && name != "." && name != ".."; };
    return path.find_first_of(std::string_view("\\\0", 2)) == path.npos &&
           std::ranges::all_of(Split(path, "/"), is_plain_name);
}

TemporaryFolder::TemporaryFolder() : TemporaryFolder(std::filesystem::temp_directory_path()) {}

TemporaryFolder::TemporaryFolder(const std::filesystem::path& parent) {
    std::string pattern = parent / "vorpa-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                                {errno, std::system_category()});
    }
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
