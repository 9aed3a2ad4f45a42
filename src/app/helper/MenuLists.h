#pragma once

#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppMenuConst.h"
#include "schema/AppDataConst.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/RowsFwd.h"

class AppItemData;
struct AppUserMissionSummaryData;

namespace AppMenuHelper {

using CharacterList = std::vector<std::shared_ptr<AppDbTable::AppUserCharaData>>;
using SupportCardList = std::vector<std::shared_ptr<AppDbTable::AppUserSupportCardData>>;

// Sorting. A comparer gives -1 if `a` goes first, 1 if `b` does, and 0 for a tie.

/// A condition that doesn't apply to the list leaves it as it is.
void SortCharacterDataList(CharacterList& list, AppMenuConst::eSortType sort_type,
                           AppMenuConst::eConditionType condition_type);
void SortSupportCardDataList(SupportCardList& list, AppMenuConst::eSortType sort_type,
                             AppMenuConst::eConditionType condition_type);

/// The cleared first, then by id.
void SortMissionAcheivementList(std::vector<std::shared_ptr<AppUserMissionSummaryData>>& list);

int GetSortValue(int a, int b, AppMenuConst::eSortType sort_type);
int GetSortValue(std::string_view a, std::string_view b, AppMenuConst::eSortType sort_type);

/// What settles a tie: the priority of the works, with unknown works last, and then the higher id.
int SortLastCharaMaster(const AppDbTable::AppMasterCharaData& a, const AppDbTable::AppMasterCharaData& b);
int SortLastSupportCardMaster(const AppDbTable::AppMasterSupportCardData& a,
                              const AppDbTable::AppMasterSupportCardData& b);

// Filtering

/// Characters have no filter yet: all pass.
CharacterList GetFilterCharacterList(const Rows<AppDbTable::AppUserCharaData>& data_list, int filter_flag);

/// Bits 0 to 2 of the flag leave out the rarities N, R and SR. Works 0 stands for all.
SupportCardList GetFilterSupportCardList(const Rows<AppDbTable::AppUserSupportCardData>& data_list, int filter_flag,
                                         int works_id);

/// From 0 for N, and for an unknown code, to 3 for SSR.
int ConvRarityTypeToNum(AppDataConst::eRarity rarity);

// Lookups

void CallDisposeList(const std::ranges::range auto& list) {
    for (const auto& each : list) {
        if (each) each->Dispose();
    }
}

/// False if the table has no such row.
template <class Row>
bool GetMasterData(std::string_view table_name, int search_id, std::shared_ptr<Row>& out_master) {
    out_master = AppLocalDbUtil::QueryData<Row>(table_name, search_id);
    return out_master != nullptr;
}

int GetTotalRareMedal(const std::vector<std::shared_ptr<AppItemData>>& item_list);

/// Whether it has a main character and a partner.
bool IsValidDeckData(const Rows<AppDbTable::AppUserCharaData>& deck);

/// One of the stages that are offered in lists; -1 if none is.
int GetRandomStageId(const Rows<AppDbTable::AppMasterStageData>& master_stage_list);
bool IsExistStageIdDb(int stage_id);

/// How the character's partner joins it in battle.
AppDataConst::ePartnerType GetPartnerType(const AppDbTable::AppMasterCharaData* master);

/// Empty unless the player owns the character.
std::optional<std::string> GetCharaNameOnUserData(int chara_id);
std::optional<std::string> GetCharaShortNameOnUserData(int chara_id);

/// For a deck that has no row, the default name if `is_def` asks for it.
std::string GetUserDeckName(int deck_index, bool is_def);

/// A player's title. It is empty unless there are three words.
std::string CombineRankNameList(const Rows<AppDbTable::AppMasterRanknameData>& rankname_list);
std::string CombineRankName(int rankname_1, int rankname_2, int rankname_3);

/// The player's free and paid gems together.
int GetTotalGemValue();

} // namespace AppMenuHelper
