#pragma once

#include <filesystem>

/// The self-signed certificate by which clients know this server, with its private key.
struct Certificate {
    /// The one in `folder`, made on first use. It is valid for this machine's loopback addresses only. Throws
    /// std::runtime_error, naming the file, if one of them is damaged or the key is not the certificate's.
    static Certificate InFolder(const std::filesystem::path& folder);

    std::filesystem::path certificate_file;
    std::filesystem::path key_file;
};
