/*
 * Carries out those calls of the framework's application, screen and time classes that need the
 * engine's scenes, device or painter, which keeps these headers out of the framework's own. Nearly
 * all of them pass straight on to the engine. Language, screenshots and authorization add some
 * logic of their own, and no state is kept here.
 */
#include "framework/vqEngine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Scenes.h"
#include "engine/device/Device.h"
#include "engine/render/Painter.h"

namespace vqEngine {

const std::string& vqApplication::GetLoadedLevelName() {
    return World::Get().GetSceneName();
}

void vqApplication::LoadLevel(const std::string& name) {
    Scenes::Load(name, SceneLoadMode::Replace);
}

void vqApplication::LoadLevelAdditive(const std::string& name) {
    Scenes::Load(name, SceneLoadMode::Additive);
}

std::shared_ptr<Operation> vqApplication::LoadLevelAsync(const std::string& level_name) {
    return Scenes::LoadAsync(level_name, SceneLoadMode::Replace);
}

std::shared_ptr<Operation> vqApplication::LoadLevelAdditiveAsync(const std::string& level_name) {
    return Scenes::LoadAsync(level_name, SceneLoadMode::Additive);
}

bool vqApplication::CanStreamedLevelBeLoaded(int level_index) {
    // A scene's index is its place in the list of names, and a negative one is refused before the
    // comparison.
    return level_index >= 0 && level_index < std::ssize(Scenes::GetNames());
}

bool vqApplication::CanStreamedLevelBeLoaded(const std::string& level_name) {
    return std::ranges::count(Scenes::GetNames(), level_name) > 0;
}

std::string vqApplication::GetSystemLanguage() {
    const char* variable = std::getenv("LANG");
    // The variable may be unset, and a string must not be built from null.
    const std::string locale = variable ? variable : "";
    const std::string language = locale.substr(0, locale.find_first_of("_."));
    // "de_DE.UTF-8" is cut to "de". "C.UTF-8" leaves one letter and an unset variable none, so
    // both give "en", as does a code of three letters.
    return language.size() == 2 ? language : "en";
}

Reachability vqApplication::GetInternetReachability() {
    return Device::Get().GetReachability();
}

std::string vqApplication::GetEngineVersion() {
    return "Vorpa 1";
}

void vqApplication::OpenURL(const std::string& url) {
    Device::Get().OpenUrl(url);
}

void vqApplication::CaptureScreenshot(const std::string& file_name, int /*super_size*/) {
    // The window is tested first, so nothing is captured without one. A failed write ends in the
    // same log entry, and the caller isn't told.
    if (!Screen::IsOpen() || !WriteFile(Application::GetProfileFolder() / file_name, Painter::Capture().EncodePng())) {
        Log::Error("the screenshot " + file_name + " could not be taken");
    }
}

std::shared_ptr<Operation> vqApplication::RequestUserAuthorization(eAuthorization mode) {
    // The mode is captured by value, since the function may run after this call has returned. Its
    // result is false for either mode.
    return Make<DeferredLoad<bool>>([mode] { return HasUserAuthorization(mode); });
}

void vqScreen::SetResolution(int width, int height, bool fullscreen, int /*refresh_rate*/) {
    Screen::SetFullScreen(fullscreen);
    Screen::SetWindowSize(width, height);
}

float vqTime::GetTimeSinceLevelLoad() {
    // Both times come from the scaled game clock's side, so this is no measure of real time.
    return GetTime() - World::Get().GetTimeOfSceneLoad();
}

int vqTime::GetRenderedFrameCount() {
    return Painter::GetFrameCount();
}

} // namespace vqEngine
