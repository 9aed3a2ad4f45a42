/*
 * Saves a push token when one arrives, then subscribes the device to its topic or unsubscribes it,
 * as the notification setting says.
 */
#include "platform/AppFcmManager.h"

#include "base/Singleton.h"
#include "engine/device/Services.h"
#include "storage/AppLocalDataContainer.h"
#include "storage/AppNetDataContainer.h"

AppFcmManager& AppFcmManager::GetInstance() {
    return Singleton<AppFcmManager>::Get();
}

void AppFcmManager::OnConstructed() {
    // A message asks nothing of the game: the system has shown it already.
    PushService::Get().on_token_received.Add(Bind(this, &AppFcmManager::OnTokenReceived));
}

void AppFcmManager::SetPushEnabled(bool is_enabled, bool is_force) {
    if (AppNetDataContainer::GetInstance().GetDeviceToken().empty()) return;
    // Without force, the service is called just for a change of state.
    if (is_enabled == m_is_enabled && !is_force) return;

    m_is_enabled = is_enabled;
    if (is_enabled) {
        PushService::Get().Subscribe(ANDROID_DEV_TOPIC);
    } else {
        PushService::Get().Unsubscribe(ANDROID_DEV_TOPIC);
    }
}

void AppFcmManager::OnTokenReceived(const std::string& token) {
    AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    account.SetDeviceToken(token);
    account.SaveDbNetData();
    // The token must be stored before this call, which returns early without one. It is forced
    // because `m_is_enabled` starts as false: a setting that is off would otherwise look already
    // applied.
    SetPushEnabled(AppLocalDataContainer::GetInstance().GetAppInfoNotification(), true);
}
