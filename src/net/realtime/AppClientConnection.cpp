/*
 * Holds the TCP and UDP link to a realtime server and moves bytes between its I/O thread and the
 * main thread. Start connects, then runs the TCP receive loop on a new thread; the UDP socket
 * follows once the server's datagram port is known. Arriving bytes go into stocks under
 * m_stock_lock, and ParseReceiveData takes them out and handles them on the calling thread. Sends
 * go the other way as work posted to the I/O thread. StopSockets ends that thread before it closes
 * the sockets or drops the stocks.
 */
#include "net/realtime/AppClientConnection.h"

#include <array>
#include <deque>
#include <thread>

#include "base/Asio.h"
#include "base/ClientSettings.h"
#include "base/Format.h"
#include "base/Log.h"
#include "engine/Clock.h"
#include "net/realtime/AppClientInteractionProcessor.h"
#include "net/realtime/AppNetContainer.h"
#include "schema/realtime/LittleEndian.h"

using asio::ip::tcp;
using asio::ip::udp;

namespace {

int64_t UtcTicks() {
    return Clock::GetUtcNow().Ticks();
}

/// Where the realtime servers are until the master data or the server itself says otherwise.
std::vector<AppNetAddrInfo> MakeBuiltInAddrInfoList() {
    const std::string& host = ClientSettings::Get().Text("network.realtime_host");
    std::vector<AppNetAddrInfo> list;
    list.reserve(AppClientConnection::BUILT_IN_SERVER_NUM);
    for (int i = 0; i < AppClientConnection::BUILT_IN_SERVER_NUM; ++i) {
        // The servers share one host and differ by port: ids 1 to 4 get ports 9052 to 9055. No
        // server has the id 0.
        list.push_back({.m_srv_id = i + 1, .m_addr = host, .m_port = AppClientConnection::BUILT_IN_FIRST_PORT + i});
    }
    return list;
}

} // namespace

/// The sockets and the thread that serves them. Everything in here is touched by that thread alone once it runs.
struct AppClientConnection::Sockets {
    // Declared before the sockets, which refer to it: members are destroyed in reverse order, so
    // it outlives them.
    asio::io_context io;
    // Keeps run() from returning while no operation is pending, for example after the TCP loop has
    // ended, so that posted work is still carried out.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    tcp::socket tcp_socket{io};
    udp::socket udp_socket{io};
    asio::ip::address server_address;
    udp::endpoint udp_end_point;
    // Filled by each UDP receive together with udp_buffer; both must be read before the next
    // receive begins.
    udp::endpoint udp_sender;
    std::array<char, AppNetConst::RECV_BUF_LEN> tcp_buffer{};
    std::array<char, AppNetConst::RECV_BUF_LEN> udp_buffer{};
    // The front entry is the one being written. It must stay in place until its write ends, and
    // adding entries at the back of a deque doesn't move it.
    std::deque<Bytes> tcp_queue;
    std::thread thread;

    // Writes the front entry and, from the handler, the one after it, so that one write runs at a
    // time. The queue must not be empty on entry.
    void WriteNext() {
        asio::async_write(tcp_socket, asio::buffer(tcp_queue.front()), [this](const asio::error_code& error, size_t) {
            tcp_queue.pop_front();
            // A failed write leaves the stream broken; what was queued behind it would arrive out of place.
            if (error) tcp_queue.clear();
            if (!tcp_queue.empty()) WriteNext();
        });
    }

    void SendTo(udp::endpoint end_point, Bytes bytes) {
        if (!udp_socket.is_open()) return;
        // The handler shares ownership of the bytes, because the send reads them after this
        // function has returned. Its result is ignored: a lost datagram is not sent again.
        auto held = std::make_shared<Bytes>(std::move(bytes));
        udp_socket.async_send_to(asio::buffer(*held), end_point, [held](const asio::error_code&, size_t) {});
    }
};

AppClientConnection::AppClientConnection()
    : m_cipher(WireCipher::FromSettings()),
      m_addr_info_list(MakeBuiltInAddrInfoList()),
      m_net_connect_analogy(std::make_unique<AppNetConnectAnalogy>()) {}

AppClientConnection::~AppClientConnection() {
    // The thread must have ended before the members go, as its handlers use the stocks, the lock
    // and the stream processor.
    StopSockets();
}

