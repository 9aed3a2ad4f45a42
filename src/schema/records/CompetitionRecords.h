/*
 * Describes the master rows of two ranked modes that are built alike: conventions, with their
 * races and leagues, and rank stadiums, with their leagues. In each mode a parent row says when
 * the contest runs and how its ranking is closed, while a row per league sets the stage, the fee
 * and the gains. Those league rows lead by target id to reward rows, which are kept in tables of
 * their own so that one reward can consist of several items. Missions for the rank stadium hang on
 * the stadium's type. Links are plain integer ids, and Layouts.cpp registers the layouts as master
 * tables.
 */
#pragma once

#include "schema/AppTableNameDef.h"
#include "schema/records/Record.h"

namespace AppDbTable {

/// A convention.
struct CompeTypeRecord {
    int id = 0;
    int sort_no = 0;
    std::string name;
    std::string description;
    std::string resource_idstr;
    int start_end_date_type = 0; ///< eStartEndDateType: which of the two dates bound the row.
    std::string start_date;
    std::string end_date;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // The list follows the declaration order of the members, and a new column has to be added in
    // both places.
    TABLE_COLUMNS(AppTableNameDef::MASTER_COMPE_TYPE, id, sort_no, name, description, resource_idstr,
                  start_end_date_type, start_date, end_date, delete_flg, insert_date, update_date)
};

/// A qualifier or the final of a convention.
struct CompeRaceRecord {
    int id = 0;
    int compe_type_id = 0;
    int sort_no = 0;
    std::string name;
    std::string description;
    std::string resource_idstr;
    // RankstadiumTypeRecord has this column and the agrgt_ group below with the same names and
    // types. Code written as a template over the record type can therefore close both kinds of
    // ranking, as long as a rename is made in both structs.
    int ranking_method = 0; ///< eRankingMethod
    int compe_join_type = 0;
    int compe_join_val = 0;
    int start_end_date_type = 0; ///< eStartEndDateType: which of the two dates bound the row.
    std::string start_date;
    std::string end_date;
    int agrgt_type = 0; ///< eAgrgtType: how the ranking is closed.
    // The dates of the closing are text, like the other dates here, and start out as empty
    // strings. Date arithmetic, such as adding agrgt_cycle_days, needs them parsed first.
    std::string agrgt_origin_date;
    int agrgt_cycle_days = 0;
    std::string agrgt_border_date;
    std::string agrgt_exec_date;
    std::string agrgt_result_end_date;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_COMPE_RACE, id, compe_type_id, sort_no, name, description, resource_idstr,
                  ranking_method, compe_join_type, compe_join_val, start_end_date_type, start_date, end_date,
                  agrgt_type, agrgt_origin_date, agrgt_cycle_days, agrgt_border_date, agrgt_exec_date,
                  agrgt_result_end_date, delete_flg, insert_date, update_date)
};

/// A league of a race.
struct CompeLeagueTypeRecord {
    int id = 0;
    int compe_type_id = 0;
    // A league belongs to a single race, so leagues that look the same in two races are two rows
    // with different ids.
    int compe_race_id = 0;
    int rank_grade = 0;
    std::string name;
    std::string description;
    std::string url;
    std::string resource_idstr;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_COMPE_LEAGUE_TYPE, id, compe_type_id, compe_race_id, rank_grade, name,
                  description, url, resource_idstr, delete_flg, insert_date, update_date)
};

