/*
 * Copies numbers to and from byte arrays at a given index, most significant byte first. SetBytes
 * and Read are mirror images: each goes through a small raw buffer in the machine's own order and
 * turns it round only on a little-endian machine. The named readers below just fix the type for
 * Read, and so the width.
 */
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "base/Files.h"

/// Numbers in byte arrays in network order, whatever the machine's. A range outside the array reads 0 and writes
/// nothing.
namespace AppNetBitConverter {

template <class Value>
concept Number = std::integral<Value> || std::floating_point<Value>;

// The width written is that of the argument's type, so a caller casts to choose it: 160 as
// uint16_t becomes the two bytes 00 A0, as int32_t the four bytes 00 00 00 A0.
template <Number Value>
void SetBytes(Bytes& dst_bytes, size_t start_index, Value src_value) {
    // The start is compared first because the subtraction is unsigned: with 10 bytes and a start
    // of 12 it would wrap to a huge number and pass the second test.
    if (start_index > dst_bytes.size() || dst_bytes.size() - start_index < sizeof(Value)) return;
    char raw[sizeof(Value)];
    std::memcpy(raw, &src_value, sizeof(Value));
    for (size_t i = 0; i < sizeof(Value); ++i) {
        dst_bytes[start_index + i] = std::endian::native == std::endian::little ? raw[sizeof(Value) - 1 - i] : raw[i];
    }
}

template <Number Value>
Value Read(ByteView value, size_t start_index) {
    // The zero for a range outside the array looks the same as a stored zero, so a caller that
    // must tell them apart checks the size itself.
    if (start_index > value.size() || value.size() - start_index < sizeof(Value)) return Value();
    char raw[sizeof(Value)];
    for (size_t i = 0; i < sizeof(Value); ++i) {
        raw[i] = std::endian::native == std::endian::little ? value[start_index + sizeof(Value) - 1 - i]
                                                            : value[start_index + i];
    }
    Value result;
    std::memcpy(&result, raw, sizeof(Value));
    return result;
}

inline int16_t ToInt16(ByteView value, size_t start_index) {
    return Read<int16_t>(value, start_index);
}
inline uint16_t ToUInt16(ByteView value, size_t start_index) {
    return Read<uint16_t>(value, start_index);
}
inline int32_t ToInt32(ByteView value, size_t start_index) {
    return Read<int32_t>(value, start_index);
}
inline uint32_t ToUInt32(ByteView value, size_t start_index) {
    return Read<uint32_t>(value, start_index);
}
inline int64_t ToInt64(ByteView value, size_t start_index) {
    return Read<int64_t>(value, start_index);
}
inline uint64_t ToUInt64(ByteView value, size_t start_index) {
    return Read<uint64_t>(value, start_index);
}
inline float ToFloat(ByteView value, size_t start_index) {
    return Read<float>(value, start_index);
}
inline double ToDouble(ByteView value, size_t start_index) {
    return Read<double>(value, start_index);
}

/// `count` bytes from `start_index`; fewer where the array ends.
inline Bytes GetSubArray(ByteView src, size_t start_index, size_t count) {
    return start_index > src.size() ? Bytes() : Bytes(src.substr(start_index, count));
}

/// Reversed on a little-endian machine.
inline Bytes Reverse(ByteView bytes) {
    if constexpr (std::endian::native == std::endian::little) return Bytes(bytes.rbegin(), bytes.rend());
    return Bytes(bytes);
}

} // namespace AppNetBitConverter