// Forgets what one connection has learned. The chosen server, the room id and the matching mode
// stay, since the next Start goes by them.
void AppClientConnection::ClearValues() {
    m_client_id = 0;
    m_server_portno_diagram = 0;
    m_received_time = 0;
    m_received_time_self = 0;
    m_valid_server_timespec = 0;
    {
        const std::scoped_lock lock(m_server_time_lock);
        m_server_timespec.Clear();
    }
    m_round_trip_time = 0;
    m_min_round_trip_time = 0;
    m_relay_time = 0;
}

int AppClientConnection::Start() {
    // A second start must not leave the first cycle's sockets open, nor feed its bytes to the new parsers.
    StopSockets();

    // New processors, so that half a word left from the last connection can't join the first bytes
    // of this one.
    m_interactionProcessor_tcp = std::make_unique<AppClientInteractionProcessor>(
        *this, AppClientInteractionProcessor::eClientInteractionMode::Tcp);
    m_interactionProcessor_udp = std::make_unique<AppClientInteractionProcessor>(
        *this, AppClientInteractionProcessor::eClientInteractionMode::Udp);
    const auto mode = GetMatchingAtConnectMode();
    if (mode == AppNetConst::eMatchingAtConnectMode::TargetMatching ||
        mode == AppNetConst::eMatchingAtConnectMode::TargetMatchingAsAudience) {
        // Set before the receive loop starts, so that the first word from the server already finds
        // this state.
        m_interactionProcessor_tcp->SetHoldingChgroomresState(
            AppClientInteractionProcessor::eHoldingChgroomresState::Requesting);
    }
    // Has to come before TcpBeginReceive: the I/O thread stamps m_received_time from then on, and
    // a later clearing could wipe a fresh stamp.
    ClearValues();

    CreateTcpClient();
    TcpBeginReceive();
    const bool connected = m_sockets != nullptr;
    if (!connected) {
        AppNetContainer& container = AppNetContainer::GetInstance();
        container.LogConnectionEnd(m_open_error);
        container.SetInitestHeartBeatCnt(-1);
        // From this status on IsSendDropped is true, so sends are dropped without a message.
        container.SetNetStatus(AppNetConst::eStatus::ConnectionFailed);
    }

    // Drops the peers' end points of the last connection, from which GetSender would otherwise
    // still accept datagrams.
    m_net_connect_analogy = std::make_unique<AppNetConnectAnalogy>();
    m_connect_analogy_type = AppNetConst::eConnectAnalogyType::None;
    return connected ? 0 : -1;
}

// Blocks while it resolves and connects. m_sockets is set only after a connect has succeeded; on
// each failure it stays null, which is how Start tells, and m_open_error holds the reason.
void AppClientConnection::CreateTcpClient() {
    m_ip_address.clear();
    m_open_error.clear();
    const AppNetAddrInfo* info = GetAddrInfo(m_cur_srv_id);
    if (!info) {
        m_open_error = Format("no server {0} is known", m_cur_srv_id.load());
        return;
    }

    auto sockets = std::make_unique<Sockets>();
    asio::error_code error;
    tcp::resolver resolver(sockets->io);
    const auto addresses = resolver.resolve(info->m_addr, std::to_string(info->m_port), error);
    if (error) {
        m_open_error = "its address can't be resolved: " + error.message();
        return;
    }
    for (const auto& entry : addresses) {
        // A failed attempt leaves the socket open for that address family. Closing it lets connect
        // open it anew, so an IPv4 address can follow an IPv6 one.
        sockets->tcp_socket.close(error);
        sockets->tcp_socket.connect(entry.endpoint(), error);
        if (error) continue;
        // Sends small commands at once instead of holding them back to be joined with later ones.
        // A failure here doesn't undo the connection.
        sockets->tcp_socket.set_option(tcp::no_delay(true), error);
        // Kept so that UDP goes to the very address that TCP reached, even where the host name has
        // several.
        sockets->server_address = entry.endpoint().address();
        m_ip_address = sockets->server_address.to_string();
        m_sockets = std::move(sockets);
        return;
    }
    // The error is that of the last address tried; it is clear only if the list was empty.
    m_open_error = "it can't be reached: " + (error ? error.message() : std::string("no address"));
}

std::string AppClientConnection::DescribeServer() {
    const AppNetAddrInfo* info = GetAddrInfo(m_cur_srv_id);
    return info ? Format("{0}:{1}", info->m_addr, info->m_port) : Format("server {0}", m_cur_srv_id.load());
}

