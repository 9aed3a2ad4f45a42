// The multiplayer lobby's team slots: one panel for each battle member of the room, the own one first, each redrawn
// when the members' records no longer match what it shows.
#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "menus/training/AppMenuLobbyTeamInfoPanel.h"
#include "menus/training/AppMenuMultiLobby.h"
#include "net/realtime/AppNetParams.h"
#include "sound/AudioManager.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"

namespace {

constexpr char PANEL_PATH[] = "Blueprints/Lobby/MultiRoomTeamPanel";
constexpr char STANDBY_SOUND[] = "se_s_success1";

// The accessor returns the one shared manager, so each helper and method here reads the same
// network state.
AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

// The result is 0 while no room settings exist, which RegistTeamInfoPanel takes as a reason to put
// every panel away.
int MemberMax() {
    const AppParamRoomSetting* setting = NetStatus().GetParamRoomSetting();
    return setting ? setting->m_btl_member_max : 0;
}

// Slots index both the panel list and m_team_info_list, and a member's slot comes from the
// network, so the methods here check it before they use it as an index.
bool IsBattleSlot(int slot) {
    return slot >= 0 && slot < AppMenuMultiLobby::TEAM_MAX;
}

/// The member-object deck sets' attack or defence, summed and cut to a whole number.
int DeckTotal(const MemberPtr& member, float AppBattleDeckSetData::* value) {
    float sum = 0;
    for (const AppBattleDeckSetData& set : member->GetMemberObjData().m_user_deck_set_data_list) sum += set.*value;
    return static_cast<int>(sum);
}

} // namespace

// Panels are appended in slot order, so a panel's index in the list is its slot. A false return
// leaves the copies made so far in the list; ReleaseTeamInfoPanel, which also opens the next call,
// takes them down.
bool AppMenuMultiLobby::CreateTeamInfoPanel() {
    ReleaseTeamInfoPanel();
    if (!m_team_info_panel_obj) {
        m_team_info_panel_obj = AppShareCacheObject::Instance().GetObject(PANEL_PATH);
        if (!m_team_info_panel_obj) return false;
        // The blueprint serves only as the source of the copies and is never shown itself.
        m_team_info_panel_obj->SetActive(false);
    }
    for (int slot = 0; slot < TEAM_MAX; ++slot) {
        const Ref<SceneObject> copy = Clone(m_team_info_panel_obj);
        const auto panel = copy ? copy->GetComponent<AppMenuLobbyTeamInfoPanel>() : nullptr;
        if (!panel) {
            // This copy has not reached the list, so ReleaseTeamInfoPanel would not find it; it
            // has to go here.
            if (copy) Destroy(copy);
            return false;
        }
        // Each panel owns a block of PANEL_BUTTON_STRIDE button ids: slot 2 begins two strides
        // after TeamPanelSlot0. A panel with more buttons than the stride would run into the next
        // slot's ids.
        panel->Setting(GetPanelType(), GetButtonGroup(), ToInt(eButtonID::TeamPanelSlot0) + PANEL_BUTTON_STRIDE * slot);
        copy->SetName("Slot" + std::to_string(slot));
        copy->SetActive(false);
        m_team_info_panel_com_list.push_back(panel);
    }
    return true;
}

// Each panel lets go of its own things before its scene object is destroyed. The blueprint goes
// back to the shared cache last, and the exchange nulls the member, so a second call finds nothing
// to do.
void AppMenuMultiLobby::ReleaseTeamInfoPanel() {
    for (const auto& panel : m_team_info_panel_com_list) {
        if (!panel) continue;
        panel->Release();
        Destroy(panel->GetSceneObject());
    }
    m_team_info_panel_com_list.clear();
    if (m_team_info_panel_obj)
        AppShareCacheObject::Instance().DeleteObject(std::exchange(m_team_info_panel_obj, nullptr));
}

