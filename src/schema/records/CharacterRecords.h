/*
 * Describes the master rows behind a fighter's strength: the fighter and its values per level, the
 * support cards it carries, the skills and modifiers that change a battle, and the tables that
 * price and shape growth. Rows refer to each other by integer id: a card leads to its skill, its
 * growth curve and its cost type, and both fighters and cards lead to the story they come from.
 * The structs hold values only, so the battle and growth arithmetic belongs to the code that reads
 * them. Layouts.cpp registers their layouts as master tables.
 */
#pragma once

#include "schema/AppTableNameDef.h"
#include "schema/records/Record.h"

namespace AppDbTable {

/// A fighter: texts, partner, level cap and the constants of its movement and attacks.
struct CharaRecord {
    int id = 0;
    std::string name;
    std::string short_name;
    std::string description;
    int main_chara_type = 0;  ///< eCharaType
    // Refers to another row of this table. Test for a value above 0 and not for a value other than
    // 0: with -1 the second test would go looking for a partner that does not exist.
    int partner_chara_id = 0; ///< 0 or less for none.
    // Belongs to the fighter who is the partner, not to the one who has a partner. If fighter 1
    // has partner_chara_id 2, the way the partner acts is read from row 2, and the value in row 1
    // matters only when fighter 1 is itself somebody's partner.
    int partner_type = 0;     ///< ePartnerType: how this one acts as the partner of another.
    std::string resource_idstr;
    int works_id = 0;
    std::string sp_name;
    std::string sp_description;
    int growth_cost_type = 0;
    int avail_level_max = 0;
    int btl_unique_proc_id = 0;
    float btl_hp_max = 0;
    float btl_atk_rate_ground = 0;
    float btl_atk_rate_air = 0;
    float btl_atkh_rate_ground = 0;
    float btl_atkh_rate_air = 0;
    float btl_atksp_rate_ground = 0;
    float btl_atksp_rate_air = 0;
    // Uses the same bits as abl_enable_flg in CondEffRecord, so the two sets combine with a
    // bitwise or. With 0b0011 here and 0b0110 from a modifier the result is 0b0111; plain addition
    // would give 0b1001, a different set of moves.
    int btl_init_abl_flg = 0; ///< The moves open from the start, as eAbleEnableFlg bits.
    int btl_atk_num = 0;      ///< The longest combo.
    // Kept apart from btl_atk_num, which is the longest combo and not the one a fighter starts
    // with.
    int btl_init_atk_num = 0;
    float btl_weight = 0;
    float btl_cool_down_time_sp = 0;
    float btl_move_speed = 0;
    float btl_init_move_speed = 0;
    int btl_air_jump_max = 0;
    int btl_init_air_jump_num = 0;
    float btl_init_charge_sec = 0;
    float btl_jump_init_ground = 0;
    float btl_jump_init_air = 0;
    float btl_gravity_acc = 0;
    float btl_gravity_max = 0;
    float btl_drop_speed = 0;
    float btl_brake_speed = 0;
    float btl_move_dec_rate = 0;
    float btl_ground_move_check = 0;
    float btl_ground_cliff_check_dist = 0;
    float btl_ground_cliff_check_up = 0;
    float btl_ground_cliff_check_push = 0;
    float btl_move_lerp_acc = 0;
    float btl_move_dec_rate_ground = 0;
    float btl_move_dec_rate_air = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_CHARA, id, name, short_name, description, main_chara_type, partner_chara_id,
                  partner_type, resource_idstr, works_id, sp_name, sp_description, growth_cost_type, avail_level_max,
                  btl_unique_proc_id, btl_hp_max, btl_atk_rate_ground, btl_atk_rate_air, btl_atkh_rate_ground,
                  btl_atkh_rate_air, btl_atksp_rate_ground, btl_atksp_rate_air, btl_init_abl_flg, btl_atk_num,
                  btl_init_atk_num, btl_weight, btl_cool_down_time_sp, btl_move_speed, btl_init_move_speed,
                  btl_air_jump_max, btl_init_air_jump_num, btl_init_charge_sec, btl_jump_init_ground, btl_jump_init_air,
                  btl_gravity_acc, btl_gravity_max, btl_drop_speed, btl_brake_speed, btl_move_dec_rate,
                  btl_ground_move_check, btl_ground_cliff_check_dist, btl_ground_cliff_check_up,
                  btl_ground_cliff_check_push, btl_move_lerp_acc, btl_move_dec_rate_ground, btl_move_dec_rate_air,
                  delete_flg, insert_date, update_date)
};