void AppClientConnection::TcpBeginReceive() {
    if (!m_sockets) return;
    Sockets& sockets = *m_sockets;
    // Each handler carries a copy of this object and starts the next read after the callback has
    // copied the bytes out, so one buffer is enough.
    struct Loop {
        AppClientConnection* connection;
        Sockets* sockets;
        void operator()() const {
            sockets->tcp_socket.async_read_some(asio::buffer(sockets->tcp_buffer),
                                                [*this](const asio::error_code& error, size_t count) {
                                                    connection->TcpReceiveCallback(count, bool(error));
                                                    if (!error && count > 0) (*this)();
                                                });
        }
    };
    asio::post(sockets.io, Loop{this, &sockets});
    // The lambda holds a reference to the Sockets object, which must therefore stay alive until
    // StopSockets has joined the thread.
    sockets.thread = std::thread([&sockets] { sockets.io.run(); });
}

void AppClientConnection::TcpReceiveCallback(size_t count, bool failed) {
    if (failed && count == 0) {
        // The server closed the stream, or Stop closed the socket; only the first tells the main thread.
        if (m_sockets && m_sockets->tcp_socket.is_open()) {
            const std::scoped_lock lock(m_stock_lock);
            m_tcp_closed = true;
        }
        return;
    }
    m_received_time = UtcTicks();
    const std::scoped_lock lock(m_stock_lock);
    // Much at once is no fault of the link: the stock becomes words here, which wait for the main thread as they are.
    if (m_recvbuf_stock.size() + count > TCP_STOCK_LEN) InnerParseTcpReceiveData();
    // The stock can't grow past TCP_STOCK_LEN: one receive brings no more than that, and a stock
    // without room for it has just been emptied.
    m_recvbuf_stock.append(m_sockets->tcp_buffer.data(), count);
}

// The stream processor isn't reset between calls, unlike the one for datagrams, so a word split
// between two stocks can be completed by the later one.
void AppClientConnection::InnerParseTcpReceiveData() {
    if (!m_recvbuf_stock.empty() && m_interactionProcessor_tcp) m_interactionProcessor_tcp->Parse(m_recvbuf_stock);
    m_recvbuf_stock.clear();
}

void AppClientConnection::CreateUdpClient() {
    if (!m_sockets || m_ip_address.empty()) return;
    Sockets& sockets = *m_sockets;
    // The port is read now, on the caller's thread, so SetServerPortnoDiagram must have been
    // called before.
    const udp::endpoint end_point(sockets.server_address, static_cast<uint16_t>(GetServerPortnoDiagram()));
    asio::post(sockets.io, [this, &sockets, end_point] {
        asio::error_code error;
        // Lets a second call replace the socket of the first; closing one that isn't open does
        // nothing.
        sockets.udp_socket.close(error);
        sockets.udp_end_point = end_point;
        sockets.udp_socket.open(end_point.protocol(), error);
        // Port 0 makes the system pick a free port, which is read back below for GetUdpLocalPort.
        if (!error) sockets.udp_socket.bind(udp::endpoint(end_point.protocol(), 0), error);
        if (error) {
            // A closed socket is the sign of failure: SendTo and UdpBeginReceive both check
            // is_open and then do nothing.
            sockets.udp_socket.close(error);
            return;
        }
        m_udp_local_port = sockets.udp_socket.local_endpoint(error).port();
    });
}

void AppClientConnection::UdpBeginReceive() {
    if (!m_sockets) return;
    Sockets& sockets = *m_sockets;
    struct Loop {
        AppClientConnection* connection;
        Sockets* sockets;
        void operator()() const {
            sockets->udp_socket.async_receive_from(asio::buffer(sockets->udp_buffer), sockets->udp_sender,
                                                   [*this](const asio::error_code& error, size_t count) {
                                                       connection->UdpReceiveCallback(count, bool(error));
                                                       // Only an error ends this loop. An empty datagram is
                                                       // valid in UDP, whereas a TCP read of 0 bytes ends
                                                       // the other loop.
                                                       if (!error) (*this)();
                                                   });
        }
    };
    // Posted like the work of CreateUdpClient and run after it on the same thread, so the check
    // sees whether the socket was opened.
    asio::post(sockets.io, [this, &sockets] {
        if (!sockets.udp_socket.is_open()) return;
        Loop{this, &sockets}();
        m_udp_client_ready = true;
    });
}

