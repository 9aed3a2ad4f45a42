#pragma once

#include <array>
#include <memory>
#include <vector>

#include "storage/AppItemData.h"

struct AppBattleDeckSetData;

/// The calculations over the player's rows. A missing row or master row gives zeros and empty costs.
namespace AppUserDataUtil {

struct AppCostData {
    void Dispose();

    int m_total_need_gold = 0;
    std::vector<std::shared_ptr<AppItemData>> m_total_need_item_list;
};

struct AppSellData {
    void Dispose();

    int m_total_gold = 0;
    std::vector<std::shared_ptr<AppItemData>> m_item_list;
};

// These two set a row's attack and defence. They query the master row unless it is given.
void CalculateUserCharaParam(const std::shared_ptr<AppDbTable::AppUserCharaData>& chara,
                             const AppDbTable::AppMasterCharaParamData* param_master = nullptr);
void CalculateUserSupportCardParam(const std::shared_ptr<AppDbTable::AppUserSupportCardData>& card,
                                   const AppDbTable::AppMasterGrowthCurveData* growth_master = nullptr);

/// Sets the slot's battle values, and on the way those of its character and cards.
void CalculateUserDeckSetParam(const std::shared_ptr<AppDbTable::AppUserDeckSetData>& slot,
                               const std::shared_ptr<AppDbTable::AppUserCharaData>& chara,
                               const Rows<AppDbTable::AppUserSupportCardData>& cards);

// What `level_up` more levels cost; nothing if that would pass the cap. The steps are queried unless they are given.
AppCostData CalculateCharaLevelUpCost(const std::shared_ptr<AppDbTable::AppUserCharaData>& user_chara, int level_up,
                                      const Rows<AppDbTable::AppMasterGrowthCostData>& growth_cost_data_list = nullptr);
AppCostData CalculateSupportCardLevelUpCost(
    const std::shared_ptr<AppDbTable::AppUserSupportCardData>& user_support_card, int level_up,
    const Rows<AppDbTable::AppMasterGrowthCostData>& growth_cost_data_list = nullptr);

AppCostData CalculateSupportCardLimitBreakCost(
    const std::shared_ptr<AppDbTable::AppUserSupportCardData>& user_support_card);
AppSellData GetInfoBySupportCardSell(const Rows<AppDbTable::AppUserSupportCardData>& user_support_card_list);

/// 0 at the highest rank.
int GetNextExpByPlayerRank(int rank);
int GetTotalExpByPlayerRank(int rank);

/// Fills the loadout from a calculated slot. The fields of a character or card that isn't loaded stay as they are.
void MakeBattleDeckSetData(AppBattleDeckSetData& loadout, const AppDbTable::AppUserDeckSetData& slot);

/// The same from the slot's rows, found by the caller: a null row leaves its fields as they are.
void MakeBattleDeckSetData(AppBattleDeckSetData& loadout, const AppDbTable::AppUserDeckSetData& slot,
                           const std::shared_ptr<AppDbTable::AppUserCharaData>& chara,
                           const std::array<std::shared_ptr<AppDbTable::AppUserSupportCardData>, 3>& cards);

/// A computer fighter's loadout, from the master alone: no user rows and no cards, its attack and defence those of
/// `level` (kept as they are without that row). Without a master row it keeps only the character id.
void MakeCpuBattleDeckSetData(AppBattleDeckSetData& loadout, int chara_id, int level = 1);

/// Whether the player has qualified for the second, third or fourth race.
AppDataConst::eCompeJoinFlg CanJoinCompe(int compe_type_id, int compe_race_index);

} // namespace AppUserDataUtil