/// A character's attack and defence at one level.
struct CharaParamRecord {
    int id = 0;
    int chara_id = 0;
    // Each level is a row of its own, found by chara_id and level together; id is only the row's
    // key. A fighter with levels 1 to 3 takes three rows, and the values are stored per level
    // instead of being computed from a curve as they are for support cards.
    int level = 0;
    int btl_attack = 0;
    int btl_defence = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_CHARA_PARAM, id, chara_id, level, btl_attack, btl_defence, delete_flg,
                  insert_date, update_date)
};

/// A battle modifier that a skill or an item grants.
struct CondEffRecord {
    int id = 0;
    int cond_eff_cat = 0; ///< eCondEffCat
    float cond_eff_time = 0;
    // Attack and defence each have a separate _add and _rate column, so an amount and a factor can
    // be set in the same row. Both start at 0, which means a row that sets only one of them leaves
    // the other at 0 and not at 1.
    float atk_add = 0;
    float atk_rate = 0;
    float def_add = 0;
    float def_rate = 0;
    float atkh_add = 0;
    float atk_charge_add = 0;
    float atk_ground_add = 0;
    float atk_air_add = 0;
    float atksp_add = 0;
    float sp_time_dec = 0;
    float move_spd_add = 0;
    // A whole number, like atk_num_add below, because jumps and combo steps are counted; the
    // neighbouring amounts are float.
    int air_jump_add = 0;
    float jump_init_add = 0;
    float hp_max_add = 0;
    float recovery_hp = 0;
    int abl_enable_flg = 0; ///< The moves that it opens, as eAbleEnableFlg bits.
    int atk_num_add = 0;
    float dash_add = 0;
    float charge_time_dec = 0;
    float sp_time_sec = 0;
    int gimmick_ignore_val = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_COND_EFF, id, cond_eff_cat, cond_eff_time, atk_add, atk_rate, def_add,
                  def_rate, atkh_add, atk_charge_add, atk_ground_add, atk_air_add, atksp_add, sp_time_dec, move_spd_add,
                  air_jump_add, jump_init_add, hp_max_add, recovery_hp, abl_enable_flg, atk_num_add, dash_add,
                  charge_time_dec, sp_time_sec, gimmick_ignore_val, delete_flg, insert_date, update_date)
};

/// The gold and materials for the step from `level` to the next.
struct GrowthCostRecord {
    int id = 0;
    // Fighters and support cards both carry a growth_cost_type, so one table prices both. A step
    // is found by this type and level together: the row with level 3 pays for going from 3 to 4,
    // and going from 1 to 4 costs the sum of the rows for levels 1, 2 and 3.
    int growth_cost_type = 0;
    int level = 0;
    int next_cost = 0;
    // Five material slots of the same shape follow. Kind, id and amount with the same number
    // belong together, so a change to one slot has to keep its three columns in step.
    int next_item_kind1 = 0;
    int next_item_id1 = 0;
    int next_item_amount1 = 0;
    int next_item_kind2 = 0;
    int next_item_id2 = 0;
    int next_item_amount2 = 0;
    int next_item_kind3 = 0;
    int next_item_id3 = 0;
    int next_item_amount3 = 0;
    int next_item_kind4 = 0;
    int next_item_id4 = 0;
    int next_item_amount4 = 0;
    int next_item_kind5 = 0;
    int next_item_id5 = 0;
    int next_item_amount5 = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_GROWTH_COST, id, growth_cost_type, level, next_cost, next_item_kind1,
                  next_item_id1, next_item_amount1, next_item_kind2, next_item_id2, next_item_amount2, next_item_kind3,
                  next_item_id3, next_item_amount3, next_item_kind4, next_item_id4, next_item_amount4, next_item_kind5,
                  next_item_id5, next_item_amount5, delete_flg, insert_date, update_date)
};

