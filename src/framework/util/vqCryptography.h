#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Cipher.h"

namespace vqCryptography {

/// AES over a whole message, with every parameter from the caller. Both directions throw CipherError.
struct vqAES {
    enum class ePadding { None, PKCS7, Zeros, ANSIX923, ISO10126 };

    /// The sizes are in bits, and a block has 128.
    static Bytes Encrypt(ByteView data, std::string_view key, ByteView iv, int key_size, int block_size,
                         ePadding padding, CipherMode mode);

    /// Zero padding can't be told from data, and stays on.
    static Bytes Decrypt(ByteView data, std::string_view key, ByteView iv, int key_size, int block_size,
                         ePadding padding, CipherMode mode);
};

/// The checksum of zip and PNG, of a whole message or piece by piece.
class vqCRC32 {
public:
    static uint32_t GetValue(ByteView buf) { return vqCRC32().Update(buf); }
    static uint32_t GetValue(ByteView buf, int offset, int length) { return vqCRC32().Update(buf, offset, length); }
    static uint32_t GetValue(uint8_t byte) { return vqCRC32().Update(byte); }

    /// Each gives the checksum so far.
    uint32_t Update(ByteView buf);
    uint32_t Update(ByteView buf, int offset, int length) {
        return length > 0 ? Update(buf.substr(offset, length)) : m_crc;
    }
    uint32_t Update(uint8_t byte) { return Update(Bytes(1, static_cast<char>(byte))); }

    void Reset() { m_crc = 0; }

private:
    uint32_t m_crc = 0;
};

} // namespace vqCryptography

namespace vqHash {

struct vqMD5 {
    enum class eEncoding { Utf8, Utf16 };

    /// 32 lower-case hexadecimal digits.
    static std::string ConvertToString(std::string_view text, eEncoding encode = eEncoding::Utf8);
};

} // namespace vqHash
