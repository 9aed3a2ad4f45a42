#pragma once

#include <cstdint>
#include <string>

#include "base/Files.h"

/// Two lower-case digits for each byte.
std::string ToHex(ByteView bytes);

/// The CRC-32 of a message that goes on with `bytes`, from that of its beginning.
uint32_t ContinueCrc32(uint32_t crc, ByteView bytes);

Bytes Md5(ByteView bytes);
Bytes HmacMd5(ByteView key, ByteView message);
Bytes Sha256(ByteView bytes);
Bytes HmacSha256(ByteView key, ByteView message);

/// A key of `size` bytes stretched from a password by PBKDF2 with HMAC-SHA1: as slow as `iterations` make it.
Bytes DeriveKeyFromPassword(std::string_view password, ByteView salt, int iterations, size_t size);

/// Whether two secrets are equal, in a time that doesn't tell how much of them is.
bool IsSameSecret(ByteView a, ByteView b);

/// From the system's generator: for ids that no seed may repeat.
Bytes MakeSecureRandomBytes(int count);
