/*
 * Carries a chosen section into a battle and tells why it can't be entered.
 * SetChampionshipMenuStatusInfo reads the section id from the shared menu hand-over and writes the
 * stage, rules and opponents back into it; SetChampionshipBattleSetting then turns that hand-over
 * and the player's current deck into the battle manager's setting, so it has to run second.
 * GetEntryRefusal stands apart from both: it checks the day's runs and then the fee, and builds
 * the text for the player from the time helpers.
 */
#include "menus/championship/AppMenuChampionshipHelper.h"

#include <algorithm>

#include "app/helper/MenuDates.h"
#include "base/Enum.h"
#include "base/Format.h"
#include "base/Shared.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleSetting.h"
#include "menus/championship/AppChampionshipBattleSettingData.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "menus/training/AppMenuTrainingSingleLobby.h"
#include "schema/AppConstDef.h"
#include "schema/AppDataUtil.h"
#include "storage/AppConstantContainer.h"
#include "storage/AppItemData.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "storage/user/AppUserDataUtil.h"
#include "ui/icon/AppMenuItemManager.h"

namespace AppMenuChampionshipHelper {
namespace {

using AppDbTable::AppMasterCharaData;
using Cpu = AppChampionshipBattleSettingData::stCPUData;
using SelectInfo = AppMenuStatusInfo::stBattleSelectInfo;
using CardInfo = AppMenuStatusInfo::stBattleSelectSupportCardInfo;

/// The time of a type outside the list.
constexpr int DEFAULT_TIME = 120;
// The computer fighters share this group, while SetPlayerTeam gives the player's team 0.
constexpr int CPU_GROUP = 1;
/// A section whose runs of the day are used, and one whose fee the player does not hold.
constexpr int TEXT_DAILY_RUNS_USED = 3634;
constexpr int TEXT_FEE_NOT_HELD = 3635;
/// The units of hours and minutes of the times left.
constexpr int TEXT_HOURS = 2322;
constexpr int TEXT_MINUTES = 3416;
constexpr int64_t MINUTES_PER_HOUR = 60;

int GetLimitTime(int limit_time_type) {
    const auto& times = AppMenuConst::BATTLE_SINGLE_TIME_LIST;
    // Types count from 1: type 1 reads entry 0 of the list. Type 0 and types past the end get the
    // default of 120.
    if (limit_time_type < 1 || limit_time_type > static_cast<int>(times.size())) return DEFAULT_TIME;
    return times[limit_time_type - 1];
}

/// A fighter with fewer cards has none in the slots that are left.
CardInfo GetCard(const Cpu& cpu, size_t index) {
    if (index >= cpu.m_support_card_data_list.size()) return {.support_card_id = 0, .support_card_lv = 0};
    const auto& card = cpu.m_support_card_data_list[index];
    return {.support_card_id = card.m_support_card_id, .support_card_lv = card.m_support_card_lv};
}

/// The attack and defence that the fighter comes to with its level and cards, as a deck of the player's would.
void SetStrength(SelectInfo& entry) {
    // Builds throwaway user rows so that the calculation made for the player's decks can be used
    // on a computer fighter. The entry's character, level and cards must be filled in before.
    const auto chara = Make<AppDbTable::AppUserCharaData>();
    chara->chara_id = entry.chara_id;
    chara->level = entry.chara_level;

    std::vector<std::shared_ptr<AppDbTable::AppUserSupportCardData>> cards;
    for (const CardInfo& info : {entry.support_card1, entry.support_card2, entry.support_card3}) {
        // Empty slots are skipped, so cards 5, 0 and 7 reach the calculation as a list of two.
        if (info.support_card_id < 1) continue;
        auto& card = cards.emplace_back(Make<AppDbTable::AppUserSupportCardData>());
        card->support_card_id = info.support_card_id;
        card->level = info.support_card_lv;
    }
    const auto slot = Make<AppDbTable::AppUserDeckSetData>();
    AppUserDataUtil::CalculateUserDeckSetParam(slot, chara, Rows<AppDbTable::AppUserSupportCardData>(cards));
    entry.atk_num = slot->btl_attack;
    entry.def_num = slot->btl_defence;
}

/// A tag without fighters leaves its slot without an opponent.
void SetComputerEntry(SelectInfo& entry, const AppChampionshipBattleSettingData::stTagData& tag) {
    // Clearing first keeps an earlier section's opponent from staying in a slot that this section
    // leaves empty.
    entry.Clear();
    if (tag.m_cpu_data_list.empty()) return;

    // A tag may list several fighters; only the first takes part.
    const Cpu& cpu = tag.m_cpu_data_list.front();
    entry.chara_id = cpu.m_cpu_id;
    entry.chara_level = cpu.m_cpu_lv;
    entry.group = CPU_GROUP;
    entry.bcpu = true;
    entry.cpu_leve = static_cast<AppCpu::eLevel>(cpu.m_cpu_mode);
    entry.support_card1 = GetCard(cpu, 0);
    entry.support_card2 = GetCard(cpu, 1);
    entry.support_card3 = GetCard(cpu, 2);

    const auto master = AppLocalDbUtil::QueryData<AppMasterCharaData>(cpu.m_cpu_id);
    if (!master) return;
    entry.chara_name = master->short_name;
    // Set only once the character's master row is found. SetComputerTeam goes by this flag and
    // leaves the slot empty without it.
    entry.is_select = true;
    // This comes last because it reads the level and cards set above.
    SetStrength(entry);
}

DeckSetList MakeDeckSetList() {
    DeckSetList list(AppBattleSetting::MEMBER_MAX);
    // Each member gets a record of its own, so filling one leaves the other untouched.
    for (auto& record : list) record = std::make_shared<AppBattleDeckSetData>();
    return list;
}

/// False when the deck has no two fighters.
bool SetPlayerTeam(AppBattleSetting::stTeamSetting& team) {
    const auto user = AppUserDataHelper::GetUserData();
    if (!user) return false;
    const auto charas = AppUserDataHelper::GetUserCharaDataListByDeckIndex(user->cur_deck_idx);
    // Both fighters are read below, so a deck with a gap in either of the first two places is
    // turned down before the team is changed.
    if (!charas || charas.Length() < AppBattleSetting::MEMBER_MAX || !charas[0] || !charas[1]) return false;

    team.group = 0;
    team.characterId_1 = charas[0]->chara_id;
    team.characterId_2 = charas[1]->chara_id;
    team.deck_set_list = MakeDeckSetList();
    SetPlayerDeckSetData(team.deck_set_list, user->cur_deck_idx);
    team.player_name = user->player_name;
    return true;
}

void SetComputerTeam(AppBattleSetting::stTeamSetting& team, const SelectInfo& entry) {
    team.group = entry.group;
    // A fighter that the tables don't know would never load: its slot stays empty, as the lobby shows it.
    if (entry.chara_id < 1 || !entry.is_select) {
        team.characterId_1 = team.characterId_2 = -1;
        team.deck_set_list = nullptr;
        return;
    }
    // A computer team fights alone, without a partner to tag.
    team.characterId_1 = entry.chara_id;
    team.characterId_2 = -1;
    team.cpu_level = entry.cpu_leve;
    // The records must exist before the next call: the list is passed by value, and
    // SetCPUDeckSetData writes into the record it points to, which is the one the team keeps.
    team.deck_set_list = MakeDeckSetList();
    SetCPUDeckSetData(team.deck_set_list, entry);
    team.player_name = entry.chara_name;
}

} // namespace

// A section without a user row counts as not cleared. The answer changes once a battle's result
// reaches that row, which is why SetChampionshipMenuStatusInfo stores it beforehand.
bool IsClearChampionship(int section_id) {
    const auto user = AppUserDataHelper::GetUserChampionshipData(section_id);
    return user && user->clear_times > 0;
}

DateTime GetNextGameDay(DateTime time) {
    // The server counts the day's runs by the game day, which begins at the hour that the day change of every menu
    // and the login bonus go by.
    const int origin_hour = AppConstantContainer::GetInstance().GetConstIntValue(AppConstDef::DAY_ORIGIN_HOUR);
    return AppDataUtil::GetDayNextOriginDateTime(origin_hour, time);
}

// The target day is reckoned from the moment the runs were counted, not from now, so a day change
// since then gives zero. Begun minutes count in full: 61 seconds left become 2 minutes, exactly 60
// become 1.
TimeSpan GetTimeToRenewal(DateTime counted_at, DateTime now) {
    const int64_t ticks = (GetNextGameDay(counted_at) - now).Ticks();
    const int64_t begun_minutes = ticks > 0 ? (ticks + TimeSpan::TICKS_PER_MINUTE - 1) / TimeSpan::TICKS_PER_MINUTE : 0;
    return TimeSpan::FromMinutes(static_cast<int>(begun_minutes));
}

std::string GetRenewalText(TimeSpan left) {
    // At least 1 minute is shown, so the text doesn't read as no time at all.
    const int64_t minutes = std::max<int64_t>(left.Ticks() / TimeSpan::TICKS_PER_MINUTE, 1);
    const std::string hour_unit = AppLocalize::GetMsg(TEXT_HOURS);
    const std::string minute_unit = AppLocalize::GetMsg(TEXT_MINUTES);
    if (minutes < MINUTES_PER_HOUR) return std::to_string(minutes) + minute_unit;
    std::string text = std::to_string(minutes / MINUTES_PER_HOUR) + hour_unit;
    // 125 minutes become 2 hours and 5 minutes, 120 only 2 hours, since a zero minute part is left
    // out. Below 60 the hour part is missing instead.
    if (minutes % MINUTES_PER_HOUR != 0) text += " " + std::to_string(minutes % MINUTES_PER_HOUR) + minute_unit;
    return text;
}

// An empty text means that nothing speaks against entering, which is also the answer for an
// unknown section. The day's runs are checked first, so a player who lacks both runs and fee reads
// about the runs.
std::string GetEntryRefusal(int section_id, DateTime counted_at) {
    const auto master = AppMenuChampionshipDataUtility::GetInstance().GetChampionshipMaster(section_id);
    if (!master) return {};
    const auto user = AppUserDataHelper::GetUserChampionshipData(section_id);
    // rest_exec_num is 0 for sections without a daily limit as well, so the limit itself has to be
    // tested first or they would be refused.
    if (master->avail_cnt_per_day >= 1 &&
        AppMenuChampionshipDataUtility::CreateUserChampionshipData(*master, user.get()).rest_exec_num <= 0) {
        const TimeSpan left = GetTimeToRenewal(counted_at, AppMenuHelper::GetServerNow());
        // With no time left, the game day has changed since the runs were counted and the count no
        // longer applies. The check then goes on to the fee.
        if (left > TimeSpan()) return Format(AppLocalize::GetMsg(TEXT_DAILY_RUNS_USED), GetRenewalText(left));
    }
    if (master->fee_item_amount <= 0) return {};
    // The count reads the item rows from memory, and nothing on the way here (the championship's own start loads
    // decks, cards and runs) need have loaded them: without this, the pass that the last battle paid, or one held
    // across a restart, would count as none.
    AppUserDataHelper::LoadUserItemDataList();
    const auto fee = Make<AppItemData>(master->fee_item_kind, master->fee_item_id, master->fee_item_amount);
    const int held = AppMenuItemHelper::GetPossessionItemNum(fee);
    // With a fee of 3 and 2 held, the text below gets the item's name, 3 and 2.
    if (held >= master->fee_item_amount) return {};
    return Format(AppLocalize::GetMsg(TEXT_FEE_NOT_HELD), AppMenuItemHelper::GetItemName(fee), master->fee_item_amount,
                  held);
}

// Needs section_id in m_championship_info to be set already; the rest of what it writes follows
// from that id.
void SetChampionshipMenuStatusInfo() {
    AppMenuStatusInfo& hand_over = AppMenuStatusInfo::Instance();
    const int section_id = hand_over.m_championship_info.section_id;
    // Noted before the battle, because IsFirstClear later compares it with the user row to tell a
    // first clear from a repeated one.
    hand_over.m_championship_info.clear_state = IsClearChampionship(section_id);

    const auto master = AppMenuChampionshipDataUtility::GetInstance().GetChampionshipMaster(section_id);
    // An unknown section leaves the battle, rule and opponent parts of the hand-over as they were.
    if (!master) return;

    AppMenuStatusInfo::stBattleInfo& battle = hand_over.m_battle_info;
    battle.battle_mode = AppConst::eBattleMode::ChanpionShip;
    battle.battle_type = AppConst::eBattleType::Single;
    battle.stage_id = master->stage_id;
    battle.is_stage_random = false;

    AppMenuStatusInfo::stBattleRuleInfo& rules = battle.rule_info;
    rules.rule = static_cast<AppDataConst::eBtlRule>(master->btl_rule);
    // This mode is the same for all sections; how strong each opponent plays comes from its own
    // m_cpu_mode, set in SetComputerEntry.
    rules.cpu = AppMenuConst::eCPUMode::Normal;
    rules.time = GetLimitTime(master->limit_time_type);
    rules.life = AppMenuConst::eLifeMode::Full;
    rules.item_rate_type = static_cast<AppDataConst::eItemRule>(master->item_rule);
    rules.is_gimmick = true;
    rules.is_sudden_death = master->sudden_death_flg == 1;
    rules.stock = master->stock_num;

    const auto& setting = master->GetBattleSettingData();
    // The loop reads both lists with the same index, so their lengths must match exactly. On a
    // mismatch the rules above stay written, but the opponents are not touched.
    if (!setting || setting->m_tag_data_list.size() != hand_over.m_battle_select_info.size()) return;
    for (size_t i = 0; i < hand_over.m_battle_select_info.size(); ++i)
        SetComputerEntry(hand_over.m_battle_select_info[i], setting->m_tag_data_list[i]);
}

void SetChampionshipBattleSetting() {
    const auto setting = AppBattleManager::GetSetting();
    if (!setting) return;
    // SetPlayerTeam reads the deck from the user data, so it is loaded before the teams are
    // filled.
    AppUserDataHelper::LoadUserDeckData();
    // Wipes the previous battle's setting; it must stay ahead of the assignments below, or it
    // would undo them.
    setting->Clear();

    const AppMenuStatusInfo& hand_over = AppMenuStatusInfo::Instance();
    const AppMenuStatusInfo::stBattleInfo& battle = hand_over.m_battle_info;
    const AppMenuStatusInfo::stBattleRuleInfo& rules = battle.rule_info;
    setting->m_battle_mode = battle.battle_mode;
    setting->m_battle_type = battle.battle_type;
    setting->m_Rule = AppMenuStatusInfo::ConvMenuRuleToBattleRule(rules.rule);
    setting->m_LifeRate = AppMenuStatusInfo::ConvMenuRuleLifeToBattleRuleLife(rules.life);
    setting->m_Time = static_cast<float>(rules.time);
    setting->m_StageID = battle.stage_id;
    setting->m_ItemRateType = rules.item_rate_type;
    setting->m_IsUseGimmick = rules.is_gimmick;
    setting->m_IsUseSuddenDeath = rules.is_sudden_death;

    for (int i = 0; i < AppBattleSetting::TEAM_MAX; ++i) {
        AppBattleSetting::stTeamSetting& team = setting->m_TeamSetting[i];
        if (i == 0) {
            // Without a usable deck, team 0 stays as Clear left it, and the computer teams are
            // still set up.
            if (!SetPlayerTeam(team)) continue;
        } else {
            // Team 0 is the player, so opponents are shifted by one: team 1 takes entry 0 of the
            // hand-over, team 2 entry 1.
            SetComputerTeam(team, hand_over.m_battle_select_info[i - 1]);
        }
        team.bcpu = i != 0;
        team.stock = rules.stock;
    }
}

bool SetPlayerDeckSetData(DeckSetList list, int current_deck_idx) {
    return AppMenuTrainingSingleLobby::SetPlayerDeckSetData(std::move(list), current_deck_idx);
}

bool SetCPUDeckSetData(DeckSetList list, const AppMenuStatusInfo::stBattleSelectInfo& entry) {
    // A list of the wrong length is the one case that gives false; a character without a master
    // row still gives true.
    if (list.Length() != AppBattleSetting::MEMBER_MAX) return false;

    // The master row gives the fighter's tuning; its strength is the one worked out with its cards.
    AppBattleDeckSetData& record = *(list[0] ? list[0] : (list[0] = std::make_shared<AppBattleDeckSetData>()));
    // This fills the record first, and the cards and strength are laid over it afterwards. Only
    // the first record is written, as a computer team has one fighter.
    AppUserDataUtil::MakeCpuBattleDeckSetData(record, entry.chara_id, entry.chara_level);
    record.m_support_card_id1 = entry.support_card1.support_card_id;
    record.m_support_card_id2 = entry.support_card2.support_card_id;
    record.m_support_card_id3 = entry.support_card3.support_card_id;
    // SetStrength doesn't run for a character without a master row, so the entry's numbers are not
    // taken over for it.
    if (!AppLocalDbUtil::QueryData<AppMasterCharaData>(entry.chara_id)) return true;
    record.m_btl_attack = static_cast<float>(entry.atk_num);
    record.m_btl_defence = static_cast<float>(entry.def_num);
    return true;
}

} // namespace AppMenuChampionshipHelper
