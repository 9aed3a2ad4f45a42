#pragma once

#include <array>
#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/realtime/AppNetConst.h"

/// The search for direct paths between the members of a room: the server's probe reports, the peers chosen, and
/// the rounds of probes sent to them.
class AppNetConnectAnalogy {
public:
    /// One probe of one member, as the server saw it.
    struct sAnalogyUdpData {
        int client_id = 0;
        int data_idx = 0;
        std::string addr;
        std::string nat_addr;
        int port = 0;
        int nat_port = 0;

        bool operator==(const sAnalogyUdpData&) const = default;
    };

    struct EndPoint {
        std::string address;
        int port = 0;
    };

    AppNetConnectAnalogy();

    void Clear();
    void Release();

    int GetIsP2PAnalogyUDPSending() const { return m_is_p2p_analogy_udp_sending; }
    void SetIsP2PAnalogyUDPSending(int sending) { m_is_p2p_analogy_udp_sending = sending; }

    /// Sends a round of probes to the peers when it is time.
    void UpdateP2PAnalogySendUDP();

    static int CompareAnalogyUdpData(const sAnalogyUdpData& x, const sAnalogyUdpData& y);

    std::array<int, AppNetConst::ANALOGY_SOCKET_NUM> m_server_analogy_portno_diagram{};
    std::string m_my_ip_address;
    std::optional<std::string> m_nat_ip_address;
    std::vector<sAnalogyUdpData> m_analogy_udp_data_list;
    std::map<int, EndPoint> m_p2p_target_endpoint_map;
    std::vector<int> m_p2p_sended_client_id_list;
    int GetP2PAnalogyUdpSendCount() const { return m_p2p_analogy_udp_send_cnt; }

private:
    std::atomic<int> m_is_p2p_analogy_udp_sending = 0;
    float m_p2p_analogy_udp_send_wait_timesec = 0;
    int m_p2p_analogy_udp_send_cnt = 0;
};