// Placement decides which panels can be drawn: InitTeamInfoPanel refuses a panel without a parent,
// so this has to run before InitAllTeamMember or UpdateTeamPanelInfo can fill one.
void AppMenuMultiLobby::RegistTeamInfoPanel() {
    if (m_team_info_panel_com_list.empty()) return;
    // Taking the parent away also stops later redraws of the panel, and the sort index -1 marks it
    // as having no position.
    const auto put_away = [](const Ref<AppMenuLobbyTeamInfoPanel>& panel) {
        panel->GetSceneObject()->SetParent(nullptr, false);
        panel->GetSceneObject()->SetActive(false);
        panel->SetIndexDispSort(-1);
    };
    const int max = MemberMax();
    const MemberPtr self = NetStatus().GetMemberSelf();
    if (max <= 0 || !self || !TEAM_LAYOUT_AREA) {
        for (const auto& panel : m_team_info_panel_com_list) put_away(panel);
        return;
    }

    // The own slot first, then the others in their order; an audience member sees them all from slot 0.
    const int own = IsBattleSlot(self->GetSlotInRoom()) && !NetStatus().IsAudience(self) ? self->GetSlotInRoom() : 0;
    // With four members and the own slot 2 the order becomes 2, 0, 1, 3. Only the position on
    // screen changes; the list and the team entries stay indexed by slot.
    std::vector<int> order{own};
    for (int slot = 0; slot < max; ++slot) {
        if (slot != own) order.push_back(slot);
    }
    for (int slot = 0; slot < TEAM_MAX; ++slot) {
        if (slot >= max) put_away(m_team_info_panel_com_list[slot]);
    }
    for (int position = 0; position < std::min<int>(max, std::ssize(order)); ++position) {
        const int slot = order[position];
        // A room maximum above TEAM_MAX puts slots into the order that have no panel; they are
        // passed over.
        if (!IsBattleSlot(slot)) continue;
        const auto& panel = m_team_info_panel_com_list[slot];
        const Ref<SceneObject> object = panel->GetSceneObject();
        object->SetActive(true);
        object->SetParent(TEAM_LAYOUT_AREA, false);
        const Ref<Transform> transform = object->GetTransform();
        // The parent was set without keeping the world placement, and these resets remove what
        // offset, turn or scale the copy brought along.
        transform->SetLocalPosition({});
        transform->SetLocalRotation({});
        transform->SetLocalScale({1, 1, 1});
        // The sibling index counts within the parent, so it can only be set once the panel hangs
        // in the layout area.
        object->SetSiblingIndex(position);
        panel->SetIndexDispSort(position);
    }
}

// Two passes: active members with valid character info fill their slots, then each slot that was
// not built is cleared and drawn as missing. A member whose CreateTeamMember fails therefore ends
// up as an empty slot too. The result is true in every case.
bool AppMenuMultiLobby::InitAllTeamMember() {
    std::array<bool, TEAM_MAX> built{};
    if (const RoomPtr room = AppNetContainer::GetInstance().GetCurRoom()) {
        for (const MemberPtr& member : room->GetMemberList()) {
            if (!member || !NetStatus().IsActiveMember(member)) continue;
            const int slot = member->GetSlotInRoom();
            if (!IsBattleSlot(slot) || !NetStatus().IsValidMemberCharacterInfo(member)) continue;
            // CreateTeamMember overwrites fields but does not clear the entry, so what an earlier
            // occupant left has to go first.
            m_team_info_list[slot].Clear();
            built[slot] = CreateTeamMember(slot);
        }
    }
    for (int slot = 0; slot < TEAM_MAX; ++slot) {
        if (!built[slot]) InActiveMemberClear(slot);
    }
    return true;
}

// The own entry comes from the stored deck at m_now_current_deck_index, another member's from the
// records that came over the network. False can leave the entry partly written, for instance with
// a name but no fighters; InitAllTeamMember and UpdateTeamPanelInfo answer it by clearing the
// slot.
bool AppMenuMultiLobby::CreateTeamMember(int slot) {
    if (!IsBattleSlot(slot)) return false;
    const MemberPtr self = NetStatus().GetMemberSelf();
    const bool own = self && self->GetSlotInRoom() == slot;
    const MemberPtr member = own ? self : NetStatus().GetNetMember(slot);
    if (!member) return false;

    AppMenuStatusInfo::stTeamLobbyInfo& team = m_team_info_list[slot];
    team.slot = slot;
    team.gym_name = member->GetUserSummaryData().m_player_name;
    team.group = 0;
    const auto& data = member->GetMemberData().data;

    if (own) {
        team.deck_name = AppMenuHelper::GetUserDeckName(m_now_current_deck_index, true);
        const auto deck = AppUserDataHelper::GetUserCharaDataListByDeckIndex(m_now_current_deck_index);
        const auto sets = AppUserDataHelper::GetUserDeckSetDataList(m_now_current_deck_index);
        // A deck needs both fighters, and a character id of 0 counts as an empty place.
        if (!AppMenuHelper::IsValidDeckData(deck) || deck[0]->chara_id == 0 || deck[1]->chara_id == 0) return false;
        if (!sets || sets.Length() < 2) return false;
        for (int k = 0; k < AppMenuConst::TAG_CHARACTER_MAX; ++k) {
            // Rows are matched by their deck slot, not by their position: with rows for slots 1
            // and 0, fighter 0 takes the second row. Only when no row names the slot does the
            // position decide.
            const auto found = std::ranges::find(sets, k, &AppDbTable::AppUserDeckSetData::deck_slot_idx);
            const auto& set = found != sets.end() ? *found : sets[k];
            team.SetMember(k, deck[k]->chara_id, deck[k]->level, set->btl_attack, set->btl_defence);
        }
        // The deck is local, but the standby flag still comes from the member's network record,
        // the same one that UpdateTeamPanelInfo reads.
        return InitTeamInfoPanel(slot, true, NetStatus().IsHost(), false, data.is_standby);
    }

    team.deck_name.clear();
    if (!NetStatus().IsActiveMember(member)) return false;
    const auto& sets = member->GetMemberObjData().m_user_deck_set_data_list;
    // Ids and levels come from the member data, attack and defence from the member-object data,
    // cut to whole numbers for the entry.
    team.SetMember(0, data.now_tag_char_id_0, data.now_tag_char_level_0, static_cast<int>(sets[0].m_btl_attack),
                   static_cast<int>(sets[0].m_btl_defence));
    team.SetMember(1, data.now_tag_char_id_1, data.now_tag_char_level_1, static_cast<int>(sets[1].m_btl_attack),
                   static_cast<int>(sets[1].m_btl_defence));
    return InitTeamInfoPanel(slot, false, NetStatus().IsHost(member), false, data.is_standby);
}

