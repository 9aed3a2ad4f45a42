/*
 * Builds the three lists that say which tables belong to the master, user and server data. Each
 * getter names its record types, and one shared template turns that list of types into a vector of
 * layout pointers.
 */
#include "schema/records/ChampionshipRecords.h"
#include "schema/records/CharacterRecords.h"
#include "schema/records/CompetitionRecords.h"
#include "schema/records/GeneralRecords.h"
#include "schema/records/RewardRecords.h"
#include "schema/records/ShopRecords.h"
#include "schema/records/UserRecords.h"

using namespace AppDbTable;

namespace {

// Every distinct list of types makes its own instance of this function, and so its own vector.
template <class... Records>
const std::vector<const TableLayout*>& LayoutsOf() {
    // Filled on the first call, in the order of the type arguments, and kept until the program
    // ends. The vector owns nothing: it stores addresses, so LayoutOf has to return references to
    // objects that live as long.
    static const std::vector<const TableLayout*> layouts{&LayoutOf<Records>()...};
    return layouts;
}

} // namespace

// A master record has to be named here to appear in the list; declaring its struct is not enough.
const std::vector<const TableLayout*>& GetMasterLayouts() {
    return LayoutsOf<SupportCardRecord, StageRecord, SaleItemRecord, LocalizeRecord, ItemRecord, ConstantRecord,
                     CharaRecord, NewsRecord, PresentTplRecord, PresentRegRecord, RanknameRecord, MissionRecord,
                     MissionCharaRecord, MissionCharaEntryRecord, CondEffRecord, GrowthCostRecord, GrowthCurveRecord,
                     SkillRecord, SchemeRecord, WorksRecord, GachaRecord, PlayerParamRecord, LogboRecord,
                     LogboRewardRecord, TradeRecord, TradeItemRecord, ChampionshipChRecord, ChampionshipRecord,
                     ChampionshipTypeRecord, GameRewardRecord, RankstadiumRecord, RankstadiumTypeRecord,
                     LeagueTypeRecord, PointRewardRecord, RankRewardRecord, CompeRaceRecord, CompeRecord,
                     CompeTypeRecord, CompeLeagueTypeRecord, RoomCommentRecord, CharaParamRecord, LeagueRewardRecord,
                     MissionRankstadiumRecord, TipsRecord>();
}

const std::vector<const TableLayout*>& GetUserLayouts() {
    return LayoutsOf<UserPresentRecord, UserFollowRecord, UserSupportCardRecord, UserItemRecord, UserDeckSetRecord,
                     UserDeckRecord, UserRecord, UserCharaRecord, UserMissionRecord, UserTutorialProgRecord,
                     UserChampionshipRecord, UserRankstadiumRecord, UserRanknameRecord, UserCompeRecord,
                     UserCompeRegRecord>();
}

// GachaLotRecord stands here and not among the master layouts, so code that walks the master list
// does not meet it.
const std::vector<const TableLayout*>& GetServerLayouts() {
    return LayoutsOf<GachaLotRecord>();
}
