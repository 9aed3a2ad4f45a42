/*
 * Packs the version into one integer and unpacks it again as text: 1'000'003 reads as "1.0.3".
 */
#pragma once

#include <string>

#include "base/Format.h"

namespace AppVersion {

/// major * 1,000,000 + minor * 1,000 + patch
constexpr int APP_VERSION = 1'000'003;

constexpr int GetVersionInt() {
    return APP_VERSION;
}

inline std::string GetVersionString() {
    return Format("{0}.{1}.{2}", APP_VERSION / 1'000'000, APP_VERSION / 1000 % 1000, APP_VERSION % 1000);
}

} // namespace AppVersion
