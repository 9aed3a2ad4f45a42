/*
 * Runs the client's realtime connection from start to end. Each Update handles a pending reconnect
 * and the heart beats, lets the connection parse what arrived, delivers the queued events and
 * finally looks for requests that waited too long. Events that answer a request go to the
 * callbacks in m_inner_req_list, while the others go to the registered m_evt handlers. ActivateNet
 * and DisactivateNet open and close the connection, and m_reconnect_trigger decides how much state
 * survives between them. Server time is estimated from a snapshot and the ticks since.
 */
#include "net/realtime/AppNetContainer.h"

#include "app/AppApplicationManager.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Singleton.h"
#include "engine/Clock.h"
#include "net/realtime/AppClientInteractionProcessor.h"

AppNetContainer& AppNetContainer::GetInstance() {
    return Singleton<AppNetContainer>::Get();
}

// Connection, own member and room exist from here on, and Release empties them without resetting
// the pointers, so the methods below use them without a null check.
AppNetContainer::AppNetContainer()
    : m_client_connection(std::make_unique<AppClientConnection>()),
      m_member_self(std::make_shared<AppNetMember>()),
      m_cur_room(std::make_shared<AppNetRoom>()),
      m_rand_gen(static_cast<std::mt19937::result_type>(Clock::GetUtcNow().Ticks())) {
    m_frame_cnt_info.Clear(true);
}

void AppNetContainer::Release() {
    m_client_connection->Release();
    m_member_self->Release();
    m_cur_room->Release();
    m_param_room_setting.Release();
    m_param_room_search_for_auto.Release();
    m_evt_room_member_join.clear();
    m_evt_room_member_left.clear();
    m_evt_room_data_received.clear();
    m_evt_member_data_received.clear();
    m_evt_member_obj_data_received.clear();
    m_evt_key_value_received.clear();
    m_evt_search_room_received.clear();
    m_evt_kick_room_member_received.clear();
    m_evt_room_common_notify.clear();
    m_evt_ul_param_room_setting_received.clear();
    m_evt_req_friend_received.clear();
    m_inner_req_list.clear();
    m_inner_evt_list.clear();
}

// With all_elem false the antenna survives. ActivateNet uses that, so the last level stays through
// a restart.
void AppNetContainer::FrameCntInfo::Clear(bool all_elem) {
    send_num = 0;
    receive_num = 0;
    emergency_chatter_cnt = 0;
    if (all_elem) antenna = 0;
}

void AppNetContainer::FrameCntInfo::CountSent() {
    send_num += 1;
    if (send_num > AppNetConst::FRAME_CNT_HAT) {
        // Keeps a moving ratio without a history. With 10 sent and 8 received, the next beat makes
        // 11 sent, so received becomes 8 * 10 / 11, about 7.3, and sent returns to 10. The scaling
        // must come before send_num is reset, or the factor would be 1.
        receive_num *= AppNetConst::FRAME_CNT_HAT / send_num;
        send_num = AppNetConst::FRAME_CNT_HAT;
    }
    if (emergency_chatter_cnt >= 1) --emergency_chatter_cnt;
}

void AppNetContainer::Update() {
    AppClientConnection& connection = *m_client_connection;
    if (IsConnectionEnabled()) {
        Update_CheckReconnect();
        if (connection.IsUdpClientReady()) Update_HeartBeat();
        // Stops counting once it has dropped below 0, so the value does not run further down.
        if (m_p2p_framedata_waitsec >= 0) m_p2p_framedata_waitsec = m_p2p_framedata_waitsec - Clock::GetDeltaTime();
        AppNetConnectAnalogy* analogy = connection.GetNetConnectAnalogy();
        if (analogy && analogy->GetIsP2PAnalogyUDPSending() != 0) analogy->UpdateP2PAnalogySendUDP();
    } else if (m_initest_cnt >= 1 && connection.IsUdpClientReady()) {
        // Before the connection is enabled, heart beats run only while the line is being measured.
        Update_HeartBeat();
    }

    // Runs in every state, since the greeting and the measuring happen before the connection is
    // enabled.
    connection.ParseReceiveData();

    // Taken one at a time, since a handler may queue more, or disconnect.
    while (!m_inner_evt_list.empty()) {
        // Moved out and erased before delivery, so a handler that changes the queue cannot
        // invalidate the event it is handling.
        const InnerEventBase event = std::move(m_inner_evt_list.front());
        m_inner_evt_list.erase(m_inner_evt_list.begin());
        DeliverEvent(event);
    }

    // Comes last, so an answer delivered in this frame has already taken its request off the list.
    CheckRequestTimeOut();
}

