/*
 * Carries the choices for a battle between the menu's `m_battle_info`, the net room's data and the
 * `AppBattleSetting` that describes the battle. Stage, life mode and stock are written to the room
 * data and can be read back into the menu's info. The battle setting is then put together from the
 * room data, the room's parameters, the menu's info and the members, so the room data must be
 * filled in before it is built.
 */
#include "app/menu/AppMenuStatusInfo.h"
#include "engine/Clock.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "net/realtime/AppNetRoom.h"

namespace {

using Status = AppNetContainerStatusManager;

/// The members who fight: connected, and in a battle slot rather than watching.
bool IsFighter(const MemberPtr& member) {
    return Status::IsActiveMember(member) && !Status::IsAudience(member);
}

/// The slot's team, or null for a slot that the battle does not have.
AppBattleSetting::stTeamSetting* FindTeam(AppBattleSetting& setting, int slot) {
    return slot >= 0 && slot < setting.m_TeamSetting.Length() ? &setting.m_TeamSetting[slot] : nullptr;
}

} // namespace

// Without a current room it returns before `Clear`, so `setting` keeps what it held.
void AppMenuStatusInfo::SetBattleSettingFromRoomData(AppBattleSetting& setting) const {
    AppNetContainer& net = AppNetContainer::GetInstance();
    const RoomPtr& room = net.GetCurRoom();
    if (!room) return;
    AppNetRoomData::stData& room_data = room->GetRoomData().data;
    const AppParamRoomSetting& room_setting = net.GetParamRoomSetting();

    setting.Clear();
    // Mode and type come from the menu's own info, not from the room, so `m_battle_info` must be
    // right on this side as well.
    setting.m_battle_mode = m_battle_info.battle_mode;
    setting.m_battle_type = m_battle_info.battle_type;
    setting.m_Rule = ConvMenuRuleToBattleRule(room_setting.m_btl_rule);
    setting.m_Time = static_cast<float>(room_setting.m_btl_duration_sec);
    // The life mode is kept in the room data as a plain number, so it is first cast back to the
    // menu's enum and then converted to the battle's.
    setting.m_LifeRate = ConvMenuRuleLifeToBattleRuleLife(static_cast<AppMenuConst::eLifeMode>(room_data.life_mode));
    setting.m_StageID = room_data.stage_id;
    setting.m_ItemRateType = room_setting.m_item_rule;
    setting.m_IsUseGimmick = room_setting.m_gimmick_rule == AppDataConst::eGimmickRule::Use;
    setting.m_RandomSeed = room_data.random_seed;
    setting.m_IsUseSuddenDeath = room_setting.m_sudden_death_flg == AppDataConst::eSuddenDeathFlg::On;

    // Character ids are filled in for every slot, even one without a fighter. Decks, name and
    // stock follow below, for the slots of fighters only.
    for (int slot = 0; slot < AppBattleSetting::TEAM_MAX; ++slot) {
        setting.m_TeamSetting[slot].characterId_1 = room_data.CharacterId(slot, 0);
        setting.m_TeamSetting[slot].characterId_2 = room_data.CharacterId(slot, 1);
    }

    // The slot comes from the server, so one that the battle does not have is passed over.
    for (const MemberPtr& member : room->GetMemberList()) {
        if (!IsFighter(member)) continue;
        AppBattleSetting::stTeamSetting* const team = FindTeam(setting, member->GetSlotInRoom());
        if (!team) continue;
        const auto& decks = member->GetMemberObjData().m_user_deck_set_data_list;
        for (int deck = 0; deck < AppBattleSetting::MEMBER_MAX; ++deck) {
            // A new object is made for each deck, so the team's list does not point at the
            // member's own entries.
            team->deck_set_list[deck] = std::make_shared<AppBattleDeckSetData>(decks[deck]);
        }
        team->player_name = member->GetUserSummaryData().m_player_name;
        // The room has a single stock value, which each fighter's team gets.
        team->stock = room_data.team_stock;
    }
}

void AppMenuStatusInfo::SetRankStadiumBattleSettingFromRoomData(AppBattleSetting& setting, int rank_stadium_id) const {
    SetBattleSettingFromRoomData(setting);
    // Comes after the shared part, because that clears `setting` first.
    setting.m_RankStadiumId = rank_stadium_id;
}

void AppMenuStatusInfo::SetConventionBattleSettingFromRoomData(AppBattleSetting& setting, int convention_id) const {
    SetBattleSettingFromRoomData(setting);
    setting.m_CompeId = convention_id;
}

void AppMenuStatusInfo::SetMultiBattleInfoToNetRoomData(AppNetRoomData& room_data) const {
    AppNetRoomData::stData& data = room_data.data;
    data.stage_id = m_battle_info.stage_id;
    data.random_stage = m_battle_info.is_stage_random;
    data.life_mode = ToInt(m_battle_info.rule_info.life);
    // The cast keeps the low 32 bits of the tick count, so 4294967301 (2^32 + 5) would give 5, and
    // the seed can be negative. Kept in the room data, it is the same for each setting built from
    // that data.
    data.random_seed = static_cast<int32_t>(Clock::GetUtcNow().Ticks());
    data.team_stock = m_battle_info.rule_info.stock;
}

// The seed is not read back, since `SetBattleSettingFromRoomData` takes it straight from the room
// data.
void AppMenuStatusInfo::SetMultiBattleInfoFromNetRoomData(const AppNetRoomData& room_data) {
    const AppNetRoomData::stData& data = room_data.data;
    m_battle_info.stage_id = data.stage_id;
    m_battle_info.is_stage_random = data.random_stage;
    m_battle_info.rule_info.life = static_cast<AppMenuConst::eLifeMode>(data.life_mode);
    m_battle_info.rule_info.stock = data.team_stock;
}

bool AppMenuStatusInfo::SetMultiBattleInfoFromNetData() {
    AppNetContainerStatusManager& net = AppNetContainerStatusManager::Instance();
    const AppNetRoomData* room_data = net.GetRoomData();
    const AppParamRoomSetting* room_setting = net.GetParamRoomSetting();
    // Both sources are tested before anything is written, so a false answer from here leaves the
    // menu's info as it was.
    if (!room_data || !room_setting) return false;
    SetMultiBattleInfoFromNetRoomData(*room_data);
    // Stage, life mode and stock are already set by now, whatever this call answers.
    return SetMenuRuleInfoFromParamRoomSetting(room_setting);
}
