// The status manager's helpers over the current room and the own member.
#include <algorithm>

#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataContainer.h"
#include "storage/user/AppUserDataUtil.h"

namespace {

const RoomPtr& CurRoom() {
    return AppNetContainer::GetInstance().GetCurRoom();
}

} // namespace

MemberPtr AppNetContainerStatusManager::GetMemberSelf() const {
    return AppNetContainer::GetInstance().GetMemberSelf();
}

// The projection calls GetSlotInRoom through each shared_ptr, so the list must not hold null
// entries. The first match wins, and asking for -1 finds the first member without a seat.
MemberPtr AppNetContainerStatusManager::GetNetMember(int slot) const {
    const auto& list = CurRoom()->GetMemberList();
    const auto found = std::ranges::find(list, slot, &AppNetMember::GetSlotInRoom);
    return found == list.end() ? nullptr : *found;
}

MemberPtr AppNetContainerStatusManager::GetMemberHost() const {
    const auto& list = CurRoom()->GetMemberList();
    const auto found = std::ranges::find(list, AppNetConst::eRoleInRoom::Host, &AppNetMember::GetRoleInRoom);
    return found == list.end() ? nullptr : *found;
}

int AppNetContainerStatusManager::GetHostSlot() const {
    const MemberPtr host = GetMemberHost();
    return host ? host->GetSlotInRoom() : -1;
}

bool AppNetContainerStatusManager::IsHost() const {
    return IsHost(GetMemberSelf());
}

// A null member counts as not being host, which lets the overload without arguments answer false
// while there is no own member.
bool AppNetContainerStatusManager::IsHost(const MemberPtr& member) {
    return member && member->GetRoleInRoom() == AppNetConst::eRoleInRoom::Host;
}

bool AppNetContainerStatusManager::IsAudience(const MemberPtr& member) {
    return member && member->GetSlotInRoom() >= AppNetConst::ROOM_BATTLE_MEMBER_MAX;
}

bool AppNetContainerStatusManager::IsActiveMember(const MemberPtr& member) {
    return member && member->GetSlotInRoom() != -1 && member->GetConnectionEnabled();
}

// IsActiveMember has already dropped slot -1, so testing the upper limit is enough here. Audience
// slots and seated members whose connection is off are left out.
int AppNetContainerStatusManager::GetActiveMemberCount() const {
    return static_cast<int>(std::ranges::count_if(CurRoom()->GetMemberList(), [](const MemberPtr& member) {
        return IsActiveMember(member) && member->GetSlotInRoom() < AppNetConst::ROOM_BATTLE_MEMBER_MAX;
    }));
}

int AppNetContainerStatusManager::GetMemberCount() const {
    const auto& list = CurRoom()->GetMemberList();
    // One unseated member makes the whole count unknown: slots 0 and -1 give -1. Without this test
    // the -1 would pass the comparison below and be counted as a battle member. An empty list
    // gives 0.
    if (std::ranges::any_of(list, [](const MemberPtr& member) { return member->GetSlotInRoom() == -1; })) return -1;
    return static_cast<int>(std::ranges::count_if(
        list, [](const MemberPtr& member) { return member->GetSlotInRoom() < AppNetConst::ROOM_BATTLE_MEMBER_MAX; }));
}

// Stricter than IsValidNowTagCharacterInfo: the first pair has to be set as well as the current
// one, and negative ids fail.
bool AppNetContainerStatusManager::IsValidMemberCharacterInfo(const MemberPtr& member) {
    if (!member) return false;
    const AppNetMemberData::stData& data = member->GetMemberData().data;
    return data.first_tag_char_id_0 > 0 && data.first_tag_char_id_1 > 0 && data.now_tag_char_id_0 > 0 &&
           data.now_tag_char_id_1 > 0;
}

bool AppNetContainerStatusManager::IsValidNowTagCharacterInfo(const MemberPtr& member) {
    if (!member) return false;
    const AppNetMemberData::stData& data = member->GetMemberData().data;
    return data.now_tag_char_id_0 != 0 && data.now_tag_char_id_1 != 0;
}

