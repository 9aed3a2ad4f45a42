#include "base/Digest.h"

#include <array>
#include <stdexcept>

#include <openssl/crypto.h>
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

namespace {

Bytes Digest(const EVP_MD* kind, ByteView bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, kind, nullptr)) {
        throw std::runtime_error(std::string(EVP_MD_get0_name(kind)) + " is not available");
    }
    return Bytes(digest.begin(), digest.begin() + size);
}

Bytes Hmac(const EVP_MD* kind, ByteView key, ByteView message) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (!HMAC(kind, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(), &size)) {
        throw std::runtime_error("HMAC-" + std::string(EVP_MD_get0_name(kind)) + " is not available");
    }
    return Bytes(digest.begin(), digest.begin() + size);
}

} // namespace

Bytes Md5(ByteView bytes) {
    return Digest(EVP_md5(), bytes);
}

Bytes HmacMd5(ByteView key, ByteView message) {
    return Hmac(EVP_md5(), key, message);
}

Bytes Sha256(ByteView bytes) {
    return Digest(EVP_sha256(), bytes);
}

Bytes HmacSha256(ByteView key, ByteView message) {
    return Hmac(EVP_sha256(), key, message);
}

Bytes DeriveKeyFromPassword(std::string_view password, ByteView salt, int iterations, size_t size) {
    Bytes key(size, '\0');
    const auto* salt_bytes = reinterpret_cast<const unsigned char*>(salt.data());
    auto* key_bytes = reinterpret_cast<unsigned char*>(key.data());
    if (!PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt_bytes,
                           static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(size), key_bytes)) {
        throw std::runtime_error("PBKDF2 with HMAC-SHA1 is not available");
    }
    return key;
}

bool IsSameSecret(ByteView a, ByteView b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

Bytes MakeSecureRandomBytes(int count) {
    Bytes bytes(static_cast<size_t>(count), '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1) {
        throw std::runtime_error("the system has no random numbers");
    }
    return bytes;
}
