/*
 * Holds compile-time values for the menus and declares two functions that give web addresses.
 * Enumerators without an explicit value count from 0 in the order written, so inserting one shifts
 * the numbers of those after it. The two time lists are inline and shared between the files that
 * include them, whereas the other constants have internal linkage.
 */
#pragma once

#include <array>
#include <string>

#include "engine/math/Vector.h"

/// The constants and enumerations that the menus share.
namespace AppMenuConst {

constexpr char SUPPORT_CARD_THUMBNAIL_PATH[] = "Blueprints/SupportCard/SupportCardSimpleIcon";
constexpr char STRENGTH_CONFIRM_WINDOW_PATH[] = "Blueprints/Common/StrengthConfirmWindow";
constexpr char GEM_CONFIRM_WINDOW_PATH[] = "Blueprints/Gacha/GachaMain/GachaConfirmWindow";
constexpr char GEM_NOT_ENOUGH_WINDOW_PATH[] = "Blueprints/Gacha/GachaMain/GachaGemNothingWindow";

// AppUIHelper::GetDefaultScreenSize repeats this 1920 by 1080, so a change here has to be made
// there too.
constexpr float DEFAULT_SCREEN_WIDTH = 1920;
constexpr float DEFAULT_SCREEN_HEIGHT = 1080;
// Lies past the right edge of a 1920-wide layout whether x counts from the left edge or from the
// centre, where that edge is at 960.
constexpr Vector3 OUT_OF_SCREEN_POSITION{10'000, 0, 0};

// Teams and cards
constexpr int DECK_MAX = 6;
constexpr int TAG_CHARACTER_MAX = 2;
constexpr int SUPPORT_CARD_SLOT_MAX = 3;
constexpr int DEF_CHARA_GROUND_JUMP_NUM = 1;
constexpr int DEF_LIMIT_BREAK_COUNT = 1;

// Medals
constexpr int RARE_MEADL_ID = 6001;
constexpr int PREMIUM_MEDAL_ID = 6002;
constexpr int RARE_MEADL_N_ID = 6002;
constexpr int RARE_MEADL_SR_ID = 6003;

// Setting up a battle
constexpr int BATTLE_SELECT_INFO_MAX = 3;
// Equal to EASY_CPU_LEVEL, so the level by itself does not tell eCPUMode::NotMove from Easy.
constexpr int NOT_MOVE_CPU_LEVEL = 1;
constexpr int EASY_CPU_LEVEL = 1;
constexpr int NORMAL_CPU_LEVEL = 30;
constexpr int HARD_CPU_LEVEL = 50;
constexpr int MAX_TEAM_NUM = 4;
constexpr int MIN_MULTI_BATTLE_MEMBER = 2;
constexpr int MAX_MULTI_BATTLE_MEMBER = 4;
constexpr int BATTLE_TEAM_STOCK_DEF = 2;
constexpr int MAX_BATTLE_ROOM_ID_COLUMN = 5;
constexpr float CANCEL_INTERVAL_TIME = 10;

/// In seconds; 0 is no limit.
inline constexpr std::array BATTLE_SINGLE_TIME_LIST{60, 120, 180, 0};
// Lacks the 0 of the single list, so it has no unlimited choice. The length is part of the array's
// type, so the two lists are of different types.
inline constexpr std::array BATTLE_MULTI_TIME_LIST{60, 120, 180};

// Models in menus
constexpr char MODEL_ANIM_NAME_IDLE[] = "Idle";
constexpr float MODEL_ANIM_APPEAL_FADE_TIME = 0.1f;
constexpr Vector3 MODEL_PARTNER_POS{1, 0, 2};

constexpr int MAX_LOGIN_DAYS = 30;
constexpr int TIPS_MEMORY_MAX = 5;
constexpr char TOS_AGREE_KEY[] = "TermsOfServiceAgree";

/// Shown before the localized texts can be read.
constexpr char MINIMUM_SPACE_ERROR_MES[] =
    "空き容量が少ない為起動に失敗しました。\n端末の空き容量を十分確保してから\n再度起動してください。";

enum class eClickState { None, Press, Click };
enum class eMenuMode { Invalid, Home, Training, Friend, RankStadium, ChampionShip, Convention };
enum class eTrainingMode { FreeTraining, PracticeGame };
enum class eConventionUserType { Player, Audience, Admini, AdminiAudience };
enum class eConventionLeagueType { Primary, Secondary, Final };
enum class eCPUMode { NotMove, Easy, Normal, Hard };
enum class eLifeMode { NoLife, NoDamage, Full };
enum class eRarity { N, R, SR, SSR };
enum class eFilterType { Rare_1, Rare_2, Rare_3 };
// In the saved filter word the condition has bits 16 to 29, below the sort type at 30. The works
// id has bits 8 to 14, room for 0 to 127.
enum class eConditionType { Get, Level, Rare, Attack, Defence, LimitBreak, Works };
enum class eSortType { Up, Down };

/// Where the parts of a list's saved filter word begin.
enum class eSaveDataBitShift { Rarity = 0, WorksID = 8, WorksFilterEnable = 15, ConditionType = 16, SortType = 30 };

enum class eSupportCardMenuMode { List, Edit, Strength, LimitBreak, MaterialSelect, Sell, Window, Shop, Medal };
enum class eNumType { Normal, Gem, Gold, RareMedal, Material, GachaTicket, RepNum, JPY };
enum class ePlayMode { Default, Tutorial };
enum class eTutorialStep { TagSelect, Battle1, Gacha, TagEdit, Battle2, Title };
enum class eTutorialTagType { Period1980, Period2000, Period2010 };
enum class eSEID { Non, ItemGetPop, GetLoginBonus };

/// The web view fills in the bracketed parts.
std::string GetWebNewsURL();
std::string GetWebHelpURL();

} // namespace AppMenuConst
