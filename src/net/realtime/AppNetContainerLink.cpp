// The container's servers and link: which server to use, and how well the link to it works.
#include <algorithm>

#include "base/Format.h"
#include "engine/Clock.h"
#include "net/realtime/AppClientInteractionProcessor.h"
#include "net/realtime/AppNetContainer.h"
#include "storage/AppConstantContainer.h"

namespace {

// Kinds without a list of their own give an empty key, which SetSrvConType takes as a sign to keep
// the present address list.
std::string_view GetServerListKey(AppNetConst::eSrvConType kind) {
    using enum AppNetConst::eSrvConType;
    switch (kind) {
        case Training: return "mltcom_coninfo_training";
        case StaticRankStadium: return "mltcom_coninfo_srans";
        case LimitedRankStadium: return "mltcom_coninfo_lrans";
        case Compe: return "mltcom_coninfo_compe";
        default: return {};
    }
}

} // namespace

// Replaces the address list only when the constant parses as a JSON array with at least one usable
// entry; an empty text, a parse failure or a list of bad entries leaves the old addresses in
// place. The kind is recorded in every case, so a repeated call with the same kind returns at
// once.
void AppNetContainer::SetSrvConType(AppNetConst::eSrvConType kind) {
    if (kind == m_srv_con_type) return;
    const std::string_view key = GetServerListKey(kind);
    const std::string text = key.empty() ? std::string() : AppConstantContainer::GetInstance().GetConstStringValue(key);
    if (const std::optional<Json> json = text.empty() ? std::nullopt : Json::Parse(text); json && json->IsArray()) {
        std::vector<AppNetAddrInfo> list;
        for (const Json& element : json->Items()) {
            AppNetAddrInfo info;
            info.DeserializeFrom(element, AppDataConst::eMustExists::False);
            // An entry needs both an address and a positive port; the others are dropped one by
            // one without spoiling the rest of the list.
            if (!info.m_addr.empty() && info.m_port > 0) list.push_back(std::move(info));
        }
        if (!list.empty()) m_client_connection->ReplaceAddrInfoList(std::move(list));
    }
    m_srv_con_type = kind;
}

// Picks a server at random, weighted by its free places. With 3, 0 and 5 places free the total is
// 8; a pick of 4 is not below the first sum of 3, the full server is skipped, and 4 is below 8, so
// the third server is returned. An empty list gives id 1.
int AppNetContainer::SelectConnectSrvId(AppClientConnection& connection) {
    const std::vector<AppNetAddrInfo>& list = connection.GetAddrInfoList();
    if (list.empty()) return 1;
    const auto free = [](const AppNetAddrInfo& info) { return AppNetConst::MEMBER_NUM_PER_SERVER - info.m_con_cnt; };
    int64_t total = 0;
    // A server over its limit counts as 0, since a negative share would eat into the weight of the
    // others.
    for (const AppNetAddrInfo& info : list) total += std::max(free(info), 0);
    // Dropping one bit keeps the number non-negative after the cast to a signed type, which the
    // remainders below rely on.
    const auto r = static_cast<int64_t>(m_rand_gen() >> 1);
    // When no server has a free place, one is drawn from the whole list with no regard to load.
    if (total < 1) return list[static_cast<size_t>(r % std::ssize(list))].m_srv_id;

    const int64_t pick = r % total;
    int64_t sum = 0;
    for (const AppNetAddrInfo& info : list) {
        if (free(info) <= 0) continue;
        sum += free(info);
        if (pick < sum) return info.m_srv_id;
    }
    // The shares added in the loop make up exactly total, and pick is below total, so the loop has
    // returned before this point; the line only gives every path a value.
    return list.front().m_srv_id;
}

// A heartbeat takes the same way as the player's own frame data, only with null in place of the
// data.
void AppNetContainer::SendHeartBeat() {
    m_member_self->RegistSelfFrameData(nullptr);
}

