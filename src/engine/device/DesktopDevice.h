#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/device/Device.h"

class LinkInbox;

/// A desktop computer. Its ids are random ones kept in the profile, so that two profiles are two players, and nothing
/// about the machine is given away. It has no store, no packages and no advertising id.
class DesktopDevice : public Device {
public:
    DesktopDevice();
    ~DesktopDevice() override;

    /// From now on it takes the links that `LinkInbox::Send` sends to this profile, after `launch_link` if there is
    /// one.
    void ReceiveLinks(std::optional<std::string> launch_link = std::nullopt);

    std::string GenerateUuid() override;
    std::string GetHashedSystemId(std::string_view key) override;
    std::string GetHashedMacAddress(std::string_view key) override;
    void RequestAdvertisingId(Delegate<void(std::optional<std::string>)> on_answer) override;

    int GetStoreServicesStatus() override;
    Reachability GetReachability() override;
    int64_t GetFreeSpace(const std::filesystem::path& path) override;
    std::vector<std::string> GetInstalledPackages() override { return {}; }
    bool IsPackageEnabled(std::string_view) override { return false; }

    void ShowStoreServicesError(int status) override;
    void ShowToast(const std::string& message) override;

    std::optional<std::string> TakeLink() override;

protected:
    /// Tells the player where the page went, since the system can't tell whether a browser showed it.
    bool OpenWebPage(const std::string& url) final;

    /// Hands the page to the system's browser; false where none could be started.
    virtual bool LaunchBrowser(const std::string& url);

private:
    std::string GetProfileId(std::string_view preference);

    std::optional<std::string> m_launch_link;
    std::unique_ptr<LinkInbox> m_inbox;
};
