#include "base/Cipher.h"

#include <openssl/evp.h>

#include <memory>
#include <utility>

#include "base/Enum.h"
#include "base/Format.h"

Bytes RunAes(CipherDirection direction, CipherMode mode, ByteView key, ByteView iv, ByteView data) {
    const std::string name =
        Format("AES-{0}-{1}", key.size() * 8, mode == CipherMode::CTS ? "CBC-CTS" : EnumName(mode));
    const std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> cipher(
        EVP_CIPHER_fetch(nullptr, name.c_str(), nullptr), &EVP_CIPHER_free);
    if (!cipher) throw CipherError("the key has the wrong length");
    if (mode != CipherMode::ECB && iv.size() != AES_BLOCK_BYTES) throw CipherError("the IV has the wrong length");
    if (data.empty()) return {};

    const auto raw = [](ByteView bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); };
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    Bytes result(data.size() + AES_BLOCK_BYTES, '\0');
    auto* output = reinterpret_cast<unsigned char*>(result.data());
    int written = 0;
    int last = 0;
    const bool done = std::in_range<int>(result.size()) &&
                      EVP_CipherInit_ex(context.get(), cipher.get(), nullptr, raw(key), raw(iv), ToInt(direction)) &&
                      EVP_CIPHER_CTX_set_padding(context.get(), 0) &&
                      EVP_CipherUpdate(context.get(), output, &written, raw(data), static_cast<int>(data.size())) &&
                      EVP_CipherFinal_ex(context.get(), output + written, &last);
    if (!done) throw CipherError("the data is not whole blocks");
    result.resize(written + last);
    return result;
}
