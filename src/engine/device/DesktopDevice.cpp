#include "engine/device/DesktopDevice.h"

#include <SDL.h>

#include "base/Digest.h"
#include "base/Format.h"
#include "base/Log.h"
#include "engine/Application.h"
#include "engine/assets/Preferences.h"
#include "engine/device/AnswerLater.h"
#include "engine/device/LinkInbox.h"
#include "engine/device/Toast.h"
#include "engine/render/Screen.h"

namespace {

constexpr int STORE_SERVICES_MISSING = 1;

/// Long enough to read an address.
constexpr float ADDRESS_SECONDS = 5.0f;
constexpr char OPENING_PAGE[] = "Opening the page in your browser:\n{0}";
constexpr char NO_BROWSER[] = "No browser could be opened here. The page is at\n{0}";

/// A run that draws into memory, or not at all, has nobody to read a page.
bool HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && driver != std::string_view("offscreen") && driver != std::string_view("dummy");
}

} // namespace

DesktopDevice::DesktopDevice() = default;
DesktopDevice::~DesktopDevice() = default;

void DesktopDevice::ReceiveLinks(std::optional<std::string> launch_link) {
    m_launch_link = std::move(launch_link);
    if (!m_inbox) m_inbox = std::make_unique<LinkInbox>(Application::GetProfileFolder());
}

std::optional<std::string> DesktopDevice::TakeLink() {
    if (m_launch_link) return std::exchange(m_launch_link, std::nullopt);
    if (!m_inbox) return std::nullopt;
    std::optional<std::string> link = m_inbox->Take();
    // A link comes back from the browser, which the player then sees in front of the game that it is for.
    if (link) Screen::Raise();
    return link;
}

std::string DesktopDevice::GenerateUuid() {
    // A random UUID: version 4, variant 1.
    Bytes bytes = MakeSecureRandomBytes(16);
    bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);

    std::string uuid = ToHex(bytes);
    for (const size_t dash : {8u, 13u, 18u, 23u}) uuid.insert(dash, "-");
    return uuid;
}

std::string DesktopDevice::GetProfileId(std::string_view preference) {
    std::string id = Preferences::Get(preference).AsString();
    if (id.empty()) {
        id = GenerateUuid();
        Preferences::Set(preference, id);
    }
    return id;
}

std::string DesktopDevice::GetHashedSystemId(std::string_view key) {
    return ToHex(HmacMd5(key, GetProfileId("desktop_system_id")));
}

std::string DesktopDevice::GetHashedMacAddress(std::string_view key) {
    return ToHex(HmacMd5(key, GetProfileId("desktop_adapter_id")));
}

void DesktopDevice::RequestAdvertisingId(Delegate<void(std::optional<std::string>)> on_answer) {
    AnswerLater(Bind(this, [on_answer] { on_answer(std::nullopt); }));
}

int DesktopDevice::GetStoreServicesStatus() {
    return STORE_SERVICES_MISSING;
}

Reachability DesktopDevice::GetReachability() {
    // The servers may run on this very machine, so having no cable is no reason not to try.
    return Reachability::LocalNetwork;
}

int64_t DesktopDevice::GetFreeSpace(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(path, error);
    return error ? 0 : static_cast<int64_t>(space.available);
}

void DesktopDevice::ShowStoreServicesError(int) {
    ShowToast("Achievements and notifications are not available on this computer.");
}

void DesktopDevice::ShowToast(const std::string& message) {
    Toast::Show(message);
}

bool DesktopDevice::OpenWebPage(const std::string& url) {
    // Where no browser shows it, the address is there to type.
    const bool launched = LaunchBrowser(url);
    Toast::Show(Format(launched ? OPENING_PAGE : NO_BROWSER, url), ADDRESS_SECONDS);
    return launched;
}

bool DesktopDevice::LaunchBrowser(const std::string& url) {
    if (!HasDisplay()) return false;
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error(Format("The browser could not be opened: {0}", SDL_GetError()));
        return false;
    }
    LinkInbox::NoteBrowserOpener(Application::GetProfileFolder());
    return true;
}
