#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/device/DesktopDevice.h"

/// Puts a new `Scripted` in place of the default implementation of its interface.
template <class Scripted>
std::shared_ptr<Scripted> InstallScripted() {
    const auto scripted = Make<Scripted>();
    Scripted::Install(scripted);
    return scripted;
}

/// A desktop that answers as a test says, and records the pages and toasts that it was to show.
class ScriptedDevice : public DesktopDevice {
public:
    int GetStoreServicesStatus() override { return store_status; }
    Reachability GetReachability() override { return reachability; }
    std::vector<std::string> GetInstalledPackages() override { return packages; }
    void ShowToast(const std::string& message) override { toasts.push_back(message); }
    int64_t GetFreeSpace(const std::filesystem::path& path) override {
        return free_space.value_or(DesktopDevice::GetFreeSpace(path));
    }

    int store_status = STORE_SERVICES_AVAILABLE;
    Reachability reachability = Reachability::LocalNetwork;
    std::optional<int64_t> free_space;
    std::vector<std::string> packages;

    std::vector<std::string> opened_pages;
    std::vector<std::string> toasts;

protected:
    bool LaunchBrowser(const std::string& url) override {
        opened_pages.push_back(url);
        return true;
    }
};
