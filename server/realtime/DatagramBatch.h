#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "base/Asio.h"
#include "base/Files.h"

#if defined(__linux__)
#include <sys/socket.h>
#endif

/// Takes the datagrams that wait on a socket many in one call where the system allows, for a thread that serves all
/// who send to it: a flood of datagrams costs it a call for many, and everyone else's wait for a turn stays short.
class DatagramBatch {
public:
    /// The most datagrams of one call, and the most bytes of each, past which a datagram is cut.
    static constexpr size_t MOST_AT_ONCE = 64;
    static constexpr size_t MOST_BYTES = 4096;

    using Handler = std::function<void(const asio::ip::udp::endpoint& sender, ByteView bytes)>;

    DatagramBatch();
    DatagramBatch(const DatagramBatch&) = delete;
    DatagramBatch& operator=(const DatagramBatch&) = delete;

    /// Gives each datagram that waits on the socket now to the handler, `MOST_AT_ONCE` at most, without waiting for
    /// more: how many there were.
    size_t Read(asio::ip::udp::socket& socket, const Handler& each);

private:
    std::array<std::array<char, MOST_BYTES>, MOST_AT_ONCE> m_buffers{};
#if defined(__linux__)
    std::array<mmsghdr, MOST_AT_ONCE> m_headers{};
    std::array<iovec, MOST_AT_ONCE> m_pieces{};
    std::array<sockaddr_storage, MOST_AT_ONCE> m_senders{};
#endif
};
