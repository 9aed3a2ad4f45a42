#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Files.h"
#include "net/realtime/AppNetAddrInfo.h"
#include "net/realtime/AppNetConnectAnalogy.h"
#include "net/realtime/AppNetConst.h"
#include "schema/WireCipher.h"
#include "schema/realtime/AppNetUtil.h"

class AppClientInteractionProcessor;

/// The one connection to the realtime server: a TCP socket for the command words and a UDP socket for frames.
///
/// The sockets live on one I/O thread. It does nothing but stamp and stock what arrives and write what the main
/// thread asked to send; the main thread parses the stocks once per frame. Where more comes between two frames than
/// the TCP stock holds, the I/O thread parses the stock into the stream processor's words first, and the main thread
/// takes those with the rest: every handler runs there, however much came at once.
class AppClientConnection {
public:
    /// Bytes the TCP stock holds before the I/O thread parses it; each receive brings at most as many.
    static constexpr size_t TCP_STOCK_LEN = AppNetConst::RECV_BUF_LEN;
    /// Datagrams the UDP queue keeps; later ones are dropped until the main thread has taken them.
    static constexpr size_t MAX_UDP_STOCK = 512;
    static constexpr int BUILT_IN_FIRST_PORT = 9052;
    static constexpr int BUILT_IN_SERVER_NUM = 4;

    AppClientConnection();
    ~AppClientConnection();
    AppClientConnection(const AppClientConnection&) = delete;
    AppClientConnection& operator=(const AppClientConnection&) = delete;

    /// Connects over TCP, blocking: 0, or -1 without a connection.
    int Start();
    /// Closes both sockets and forgets what they had queued. Always 0.
    int Stop();
    void Release();

    void CreateTcpClient();
    void TcpBeginReceive();
    /// Called by the handler of the server's greeting: the UDP socket, "INITUDP", then its receive loop.
    void CreateUdpClient();
    void UdpBeginReceive();

    /// The main thread's drain of both queues, once per frame.
    void ParseReceiveData();
    /// How many of the main thread's drains took the datagrams after the I/O thread had read every one that waited on
    /// the socket. Once it has grown past its value at some moment, everything that had come by then was parsed,
    /// however long a process that its machine held still took to read what piled up meanwhile.
    uint64_t GetDatagramsCaughtUp() const { return m_udp_caught_up_taken; }

    /// A command in one packed block.
    void TcpSendAll(ByteView command);
    void UdpSendAll(ByteView command);
    void UdpSendDirect(const std::string& address, int port, ByteView command);

    /// A frame datagram, to the server or to the peers on a direct path.
    void SendFrameData(ByteView frame, bool is_heart_beat);

    void InnerTcpSendAll(Bytes bytes);
    void InnerUdpSendAll(Bytes bytes);
    void InnerUdpSendDirect(const std::string& address, int port, Bytes bytes);

    /// Handles one received frame datagram, its state part decrypted.
    void ReceiveFrameDataProc(ByteView datagram);
    /// Tells the log of a word from the server too long for the game to take, which its parser passed over.
    void LogLongWordPassedOver(uint32_t length);

    AppNetAddrInfo* GetAddrInfo(int srv_id);
    const std::vector<AppNetAddrInfo>& GetAddrInfoList() const { return m_addr_info_list; }
    void ReplaceAddrInfoList(std::vector<AppNetAddrInfo> list) { m_addr_info_list = std::move(list); }

