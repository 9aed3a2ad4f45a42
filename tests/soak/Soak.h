#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "base/Text.h"

/// How long a soak runs: its short round by default, longer when the variable names more.
inline int SoakLength(const char* variable, int short_round) {
    const char* text = std::getenv(variable);
    const std::optional<int> length = text ? ParseInt(text) : std::nullopt;
    return length && *length > 0 ? *length : short_round;
}

/// The resident memory of this process, in megabytes.
inline double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t pages = 0;
    int64_t resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
