/*
 * Puts size checks, message padding and text encoding around the base library's AES, CRC-32 and
 * MD5. Encryption appends the bytes that the padding routine builds, and decryption has the same
 * routine build them again to compare with the end of the plain text. Only the checksum keeps
 * state between calls.
 */
#include "framework/util/vqCryptography.h"

#include <utf8cpp/utf8.h>

#include "base/Digest.h"

namespace vqCryptography {
namespace {

using Padding = vqAES::ePadding;

// The key is counted in bytes but key_size in bits, so a key of 16 bytes goes with 128.
void CheckSizes(std::string_view key, int key_size, int block_size) {
    if (std::ssize(key) * 8 != key_size) throw CipherError("the key has the wrong length");
    if (block_size != AES_BLOCK_BYTES * 8) throw CipherError("a block has 128 bits");
}

/// What ends a message that lacks `count` bytes to a whole block.
Bytes MakePadding(Padding padding, size_t count) {
    const auto mark = static_cast<char>(count);
    switch (padding) {
        case Padding::None: break;
        case Padding::Zeros: return Bytes(count % AES_BLOCK_BYTES, '\0');
        case Padding::PKCS7: return Bytes(count, mark);
        case Padding::ANSIX923: return Bytes(count - 1, '\0') + mark;
        case Padding::ISO10126: return MakeSecureRandomBytes(static_cast<int>(count) - 1) + mark;
    }
    return {};
}

} // namespace

Bytes vqAES::Encrypt(ByteView data, std::string_view key, ByteView iv, int key_size, int block_size, ePadding padding,
                     CipherMode mode) {
    CheckSizes(key, key_size, block_size);
    // A length that is already a multiple of 16 gives 16 here, not 0. The modes that store a count
    // then add a whole block, so that Decrypt finds a count to read, while Zeros reduces 16 to
    // nothing.
    const Bytes padded = Bytes(data) + MakePadding(padding, AES_BLOCK_BYTES - data.size() % AES_BLOCK_BYTES);
    return RunAes(CipherDirection::Encrypt, mode, key, iv, padded);
}

Bytes vqAES::Decrypt(ByteView data, std::string_view key, ByteView iv, int key_size, int block_size, ePadding padding,
                     CipherMode mode) {
    CheckSizes(key, key_size, block_size);
    Bytes plain = RunAes(CipherDirection::Decrypt, mode, key, iv, data);
    if (padding == Padding::None || padding == Padding::Zeros) return plain;

    const size_t count = plain.empty() ? 0 : static_cast<uint8_t>(plain.back());
    // The range comes first, since MakePadding subtracts one from the count. ISO10126 fills with
    // random bytes, which can't be built again, so only its count is checked. With PKCS7 a last
    // byte of 4 demands four such bytes, and 16 bytes shrink to 12.
    if (count == 0 || count > std::min(plain.size(), AES_BLOCK_BYTES) ||
        (padding != Padding::ISO10126 && !plain.ends_with(MakePadding(padding, count)))) {
        throw CipherError("the padding is wrong");
    }
    plain.resize(plain.size() - count);
    return plain;
}

uint32_t vqCRC32::Update(ByteView buf) {
    return m_crc = ContinueCrc32(m_crc, buf);
}

} // namespace vqCryptography

std::string vqHash::vqMD5::ConvertToString(std::string_view text, eEncoding encode) {
    if (encode == eEncoding::Utf8) return ToHex(Md5(text));

    Bytes little_endian;
    // Each unit goes in low byte first and without a byte order mark, so "A" is hashed as the
    // bytes 41 00.
    for (const char16_t unit : utf8::utf8to16(text))
        little_endian.append({static_cast<char>(unit), static_cast<char>(unit >> 8)});
    return ToHex(Md5(little_endian));
}
