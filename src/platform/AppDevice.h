#pragma once

#include <optional>
#include <string>

#include "base/Delegate.h"
#include "base/Files.h"
#include "base/Shared.h"

/// Asks the device for its identifiers and about the store's services.
class AppNativeDeviceManager {
public:
    AppNativeDeviceManager() = delete;

    /// Generated on the first run, and kept in the preferences from then on.
    static std::string GetUuid();
    static std::string GetAndroidId();
    static std::string GetHashMacAddress();
    static void GetIdfa(Delegate<void(std::optional<std::string>)> callback);

    // This platform has none of these ids, and needs no permission for the others.
    static std::string GetIdfv() { return {}; }
    static std::string GetIccId() { return {}; }
    static std::string GetImsi() { return {}; }
    static void CheckPermission() {}
    static int WaitCheckPermission() { return 0; }

    /// The hash that the device applies to its ids, as lower-case hex.
    static std::string GetStrHmacMD5(std::string_view message);
    static std::string ByteToString(ByteView bytes);

    /// 0 if they are; otherwise the code to give to `ShowErrorDialogFragment`.
    static int IsGooglePlayServicesAvailable();
    static void ShowErrorDialogFragment(int resCode);
};

/// The identifiers by which every request names this device.
class AppDevice : public Shared {
public:
    static AppDevice& GetInstance();

    void OnConstructed() override;
    void Dispose();

    const std::string& GetUuid() const { return m_uuid; }
    const std::string& GetAndroidId() const { return m_android_id; }
    const std::string& GetIdfv() const { return m_idfv; }

    /// Empty until the device has answered.
    const std::string& GetIdfa() const { return m_idfa; }

    /// Asks the device afresh each time, until the server has accepted a request.
    const std::string& GetHashMacAddress();
    void SetHaveGotMacAddress(bool flag) { m_have_got_mac_addr_flg = flag; }

private:
    std::string m_uuid;
    std::string m_android_id;
    std::string m_idfa;
    std::string m_idfv;
    std::string m_hash_mac_addr;
    bool m_have_got_mac_addr_flg = false;
};
