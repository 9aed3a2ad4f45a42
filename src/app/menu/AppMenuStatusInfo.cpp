/*
 * Fills the shared `m_battle_info` from stored settings, from the room setting in the net
 * container or from defaults, and turns menu values into texts and battle values. The single,
 * multi, event and convention fillers write the rules first and end in
 * `SetBattleStageInfoFromConfigData`, which picks a stage that exists. For an event that step
 * reads `m_rank_stadium_info` or `m_convention_info`, so those must be filled before. A rule field
 * that a filler doesn't write keeps what the previous mode left there. `SaveBattleStageInfo` is
 * the way back, from the stage screen to the settings.
 */
#include "app/menu/AppMenuStatusInfo.h"

#include <algorithm>

#include "app/AppMenuHelper.h"
#include "base/Enum.h"
#include "base/Singleton.h"
#include "net/realtime/AppNetContainer.h"
#include "storage/AppLocalSetting.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/rows/GeneralRows.h"

using namespace AppDataConst;
using AppConst::eBattleMode;
using AppConst::eBattleType;
using AppDbTable::AppMasterStageData;
using AppMenuConst::eLifeMode;

namespace {

// In the order of their enumerations.
constexpr std::array RULE_TEXTS{1315, 1317, 1316};
// The length is also what `GetRuleCPULevelTypeNum` reports, so an entry added here adds a choice
// to count.
constexpr std::array CPU_MODE_TEXTS{2431, 2432, 2433, 2434};
// The ids don't rise with the index: index 1 is 2437 and index 2 is 2436. Sorting them would swap
// two texts.
constexpr std::array LIFE_MODE_TEXTS{2435, 2437, 2436};

// In seconds. It replaces the duration that the room setting brings.
constexpr int EVENT_BATTLE_TIME = 120;

// `std::ssize` is signed, so a negative index is compared as it is. Outside the table the text is
// empty.
std::string GetTextAt(std::span<const int> ids, int index) {
    return index >= 0 && index < std::ssize(ids) ? AppLocalize::GetMsg(ids[index]) : "";
}

/// A stored rule that the game doesn't have is replaced in the file too.
eBtlRule CorrectStoredRule(int stored, void (*store)(int)) {
    // The range check relies on StockScore being the lowest rule and Score the highest; a rule
    // added outside them would be reset here.
    const auto rule = static_cast<eBtlRule>(stored);
    if (rule >= eBtlRule::StockScore && rule <= eBtlRule::Score) return rule;

    // The setter comes in as a pointer, so that the single and multi rules share this code. The
    // file is written only when a value had to be corrected; an ordinary load leaves it alone.
    store(ToInt(eBtlRule::StockScore));
    AppLocalSetting::GetInstance().SaveLocalSetting();
    return eBtlRule::StockScore;
}

// First in the order of the query. -1 stands for an empty table.
int GetFirstStageId() {
    const auto stages = AppLocalDbUtil::QueryDataList<AppMasterStageData>(AppMasterStageData::TABLE_NAME, -1, -1);
    return stages.Length() > 0 ? stages[0]->id : -1;
}

} // namespace

AppMenuStatusInfo& AppMenuStatusInfo::Instance() {
    return Singleton<AppMenuStatusInfo>::Get();
}

void AppMenuStatusInfo::Release() {
    Singleton<AppMenuStatusInfo>::Drop();
}

std::span<const int> AppMenuStatusInfo::GetBattleTimeList(eBattleMode mode, eBattleType type) {
    // Static because the returned span only points at it; a plain local would be gone by the time
    // the caller reads it.
    static constexpr std::array NO_CHOICE{-1};
    if (mode == eBattleMode::Training && type == eBattleType::Single) return AppMenuConst::BATTLE_SINGLE_TIME_LIST;
    if (mode == eBattleMode::Training && type == eBattleType::Multi) return AppMenuConst::BATTLE_MULTI_TIME_LIST;
    return NO_CHOICE;
}

// A time that isn't in the list also gives 0, so the result alone doesn't prove that the time was
// found. Index 0 exists even without a choice, where it is the -1 entry.
int AppMenuStatusInfo::GetNowBattleTimeIndex(eBattleMode mode, eBattleType type) const {
    const std::span<const int> times = GetBattleTimeList(mode, type);
    const auto time = std::ranges::find(times, m_battle_info.rule_info.time);
    return time != times.end() ? static_cast<int>(time - times.begin()) : 0;
}

std::string AppMenuStatusInfo::GetRuleStringOnAppDataConst(eBtlRule rule) {
    // The texts are counted from StockScore: the rule one above it has index 1 and so message
    // 1317.
    return GetTextAt(RULE_TEXTS, ToInt(rule) - ToInt(eBtlRule::StockScore));
}

