#include "server/realtime/DatagramBatch.h"

#include <cstring>

using asio::ip::udp;

DatagramBatch::DatagramBatch() {
#if defined(__linux__)
    for (size_t i = 0; i < MOST_AT_ONCE; ++i) m_pieces[i] = {m_buffers[i].data(), MOST_BYTES};
#endif
}

size_t DatagramBatch::Read(udp::socket& socket, const Handler& each) {
#if defined(__linux__)
    // The call writes each header's lengths, so they are set afresh each time.
    for (size_t i = 0; i < MOST_AT_ONCE; ++i) {
        m_headers[i].msg_hdr = msghdr{.msg_name = &m_senders[i],
                                      .msg_namelen = sizeof(sockaddr_storage),
                                      .msg_iov = &m_pieces[i],
                                      .msg_iovlen = 1};
    }
    const int count = recvmmsg(socket.native_handle(), m_headers.data(), MOST_AT_ONCE, MSG_DONTWAIT, nullptr);
    // Nothing waits, or the socket has an error to tell, which a datagram socket that is not connected has for no
    // sender in particular: either way there is nothing to read now.
    if (count <= 0) return 0;
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        udp::endpoint sender;
        const size_t length = std::min<size_t>(m_headers[i].msg_hdr.msg_namelen, sender.capacity());
        std::memcpy(sender.data(), &m_senders[i], length);
        sender.resize(length);
        each(sender, ByteView(m_buffers[i].data(), std::min<size_t>(m_headers[i].msg_len, MOST_BYTES)));
    }
    return static_cast<size_t>(count);
#else
    socket.non_blocking(true);
    size_t count = 0;
    for (; count < MOST_AT_ONCE; ++count) {
        udp::endpoint sender;
        asio::error_code error;
        const size_t n = socket.receive_from(asio::buffer(m_buffers[count]), sender, 0, error);
        if (error) break;
        each(sender, ByteView(m_buffers[count].data(), n));
    }
    return count;
#endif
}
