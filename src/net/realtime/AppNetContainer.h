/*
 * Joins a realtime connection to game callbacks through two queues. A request puts its callback,
 * its kind and a send time on the pending list; what the server says goes on the event list as a
 * kind plus a std::any payload. Both lists use the same enum, so an answer can be matched to the
 * request of its kind. Pushed events have no pending request and go to handler lists, which keep a
 * handler until it is removed. The send times come from the presumed server clock, and the status
 * flags beside the queues are atomics.
 */
#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Delegate.h"
#include "base/Shared.h"
#include "net/realtime/AppClientConnection.h"
#include "net/realtime/AppNetConst.h"
#include "net/realtime/AppNetMember.h"
#include "net/realtime/AppNetParams.h"
#include "net/realtime/AppNetRoom.h"
#include "schema/AppDataConst.h"

/// The realtime singleton: the connection, the own member, the current room and its settings, the server's
/// clock, the link quality, and the requests and events between the server's words and the rest of the game.
class AppNetContainer : public Shared {
public:
    static constexpr int64_t UTC_OFFSET = AppNetConst::UTC_OFFSET;

    // Tags entries of both the request list and the event list. A Result kind is used on both
    // sides, first with the callback and later with the answer; a Received kind, like
    // JoinedMember, LeftMember and CommonNotify, is only ever queued as an event here. Counting
    // starts at 1, so a zeroed value names no kind.
    enum class eInnerEventType {
        ApplyId = 1,
        JoinedMember,
        LeftMember,
        ChangeRoomResult,
        SetRoomJoinOkResult,
        SyncStateResult,
        RoomDataResult,
        RoomDataReceived,
        MemberDataResult,
        MemberDataReceived,
        MemberObjDataResult,
        MemberObjDataReceived,
        KeyValueResult,
        KeyValueReceived,
        PerfTestResult,
        SearchRoomResult,
        SearchRoomReceived,
        KickRoomMemberResult,
        KickRoomMemberReceived,
        CommonNotify,
        UlParamRoomSettingResult,
        UlParamRoomSettingReceived,
        ReqFriendResult,
        ReqFriendReceived,
    };

    using ResultCallback = Delegate<void(int)>;
    using ChangeRoomResult = ResultCallback;
    using SetRoomJoinOkResult = ResultCallback;
    using SyncStateResult = ResultCallback;
    using RoomDataResult = ResultCallback;
    using MemberDataResult = ResultCallback;
    using MemberObjDataResult = ResultCallback;
    using KeyValueResult = ResultCallback;
    using UlParamRoomSettingResult = ResultCallback;
    using ReqFriendResult = ResultCallback;
    using PerfTestResult = Delegate<void(const AppNetResultPerfTest&)>;
    using SearchRoomResult = Delegate<void(const AppNetReceivedSearchRoom&)>;
    using KickRoomMemberResult = Delegate<void(const AppNetReceivedKickRoomMember&)>;

    using RoomMemberJoin = Delegate<void(const MemberPtr&)>;
    using RoomMemberLeft = Delegate<void(const MemberPtr&)>;
    using RoomDataReceived = Delegate<void(const RoomPtr&)>;
    using MemberDataReceived = Delegate<void(const MemberPtr&)>;
    using MemberObjDataReceived = Delegate<void(const MemberPtr&)>;
    using KeyValueReceived = Delegate<void(const AppNetReceivedKeyValue&)>;
    using SearchRoomReceived = Delegate<void(const AppNetReceivedSearchRoom&)>;
    using KickRoomMemberReceived = Delegate<void(const AppNetReceivedKickRoomMember&)>;
    using CommonNotify = Delegate<void(AppNetConst::eCommonNotifyType)>;
    using UlParamRoomSettingReceived = Delegate<void(const AppParamRoomSetting&)>;
    using ReqFriendReceived = Delegate<void(const AppNetReceivedReqFriend&)>;

    /// Sent and echoed frames of the recent window, and the link quality that they give.
    struct FrameCntInfo {
        // Counted in whole steps but kept as a float, so that dividing one count by the other
        // keeps its fraction: 3 received of 4 sent gives 0.75, where integers would give 0.
        float send_num = 0;
        float receive_num = 0;
        int emergency_chatter_cnt = 0;
        float antenna = 0;

        void Clear(bool all_elem);
        void CountSent();
        void CountReceived() { receive_num += 1; }
    };

