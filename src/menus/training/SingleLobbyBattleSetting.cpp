// What the single lobby hands the battle: its rules, and the loadouts of the player's deck and of the computer's
// fighters.
#include "battle/core/AppBattleSetting.h"
#include "menus/training/AppMenuTrainingSingleLobby.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "storage/user/AppUserDataUtil.h"

// The rules come from the shared hand-over state, but the teams come from m_team_info_list, so
// InitAllTeamMember must have filled the entries before this is called.
void AppMenuTrainingSingleLobby::SetBattleSetting(AppBattleSetting& setting) const {
    const AppMenuStatusInfo& hand_over = AppMenuStatusInfo::Instance();
    const AppMenuStatusInfo::stBattleInfo& info = hand_over.m_battle_info;
    const AppMenuStatusInfo::stBattleRuleInfo& rules = info.rule_info;

    // Clearing comes first, so that fields not assigned below hold their cleared values instead of
    // those of the last battle.
    setting.Clear();
    setting.m_battle_mode = info.battle_mode;
    setting.m_battle_type = info.battle_type;
    setting.m_Rule = AppMenuStatusInfo::ConvMenuRuleToBattleRule(rules.rule);
    setting.m_Time = static_cast<float>(rules.time);
    setting.m_LifeRate = AppMenuStatusInfo::ConvMenuRuleLifeToBattleRuleLife(rules.life);
    setting.m_StageID = info.stage_id;
    setting.m_ItemRateType = rules.item_rate_type;
    setting.m_IsUseGimmick = rules.is_gimmick;
    setting.m_IsUseSuddenDeath = rules.is_sudden_death;

    const auto user = AppUserDataHelper::GetUserData();
    for (int k = 0; k < TEAM_MAX; ++k) {
        const AppMenuStatusInfo::stTeamLobbyInfo& entry = m_team_info_list[k];
        AppBattleSetting::stTeamSetting& team = setting.m_TeamSetting[k];
        // Team 0 is the player; every other team is run by the computer.
        const bool is_cpu = k != 0;
        team.bcpu = is_cpu;
        team.group = entry.group;
        team.characterId_1 = entry.member_list[0].character_id;
        team.characterId_2 = entry.member_list[1].character_id;
        team.stock = rules.stock;
        // Every place gets a new record before the fill functions run, so a place for which the
        // deck has no row still holds one with default values.
        for (auto& record : team.deck_set_list) record = std::make_shared<AppBattleDeckSetData>();

        if (!is_cpu) {
            // Without user data the first deck is asked for, and the name stays empty.
            SetPlayerDeckSetData(team.deck_set_list, user ? user->cur_deck_idx : 0);
            team.player_name = user ? user->player_name : "";
            continue;
        }
        const auto& members = entry.member_list;
        SetCPUDeckSetData(team.deck_set_list, members[0].character_id, members[1].character_id, members[0].character_lv,
                          members[1].character_lv);
        // The selection list holds opponents only, so it lies one behind the teams: team 1 takes
        // entry 0.
        team.player_name = hand_over.m_battle_select_info[k - 1].chara_name;
        // The level passed in is the one that Clear left, and it stays when the strength is none
        // of the known modes.
        team.cpu_level = GetTeamCPULevel(rules.cpu, team.cpu_level);
    }
}

bool AppMenuTrainingSingleLobby::SetPlayerDeckSetData(Array<std::shared_ptr<AppBattleDeckSetData>> records,
                                                      int deck_index) {
    // These are calculated copies, so the battle's values leave the cached rows as they were.
    const auto slots = AppUserDataHelper::GetUserDeckSetDataList(deck_index);
    // A deck without rows is no failure: the records stay as the caller made them.
    if (!slots) return true;
    for (const auto& slot : slots) {
        // The row's own slot number picks the record, so rows may come in any order; one that
        // points outside the list is skipped.
        if (!slot || slot->deck_slot_idx < 0 || slot->deck_slot_idx >= records.Length()) continue;
        auto& record = records[slot->deck_slot_idx];
        if (!record) record = std::make_shared<AppBattleDeckSetData>();
        AppUserDataUtil::MakeBattleDeckSetData(*record, *slot);
    }
    return true;
}

// Despite their names, the two levels are the fighters' character levels from the team entry. The
// computer's strength reaches the battle separately, as the team's cpu_level.
bool AppMenuTrainingSingleLobby::SetCPUDeckSetData(Array<std::shared_ptr<AppBattleDeckSetData>> records,
                                                   int character_id1, int character_id2, int cpu_level1,
                                                   int cpu_level2) {
    // The two ids and levels are paired with the records by position, so a list of another length
    // is refused before anything is written.
    if (records.Length() != 2) return false;

    const int characters[] = {character_id1, character_id2};
    const int levels[] = {cpu_level1, cpu_level2};
    for (int i = 0; i < 2; ++i) {
        if (!records[i]) records[i] = std::make_shared<AppBattleDeckSetData>();
        AppUserDataUtil::MakeCpuBattleDeckSetData(*records[i], characters[i], levels[i]);
    }
    return true;
}