// Answers to the client's own requests go to DeliverResult and everything else to DeliverReceived,
// except ApplyId, which has no delivery here.
void AppNetContainer::DeliverEvent(const InnerEventBase& event) {
    using enum eInnerEventType;
    switch (event.evt_type) {
        case ChangeRoomResult:
        case SetRoomJoinOkResult:
        case SyncStateResult:
        case RoomDataResult:
        case MemberDataResult:
        case MemberObjDataResult:
        case KeyValueResult:
        case PerfTestResult:
        case SearchRoomResult:
        case KickRoomMemberResult:
        case UlParamRoomSettingResult:
        case ReqFriendResult: DeliverResult(event); break;
        case ApplyId: break;
        default: DeliverReceived(event); break;
    }
}

namespace {

/// Calls the handlers of a list, the last registered first, counted once before the calls.
template <class Callback, class Argument>
void CallHandlers(const std::vector<Callback>& list, const Argument& argument) {
    // With three handlers the order is 2, 1, 0. One added during the calls waits for the next
    // event, and if handler 2 empties the list, the size check skips 1 and 0.
    const size_t count = list.size();
    for (size_t i = count; i-- > 0;) {
        if (i < list.size()) {
            // Called through a copy, so a handler that removes itself from the list is not
            // destroyed while it runs.
            const Callback handler = list[i];
            handler(argument);
        }
    }
}

} // namespace

// The event type fixes the types held in both std::any values. Whoever queues a request or an
// event must store exactly those, as std::any_cast throws std::bad_any_cast on any other.
void AppNetContainer::DeliverResult(const InnerEventBase& event) {
    // One answer for every caller that waits for it, the newest first. They are taken out before any is called: a
    // callback that asks again waits for the next answer, instead of being handed this one for ever.
    std::vector<InnerReqBase> waiting;
    while (std::optional<InnerReqBase> request = PopInnerReqBase(event.evt_type))
        waiting.push_back(std::move(*request));
    for (InnerReqBase& each : waiting) {
        InnerReqBase* const request = &each;
        switch (event.evt_type) {
            case eInnerEventType::PerfTestResult:
                std::any_cast<PerfTestResult>(request->deliver_data)(
                    std::any_cast<AppNetResultPerfTest>(event.deliver_data));
                break;
            case eInnerEventType::SearchRoomResult:
                std::any_cast<SearchRoomResult>(request->deliver_data)(
                    *std::any_cast<std::shared_ptr<AppNetReceivedSearchRoom>>(event.deliver_data));
                break;
            case eInnerEventType::KickRoomMemberResult:
                std::any_cast<KickRoomMemberResult>(request->deliver_data)(
                    std::any_cast<AppNetReceivedKickRoomMember>(event.deliver_data));
                break;
            default:
                // The remaining results carry a plain int and share one callback type.
                std::any_cast<ResultCallback>(request->deliver_data)(std::any_cast<int>(event.deliver_data));
                break;
        }
    }
}

void AppNetContainer::DeliverReceived(const InnerEventBase& event) {
    using enum eInnerEventType;
    const std::any& payload = event.deliver_data;
    switch (event.evt_type) {
        case JoinedMember:
        case LeftMember:
        case MemberDataReceived:
        case MemberObjDataReceived: {
            const MemberPtr member = std::any_cast<MemberPtr>(payload);
            if (event.evt_type == JoinedMember) CallHandlers(m_evt_room_member_join, member);
            if (event.evt_type == LeftMember) CallHandlers(m_evt_room_member_left, member);
            if (event.evt_type == MemberDataReceived) CallHandlers(m_evt_member_data_received, member);
            if (event.evt_type == MemberObjDataReceived) CallHandlers(m_evt_member_obj_data_received, member);
            // Released once all handlers have run, so a handler that needs the member's data later
            // must take its own copy. The room below follows the same rule.
            member->Release();
            break;
        }
        case RoomDataReceived: {
            const RoomPtr room = std::any_cast<RoomPtr>(payload);
            CallHandlers(m_evt_room_data_received, room);
            room->Release();
            break;
        }
        case KeyValueReceived:
            // Cast to a reference, so the payload is not copied out of the event.
            CallHandlers(m_evt_key_value_received, std::any_cast<const AppNetReceivedKeyValue&>(payload));
            break;
        case SearchRoomReceived:
            CallHandlers(m_evt_search_room_received,
                         *std::any_cast<std::shared_ptr<AppNetReceivedSearchRoom>>(payload));
            break;
        case KickRoomMemberReceived:
            CallHandlers(m_evt_kick_room_member_received, std::any_cast<const AppNetReceivedKickRoomMember&>(payload));
            break;
        case CommonNotify:
            CallHandlers(m_evt_room_common_notify, std::any_cast<AppNetConst::eCommonNotifyType>(payload));
            break;
        case UlParamRoomSettingReceived:
            CallHandlers(m_evt_ul_param_room_setting_received, std::any_cast<const AppParamRoomSetting&>(payload));
            break;
        case ReqFriendReceived:
            CallHandlers(m_evt_req_friend_received, *std::any_cast<std::shared_ptr<AppNetReceivedReqFriend>>(payload));
            break;
        default: break;
    }
}

