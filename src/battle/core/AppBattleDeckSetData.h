/*
 * Holds one fighter's ids and battle values as a plain record that is cleared and copied as a
 * whole.
 */
#pragma once

#include <cstdint>

/// One fighter's loadout for a battle: who it is, its cards, and the values that they come to.
struct AppBattleDeckSetData {
    // Assigns a freshly defaulted record, so a field added below is reset too without a change
    // here.
    void Clear() { *this = {}; }
    // The record holds only numbers, so the two share nothing after the copy.
    void CopyFrom(const AppBattleDeckSetData& src_data) { *this = src_data; }

    int64_t m_user_chara_id = 0;
    int m_chara_id = 0;
    int64_t m_user_support_card_id1 = 0;
    int m_support_card_id1 = 0;
    int64_t m_user_support_card_id2 = 0;
    int m_support_card_id2 = 0;
    int64_t m_user_support_card_id3 = 0;
    int m_support_card_id3 = 0;

    // The values from here on start at 0 as well, rates included, so a cleared record is not a
    // neutral one: an attack multiplied by a rate of 0 comes to 0.
    float m_btl_hp_max = 0;
    float m_btl_attack = 0;
    float m_btl_defence = 0;
    float m_btl_atk_rate_ground = 0;
    float m_btl_atk_rate_air = 0;
    float m_btl_atkh_rate_ground = 0;
    float m_btl_atkh_rate_air = 0;
    float m_btl_atksp_rate_ground = 0;
    float m_btl_atksp_rate_air = 0;
    int m_btl_init_abl_flg = 0;
    int m_btl_atk_num = 0;
    int m_btl_init_atk_num = 0;
    float m_btl_weight = 0;
    float m_btl_cool_down_time_sp = 0;
    float m_btl_move_speed = 0;
    float m_btl_init_move_speed = 0;
    float m_btl_air_jump_max = 0;
    int m_btl_init_air_jump_num = 0;
    float m_btl_init_charge_sec = 0;
    float m_btl_jump_init_ground = 0;
    float m_btl_jump_init_air = 0;
    float m_btl_gravity_acc = 0;
    float m_btl_gravity_max = 0;
    float m_btl_drop_speed = 0;
    float m_btl_brake_speed = 0;
    float m_btl_move_dec_rate = 0;
    float m_btl_ground_move_check = 0;
    float m_btl_ground_cliff_check_dist = 0;
    float m_btl_ground_cliff_check_up = 0;
    float m_btl_ground_cliff_check_push = 0;
    float m_btl_move_lerp_acc = 0;
    float m_btl_move_dec_rate_ground = 0;
    float m_btl_move_dec_rate_air = 0;
};
