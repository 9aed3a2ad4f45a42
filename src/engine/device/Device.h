#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Delegate.h"
#include "engine/device/Installed.h"

enum class Reachability { NotReachable, CarrierData, LocalNetwork };

/// The phone or computer that the game runs on. A call that fails inside the system throws.
class Device : public Installed<Device> {
public:
    /// What `GetStoreServicesStatus` gives when the store's services (push, achievements) can be used.
    static constexpr int STORE_SERVICES_AVAILABLE = 0;

    static std::shared_ptr<Device> MakeDefault();

    // Identity. The hashes are HMAC-MD5 under `key`, so that the ids themselves never leave the device.

    virtual std::string GenerateUuid() = 0;
    virtual std::string GetHashedSystemId(std::string_view key) = 0;
    virtual std::string GetHashedMacAddress(std::string_view key) = 0;

    /// Answers in a later frame.
    virtual void RequestAdvertisingId(Delegate<void(std::optional<std::string>)> on_answer) = 0;

    // What it has

    virtual int GetStoreServicesStatus() = 0;
    virtual Reachability GetReachability() = 0;
    bool IsOnline() { return GetReachability() != Reachability::NotReachable; }

    /// In bytes, of the storage that holds `path`; 0 if that can't be told.
    virtual int64_t GetFreeSpace(const std::filesystem::path& path) = 0;

    virtual std::vector<std::string> GetInstalledPackages() = 0;

    /// False also for one that is not installed.
    virtual bool IsPackageEnabled(std::string_view package) = 0;

    // The system's own screens

    virtual void ShowStoreServicesError(int status) = 0;
    virtual void ShowToast(const std::string& message) = 0;

    /// Shows a web page in the system's browser. Any address but an http or https one is refused.
    bool OpenUrl(const std::string& url);

    // Links to the game

    /// The next link that started the game or was sent to it since, if there is one.
    virtual std::optional<std::string> TakeLink() = 0;

protected:
    virtual bool OpenWebPage(const std::string& url) = 0;
};
