#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "base/Delegate.h"
#include "base/Files.h"
#include "battle/core/AppBattleDeckSetData.h"
#include "net/realtime/AppNetConst.h"
#include "schema/AppDataConst.h"
#include "schema/realtime/AppNetFrameData.h"
#include "storage/user/AppUserSummaryData.h"

class Json;

/// A member's 512-byte record for the lobby: its tag characters and whether it is ready.
class AppNetMemberData {
public:
    struct stData {
        int32_t check_data = 0;
        bool is_standby = false;
        int32_t first_tag_char_id_0 = 0;
        int32_t first_tag_char_id_1 = 0;
        int32_t now_tag_char_id_0 = 0;
        int32_t now_tag_char_id_1 = 0;
        int32_t now_tag_char_level_0 = 0;
        int32_t now_tag_char_level_1 = 0;
    };

    void CopyDataFrom(ByteView bytes);
    void Clear() { data = {}; }
    Bytes ToBytes() const;

    stData data;
};

/// A member's battle decks and link quality, as the room sees them.
class AppNetMemberObjData {
public:
    static constexpr int DECK_NUM = 2;

    void Clear(bool all_elem);
    void Release() { Clear(true); }
    void SetAntenna(float value) { m_antenna = value; }

    Json SerializeToJson() const;
    void DeserializeFrom(const Json& source, AppDataConst::eMustExists must_exists, bool all_elem);

    float m_antenna = 0;
    int m_srv_ignore_timeout = 0;
    std::array<AppBattleDeckSetData, DECK_NUM> m_user_deck_set_data_list;
};

namespace AppNetContainerTypes {
using MemberDataResult = Delegate<void(int)>;
using MemberObjDataResult = Delegate<void(int)>;
} // namespace AppNetContainerTypes

/// One participant of a realtime room: the client itself or another player.
class AppNetMember {
public:
    AppNetMember();

    void Clear();

    /// Counted holds: the room's list, and each event that carries the member. The last release clears it.
    void Grab() { ++m_ref_count; }
    void Release();
    int GetRefCount() const { return m_ref_count; }

    int GetClientId() const { return m_client_id; }
    void SetClientId(int client_id) { m_client_id = client_id; }
    bool GetConnectionEnabled() const { return m_connection_enabled != 0; }
    void SetConnectionEnabled(bool enabled) { m_connection_enabled = enabled ? 1 : 0; }
    int GetSlotInRoom() const { return m_slot_in_room; }
    void SetSlotInRoom(int slot) { m_slot_in_room = slot; }
    AppNetConst::eRoleInRoom GetRoleInRoom() const { return m_role_in_room; }
    void SetRoleInRoom(AppNetConst::eRoleInRoom role) { m_role_in_room = role; }
    int GetSyncState() const { return m_sync_state; }
    void SetSyncState(int sync_state) { m_sync_state = sync_state; }

    /// The ring of the member's last frames, and the lock that its readers take.
    std::array<AppNetFrameData, AppNetConst::FRAME_DATA_BUFSIZE>& GetFrameDataBuf() { return m_frame_data_buf; }
    std::mutex& GetFrameDataLock() { return m_frame_data_lock; }
    int GetCurFrameDataIdx() const { return m_cur_frame_data_idx; }
    void SetCurFrameDataIdx(int index) { m_cur_frame_data_idx = index; }

    /// Into the ring at the write index, which moves on.
    void StoreFrame(const AppNetFrameData& frame);
    /// Empties the ring: its records are those of a game that has gone.
    void ForgetFrames();

    AppUserSummaryData& GetUserSummaryData() { return m_user_summary_data; }
    AppNetMemberData& GetMemberData() { return m_member_data; }
    AppNetMemberObjData& GetMemberObjData() { return m_member_obj_data; }
    AppNetFrameData& GetHeartbeatFrame() { return m_heartbeat_frame; }

    /// Sends the own member's frame, or a heartbeat without one. False when nothing went out.
    bool RegistSelfFrameData(const AppNetFrameData* frame);

    void SendSelfMemberData(AppNetContainerTypes::MemberDataResult result);
    void SendSelfMemberObjData(AppNetContainerTypes::MemberObjDataResult result);

private:
    int m_ref_count = 1;
    std::atomic<int> m_client_id = 0;
    std::atomic<int> m_connection_enabled = 0;
    std::atomic<int> m_slot_in_room = -1;
    std::atomic<AppNetConst::eRoleInRoom> m_role_in_room = AppNetConst::eRoleInRoom::Client;
    std::atomic<int> m_sync_state = 0;
    std::array<AppNetFrameData, AppNetConst::FRAME_DATA_BUFSIZE> m_frame_data_buf;
    std::mutex m_frame_data_lock;
    std::atomic<int> m_cur_frame_data_idx = 0;
    std::atomic<int64_t> m_prev_regist_local_time = 0;
    AppUserSummaryData m_user_summary_data;
    AppNetMemberData m_member_data;
    AppNetMemberObjData m_member_obj_data;
    AppNetFrameData m_heartbeat_frame;
};

using MemberPtr = std::shared_ptr<AppNetMember>;
