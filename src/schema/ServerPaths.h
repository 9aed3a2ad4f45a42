#pragma once

/// Where things are below a server's host.
namespace ServerPaths {

/// Followed by "/" and the name of a call.
constexpr char API[] = "/vub";

/// Followed by "/{version}/{table}.db".
constexpr char TABLE_FILES[] = "/7a1c04e9b5d2f8603ca917e4b08d5f2a";

} // namespace ServerPaths
