// The single lobby's teams: the computer's picks from the settings, the stage, and the four entries that the panels
// show and the battle is made of.
#include "app/AppMenuHelper.h"
#include "menus/training/AppMenuTrainingSingleLobby.h"
#include "storage/AppLocalSetting.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/GeneralRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"

namespace {

using AppMenuConst::eCPUMode;
using SelectInfo = AppMenuStatusInfo::stBattleSelectInfo;

AppMenuStatusInfo& HandOver() {
    return AppMenuStatusInfo::Instance();
}

/// A computer fighter's attack and defence at the level of the present strength, where the table has them.
void TakeParams(SelectInfo& entry) {
    // The level is set even when the table has no row for it; attack and defence then keep their
    // earlier values. The character id has to be in the entry beforehand, since the lookup uses
    // it.
    entry.chara_level = AppMenuTrainingSingleLobby::GetCPULevel(HandOver().m_battle_info.rule_info.cpu);
    if (const auto param = AppLocalDbUtil::QueryCharaParamMasterData(entry.chara_id, entry.chara_level)) {
        entry.atk_num = param->btl_attack;
        entry.def_num = param->btl_defence;
    }
}

// A missing character and a character without master data both give an empty name.
std::string ShortNameOf(const std::shared_ptr<AppDbTable::AppUserCharaData>& chara) {
    const auto& master = chara ? chara->GetCharaMaster() : nullptr;
    return master ? master->short_name : "";
}

} // namespace

// The strength is cast from a saved number, so it can lie outside the enumeration; the return
// after the switch then gives the level of a computer that does not move.
int AppMenuTrainingSingleLobby::GetCPULevel(eCPUMode cpu_mode) {
    switch (cpu_mode) {
        case eCPUMode::NotMove: return NOT_MOVE_CPU_LEVEL;
        case eCPUMode::Easy: return EASY_CPU_LEVEL;
        case eCPUMode::Normal: return NORMAL_CPU_LEVEL;
        case eCPUMode::Hard: return HARD_CPU_LEVEL;
    }
    return NOT_MOVE_CPU_LEVEL;
}

// This is the strength of play, where GetCPULevel gives the fighters' level. An unknown mode
// returns the caller's own value.
AppCpu::eLevel AppMenuTrainingSingleLobby::GetTeamCPULevel(eCPUMode cpu_mode, AppCpu::eLevel cleared) {
    switch (cpu_mode) {
        case eCPUMode::NotMove: return AppCpu::eLevel::None;
        case eCPUMode::Easy: return AppCpu::eLevel::Easy;
        case eCPUMode::Normal: return AppCpu::eLevel::Normal;
        case eCPUMode::Hard: return AppCpu::eLevel::Hard;
    }
    return cleared;
}

// Slot and member form a two-digit key: slot 2 with member 1 reads the setting for 21. Slot 0, the
// player's, has no saved pick and gives 0.
int AppMenuTrainingSingleLobby::GetDefaultCpuCharaId(int slot, int num) {
    switch (slot * 10 + num) {
        case 10: return AppLocalSetting::GetSingleCharaId10();
        case 11: return AppLocalSetting::GetSingleCharaId11();
        case 20: return AppLocalSetting::GetSingleCharaId20();
        case 21: return AppLocalSetting::GetSingleCharaId21();
        case 30: return AppLocalSetting::GetSingleCharaId30();
        case 31: return AppLocalSetting::GetSingleCharaId31();
        default: return 0;
    }
}

bool AppMenuTrainingSingleLobby::CreateMember(int member_index, int character_id, int level, int attack, int defence,
                                              AppMenuStatusInfo::stTeamLobbyInfo& team) {
    team.SetMember(member_index, character_id, level, attack, defence);
    return true;
}

// No value means that there is no user data, which the caller can tell from a user whose name is
// empty.
std::optional<std::string> AppMenuTrainingSingleLobby::GetUserGymName() {
    const auto user = AppUserDataHelper::GetUserData();
    return user ? std::optional(user->player_name) : std::nullopt;
}

// Fills the opponents' selection entries from the saved picks. These entries are the source from
// which CreateTeamMember makes teams 1 and up, so this has to run before InitAllTeamMember.
void AppMenuTrainingSingleLobby::CreateFirstTeamInfo() {
    const auto owned = AppUserDataHelper::GetUserCharaDataList();
    const int owned_count = owned ? owned.Length() : 0;

    for (int k = 0; k < AppMenuConst::BATTLE_SELECT_INFO_MAX; ++k) {
        // A championship leaves its opponents here in one group, with cards of their own: in the solo lobby every
        // team fights every other, so each pick starts afresh.
        SelectInfo& entry = HandOver().m_battle_select_info[k];
        entry.Clear();
        // Entry k belongs to team k + 1, because team 0 is the player. Only the first member of
        // each opposing team has its pick read.
        const int saved = GetDefaultCpuCharaId(k + 1, 0);
        // A negative id leaves the entry cleared and unselected, while 0 means no pick and goes on
        // to the replacement below.
        if (saved < 0) continue;
        std::shared_ptr<AppDbTable::AppUserCharaData> chara =
            saved > 0 ? AppUserDataHelper::GetUserCharaData(saved) : nullptr;
        // In place of one that isn't there, the player's own k-th; a player who owns none fights nobody.
        if (!chara && owned_count > 0) chara = owned[k % owned_count];
        if (!chara) continue;
        entry.chara_name = ShortNameOf(chara);
        entry.chara_id = chara->chara_id;
        // The id is already set at this point, as TakeParams needs it to look up attack and
        // defence.
        TakeParams(entry);
        entry.is_select = true;
    }
}

