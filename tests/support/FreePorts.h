#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>

#include "base/Random.h"

/// The first port that the system gives the connections and the unnamed sockets of programs: the ports from here on
/// are taken and let go all the time by the tests that run beside each other.
inline int GetFirstPortTheSystemGives() {
    int first_given = 32'768;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> first_given;
    return first_given;
}

/// A port of 127.0.0.1 that is free now for both streams and datagrams, below those that the system gives, so that
/// none of the connections or servers of the tests beside this one takes it while its own server is stopped, between
/// two starts: a server that comes back elsewhere leaves its running players calling where it was. 0 if none is free.
inline int FindPortThatNoConnectionTakes() {
    const auto is_free = [](int type, int port) {
        const int probe = socket(AF_INET, type, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool bound = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        close(probe);
        return bound;
    };
    // Tests that start at once pick apart, and so do the picks of one test.
    static Random random(static_cast<uint64_t>(getpid()) << 32 ^
                         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const int first_given = GetFirstPortTheSystemGives();
    for (int tries = 0; tries < 1'000; ++tries) {
        const int port = random.Range(10'000, std::max(10'001, first_given));
        if (is_free(SOCK_STREAM, port) && is_free(SOCK_DGRAM, port)) return port;
    }
    return 0;
}
