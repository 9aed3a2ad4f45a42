/*
 * Gives the row keys of one table compile-time names, so that a mistyped name stops the build
 * instead of looking up a key that is not there. The constants hold no settings themselves: each
 * is the text that a lookup compares with, and changing it changes which row is found.
 */
#pragma once

/// The keys of the master table "constant".
namespace AppConstDef {

constexpr char DAY_ORIGIN_HOUR[] = "day_origin_hour";
constexpr char TRANSIT_CNT_PER_MONTH_MAX[] = "transit_cnt_per_month_max";
constexpr char MLT_SEARCH_ROOM_INTERVAL[] = "mlt_search_room_interval";
constexpr char WEB_BASE_URL[] = "web_base_url";
constexpr char ASSET_BUNDLE_URL[] = "asset_bundle_url";
constexpr char WEB_VER[] = "web_ver";
constexpr char MLTCOM_CONINFO_TRAINING[] = "mltcom_coninfo_training";
constexpr char MLTCOM_CONINFO_SRANS[] = "mltcom_coninfo_srans";
constexpr char MLTCOM_CONINFO_LRANS[] = "mltcom_coninfo_lrans";
constexpr char MLTCOM_CONINFO_COMPE[] = "mltcom_coninfo_compe";
constexpr char RANK_START_END_TIMES[] = "rank_start_end_times";
constexpr char SC_NUM_EXPANSION_NEED_GEM[] = "sc_num_expansion_need_gem";
constexpr char SC_NUM_EXPANSION_CNT_MAX[] = "sc_num_expansion_cnt_max";
constexpr char GEMS_HISTORY_RECORD_NUM_MAX[] = "gems_history_record_num_max";
constexpr char TT_CHARAS[] = "tt_charas";
// The text has a single "p" where the name has two. A lookup goes by the text, so it must match
// the table's key letter for letter.
constexpr char TT_SUPPORTCARDS[] = "tt_suportcards";
constexpr char TT_RETRY_GACHA_CARD_IDS[] = "tt_retry_gacha_card_ids";
constexpr char PLAYER_RANK_FOR_GACHA[] = "player_rank_for_gacha";
constexpr char PLAYER_RANK_FOR_SINGLE_TRAINING[] = "player_rank_for_single_training";
constexpr char PLAYER_RANK_FOR_RANKSTADIUM[] = "player_rank_for_rankstadium";
constexpr char PLAYER_RANK_FOR_FREE_MATCH[] = "player_rank_for_free_match";
constexpr char PLAYER_RANK_FOR_CONVENTION[] = "player_rank_for_convention";
constexpr char SUPPORT_CARD_EXT_NUM[] = "support_card_ext_num";

} // namespace AppConstDef
