/*
 * Paces the UDP probes sent to the chosen peers and defines the order of the server's probe
 * reports. AppNetContainer::Update calls UpdateP2PAnalogySendUDP while the sending flag is not 0.
 * A countdown spaces the rounds and a counter ends them, until Clear resets both.
 */
#include "net/realtime/AppNetConnectAnalogy.h"

#include "framework/vqEngine.h"
#include "net/realtime/AppClientConnection.h"
#include "net/realtime/AppClientInteractionProcessor.h"
#include "net/realtime/AppNetContainer.h"

namespace {

/// The address the device is reached at on its own network. Loopback is all the local server needs.
std::string GetOwnLocalAddress() {
    return "127.0.0.1";
}

} // namespace

AppNetConnectAnalogy::AppNetConnectAnalogy() : m_my_ip_address(GetOwnLocalAddress()) {
    Clear();
}

// Leaves the own address and the server port table alone; Release wipes those as well.
void AppNetConnectAnalogy::Clear() {
    m_nat_ip_address.reset();
    m_analogy_udp_data_list.clear();
    m_p2p_target_endpoint_map.clear();
    m_p2p_sended_client_id_list.clear();
    m_is_p2p_analogy_udp_sending = 0;
    m_p2p_analogy_udp_send_wait_timesec = 0;
    m_p2p_analogy_udp_send_cnt = 0;
}

void AppNetConnectAnalogy::Release() {
    m_server_analogy_portno_diagram.fill(0);
    m_my_ip_address.clear();
    Clear();
}

void AppNetConnectAnalogy::UpdateP2PAnalogySendUDP() {
    // The wait starts at 0, so the first call after Clear sends at once; ten rounds 0.1 s apart
    // then span at least about 0.9 s.
    if (m_p2p_analogy_udp_send_wait_timesec > 0)
        m_p2p_analogy_udp_send_wait_timesec -= vqEngine::vqTime::GetDeltaTime();
    if (m_p2p_analogy_udp_send_wait_timesec > 0 || m_p2p_analogy_udp_send_cnt >= AppNetConst::P2P_ANALOGY_UDP_SEND_MAX)
        return;
    AppClientConnection& connection = AppNetContainer::GetInstance().GetClientConnection();
    if (AppClientInteractionProcessor* udp = connection.GetInteractionProcessorUdp()) {
        for (const auto& [client_id, end_point] : m_p2p_target_endpoint_map)
            udp->send_P2PSENDINGUDP(end_point, AppNetContainer::GetInstance().GetMemberSelf()->GetClientId());
    }
    m_p2p_analogy_udp_send_wait_timesec = AppNetConst::P2P_ANALOGY_UDP_SEND_INTERVAL_SEC;
    // A round counts even when there is no UDP processor or no peer, so the search ends in either
    // case.
    ++m_p2p_analogy_udp_send_cnt;
}

// Orders by member, then by probe index. Addresses and ports are ignored, so 0 does not imply that
// operator== holds.
int AppNetConnectAnalogy::CompareAnalogyUdpData(const sAnalogyUdpData& x, const sAnalogyUdpData& y) {
    if (x.client_id != y.client_id) return x.client_id < y.client_id ? -1 : 1;
    if (x.data_idx != y.data_idx) return x.data_idx < y.data_idx ? -1 : 1;
    return 0;
}
