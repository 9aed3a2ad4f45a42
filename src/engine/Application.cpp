#include "engine/Application.h"

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Singleton.h"
#include "engine/scene/World.h"

namespace {

std::filesystem::path g_profile_folder;
bool g_paused = false;
bool g_quitting = false;

} // namespace

namespace Application {

std::filesystem::path GetContentFolder() {
    return GetInstallFolder() / "content";
}

const std::filesystem::path& GetProfileFolder() {
    return g_profile_folder.empty() ? Singleton<TemporaryFolder>::Get().GetPath() : g_profile_folder;
}

void SetProfileFolder(const std::filesystem::path& folder) {
    // It holds the device's id and the account's session, by which anyone could play as the player.
    MakePrivateFolder(folder);
    g_profile_folder = std::filesystem::absolute(folder);
}

void SetPaused(bool paused) {
    if (g_paused == paused) return;
    g_paused = paused;
    World::Get().SendAppPause(paused);
}

bool IsPaused() {
    return g_paused;
}

void Quit() {
    g_quitting = true;
}

void CancelQuit() {
    g_quitting = false;
}

bool IsQuitting() {
    return g_quitting;
}

} // namespace Application
