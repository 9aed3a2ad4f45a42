/*
 * Describes the rows of the reward, login bonus, present, mission and title word tables as
 * structs, so that they pass between JSON and C++ without code for each table. Each struct ends in
 * TABLE_COLUMNS, which gives it the table's name, the column text and GetCells. LayoutOf builds a
 * layout once from a default record; RecordFromJson then fills a new record through its cells, and
 * RecordToJson reads them back. A key that the JSON lacks leaves the member's initial value.
 */
#pragma once

#include "schema/AppTableNameDef.h"
#include "schema/records/Record.h"

namespace AppDbTable {

/// One item that a battle may give.
struct GameRewardRecord {
    // The layout gives the primary key word to the column called "id", whatever the member's type,
    // so this name has to stay exact.
    int id = 0;
    int target_id = 0;
    int group_no = 0;
    int item_kind = 0;
    int item_id = 0;
    int item_amount = 0;
    // A float, so that a chance such as 0.25 survives Read. The layout takes the column's type
    // word from this member's initial value.
    float item_probe = 0;
    // An int because Cell has no pointer to bool among its kinds. A JSON true is stored as 1, a
    // false as 0.
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // The list serves twice, as text for the column names and as code for the cells, so a name and
    // its member cannot drift apart.
    TABLE_COLUMNS(AppTableNameDef::MASTER_GAME_REWARD, id, target_id, group_no, item_kind, item_id, item_amount,
                  item_probe, delete_flg, insert_date, update_date)
};

/// A login bonus campaign.
struct LogboRecord {
    int id = 0;
    // Enums are held as int too, since Cell has no kind for them. Read makes no check that the
    // number is one of the enum's values.
    int logbo_type = 0; ///< eLogboType
    int logbo_reward_target_id = 0;
    int priority = 0;
    std::string name;
    std::string description;
    std::string resource_idstr;
    int logbo_origin_type = 0;
    int logbo_cyclic_flg = 0;
    int logbo_frame_max = 0;
    int logbo_durat_days = 0;
    int start_end_date_type = 0; ///< eStartEndDateType: which of the two dates bound the row.
    // Dates are carried as text; the record neither parses nor compares them.
    std::string start_date;
    std::string end_date;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // Names and cells are paired by index. Here "name" is the fifth column, so names[4] goes with
    // cells[4], which points to the member name.
    TABLE_COLUMNS(AppTableNameDef::MASTER_LOGBO, id, logbo_type, logbo_reward_target_id, priority, name, description,
                  resource_idstr, logbo_origin_type, logbo_cyclic_flg, logbo_frame_max, logbo_durat_days,
                  start_end_date_type, start_date, end_date, delete_flg, insert_date, update_date)
};

/// The reward for one day of a login bonus.
struct LogboRewardRecord {
    int id = 0;
    int target_id = 0;
    int frame_no = 0;
    int logbo_display_type = 0;
    int item_kind = 0;
    int item_id = 0;
    int item_amount = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // The cells point into the record that GetCells was called on. They must not outlive it, and a
    // copy of the record needs cells of its own.
    TABLE_COLUMNS(AppTableNameDef::MASTER_LOGBO_REWARD, id, target_id, frame_no, logbo_display_type, item_kind, item_id,
                  item_amount, delete_flg, insert_date, update_date)
};

/// The texts and the item of a present.
struct PresentTplRecord {
    int id = 0;
    int dev_type = 0;
    int present_tpl_type = 0;
    std::string title;
    std::string message;
    int item_kind = 0;
    int item_id = 0;
    int item_amount = 0;
    int expiration_type = 0;
    // Text even where the JSON has a number: 7 is stored as "7", so code that needs the number has
    // to parse it.
    std::string expiration_val;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // This list, not the order of the members above, sets the column order. JSON in the same order
    // is matched by position; other orders cost a search by name.
    TABLE_COLUMNS(AppTableNameDef::MASTER_PRESENT_TPL, id, dev_type, present_tpl_type, title, message, item_kind,
                  item_id, item_amount, expiration_type, expiration_val, delete_flg, insert_date, update_date)
};

/// A present for every player.
struct PresentRegRecord {
    int id = 0;
    int dev_type = 0;
    std::string title;
    std::string message;
    int item_kind = 0;
    int item_id = 0;
    int item_amount = 0;
    std::string start_date;
    int expiration_type = 0;
    std::string expiration_val;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // Compared with the template there is no present_tpl_type, and start_date stands before the
    // expiration pair. Names that both share still match by key.
    TABLE_COLUMNS(AppTableNameDef::MASTER_PRESENT_REG, id, dev_type, title, message, item_kind, item_id, item_amount,
                  start_date, expiration_type, expiration_val, delete_flg, insert_date, update_date)
};

/// A task of the mission screen.
struct MissionRecord {
    int id = 0;
    int mission_type = 0; ///< eMissionType
    int mission_cat = 0;
    int mission_cat_seq = 0;
    int rel_group_id = 0;
    std::string name;
    std::string description;
    int accomplish_num = 0;
    int accomplish_group_id = 0;
    int mission_target_id = 0;
    int event_id = 0;
    int regist_column_idx = 0;
    int week_origin_wday = 0;
    std::string resource_idstr;
    int present_tpl_id = 0;
    int start_end_date_type = 0; ///< eStartEndDateType: which of the two dates bound the row.
    std::string start_date;
    std::string end_date;
    int reward_expiration_type = 0;    ///< eRewardExpirationType
    std::string reward_expiration_val; ///< A date, or a number of days after the end.
    // Three columns rather than a list, as a cell holds one value. One that is missing from the
    // JSON stays 0 without touching the others.
    int open_cond_mission_id1 = 0;
    int open_cond_mission_id2 = 0;
    int open_cond_mission_id3 = 0;
    std::string android_achieve_id;
    std::string ios_achieve_id;
    float ext_achieve_progress = 0; ///< In percent.
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // All 29 members are listed. The compiler reports a listed name that has no member, but not a
    // member that is missing from the list; such a member is neither read nor written.
    TABLE_COLUMNS(AppTableNameDef::MASTER_MISSION, id, mission_type, mission_cat, mission_cat_seq, rel_group_id, name,
                  description, accomplish_num, accomplish_group_id, mission_target_id, event_id, regist_column_idx,
                  week_origin_wday, resource_idstr, present_tpl_id, start_end_date_type, start_date, end_date,
                  reward_expiration_type, reward_expiration_val, open_cond_mission_id1, open_cond_mission_id2,
                  open_cond_mission_id3, android_achieve_id, ios_achieve_id, ext_achieve_progress, delete_flg,
                  insert_date, update_date)
};

/// A task for one character.
struct MissionCharaRecord {
    int id = 0;
    int chara_id = 0;
    int mission_cat = 0;
    int mission_cat_seq = 0;
    std::string name;
    std::string description;
    int accomplish_num = 0;
    std::string resource_idstr;
    int present_tpl_id = 0;
    int reward_expiration_type = 0;
    std::string reward_expiration_val;
    int open_cond_mission_id1 = 0;
    int open_cond_mission_id2 = 0;
    int open_cond_mission_id3 = 0;
    std::string android_achieve_id;
    std::string ios_achieve_id;
    float ext_achieve_progress = 0; ///< In percent.
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // There is no mission_type and no start or end date here. If the JSON has such keys, Read
    // passes over them, since it looks up only the listed columns.
    TABLE_COLUMNS(AppTableNameDef::MASTER_MISSION_CHARA, id, chara_id, mission_cat, mission_cat_seq, name, description,
                  accomplish_num, resource_idstr, present_tpl_id, reward_expiration_type, reward_expiration_val,
                  open_cond_mission_id1, open_cond_mission_id2, open_cond_mission_id3, android_achieve_id,
                  ios_achieve_id, ext_achieve_progress, delete_flg, insert_date, update_date)
};

/// A task for `chara_id` that unlocks `entry_chara_id`.
struct MissionCharaEntryRecord {
    int id = 0;
    int chara_entry_root_type = 0;
    int chara_id = 0;
    int entry_chara_id = 0;
    int mission_cat = 0;
    int mission_cat_seq = 0;
    std::string name;
    std::string description;
    int accomplish_num = 0;
    std::string resource_idstr;
    int start_end_date_type = 0; ///< eStartEndDateType: which of the two dates bound the row.
    std::string start_date;
    std::string end_date;
    int open_cond_mission_id1 = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // Swapping two names here, such as chara_id and entry_chara_id, changes the column order but
    // not which member gets which value, since name and cell move together.
    TABLE_COLUMNS(AppTableNameDef::MASTER_MISSION_CHARA_ENTRY, id, chara_entry_root_type, chara_id, entry_chara_id,
                  mission_cat, mission_cat_seq, name, description, accomplish_num, resource_idstr, start_end_date_type,
                  start_date, end_date, open_cond_mission_id1, delete_flg, insert_date, update_date)
};

/// A word of a player's title.
struct RanknameRecord {
    int id = 0;
    int rankname_pos = 0; ///< eRanknamePos
    std::string name;
    std::string description;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // FindLayout knows a table only through its three lists, while LayoutOf works from the record
    // type and needs no list.
    TABLE_COLUMNS(AppTableNameDef::MASTER_RANKNAME, id, rankname_pos, name, description, delete_flg, insert_date,
                  update_date)
};

} // namespace AppDbTable