// Nothing is drawn, and false comes back, for a slot out of range, a missing panel or one that
// RegistTeamInfoPanel has not placed. The missing, standby and host flags set here are those that
// UpdateTeamPanelInfo compares with the members' records.
bool AppMenuMultiLobby::InitTeamInfoPanel(int slot, bool is_self, bool is_host, bool is_missing, bool is_standby) {
    const auto panel = GetTeamPanel(slot);
    if (!IsBattleSlot(slot) || !panel || !panel->GetSceneObject()->GetParent()) return false;
    AppMenuLobbyTeamInfoPanel::stDispInfo info;
    info.is_self = is_self;
    info.is_missing = is_missing;
    info.is_standby = is_standby;
    info.is_host = is_host;
    info.is_host_self = NetStatus().IsHost();
    info.max_team = MemberMax();
    // A missing team gets fresh team info with just its slot, so nothing of the stored entry can
    // show.
    if (is_missing) {
        info.team_info.slot = slot;
    } else {
        info.team_info = m_team_info_list[slot];
    }
    panel->InitTagPanel(true, info);
    return true;
}

// The entry is cleared even when its panel cannot be drawn, since the result of InitTeamInfoPanel
// is not needed here.
void AppMenuMultiLobby::InActiveMemberClear(int slot) {
    if (!IsBattleSlot(slot)) return;
    m_team_info_list[slot].Clear();
    InitTeamInfoPanel(slot, false, false, true, false);
}

void AppMenuMultiLobby::InActiveMemberClear(const MemberPtr& member) {
    if (member) InActiveMemberClear(member->GetSlotInRoom());
}

// One pass compares each battle member with its panel, rebuilds the slots that differ and works
// out whether all are on standby. The flag starts as false, so leaving early without a room or an
// own member never reports everyone ready. Inactive and audience members do not count towards it.
void AppMenuMultiLobby::UpdateTeamPanelInfo() {
    m_is_all_standby = false;
    const RoomPtr room = AppNetContainer::GetInstance().GetCurRoom();
    const MemberPtr self = NetStatus().GetMemberSelf();
    if (!room || !self) return;

    bool ready = true;
    for (const MemberPtr& member : room->GetMemberList()) {
        if (!member) continue;
        const int slot = member->GetSlotInRoom();
        if (!NetStatus().IsActiveMember(member)) {
            // An audience member holds no team, so its leaving must not blank a battle slot.
            if (!NetStatus().IsAudience(member)) InActiveMemberClear(member);
            continue;
        }
        if (NetStatus().IsAudience(member) || !IsBattleSlot(slot)) continue;
        const auto panel = GetTeamPanel(slot);
        if (!panel) continue;
        const auto shown = panel->GetDispInfo();
        const auto& data = member->GetMemberData().data;
        AppMenuStatusInfo::stTeamLobbyInfo& team = m_team_info_list[slot];

        bool changed = false;
        if (member == self) {
            ready = ready && data.is_standby;
            // For the own slot only a panel still drawn as missing, or the host check further
            // down, leads to a rebuild; deck and standby are not compared.
            changed = shown.is_missing;
        } else if (!NetStatus().IsValidMemberCharacterInfo(member)) {
            // Without valid character info there is nothing to draw, and the member also holds
            // back the all-standby flag.
            InActiveMemberClear(member);
            ready = false;
            continue;
        } else {
            changed = data.now_tag_char_id_0 != team.member_list[0].character_id ||
                      data.now_tag_char_id_1 != team.member_list[1].character_id;
            if (shown.is_standby != data.is_standby) {
                changed = true;
                // The sound marks only the turn to standby, not the turn away from it. The rebuild
                // that follows hands the new flag to the panel.
                if (data.is_standby) Vexa::AudioManager::PlaySE(STANDBY_SOUND);
            } else {
                const int attack = team.member_list[0].atk_num + team.member_list[1].atk_num;
                const int defence = team.member_list[0].def_num + team.member_list[1].def_num;
                changed = changed || attack != DeckTotal(member, &AppBattleDeckSetData::m_btl_attack) ||
                          defence != DeckTotal(member, &AppBattleDeckSetData::m_btl_defence);
            }
            ready = ready && data.is_standby;
        }
        if (changed || shown.is_host != NetStatus().IsHost(member)) {
            // A failed rebuild falls back to the missing panel, so the slot does not keep showing
            // the old team.
            team.Clear();
            if (!CreateTeamMember(slot)) InActiveMemberClear(slot);
        }
    }
    m_is_all_standby = ready;
}

// Only the entries are emptied; the panels keep what they show until a slot is drawn again.
void AppMenuMultiLobby::ClearAllTeamInfo() {
    for (auto& team : m_team_info_list) team.Clear();
}
