#pragma once

#include <filesystem>

/// The running program as the game sees it: its folders, being paused, and quitting.
namespace Application {

/// The compiled content: the folder "content" beside the folder of the running program.
std::filesystem::path GetContentFolder();

/// The files that ship with the game and are read as files: seed tables, bundles and web pages.
inline std::filesystem::path GetPackageFolder() {
    return GetContentFolder() / "package";
}

/// Where this player's files live. Until a program sets it, it is a temporary folder that goes at tear-down.
const std::filesystem::path& GetProfileFolder();

/// Creates the folder if need be, and keeps it to this user alone; throws std::filesystem::filesystem_error if it
/// can't.
void SetProfileFolder(const std::filesystem::path& folder);

/// A change is told to every active component through OnAppPause.
void SetPaused(bool paused);
bool IsPaused();

/// Asks the program's loop to end after this frame.
void Quit();
void CancelQuit();
bool IsQuitting();

} // namespace Application
