/*
 * Turns message texts into encrypted Base64 bodies and back. Sending pads to whole blocks,
 * encrypts and then encodes; receiving goes the other way and drops the padding last, and a body
 * that isn't Base64 or whole blocks comes back as an empty optional. An object holds just its key
 * and IV, and an empty key turns the encryption off while Base64 still applies.
 */
#include "schema/WireCipher.h"

#include <openssl/evp.h>

#include <algorithm>

#include "base/Cipher.h"
#include "base/ClientSettings.h"
#include "base/Text.h"

namespace {

constexpr size_t BLOCK_BYTES = WireCipher::BLOCK_SIZE / 8;

const unsigned char* In(ByteView bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(Bytes& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

bool IsBase64Digit(char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '/';
}

} // namespace

std::string EncodeBase64(ByteView bytes) {
    // Three bytes make four characters, rounded up: 4 bytes give 8. The 0 that the library writes
    // behind them falls on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size()));
    return text;
}

std::optional<Bytes> DecodeBase64(std::string_view text) {
    std::string packed(text);
    std::erase_if(packed, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

    // The library takes "=" anywhere, and counts the padding as data.
    const size_t padding = packed.ends_with("==") ? 2 : packed.ends_with('=') ? 1 : 0;
    const std::string_view digits(packed.data(), packed.size() - padding);
    if (packed.size() % 4 != 0 || !std::ranges::all_of(digits, IsBase64Digit)) return std::nullopt;

    Bytes bytes(packed.size() / 4 * 3, '\0');
    EVP_DecodeBlock(Out(bytes), In(packed), static_cast<int>(packed.size()));
    // "QUI=" decodes to 3 bytes with the padding counted, and cutting 1 leaves "AB".
    bytes.resize(bytes.size() - padding);
    return bytes;
}

WireCipher WireCipher::FromSettings() {
    const ClientSettings& settings = ClientSettings::Get();
    const std::string& key = settings.Text("network.cipher_key");
    if (!key.empty() && key.size() != BLOCK_BYTES) throw SettingsError("network.cipher_key must have 16 characters");

    Bytes iv(BLOCK_BYTES, '\0');
    size_t length = 0;
    const bool is_hex =
        OPENSSL_hexstr2buf_ex(Out(iv), iv.size(), &length, settings.Text("network.cipher_iv").c_str(), '\0');
    // Checked even if the key is empty, so the IV setting must be well-formed in either case.
    if (!is_hex || length != BLOCK_BYTES) throw SettingsError("network.cipher_iv must have 32 hexadecimal digits");
    return {key, iv};
}

WireCipher::WireCipher(Bytes key, Bytes iv) : m_key(std::move(key)), m_iv(std::move(iv)) {
    if (!m_key.empty() && (m_key.size() != BLOCK_BYTES || m_iv.size() != BLOCK_BYTES)) {
        throw std::invalid_argument("the cipher's key and IV have 16 bytes each");
    }
}

Bytes WireCipher::Encrypt(Bytes plain) const {
    if (m_key.empty()) return plain;
    // The new bytes are 0. A text of 20 bytes grows to 32, while 16 stays 16: no block is added to
    // whole ones.
    plain.resize((plain.size() + BLOCK_BYTES - 1) / BLOCK_BYTES * BLOCK_BYTES);
    return RunAes(CipherDirection::Encrypt, CipherMode::CFB, m_key, m_iv, plain);
}

std::optional<Bytes> WireCipher::Decrypt(ByteView encrypted) const {
    if (m_key.empty()) return Bytes(encrypted);
    if (encrypted.size() % BLOCK_BYTES != 0) return std::nullopt;
    return RunAes(CipherDirection::Decrypt, CipherMode::CFB, m_key, m_iv, encrypted);
}

std::string WireCipher::EncodeBody(std::string text) const {
    return EncodeBase64(Encrypt(std::move(text)));
}

std::optional<std::string> WireCipher::DecodeBody(std::string_view body) const {
    const std::optional<Bytes> encrypted = DecodeBase64(body);
    std::optional<Bytes> text = encrypted ? Decrypt(*encrypted) : std::nullopt;
    // Zeros at the end of the text itself go too, and a text of nothing but zeros becomes empty,
    // as npos + 1 is 0.
    if (text) text->erase(text->find_last_not_of('\0') + 1);
    return text;
}
