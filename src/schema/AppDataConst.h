/*
 * Fixes the values that code and stored data must agree on: date patterns, holding limits and the
 * numbers behind the enumerators. AppDataUtil casts a JSON integer straight to an enum and writes
 * an enum as its underlying number, so the number is the contract and the name is local. The cast
 * checks no range, so a switch must expect numbers without a name. A missing or malformed field
 * reads as 0 and becomes whatever stands there. Where numbers are implicit, an enumerator added in
 * the middle shifts all those after it.
 */
#pragma once

#include <string_view>

#include "base/DateTime.h"

/// The formats, limits and codes that the client shares with the server and the tables. The numbers are stored and
/// sent.
namespace AppDataConst {

constexpr std::string_view FORMAT_DATETIME = DateTime::STANDARD_FORMAT;
constexpr std::string_view FORMAT_DATE = "yyyy-MM-dd";
constexpr std::string_view FORMAT_TIME = "HH:mm:ss";

/// Also the date of what has none.
constexpr char UNIX_EPOCH[] = "1970-01-01 00:00:00";
constexpr DateTime UNIX_EPOCH_DATETIME = DateTime::UNIX_EPOCH;

/// The server writes its dates in Japan time.
constexpr TimeSpan SERVER_TIME_ZONE = TimeSpan::FromHours(9);

constexpr char URL_SCHEME[] = "jp.quenzo.vorpa";
constexpr char URL_SCHEME_APP[] = "jp.quenzo.vorpa.app";

constexpr int RETAIN_LIMIT_PAID_GEM = 30'000;
constexpr int RETAIN_LIMIT_FREE_GEM = 60'000;
// Fits a 32-bit int, whose maximum is 2,147,483,647. Two full amounts add up to 2,000,000,000 and
// still fit; a third would overflow, so wider sums need int64_t.
constexpr int RETAIN_LIMIT_GOLD = 1'000'000'000;
constexpr int RETAIN_LIMIT_RARE_MEDAL = 99'999;
constexpr int RETAIN_LIMIT_GACHA_TICKET = 99'999;
constexpr int RETAIN_LIMIT_INI_SUPPORT_CARD = 150;
// With the warning threshold of 20 free places below, a box of 200 starts to warn at 180 presents.
constexpr int RETAIN_LIMIT_PRESENT = 200;
constexpr int RETAIN_LIMIT_UPG_MATERIAL = 99'999;

/// The present box warns when it has room for no more than this.
constexpr int WARN_RESNUM_PRESENT = 20;

constexpr int RATING_MIN = 0;
constexpr int RATING_MAX = 99'999;

// Reading and writing JSON
enum class eMustExists { False, True };
enum class eRefkeyMode { Normal, NoNumFirst };

// Devices, accounts and the server
enum class eDevType { All, IOS, Android };
// Starts at 1, so a missing field, read as 0, is neither of the two.
enum class eLoginType { Normal = 1, New };
enum class eResourceVar { IOS = 1, Adreno, Mali, MaliT624, Tegra };
// Maintenance is 0, so a status that is missing from the JSON reads as maintenance and not as an
// open service. ePurchaseApiStatus has the same order.
enum class eComApiStatus { Maintenance, OperationIn };
enum class eAdjEnvType { Sandbox, Production };
enum class eAgeConfirmType { None, Under16, Under20, AndOver20 };
enum class eDbgResetType { None, Deck };
enum class eDbgSituationSetType { None, CharaEntry };
// A missing field reads as NotCleared. Any number from 1 to 98 has no name here, so compare with
// Cleared rather than with "not 0".
enum class eTutorialDone { NotCleared = 0, Cleared = 99 };
enum class eCharaEntryRootType { Type1 = 1, Type2, Type3 };

// Dates and periods
enum class eExpirationType { None, DateTime, Value };
enum class eRewardExpirationType { None, DateTime, Value };
enum class eStartEndDateType { None, StartDate, EndDate, StartEndDate };
enum class eCycleType { Always, Weekly };
enum class eAgrgtType { None = 0, Cycle = 11, Target = 21 };

// Items, presents, gacha and shop
enum class eItemKind {
    None = 0,
    PaidGem = 1,
    FreeGem = 2,
    Gold = 3,
    GachaTicket = 101,
    BattleTicket = 201,
    SupportCard = 301,
    ForUpgrade = 401,
    Rankname = 501,
    RareMedal = 601,
    JPY = 9999
};
// These numbers agree with eItemKind only in part: 3, 101 and 401 match, but 2 is Gem here and
// FreeGem there, and RareMedal is 5 here and 601 there. Convert by name, not by a cast.
enum class eConsumeItemKind {
    None = 0,
    PaidGemOnly = 1,
    Gem = 2,
    Gold = 3,
    RareMedal = 5,
    GachaTicket = 101,
    ForUpgrade = 401
};
// PaidGem is 1 and FreeGem 2, the same numbers as in eItemKind.
enum class eGemKind { PaidGem = 1, FreeGem };
enum class eGainKind { Message = 1, LoginBonus, Direct, Purchase, Gacha, Reward, Mission, Sell, Trade };
enum class ePresentTplType {
    ChampionShipClear = 11,
    ChampionShipAchieve = 12,
    Mission = 21,
    GachaBoard = 31,
    LoginBonus = 41,
    Ranking = 81,
    BattleConvention = 91,
    Other = 111,
    Substitute = 121
};
// Every number here has the same name in eMissionReceiveResult, which adds 2 and 93 to 95. A
// change to one must be made in the other to keep them aligned.
enum class eReceiveResult {
    None = 0,
    Success = 1,
    Over = 11,
    Expired = 12,
    Unconfirmed = 13,
    CannotBeMorePossession = 14,
    ItemMasterNotFound = 91,
    UserPresentIdNotFound = 92
};
enum class eLimsaleType { None, Limsale };
enum class eGachaType { Normal = 1 };
// The sole enumerator is 0, so a missing field reads as SupportCard, while eGachaType above starts
// at 1 and gives a missing field no name.
enum class eGachaCat2 { SupportCard };
enum class eTradeType { Normal = 101, Limit = 201, Premium = 301 };

// Characters and support cards
enum class eRarity { N = 101, R = 111, SR = 121, SSR = 131 };
enum class eCharaType { Normal = 1, Speed, Power, Reach };
enum class ePartnerType { None, Attach, Self, Moment, Clone };
enum class eGrowthCostType { CharaNormal = 11, CharaSpecial1 = 12, SupportCardNormal = 22, SupportCardSpecial = 23 };
enum class eSkillCondType {
    None,
    Always,
    StageMatch,
    CharaMatch,
    RestStock,
    FromStart,
    OrLess,
    WorksMatch,
    GimmicksMatch
};
enum class eEffParamType { None, CondEffId, GoldUp, ExpUp };
enum class eCondEffCat { Skill = 1, Item };
enum class eFavoriteFlg { None, Favorite };
// The values are 0, 1 and 2, so they cannot be ORed together as masks, unlike those of
// eGimmickIgnoreType.
enum class eAbleEnableFlg { Step, AttackHard, AttackSp };

// Home: news, friends, titles and login bonuses
enum class eNewsCate { Event = 1, Gacha, Important, Campaign, News };
enum class eFollowType { None, Follow, Follower, Mutual };
enum class eRanknamePos { First = 1, Center, Last };
enum class eLogboType { Cat101 = 101, Cat201 = 201, Cat202 = 202, Cat301 = 301 };
enum class eLogboOriginType { FirstCheck, StartDate };
enum class eLogboCyclicFlg { Once, Loop };
enum class eLogboDisplayType { Normal, PickUp, Super };
enum class eLogboReceiveStatus { None, NowReceive, AlreadyReceive };

// Missions
enum class eMissionType { Main = 1, Character = 2, Weekly = 3, Limited = 4, Daily = 5, CharaEntry = 12 };
// Counts on from 1: Cleared is 2 and ReceivesAlready 3. A missing state reads as 0 and equals none
// of them.
enum class eMissionState { NotCleared = 1, Cleared, ReceivesAlready };
// clang-format off
enum class eMissionCat {
    // Each name carries its own number, and each number is written out because the series has
    // gaps: a bare Cat201 after Cat112 would become 113.
    Cat101 = 101, Cat102 = 102, Cat103 = 103, Cat104 = 104, Cat105 = 105, Cat106 = 106, Cat107 = 107, Cat108 = 108,
    Cat109 = 109, Cat110 = 110, Cat111 = 111, Cat112 = 112, Cat201 = 201, Cat202 = 202, Cat203 = 203, Cat204 = 204,
    Cat251 = 251, Cat301 = 301, Cat302 = 302, Cat351 = 351, Cat361 = 361, Cat362 = 362, Cat363 = 363, Cat364 = 364,
    Cat365 = 365, Cat366 = 366, Cat367 = 367, Cat368 = 368, Cat401 = 401, Cat402 = 402, Cat403 = 403, Cat404 = 404,
    Cat405 = 405, Cat406 = 406, Cat407 = 407, Cat500 = 500, Cat501 = 501, Cat502 = 502, Cat503 = 503, Cat504 = 504,
    Cat505 = 505, Cat506 = 506, Cat507 = 507,
};
// clang-format on
enum class eRsMissionCat { Cat1 = 1 };
enum class eMissionReceiveResult {
    None = 0,
    Success = 1,
    // The second number that stands for success, so a test for 1 alone misses it.
    SuccessReceiveAsPresent = 2,
    Over = 11,
    Expired = 12,
    Unconfirmed = 13,
    CannotBeMorePossession = 14,
    ItemMasterNotFound = 91,
    UserPresentIdNotFound = 92,
    UserMissionIdNotFound = 93,
    UserMissionIdNotCleared = 94,
    UserMissionIdReceivesAlready = 95
};
// Not interchangeable with eMissionReceiveResult, although the numbers overlap: 11 is
// NotClearedMission here and Over there, and 91 is UserMissionIdNotFound here and
// ItemMasterNotFound there.
enum class eMissionCharaEntryResult {
    None = 0,
    Success = 1,
    NotClearedMission = 11,
    AlreadyDone = 12,
    UserMissionIdNotFound = 91,
    CharaEntryMasterNotFound = 92
};

// Local settings
enum class eHandednessPosType { Right, Left };
enum class ePerformanceType { Low, Middle, High };
enum class eSpButtonPosType { Default, Type1 };
enum class eJumpButtonPosType { Default, Type1 };
enum class eSupportSkillButtonPosType { Default, Type1 };

// Battle rules
enum class eBtlRule { StockScore = 1, Stock, Score };
// clang-format off
enum class eItemRule {
    // None takes 0, so each rule's number is the one in its name, up to Rule30 as 30.
    None, Rule1, Rule2, Rule3, Rule4, Rule5, Rule6, Rule7, Rule8, Rule9, Rule10, Rule11, Rule12, Rule13, Rule14,
    Rule15, Rule16, Rule17, Rule18, Rule19, Rule20, Rule21, Rule22, Rule23, Rule24, Rule25, Rule26, Rule27, Rule28,
    Rule29, Rule30,
};
// clang-format on
enum class eGimmickRule { None, Use };
enum class ePublicRule { Private, Public };
// Powers of two, so that one integer can hold several: Type1 and Type3 together are 1 + 4 = 5, and
// all six are 63. A scoped enum has no | of its own, so combining them takes casts to int.
enum class eGimmickIgnoreType { Type1 = 1, Type2 = 2, Type3 = 4, Type4 = 8, Type5 = 16, Type6 = 32 };
// Type1 is 0 here but 1 in eLimitTimeType below, so the digit in a name does not tell the stored
// number.
enum class eStageType { Type1, Type2, Type3 };
enum class eLimitTimeType { Type1 = 1, Type2, Type3 };
enum class eSuddenDeathFlg { Off, On };

// Battles that the server judges: championship, rank stadium and convention
enum class eRankGrade { Gold = 11, Silver3 = 21, Silver2 = 31, Silver1 = 41, Bronze3 = 51, Bronze2 = 61, Bronze1 = 71 };
enum class eIngameType { ChampionShip = 1, Training = 3, StaticRankStadium = 11, LimitedRankStadium = 21, Compe = 31 };
enum class eIngameStatusType { None = 0, Play = 1, GiveUp = 91, PendingEnd = 96, End = 99 };
enum class eIngameRewardType { Battle = 1, Achieve };
enum class eIngameEndCode {
    None = 0,
    ChampionshipWin = 101,
    ChampionshipLose = 102,
    RankStadiumEnd = 201,
    GiveUp = 901,
    Destruction = 902
};
enum class eWithinEffType { None, Up, Down };
enum class eDifficultyType { Beginner = 1, Middle, Higher };
// clang-format off
enum class eAchcondType {
    // Without a None in front, each number is one less than its name says: Cat1 is 0 and Cat30 is
    // 29. A missing field therefore reads as Cat1.
    Cat1, Cat2, Cat3, Cat4, Cat5, Cat6, Cat7, Cat8, Cat9, Cat10, Cat11, Cat12, Cat13, Cat14, Cat15, Cat16, Cat17,
    Cat18, Cat19, Cat20, Cat21, Cat22, Cat23, Cat24, Cat25, Cat26, Cat27, Cat28, Cat29, Cat30,
};
// clang-format on
enum class eAchcondStatus { NotCleared, Cleared };
enum class eRankingMethod { Rating, Point };
enum class ePurchaseApiStatus { Maintenance, OperationIn };
enum class eCharaUseCond { None, Used };
enum class eSectionType { None, Boss };
enum class eRankstadiumStatusType { None, Open, Aggregate };
enum class eRankstadiumResultFlg { None, Show };
enum class eRankingExtractType { Type1 = 1, Type2, Type3 };
enum class eChampionshipTypeId { Normal = 100, Special };
// Special follows on as 10001, as it does with 101 in eChampionshipTypeId, so the two sets of ids
// do not overlap.
enum class eRankstadiumTypeId { Normal = 10000, Special };
enum class eCompeJoinType { None, League };
enum class eCompeStatusType { None, Open, Aggregate };
enum class eCompeResultFlg { None, Show };
enum class eHpGaugeType { Danger, Red, Yellow, Blue };
enum class eCompeJoinFlg { None, Join };

} // namespace AppDataConst