// Ends the connection when a request has waited 30 s or more. send_time has to come from the same
// presumed server clock, offset included, for the difference to mean anything.
void AppNetContainer::CheckRequestTimeOut() {
    if (m_inner_req_list.empty()) return;
    const DateTime now = GetPresumedServerTime(true);
    for (const InnerReqBase& request : m_inner_req_list) {
        // The server's greeting is waited for as any other answer.
        constexpr float limit = AppNetConst::TIMEOUT_CMD_SEC;
        if (now - request.send_time < TimeSpan::FromSeconds(limit)) continue;
        // A connection that has already failed or ended is left as it is.
        if (m_net_status == AppNetConst::eStatus::None || IsConnectionEnabled()) {
            const bool is_greeting = request.evt_type == eInnerEventType::ApplyId;
            LogConnectionEnd(is_greeting ? Format("it was not greeted within {0} s", limit)
                                         : Format("a request had no answer within {0} s", limit));
            // Set after logging, because DescribeConnectStage reads this count: at -1 it would
            // report 60 of 60 beats.
            m_initest_heart_beat_cnt = -1;
            DisactivateNet();
        }
        // The loop must not go on: DisactivateNet may have cleared m_inner_req_list, which leaves
        // the iterator and request dangling.
        return;
    }
}

// Logs just the first reason for an end. Later calls are silent until ActivateNet resets the flag.
void AppNetContainer::LogConnectionEnd(std::string_view why) {
    if (std::exchange(m_is_end_logged, true)) return;
    Log::Error(Format("The connection to the realtime server at {0} ended {1}: {2}",
                      m_client_connection->DescribeServer(), DescribeConnectStage(), why));
}

// The tests follow the course of a connection, so the first that applies names the stage reached:
// greeting, measuring, joining, in a room.
std::string AppNetContainer::DescribeConnectStage() const {
    if (m_client_connection->GetClientId() == 0) return "before its greeting";
    if (m_initest_cnt > 0) {
        // The member counts down, so 45 left reads as 15 of 60. The max keeps a negative count
        // from giving more than 60.
        const int counted = AppNetConst::INITEST_HEART_BEAT_SEND_NUM - std::max(0, m_initest_heart_beat_cnt.load());
        return Format("while it measured the line ({0} of {1} heart beats counted, {2:F1} of the last {3:F0} echoed)",
                      counted, AppNetConst::INITEST_HEART_BEAT_SEND_NUM, m_frame_cnt_info.receive_num,
                      m_frame_cnt_info.send_num);
    }
    if (!m_member_self->GetConnectionEnabled()) return "before it had its place in a room";
    return Format("in room {0}", m_cur_room->GetInputRoomId());
}

void AppNetContainer::Update_CheckReconnect() {
    const int trigger = m_reconnect_trigger;
    if (trigger <= 0) return;
    // A trigger of 1 returns as a player, a higher one as audience.
    DisactivateNet();
    ActivateNet(trigger == 1 ? AppNetConst::eActivateMode::ReconnectTargetSrvRoom
                             : AppNetConst::eActivateMode::ReconnectTargetSrvRoomAsAudience);
    // Reset last: while it is above 0, ToDissconnect keeps the own member, the waiting requests
    // and the status, and DisactivateNet keeps the suspend flag.
    m_reconnect_trigger = 0;
}

