/*
 * Works out a profile's folder from its name and the environment, without creating it.
 */
#include "desktop/Profile.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "base/Text.h"

namespace {

std::filesystem::path GetDataHome() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over like an unset one, and HOME decides.
    if (data_home && std::filesystem::path(data_home).is_absolute()) return data_home;

    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::runtime_error("Neither XDG_DATA_HOME nor HOME says where to keep the profile");
    return std::filesystem::path(home) / ".local/share";
}

} // namespace

std::filesystem::path FindProfileFolder(std::string_view name) {
    const auto is_plain = [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '_'; };
    // With dots and slashes refused, a name such as ../x can't lead out of the profiles folder.
    if (name.empty() || !std::ranges::all_of(name, is_plain)) {
        throw std::runtime_error("A profile's name is made of letters, digits, - and _");
    }
    return GetDataHome() / "vorpa/profiles" / name;
}
