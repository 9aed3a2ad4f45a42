#pragma once

#include <cstddef>
#include <stdexcept>

#include "base/Files.h"

/// A key, an IV or data that the cipher can't work with.
class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The feedback modes feed back a whole block. CTS is CBC with the last two blocks sharing their bytes.
enum class CipherMode { CBC, ECB, OFB, CFB, CTS };
enum class CipherDirection { Decrypt, Encrypt };

inline constexpr size_t AES_BLOCK_BYTES = 16;

/// AES with a key of 16, 24 or 32 bytes. Padding is the caller's business. Throws CipherError.
Bytes RunAes(CipherDirection direction, CipherMode mode, ByteView key, ByteView iv, ByteView data);