    // One message waiting for delivery. The kind decides which type sits in the payload, and
    // std::any_cast needs that exact type: an int for the plain results, a MemberPtr or RoomPtr
    // for held objects, a shared_ptr for the search and friend records, the record itself for the
    // others. Changing what an AddInnerEvt method stores means changing the cast that reads it.
    struct InnerEventBase {
        eInnerEventType evt_type;
        std::any deliver_data;
    };
    // One request waiting for its answer. Here the payload is the callback to run, not data; an
    // ApplyId entry leaves it empty and is known by its kind alone.
    struct InnerReqBase {
        eInnerEventType evt_type;
        std::any deliver_data;
        // Taken from GetRequestTime, so an age is only meaningful against that same presumed
        // server time in local form, not against the device's own clock.
        DateTime send_time;
    };

    static AppNetContainer& GetInstance();

    AppNetContainer();
    void Release();

    void Update();
    void ActivateNet(AppNetConst::eActivateMode mode = AppNetConst::eActivateMode::Auto);
    void DisactivateNet();
    void DisactivateNetAtSuspend();
    void ToDissconnect();
    /// Says on the log why the connection to the rooms ended or never came about, with how far it had got: the player
    /// is told only that the connection was lost. Once for each attempt, its first cause.
    void LogConnectionEnd(std::string_view why);
    /// How far the connection has got, from the greeting through the first measurement of the line to a room.
    std::string DescribeConnectStage() const;

    AppNetConst::eStatus GetNetStatus() const { return m_net_status; }
    void SetNetStatus(AppNetConst::eStatus status) { m_net_status = status; }
    AppNetConst::eKickStatus GetKickStatus() const { return m_kick_status; }
    void SetKickStatus(AppNetConst::eKickStatus status) { m_kick_status = status; }
    bool GetAvoidDisconnectAtSuspendMode() const { return m_avoid_disconnect_at_suspend_mode; }
    void SetAvoidDisconnectAtSuspendMode(bool avoid) { m_avoid_disconnect_at_suspend_mode = avoid; }
    int GetReconnectTrigger() const { return m_reconnect_trigger; }
    void SetReconnectTrigger(int trigger) { m_reconnect_trigger = trigger; }

    // Dereferences the owning pointer without a check, so the connection must exist by then. The
    // reference lasts only as long as that connection object; fetch it again instead of storing
    // it.
    AppClientConnection& GetClientConnection() { return *m_client_connection; }
    // Hands out the container's own handle by reference, so a kept reference follows whatever
    // member is put there later. Copy the handle to stay with the present one.
    const MemberPtr& GetMemberSelf() const { return m_member_self; }
    const RoomPtr& GetCurRoom() const { return m_cur_room; }
    // A writable reference: changes made through it alter the container's settings at once, with
    // no setter or notification in between.
    AppParamRoomSetting& GetParamRoomSetting() { return m_param_room_setting; }
    AppParamRoomSearch& GetParamRoomSearchForAuto() { return m_param_room_search_for_auto; }

    // The list of servers.
    AppNetConst::eSrvConType GetSrvConType() const { return m_srv_con_type; }
    void SetSrvConType(AppNetConst::eSrvConType kind);
    int SelectConnectSrvId(AppClientConnection& connection);

    // The link quality.
    void Update_CheckReconnect();
    void Update_HeartBeat();
    // Writable, so that whoever sends or receives a frame can count it in place.
    FrameCntInfo& GetFrameCntInfo() { return m_frame_cnt_info; }
    AppNetConst::eComCondition GetComCondition() const { return m_com_condition; }
    int GetInitestCnt() const { return m_initest_cnt; }
    void SetInitestCnt(int count) { m_initest_cnt = count; }
    int GetInitestHeartBeatCnt() const { return m_initest_heart_beat_cnt; }
    void SetInitestHeartBeatCnt(int count) { m_initest_heart_beat_cnt = count; }
    float GetP2PFramedataWaitsec() const { return m_p2p_framedata_waitsec; }
    void SetP2PFramedataWaitsec(float seconds) { m_p2p_framedata_waitsec = seconds; }
    float GetEmergencySustainsec() const { return m_emergency_sustainsec; }

