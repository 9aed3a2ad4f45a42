/*
 * Holds the rows that belong to a player: the player's own data, possessions, decks, missions and
 * results. UserRecord is the player, and the other records carry a user_id beside their own id.
 * Ids of players and of rows are 64 bits wide, while ids of items, characters, cards and the like
 * are plain ints. As with other records, TABLE_COLUMNS ties the members to their columns, and
 * RecordFromJson and RecordToJson move them.
 */
#pragma once

#include "schema/AppTableNameDef.h"
#include "schema/records/Record.h"

namespace AppDbTable {

/// The player. The client keeps its own as the row with id 1.
struct UserRecord {
    // A text id is tried as a 64-bit integer before it is tried as a double. "9007199254740993"
    // thus keeps its last digit, where a double would give 9007199254740992.
    int64_t id = 0;
    std::string player_name;
    std::string profile;
    // No member holds the sum of paid and free gems; code that needs the total adds the two.
    int paid_gem_num = 0;
    int free_gem_num = 0;
    int gold_num = 0;
    int f_money_num = 0;
    int rare_medal_num = 0;
    int player_level = 0;
    int player_exp = 0; ///< Within the present rank.
    int rankname_id1 = 0;
    int rankname_id2 = 0;
    int rankname_id3 = 0;
    int cur_deck_idx = 0;
    // Empty until a row sets it, so code that parses the date must expect an empty text.
    std::string prev_gold_receive_date;
    int follow_num = 0;
    int follow_num_max = 0;
    int follower_num = 0;
    int follower_num_max = 0;
    int chara_entry_root_type = 0;
    int rank_grade = 0;
    int rank_no = 0;
    int rating = 0;
    int sc_num_expansion_cnt = 0;
    int support_card_num_max = 0;
    int login_total_days = 0;
    std::string prev_login_date;
    std::string prev_srans_penalty_date;
    std::string prev_mission_chk_date;
    int qid_rel_flg = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // GetCells is not const, which is why RecordToJson takes its record by value. Passing a player
    // to it copies all the texts unless the record is moved in.
    TABLE_COLUMNS(AppTableNameDef::USER_DATA, id, player_name, profile, paid_gem_num, free_gem_num, gold_num,
                  f_money_num, rare_medal_num, player_level, player_exp, rankname_id1, rankname_id2, rankname_id3,
                  cur_deck_idx, prev_gold_receive_date, follow_num, follow_num_max, follower_num, follower_num_max,
                  chara_entry_root_type, rank_grade, rank_no, rating, sc_num_expansion_cnt, support_card_num_max,
                  login_total_days, prev_login_date, prev_srans_penalty_date, prev_mission_chk_date, qid_rel_flg,
                  delete_flg, insert_date, update_date)
};

/// How many of an item the player owns.
struct UserItemRecord {
    int64_t id = 0;
    int64_t user_id = 0;
    int item_id = 0;
    int num = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // The 64-bit and the 32-bit members get the same type word, so the scheme does not show that
    // user_id is wider than item_id.
    TABLE_COLUMNS(AppTableNameDef::USER_ITEM, id, user_id, item_id, num, delete_flg, insert_date, update_date)
};

/// A present in the box.
struct UserPresentRecord {
    int64_t id = 0;
    int64_t user_id = 0;
    // At 0, the initial value, the title and message of this row are the ones to show.
    int present_tpl_id = 0; ///< From 1 on, the template has the texts.
    std::string title;
    std::string message;
    int item_kind = 0;
    int item_id = 0;
    int item_amount = 0;
    int expiration_type = 0; ///< 0 for never.
    // Has no meaning while expiration_type is 0. The key differs from the expiration_val of the
    // present template, so a template's JSON does not fill it.
    std::string expiration_date;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::USER_PRESENT, id, user_id, present_tpl_id, title, message, item_kind, item_id,
                  item_amount, expiration_type, expiration_date, delete_flg, insert_date, update_date)
};

/// A title word that the player owns.
struct UserRanknameRecord {
    int64_t id = 0;
    int64_t user_id = 0;
    int rankname_id = 0;
    int num = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::USER_RANKNAME, id, user_id, rankname_id, num, delete_flg, insert_date, update_date)
};

/// A player who is followed.
struct UserFollowRecord {
    int64_t id = 0;
    int64_t user_id = 0;
    // A player's id, so as wide as user_id. A row holds one direction: if 5 and 8 follow each
    // other, that takes two rows with the ids swapped.
    int64_t follow_user_id = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::USER_FOLLOW, id, user_id, follow_user_id, delete_flg, insert_date, update_date)
};

/// How far one step of the tutorial has come.
struct UserTutorialProgRecord {
    int64_t id = 0;
    int64_t user_id = 0;
    // The step is named by a text. A JSON number would be stored as its digits.
    std::string tutorial_ident;
    int tutorial_prog = 0;
    int tutorial_done = 0; ///< eTutorialDone
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::USER_TUTORIAL_PROG, id, user_id, tutorial_ident, tutorial_prog, tutorial_done,
                  delete_flg, insert_date, update_date)
};

/// A character that the player owns.
struct UserCharaRecord {
    int64_t id = 0;
    int64_t user_id = 0;
    int chara_id = 0;
    int level = 0;
    // Not the gold paid in all, which cannot be told from this member alone.
    int exp = 0; ///< Gold already paid towards the next level.
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::USER_CHARA, id, user_id, chara_id, level, exp, delete_flg, insert_date, update_date)
};