// Judges the line, then lets that verdict drive the antenna, the heartbeat wait, the first
// measurement and the condition, in this order. It subtracts the frame's delta time from its
// waits, so it has to run once per frame.
void AppNetContainer::Update_HeartBeat() {
    using AppNetConst::eComCondition;
    const int64_t now = Clock::GetUtcNow().Ticks();
    const AppClientConnection& connection = *m_client_connection;
    const float rtt = connection.GetRoundTripTime();
    const float delta = Clock::GetDeltaTime();

    const bool bad_round_trip = rtt >= AppNetConst::ADMIT_ROUNDTRIP_SEC;
    bool low_ratio = false;
    bool trouble = bad_round_trip;
    FrameCntInfo& counts = m_frame_cnt_info;
    if (counts.send_num >= 1) {
        const float ratio = counts.receive_num / counts.send_num;
        // The limit depends on the condition that the previous frame left: one ratio decides when
        // a Normal line gets into trouble, the other whether a line already in trouble stays
        // there.
        const float limit = m_com_condition == eComCondition::Normal ? AppNetConst::TO_EMERGENCY_RATIO
                                                                     : AppNetConst::TIMEOUT_REFER_RATIO;
        if (ratio <= limit) {
            // The count is refilled on every low ratio. While it is at least 1 the line still
            // counts as troubled, so one good reading does not flip the condition back.
            counts.emergency_chatter_cnt = AppNetConst::EMERGENCY_CHATTER_MAX;
            low_ratio = true;
            trouble = true;
        } else if (counts.emergency_chatter_cnt >= 1) {
            trouble = true;
        }
        // A round trip of 0 would divide by zero below, so the antenna then keeps its last value.
        if (rtt > 0) {
            float antenna = 0;
            if (m_emergency_sustainsec < AppNetConst::TIMEOUT_REFER_SEC) {
                // Shorter round trips give more bars: 0.08 s or less gives the full 3, 0.12 s
                // gives 2 and 0.48 s gives 0.5. In trouble the value shrinks with the time already
                // spent there, so halfway to TIMEOUT_REFER_SEC it is halved.
                antenna = std::clamp(0.24f / rtt, 0.0f, 3.0f);
                if (trouble) antenna *= 1 - m_emergency_sustainsec / AppNetConst::TIMEOUT_REFER_SEC;
            }
            counts.antenna = antenna;
        }
    }
    m_member_self->GetMemberObjData().SetAntenna(counts.antenna);

    if (m_heartbeat_waitsec > 0) {
        // A long wait that was set in better times is cut short, so that a troubled line is probed
        // sooner.
        if (trouble && m_heartbeat_waitsec > AppNetConst::HEART_BEAT_INTERVAL_SEC) {
            m_heartbeat_waitsec = AppNetConst::HEART_BEAT_INTERVAL_SEC;
        } else {
            m_heartbeat_waitsec -= delta;
        }
    }

    if (m_initest_cnt >= 1) {
        // The first frames only count down; after them, each frame sends a heartbeat, and only
        // untroubled ones count. Starting from 5 and 3, two frames pass idle, then three good
        // frames are needed to bring both counters to 0.
        if (m_initest_cnt > m_initest_heart_beat_cnt) {
            --m_initest_cnt;
        } else {
            SendHeartBeat();
            if (!trouble) {
                --m_initest_cnt;
                --m_initest_heart_beat_cnt;
            }
        }
        if (m_initest_cnt <= 0) {
            if (AppClientInteractionProcessor* tcp = GetTcp()) {
                tcp->Send_UPLOADSETTING();
                // Only a status of None is raised, so a connection that has already failed or
                // closed is not marked as enabled.
                if (m_net_status == AppNetConst::eStatus::None) m_net_status = AppNetConst::eStatus::ConnectionEnabled;
            }
        }
    }

    const float since_echo = static_cast<float>(now - connection.GetReceivedTimeSelf());
    const bool no_server_time = !connection.GetValidServerTimespec();
    switch (m_com_condition) {
        case eComCondition::Normal:
            // The first measurement sends heartbeats itself, so the regular ones wait until it is
            // over. They are also left out while echoes keep coming, unless the server time is
            // still missing.
            if (m_heartbeat_waitsec <= 0 && m_initest_cnt <= 0 &&
                (since_echo >= 3 * TimeSpan::TICKS_PER_SECOND || no_server_time)) {
                m_heartbeat_waitsec = AppNetConst::HEART_BEAT_INTERVAL_SEC;
                SendHeartBeat();
            }
            if (trouble) {
                m_com_condition = eComCondition::PreEmergency;
            } else {
                // The time in trouble is scaled down rather than zeroed, so trouble that soon
                // returns goes on from what remains.
                m_emergency_sustainsec *= AppNetConst::EMERGENCY_SUSTAINSEC_REDUCTION;
            }
            break;
        case eComCondition::PreEmergency:
        case eComCondition::Emergency:
            if (m_heartbeat_waitsec <= 0 && m_initest_cnt <= 0 &&
                (since_echo >= TimeSpan::TICKS_PER_SECOND / 2.0f || no_server_time)) {
                m_heartbeat_waitsec = AppNetConst::HEART_BEAT_INTERVAL_EMERGENCY_SEC;
                SendHeartBeat();
            }
            if (!trouble) {
                // Recovery takes one step per frame, Emergency to PreEmergency to Normal, and the
                // time in trouble starts to shrink only in Normal.
                m_com_condition =
                    m_com_condition == eComCondition::Emergency ? eComCondition::PreEmergency : eComCondition::Normal;
                break;
            }
            m_emergency_sustainsec += delta;
            // While the first measurement runs, that much trouble ends the attempt in either condition: a line whose
            // echo ratio lies between the two limits turns Normal for a frame after each ten in trouble, never falls
            // to Emergency, and would count one frame of its measurement in eleven until the rooms drop it for the
            // settings that it never sent.
            if (m_emergency_sustainsec >= AppNetConst::TIMEOUT_REFER_SEC &&
                (m_com_condition == eComCondition::Emergency || m_initest_cnt >= 1)) {
                m_com_condition = eComCondition::ToDisconnect;
                LogConnectionEnd(Format("its line stayed in trouble for {0} s (round trip {1:F2} s)",
                                        AppNetConst::TIMEOUT_REFER_SEC, rtt));
                // With -1 here, a measurement still running takes the count-down branch and sends
                // no further heartbeats.
                m_initest_heart_beat_cnt = -1;
                DisactivateNet();
            } else if (m_com_condition == eComCondition::PreEmergency && m_emergency_sustainsec >= 5.0f &&
                       (low_ratio || bad_round_trip)) {
                m_com_condition = eComCondition::Emergency;
            }
            break;
        default: break;
    }
}