int AppMenuStatusInfo::GetRuleCPULevelTypeNum() {
    return CPU_MODE_TEXTS.size();
}

std::string AppMenuStatusInfo::GetRuleStringCPUMode(int index) {
    return GetTextAt(CPU_MODE_TEXTS, index);
}

int AppMenuStatusInfo::GetRuleLifeModeTypeNum() {
    return LIFE_MODE_TEXTS.size();
}

std::string AppMenuStatusInfo::GetRuleStringLifeMode(int index) {
    return GetTextAt(LIFE_MODE_TEXTS, index);
}

AppBattleSetting::eBattleRule AppMenuStatusInfo::ConvMenuRuleToBattleRule(eBtlRule rule) {
    using eBattleRule = AppBattleSetting::eBattleRule;
    switch (rule) {
        case eBtlRule::Score: return eBattleRule::ScoreOnly;
        case eBtlRule::Stock: return eBattleRule::StockOnly;
        default: return eBattleRule::Stock_Score;
    }
}

// Full ends in the default branch with 1, and so does an unknown number that was cast from the
// settings.
float AppMenuStatusInfo::ConvMenuRuleLifeToBattleRuleLife(eLifeMode life) {
    switch (life) {
        case eLifeMode::NoLife: return 0;
        case eLifeMode::NoDamage: return -1;
        default: return 1;
    }
}

eGimmickRule AppMenuStatusInfo::ConvMenuIsGimmickToGimmickRule(bool is_gimmick) {
    return is_gimmick ? eGimmickRule::Use : eGimmickRule::None;
}

eSuddenDeathFlg AppMenuStatusInfo::ConvMenuIsSuddenDeathToSuddenDeathFlg(bool is_sudden_death) {
    return is_sudden_death ? eSuddenDeathFlg::On : eSuddenDeathFlg::Off;
}

ePublicRule AppMenuStatusInfo::ConvMenuIsOpenToPublicRule(bool is_open) {
    return is_open ? ePublicRule::Public : ePublicRule::Private;
}

bool AppMenuStatusInfo::IsRegularRankStadium(const AppDbTable::AppMasterRankstadiumData* master) {
    // A missing row counts as regular, so true doesn't mean that there is a row to read.
    return !master || master->rankstadium_type_id < ToInt(eRankstadiumTypeId::Special);
}

// `member_num`, `is_open` and `comment_id` are not touched, as a single battle has no stored
// values for them here.
void AppMenuStatusInfo::SetTrainingSingleBattleInfoFromConfigData() {
    stBattleRuleInfo& rules = m_battle_info.rule_info;
    rules.rule = CorrectStoredRule(AppLocalSetting::GetSingleRule(), &AppLocalSetting::SetSingleRule);
    rules.cpu = static_cast<AppMenuConst::eCPUMode>(AppLocalSetting::GetSingleCpuType());
    rules.time = AppLocalSetting::GetSingleBattleTime();
    rules.life = static_cast<eLifeMode>(AppLocalSetting::GetSingleLifeType());
    rules.item_rate_type = static_cast<eItemRule>(AppLocalSetting::GetSingleItemType());
    rules.is_gimmick = AppLocalSetting::GetSingleGimmickType();
    // Not read from the settings: off for single training, on for multi.
    rules.is_sudden_death = false;
    rules.stock = AppMenuConst::BATTLE_TEAM_STOCK_DEF;
    SetBattleStageInfoFromConfigData(eBattleMode::Training, eBattleType::Single);
}

void AppMenuStatusInfo::SetTrainingMultiBattleInfoFromConfigData() {
    stBattleRuleInfo& rules = m_battle_info.rule_info;
    rules.rule = CorrectStoredRule(AppLocalSetting::GetMultiRule(), &AppLocalSetting::SetMultiRule);
    rules.member_num = AppLocalSetting::GetMultiBattleMemberNum();
    rules.time = AppLocalSetting::GetMultiBattleTime();
    // Multi training has no stored life mode, so a mode left by single training is overwritten
    // here.
    rules.life = eLifeMode::Full;
    rules.item_rate_type = static_cast<eItemRule>(AppLocalSetting::GetMultiItemType());
    rules.is_gimmick = AppLocalSetting::GetMultiGimmickType();
    rules.is_open = AppLocalSetting::GetMultiPublicFlag();
    rules.is_sudden_death = true;
    rules.stock = AppMenuConst::BATTLE_TEAM_STOCK_DEF;
    SetBattleStageInfoFromConfigData(eBattleMode::Training, eBattleType::Multi);
}

