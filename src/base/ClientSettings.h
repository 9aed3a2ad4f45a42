#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/Json.h"

/// A settings file that can't be used. The message is one line, and never holds a value.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The server addresses, the certificate to trust, and every key, password and token: `client-settings.json`.
class ClientSettings {
public:
    /// The program's settings. They start as shipped, from the file beside the folder of the running program.
    static ClientSettings& Get();

    ClientSettings();

    /// Lays another file over the present values. It may set only settings that exist, each with a value of its kind.
    /// Throws SettingsError, and then changes nothing.
    void Overlay(const std::filesystem::path& file);
    void Overlay(const Json& values, const std::string& source);

    /// The setting at a path such as "database.password". Asking for one that doesn't exist throws SettingsError.
    const std::string& Text(std::string_view path) const;

private:
    Json m_values;
};

/// The folder that holds the program's "bin", its compiled "content" and the shipped settings.
std::filesystem::path GetInstallFolder();
