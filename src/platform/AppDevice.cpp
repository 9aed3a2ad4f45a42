/*
 * Reads the device's identifiers and keeps them for later requests. `AppDevice` gathers most of
 * them in `OnConstructed` through the stateless `AppNativeDeviceManager`, which passes the
 * questions on to `Device`. The advertising id comes in through a callback, and the hash of the
 * MAC address is fetched on demand.
 */
#include "platform/AppDevice.h"

#include "base/ClientSettings.h"
#include "base/Digest.h"
#include "base/Singleton.h"
#include "engine/assets/Preferences.h"
#include "engine/device/Device.h"

namespace {

constexpr std::string_view UUID_PREFERENCE = "android_uuid";

const std::string& GetHashKey() {
    return ClientSettings::Get().Text("device.hash_key");
}

} // namespace

std::string AppNativeDeviceManager::GetUuid() {
    if (const Json stored = Preferences::Get(UUID_PREFERENCE); stored.IsString()) return stored.AsString();

    std::string uuid = Device::Get().GenerateUuid();
    // An empty result isn't stored, so the next call tries again instead of finding an empty id
    // for good.
    if (!uuid.empty()) Preferences::Set(UUID_PREFERENCE, uuid);
    return uuid;
}

std::string AppNativeDeviceManager::GetAndroidId() {
    return Device::Get().GetHashedSystemId(GetHashKey());
}

std::string AppNativeDeviceManager::GetHashMacAddress() {
    return Device::Get().GetHashedMacAddress(GetHashKey());
}

void AppNativeDeviceManager::GetIdfa(Delegate<void(std::optional<std::string>)> callback) {
    Device::Get().RequestAdvertisingId(std::move(callback));
}

std::string AppNativeDeviceManager::GetStrHmacMD5(std::string_view message) {
    // The key is the one the device's ids are hashed with. The 16 bytes of an HMAC-MD5 become 32
    // hex digits.
    return ByteToString(HmacMd5(GetHashKey(), message));
}

std::string AppNativeDeviceManager::ByteToString(ByteView bytes) {
    return ToHex(bytes);
}

int AppNativeDeviceManager::IsGooglePlayServicesAvailable() {
    return Device::Get().GetStoreServicesStatus();
}

void AppNativeDeviceManager::ShowErrorDialogFragment(int resCode) {
    Device::Get().ShowStoreServicesError(resCode);
}

AppDevice& AppDevice::GetInstance() {
    return Singleton<AppDevice>::Get();
}

void AppDevice::OnConstructed() {
    m_uuid = AppNativeDeviceManager::GetUuid();
    m_android_id = AppNativeDeviceManager::GetAndroidId();
    m_idfv = AppNativeDeviceManager::GetIdfv();
    // Having no id is kept as an empty string, which looks the same as an answer still awaited.
    AppNativeDeviceManager::GetIdfa(Bind(this, [this](std::optional<std::string> id) { m_idfa = id.value_or(""); }));
}

void AppDevice::Dispose() {
    for (std::string* id : {&m_uuid, &m_android_id, &m_idfa, &m_idfv, &m_hash_mac_addr}) id->clear();
    m_have_got_mac_addr_flg = false;
}

const std::string& AppDevice::GetHashMacAddress() {
    // Once `SetHaveGotMacAddress` has raised the flag, the last answer is returned as it is.
    // `Dispose` lowers the flag, so asking starts again.
    if (!m_have_got_mac_addr_flg) m_hash_mac_addr = AppNativeDeviceManager::GetHashMacAddress();
    return m_hash_mac_addr;
}