    // The server's clock.
    void SetSnapshotServerTime(int64_t ticks);
    void SetSnapshotClientTime();
    int64_t GetSnapshotServerTime() const { return m_snapshot_server_time; }
    int64_t GetPresumedServerTickTime(bool is_local_time) const;
    // Wraps the tick count in a DateTime and passes the flag on unchanged, so both forms give the
    // same moment for the same flag.
    DateTime GetPresumedServerTime(bool is_local_time) const {
        return DateTime(GetPresumedServerTickTime(is_local_time));
    }

    // What every reply of the game server carries.
    void SetMaintMsg(std::string message) { m_maint_msg = std::move(message); }
    const std::string& GetMaintMsg() const { return m_maint_msg; }
    void SetPurchaseApiStatus(AppDataConst::ePurchaseApiStatus status) { m_purchase_api_status = status; }
    AppDataConst::ePurchaseApiStatus GetPurchaseApiStatus() const { return m_purchase_api_status; }
    void SetPurchaseApiMsg(std::string message) { m_purchase_api_msg = std::move(message); }
    const std::string& GetPurchaseApiMsg() const { return m_purchase_api_msg; }
    void SetAppUrl(std::string url) { m_app_url = std::move(url); }
    const std::string& GetAppUrl() const { return m_app_url; }

    // Requests of the rooms. A callback that is unset registers nothing, and its answer is dropped.
    void ChangeRoom(int input_room_id, ChangeRoomResult cb);
    void ChangeRoomAsAudience(int input_room_id, ChangeRoomResult cb);
    void ChangeRoomAuto(const AppParamRoomSearch* param_room_search, ChangeRoomResult cb);
    void SetRoomJoinOk(int room_join_ok, SetRoomJoinOkResult cb);
    // Asks the connection each time, since the container keeps no copy of this value; it therefore
    // needs an existing connection.
    int GetRoomJoinOk() const { return m_client_connection->GetRoomJoinOk(); }
    void SyncState(int sync_state, SyncStateResult cb);
    void SendKeyValue(int target_slot_in_room, const std::string& key, ByteView value, KeyValueResult cb);
    void PerfTest(int send_data_size, int recv_data_size, PerfTestResult cb);
    void SearchRoom(const AppParamRoomSearch* param_room_search, SearchRoomResult cb);
    void KickRoomMember(int target_client_id, KickRoomMemberResult cb);
    void ReqFriend(int64_t follow_user_id, ReqFriendResult cb);
    // The setting is passed as a writable reference, unlike the const pointers of the searches, so
    // a caller should not count on its object being left untouched.
    void UlParamRoomSetting(AppParamRoomSetting& ul_param_room_setting, UlParamRoomSettingResult cb);

    // Registers the callback without sending anything. Each call adds a separate entry, even for a
    // callback already waiting, because two requests of one kind may be open and each is owed its
    // own answer.
    void AddHandleChangeRoomResult(ChangeRoomResult cb) { AddRequest(eInnerEventType::ChangeRoomResult, cb); }
    void AddHandleSetRoomJoinOkResult(SetRoomJoinOkResult cb) { AddRequest(eInnerEventType::SetRoomJoinOkResult, cb); }
    void AddHandleSyncStateResult(SyncStateResult cb) { AddRequest(eInnerEventType::SyncStateResult, cb); }
    void AddHandleRoomDataResult(RoomDataResult cb) { AddRequest(eInnerEventType::RoomDataResult, cb); }
    void AddHandleMemberDataResult(MemberDataResult cb) { AddRequest(eInnerEventType::MemberDataResult, cb); }
    void AddHandleMemberObjDataResult(MemberObjDataResult cb) { AddRequest(eInnerEventType::MemberObjDataResult, cb); }
    void AddHandleKeyValueResult(KeyValueResult cb) { AddRequest(eInnerEventType::KeyValueResult, cb); }
    void AddHandlePerfTestResult(PerfTestResult cb) { AddRequest(eInnerEventType::PerfTestResult, cb); }
    void AddHandleSearchRoomResult(SearchRoomResult cb) { AddRequest(eInnerEventType::SearchRoomResult, cb); }
    void AddHandleKickRoomMemberResult(KickRoomMemberResult cb) {
        AddRequest(eInnerEventType::KickRoomMemberResult, cb);
    }
    void AddHandleUlParamRoomSettingResult(UlParamRoomSettingResult cb) {
        AddRequest(eInnerEventType::UlParamRoomSettingResult, cb);
    }
    void AddHandleReqFriendResult(ReqFriendResult cb) { AddRequest(eInnerEventType::ReqFriendResult, cb); }