    AppNetConst::eMatchingAtConnectMode GetMatchingAtConnectMode() const { return m_matching_at_connect_mode; }
    void SetMatchingAtConnectMode(AppNetConst::eMatchingAtConnectMode mode) { m_matching_at_connect_mode = mode; }
    int GetRoomJoinOk() const { return m_room_join_ok; }
    void SetRoomJoinOk(int room_join_ok) { m_room_join_ok = room_join_ok; }
    AppClientInteractionProcessor* GetInteractionProcessorTcp() const { return m_interactionProcessor_tcp.get(); }
    AppClientInteractionProcessor* GetInteractionProcessorUdp() const { return m_interactionProcessor_udp.get(); }
    int GetClientId() const { return m_client_id; }
    void SetClientId(int client_id) { m_client_id = client_id; }
    int GetServerPortnoDiagram() const { return m_server_portno_diagram; }
    void SetServerPortnoDiagram(int port) { m_server_portno_diagram = port; }
    int64_t GetReceivedTime() const { return m_received_time; }
    void SetReceivedTime(int64_t ticks) { m_received_time = ticks; }
    int64_t GetReceivedTimeSelf() const { return m_received_time_self; }
    void SetReceivedTimeSelf(int64_t ticks) { m_received_time_self = ticks; }
    bool GetValidServerTimespec() const { return m_valid_server_timespec != 0; }
    void SetValidServerTimespec(int valid) { m_valid_server_timespec = valid; }
    AppTimespec GetServerTimespec() const;
    float GetRoundTripTime() const { return m_round_trip_time; }
    void SetRoundTripTime(float seconds) { m_round_trip_time = seconds; }
    float GetMinRoundTripTime() const { return m_min_round_trip_time; }
    void SetMinRoundTripTime(float seconds) { m_min_round_trip_time = seconds; }
    float GetRelayTime() const { return m_relay_time; }
    void SetRelayTime(float seconds) { m_relay_time = seconds; }
    int GetCurSrvId() const { return m_cur_srv_id; }
    /// The server that the connection is for, as "address:port", for what the log says of it.
    std::string DescribeServer();
    /// Why the last start found no socket; empty after one that did.
    const std::string& GetOpenError() const { return m_open_error; }
    void SetCurSrvId(int srv_id) { m_cur_srv_id = srv_id; }
    int GetCurInputRoomId() const { return m_cur_input_room_id; }
    void SetCurInputRoomId(int room_id) { m_cur_input_room_id = room_id; }
    AppNetConst::eConnectAnalogyType GetConnectAnalogyType() const { return m_connect_analogy_type; }
    void SetConnectAnalogyType(AppNetConst::eConnectAnalogyType type) { m_connect_analogy_type = type; }

    bool IsUdpClientReady() const { return m_udp_client_ready; }
    /// Whether a connection is being made or held: its sockets are open.
    bool IsOpen() const { return m_sockets != nullptr; }
    AppNetConnectAnalogy* GetNetConnectAnalogy() const { return m_net_connect_analogy.get(); }
    /// The address the TCP connection reached, empty without one.
    const std::string& GetIpAddress() const { return m_ip_address; }
    int GetUdpLocalPort() const { return m_udp_local_port; }
    const WireCipher& GetCipher() const { return m_cipher; }

private:
    struct Sockets;
    struct Datagram {
        Bytes bytes;
        std::string address;
        int port = 0;
    };

    /// Who a datagram is from, as far as the game believes it.
    enum class eSender { Unknown, Rooms, Peer };

    void TcpReceiveCallback(size_t count, bool failed);
    void UdpReceiveCallback(size_t count, bool failed);
    /// Parses the TCP stock and empties it; the caller holds `m_stock_lock`.
    void InnerParseTcpReceiveData();
    bool IsSendDropped() const;
    eSender GetSender(const Datagram& datagram) const;
    void ClearValues();
    void StopSockets();

    WireCipher m_cipher;
    std::vector<AppNetAddrInfo> m_addr_info_list;
    std::atomic<int> m_cur_srv_id = 0;
    std::string m_open_error;
    std::atomic<int> m_cur_input_room_id = 0;
    std::atomic<AppNetConst::eMatchingAtConnectMode> m_matching_at_connect_mode =
        AppNetConst::eMatchingAtConnectMode::AutoMatching;
    std::atomic<int> m_room_join_ok = 1;
    std::unique_ptr<AppClientInteractionProcessor> m_interactionProcessor_tcp;
    std::unique_ptr<AppClientInteractionProcessor> m_interactionProcessor_udp;
    std::atomic<int> m_client_id = 0;
    std::atomic<int> m_server_portno_diagram = 0;
    std::atomic<int64_t> m_received_time = 0;
    std::atomic<int64_t> m_received_time_self = 0;
    std::atomic<int> m_valid_server_timespec = 0;
    mutable std::mutex m_server_time_lock;
    AppTimespec m_server_timespec;
    std::atomic<float> m_round_trip_time = 0;
    std::atomic<float> m_min_round_trip_time = 0;
    std::atomic<float> m_relay_time = 0;
    std::string m_ip_address;
    std::atomic<bool> m_udp_client_ready = false;
    std::atomic<int> m_udp_local_port = 0;
    std::unique_ptr<AppNetConnectAnalogy> m_net_connect_analogy;
    std::atomic<AppNetConst::eConnectAnalogyType> m_connect_analogy_type = AppNetConst::eConnectAnalogyType::None;

    // What the I/O thread hands over, under the one lock; the stream processor parses under it too.
    std::mutex m_stock_lock;
    Bytes m_recvbuf_stock;
    std::vector<Datagram> m_udp_stock;
    /// The I/O thread's reads after which the socket held no more, and that count as the main thread last took it.
    uint64_t m_udp_caught_up = 0;
    uint64_t m_udp_caught_up_taken = 0;
    bool m_tcp_closed = false;
    /// Whether the datagram that the main thread parses now came from a peer rather than from the rooms.
    bool m_parsing_peer_datagram = false;

    std::unique_ptr<Sockets> m_sockets;
};
