#pragma once

#include <cstdint>
#include <string_view>

/// The hash by which names are compared and stored (FNV-1a). Compiled content holds these values, so it never changes.
constexpr int32_t StringHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int32_t>(hash);
}

/// The checksum of zip and PNG.
uint32_t Crc32(std::string_view bytes);