// Recalculates the entries for the present strength. The teams hold copies of these numbers, so
// they and their panels change only when CreateTeamMember runs again.
void AppMenuTrainingSingleLobby::UpdateCpuLevels() {
    for (SelectInfo& entry : HandOver().m_battle_select_info) TakeParams(entry);
}

// The saved stage is taken first, a random draw may replace it, and the outcome is then checked
// against the stage table.
void AppMenuTrainingSingleLobby::CreateFirstStageInfo() {
    AppMenuStatusInfo::stBattleInfo& info = HandOver().m_battle_info;
    info.stage_id = AppLocalSetting::GetSingleStageId();
    info.is_stage_random = AppLocalSetting::GetSingleUseRandom();

    const auto stages = AppLocalDbUtil::QueryAll<AppDbTable::AppMasterStageData>();
    // Without a stage table there is nothing to draw from or check against, so the saved id
    // stands.
    if (!stages || stages.Length() == 0) return;
    if (info.is_stage_random) {
        const int drawn = AppMenuHelper::GetRandomStageId(stages);
        // A draw of 0 or less is ignored and leaves the saved stage in place.
        if (drawn > 0) {
            HandOver().SaveBattleStageInfo(AppMenuConst::eMenuMode::Training, AppConst::eBattleType::Single, true,
                                           drawn);
        }
    }
    // The info is a reference into the shared state, so this check sees the stage held there after
    // the draw.
    const bool known = std::ranges::any_of(stages, [&](const auto& row) { return row && row->id == info.stage_id; });
    if (!known) {
        // An id that the table lacks gives way to the first stage, which counts as a fixed choice,
        // so the random flag goes off.
        info.stage_id = stages[0]->id;
        info.is_stage_random = false;
    }
}

// Clearing and numbering happen here because CreateTeamMember does neither; it only fills in the
// team and refreshes its panel.
void AppMenuTrainingSingleLobby::InitAllTeamMember() {
    for (int k = 0; k < TEAM_MAX; ++k) {
        m_team_info_list[k].Clear();
        m_team_info_list[k].slot = k;
        CreateTeamMember(k);
    }
}

// Index 0 is built from the player's current deck, the others from the selection entries. An index
// out of range is ignored.
void AppMenuTrainingSingleLobby::CreateTeamMember(int index) {
    if (index < 0 || index >= TEAM_MAX) return;
    AppMenuStatusInfo::stTeamLobbyInfo& team = m_team_info_list[index];

    if (index == 0) {
        team.gym_name = GetUserGymName().value_or("");
        team.deck_name = AppMenuHelper::GetUserDeckName(m_now_current_deck_index, true);
        team.group = 0;
        const auto deck = AppUserDataHelper::GetUserCharaDataListByDeckIndex(m_now_current_deck_index);
        const auto slots = AppUserDataHelper::GetUserDeckSetDataList(m_now_current_deck_index);
        const bool valid = AppMenuHelper::IsValidDeckData(deck) && deck[0]->chara_id != 0 && deck[1]->chara_id != 0 &&
                           slots && slots.Length() >= 2;
        // An own deck that can't fight leaves the team without members, and its panel as it was.
        for (int member = 0; member < AppMenuConst::TAG_CHARACTER_MAX; ++member) team.DeleteMemberObject(member);
        if (!valid) return;
        for (int member = 0; member < AppMenuConst::TAG_CHARACTER_MAX; ++member) {
            // The row is matched by its deck slot. A fighter without one still joins the team,
            // with attack and defence of 0.
            const auto slot = std::ranges::find(slots, member, &AppDbTable::AppUserDeckSetData::deck_slot_idx);
            const int attack = slot != slots.end() ? (*slot)->btl_attack : 0;
            const int defence = slot != slots.end() ? (*slot)->btl_defence : 0;
            CreateMember(member, deck[member]->chara_id, deck[member]->level, attack, defence, team);
        }
    } else {
        const SelectInfo& entry = HandOver().m_battle_select_info[index - 1];
        team.gym_name.clear();
        // The name is looked up again in the character table by id; no id or no row leaves it
        // empty.
        if (entry.chara_id >= 1) {
            if (const auto master = AppLocalDbUtil::QueryData<AppDbTable::AppMasterCharaData>(
                    AppTableNameDef::MASTER_CHARA, entry.chara_id)) {
                team.gym_name = master->short_name;
            }
        }
        team.group = entry.group;
        if (entry.is_select) {
            // A selected entry always gives a usable member: an id of 0 is raised to 1. Computer
            // teams get just this first member.
            CreateMember(0, std::max(entry.chara_id, 1), entry.chara_level, entry.atk_num, entry.def_num, team);
        } else {
            // An unselected opponent still gets a first member, with -1 as id and level, and
            // SetBattleSetting passes that -1 on as the team's first character.
            CreateMember(0, -1, -1, 0, 0, team);
        }
    }
    RefreshTeamPanel(index);
}