void AppClientConnection::UdpReceiveCallback(size_t count, bool failed) {
    if (failed || count == 0) return;
    m_received_time = UtcTicks();
    const std::scoped_lock lock(m_stock_lock);
    // With 512 datagrams waiting, the 513th is dropped and the older ones stay. It doesn't raise
    // m_udp_caught_up either, so that count never covers a dropped datagram.
    if (m_udp_stock.size() >= MAX_UDP_STOCK) return;
    m_udp_stock.push_back({Bytes(m_sockets->udp_buffer.data(), count), m_sockets->udp_sender.address().to_string(),
                           m_sockets->udp_sender.port()});
    asio::error_code error;
    // Counted under the same lock that covers the stock, so a drain that sees the new count also
    // takes the datagram that led to it.
    if (m_sockets->udp_socket.available(error) == 0 && !error) ++m_udp_caught_up;
}

AppClientConnection::eSender AppClientConnection::GetSender(const Datagram& datagram) const {
    // The rooms send from their datagram port alone. Where they run on the player's own machine, every program there
    // sends from their address and can read the game's port: a datagram from another port of it is nobody's.
    if (datagram.address == m_ip_address && datagram.port == GetServerPortnoDiagram()) return eSender::Rooms;
    if (!m_net_connect_analogy) return eSender::Unknown;
    // Address and port must both match one peer. What matches neither the rooms nor a peer is
    // Unknown, and ParseReceiveData skips it.
    for (const auto& [client_id, end_point] : m_net_connect_analogy->m_p2p_target_endpoint_map) {
        if (end_point.address == datagram.address && end_point.port == datagram.port) return eSender::Peer;
    }
    return eSender::Unknown;
}

void AppClientConnection::ParseReceiveData() {
    // Everything is moved into locals under the lock and handled after its release. A handler that
    // stops the connection takes the same lock, which isn't recursive, and waits for the I/O
    // thread, which may be waiting for it too.
    AppClientInteractionProcessor::Received received;
    std::vector<Datagram> datagrams;
    bool closed = false;
    {
        const std::scoped_lock lock(m_stock_lock);
        // Parses the rest of the stock first, so that TakeReceived returns those words together
        // with the ones the I/O thread has parsed.
        InnerParseTcpReceiveData();
        if (m_interactionProcessor_tcp) received = m_interactionProcessor_tcp->TakeReceived();
        datagrams.swap(m_udp_stock);
        m_udp_caught_up_taken = m_udp_caught_up;
        closed = std::exchange(m_tcp_closed, false);
    }
    for (const uint32_t length : received.passed_over) LogLongWordPassedOver(length);
    for (const AppClientInteractionProcessor::ReceivedCommand& command : received.commands) {
        // Checked for each command, as a handler may release the processors while later commands
        // still wait.
        if (m_interactionProcessor_tcp) m_interactionProcessor_tcp->Handle(command);
    }
    for (const Datagram& datagram : datagrams) {
        // Each datagram stands alone: half a command in one never joins the next.
        const eSender sender = GetSender(datagram);
        if (!m_interactionProcessor_udp || sender == eSender::Unknown) continue;
        // ReceiveFrameDataProc has no sender among its arguments and reads this flag instead.
        m_parsing_peer_datagram = sender == eSender::Peer;
        m_interactionProcessor_udp->InitState();
        m_interactionProcessor_udp->Parse(datagram.bytes);
        m_interactionProcessor_udp->InitState();
        m_parsing_peer_datagram = false;
    }
    // Comes last, so that what the server sent before it closed the stream is still handled.
    if (closed) {
        AppNetContainer& container = AppNetContainer::GetInstance();
        container.LogConnectionEnd("it was closed by the server");
        container.SetInitestHeartBeatCnt(-1);
        container.DisactivateNet();
    }
}

bool AppClientConnection::IsSendDropped() const {
    const AppNetConst::eStatus status = AppNetContainer::GetInstance().GetNetStatus();
    return status == AppNetConst::eStatus::ConnectionFailed || status == AppNetConst::eStatus::ConnectionDisconnected;
}

// The three public sends pack the command with the cipher. The Inner ones take bytes that are
// ready to go, and SendFrameData passes frames to them as they are.
void AppClientConnection::TcpSendAll(ByteView command) {
    InnerTcpSendAll(AppNetUtil::MakePackedData(command, m_cipher));
}

