/*
 * Declares plain records for gachas, their sets and items, with functions that give a whole table
 * or one record by key. A gacha and its set are matched by `group_id`, and the cost columns of a
 * set hold ids from the item table. The results are read-only views of tables that the functions
 * own.
 */
#pragma once

#include <span>
#include <string>

/// Built-in records in the shape of gacha master data, to lay out a screen without a server.
namespace AppDummyGachaMaster {

enum class eGachaType { None, PickUp, Gold, Event };

// The table fills this by position, so a member inserted in the middle shifts the values after it.
// Members left out at the end keep their defaults, as the four dates do.
struct AppDummyGachaMasterData {
    int group_id = 0;
    std::string resource_str;
    int event_id = 0;
    int disp_priority = 0;
    std::string name;
    std::string detail;
    std::string url;
    std::string start_date;
    std::string end_date;
    std::string regist_date;
    std::string update_date;
};

struct AppDummyGachaSetMasterData {
    int group_id = 0;
    int gacha_id = 0;
    eGachaType gacha_type = eGachaType::None;
    int serial_num = 0;
    int probability_table_id = 0;
    int cost_item_id = 0;
    int cost_item_num = 0;
    // 0 in a set that has no substitute.
    int substitute_cost_item_id = 0;
    int substitute_cost_item_num = 0;
    int cost_item_discount = 0;
    int substitute_cost_item_discount = 0;
    std::string cost_item_discount_start_date;
    std::string cost_item_discount_end_date;
    int cost_item_first_discount = 0;
    int substitute_cost_item_first_discount = 0;
    std::string cost_item_first_discount_start_date;
    std::string cost_item_first_discount_end_date;
    int bonus_item_id1 = 0;
    int bonus_item_id2 = 0;
    int bonus_item_id3 = 0;
    std::string start_date;
    std::string end_date;
    std::string regist_date;
    std::string update_date;
};

struct AppDummyItemData {
    int id = 0;
    std::string name;
    std::string resource_str;
};

std::span<const AppDummyGachaMasterData> GetDummyGachaMaster();
std::span<const AppDummyGachaSetMasterData> GetDummyGachaSetMaster();
std::span<const AppDummyItemData> GetDummyItemMaster();

// Null if there is none.
const AppDummyGachaMasterData* GetDummyGachaMaster(int group_id);
// Searches by `group_id`, not by `gacha_id`.
const AppDummyGachaSetMasterData* GetDummyGachaSetMaster(int group_id);
const AppDummyItemData* GetDummyItemMaster(int item_id);

} // namespace AppDummyGachaMaster