    // These removals all search by callback, whatever kind their name mentions. The nine kinds
    // that answer with an int share one delegate type, so give each pending request its own
    // callback if a particular one must be withdrawn.
    void RemoveHandleForceChangeRoomResult(const ChangeRoomResult& cb) { RemoveInnerReqBase(cb); }
    void RemoveHandleForceSetRoomJoinOkResult(const SetRoomJoinOkResult& cb) { RemoveInnerReqBase(cb); }
    void RemoveHandleForceSyncStateResult(const SyncStateResult& cb) { RemoveInnerReqBase(cb); }
    void RemoveHandleForceRoomDataResult(const RoomDataResult& cb) { RemoveInnerReqBase(cb); }
    void RemoveHandleForceMemberDaraResult(const MemberDataResult& cb) { RemoveInnerReqBase(cb); }
    void RemoveHandleForceMemberObjDataResult(const MemberObjDataResult& cb) { RemoveInnerReqBase(cb); }
    void RemoveHandleForceKeyValueResult(const KeyValueResult& cb) { RemoveInnerReqBase(cb); }
    void RemoveHandleForcePerfTestResult(const PerfTestResult& cb) { RemoveInnerReqBase(cb); }
    void RemoveHandleForceSearchRoomResult(const SearchRoomResult& cb) { RemoveInnerReqBase(cb); }
    void RemoveHandleForceKickRoomMemberResult(const KickRoomMemberResult& cb) { RemoveInnerReqBase(cb); }
    void RemoveHandleForceUlParamRoomSettingResult(const UlParamRoomSettingResult& cb) { RemoveInnerReqBase(cb); }
    void RemoveHandleForceReqFriendResult(const ReqFriendResult& cb) { RemoveInnerReqBase(cb); }

    // Queued with an empty payload, as there is no callback to run. RemoveInnerReqBase can
    // therefore never match this entry, and it has to be taken off by its kind.
    void AddHandleApplyIdResult() { m_inner_req_list.push_back({eInnerEventType::ApplyId, {}, GetRequestTime()}); }
    // Drops the popped entry on purpose: with no callback in it, taking it off the list is all
    // that is wanted.
    void RemoveHandleApplyIdResult() { PopInnerReqBase(eInnerEventType::ApplyId); }
    std::optional<InnerReqBase> PopInnerReqBase(eInnerEventType type);
    // Takes a pending request off the list and hands it back, so its answer no longer finds this
    // entry. The caller may ignore the returned request or use its kind and send time.
    template <class Callback>
    std::optional<InnerReqBase> RemoveInnerReqBase(const Callback& callback);
    // The live list, not a copy. Adding or removing a request can invalidate iterators into it, so
    // don't do either while walking it.
    const std::vector<InnerReqBase>& GetInnerReqList() const { return m_inner_req_list; }

