/*
 * Describes the rows of three nested master tables: a category has chapters, a chapter has
 * sections, and a section is one battle. The structs are plain data linked upward by integer ids
 * instead of pointers, so going from a section to its chapter or category takes a lookup. Each
 * struct passes its table name and its members to TABLE_COLUMNS, which ties the row type to its
 * table. Layouts.cpp then puts the layouts of these records into the master list.
 */
#pragma once

#include "schema/AppTableNameDef.h"
#include "schema/records/Record.h"

namespace AppDbTable {

/// A category of championships.
struct ChampionshipTypeRecord {
    int id = 0;
    int sort_no = 0;
    std::string name;
    std::string description;
    std::string url;
    std::string resource_idstr;
    int start_end_date_type = 0; ///< eStartEndDateType: which of the two dates bound the row.
    std::string start_date;
    std::string end_date;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // The arguments repeat the members in declaration order. A new column needs both a member
    // above and an entry here, since a member left out of the list never reaches the macro.
    TABLE_COLUMNS(AppTableNameDef::MASTER_CHAMPIONSHIP_TYPE, id, sort_no, name, description, url, resource_idstr,
                  start_end_date_type, start_date, end_date, delete_flg, insert_date, update_date)
};

/// A chapter of a category.
struct ChampionshipChRecord {
    int id = 0;
    int championship_type_id = 0;
    int sort_no = 0;
    std::string name;
    std::string description;
    std::string url;
    std::string resource_idstr;
    int cycle_type = 0; ///< eCycleType
    int week_origin_wday = 0;
    int cycle_daylen = 0;
    int start_end_date_type = 0; ///< eStartEndDateType: which of the two dates bound the row.
    std::string start_date;
    std::string end_date;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_CHAMPIONSHIP_CH, id, championship_type_id, sort_no, name, description, url,
                  resource_idstr, cycle_type, week_origin_wday, cycle_daylen, start_end_date_type, start_date, end_date,
                  delete_flg, insert_date, update_date)
};

/// A section of a chapter: one battle against computer teams.
struct ChampionshipRecord {
    int id = 0;
    // A section names its category as well as its chapter, although the chapter row already names
    // the category. The two must agree: if chapter 7 belongs to category 2, a section with
    // championship_ch_id 7 needs championship_type_id 2.
    int championship_type_id = 0;
    int championship_ch_id = 0;
    int sort_no = 0;
    int event_id = 0;
    int section_type = 0;
    int limit_time_type = 0;
    int stock_num = 0;
    int sudden_death_flg = 0;
    int difficulty_type = 0;
    std::string name;
    std::string description;
    std::string resource_idstr;
    std::string sound_name;
    int cycle_type = 0; ///< eCycleType
    int week_origin_wday = 0;
    int cycle_daylen = 0;
    int start_end_date_type = 0; ///< eStartEndDateType: which of the two dates bound the row.
    std::string start_date;
    std::string end_date;
    int fee_item_kind = 0;
    int fee_item_id = 0;
    int fee_item_amount = 0;
    int avail_cnt_per_day = 0;
    int btl_rule = 0; ///< eBtlRule
    int stage_id = 0;
    int item_rule = 0;
    std::string btl_setting; ///< The computer teams, as JSON.
    int gain_gold_min = 0;
    int gain_gold_max = 0;
    int gain_player_exp_min = 0;
    int gain_player_exp_max = 0;
    int game_reward_target_id = 0;
    // Three groups of six fields share one shape: a type, two values and an item given by kind, id
    // and amount. They are separate members and not an array, so code that walks the groups has to
    // name each one.
    int achcond_type1 = 0;
    int achcond_val1a = 0;
    int achcond_val1b = 0;
    int achcond_item_kind1 = 0;
    int achcond_item_id1 = 0;
    int achcond_item_amount1 = 0;
    int achcond_type2 = 0;
    int achcond_val2a = 0;
    int achcond_val2b = 0;
    int achcond_item_kind2 = 0;
    int achcond_item_id2 = 0;
    int achcond_item_amount2 = 0;
    int achcond_type3 = 0;
    int achcond_val3a = 0;
    int achcond_val3b = 0;
    int achcond_item_kind3 = 0;
    int achcond_item_id3 = 0;
    int achcond_item_amount3 = 0;
    // These ids point back into this same table, so renumbering a section also means updating the
    // rows that refer to it here.
    int open_cond_championship_id1 = 0;
    int open_cond_championship_id2 = 0;
    int open_cond_championship_id3 = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_CHAMPIONSHIP, id, championship_type_id, championship_ch_id, sort_no, event_id,
                  section_type, limit_time_type, stock_num, sudden_death_flg, difficulty_type, name, description,
                  resource_idstr, sound_name, cycle_type, week_origin_wday, cycle_daylen, start_end_date_type,
                  start_date, end_date, fee_item_kind, fee_item_id, fee_item_amount, avail_cnt_per_day, btl_rule,
                  stage_id, item_rule, btl_setting, gain_gold_min, gain_gold_max, gain_player_exp_min,
                  gain_player_exp_max, game_reward_target_id, achcond_type1, achcond_val1a, achcond_val1b,
                  achcond_item_kind1, achcond_item_id1, achcond_item_amount1, achcond_type2, achcond_val2a,
                  achcond_val2b, achcond_item_kind2, achcond_item_id2, achcond_item_amount2, achcond_type3,
                  achcond_val3a, achcond_val3b, achcond_item_kind3, achcond_item_id3, achcond_item_amount3,
                  open_cond_championship_id1, open_cond_championship_id2, open_cond_championship_id3, delete_flg,
                  insert_date, update_date)
};

} // namespace AppDbTable