/// One race in one league, with its stage, fee and rewards.
struct CompeRecord {
    int id = 0;
    int compe_type_id = 0;
    // The race and the convention are repeated here although the league row already names both.
    // The three ids must agree: if league 5 belongs to race 2 of convention 1, a row with
    // compe_league_type_id 5 needs compe_race_id 2 and compe_type_id 1.
    int compe_race_id = 0;
    int compe_league_type_id = 0;
    int sort_no = 0;
    int event_id = 0;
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
    int btl_rule = 0;
    // The rule and the stage stand in the opposite order in RankstadiumRecord, where stage_id
    // comes before item_rule. Copy between the two by name: both are int, so a copy by position
    // would swap them and still compile.
    int item_rule = 0;
    int stage_id = 0;
    std::string btl_setting;
    // Gold, experience, points and the game reward each have four numbered columns. The same
    // number belongs to the same outcome across the groups, so gain_gold2 goes with
    // gain_player_exp2, gain_point2 and game_reward_target_id2.
    int gain_gold1 = 0;
    int gain_gold2 = 0;
    int gain_gold3 = 0;
    int gain_gold4 = 0;
    int gain_player_exp1 = 0;
    int gain_player_exp2 = 0;
    int gain_player_exp3 = 0;
    int gain_player_exp4 = 0;
    int gain_point1 = 0;
    int gain_point2 = 0;
    int gain_point3 = 0;
    int gain_point4 = 0;
    int game_reward_target_id1 = 0;
    int game_reward_target_id2 = 0;
    int game_reward_target_id3 = 0;
    int game_reward_target_id4 = 0;
    // Unlike the game reward, these three have a single column each. They hold the target_id of
    // rows in PointRewardRecord, RankRewardRecord and LeagueRewardRecord and not the id of one
    // such row, because several rows can make up one reward.
    int point_reward_target_id = 0;
    int rank_reward_target_id = 0;
    int league_reward_target_id = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_COMPE, id, compe_type_id, compe_race_id, compe_league_type_id, sort_no,
                  event_id, name, description, resource_idstr, sound_name, cycle_type, week_origin_wday, cycle_daylen,
                  start_end_date_type, start_date, end_date, fee_item_kind, fee_item_id, fee_item_amount, btl_rule,
                  item_rule, stage_id, btl_setting, gain_gold1, gain_gold2, gain_gold3, gain_gold4, gain_player_exp1,
                  gain_player_exp2, gain_player_exp3, gain_player_exp4, gain_point1, gain_point2, gain_point3,
                  gain_point4, game_reward_target_id1, game_reward_target_id2, game_reward_target_id3,
                  game_reward_target_id4, point_reward_target_id, rank_reward_target_id, league_reward_target_id,
                  delete_flg, insert_date, update_date)
};

/// The standing rank stadium or, from id 10001 on, a limited event.
struct RankstadiumTypeRecord {
    // The number itself decides the kind, so it cannot be chosen freely for a new row: 10000 still
    // counts as the standing stadium, and 10001 is already a limited event.
    int id = 0;
    int sort_no = 0;
    std::string name;
    std::string description;
    std::string resource_idstr;
    int ranking_method = 0;      ///< eRankingMethod
    int start_end_date_type = 0; ///< eStartEndDateType: which of the two dates bound the row.
    std::string start_date;
    std::string end_date;
    int agrgt_type = 0; ///< eAgrgtType: how the ranking is closed.
    std::string agrgt_origin_date;
    int agrgt_cycle_days = 0;
    std::string agrgt_border_date;
    std::string agrgt_exec_date;
    std::string agrgt_result_end_date;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_RANKSTADIUM_TYPE, id, sort_no, name, description, resource_idstr,
                  ranking_method, start_end_date_type, start_date, end_date, agrgt_type, agrgt_origin_date,
                  agrgt_cycle_days, agrgt_border_date, agrgt_exec_date, agrgt_result_end_date, delete_flg, insert_date,
                  update_date)
};

