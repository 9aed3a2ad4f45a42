#include "storage/db/AppLocalDbUtil.h"

#include <algorithm>

#include "base/Enum.h"
#include "base/Format.h"
#include "base/Text.h"
#include "base/Url.h"
#include "net/http/AppHttpRequestManager.h"
#include "net/realtime/AppNetContainer.h"
#include "storage/AppConstantContainer.h"
#include "storage/AppNetDataContainer.h"
#include "storage/rows/ChampionshipRows.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/rows/GeneralRows.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/ShopRows.h"

using namespace AppDbTable;

namespace AppLocalDbUtil {
namespace {

constexpr char WEB_BASE_URL_STR[] = "[web_base_url]";
constexpr char WEB_BASE_PERENC_STR[] = "[web_base_url_perenc]";
constexpr char API_BASE_URL_STR[] = "[api_base_url]";
constexpr char API_BASE_PERENC_STR[] = "[api_base_url_perenc]";
constexpr char WEB_VER_URL_STR[] = "[web_ver]";

std::string GetServerDate() {
    return AppNetContainer::GetInstance().GetPresumedServerTime(true).ToString();
}

template <class Row>
Rows<Row> Where(std::string_view condition, const SqlValues& values = {}) {
    return Select<Row>(Row::TABLE_NAME, {}, condition, {}, values);
}

template <class Row>
Rows<Row> WhereEquals(std::string_view column, Json value) {
    return Where<Row>(Format("{0}=:value", column), {{":value", std::move(value)}});
}

/// Dates compare as texts. The numbers are those of eStartEndDateType.
template <class Row>
Rows<Row> WhereOpenAt(std::string_view now) {
    return Where<Row>(
        "start_end_date_type=0"
        " OR (start_end_date_type=1 AND start_date<=:nowtime)"
        " OR (start_end_date_type=2 AND end_date>:nowtime)"
        " OR (start_end_date_type=3 AND start_date<=:nowtime AND end_date>:nowtime)",
        {{":nowtime", now.empty() ? GetServerDate() : std::string(now)}});
}

std::string IsInRange(std::string_view column, int min, int max) {
    std::string condition = Format("{0} >= {1}", column, min);
    if (max > 0 && max >= min) ConcatAnd(condition, Format("{0} <= {1}", column, max));
    return condition;
}

int GetStepCost(int growth_cost_type, int level) {
    const auto step = FirstOf(QueryGrowthCostMasterDataList(growth_cost_type, level, level));
    return step ? step->next_cost : 0;
}

} // namespace

void ConcatAnd(std::string& org_str, std::string_view add_str) {
    org_str.append(org_str.empty() ? "" : " AND ").append(add_str);
}

void ConcatOr(std::string& org_str, std::string_view add_str) {
    org_str.append(org_str.empty() ? "" : " OR ").append(add_str);
}

std::string IsOneOf(std::string_view column, const std::vector<int64_t>& values) {
    std::vector<std::string> numbers;
    numbers.reserve(values.size());
    for (const int64_t value : values) numbers.push_back(std::to_string(value));
    return Format("{0} IN ({1})", column, Join(numbers, ","));
}

std::string IsIdInRange(int min_id, int max_id) {
    return IsInRange("id", std::max(min_id, 0), max_id);
}

std::shared_ptr<AppMasterSchemeData> QuerySchemeMasterData(std::string_view tablename) {
    return FirstOf(WhereEquals<AppMasterSchemeData>("tablename", tablename));
}

Rows<AppMasterConstantData> QueryConstantMasterDataList(std::string_view constant_key, bool use_like_key) {
    if (constant_key.empty()) return Where<AppMasterConstantData>({});
    if (use_like_key) return Where<AppMasterConstantData>("constant_key LIKE :pattern", {{":pattern", constant_key}});
    return WhereEquals<AppMasterConstantData>("constant_key", constant_key);
}

Rows<AppMasterGrowthCostData> QueryGrowthCostMasterDataList(int growth_cost_type, int level_min, int level_max) {
    return Where<AppMasterGrowthCostData>("growth_cost_type=:type AND " + IsInRange("level", level_min, level_max),
                                          {{":type", growth_cost_type}});
}

int GetGrowthCost(const AppMasterCharaData& chara, int level) {
    return GetStepCost(chara.growth_cost_type, level);
}

int GetGrowthCost(const AppMasterSupportCardData& support_card, int level) {
    return GetStepCost(support_card.growth_cost_type, level);
}

std::shared_ptr<AppMasterPlayerParamData> QueryPlayerParamMasterData(int rank) {
    return FirstOf(WhereEquals<AppMasterPlayerParamData>("rank", rank));
}

std::shared_ptr<AppMasterPlayerParamData> QueryPlayerParamMasterDataByRank(int rank) {
    return QueryPlayerParamMasterData(rank);
}

Rows<AppMasterCharaParamData> QueryCharaParamMasterData(const std::map<int, int>& search_list) {
    std::string condition;
    for (const auto& [chara_id, level] : search_list)
        ConcatOr(condition, Format("(chara_id={0} AND level={1})", chara_id, level));
    return condition.empty() ? nullptr : Where<AppMasterCharaParamData>(condition);
}

Rows<AppMasterCharaParamData> QueryCharaParamMasterData(int chara_id) {
    return WhereEquals<AppMasterCharaParamData>("chara_id", chara_id);
}

std::shared_ptr<AppMasterCharaParamData> QueryCharaParamMasterData(int chara_id, int level) {
    return FirstOf(QueryCharaParamMasterData(std::map<int, int>{{chara_id, level}}));
}

Rows<AppMasterChampionshipTypeData> QueryChampionshipTypeMasterDataList(std::string_view now_datetime_str) {
    return WhereOpenAt<AppMasterChampionshipTypeData>(now_datetime_str);
}

Rows<AppMasterChampionshipChData> QueryChampionshipChMasterDataList(std::string_view now_datetime_str) {
    return WhereOpenAt<AppMasterChampionshipChData>(now_datetime_str);
}

Rows<AppMasterChampionshipData> QueryChampionshipMasterDataList(std::string_view now_datetime_str) {
    return WhereOpenAt<AppMasterChampionshipData>(now_datetime_str);
}

Rows<AppMasterItemData> QueryItemMasterData(const std::vector<int>& search_kind_ids) {
    return Where<AppMasterItemData>(IsOneOf("item_kind", {search_kind_ids.begin(), search_kind_ids.end()}));
}

Rows<AppMasterPointRewardData> QueryPointRewardMasterData(int target_id) {
    return WhereEquals<AppMasterPointRewardData>("target_id", target_id);
}

Rows<AppMasterRankRewardData> QueryRankRewardMasterData(int target_id) {
    return WhereEquals<AppMasterRankRewardData>("target_id", target_id);
}

Rows<AppMasterLeagueRewardData> QueryLeagueRewardMasterData(int target_id) {
    return WhereEquals<AppMasterLeagueRewardData>("target_id", target_id);
}

Rows<AppMasterLeagueRewardData> QueryLeagueRewardMasterData(const std::vector<int>& search_target_ids) {
    return Where<AppMasterLeagueRewardData>(IsOneOf("target_id", {search_target_ids.begin(), search_target_ids.end()}));
}

Rows<AppMasterRanknameData> QueryTitleWords(int rankname_id1, int rankname_id2, int rankname_id3) {
    return {QueryData<AppMasterRanknameData>(rankname_id1), QueryData<AppMasterRanknameData>(rankname_id2),
            QueryData<AppMasterRanknameData>(rankname_id3)};
}

Rows<AppMasterRankstadiumData> QueryRankstadiumMasterDataByRankstadiumTypeId(int rankstadium_type_id) {
    return WhereEquals<AppMasterRankstadiumData>("rankstadium_type_id", rankstadium_type_id);
}

Rows<AppMasterMissionRankstadiumData> QueryMissionRankstadiumMasterDataByRankstadiumTypeId(int rankstadium_type_id) {
    return WhereEquals<AppMasterMissionRankstadiumData>("rankstadium_type_id", rankstadium_type_id);
}

Rows<AppMasterCompeData> QueryCompeMasterDataByCompeTypeId(int compe_type_id) {
    return WhereEquals<AppMasterCompeData>("compe_type_id", compe_type_id);
}

Rows<AppMasterCompeData> QueryCompeMasterDataByCompeRaceId(int compe_race_id) {
    return WhereEquals<AppMasterCompeData>("compe_race_id", compe_race_id);
}

bool IsRankstadiumShowResult(int rankstadium_type_id) {
    return IsRankstadiumShowResult(QueryData<AppMasterRankstadiumTypeData>(rankstadium_type_id));
}

bool IsRankstadiumShowResult(const std::shared_ptr<AppMasterRankstadiumTypeData>& master) {
    return master && master->agrgt_type == ToInt(AppDataConst::eAgrgtType::Target) &&
           !master->agrgt_exec_date.empty() && master->agrgt_exec_date <= GetServerDate();
}

std::string GetCustomUrl(std::string_view base_url) {
    AppConstantContainer& constants = AppConstantContainer::GetInstance();
    const std::string web_url = constants.GetConstStringValue(AppConstDef::WEB_BASE_URL);
    const std::string api_url =
        AppHttpRequestManager::GetGameServerURL(AppNetDataContainer::GetInstance().GetRevSpecialFlg());

    std::string url = ReplaceAll(base_url, WEB_BASE_URL_STR, web_url);
    url = ReplaceAll(url, WEB_BASE_PERENC_STR, EscapeUrl(web_url));
    url = ReplaceAll(url, API_BASE_URL_STR, api_url);
    url = ReplaceAll(url, API_BASE_PERENC_STR, EscapeUrl(api_url));
    return ReplaceAll(url, WEB_VER_URL_STR, constants.GetConstStringValue(AppConstDef::WEB_VER));
}

} // namespace AppLocalDbUtil