    // What the server pushes, to every handler of its list: the last registered hears first.
    void AddHandleRoomMemberJoin(RoomMemberJoin cb) { AddUnique(m_evt_room_member_join, cb); }
    void RemoveHandleRoomMemberJoin(const RoomMemberJoin& cb) { RemoveFirst(m_evt_room_member_join, cb); }
    void AddHandleRoomMemberLeft(RoomMemberLeft cb) { AddUnique(m_evt_room_member_left, cb); }
    void RemoveHandleRoomMemberLeft(const RoomMemberLeft& cb) { RemoveFirst(m_evt_room_member_left, cb); }
    void AddHandleRoomDataReceived(RoomDataReceived cb) { AddUnique(m_evt_room_data_received, cb); }
    void RemoveHandleRoomDataReceived(const RoomDataReceived& cb) { RemoveFirst(m_evt_room_data_received, cb); }
    void AddHandleMemberDataReceived(MemberDataReceived cb) { AddUnique(m_evt_member_data_received, cb); }
    void RemoveHandleMemberDataReceived(const MemberDataReceived& cb) { RemoveFirst(m_evt_member_data_received, cb); }
    void AddHandleMemberObjDataReceived(MemberObjDataReceived cb) { AddUnique(m_evt_member_obj_data_received, cb); }
    void RemoveHandleMemberObjDataReceived(const MemberObjDataReceived& cb) {
        RemoveFirst(m_evt_member_obj_data_received, cb);
    }
    void AddHandleKeyValueReceived(KeyValueReceived cb) { AddUnique(m_evt_key_value_received, cb); }
    void RemoveHandleKeyValueReceived(const KeyValueReceived& cb) { RemoveFirst(m_evt_key_value_received, cb); }
    void AddHandleSearchRoomReceived(SearchRoomReceived cb) { AddUnique(m_evt_search_room_received, cb); }
    void RemoveHandleSearchRoomReceived(const SearchRoomReceived& cb) { RemoveFirst(m_evt_search_room_received, cb); }
    void AddHandleKickRoomMemberReceived(KickRoomMemberReceived cb) { AddUnique(m_evt_kick_room_member_received, cb); }
    void RemoveHandleKickRoomMemberReceived(const KickRoomMemberReceived& cb) {
        RemoveFirst(m_evt_kick_room_member_received, cb);
    }
    void AddHandleCommonNotify(CommonNotify cb) { AddUnique(m_evt_room_common_notify, cb); }
    void RemoveHandleCommonNotify(const CommonNotify& cb) { RemoveFirst(m_evt_room_common_notify, cb); }
    void AddHandleUlParamRoomSettingReceived(UlParamRoomSettingReceived cb) {
        AddUnique(m_evt_ul_param_room_setting_received, cb);
    }
    void RemoveHandleUlParamRoomSettingReceived(const UlParamRoomSettingReceived& cb) {
        RemoveFirst(m_evt_ul_param_room_setting_received, cb);
    }
    void AddHandleReqFriendReceived(ReqFriendReceived cb) { AddUnique(m_evt_req_friend_received, cb); }
    void RemoveHandleReqFriendReceived(const ReqFriendReceived& cb) { RemoveFirst(m_evt_req_friend_received, cb); }