// The first three modes start afresh, wiping member, room data and status, and do nothing if
// already connected. The reconnect modes drop the other members but keep the own one and the room
// data. Counters and timers restart either way.
void AppNetContainer::ActivateNet(AppNetConst::eActivateMode mode) {
    using AppNetConst::eActivateMode;
    using AppNetConst::eMatchingAtConnectMode;
    AppClientConnection& connection = *m_client_connection;
    const bool known = mode >= eActivateMode::Auto && mode < eActivateMode::Max;
    const bool fresh =
        mode == eActivateMode::Auto || mode == eActivateMode::ForHost || mode == eActivateMode::ForClient;
    if (known) {
        if (fresh && IsConnectionEnabled()) return;
        struct Setting {
            eMatchingAtConnectMode matching;
            int join_ok;
        };
        constexpr Setting SETTINGS[] = {{eMatchingAtConnectMode::AutoMatching, 1},
                                        {eMatchingAtConnectMode::None, 1},
                                        {eMatchingAtConnectMode::None, 0},
                                        {eMatchingAtConnectMode::TargetMatching, 0},
                                        {eMatchingAtConnectMode::TargetMatchingAsAudience, 0}};
        // Reached only for known modes, which keeps the index inside the table: ForHost, value 1,
        // takes the second row.
        const Setting& setting = SETTINGS[static_cast<int>(mode)];
        connection.SetMatchingAtConnectMode(setting.matching);
        connection.SetRoomJoinOk(setting.join_ok);
        if (fresh) {
            m_net_status = AppNetConst::eStatus::None;
            m_kick_status = AppNetConst::eKickStatus::None;
            m_avoid_disconnect_at_suspend_mode = false;
            m_member_self->Clear();
            m_cur_room->ClearMemberList(nullptr);
            // The last room's data stays behind otherwise, and its battle flag would start a battle in the new room
            // that nobody began.
            m_cur_room->GetRoomData().Clear();
            connection.SetCurSrvId(SelectConnectSrvId(connection));
        } else {
            m_cur_room->ClearMemberList(m_member_self.get());
        }
    }

    m_is_end_logged = false;
    m_initest_cnt = 0;
    m_heartbeat_waitsec = 0;
    m_frame_cnt_info.Clear(false);
    m_emergency_sustainsec = 0;
    m_com_condition = AppNetConst::eComCondition::Normal;
    m_p2p_framedata_waitsec = 0;

    if (connection.Start() == 0) AddHandleApplyIdResult();
}

// Marks members and status as disconnected without touching the connection itself. During a
// reconnect the own member is spared, and requests and status stay.
void AppNetContainer::ToDissconnect() {
    const bool reconnecting = m_reconnect_trigger > 0;
    m_cur_room->MembersConnectionToDisabled(reconnecting ? m_member_self.get() : nullptr);
    if (reconnecting) return;
    m_inner_req_list.clear();
    // ConnectionFailed is not overwritten, so the cause of the end remains readable.
    if (m_net_status == AppNetConst::eStatus::None || IsConnectionEnabled())
        m_net_status = AppNetConst::eStatus::ConnectionDisconnected;
}

void AppNetContainer::DisactivateNet() {
    ToDissconnect();
    if (m_reconnect_trigger < 1) m_avoid_disconnect_at_suspend_mode = false;
    m_client_connection->Stop();
}

// Unlike DisactivateNet, this leaves m_avoid_disconnect_at_suspend_mode as it was.
void AppNetContainer::DisactivateNetAtSuspend() {
    ToDissconnect();
    m_client_connection->Stop();
}

void AppNetContainer::SetSnapshotServerTime(int64_t ticks) {
    m_snapshot_server_time = ticks;
    // Both stamps must belong to the same moment, since any gap between them shifts every later
    // estimate.
    SetSnapshotClientTime();
}

void AppNetContainer::SetSnapshotClientTime() {
    m_snapshot_client_time = AppApplicationManager::GetSinceStartUpTimeTicks();
}

// Adds the client ticks passed since the snapshot: server 1000 stamped at client 200 gives 1060 at
// client 260, plus UTC_OFFSET when local time is asked for.
int64_t AppNetContainer::GetPresumedServerTickTime(bool is_local_time) const {
    const int64_t since = AppApplicationManager::GetSinceStartUpTimeTicks() - m_snapshot_client_time;
    return m_snapshot_server_time + since + (is_local_time ? UTC_OFFSET : 0);
}