void AppClientConnection::UdpSendAll(ByteView command) {
    InnerUdpSendAll(AppNetUtil::MakePackedData(command, m_cipher));
}

void AppClientConnection::UdpSendDirect(const std::string& address, int port, ByteView command) {
    InnerUdpSendDirect(address, port, AppNetUtil::MakePackedData(command, m_cipher));
}

void AppClientConnection::InnerTcpSendAll(Bytes bytes) {
    if (IsSendDropped() || !m_sockets) return;
    Sockets& sockets = *m_sockets;
    // Writes are queued on the socket's thread, so that two sends never interleave.
    asio::post(sockets.io, [&sockets, bytes = std::move(bytes)]() mutable {
        sockets.tcp_queue.push_back(std::move(bytes));
        // A size of 1 means that no write was running. Of three quick sends the first starts
        // writing; the others find sizes 2 and 3 and are written by the handler in turn.
        if (sockets.tcp_queue.size() == 1) sockets.WriteNext();
    });
}

void AppClientConnection::InnerUdpSendAll(Bytes bytes) {
    if (IsSendDropped() || bytes.empty() || !m_sockets) return;
    Sockets& sockets = *m_sockets;
    asio::post(sockets.io, [&sockets, bytes = std::move(bytes)]() mutable {
        // The end point is read inside the posted work, because it belongs to the I/O thread.
        sockets.SendTo(sockets.udp_end_point, std::move(bytes));
    });
}

void AppClientConnection::InnerUdpSendDirect(const std::string& address, int port, Bytes bytes) {
    if (IsSendDropped() || bytes.empty() || !m_sockets) return;
    asio::error_code error;
    // Takes a numeric address and looks up no names; text that isn't one drops the datagram.
    const asio::ip::address peer = asio::ip::make_address(address, error);
    if (error) return;
    Sockets& sockets = *m_sockets;
    const udp::endpoint end_point(peer, static_cast<uint16_t>(port));
    asio::post(sockets.io, [&sockets, end_point, bytes = std::move(bytes)]() mutable {
        sockets.SendTo(end_point, std::move(bytes));
    });
}

void AppClientConnection::SendFrameData(ByteView frame, bool is_heart_beat) {
    // Heart beats go to the server even on a direct path between peers.
    if (is_heart_beat || GetConnectAnalogyType() != AppNetConst::eConnectAnalogyType::ConnectAnalogyP2P) {
        InnerUdpSendAll(Bytes(frame));
        return;
    }
    for (const auto& [client_id, end_point] : m_net_connect_analogy->m_p2p_target_endpoint_map)
        InnerUdpSendDirect(end_point.address, end_point.port, Bytes(frame));
    AppNetContainer& container = AppNetContainer::GetInstance();
    // On a direct path the server gets a copy only when the wait has run out. The wait is then set
    // to 0.5, and until it is used up the frames go to the peers alone.
    if (container.GetP2PFramedataWaitsec() <= 0) {
        InnerUdpSendAll(Bytes(frame));
        container.SetP2PFramedataWaitsec(0.5f);
    }
}

void AppClientConnection::LogLongWordPassedOver(uint32_t length) {
    Log::Warning(
        Format("A word of {0} B from the realtime server at {1} was dropped: the game takes words of up to {2} B",
               length, DescribeServer(), AppDataProcessor::MSG_COMMAND_MAXLEN));
}

