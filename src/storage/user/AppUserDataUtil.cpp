/*
 * Derives numbers from the player's rows and the master data: battle values, upgrade costs, sale
 * proceeds, rank experience and the loadouts that go into battle. Battle values are written into
 * the rows themselves, first into characters and cards and then, summed, into the deck slot, from
 * which a loadout is copied. A slot therefore has to be calculated before a loadout is made from
 * it. Costs and sales are returned as new objects and leave the player's rows alone. Several
 * functions accept master data from the caller and query the local database only when none is
 * given.
 */
#include "storage/user/AppUserDataUtil.h"

#include <algorithm>

#include "base/Enum.h"
#include "battle/core/AppBattleDeckSetData.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/GeneralRows.h"
#include "storage/user/AppUserDataContainer.h"

using namespace AppDbTable;
using AppDataConst::eCompeJoinFlg;

namespace AppUserDataUtil {
namespace {

using ItemTotals = std::vector<std::shared_ptr<AppItemData>>;

// Keeps one record for each pair of kind and id. Adding 3 and later 5 of the same item leaves a
// single record of 8, while the same id under another kind gets its own record. Entries of kind
// None are unused places in a price and are skipped.
void AddItem(ItemTotals& totals, int kind, int id, int amount) {
    if (kind == ToInt(AppDataConst::eItemKind::None)) return;
    const auto total = std::ranges::find_if(
        totals, [&](const auto& item) { return ToInt(item->GetItemKind()) == kind && item->GetItemId() == id; });
    if (total == totals.end()) {
        totals.push_back(Make<AppItemData>(kind, id, amount));
    } else {
        (*total)->InitItem(kind, id, (*total)->GetItemAmount() + amount);
    }
}

void DisposeItems(ItemTotals& totals) {
    // The exchange empties the member before the first item is disposed, so the list never holds
    // disposed items.
    for (const auto& item : std::exchange(totals, {})) item->Dispose();
}

int Grow(int initial, int maximum, double growth) {
    return static_cast<int>(initial + growth * (maximum - initial));
}

/// Adds the shared price's items to the totals as item records.
void AddItems(ItemTotals& totals, const Price& price) {
    for (const ItemAmount& item : price.items) AddItem(totals, item.kind, item.id, item.amount);
}

// Prices a climb of `level_up` levels for characters and cards alike. A request for no levels, or
// for more than remain below the cap, returns an empty cost, as does missing price data. Callers
// can't tell these cases from a climb that is free.
AppCostData CalculateLevelUpCost(const GrowthStand& stand, int level_up, Rows<AppMasterGrowthCostData> steps) {
    if (level_up <= 0 || level_up > stand.level_cap - stand.level) return {};
    // A step is priced at the level it starts from, so the last one lies one below the target.
    // From level 5, a climb of 3 needs the steps of levels 5, 6 and 7 and ends at 8.
    const int last_level = stand.level + level_up - 1;
    // Queried only if the caller passed no list. `steps` is the function's own handle, so
    // assigning it doesn't change the caller's.
    if (!steps) steps = AppLocalDbUtil::QueryGrowthCostMasterDataList(stand.cost_type, stand.level, last_level);
    if (!steps) return {};

    std::vector<GrowthCostRecord> records;
    for (const auto& step : steps) {
        // A list from the caller may cover several cost types, so steps of other types are dropped
        // before pricing.
        if (step && step->growth_cost_type == stand.cost_type) records.push_back(*step);
    }
    if (records.empty()) return {};
    const Price price = GetLevelUpPrice(stand, level_up, records);
    AppCostData cost{price.gold};
    AddItems(cost.m_total_need_item_list, price);
    return cost;
}

// Copies the character's fixed tuning into the slot. Attack and defence are absent on purpose:
// they are sums over the character and its cards, set by CalculateUserDeckSetParam.
void CopyTuning(DeckSetBattleValues& slot, const AppMasterCharaData& master) {
    slot.btl_hp_max = master.btl_hp_max;
    slot.btl_atk_rate_ground = master.btl_atk_rate_ground;
    slot.btl_atk_rate_air = master.btl_atk_rate_air;
    slot.btl_atkh_rate_ground = master.btl_atkh_rate_ground;
    slot.btl_atkh_rate_air = master.btl_atkh_rate_air;
    slot.btl_atksp_rate_ground = master.btl_atksp_rate_ground;
    slot.btl_atksp_rate_air = master.btl_atksp_rate_air;
    slot.btl_weight = master.btl_weight;
    slot.btl_cool_down_time_sp = master.btl_cool_down_time_sp;
    slot.btl_move_speed = master.btl_move_speed;
    slot.btl_air_jump_max = master.btl_air_jump_max;
    slot.btl_jump_init_ground = master.btl_jump_init_ground;
    slot.btl_jump_init_air = master.btl_jump_init_air;
    slot.btl_gravity_acc = master.btl_gravity_acc;
    slot.btl_gravity_max = master.btl_gravity_max;
    slot.btl_drop_speed = master.btl_drop_speed;
    slot.btl_brake_speed = master.btl_brake_speed;
    slot.btl_move_dec_rate = master.btl_move_dec_rate;
    slot.btl_ground_move_check = master.btl_ground_move_check;
    slot.btl_ground_cliff_check_dist = master.btl_ground_cliff_check_dist;
    slot.btl_ground_cliff_check_up = master.btl_ground_cliff_check_up;
    slot.btl_ground_cliff_check_push = master.btl_ground_cliff_check_push;
    slot.btl_move_lerp_acc = master.btl_move_lerp_acc;
    slot.btl_move_dec_rate_ground = master.btl_move_dec_rate_ground;
    slot.btl_move_dec_rate_air = master.btl_move_dec_rate_air;
}

// Carries the slot's values into the loadout, this time with attack and defence. The integer
// values are cast because the loadout keeps them as floats. A tuning value added to the slot has
// to be added here, in the overload above and in MakeCpuBattleDeckSetData.
void CopyTuning(AppBattleDeckSetData& loadout, const DeckSetBattleValues& slot) {
    loadout.m_btl_attack = static_cast<float>(slot.btl_attack);
    loadout.m_btl_defence = static_cast<float>(slot.btl_defence);
    loadout.m_btl_hp_max = slot.btl_hp_max;
    loadout.m_btl_atk_rate_ground = slot.btl_atk_rate_ground;
    loadout.m_btl_atk_rate_air = slot.btl_atk_rate_air;
    loadout.m_btl_atkh_rate_ground = slot.btl_atkh_rate_ground;
    loadout.m_btl_atkh_rate_air = slot.btl_atkh_rate_air;
    loadout.m_btl_atksp_rate_ground = slot.btl_atksp_rate_ground;
    loadout.m_btl_atksp_rate_air = slot.btl_atksp_rate_air;
    loadout.m_btl_weight = slot.btl_weight;
    loadout.m_btl_cool_down_time_sp = slot.btl_cool_down_time_sp;
    loadout.m_btl_move_speed = slot.btl_move_speed;
    loadout.m_btl_air_jump_max = static_cast<float>(slot.btl_air_jump_max);
    loadout.m_btl_jump_init_ground = slot.btl_jump_init_ground;
    loadout.m_btl_jump_init_air = slot.btl_jump_init_air;
    loadout.m_btl_gravity_acc = slot.btl_gravity_acc;
    loadout.m_btl_gravity_max = slot.btl_gravity_max;
    loadout.m_btl_drop_speed = slot.btl_drop_speed;
    loadout.m_btl_brake_speed = slot.btl_brake_speed;
    loadout.m_btl_move_dec_rate = slot.btl_move_dec_rate;
    loadout.m_btl_ground_move_check = slot.btl_ground_move_check;
    loadout.m_btl_ground_cliff_check_dist = slot.btl_ground_cliff_check_dist;
    loadout.m_btl_ground_cliff_check_up = slot.btl_ground_cliff_check_up;
    loadout.m_btl_ground_cliff_check_push = slot.btl_ground_cliff_check_push;
    loadout.m_btl_move_lerp_acc = slot.btl_move_lerp_acc;
    loadout.m_btl_move_dec_rate_ground = slot.btl_move_dec_rate_ground;
    loadout.m_btl_move_dec_rate_air = slot.btl_move_dec_rate_air;
}

// These values have no place in the slot, so they are taken from the character's master data
// whenever a loadout is made.
void CopyStartingValues(AppBattleDeckSetData& loadout, const AppMasterCharaData& master) {
    loadout.m_btl_init_abl_flg = master.btl_init_abl_flg;
    loadout.m_btl_atk_num = master.btl_atk_num;
    loadout.m_btl_init_atk_num = master.btl_init_atk_num;
    loadout.m_btl_init_move_speed = master.btl_init_move_speed;
    loadout.m_btl_init_air_jump_num = master.btl_init_air_jump_num;
    loadout.m_btl_init_charge_sec = master.btl_init_charge_sec;
}

} // namespace

void AppCostData::Dispose() {
    m_total_need_gold = 0;
    DisposeItems(m_total_need_item_list);
}

void AppSellData::Dispose() {
    m_total_gold = 0;
    DisposeItems(m_item_list);
}

// Writes attack and defence into the character row. A `param_master` from the caller must belong
// to the character's id and level, which is not checked.
void CalculateUserCharaParam(const std::shared_ptr<AppUserCharaData>& chara,
                             const AppMasterCharaParamData* param_master) {
    if (!chara) return;
    // Owns the queried row for the rest of the function, since `param` below is only a plain
    // pointer to it.
    const auto queried =
        param_master ? nullptr : AppLocalDbUtil::QueryCharaParamMasterData(chara->chara_id, chara->level);
    const AppMasterCharaParamData* param = param_master ? param_master : queried.get();
    // Without a parameter row the values become 0, so nothing from an earlier level is left
    // behind.
    chara->m_btl_attack = param ? param->btl_attack : 0;
    chara->m_btl_defence = param ? param->btl_defence : 0;
}

// Works out a card's attack and defence as a base that grows with its level plus a bonus for each
// limit break. A `growth_master` from the caller must be the curve that the card's master data
// names, which is not checked.
void CalculateUserSupportCardParam(const std::shared_ptr<AppUserSupportCardData>& card,
                                   const AppMasterGrowthCurveData* growth_master) {
    if (!card) return;
    // Reset first, so a card without master data ends at 0 and the bonus below is never added to
    // an old result.
    card->m_btl_attack = card->m_btl_defence = 0;
    const auto master = card->GetSupportCardMaster();
    if (!master) return;

    const auto queried =
        growth_master ? nullptr : AppLocalDbUtil::QueryData<AppMasterGrowthCurveData>(master->growth_curve_id);
    if (const AppMasterGrowthCurveData* curve = growth_master ? growth_master : queried.get()) {
        // Maps level 1 to 0 and the top level to 1: level 50 of 99 gives 49 / 98 = 0.5. A card
        // whose top level is 1 would divide by zero, so it gets 0.
        const double level_ratio = master->level_max > 1 ? (card->level - 1.0) / (master->level_max - 1.0) : 0;
        const double growth = curve->CalculateGrowthRatio(level_ratio);
        card->m_btl_attack = Grow(master->btl_attack_init, master->btl_attack_max, growth);
        card->m_btl_defence = Grow(master->btl_defence_init, master->btl_defence_max, growth);
    }
    // The count starts at 1, so even an unbroken card has the bonus once.
    card->m_btl_attack += master->lb_attack * card->lb_num;
    // With a base of 150, a bonus of 10 and a count of 3, the result is 180. If no curve was
    // found, the base is 0 and only the bonus remains.
    card->m_btl_defence += master->lb_defence * card->lb_num;
}

// Recalculates the character and the cards in place, then stores their sum in the slot: a
// character with 500 attack and cards with 120 and 80 give 700. A null character counts as 0 and
// null cards are skipped. With a null slot, the rows are still brought up to date.
void CalculateUserDeckSetParam(const std::shared_ptr<AppUserDeckSetData>& slot,
                               const std::shared_ptr<AppUserCharaData>& chara,
                               const Rows<AppUserSupportCardData>& cards) {
    CalculateUserCharaParam(chara);
    int attack = chara ? chara->m_btl_attack : 0;
    int defence = chara ? chara->m_btl_defence : 0;
    for (const auto& card : cards) {
        if (!card) continue;
        CalculateUserSupportCardParam(card);
        attack += card->m_btl_attack;
        defence += card->m_btl_defence;
    }
    if (!slot) return;

    slot->btl_attack = attack;
    slot->btl_defence = defence;
    // Without a character or its master data the slot keeps the tuning it had, although its attack
    // and defence have just been replaced.
    if (const auto master = chara ? chara->GetCharaMaster() : nullptr) CopyTuning(*slot, *master);
}

AppCostData CalculateCharaLevelUpCost(const std::shared_ptr<AppUserCharaData>& user_chara, int level_up,
                                      const Rows<AppMasterGrowthCostData>& growth_cost_data_list) {
    const auto master = user_chara ? user_chara->GetCharaMaster() : nullptr;
    if (!master) return {};
    // The cap is the level available to the character according to its master data. The braces
    // fill GrowthStand by position: cost type, level, cap, experience.
    return CalculateLevelUpCost({master->growth_cost_type, user_chara->level, master->avail_level_max, user_chara->exp},
                                level_up, growth_cost_data_list);
}

AppCostData CalculateSupportCardLevelUpCost(const std::shared_ptr<AppUserSupportCardData>& user_support_card,
                                            int level_up, const Rows<AppMasterGrowthCostData>& growth_cost_data_list) {
    const auto master = user_support_card ? user_support_card->GetSupportCardMaster() : nullptr;
    if (!master) return {};
    return CalculateLevelUpCost(
        {master->growth_cost_type, user_support_card->level, master->level_max, user_support_card->exp}, level_up,
        growth_cost_data_list);
}

// A limit break costs only gold, so the item list stays empty. The price is looked up by the
// current count, before the break. A card already at its maximum returns a cost of 0, the same as
// one without master data.
AppCostData CalculateSupportCardLimitBreakCost(const std::shared_ptr<AppUserSupportCardData>& user_support_card) {
    const auto master = user_support_card ? user_support_card->GetSupportCardMaster() : nullptr;
    if (!master || user_support_card->lb_num >= master->lb_num_max) return {};
    return {master->GetLbCostGoldByLb(user_support_card->lb_num)};
}

// Adds up what each card brings at its own limit-break count and level. Items that several cards
// yield are merged into one record, and cards that are null or have no master data add nothing.
AppSellData GetInfoBySupportCardSell(const Rows<AppUserSupportCardData>& user_support_card_list) {
    AppSellData sale;
    for (const auto& card : user_support_card_list) {
        const auto master = card ? card->GetSupportCardMaster() : nullptr;
        if (!master) continue;
        const Price price = GetCardSalePrice(*master, card->lb_num, card->level);
        sale.m_total_gold += price.gold;
        AddItems(sale.m_item_list, price);
    }
    return sale;
}

// Returns 0 at the highest rank too: its row may exist, but there is none for the rank after it.
// Ranks below 1 are answered without a query.
int GetNextExpByPlayerRank(int rank) {
    const auto param = rank > 0 ? AppLocalDbUtil::QueryPlayerParamMasterDataByRank(rank) : nullptr;
    return param && AppLocalDbUtil::QueryPlayerParamMasterDataByRank(rank + 1) ? param->next_exp : 0;
}

// Unlike the function above, this one also answers for the highest rank, as it needs only the
// rank's own row. Unknown ranks give 0.
int GetTotalExpByPlayerRank(int rank) {
    const auto param = rank > 0 ? AppLocalDbUtil::QueryPlayerParamMasterDataByRank(rank) : nullptr;
    return param ? param->total_exp : 0;
}

// Finds the slot's rows in the container and passes them to the overload below. Nothing is loaded
// here, so the characters and cards must be in memory already; a row that isn't found is passed on
// as null.
void MakeBattleDeckSetData(AppBattleDeckSetData& loadout, const AppUserDeckSetData& slot) {
    const AppUserDataContainer& cache = AppUserDataContainer::GetInstance();
    const auto card = [&](int64_t row_id) { return row_id > 0 ? cache.GetUserSupportCardData(row_id) : nullptr; };
    MakeBattleDeckSetData(
        loadout, slot, slot.user_chara_id > 0 ? cache.GetUserCharaData(slot.user_chara_id) : nullptr,
        {card(slot.user_support_card_id1), card(slot.user_support_card_id2), card(slot.user_support_card_id3)});
}

// Takes the battle values from the slot as they stand, without recalculating. The rows serve only
// to find the master ids and the character's starting values.
void MakeBattleDeckSetData(AppBattleDeckSetData& loadout, const AppUserDeckSetData& slot,
                           const std::shared_ptr<AppUserCharaData>& chara,
                           const std::array<std::shared_ptr<AppUserSupportCardData>, 3>& cards) {
    CopyTuning(loadout, slot);

    loadout.m_user_chara_id = slot.user_chara_id;
    if (chara && slot.user_chara_id > 0) {
        loadout.m_chara_id = chara->chara_id;
        if (const auto master = chara->GetCharaMaster()) CopyStartingValues(loadout, *master);
    }

    // The row id is copied in any case. The master id is written only if the card is there, and
    // otherwise keeps the value the loadout came with.
    const auto put_card = [&](int64_t row_id, const std::shared_ptr<AppUserSupportCardData>& card,
                              int64_t& user_card_id, int& card_id) {
        user_card_id = row_id;
        if (card && row_id > 0) card_id = card->support_card_id;
    };
    put_card(slot.user_support_card_id1, cards[0], loadout.m_user_support_card_id1, loadout.m_support_card_id1);
    put_card(slot.user_support_card_id2, cards[1], loadout.m_user_support_card_id2, loadout.m_support_card_id2);
    put_card(slot.user_support_card_id3, cards[2], loadout.m_user_support_card_id3, loadout.m_support_card_id3);
}

// Builds a loadout for a character that no player owns, straight from master data. There are no
// rows or cards behind it, so their ids are set to 0 and attack and defence come from the
// character's level alone.
void MakeCpuBattleDeckSetData(AppBattleDeckSetData& loadout, int chara_id, int level) {
    loadout.m_user_chara_id = 0;
    loadout.m_chara_id = chara_id;
    loadout.m_user_support_card_id1 = loadout.m_user_support_card_id2 = loadout.m_user_support_card_id3 = 0;
    loadout.m_support_card_id1 = loadout.m_support_card_id2 = loadout.m_support_card_id3 = 0;

    const auto master = AppLocalDbUtil::QueryData<AppMasterCharaData>(chara_id);
    // The ids are already set at this point, but the battle values stay as they were in the
    // loadout.
    if (!master) return;
    loadout.m_btl_hp_max = master->btl_hp_max;
    // Without a row for this level, only attack and defence keep their earlier values; the rest is
    // still filled in.
    if (const auto param = AppLocalDbUtil::QueryCharaParamMasterData(chara_id, level)) {
        loadout.m_btl_attack = float(param->btl_attack);
        loadout.m_btl_defence = float(param->btl_defence);
    }
    loadout.m_btl_atk_rate_ground = master->btl_atk_rate_ground;
    loadout.m_btl_atk_rate_air = master->btl_atk_rate_air;
    loadout.m_btl_atkh_rate_ground = master->btl_atkh_rate_ground;
    loadout.m_btl_atkh_rate_air = master->btl_atkh_rate_air;
    loadout.m_btl_atksp_rate_ground = master->btl_atksp_rate_ground;
    loadout.m_btl_atksp_rate_air = master->btl_atksp_rate_air;
    loadout.m_btl_weight = master->btl_weight;
    loadout.m_btl_cool_down_time_sp = master->btl_cool_down_time_sp;
    loadout.m_btl_move_speed = master->btl_move_speed;
    loadout.m_btl_air_jump_max = float(master->btl_air_jump_max);
    loadout.m_btl_jump_init_ground = master->btl_jump_init_ground;
    loadout.m_btl_jump_init_air = master->btl_jump_init_air;
    loadout.m_btl_gravity_acc = master->btl_gravity_acc;
    loadout.m_btl_gravity_max = master->btl_gravity_max;
    loadout.m_btl_drop_speed = master->btl_drop_speed;
    loadout.m_btl_brake_speed = master->btl_brake_speed;
    loadout.m_btl_move_dec_rate = master->btl_move_dec_rate;
    loadout.m_btl_ground_move_check = master->btl_ground_move_check;
    loadout.m_btl_ground_cliff_check_dist = master->btl_ground_cliff_check_dist;
    loadout.m_btl_ground_cliff_check_up = master->btl_ground_cliff_check_up;
    loadout.m_btl_ground_cliff_check_push = master->btl_ground_cliff_check_push;
    CopyStartingValues(loadout, *master);
}

// Reads the player's flag for one race of a competition. An invalid type, a missing entry or a
// race index without a flag gives None.
eCompeJoinFlg CanJoinCompe(int compe_type_id, int compe_race_index) {
    if (compe_type_id < 1) return eCompeJoinFlg::None;
    const auto cached = AppUserDataContainer::GetInstance().GetUserCompeRegDataList();
    // Uses the loaded table if there is one. Otherwise the rows are queried for this call only and
    // are not put into the container.
    const auto entry = FindRow(cached ? cached : AppLocalDbUtil::QueryAll<AppUserCompeRegData>(),
                               &AppUserCompeRegData::compe_type_id, compe_type_id);
    if (!entry) return eCompeJoinFlg::None;

    // The flags are numbered one lower than the race index, so index 3 reads
    // join_qual_compe_race2. Index 1 has no flag and falls to the default.
    switch (compe_race_index) {
        case 2: return static_cast<eCompeJoinFlg>(entry->join_qual_compe_race1);
        case 3: return static_cast<eCompeJoinFlg>(entry->join_qual_compe_race2);
        case 4: return static_cast<eCompeJoinFlg>(entry->join_qual_compe_race3);
        default: return eCompeJoinFlg::None;
    }
}

} // namespace AppUserDataUtil
