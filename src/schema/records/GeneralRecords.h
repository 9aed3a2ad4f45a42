#pragma once

#include "schema/AppTableNameDef.h"
#include "schema/records/Record.h"

namespace AppDbTable {

/// A tunable value.
struct ConstantRecord {
    int id = 0;
    std::string constant_key;
    std::optional<std::string> constant_value;

    TABLE_COLUMNS(AppTableNameDef::MASTER_CONSTANT, id, constant_key, constant_value)
};

/// A text of the game.
struct LocalizeRecord {
    int id = 0;
    std::optional<std::string> txt;

    TABLE_COLUMNS(AppTableNameDef::MASTER_LOCALIZE, id, txt)
};

/// The columns of another table.
struct SchemeRecord {
    int id = 0;
    std::string tablename;
    std::string tablescheme; ///< A JSON object of column names and type words.
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_SCHEME, id, tablename, tablescheme, delete_flg, insert_date, update_date)
};

/// An arena.
struct StageRecord {
    int id = 0;
    int stage_type = 0;
    std::string name;
    std::string description;
    std::string resource_idstr;
    int priority = 0;
    int list_enabled_flg = 0; ///< Above 0 if players may choose it.
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_STAGE, id, stage_type, name, description, resource_idstr, priority,
                  list_enabled_flg, delete_flg, insert_date, update_date)
};

/// What a player rank takes and grants.
struct PlayerParamRecord {
    int id = 0;
    int rank = 0;
    int next_exp = 0;
    int total_exp = 0; ///< All experience up to the end of this rank.
    int follow_num_max = 0;
    int gem_num = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_PLAYER_PARAM, id, rank, next_exp, total_exp, follow_num_max, gem_num,
                  delete_flg, insert_date, update_date)
};

/// A notice.
struct NewsRecord {
    int id = 0;
    int dev_type = 0;
    std::string title;
    int news_cate = 0;
    std::string banner_url;
    std::string news_url;
    std::string news_update_date;
    int news_start_end_date_type = 0;
    std::string news_start_date;
    std::string news_end_date;
    int start_end_date_type = 0; ///< eStartEndDateType: which of the two dates bound the row.
    std::string start_date;
    std::string end_date;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_NEWS, id, dev_type, title, news_cate, banner_url, news_url, news_update_date,
                  news_start_end_date_type, news_start_date, news_end_date, start_end_date_type, start_date, end_date,
                  delete_flg, insert_date, update_date)
};

/// A hint to read while waiting.
struct TipsRecord {
    int id = 0;
    std::string title;
    std::string tips_text;
    int start_end_date_type = 0; ///< eStartEndDateType: which of the two dates bound the row.
    std::string start_date;
    std::string end_date;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_TIPS, id, title, tips_text, start_end_date_type, start_date, end_date,
                  delete_flg, insert_date, update_date)
};

/// A comment that a host can give a room.
struct RoomCommentRecord {
    int id = 0;
    std::string txt;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_ROOM_COMMENT, id, txt, delete_flg, insert_date, update_date)
};

} // namespace AppDbTable