    // What the server's words turn into. A member or room is held for the event, and let go after it.
    void AddInnerEvtJoinedMember(const MemberPtr& member) { AddHeldEvent(eInnerEventType::JoinedMember, member); }
    void AddInnerEvtLeftMember(const MemberPtr& member) { AddHeldEvent(eInnerEventType::LeftMember, member); }
    void AddInnerEvtMemberDataReceived(const MemberPtr& member) {
        AddHeldEvent(eInnerEventType::MemberDataReceived, member);
    }
    void AddInnerEvtMemberObjDataReceived(const MemberPtr& member) {
        AddHeldEvent(eInnerEventType::MemberObjDataReceived, member);
    }
    void AddInnerEvtRoomDataReceived(const RoomPtr& room) {
        // Grabbed before queueing, so the room is already held while the event waits. Every queued
        // event takes its own hold, so each needs exactly one release after delivery. The handle
        // must not be null, as it is dereferenced here.
        room->Grab();
        AddEvent(eInnerEventType::RoomDataReceived, room);
    }
    void AddInnerEvtChangeRoomResult(int result) { AddEvent(eInnerEventType::ChangeRoomResult, result); }
    void AddInnerEvtSetRoomJoinOkResult(int result) { AddEvent(eInnerEventType::SetRoomJoinOkResult, result); }
    void AddInnerEvtSyncStateResult(int result) { AddEvent(eInnerEventType::SyncStateResult, result); }
    void AddInnerEvtRoomDataResult(int result) { AddEvent(eInnerEventType::RoomDataResult, result); }
    void AddInnerEvtMemberDataResult(int result) { AddEvent(eInnerEventType::MemberDataResult, result); }
    void AddInnerEvtMemberObjDataResult(int result) { AddEvent(eInnerEventType::MemberObjDataResult, result); }
    void AddInnerEvtKeyValueResult(int result) { AddEvent(eInnerEventType::KeyValueResult, result); }
    void AddInnerEvtKeyValueReceived(AppNetReceivedKeyValue record) {
        AddEvent(eInnerEventType::KeyValueReceived, std::move(record));
    }
    void AddInnerEvtPerfTestResult(AppNetResultPerfTest record) { AddEvent(eInnerEventType::PerfTestResult, record); }
    // The payload is the shared_ptr, while the callback takes the record by const reference.
    // Delivery has to cast to the shared_ptr and dereference it; casting straight to the record
    // would not match.
    void AddInnerEvtSearchRoomResult(std::shared_ptr<AppNetReceivedSearchRoom> record) {
        AddEvent(eInnerEventType::SearchRoomResult, std::move(record));
    }
    void AddInnerEvtSearchRoomReceived(std::shared_ptr<AppNetReceivedSearchRoom> record) {
        AddEvent(eInnerEventType::SearchRoomReceived, std::move(record));
    }
    // Stored as the record itself, not behind a pointer, so the cast differs from that of the
    // search records.
    void AddInnerEvtKickRoomMemberResult(AppNetReceivedKickRoomMember record) {
        AddEvent(eInnerEventType::KickRoomMemberResult, record);
    }
    void AddInnerEvtKickRoomMemberReceived(AppNetReceivedKickRoomMember record) {
        AddEvent(eInnerEventType::KickRoomMemberReceived, record);
    }
    void AddInnerEvtCommonNotify(AppNetConst::eCommonNotifyType type) { AddEvent(eInnerEventType::CommonNotify, type); }
    void AddInnerEvtUlParamRoomSettingResult(int result) {
        AddEvent(eInnerEventType::UlParamRoomSettingResult, result);
    }
    // The setting is copied into the event, so later changes to the source don't reach the
    // handlers; they get the values as they were when queued.
    void AddInnerEvtUlParamRoomSettingReceived(const AppParamRoomSetting& setting) {
        AddEvent(eInnerEventType::UlParamRoomSettingReceived, setting);
    }
    void AddInnerEvtReqFriendResult(int result) { AddEvent(eInnerEventType::ReqFriendResult, result); }
    // Shares ownership of the record, so it outlives the code that built it for as long as the
    // event is queued.
    void AddInnerEvtReqFriendReceived(std::shared_ptr<AppNetReceivedReqFriend> record) {
        AddEvent(eInnerEventType::ReqFriendReceived, std::move(record));
    }
    const std::vector<InnerEventBase>& GetInnerEvtList() const { return m_inner_evt_list; }

private:
    template <class Callback>
    void AddRequest(eInnerEventType type, const Callback& cb) {
        // The callback goes into the std::any under its own delegate type, which is the type
        // RemoveInnerReqBase later asks for. An unset callback adds no entry, so nothing on the
        // list of these kinds lacks something to call.
        if (cb.IsSet()) m_inner_req_list.push_back({type, cb, GetRequestTime()});
    }
    template <class Callback>
    static void AddUnique(std::vector<Callback>& list, const Callback& cb) {
        // Compares with the delegate's own equality and appends at the end, so the list stays in
        // order of registration.
        if (cb.IsSet() && std::ranges::find(list, cb) == list.end()) list.push_back(cb);
    }
    template <class Callback>
    static void RemoveFirst(std::vector<Callback>& list, const Callback& cb) {
        // Erasing the first match suffices because AddUnique admits no second one. Erase shifts
        // the others down without reordering them, which keeps the order of delivery; a swap with
        // the last entry would break it. An unknown handler is ignored.
        if (const auto found = std::ranges::find(list, cb); found != list.end()) list.erase(found);
    }
    // Appends, so events stand in the order they were added. The payload is moved in and not
    // copied again.
    void AddEvent(eInnerEventType type, std::any payload) { m_inner_evt_list.push_back({type, std::move(payload)}); }
    void AddHeldEvent(eInnerEventType type, const MemberPtr& member) {
        // Same rule as for rooms: hold first, then queue, with one hold per event even when the
        // same member is queued several times.
        member->Grab();
        AddEvent(type, member);
    }
    // Uses the presumed server clock in local form, so all send times share one scale.
    DateTime GetRequestTime() const { return GetPresumedServerTime(true); }
    // True for this one status only; any other, including those on the way to a connection, counts
    // as not enabled.
    bool IsConnectionEnabled() const { return m_net_status == AppNetConst::eStatus::ConnectionEnabled; }
    AppClientInteractionProcessor* GetTcp() const { return m_client_connection->GetInteractionProcessorTcp(); }

    void DeliverEvent(const InnerEventBase& event);
    void DeliverResult(const InnerEventBase& event);
    void DeliverReceived(const InnerEventBase& event);
    void CheckRequestTimeOut();
    void SendHeartBeat();

