/*
 * Holds the rows of items, card draws, gem packs and the medal exchange as structs that a layout
 * fills from JSON and writes back. The members are plain values and are not checked against each
 * other, so the reading code has to follow links such as the one from a gacha to its lot.
 * GachaLotRecord is the one with a SERVER_ table name; the others use MASTER_ names.
 */
#pragma once

#include "schema/AppTableNameDef.h"
#include "schema/records/Record.h"

namespace AppDbTable {

/// Something that a player can own.
struct ItemRecord {
    int id = 0;
    int sort_no = 0;
    int item_kind = 0; ///< eItemKind
    int rarity = 0;
    std::string name;
    std::string description;
    std::string resource_idstr;
    // These three have the prefix "item_", unlike the date members of the gacha, sale and trade
    // records. The prefix is part of the JSON key.
    int item_start_end_date_type = 0;
    std::string item_start_date;
    std::string item_end_date;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // The names are split at commas and trimmed, so line breaks and indents in this list do not
    // reach the column names.
    TABLE_COLUMNS(AppTableNameDef::MASTER_ITEM, id, sort_no, item_kind, rarity, name, description, resource_idstr,
                  item_start_end_date_type, item_start_date, item_end_date, delete_flg, insert_date, update_date)
};

/// One offer to draw cards.
struct GachaRecord {
    int id = 0;
    int gacha_type = 0;
    int gacha_cat_1 = 0; ///< The group that it is listed in.
    int gacha_cat_2 = 0;
    int priority = 0;
    std::string name;
    std::string description;
    std::string url;
    std::string resource_idstr;
    int consume_item_kind = 0;
    int consume_item_id = 0;
    int consume_item_amount = 0;
    int num_at_once = 0;
    // A row whose JSON lacks this key gets 0 as well, and so has no limit.
    int exectimes_each_user = 0; ///< 0 for no limit.
    int execterm_each_user = 0;
    int start_end_date_type = 0; ///< eStartEndDateType: which of the two dates bound the row.
    std::string start_date;
    std::string end_date;
    // From here on stands a second set of dates and price beside the regular one. Without these
    // keys the numbers stay 0 and the dates empty.
    int limsale_type = 0;
    std::string limsale_start_date;
    std::string limsale_end_date;
    int limsale_consume_item_kind = 0;
    int limsale_consume_item_id = 0;
    int limsale_consume_item_amount = 0;
    // Three bonuses laid flat, each as kind, id and amount. A fourth would take three more members
    // here and three more names in the list below.
    int bonus_item_kind1 = 0;
    int bonus_item_id1 = 0;
    int bonus_item_amount1 = 0;
    int bonus_item_kind2 = 0;
    int bonus_item_id2 = 0;
    int bonus_item_amount2 = 0;
    int bonus_item_kind3 = 0;
    int bonus_item_id3 = 0;
    int bonus_item_amount3 = 0;
    // The rows of a lot share this number, so two gachas with the same value draw from the same
    // cards.
    int gacha_target_id = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // Numbered names are spelled in two ways, gacha_cat_1 with an underscore and bonus_item_kind1
    // without. Both spellings are JSON keys and have to be kept.
    TABLE_COLUMNS(AppTableNameDef::MASTER_GACHA, id, gacha_type, gacha_cat_1, gacha_cat_2, priority, name, description,
                  url, resource_idstr, consume_item_kind, consume_item_id, consume_item_amount, num_at_once,
                  exectimes_each_user, execterm_each_user, start_end_date_type, start_date, end_date, limsale_type,
                  limsale_start_date, limsale_end_date, limsale_consume_item_kind, limsale_consume_item_id,
                  limsale_consume_item_amount, bonus_item_kind1, bonus_item_id1, bonus_item_amount1, bonus_item_kind2,
                  bonus_item_id2, bonus_item_amount2, bonus_item_kind3, bonus_item_id3, bonus_item_amount3,
                  gacha_target_id, delete_flg, insert_date, update_date)
};

/// One card that a gacha may give, and how likely it is against the others of its lot. A gacha's "gacha_target_id"
/// names its lot.
struct GachaLotRecord {
    int id = 0;
    int gacha_target_id = 0;
    int item_kind = 0;
    int item_id = 0;
    int item_amount = 0;
    // Counts only against the rest of the lot: with weights 1 and 3, the second card has 3 chances
    // in 4. Adding a row therefore lowers the odds of the others.
    int weight = 0;

    // No delete_flg and no dates, unlike the other records here.
    TABLE_COLUMNS(AppTableNameDef::SERVER_GACHA_LOT, id, gacha_target_id, item_kind, item_id, item_amount, weight)
};

/// A pack of gems.
struct SaleItemRecord {
    int id = 0;
    int dev_type = 0;
    int priority = 0;
    std::string name;
    std::string description;
    std::string product_id;
    std::string resource_idstr;
    std::string ad_txt;
    int price = 0;
    // Paid and free gems are counted apart, as they are in UserRecord.
    int paid_gem_num = 0;
    int free_gem_num = 0;
    int purchasetimes_each_user = 0;
    int bonus_item_kind = 0;
    int bonus_item_id = 0;
    int bonus_item_amount = 0;
    int tier = 0;
    // A row whose JSON lacks this key gets 0, not 1.
    int enable_flg = 0;
    int start_end_date_type = 0; ///< eStartEndDateType: which of the two dates bound the row.
    std::string start_date;
    std::string end_date;
    int limsale_type = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_SALE_ITEM, id, dev_type, priority, name, description, product_id,
                  resource_idstr, ad_txt, price, paid_gem_num, free_gem_num, purchasetimes_each_user, bonus_item_kind,
                  bonus_item_id, bonus_item_amount, tier, enable_flg, start_end_date_type, start_date, end_date,
                  limsale_type, delete_flg, insert_date, update_date)
};

/// A list of the medal exchange.
struct TradeRecord {
    int id = 0;
    int trade_type = 0; ///< eTradeType
    int trade_item_target_id = 0;
    int priority = 0;
    std::string name;
    std::string description;
    std::string resource_idstr;
    int start_end_date_type = 0; ///< eStartEndDateType: which of the two dates bound the row.
    std::string start_date;
    std::string end_date;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_TRADE, id, trade_type, trade_item_target_id, priority, name, description,
                  resource_idstr, start_end_date_type, start_date, end_date, delete_flg, insert_date, update_date)
};

/// A good of the medal exchange, and its price.
struct TradeItemRecord {
    int id = 0;
    int target_id = 0;
    int sort_no = 0;
    int item_kind = 0;
    int item_id = 0;
    int item_amount = 0;
    int trade_item_num_max = 0;
    // The price has the same three parts as the good itself, so it is stated as an item rather
    // than in one fixed currency.
    int consume_item_kind = 0;
    int consume_item_id = 0;
    int consume_item_amount = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_TRADE_ITEM, id, target_id, sort_no, item_kind, item_id, item_amount,
                  trade_item_num_max, consume_item_kind, consume_item_id, consume_item_amount, delete_flg, insert_date,
                  update_date)
};

} // namespace AppDbTable
