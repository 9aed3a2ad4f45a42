/*
 * Hands a share text to the system as an escaped link. The LINE path checks for the installed app
 * first, and shows a message box if it is missing.
 */
#include "platform/AppSNSAccess.h"

#include <algorithm>

#include "base/Url.h"
#include "engine/device/Device.h"
#include "storage/AppLocalize.h"
#include "ui/dialog/AppMessageBox.h"

namespace {

constexpr int TEXT_LINE_IS_MISSING = 1103;
constexpr int NO_BOX = -1;

int g_message_box_handle = NO_BOX;

void OnSelectButton(AppMessageBoxButton::eButtonID) {
    // The handle is reset before the box is hidden, so a second press finds `NO_BOX` and does
    // nothing.
    if (g_message_box_handle != NO_BOX) AppMessageBox::Hide(std::exchange(g_message_box_handle, NO_BOX));
}

} // namespace

void AppSNSAccess::OpenTwitter(std::string_view message) {
    Device::Get().OpenUrl("https://twitter.com/intent/tweet?text=" + EscapeUrl(message));
}

void AppSNSAccess::OpenLine(std::string_view message) {
    if (IsApplicationInstalled("jp.naver.line.android")) {
        Device::Get().OpenUrl("https://line.me/R/msg/text/?" + EscapeUrl(message));
    } else {
        g_message_box_handle = AppMessageBox::ShowYes("", AppLocalize::GetMsg(TEXT_LINE_IS_MISSING), &OnSelectButton);
    }
}

bool AppSNSAccess::IsApplicationInstalled(const std::string& package_name) {
    // The name must match a whole package name, and an empty one counts as not installed.
    return !package_name.empty() && std::ranges::count(Device::Get().GetInstalledPackages(), package_name) > 0;
}
