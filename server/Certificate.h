#pragma once

#include <filesystem>

/// The self-signed certificate by which clients know this server, with its private key.
struct Certificate {
    /// The one in `folder`, made on first use. It is valid for this machine's loopback addresses only.
    static Certificate InFolder(const std::filesystem::path& folder);

    std::filesystem::path certificate_file;
    std::filesystem::path key_file;
};
