#pragma once

#include <cstdint>
#include <string_view>

/// Every scene object is on one of 32 layers, by which cameras and ray casts choose what they see.
namespace Layer {

constexpr int COUNT = 32;
constexpr int DEFAULT = 0;
constexpr int UI = 5;
constexpr uint32_t ALL = 0xffffffff;

/// -1 for a name that no layer has.
int FromName(std::string_view name);

/// The mask that holds only `layer`; empty for -1.
constexpr uint32_t Mask(int layer) {
    return layer >= 0 && layer < COUNT ? 1u << layer : 0;
}

} // namespace Layer
