/*
 * Keeps the member list of a room and converts the room's fixed-size record between a struct and
 * bytes. Both directions of that conversion run over one table of offsets. Members are found by
 * client id or by slot, and the list takes in no null and no client id that it already has.
 * `SendRoomData` stamps the record with the room id, registers the result handler and hands the
 * bytes to the TCP processor.
 */
#include "net/realtime/AppNetRoom.h"

#include <algorithm>

#include "net/realtime/AppClientConnection.h"
#include "net/realtime/AppClientInteractionProcessor.h"
#include "net/realtime/AppNetContainer.h"
#include "schema/realtime/LittleEndian.h"

namespace {

// The offsets are the byte format and do not follow the struct's layout in memory. `limit_time`
// has 64 bits, so it fills 52 to 59 and the next field starts at 60. `filler` at 508 ends the
// record at 512, and bytes 68 to 507 belong to no field.
template <class Visit>
void VisitRoomFields(AppNetRoomData::stData& d, Visit&& visit) {
    visit(0, d.check_data);
    visit(4, d.characterId_1_1);
    visit(8, d.characterId_1_2);
    visit(12, d.characterId_2_1);
    visit(16, d.characterId_2_2);
    visit(20, d.characterId_3_1);
    visit(24, d.characterId_3_2);
    visit(28, d.characterId_4_1);
    visit(32, d.characterId_4_2);
    visit(36, d.trans_battle);
    visit(40, d.stage_id);
    visit(44, d.random_stage);
    visit(48, d.life_mode);
    visit(52, d.limit_time);
    visit(60, d.random_seed);
    visit(64, d.team_stock);
    visit(508, d.filler);
}

} // namespace

int32_t& AppNetRoomData::stData::CharacterId(int slot, int member) {
    int32_t* const ids[][2] = {{&characterId_1_1, &characterId_1_2},
                               {&characterId_2_1, &characterId_2_2},
                               {&characterId_3_1, &characterId_3_2},
                               {&characterId_4_1, &characterId_4_2}};
    // Arguments out of range are pulled in: slot 7 becomes 3, slot -1 becomes 0, and a nonzero
    // member means the partner. `(2, 1)` gives `characterId_3_2`.
    return *ids[std::clamp(slot, 0, 3)][member != 0 ? 1 : 0];
}

void AppNetRoomData::CopyDataFrom(ByteView src) {
    // Brought to the record's length first, so the reads up to offset 508 stay inside it whatever
    // size arrived.
    const Bytes record = LittleEndian::Fit(src, AppNetConst::NET_ROOM_DATA_LEN);
    VisitRoomFields(data, [&](int offset, auto& field) { LittleEndian::ReadField(record, offset, field); });
}

Bytes AppNetRoomData::ToBytes() const {
    // Zero-filled, so the bytes that belong to no field go out as 0.
    Bytes bytes(AppNetConst::NET_ROOM_DATA_LEN, '\0');
    stData copy = data;
    VisitRoomFields(copy, [&](int offset, auto& field) { LittleEndian::WriteField(bytes, offset, field); });
    return bytes;
}

void AppNetRoom::Clear() {
    m_room_id = 0;
    m_input_room_id = 0;
    m_room_join_ok = 0;
    // No listed member is null, so this removes them all.
    ClearMemberList(nullptr);
}

void AppNetRoom::Release() {
    // The count starts at 1: after one `Grab`, the first `Release` changes nothing else and the
    // second empties the room.
    if (--m_ref_count > 0) return;
    Clear();
    m_room_data.Clear();
}

void AppNetRoom::ClearMemberList(const AppNetMember* without_member) {
    // Walks from the end, so an erase shifts only members already visited. Counting upwards,
    // removing index 1 would move the next member into its place and the loop would skip it.
    for (size_t i = m_member_list.size(); i-- > 0;) {
        if (m_member_list[i].get() == without_member) continue;
        // This copy keeps the member alive after the erase, until its `Release` has run.
        const MemberPtr member = m_member_list[i];
        m_member_list.erase(m_member_list.begin() + static_cast<ptrdiff_t>(i));
        member->Release();
    }
}

MemberPtr AppNetRoom::GetMember(int client_id) const {
    for (size_t i = m_member_list.size(); i-- > 0;) {
        if (m_member_list[i]->GetClientId() == client_id) return m_member_list[i];
    }
    return nullptr;
}

MemberPtr AppNetRoom::GetMemberBySlotInRoom(int slot_in_room, const AppNetMember* member_self) const {
    if (member_self && member_self->GetSlotInRoom() == slot_in_room) return nullptr;
    for (size_t i = m_member_list.size(); i-- > 0;) {
        if (m_member_list[i]->GetSlotInRoom() == slot_in_room) return m_member_list[i];
    }
    return nullptr;
}

void AppNetRoom::AddMember(MemberPtr member) {
    if (!member || GetMember(member->GetClientId())) return;
    m_member_list.push_back(std::move(member));
}

// Unlike `ClearMemberList`, this does not call `Release` on the member.
void AppNetRoom::RemoveMember(const AppNetMember* member) {
    const auto found = std::ranges::find(m_member_list, member, &MemberPtr::get);
    if (found != m_member_list.end()) m_member_list.erase(found);
}

void AppNetRoom::MembersConnectionToDisabled(const AppNetMember* without_member) {
    for (const MemberPtr& member : m_member_list) {
        if (member.get() != without_member && member->GetConnectionEnabled()) member->SetConnectionEnabled(false);
    }
}

bool AppNetRoom::IsSameSyncStateAll() const {
    if (m_member_list.size() <= 1) return true;
    // The last connected member gives the state to compare with, and disconnected ones do not
    // count: connected at 2, disconnected at 5, connected at 2 gives true. So does a room with
    // nobody connected.
    const auto last = std::ranges::find_if(m_member_list.rbegin(), m_member_list.rend(),
                                           [](const MemberPtr& member) { return member->GetConnectionEnabled(); });
    if (last == m_member_list.rend()) return true;
    const int state = (*last)->GetSyncState();
    return std::ranges::all_of(m_member_list, [&](const MemberPtr& member) {
        return !member->GetConnectionEnabled() || member->GetSyncState() == state;
    });
}

void AppNetRoom::UpdateHostMember(int host_client_id) {
    const MemberPtr host = GetMember(host_client_id);
    // An unknown id changes nothing, so the room keeps its present host instead of losing it.
    if (!host) return;
    const auto old = std::ranges::find(m_member_list, AppNetConst::eRoleInRoom::Host, &AppNetMember::GetRoleInRoom);
    if (old != m_member_list.end()) {
        if ((*old)->GetClientId() == host->GetClientId()) return;
        (*old)->SetRoleInRoom(AppNetConst::eRoleInRoom::Client);
    }
    host->SetRoleInRoom(AppNetConst::eRoleInRoom::Host);
}

void AppNetRoom::SendRoomData(RoomDataResult room_data_result) {
    // Stamped before `ToBytes`, so the bytes carry the current room id.
    m_room_data.data.check_data = GetRoomId() | AppNetConst::REALTIME_CHECK_CONSTANT;
    AppNetContainer& container = AppNetContainer::GetInstance();
    // Registered before the send, so the handler is in place when the answer comes.
    if (room_data_result.IsSet()) container.AddHandleRoomDataResult(room_data_result);
    if (AppClientInteractionProcessor* tcp = container.GetClientConnection().GetInteractionProcessorTcp())
        tcp->Send_ROOMDATA(GetRoomId(), m_room_data.ToBytes());
}
