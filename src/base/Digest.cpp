#include "base/Digest.h"

#include <array>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <zlib.h>

std::string ToHex(ByteView bytes) {
    constexpr std::string_view DIGITS = "0123456789abcdef";

    std::string hex;
    for (const unsigned char byte : bytes) hex += {DIGITS[byte / 16], DIGITS[byte % 16]};
    return hex;
}

uint32_t ContinueCrc32(uint32_t crc, ByteView bytes) {
    return bytes.empty()
               ? crc
               : static_cast<uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

Bytes Md5(ByteView bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr)) {
        throw std::runtime_error("MD5 is not available");
    }
    return Bytes(digest.begin(), digest.begin() + size);
}

Bytes HmacMd5(ByteView key, ByteView message) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (!HMAC(EVP_md5(), key.empty() ? "" : key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(), &size)) {
        throw std::runtime_error("HMAC-MD5 is not available");
    }
    return Bytes(digest.begin(), digest.begin() + size);
}

Bytes MakeSecureRandomBytes(int count) {
    Bytes bytes(static_cast<size_t>(count), '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1) {
        throw std::runtime_error("the system has no random numbers");
    }
    return bytes;
}
