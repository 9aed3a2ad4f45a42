// The container's requests of the rooms: each sends its word at once, and its caller waits for the answer.
#include "net/realtime/AppClientInteractionProcessor.h"
#include "net/realtime/AppNetContainer.h"

// Searches from the back, so the newest request of the type is taken out and older ones of the
// same type stay queued. The request is moved out before its slot is erased; nullopt means that
// none was waiting.
std::optional<AppNetContainer::InnerReqBase> AppNetContainer::PopInnerReqBase(eInnerEventType type) {
    for (size_t i = m_inner_req_list.size(); i-- > 0;) {
        if (m_inner_req_list[i].evt_type != type) continue;
        InnerReqBase request = std::move(m_inner_req_list[i]);
        m_inner_req_list.erase(m_inner_req_list.begin() + static_cast<ptrdiff_t>(i));
        return request;
    }
    return std::nullopt;
}

// Without an enabled connection it returns before cb is registered, so the caller gets no answer
// at all. Otherwise cb is registered before the word goes out, so that it is in place whenever the
// answer comes.
void AppNetContainer::ChangeRoom(int input_room_id, ChangeRoomResult cb) {
    if (!IsConnectionEnabled()) return;
    AddHandleChangeRoomResult(cb);
    if (AppClientInteractionProcessor* tcp = GetTcp()) {
        // The room number is stored ahead of the sending, so whatever handles the answer finds the
        // number that was asked for.
        m_client_connection->SetCurInputRoomId(input_room_id);
        tcp->Send_CHGROOM(input_room_id, false, nullptr);
    }
}

// Takes the same steps as ChangeRoom; only the flag in the word tells the server that the player
// comes to watch.
void AppNetContainer::ChangeRoomAsAudience(int input_room_id, ChangeRoomResult cb) {
    if (!IsConnectionEnabled()) return;
    AddHandleChangeRoomResult(cb);
    if (AppClientInteractionProcessor* tcp = GetTcp()) {
        m_client_connection->SetCurInputRoomId(input_room_id);
        tcp->Send_CHGROOM(input_room_id, true, nullptr);
    }
}

// The battle rules are kept in a member, so a null argument repeats the search with the rules of
// the last call. They are stored even when the connection is down and nothing is sent.
void AppNetContainer::ChangeRoomAuto(const AppParamRoomSearch* param_room_search, ChangeRoomResult cb) {
    if (param_room_search) m_param_room_search_for_auto.CopyBattleRuleFrom(*param_room_search);
    m_param_room_search_for_auto.m_use_automatching = AppNetConst::eUseAutomatching::Automatching;
    const std::string options = m_param_room_search_for_auto.SerializeToJson().Dump();
    if (!IsConnectionEnabled()) return;
    AddHandleChangeRoomResult(cb);
    // The caller names no room here, so 0 is both stored and sent, and the options text carries
    // the search instead.
    m_client_connection->SetCurInputRoomId(0);
    // The options are passed as a pointer to a local string, which is valid only until this call
    // returns.
    if (AppClientInteractionProcessor* tcp = GetTcp()) tcp->Send_CHGROOM(0, false, &options);
}

// Has the same gate as ChangeRoom: no enabled connection, no registered callback and no word sent.
void AppNetContainer::SetRoomJoinOk(int room_join_ok, SetRoomJoinOkResult cb) {
    if (!IsConnectionEnabled()) return;
    AddHandleSetRoomJoinOkResult(cb);
    if (AppClientInteractionProcessor* tcp = GetTcp()) tcp->Send_SETROOMJOINOK(room_join_ok);
}

void AppNetContainer::SyncState(int sync_state, SyncStateResult cb) {
    if (!IsConnectionEnabled()) return;
    AddHandleSyncStateResult(cb);
    if (AppClientInteractionProcessor* tcp = GetTcp()) tcp->Send_SYNCSTATE(sync_state);
}

// Unlike the room changes and SyncState, this one does not ask for an enabled connection. The
// callback is registered in any case, and only the presence of the processor decides whether a
// word is sent.
void AppNetContainer::SendKeyValue(int target_slot_in_room, const std::string& key, ByteView value, KeyValueResult cb) {
    AddHandleKeyValueResult(cb);
    if (AppClientInteractionProcessor* tcp = GetTcp())
        tcp->Send_KEYVALUE(m_client_connection->GetClientId(), target_slot_in_room, key, value);
}

void AppNetContainer::PerfTest(int send_data_size, int recv_data_size, PerfTestResult cb) {
    AddHandlePerfTestResult(cb);
    if (AppClientInteractionProcessor* tcp = GetTcp()) tcp->send_PerfTest(send_data_size, recv_data_size);
}

// A null search is sent as a null pointer, which keeps "no conditions given" apart from a search
// whose conditions are all at their defaults.
void AppNetContainer::SearchRoom(const AppParamRoomSearch* param_room_search, SearchRoomResult cb) {
    const std::optional<std::string> options =
        param_room_search ? std::optional(param_room_search->SerializeToJson().Dump()) : std::nullopt;
    AddHandleSearchRoomResult(cb);
    if (AppClientInteractionProcessor* tcp = GetTcp())
        tcp->send_SEARCHROOM(m_client_connection->GetClientId(), options ? &*options : nullptr);
}

// The word carries the own client id beside the target's, so that it names both who asks and who
// is to go.
void AppNetContainer::KickRoomMember(int target_client_id, KickRoomMemberResult cb) {
    AddHandleKickRoomMemberResult(cb);
    if (AppClientInteractionProcessor* tcp = GetTcp())
        tcp->send_KICKROOMMEMBER(m_client_connection->GetClientId(), target_client_id);
}

void AppNetContainer::ReqFriend(int64_t follow_user_id, ReqFriendResult cb) {
    AddHandleReqFriendResult(cb);
    if (AppClientInteractionProcessor* tcp = GetTcp()) tcp->send_REQFRIEND(follow_user_id);
}

// The setting is handed on by reference and no copy is kept here, so the caller's object has to
// live through the call.
void AppNetContainer::UlParamRoomSetting(AppParamRoomSetting& ul_param_room_setting, UlParamRoomSettingResult cb) {
    AddHandleUlParamRoomSettingResult(cb);
    if (AppClientInteractionProcessor* tcp = GetTcp()) tcp->send_ULPARAMROOMSETTING(ul_param_room_setting);
}
