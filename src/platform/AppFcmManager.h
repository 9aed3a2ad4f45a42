#pragma once

#include <string>
#include <string_view>

#include "base/Shared.h"

/// Stores the push token in the account state, and keeps the device's topic in step with the notification setting.
class AppFcmManager : public Shared {
public:
    static constexpr std::string_view ANDROID_DEV_TOPIC = "/topics/dev_android";

    static AppFcmManager& GetInstance();

    void OnConstructed() override;

    /// Does nothing before the device has a token, nor for the state last asked for unless forced.
    void SetPushEnabled(bool is_enabled, bool is_force);

private:
    void OnTokenReceived(const std::string& token);

    bool m_is_enabled = false;
};
