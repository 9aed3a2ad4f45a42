#include "platform/AppFcmManager.h"

#include "base/NotBuiltYet.h"
#include "base/Singleton.h"
#include "engine/device/Services.h"

AppFcmManager& AppFcmManager::GetInstance() {
    return Singleton<AppFcmManager>::Get();
}

void AppFcmManager::OnConstructed() {
    // A message asks nothing of the game: the system has shown it already.
    PushService::Get().on_token_received.Add(Bind(this, &AppFcmManager::OnTokenReceived));
}

void AppFcmManager::SetPushEnabled(bool is_enabled, bool is_force) {
    NotBuiltYet("account state: return if AppNetDataContainer has no device token");
    if (is_enabled == m_is_enabled && !is_force) return;

    m_is_enabled = is_enabled;
    if (is_enabled) {
        PushService::Get().Subscribe(ANDROID_DEV_TOPIC);
    } else {
        PushService::Get().Unsubscribe(ANDROID_DEV_TOPIC);
    }
}

void AppFcmManager::OnTokenReceived(const std::string&) {
    NotBuiltYet("account state: SetDeviceToken, SaveDbNetData, then SetPushEnabled(the notification setting, true)");
}
