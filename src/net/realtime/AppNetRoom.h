#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Delegate.h"
#include "base/Files.h"
#include "net/realtime/AppNetMember.h"

/// The room's 512-byte record that the host uploads: the line-up, the start flag and the lobby's choices.
class AppNetRoomData {
public:
    struct stData {
        int32_t check_data = 0;
        int32_t characterId_1_1 = 0;
        int32_t characterId_1_2 = 0;
        int32_t characterId_2_1 = 0;
        int32_t characterId_2_2 = 0;
        int32_t characterId_3_1 = 0;
        int32_t characterId_3_2 = 0;
        int32_t characterId_4_1 = 0;
        int32_t characterId_4_2 = 0;
        bool trans_battle = false;
        int32_t stage_id = 0;
        bool random_stage = false;
        int32_t life_mode = 0;
        int64_t limit_time = 0;
        int32_t random_seed = 0;
        int32_t team_stock = 0;
        int32_t filler = 0;

        /// The main (`member` 0) or partner (1) character of a battle slot.
        int32_t& CharacterId(int slot, int member);
    };

    void Clear() { data = {}; }
    void CopyDataFrom(ByteView src);
    Bytes ToBytes() const;

    stData data;
};

/// The client's picture of a room on the realtime server.
class AppNetRoom {
public:
    using RoomDataResult = Delegate<void(int)>;

    AppNetRoom() { Clear(); }

    void Clear();
    void Grab() { ++m_ref_count; }
    void Release();

    /// Removes and releases every member but `without_member`.
    void ClearMemberList(const AppNetMember* without_member);

    int GetRoomId() const { return m_room_id; }
    void SetRoomId(int room_id) { m_room_id = room_id; }
    int GetInputRoomId() const { return m_input_room_id; }
    void SetInputRoomId(int input_room_id) { m_input_room_id = input_room_id; }
    int GetRoomJoinOk() const { return m_room_join_ok; }
    void SetRoomJoinOk(int room_join_ok) { m_room_join_ok = room_join_ok; }
    const std::vector<MemberPtr>& GetMemberList() const { return m_member_list; }
    AppNetRoomData& GetRoomData() { return m_room_data; }

    MemberPtr GetMember(int client_id) const;
    /// None when `member_self` holds that slot.
    MemberPtr GetMemberBySlotInRoom(int slot_in_room, const AppNetMember* member_self) const;
    void AddMember(MemberPtr member);
    void RemoveMember(const AppNetMember* member);
    void MembersConnectionToDisabled(const AppNetMember* without_member);
    bool IsSameSyncStateAll() const;
    void UpdateHostMember(int host_client_id);

    void SendRoomData(RoomDataResult room_data_result);

private:
    int m_ref_count = 1;
    std::atomic<int> m_room_id = 0;
    std::atomic<int> m_input_room_id = 0;
    std::atomic<int> m_room_join_ok = 0;
    std::vector<MemberPtr> m_member_list;
    AppNetRoomData m_room_data;
};

using RoomPtr = std::shared_ptr<AppNetRoom>;