/// One league of a rank stadium, with its stage, fee and rewards.
struct RankstadiumRecord {
    int id = 0;
    int rankstadium_type_id = 0;
    // Refers to LeagueTypeRecord and not to CompeLeagueTypeRecord. The two league tables number
    // their rows independently, so league 3 of one has nothing to do with league 3 of the other.
    int league_type_id = 0;
    int sort_no = 0;
    int event_id = 0;
    std::string name;
    std::string description;
    std::string url;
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
    int btl_rule = 0;
    // Comes before item_rule here but after it in CompeRecord.
    int stage_id = 0;
    int item_rule = 0;
    std::string btl_setting;
    int gain_gold1 = 0;
    int gain_gold2 = 0;
    int gain_gold3 = 0;
    int gain_gold4 = 0;
    int gain_player_exp1 = 0;
    int gain_player_exp2 = 0;
    int gain_player_exp3 = 0;
    int gain_player_exp4 = 0;
    int gain_point1 = 0;
    int gain_point2 = 0;
    int gain_point3 = 0;
    int gain_point4 = 0;
    // From here to league_reward_target_id the columns match those of CompeRecord, so both modes
    // can share the code that hands out rewards.
    int game_reward_target_id1 = 0;
    int game_reward_target_id2 = 0;
    int game_reward_target_id3 = 0;
    int game_reward_target_id4 = 0;
    int point_reward_target_id = 0;
    int rank_reward_target_id = 0;
    int league_reward_target_id = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_RANKSTADIUM, id, rankstadium_type_id, league_type_id, sort_no, event_id, name,
                  description, url, resource_idstr, sound_name, cycle_type, week_origin_wday, cycle_daylen,
                  start_end_date_type, start_date, end_date, fee_item_kind, fee_item_id, fee_item_amount, btl_rule,
                  stage_id, item_rule, btl_setting, gain_gold1, gain_gold2, gain_gold3, gain_gold4, gain_player_exp1,
                  gain_player_exp2, gain_player_exp3, gain_player_exp4, gain_point1, gain_point2, gain_point3,
                  gain_point4, game_reward_target_id1, game_reward_target_id2, game_reward_target_id3,
                  game_reward_target_id4, point_reward_target_id, rank_reward_target_id, league_reward_target_id,
                  delete_flg, insert_date, update_date)
};

/// A league of the rank stadium.
struct LeagueTypeRecord {
    int id = 0;
    // A league belongs to one type of stadium. The RankstadiumRecord that uses this league names
    // the type again, and the two values have to match.
    int rankstadium_type_id = 0;
    std::string name;
    std::string description;
    std::string url;
    std::string resource_idstr;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_LEAGUE_TYPE, id, rankstadium_type_id, name, description, url, resource_idstr,
                  delete_flg, insert_date, update_date)
};

/// One item of the reward for a league.
struct LeagueRewardRecord {
    int id = 0;
    // Groups the rows of one reward: two rows with target_id 5 are two items of the same reward.
    // No other column narrows the choice, so a lookup by target_id yields the whole reward.
    int target_id = 0;
    int item_kind = 0;
    int item_id = 0;
    int item_amount = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_LEAGUE_REWARD, id, target_id, item_kind, item_id, item_amount, delete_flg,
                  insert_date, update_date)
};

/// One item of the reward for reaching `thresh_point`.
struct PointRewardRecord {
    int id = 0;
    int target_id = 0;
    // A reward target can have several thresholds, and a threshold several items. With rows for
    // 100, 100 and 300 points under one target, reaching 100 brings the first two items, and the
    // third waits for 300.
    int thresh_point = 0;
    int item_kind = 0;
    int item_id = 0;
    int item_amount = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_POINT_REWARD, id, target_id, thresh_point, item_kind, item_id, item_amount,
                  delete_flg, insert_date, update_date)
};

/// One item of the reward for a final rank.
struct RankRewardRecord {
    int id = 0;
    int target_id = 0;
    // Read together with target_id: the same rank can bring different items under different
    // targets, so a lookup by rank alone would mix the rewards of several leagues.
    int rank_no = 0;
    int item_kind = 0;
    int item_id = 0;
    int item_amount = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_RANK_REWARD, id, target_id, rank_no, item_kind, item_id, item_amount,
                  delete_flg, insert_date, update_date)
};

/// A reward for playing a number of ranked battles.
struct MissionRankstadiumRecord {
    int id = 0;
    int rankstadium_type_id = 0;
    int mission_type = 0;
    int rs_mission_cat = 0;
    int rs_mission_cat_seq = 0;
    std::string name;
    std::string description;
    // The number of battles to play, so a row with 10 is fulfilled by the tenth battle.
    int accomplish_num = 0;
    std::string resource_idstr;
    int present_tpl_id = 0;
    int start_end_date_type = 0; ///< eStartEndDateType: which of the two dates bound the row.
    std::string start_date;
    std::string end_date;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::MASTER_MISSION_RANKSTADIUM, id, rankstadium_type_id, mission_type, rs_mission_cat,
                  rs_mission_cat_seq, name, description, accomplish_num, resource_idstr, present_tpl_id,
                  start_end_date_type, start_date, end_date, delete_flg, insert_date, update_date)
};

} // namespace AppDbTable
