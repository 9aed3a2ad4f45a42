#pragma once

#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"

/// A support card as the menus show it: copies of the player's row and of its master row, which no reload changes.
class AppSupportCardDetailData : public vqBase, public AppDbTable::UserSupportCardRecord {
public:
    /// A card that is shown without being owned.
    explicit AppSupportCardDetailData(const AppDbTable::AppMasterSupportCardData& data);
    explicit AppSupportCardDetailData(AppDbTable::AppUserSupportCardData& data);

    void Dispose() override;
    void InitializeMaster(const AppDbTable::AppMasterSupportCardData& data);

    const std::shared_ptr<AppDbTable::AppMasterSupportCardData>& GetSupportCardMaster() const { return master_data; }

    /// A new row, for code that works on those.
    std::shared_ptr<AppDbTable::AppUserSupportCardData> GetUserSupportCardData() const;

    int m_btl_attack = 0;
    int m_btl_defence = 0;

    // From the master row. All but the first outlast `Dispose`.
    std::shared_ptr<AppDbTable::AppMasterSupportCardData> master_data;
    int64_t master_id = 0;
    int64_t master_delete_flg = 0;
    std::string master_insert_date;
    std::string master_update_date;
    std::string name;
    std::string description;
    std::string resource_idstr;
    int rarity = 0;
    int works_id = 0;
    int skill_id = 0;
    int growth_cost_type = 0;
    int growth_curve_id = 0;
    int level_max = 0;
    int level_max_lb0 = 0;
    int level_max_lb1 = 0;
    int level_max_lb2 = 0;
    int level_max_lb3 = 0;
    int level_max_lb4 = 0;
    int btl_attack_init = 0;
    int btl_defence_init = 0;
    int btl_attack_max = 0;
    int btl_defence_max = 0;
    int lb_attack = 0;
    int lb_defence = 0;
    int lb_num_max = 0;
    int sl_gold_per_card = 0;
    int sl_gold_per_level = 0;
    int sl_item_kind = 0;
    int sl_item_id = 0;
    int sl_item_amount = 0;
    int avail_level_max = 0; ///< The same as `level_max`, whatever the limit breaks.
};