/// How a support card's values grow: `coef2` is the share at level 1, `coef7` the share at the highest level.
struct GrowthCurveRecord {
    int id = 0;
    std::string name;
    // The coefficients are double, while the other fractional columns of these records are float.
    // Storing one in a float on the way to the growth formula would round it.
    double coef1 = 0;
    double coef2 = 0;
    double coef3 = 0;
    double coef4 = 0;
    double coef5 = 0;
    double coef6 = 0;
    double coef7 = 0;
    double coef8 = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_GROWTH_CURVE, id, name, coef1, coef2, coef3, coef4, coef5, coef6, coef7,
                  coef8, delete_flg, insert_date, update_date)
};

/// A collectible card that a fighter carries into battle.
struct SupportCardRecord {
    int id = 0;
    int rarity = 0; ///< eRarity
    std::string name;
    std::string description;
    std::string resource_idstr;
    int works_id = 0;
    int skill_id = 0;
    int growth_cost_type = 0;
    int growth_curve_id = 0;
    // Not the same thing as the level_max_lb columns: this is where attack and defence stop
    // growing, so code that needs a level cap must not take it from here.
    int level_max = 0; ///< Where attack and defence reach their maximum.
    int level_max_lb0 = 0;
    int level_max_lb1 = 0;
    int level_max_lb2 = 0;
    int level_max_lb3 = 0;
    int level_max_lb4 = 0;
    int level_max_lb5 = 0;
    // The costs are numbered from 1 to 5 but the caps above from 0 to 5, so there are six caps and
    // five costs. Code that uses one index for both has to treat 0 as the case without a cost
    // column.
    int lb_cost_gold1 = 0;
    int lb_cost_gold2 = 0;
    int lb_cost_gold3 = 0;
    int lb_cost_gold4 = 0;
    int lb_cost_gold5 = 0;
    int btl_attack_init = 0;
    int btl_defence_init = 0;
    int btl_attack_max = 0;
    int btl_defence_max = 0;
    int lb_attack = 0;
    int lb_defence = 0;
    int lb_num_max = 0;
    int sl_gold_per_card = 0;
    int sl_gold_per_level = 0;
    int sl_rare_medal = 0;
    int sl_item_kind = 0;
    int sl_item_id = 0;
    int sl_item_amount = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_SUPPORT_CARD, id, rarity, name, description, resource_idstr, works_id,
                  skill_id, growth_cost_type, growth_curve_id, level_max, level_max_lb0, level_max_lb1, level_max_lb2,
                  level_max_lb3, level_max_lb4, level_max_lb5, lb_cost_gold1, lb_cost_gold2, lb_cost_gold3,
                  lb_cost_gold4, lb_cost_gold5, btl_attack_init, btl_defence_init, btl_attack_max, btl_defence_max,
                  lb_attack, lb_defence, lb_num_max, sl_gold_per_card, sl_gold_per_level, sl_rare_medal, sl_item_kind,
                  sl_item_id, sl_item_amount, delete_flg, insert_date, update_date)
};

/// What a support card does, and when.
struct SkillRecord {
    int id = 0;
    std::string name;
    std::string description;
    std::string short_description;
    // Type and value work in pairs: skill_cond_type says how to read skill_cond_val, and
    // eff_param_type says how to read eff_param_val. Changing a type without its value gives the
    // old number a new meaning.
    int skill_cond_type = 0; ///< eSkillCondType
    float skill_cond_val = 0;
    int eff_param_type = 0; ///< eEffParamType
    float eff_param_val = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_SKILL, id, name, description, short_description, skill_cond_type,
                  skill_cond_val, eff_param_type, eff_param_val, delete_flg, insert_date, update_date)
};

/// The story that characters and cards come from.
struct WorksRecord {
    int id = 0;
    // Fighters and support cards point at this table through their works_id.
    int priority = 0;
    std::string name;
    std::string description;
    std::string resource_idstr;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_WORKS, id, priority, name, description, resource_idstr, delete_flg,
                  insert_date, update_date)
};

} // namespace AppDbTable
