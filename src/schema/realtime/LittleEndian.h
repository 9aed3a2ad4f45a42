#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "base/Files.h"

/// Records that the realtime peers exchange are little-endian, field by field at fixed offsets.
namespace LittleEndian {

template <class Value>
void Write(Bytes& bytes, size_t offset, Value value) {
    static_assert(std::endian::native == std::endian::little, "records are laid out in the machine's order");
    if (offset + sizeof(Value) <= bytes.size()) std::memcpy(bytes.data() + offset, &value, sizeof(Value));
}

template <class Value>
Value Read(ByteView bytes, size_t offset) {
    Value value{};
    if (offset + sizeof(Value) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(Value));
    return value;
}

/// Booleans take four bytes: written 0 or 1, read true for anything else than 0.
inline void WriteBool(Bytes& bytes, size_t offset, bool value) {
    Write<int32_t>(bytes, offset, value ? 1 : 0);
}
inline bool ReadBool(ByteView bytes, size_t offset) {
    return Read<int32_t>(bytes, offset) != 0;
}

/// A field of a record, whatever its type.
template <class Value>
void ReadField(ByteView bytes, size_t offset, Value& field) {
    if constexpr (std::is_same_v<Value, bool>) {
        field = ReadBool(bytes, offset);
    } else {
        field = Read<Value>(bytes, offset);
    }
}

template <class Value>
void WriteField(Bytes& bytes, size_t offset, const Value& field) {
    if constexpr (std::is_same_v<Value, bool>) {
        WriteBool(bytes, offset, field);
    } else {
        Write(bytes, offset, field);
    }
}

/// A record's bytes from the first `size` of `source`; what it lacks reads as zero.
inline Bytes Fit(ByteView source, size_t size) {
    Bytes bytes(size, '\0');
    std::memcpy(bytes.data(), source.data(), std::min(size, source.size()));
    return bytes;
}

} // namespace LittleEndian
