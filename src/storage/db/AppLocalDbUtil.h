#pragma once

#include <map>

#include "schema/AppTableNameDef.h"
#include "storage/db/AppLocalDbManager.h"

/// The game's queries. Reads of user tables see only rows that aren't marked as deleted.
///
/// A list is null if its table can't be read and empty if nothing matches; a single row is null in both cases. Where no
/// table is named, it is the row class's own.
namespace AppLocalDbUtil {

void ConcatAnd(std::string& org_str, std::string_view add_str);
void ConcatOr(std::string& org_str, std::string_view add_str);

/// The condition that the column has one of these values.
std::string IsOneOf(std::string_view column, const std::vector<int64_t>& values);
std::string IsIdInRange(int min_id, int max_id);

template <class Row>
Rows<Row> Select(std::string_view table_name, std::string_view columns, std::string_view where,
                 std::string_view extension, const SqlValues& replacement, bool ignore_delete_flg) {
    return AppLocalDbManager::GetInstance().Select<Row>(table_name, columns, where, extension, replacement,
                                                        ignore_delete_flg);
}

template <class Row>
Rows<Row> Select(std::string_view table_name, std::string_view columns, std::string_view where,
                 std::string_view extension = {}, const SqlValues& replacement = {}) {
    return Select<Row>(table_name, columns, where, extension, replacement, !table_name.starts_with("user_"));
}

template <class Row>
std::shared_ptr<Row> FirstOf(const Rows<Row>& rows) {
    return rows.Length() > 0 ? rows[0] : nullptr;
}

template <class Row>
std::shared_ptr<Row> QueryData(std::string_view table_name, int64_t search_id) {
    return FirstOf(Select<Row>(table_name, {}, "id = :search_id", {}, {{":search_id", search_id}}));
}

template <class Row>
std::shared_ptr<Row> QueryData(int64_t search_id) {
    return QueryData<Row>(Row::TABLE_NAME, search_id);
}

/// Fills `held` by a query unless it has a row already.
template <class Row>
const std::shared_ptr<Row>& QueryOnce(std::shared_ptr<Row>& held, int64_t search_id) {
    if (!held) held = QueryData<Row>(search_id);
    return held;
}

/// Both ends count. An `org_max_id` below 1 or below `org_min_id` is no limit, so (-1, -1) reads the whole table.
template <class Row>
Rows<Row> QueryDataList(std::string_view table_name, int org_min_id, int org_max_id) {
    return Select<Row>(table_name, {}, IsIdInRange(org_min_id, org_max_id));
}

template <class Row>
Rows<Row> QueryAll() {
    return QueryDataList<Row>(Row::TABLE_NAME, -1, -1);
}

/// In the table's order, and null for no ids.
template <class Row, std::ranges::range Ids = std::vector<int64_t>>
Rows<Row> QueryDataList(std::string_view table_name, const Ids& search_ids) {
    const std::vector<int64_t> ids(std::begin(search_ids), std::end(search_ids));
    return ids.empty() ? nullptr : Select<Row>(table_name, {}, IsOneOf("id", ids));
}

std::shared_ptr<AppDbTable::AppMasterSchemeData> QuerySchemeMasterData(std::string_view tablename);

/// With `use_like_key` the key is a pattern for LIKE. No key reads all.
Rows<AppDbTable::AppMasterConstantData> QueryConstantMasterDataList(std::string_view constant_key, bool use_like_key);

// Growth

/// A `level_max` below 1 or below `level_min` is no limit.
Rows<AppDbTable::AppMasterGrowthCostData> QueryGrowthCostMasterDataList(int growth_cost_type, int level_min,
                                                                        int level_max);

/// The gold for the step from `level` to the next, or 0.
int GetGrowthCost(const AppDbTable::AppMasterCharaData& chara, int level);
int GetGrowthCost(const AppDbTable::AppMasterSupportCardData& support_card, int level);

std::shared_ptr<AppDbTable::AppMasterPlayerParamData> QueryPlayerParamMasterData(int rank);
std::shared_ptr<AppDbTable::AppMasterPlayerParamData> QueryPlayerParamMasterDataByRank(int rank);

/// `search_list` maps characters to levels; null if it is empty.
Rows<AppDbTable::AppMasterCharaParamData> QueryCharaParamMasterData(const std::map<int, int>& search_list);
Rows<AppDbTable::AppMasterCharaParamData> QueryCharaParamMasterData(int chara_id);
std::shared_ptr<AppDbTable::AppMasterCharaParamData> QueryCharaParamMasterData(int chara_id, int level);

// The rows whose date window is open at that moment, or else by the server's clock
Rows<AppDbTable::AppMasterChampionshipTypeData> QueryChampionshipTypeMasterDataList(
    std::string_view now_datetime_str = {});
Rows<AppDbTable::AppMasterChampionshipChData> QueryChampionshipChMasterDataList(std::string_view now_datetime_str = {});
Rows<AppDbTable::AppMasterChampionshipData> QueryChampionshipMasterDataList(std::string_view now_datetime_str = {});

// Items and rewards
Rows<AppDbTable::AppMasterItemData> QueryItemMasterData(const std::vector<int>& search_kind_ids);
Rows<AppDbTable::AppMasterPointRewardData> QueryPointRewardMasterData(int target_id);
Rows<AppDbTable::AppMasterRankRewardData> QueryRankRewardMasterData(int target_id);
Rows<AppDbTable::AppMasterLeagueRewardData> QueryLeagueRewardMasterData(int target_id);
Rows<AppDbTable::AppMasterLeagueRewardData> QueryLeagueRewardMasterData(const std::vector<int>& search_target_ids);

/// Always three entries; null for a word that has no row.
Rows<AppDbTable::AppMasterRanknameData> QueryTitleWords(int rankname_id1, int rankname_id2, int rankname_id3);

// Rank stadium and conventions
Rows<AppDbTable::AppMasterRankstadiumData> QueryRankstadiumMasterDataByRankstadiumTypeId(int rankstadium_type_id);
Rows<AppDbTable::AppMasterMissionRankstadiumData> QueryMissionRankstadiumMasterDataByRankstadiumTypeId(
    int rankstadium_type_id);
Rows<AppDbTable::AppMasterCompeData> QueryCompeMasterDataByCompeTypeId(int compe_type_id);
Rows<AppDbTable::AppMasterCompeData> QueryCompeMasterDataByCompeRaceId(int compe_race_id);

/// Whether an event's ranking has been closed, so that there are results to show.
bool IsRankstadiumShowResult(int rankstadium_type_id);
bool IsRankstadiumShowResult(const std::shared_ptr<AppDbTable::AppMasterRankstadiumTypeData>& master);

/// Fills the placeholders that the addresses in master rows may hold, such as "[web_base_url]".
std::string GetCustomUrl(std::string_view base_url);

} // namespace AppLocalDbUtil
