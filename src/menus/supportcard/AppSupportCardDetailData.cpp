/*
 * Builds a card for the menus either from a master row alone or from a player's row with its
 * master, and can turn it back into a player's row. Both constructors go through
 * `InitializeMaster`, which copies the single values and the whole row.
 */
#include "menus/supportcard/AppSupportCardDetailData.h"

using namespace AppDbTable;

// The ids of -1 mark a card nobody owns. It stands at level 1, and its `m_btl_attack` and
// `m_btl_defence` stay 0.
AppSupportCardDetailData::AppSupportCardDetailData(const AppMasterSupportCardData& data)
    : UserSupportCardRecord{.user_id = -1, .support_card_id = -1, .level = 1} {
    InitializeMaster(data);
}

AppSupportCardDetailData::AppSupportCardDetailData(AppUserSupportCardData& data)
    : UserSupportCardRecord(data), m_btl_attack(data.m_btl_attack), m_btl_defence(data.m_btl_defence) {
    // Without a master row the copied fields keep their defaults and `master_data` stays null, so
    // users of `GetSupportCardMaster` have to check it.
    if (const auto& master = data.GetSupportCardMaster()) InitializeMaster(*master);
}

void AppSupportCardDetailData::Dispose() {
    UserSupportCardRecord::operator=({});
    m_btl_attack = m_btl_defence = 0;
    DisposeAndDrop(master_data);
}

void AppSupportCardDetailData::InitializeMaster(const AppMasterSupportCardData& data) {
    master_id = data.id;
    master_delete_flg = data.delete_flg;
    master_insert_date = data.insert_date;
    master_update_date = data.update_date;
    name = data.name;
    description = data.description;
    resource_idstr = data.resource_idstr;
    rarity = data.rarity;
    works_id = data.works_id;
    skill_id = data.skill_id;
    growth_cost_type = data.growth_cost_type;
    growth_curve_id = data.growth_curve_id;
    level_max = data.level_max;
    level_max_lb0 = data.level_max_lb0;
    level_max_lb1 = data.level_max_lb1;
    level_max_lb2 = data.level_max_lb2;
    level_max_lb3 = data.level_max_lb3;
    level_max_lb4 = data.level_max_lb4;
    btl_attack_init = data.btl_attack_init;
    btl_defence_init = data.btl_defence_init;
    btl_attack_max = data.btl_attack_max;
    btl_defence_max = data.btl_defence_max;
    lb_attack = data.lb_attack;
    lb_defence = data.lb_defence;
    lb_num_max = data.lb_num_max;
    sl_gold_per_card = data.sl_gold_per_card;
    sl_gold_per_level = data.sl_gold_per_level;
    sl_item_kind = data.sl_item_kind;
    sl_item_id = data.sl_item_id;
    sl_item_amount = data.sl_item_amount;
    avail_level_max = data.level_max;
    master_data = CopyRow(data);
}

// The cast limits the assignment to the record part that both types share. The two battle values
// lie outside that record and are copied by hand, and the master is handed over only if there is
// one.
std::shared_ptr<AppUserSupportCardData> AppSupportCardDetailData::GetUserSupportCardData() const {
    auto card = Make<AppUserSupportCardData>();
    static_cast<UserSupportCardRecord&>(*card) = *this;
    card->m_btl_attack = m_btl_attack;
    card->m_btl_defence = m_btl_defence;
    if (master_data) card->CacheSupportCardMaster(*master_data);
    return card;
}
