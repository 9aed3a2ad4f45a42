#pragma once

#include <string_view>

#include "base/Json.h"

/// A few small values that are kept in the profile by key. The device's id is among them, which is all that an account
/// signs in with, so they are kept in two files: a damaged one is set aside and made again from the other.
namespace Preferences {

/// A JSON null if it was never set.
Json Get(std::string_view key);

/// Stores it at once; a JSON null removes it. False, with an error in the log, if it could not be written.
bool Set(std::string_view key, Json value);

/// Whether a damaged file was set aside since the last call.
bool TakeSetAside();

} // namespace Preferences
