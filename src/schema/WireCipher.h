#pragma once

#include <optional>
#include <string>

#include "base/Files.h"

std::string EncodeBase64(ByteView bytes);

/// White space is skipped. Empty for a text that is not Base64.
std::optional<Bytes> DecodeBase64(std::string_view text);

/// How the servers' messages are encrypted: AES-128 in CFB mode, with a fixed IV and zero padding.
class WireCipher {
public:
    static constexpr int KEY_SIZE = 128;
    static constexpr int BLOCK_SIZE = 128;

    /// With the settings "network.cipher_key" and "network.cipher_iv". Throws SettingsError if they don't fit.
    static WireCipher FromSettings();

    /// 16 bytes each. With an empty key, data passes as it is.
    WireCipher(Bytes key, Bytes iv);

    Bytes Encrypt(Bytes plain) const;

    /// The padding stays on. Empty unless the data is whole blocks.
    std::optional<Bytes> Decrypt(ByteView encrypted) const;

    /// A text as the body of a request or reply, and back.
    std::string EncodeBody(std::string text) const;
    std::optional<std::string> DecodeBody(std::string_view body) const;

private:
    Bytes m_key;
    Bytes m_iv;
};
