/*
 * Names the row classes without defining them, so that a header can mention pointers and query
 * results of a row type without including its columns. UserRows.h relies on this for the master
 * rows that its classes hold. Code that creates, copies or disposes a row, or reads its columns,
 * needs the header with the full definition.
 */
#pragma once

#include <memory>

#include "base/Array.h"

/// The result of a query. It is null if the table could not be read, and empty if nothing matched.
template <class Row>
using Rows = Array<std::shared_ptr<Row>>;

namespace AppDbTable {

// These must remain real classes: an alias for Row<LocalConfigRecord>, say, could not be declared
// ahead in this way.
class AppLocalAssetBundleVersionData;
class AppLocalConfigData;
class AppLocalNetData;
class AppLocalTableDateData;
class AppLocalUserTableDateData;
class AppMasterChampionshipChData;
class AppMasterChampionshipData;
class AppMasterChampionshipTypeData;
class AppMasterCharaData;
class AppMasterCharaParamData;
class AppMasterCompeData;
class AppMasterCompeLeagueTypeData;
class AppMasterCompeRaceData;
class AppMasterCompeTypeData;
class AppMasterCondEffData;
class AppMasterConstantData;
class AppMasterGachaData;
class AppMasterGameRewardData;
class AppMasterGrowthCostData;
class AppMasterGrowthCurveData;
class AppMasterItemData;
class AppMasterLeagueRewardData;
class AppMasterLeagueTypeData;
class AppMasterLocalizeData;
class AppMasterLogboData;
class AppMasterLogboRewardData;
class AppMasterMissionCharaData;
class AppMasterMissionCharaEntryData;
class AppMasterMissionData;
class AppMasterMissionRankstadiumData;
class AppMasterNewsData;
class AppMasterPlayerParamData;
class AppMasterPointRewardData;
class AppMasterPresentRegData;
class AppMasterPresentTplData;
class AppMasterRankRewardData;
class AppMasterRanknameData;
class AppMasterRankstadiumData;
class AppMasterRankstadiumTypeData;
class AppMasterRoomCommentData;
class AppMasterSaleItemData;
class AppMasterSchemeData;
class AppMasterSkillData;
class AppMasterStageData;
class AppMasterSupportCardData;
class AppMasterTipsData;
class AppMasterTradeData;
class AppMasterTradeItemData;
class AppMasterWorksData;
// Some of these rows hold a shared_ptr to a master row declared above. That works with an
// incomplete type because a shared_ptr takes its deleter when the object is created, not where the
// member is declared.
class AppUserChampionshipData;
class AppUserCharaData;
class AppUserCompeData;
class AppUserCompeRegData;
class AppUserData;
class AppUserDeckData;
class AppUserDeckSetData;
class AppUserFollowData;
class AppUserItemData;
class AppUserMissionData;
class AppUserPresentData;
class AppUserRanknameData;
class AppUserRankstadiumData;
class AppUserSupportCardData;
class AppUserTutorialProgData;

} // namespace AppDbTable
