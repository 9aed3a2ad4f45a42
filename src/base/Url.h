#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Makes a text safe as one value of a query: all but letters, digits and "-._~" becomes percent escapes.
std::string EscapeUrl(std::string_view text);

/// The "file://" address of a file on this machine.
std::string MakeFileUrl(const std::filesystem::path& path);

/// Decodes percent escapes. A malformed one stays as it is, and so does "+".
std::string UnescapeUrl(std::string_view text);

/// The parts of an absolute address. The scheme and the host are in lower case; the rest stays escaped.
struct Url {
    bool IsWeb() const { return (scheme == "http" || scheme == "https") && !host.empty(); }

    std::string scheme;
    std::string host;
    std::string path;
    std::string query; ///< With its "?", or empty.
};

/// Empty for a text without a scheme, with a control character, or with an impossible host or port.
std::optional<Url> ParseUrl(std::string_view text);