// Life, stock, member count, CPU mode and comment are not taken from the room setting; a caller
// that needs them sets them itself. Null changes nothing.
bool AppMenuStatusInfo::SetMenuRuleInfoFromParamRoomSetting(const AppParamRoomSetting* room_setting) {
    if (!room_setting) return false;
    stBattleRuleInfo& rules = m_battle_info.rule_info;
    rules.rule = room_setting->m_btl_rule;
    rules.time = room_setting->m_btl_duration_sec;
    rules.item_rate_type = room_setting->m_item_rule;
    rules.is_gimmick = room_setting->m_gimmick_rule == AppDataConst::eGimmickRule::Use;
    rules.is_sudden_death = room_setting->m_sudden_death_flg == AppDataConst::eSuddenDeathFlg::On;
    rules.is_open = room_setting->m_public_rule == AppDataConst::ePublicRule::Public;
    return true;
}

void AppMenuStatusInfo::SetEventBattleInfoFromNetContainer(eBattleMode mode) {
    // The result can be ignored, since the address of a reference is not null.
    SetMenuRuleInfoFromParamRoomSetting(&AppNetContainer::GetInstance().GetParamRoomSetting());
    stBattleRuleInfo& rules = m_battle_info.rule_info;
    // Must follow the call above, which also writes the time: a room setting of 180 seconds still
    // ends as 120.
    rules.time = EVENT_BATTLE_TIME;
    rules.life = eLifeMode::Full;
    rules.stock = AppMenuConst::BATTLE_TEAM_STOCK_DEF;
    SetBattleStageInfoFromConfigData(mode, eBattleType::Multi);
}

void AppMenuStatusInfo::SetDefaultConventionBattleInfo() {
    stBattleRuleInfo& rules = m_battle_info.rule_info;
    // A copy, not a reference: `Default()` overwrites the whole record, and the CPU mode and
    // comment have to survive it.
    const stBattleRuleInfo before = rules;
    rules.Default();
    rules.cpu = before.cpu;
    rules.comment_id = before.comment_id;
    rules.is_sudden_death = true;
    SetBattleStageInfoFromConfigData(eBattleMode::Convention, eBattleType::Multi);
}

void AppMenuStatusInfo::SetBattleStageInfoFromConfigData(eBattleMode mode, eBattleType type) {
    // 0 means that no stage was named. An event without its master row matches no branch below and
    // keeps it, as do other modes.
    int stage_id = 0;
    bool is_random = false;
    if (mode == eBattleMode::RankStadium && m_rank_stadium_info.rank_stadium_master) {
        stage_id = m_rank_stadium_info.rank_stadium_master->stage_id;
    } else if (mode == eBattleMode::Convention && m_convention_info.compe_master) {
        stage_id = m_convention_info.compe_master->stage_id;
    } else if (mode == eBattleMode::Training && type == eBattleType::Multi) {
        stage_id = AppLocalSetting::GetMultiStageId();
        is_random = AppLocalSetting::GetMultiUseRandom();
    } else if (mode == eBattleMode::Training && type == eBattleType::Single) {
        stage_id = AppLocalSetting::GetSingleStageId();
        is_random = AppLocalSetting::GetSingleUseRandom();
    }

    // The id is looked up only when it is positive. If 7 was stored but the table no longer has it
    // and its first row is 1, the stage becomes 1; with an empty table it becomes -1. The
    // replacement isn't written back to the settings.
    m_battle_info.stage_id = stage_id > 0 && AppMenuHelper::IsExistStageIdDb(stage_id) ? stage_id : GetFirstStageId();
    m_battle_info.is_stage_random = is_random;
}

// The id is taken unchecked; it is tested against the table when
// `SetBattleStageInfoFromConfigData` loads it again. Single and multi training keep separate
// choices, so one doesn't disturb the other.
void AppMenuStatusInfo::SaveBattleStageInfo(AppMenuConst::eMenuMode mode, eBattleType btl_type, bool is_random,
                                            int stage_id) {
    m_battle_info.stage_id = stage_id;
    m_battle_info.is_stage_random = is_random;

    const bool is_training = mode == AppMenuConst::eMenuMode::Training;
    if (is_training && btl_type == eBattleType::Multi) {
        AppLocalSetting::SetMultiStageId(stage_id);
        AppLocalSetting::SetMultiUseRandom(is_random);
    } else if (is_training && btl_type == eBattleType::Single) {
        AppLocalSetting::SetSingleStageId(stage_id);
        AppLocalSetting::SetSingleUseRandom(is_random);
    }
    AppLocalSetting::GetInstance().SaveLocalSetting();
}