void AppClientConnection::ReceiveFrameDataProc(ByteView datagram) {
    // A peer's frames are its own only on a direct path: once the rooms relay the frames, a peer that sent its frames
    // to the others' games and none to the rooms would fight where the rooms never saw it.
    if (m_parsing_peer_datagram && GetConnectAnalogyType() != AppNetConst::eConnectAnalogyType::ConnectAnalogyP2P)
        return;
    const ByteView bytes = datagram.substr(0, AppNetConst::UDPCOM_FRAME_DATA_LEN);
    const int32_t client_id = AppNetUtil::GetFrameDataHeaderClientId(bytes);
    const int version = AppNetUtil::GetFrameDataHeaderVersion(bytes);
    const int type = AppNetUtil::GetFrameDataHeaderFrameDataType(bytes);
    AppNetFrameData frame;
    frame.CopyDataFrom(bytes);
    // Frames of version 0 are taken without this comparison; from version 1 on a mismatch drops
    // the frame.
    if (version >= 1 && AppNetUtil::GetFrameDataIntegrity(bytes) != frame.data.filler) return;

    AppNetContainer& container = AppNetContainer::GetInstance();
    // The game's own frame, sent back: it serves to measure the link and is never stored as a
    // member's frame.
    if (client_id == GetClientId()) {
        {
            const std::scoped_lock lock(m_server_time_lock);
            m_valid_server_timespec = 1;
            // A copy is kept because the I/O thread may stamp m_received_time again while the
            // round trip is worked out below.
            m_received_time_self = m_received_time.load();
            m_server_timespec = {frame.data.server_tv_sec, frame.data.server_tv_nsec};
        }
        float rtt = 0;
        float relay = 0;
        if (frame.data.valid_echo_tv_sec != 0) {
            rtt = AppNetUtil::DifferentSec(m_received_time_self, frame.data.local_time);
            relay = AppNetUtil::Compare(frame.data.server_tv_sec, frame.data.server_tv_nsec, frame.data.echo_tv_sec,
                                        frame.data.echo_tv_nsec);
        }
        // A running average in which the new value counts for a fifth: at 0.10 s a round trip of
        // 0.20 s gives 0.04 + 0.08 = 0.12 s.
        m_round_trip_time = rtt * 0.2f + m_round_trip_time * 0.8f;
        m_relay_time = relay * 0.2f + m_relay_time * 0.8f;
        if (rtt > 0 && (m_min_round_trip_time <= 0 || m_min_round_trip_time > rtt))
            m_min_round_trip_time = m_round_trip_time.load();
        container.GetFrameCntInfo().CountReceived();
        return;
    }
    if (type != static_cast<int>(AppNetConst::eFrameDataType::Default)) return;
    // A client id without a member in the current room gives null, and its frame is dropped.
    if (const MemberPtr member = container.GetCurRoom()->GetMember(client_id)) member->StoreFrame(frame);
}

AppTimespec AppClientConnection::GetServerTimespec() const {
    // Seconds and nanoseconds are copied under the lock, so both come from the same frame.
    const std::scoped_lock lock(m_server_time_lock);
    return m_server_timespec;
}

// The pointer leads into the list and is no longer valid after ReplaceAddrInfoList. An id that
// isn't listed gives null, as does the initial 0 with the built-in list.
AppNetAddrInfo* AppClientConnection::GetAddrInfo(int srv_id) {
    const auto found = std::ranges::find(m_addr_info_list, srv_id, &AppNetAddrInfo::m_srv_id);
    return found == m_addr_info_list.end() ? nullptr : &*found;
}

// Must not run on the I/O thread, which can't join itself, nor under m_stock_lock, for which that
// thread may be waiting.
void AppClientConnection::StopSockets() {
    if (!m_sockets) return;
    // Abandons pending work, so a command sent just before may never go out. After the join this
    // thread alone touches the sockets and can close them.
    m_sockets->io.stop();
    if (m_sockets->thread.joinable()) m_sockets->thread.join();
    asio::error_code error;
    m_sockets->tcp_socket.shutdown(tcp::socket::shutdown_both, error);
    m_sockets->tcp_socket.close(error);
    m_sockets->udp_socket.close(error);
    m_sockets.reset();
    m_udp_client_ready = false;
    m_udp_local_port = 0;
    const std::scoped_lock lock(m_stock_lock);
    m_recvbuf_stock.clear();
    // The result is thrown away on purpose: words already parsed from the old stream must not
    // reach the handlers. m_udp_caught_up isn't reset, so values compared across a restart still
    // only grow.
    if (m_interactionProcessor_tcp) m_interactionProcessor_tcp->TakeReceived();
    m_udp_stock.clear();
    m_tcp_closed = false;
}

int AppClientConnection::Stop() {
    m_ip_address.clear();
    StopSockets();
    ClearValues();
    m_connect_analogy_type = AppNetConst::eConnectAnalogyType::None;
    return 0;
}

void AppClientConnection::Release() {
    // The I/O thread parses with the TCP processor, so it has to end before the processors are
    // destroyed.
    Stop();
    m_interactionProcessor_tcp.reset();
    m_interactionProcessor_udp.reset();
    if (m_net_connect_analogy) m_net_connect_analogy->Release();
}
