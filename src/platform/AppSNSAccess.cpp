#include "platform/AppSNSAccess.h"

#include <algorithm>

#include "base/NotBuiltYet.h"
#include "base/Url.h"
#include "engine/device/Device.h"

void AppSNSAccess::OpenTwitter(std::string_view message) {
    Device::Get().OpenUrl("https://twitter.com/intent/tweet?text=" + EscapeUrl(message));
}

void AppSNSAccess::OpenLine(std::string_view message) {
    if (IsApplicationInstalled("jp.naver.line.android")) {
        Device::Get().OpenUrl("https://line.me/R/msg/text/?" + EscapeUrl(message));
    } else {
        NotBuiltYet("message box: text 1103, no title, one button that hides this box", AskedBy::Player);
    }
}

bool AppSNSAccess::IsApplicationInstalled(const std::string& package_name) {
    return !package_name.empty() && std::ranges::count(Device::Get().GetInstalledPackages(), package_name) > 0;
}