bool AppNetContainerStatusManager::IsValidNowTagCharacterInfoAllMember() {
    if (!IsConnected()) return false;
    // A member who is not active in a battle slot passes without a look at its characters, so the
    // audience or a dropped player cannot hold the answer at false. With no battle member at all
    // the result is true.
    return std::ranges::all_of(CurRoom()->GetMemberList(), [](const MemberPtr& member) {
        const bool battle = IsActiveMember(member) && member->GetSlotInRoom() < AppNetConst::ROOM_BATTLE_MEMBER_MAX;
        return !battle || IsValidNowTagCharacterInfo(member);
    });
}

int AppNetContainerStatusManager::GetInputRoomID() {
    return IsConnected() ? CurRoom()->GetInputRoomId() : -1;
}

AppNetRoomData* AppNetContainerStatusManager::GetRoomData() {
    return IsConnected() ? &CurRoom()->GetRoomData() : nullptr;
}

AppParamRoomSetting* AppNetContainerStatusManager::GetParamRoomSetting() {
    return IsConnected() ? &AppNetContainer::GetInstance().GetParamRoomSetting() : nullptr;
}

void AppNetContainerStatusManager::ClearMemberSelfData() {
    if (const MemberPtr self = GetMemberSelf()) self->GetMemberData().Clear();
}

// Changes the local record only; SendSelfMemberData is what puts it on the wire. The same goes for
// the now-tag and standby setters below.
bool AppNetContainerStatusManager::SetMemberDataFirstTagCharacterInfo(int member_0, int member_1) {
    const MemberPtr self = GetMemberSelf();
    if (!self) return false;
    self->GetMemberData().data.first_tag_char_id_0 = member_0;
    self->GetMemberData().data.first_tag_char_id_1 = member_1;
    return true;
}

bool AppNetContainerStatusManager::SetMemberDataNowTagCharacterInfo(int member_0, int member_1, int member_0_lev,
                                                                    int member_1_lev) {
    const MemberPtr self = GetMemberSelf();
    if (!self) return false;
    AppNetMemberData::stData& data = self->GetMemberData().data;
    data.now_tag_char_id_0 = member_0;
    data.now_tag_char_level_0 = member_0_lev;
    data.now_tag_char_id_1 = member_1;
    data.now_tag_char_level_1 = member_1_lev;
    return true;
}

bool AppNetContainerStatusManager::SetMemberDataNowTagCharacterInfo(const AppDbTable::AppUserCharaData* member_0,
                                                                    const AppDbTable::AppUserCharaData* member_1) {
    if (!member_0 || !member_1) return false;
    return SetMemberDataNowTagCharacterInfo(member_0->chara_id, member_1->chara_id, member_0->level, member_1->level);
}

bool AppNetContainerStatusManager::SetMemberDataNowTagCharacterInfo(
    const std::vector<const AppDbTable::AppUserCharaData*>* deck_list) {
    if (!deck_list) return false;
    // Rows 0 and 1 are used and later ones ignored. A list of one row yields nullptr for the
    // second, and the pointer overload then returns false before anything is written.
    const auto row = [&](size_t i) { return i < deck_list->size() ? (*deck_list)[i] : nullptr; };
    return SetMemberDataNowTagCharacterInfo(row(0), row(1));
}

bool AppNetContainerStatusManager::SetMemberDataStandby(bool active) {
    const MemberPtr self = GetMemberSelf();
    if (!self) return false;
    self->GetMemberData().data.is_standby = active;
    return true;
}

