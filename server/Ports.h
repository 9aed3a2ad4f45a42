#pragma once

/// The ports that the server's listeners may remember and take again.
namespace Ports {

/// Below this, ports are for the system's own services.
constexpr int FIRST_USER = 1024;
constexpr int LAST = 65535;

constexpr bool IsUserPort(int port) {
    return port >= FIRST_USER && port <= LAST;
}

} // namespace Ports
