#pragma once

/// The names of all tables. A name alone decides which file holds the table.
namespace AppTableNameDef {

// The player's own data, all in "user_data.db".
constexpr char USER_PRESENT[] = "user_present";
constexpr char USER_FOLLOW[] = "user_follow";
constexpr char USER_SUPPORT_CARD[] = "user_support_card";
constexpr char USER_PURCHASE_HISTORY[] = "user_purchase_history";
constexpr char USER_ITEM[] = "user_item";
constexpr char USER_DECK_SET[] = "user_deck_set";
constexpr char USER_DECK[] = "user_deck";
constexpr char USER_DATA[] = "user_data";
constexpr char USER_CHARA[] = "user_chara";
constexpr char USER_MISSION[] = "user_mission";
constexpr char USER_TUTORIAL_PROG[] = "user_tutorial_prog";
constexpr char USER_CHAMPIONSHIP[] = "user_championship";
constexpr char USER_RANKSTADIUM[] = "user_rankstadium";
constexpr char USER_RANKNAME[] = "user_rankname";
constexpr char USER_COMPE[] = "user_compe";
constexpr char USER_COMPE_REG[] = "user_compe_reg";

// The game's data, in one file each.
constexpr char MASTER_SUPPORT_CARD[] = "support_card";
constexpr char MASTER_STAGE[] = "stage";
constexpr char MASTER_SALE_ITEM[] = "sale_item";
constexpr char MASTER_LOCALIZE[] = "localize";
constexpr char MASTER_ITEM[] = "item";
constexpr char MASTER_CONSTANT[] = "constant";
constexpr char MASTER_CHARA[] = "chara";
constexpr char MASTER_NEWS[] = "news";
constexpr char MASTER_PRESENT_TPL[] = "present_tpl";
constexpr char MASTER_PRESENT_REG[] = "present_reg";
constexpr char MASTER_RANKNAME[] = "rankname";
constexpr char MASTER_MISSION[] = "mission";
constexpr char MASTER_MISSION_CHARA[] = "mission_chara";
constexpr char MASTER_MISSION_CHARA_ENTRY[] = "mission_chara_entry";
constexpr char MASTER_COND_EFF[] = "cond_eff";
constexpr char MASTER_GROWTH_COST[] = "growth_cost";
constexpr char MASTER_GROWTH_CURVE[] = "growth_curve";
constexpr char MASTER_SKILL[] = "skill";
constexpr char MASTER_SCHEME[] = "scheme";
constexpr char MASTER_WORKS[] = "works";
constexpr char MASTER_GACHA[] = "gacha";
constexpr char MASTER_PLAYER_PARAM[] = "player_param";
constexpr char MASTER_LOGBO[] = "logbo";
constexpr char MASTER_LOGBO_REWARD[] = "logbo_reward";
constexpr char MASTER_TRADE[] = "trade";
constexpr char MASTER_TRADE_ITEM[] = "trade_item";
constexpr char MASTER_CHAMPIONSHIP_CH[] = "championship_ch";
constexpr char MASTER_CHAMPIONSHIP[] = "championship";
constexpr char MASTER_CHAMPIONSHIP_TYPE[] = "championship_type";
constexpr char MASTER_GAME_REWARD[] = "game_reward";
constexpr char MASTER_RANKSTADIUM[] = "rankstadium";
constexpr char MASTER_RANKSTADIUM_TYPE[] = "rankstadium_type";
constexpr char MASTER_LEAGUE_TYPE[] = "league_type";
constexpr char MASTER_POINT_REWARD[] = "point_reward";
constexpr char MASTER_RANK_REWARD[] = "rank_reward";
constexpr char MASTER_COMPE_RACE[] = "compe_race";
constexpr char MASTER_COMPE[] = "compe";
constexpr char MASTER_COMPE_TYPE[] = "compe_type";
constexpr char MASTER_COMPE_LEAGUE_TYPE[] = "compe_league_type";
constexpr char MASTER_ROOM_COMMENT[] = "room_comment";
constexpr char MASTER_CHARA_PARAM[] = "chara_param";
constexpr char MASTER_LEAGUE_REWARD[] = "league_reward";
constexpr char MASTER_MISSION_RANKSTADIUM[] = "mission_rankstadium";
constexpr char MASTER_TIPS[] = "tips";

// Content that only the server reads: it is never offered to clients.
constexpr char SERVER_GACHA_LOT[] = "gacha_lot";

// The client's bookkeeping, all in "local_data.db".
constexpr char LOCAL_ASSET_BUNDLE_VERSION[] = "local_asset_bundle_version";
constexpr char LOCAL_CONFIG[] = "local_config";
constexpr char LOCAL_NET[] = "local_net";
constexpr char LOCAL_TABLE_DATE[] = "local_table_date";
constexpr char LOCAL_USER_TABLE_DATE[] = "local_user_table_date";

/// The master tables that ship in the package, since the title and the tutorial need them before the first download:
/// the growth curves give the tutorial's cards their attack and defence, as they give the player's own.
constexpr const char* SEED_TABLES[] = {MASTER_LOCALIZE,     MASTER_TIPS,     MASTER_CHARA,       MASTER_CHARA_PARAM,
                                       MASTER_SUPPORT_CARD, MASTER_SKILL,    MASTER_STAGE,       MASTER_CONSTANT,
                                       MASTER_WORKS,        MASTER_COND_EFF, MASTER_GROWTH_CURVE};

} // namespace AppTableNameDef
