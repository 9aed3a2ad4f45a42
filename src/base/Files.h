#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Raw data. It is a string so that files, ciphers, sockets and texts need no conversions between them.
using Bytes = std::string;
using ByteView = std::string_view;

/// Empty if it is no file or can't be read.
std::optional<Bytes> ReadFile(const std::filesystem::path& path);

/// Whether the machine's losing power may cost a write. What can be made again, such as compiled content, needn't wait.
enum class Durability { Synced, Cached };

/// Writes a temporary beside `path` and renames it, so that the file is whole or as it was. Creates missing folders.
/// False, with `errno` telling why, when it could not.
[[nodiscard]] bool WriteFile(const std::filesystem::path& path, ByteView bytes,
                             Durability durability = Durability::Synced);

/// Makes the folder, and each missing folder above it, for this user alone, so that what goes there is never open to
/// the machine's other users; a folder of this user's that is there already and is open to them is narrowed to the
/// same. Throws std::filesystem::filesystem_error if it can't be made.
void MakePrivateFolder(const std::filesystem::path& folder);

/// Whether the system's error (an `errno`) says that the disk had no room for what was written.
bool IsLackOfRoom(int system_error);

/// Whether `path` is relative and stays below the folder that it starts from.
bool IsContainedPath(std::string_view path);

/// A new, empty folder that goes with all in it when this object does.
class TemporaryFolder {
public:
    /// In the system's folder for temporary files.
    TemporaryFolder();
    /// In that folder.
    explicit TemporaryFolder(const std::filesystem::path& parent);
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& GetPath() const { return m_path; }

private:
    std::filesystem::path m_path;
};
