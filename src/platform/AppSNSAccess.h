#pragma once

#include <string>
#include <string_view>

/// Opens the share page of a social network with a text filled in; the player posts it from there.
class AppSNSAccess {
public:
    AppSNSAccess() = delete;

    static void OpenTwitter(std::string_view message);

    /// Tells the player if the app is missing.
    static void OpenLine(std::string_view message);

    static bool IsApplicationInstalled(const std::string& package_name);
};