    // Atomic, so single reads and writes from different threads are whole. That does not cover a
    // group: two of these read one after the other may belong to different moments. The strings,
    // handles and vectors further down are plain, and must not be changed by one thread while
    // another uses them.
    std::atomic<AppNetConst::eSrvConType> m_srv_con_type = AppNetConst::eSrvConType::None;
    std::atomic<AppNetConst::eStatus> m_net_status = AppNetConst::eStatus::None;
    std::atomic<int> m_initest_cnt = 0;
    // Starts at -1, which keeps the initial state apart from a count of 0.
    std::atomic<int> m_initest_heart_beat_cnt = -1;
    std::atomic<AppNetConst::eKickStatus> m_kick_status = AppNetConst::eKickStatus::None;
    std::atomic<bool> m_avoid_disconnect_at_suspend_mode = false;
    std::atomic<int> m_reconnect_trigger = 0;
    /// The end of this attempt's connection has been logged.
    bool m_is_end_logged = false;
    // Sole owner of the connection: resetting or replacing it destroys the old object and ends
    // every reference given out by GetClientConnection.
    std::unique_ptr<AppClientConnection> m_client_connection;
    MemberPtr m_member_self;
    RoomPtr m_cur_room;
    AppParamRoomSetting m_param_room_setting;
    AppParamRoomSearch m_param_room_search_for_auto;
    // Both snapshots stay at 0 until set, so a zero here means no time has been taken rather than
    // a real moment.
    std::atomic<int64_t> m_snapshot_server_time = 0;
    std::atomic<int64_t> m_snapshot_client_time = 0;
    std::string m_maint_msg;
    // Reads as OperationIn until a reply sets something else.
    AppDataConst::ePurchaseApiStatus m_purchase_api_status = AppDataConst::ePurchaseApiStatus::OperationIn;
    std::string m_purchase_api_msg;
    std::string m_app_url;
    float m_heartbeat_waitsec = 0;
    FrameCntInfo m_frame_cnt_info;
    float m_emergency_sustainsec = 0;
    AppNetConst::eComCondition m_com_condition = AppNetConst::eComCondition::Normal;
    std::atomic<float> m_p2p_framedata_waitsec = 0;
    // A default-constructed mt19937 gives the same sequence in every run, so varied choices depend
    // on it being seeded.
    std::mt19937 m_rand_gen;

    std::vector<RoomMemberJoin> m_evt_room_member_join;
    std::vector<RoomMemberLeft> m_evt_room_member_left;
    std::vector<RoomDataReceived> m_evt_room_data_received;
    std::vector<MemberDataReceived> m_evt_member_data_received;
    std::vector<MemberObjDataReceived> m_evt_member_obj_data_received;
    std::vector<KeyValueReceived> m_evt_key_value_received;
    std::vector<SearchRoomReceived> m_evt_search_room_received;
    std::vector<KickRoomMemberReceived> m_evt_kick_room_member_received;
    std::vector<CommonNotify> m_evt_room_common_notify;
    std::vector<UlParamRoomSettingReceived> m_evt_ul_param_room_setting_received;
    std::vector<ReqFriendReceived> m_evt_req_friend_received;

    // Oldest request first, since new ones are appended. Entries leave through PopInnerReqBase by
    // kind or RemoveInnerReqBase by callback.
    std::vector<InnerReqBase> m_inner_req_list;
    std::vector<InnerEventBase> m_inner_evt_list;
};

// Defined in the header because each delegate type used by a caller needs its own instantiation.
template <class Callback>
std::optional<AppNetContainer::InnerReqBase> AppNetContainer::RemoveInnerReqBase(const Callback& callback) {
    // Walks from the newest entry to the oldest, so of several equal callbacks the latest goes.
    // The test compares before it decrements: with three entries i takes 2, 1, 0 and then stops,
    // and an empty list is never entered, so the unsigned index is not used after wrapping.
    for (size_t i = m_inner_req_list.size(); i-- > 0;) {
        // The pointer form of any_cast returns null for another type or an empty payload instead
        // of throwing, which lets the search step over requests with other delegates and over
        // ApplyId entries.
        const Callback* held = std::any_cast<Callback>(&m_inner_req_list[i].deliver_data);
        if (!held || !(*held == callback)) continue;
        // Moved out before the erase, which would otherwise destroy it or overwrite it with its
        // successor. With callbacks A, B, A and a search for A, the entry at index 2 is returned
        // and A, B remain.
        InnerReqBase request = std::move(m_inner_req_list[i]);
        m_inner_req_list.erase(m_inner_req_list.begin() + static_cast<ptrdiff_t>(i));
        return request;
    }
    // No pending request held this callback; the list is unchanged.
    return std::nullopt;
}