/// A support card that the player owns.
struct UserSupportCardRecord {
    int64_t id = 0;
    int64_t user_id = 0;
    int support_card_id = 0;
    int level = 0;
    int exp = 0;
    // The initial value is 0, not 1, so code that makes a new card has to set this.
    int lb_num = 0; ///< 1 for a card that was never limit-broken.
    int favorite_flg = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::USER_SUPPORT_CARD, id, user_id, support_card_id, level, exp, lb_num, favorite_flg,
                  delete_flg, insert_date, update_date)
};

/// A named team.
struct UserDeckRecord {
    int64_t id = 0;
    int64_t user_id = 0;
    // The slots of UserDeckSetRecord carry the same user_id and deck_idx, not this row's id, so a
    // deck's number has to agree in both tables.
    int deck_idx = 0;
    std::string deck_name;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::USER_DECK, id, user_id, deck_idx, deck_name, delete_flg, insert_date, update_date)
};

/// One of the two slots of a deck: a character with up to three cards, by their row ids.
struct UserDeckSetRecord {
    int64_t id = 0;
    int64_t user_id = 0;
    int deck_idx = 0;
    // With two slots, a full deck is two rows that share user_id and deck_idx and differ here.
    int deck_slot_idx = 0;
    // This and the three below hold the id of a UserCharaRecord or UserSupportCardRecord, not a
    // chara_id or support_card_id. Two copies of one card thus stay apart. A place that is not set
    // is 0.
    int64_t user_chara_id = 0;
    int64_t user_support_card_id1 = 0;
    int64_t user_support_card_id2 = 0;
    int64_t user_support_card_id3 = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::USER_DECK_SET, id, user_id, deck_idx, deck_slot_idx, user_chara_id,
                  user_support_card_id1, user_support_card_id2, user_support_card_id3, delete_flg, insert_date,
                  update_date)
};

/// The state of one mission.
struct UserMissionRecord {
    int64_t id = 0;
    int64_t user_id = 0;
    int mission_id = 0;
    // Kept beside mission_id, so rows can be picked by type without looking up the mission.
    // Whoever writes a row has to fill in both.
    int mission_type = 0;  ///< eMissionType
    int mission_state = 0; ///< eMissionState
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::USER_MISSION, id, user_id, mission_id, mission_type, mission_state, delete_flg,
                  insert_date, update_date)
};

/// The player's record in one championship section.
struct UserChampionshipRecord {
    int64_t id = 0;
    int64_t user_id = 0;
    int championship_id = 0;
    int executed_times = 0;
    int clear_times = 0;
    std::string daily_entry_date;
    int daily_executed_times = 0;
    int achcond_status1 = 0;
    int achcond_status2 = 0;
    int achcond_status3 = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // Read on a record that already exists changes only the members whose keys are in the JSON, so
    // a partial row can update it. RecordFromJson starts from a new record, where the same partial
    // row leaves the other counters at 0.
    TABLE_COLUMNS(AppTableNameDef::USER_CHAMPIONSHIP, id, user_id, championship_id, executed_times, clear_times,
                  daily_entry_date, daily_executed_times, achcond_status1, achcond_status2, achcond_status3, delete_flg,
                  insert_date, update_date)
};

/// The player's record in one league of the rank stadium.
struct UserRankstadiumRecord {
    int64_t id = 0;
    int64_t user_id = 0;
    int rankstadium_id = 0;
    int executed_times = 0;
    int finished_times = 0;
    int recent_executed_times = 0;
    int recent_finished_times = 0;
    // Plain text to the record, which does not look inside. The code that writes it and the code
    // that reads it have to agree on its form.
    std::string recent_history;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::USER_RANKSTADIUM, id, user_id, rankstadium_id, executed_times, finished_times,
                  recent_executed_times, recent_finished_times, recent_history, delete_flg, insert_date, update_date)
};

/// The player's record in one race of a convention.
struct UserCompeRecord {
    int64_t id = 0;
    int64_t user_id = 0;
    int compe_type_id = 0;
    int compe_race_id = 0;
    int compe_id = 0;
    // UserRecord has rank_grade, rank_no and rating under the same keys. Here they belong to one
    // race, so a change to one record does not carry over to the other.
    int rank_grade = 0;
    int rank_no = 0;
    int rating = 0;
    int total_point = 0;
    int executed_times = 0;
    int finished_times = 0;
    int recent_executed_times = 0;
    int recent_finished_times = 0;
    std::string recent_history;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // The four counters and recent_history share their names with the rank stadium record. JSON of
    // one would fill them in the other, so the table name has to be kept with the data.
    TABLE_COLUMNS(AppTableNameDef::USER_COMPE, id, user_id, compe_type_id, compe_race_id, compe_id, rank_grade, rank_no,
                  rating, total_point, executed_times, finished_times, recent_executed_times, recent_finished_times,
                  recent_history, delete_flg, insert_date, update_date)
};

/// Whether the player has qualified for the second, third and fourth race of a convention.
struct UserCompeRegRecord {
    int64_t id = 0;
    int64_t user_id = 0;
    int compe_type_id = 0;
    // The numbers run one behind the races: 1 is for the second race, 2 for the third and 3 for
    // the fourth. The first race has no column.
    int join_qual_compe_race1 = 0;
    int join_qual_compe_race2 = 0;
    int join_qual_compe_race3 = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::USER_COMPE_REG, id, user_id, compe_type_id, join_qual_compe_race1,
                  join_qual_compe_race2, join_qual_compe_race3, delete_flg, insert_date, update_date)
};

} // namespace AppDbTable
