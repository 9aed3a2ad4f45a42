/*
 * Builds the objects that some master rows derive from their plain columns: item lists from
 * numbered kind, id and amount columns, the battle settings of a championship, and the expiry date
 * of a mission reward. PostQuery makes the derived members of championships and missions right
 * after the columns are filled, and the getters make a list or object on demand if it is null.
 * Dispose empties the columns first and then drops or resets what was derived from them. The
 * Create methods overwrite their members without disposing the old objects, so the matching Clear
 * method has to run before a refill.
 */
#include <cmath>

#include "base/Format.h"
#include "base/Log.h"
#include "base/Text.h"
#include "menus/championship/AppChampionshipBattleSettingData.h"
#include "schema/AppDataUtil.h"
#include "storage/rows/ChampionshipRows.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/ShopRows.h"

namespace AppDbTable {
namespace {

/// More than any date can span, and little enough to count in ticks.
constexpr double MAX_EXPIRATION_DAYS = 4'000'000;

} // namespace

// Builds the list on the first call and returns the member itself by reference, so the result
// changes whenever the list is rebuilt or cleared.
const AppItemList& AppMasterGrowthCostData::GetItemList() {
    if (!m_item_list) CreateItemList();
    return m_item_list;
}

// Makes one entry for each of the five column triples, in column order and without a test for
// unused ones, so entry 0 always stands for next_item_kind1, next_item_id1 and next_item_amount1.
void AppMasterGrowthCostData::CreateItemList() {
    m_item_list = {
        Make<AppItemData>(next_item_kind1, next_item_id1, next_item_amount1),
        Make<AppItemData>(next_item_kind2, next_item_id2, next_item_amount2),
        Make<AppItemData>(next_item_kind3, next_item_id3, next_item_amount3),
        Make<AppItemData>(next_item_kind4, next_item_id4, next_item_amount4),
        Make<AppItemData>(next_item_kind5, next_item_id5, next_item_amount5),
    };
}

const AppItemList& AppMasterGachaData::GetBonusItemList() {
    if (!m_bonus_item_list) CreateBonusItemList();
    return m_bonus_item_list;
}

void AppMasterGachaData::CreateBonusItemList() {
    m_bonus_item_list = {
        Make<AppItemData>(bonus_item_kind1, bonus_item_id1, bonus_item_amount1),
        Make<AppItemData>(bonus_item_kind2, bonus_item_id2, bonus_item_amount2),
        Make<AppItemData>(bonus_item_kind3, bonus_item_id3, bonus_item_amount3),
    };
}

// Clears before it creates because a row can be filled more than once: CopyFrom runs PostQuery on
// a row that may still hold objects made from its former columns.
void AppMasterChampionshipData::PostQuery() {
    ClearBattleSettingData();
    CreateBattleSettingData();
    ClearItemData();
    CreateItemData();
}

void AppMasterChampionshipData::Dispose() {
    Row::Dispose();
    ClearBattleSettingData();
    ClearItemData();
}

const std::shared_ptr<AppChampionshipBattleSettingData>& AppMasterChampionshipData::GetBattleSettingData() {
    if (!m_battle_setting) CreateBattleSettingData();
    return m_battle_setting;
}

void AppMasterChampionshipData::CreateBattleSettingData() {
    m_battle_setting = Make<AppChampionshipBattleSettingData>();
    m_battle_setting->InitData(btl_setting);
}

// Disposes the object as well as releasing it, so a pointer kept from GetBattleSettingData must
// not be used after a refill or Dispose.
void AppMasterChampionshipData::ClearBattleSettingData() {
    DisposeAndDrop(m_battle_setting);
}

const std::shared_ptr<AppItemData>& AppMasterChampionshipData::GetFeeItemData() {
    if (!m_fee_item_data) CreateItemData();
    return m_fee_item_data;
}

const AppItemList& AppMasterChampionshipData::GetAchcondItemData() {
    if (!m_achcond_item_data) CreateItemData();
    return m_achcond_item_data;
}

// Makes the fee and the achievement items together, as ClearItemData drops them together. Either
// getter may therefore call this when its own member is null without replacing a live other one.
void AppMasterChampionshipData::CreateItemData() {
    m_fee_item_data = Make<AppItemData>(fee_item_kind, fee_item_id, fee_item_amount);
    m_achcond_item_data = {
        Make<AppItemData>(achcond_item_kind1, achcond_item_id1, achcond_item_amount1),
        Make<AppItemData>(achcond_item_kind2, achcond_item_id2, achcond_item_amount2),
        Make<AppItemData>(achcond_item_kind3, achcond_item_id3, achcond_item_amount3),
    };
}

void AppMasterChampionshipData::ClearItemData() {
    DisposeAndDrop(m_fee_item_data);
    DisposeAll(m_achcond_item_data);
}

// Works out the expiry from a type and a text column. For DateTime the text is a date; for Value
// it is a number of days, fractions included, counted from end_date.
void AppMasterMissionData::PostQuery() {
    using AppDataConst::eRewardExpirationType;
    const auto type = static_cast<eRewardExpirationType>(reward_expiration_type);
    // Set first, so that the other types end with the epoch and a refilled row keeps no earlier
    // date.
    m_reward_expiration_date = AppDataConst::UNIX_EPOCH_DATETIME;
    if (type == eRewardExpirationType::DateTime) {
        m_reward_expiration_date = AppDataUtil::GetDateTimeFrom(reward_expiration_val);
    } else if (type == eRewardExpirationType::Value) {
        std::optional<double> days = ParseDouble(reward_expiration_val);
        // The comparison is negated so that NaN, for which it is false, is refused along with
        // infinity and numbers that are too large. A refused value counts as 0 days, which makes
        // the reward expire at end_date.
        if (!days || !(std::abs(*days) < MAX_EXPIRATION_DAYS)) {
            Log::Error(Format("mission {0}: its reward's expiry is no number of days", id));
            days = 0;
        }
        constexpr int64_t MILLISECONDS_PER_DAY = TimeSpan::TICKS_PER_DAY / TimeSpan::TICKS_PER_MILLISECOND;
        // Rounds to whole milliseconds before going to integer ticks: "1.5" gives 1.5 * 86,400,000
        // = 129,600,000 ms, a day and a half after end_date.
        const int64_t milliseconds = std::llround(*days * double(MILLISECONDS_PER_DAY));
        m_reward_expiration_date =
            AppDataUtil::GetDateTimeFrom(end_date) + TimeSpan(milliseconds * TimeSpan::TICKS_PER_MILLISECOND);
    }
}

void AppMasterMissionData::Dispose() {
    Row::Dispose();
    m_reward_expiration_date = AppDataConst::UNIX_EPOCH_DATETIME;
}

} // namespace AppDbTable