bool AppNetContainerStatusManager::SetMemberObjDeckSetData(int current_deck_idx) {
    const MemberPtr self = GetMemberSelf();
    AppNetMemberObjData& obj = self->GetMemberObjData();
    // Passing false keeps the antenna and timeout values and blanks only the decks, so a slot with
    // no matching row below ends up empty instead of keeping an earlier deck.
    obj.Clear(false);
    const AppUserDataContainer& user = AppUserDataContainer::GetInstance();
    const auto rows = user.GetUserDeckSetDataList();
    // Having no list still counts as success, with the decks left blank.
    if (!rows) return true;
    for (const auto& row : rows) {
        if (!row || row->deck_idx != current_deck_idx) continue;
        // The parameters are worked out on a copy, so they do not end up in the user's stored row.
        auto copy = std::make_shared<AppDbTable::AppUserDeckSetData>();
        copy->CopyFrom(*row);
        Rows<AppDbTable::AppUserSupportCardData> cards(3);
        int i = 0;
        for (const int64_t card_id : copy->GetUserSupportCardIds())
            cards.begin()[i++] = user.GetUserSupportCardData(card_id);
        AppUserDataUtil::CalculateUserDeckSetParam(copy, user.GetUserCharaData(copy->user_chara_id), cards);
        // The target list has two entries, so deck slots 0 and 1 are filled, while a row with slot
        // -1 or 2 is passed over.
        if (copy->deck_slot_idx >= 0 && copy->deck_slot_idx < std::ssize(obj.m_user_deck_set_data_list))
            AppUserDataUtil::MakeBattleDeckSetData(obj.m_user_deck_set_data_list[copy->deck_slot_idx], *copy);
        copy->Dispose();
    }
    return true;
}

bool AppNetContainerStatusManager::SendRoomData(AppNetContainer::RoomDataResult prg) {
    if (!IsConnected()) return false;
    CurRoom()->SendRoomData(prg);
    return true;
}

// True means that the request was passed on, not that data went out: the member returns silently
// when its client id differs from the connection's or when there is no TCP processor.
bool AppNetContainerStatusManager::SendSelfMemberData(AppNetContainer::MemberDataResult prg) {
    if (!IsConnected()) return false;
    GetMemberSelf()->SendSelfMemberData(prg);
    return true;
}

bool AppNetContainerStatusManager::SendSelfMemberObjData(AppNetContainer::MemberObjDataResult prg) {
    if (!IsConnected()) return false;
    GetMemberSelf()->SendSelfMemberObjData(prg);
    return true;
}

bool AppNetContainerStatusManager::SendKeyValue(int target_slot_in_room, const std::string& key, ByteView value,
                                                AppNetContainer::KeyValueResult prg) {
    if (!IsConnected()) return false;
    AppNetContainer::GetInstance().SendKeyValue(target_slot_in_room, key, value, prg);
    return true;
}

bool AppNetContainerStatusManager::SendBattleSetting(AppNetContainer::RoomDataResult prg) {
    // Only the host publishes the line-up, and only with at least two active battle members. Both
    // tests come before the room data is touched, so a refused call leaves the old line-up as it
    // was.
    if (!IsHost() || GetActiveMemberCount() <= 1) return false;
    AppNetRoomData::stData& data = CurRoom()->GetRoomData().data;
    // Every battle slot is blanked first, so a slot whose player left or has no characters does
    // not keep the ids of an earlier call.
    for (int slot = 0; slot < AppNetConst::ROOM_BATTLE_MEMBER_MAX; ++slot) {
        data.CharacterId(slot, 0) = -1;
        data.CharacterId(slot, 1) = -1;
    }
    for (const MemberPtr& member : CurRoom()->GetMemberList()) {
        const int slot = member->GetSlotInRoom();
        // These tests must come before the slot is used as an index, since they drop -1 and the
        // audience slots. If slot 0 has characters 11 and 12 and slot 1 has 0 and 0, slot 0 gets
        // 11 and 12 while slot 1 stays at -1 and -1.
        if (!IsActiveMember(member) || slot >= AppNetConst::ROOM_BATTLE_MEMBER_MAX ||
            !IsValidNowTagCharacterInfo(member))
            continue;
        data.CharacterId(slot, 0) = member->GetMemberData().data.now_tag_char_id_0;
        data.CharacterId(slot, 1) = member->GetMemberData().data.now_tag_char_id_1;
    }
    // Set before the send, so that the flag belongs to the same room data as the line-up.
    data.trans_battle = true;
    // Reported as sent only when it was: a line-up that never left would hold the guests in the lobby.
    return SendRoomData(prg);
}
