/*
 * Reads the events and rankings of the rank stadium and the conventions, and starts the ranking
 * calls. Records read their own nested records, so one ReadResult fills the whole tree through
 * DeserializeFrom. CopyFrom merges one event into another and keeps nested data that the source
 * lacks. The race index is worked out from master rows alone and needs no reply.
 */
#include "net/http/requests/RankingRequests.h"

#include <set>

#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/user/AppUserSummaryData.h"

using namespace AppDataConst;
using namespace AppDataUtil;
using AppDbTable::AppMasterCompeData;

namespace {

// Gives the target a fresh copy, so the two events don't share a nested record that either could
// change.
template <class Record>
void CopyIfPresent(std::shared_ptr<Record>& target, const std::shared_ptr<Record>& source) {
    if (source) target = Make<Record>(*source);
}

} // namespace

void LeagueResult::DeserializeFrom(const Json& dict) {
    m_pre_rank_grade = GetIntValue(dict, "pre_rank_grade");
    m_now_rank_grade = GetIntValue(dict, "now_rank_grade");
}

void EventStanding::DeserializeFrom(const Json& dict) {
    m_rank_no = GetIntValue(dict, "rank_no");
    m_rank_border = GetIntValue(dict, "rank_border");
    m_rating = GetIntValue(dict, "rating");
    m_point = GetIntValue(dict, "point");
}

void RankingPage::DeserializeFrom(const Json& dict) {
    // The header only forward-declares AppUserSummaryData, so this has to stay where the full type
    // is included.
    m_user_list = ReadRecords<AppUserSummaryData>(dict["user_list"]);
}

void AppHttpRequestRankstadiumList::AppUserInfoData::DeserializeFrom(const Json& dict) {
    // This method hides the base's and neither is virtual, so the base has to be called by name;
    // otherwise rank, border, rating and points would stay 0.
    EventStanding::DeserializeFrom(dict);
    m_mission_rankstadium_id = GetIntValue(dict, "mission_rankstadium_id");
    m_mission_rankstadium_val = GetIntValue(dict, "mission_rankstadium_val");
}

void AppHttpRequestRankstadiumList::AppRankstadiumData::DeserializeFrom(const Json& dict) {
    m_rankstadium_id = GetIntValue(dict, "rankstadium_id");
    m_rankstadium_status_type = GetEnumValue<eRankstadiumStatusType>(dict, "rankstadium_status_type");
    m_rankstadium_result_flg = GetEnumValue<eRankstadiumResultFlg>(dict, "rankstadium_result_flg");
    m_league_result_data = ReadRecord<AppLeagueResultData>(dict["league_result"]);
    m_user_info_data = ReadRecord<AppUserInfoData>(dict["user_info"]);
}

// Plain values are overwritten each time, nested records only when src has them. If this event has
// a standing with 300 points and src brings a new status but no standing, the status changes and
// the 300 points stay. A field added to the struct needs a line here too.
void AppHttpRequestRankstadiumList::AppRankstadiumData::CopyFrom(const AppRankstadiumData& src) {
    m_rankstadium_id = src.m_rankstadium_id;
    m_rankstadium_status_type = src.m_rankstadium_status_type;
    m_rankstadium_result_flg = src.m_rankstadium_result_flg;
    CopyIfPresent(m_league_result_data, src.m_league_result_data);
    CopyIfPresent(m_user_info_data, src.m_user_info_data);
}

void AppHttpRequestRankstadiumList::ReadResult(const Json& result) {
    m_result_data = ReadRecords<AppRankstadiumData>(result["rankstadium_list"]);
}

void AppHttpRequestCompeList::AppCompeData::DeserializeFrom(const Json& dict) {
    m_compe_id = GetIntValue(dict, "compe_id");
    m_compe_status_type = GetEnumValue<eCompeStatusType>(dict, "compe_status_type");
    m_compe_result_flg = GetEnumValue<eCompeResultFlg>(dict, "compe_result_flg");
    m_user_type = GetEnumValue<AppMenuConst::eConventionUserType>(dict, "user_type");
    m_league_result_data = ReadRecord<AppLeagueResultData>(dict["league_result"]);
    m_user_info_data = ReadRecord<AppUserInfoData>(dict["user_info"]);
}

void AppHttpRequestCompeList::AppCompeData::CopyFrom(const AppCompeData& src) {
    m_compe_id = src.m_compe_id;
    m_compe_status_type = src.m_compe_status_type;
    m_compe_result_flg = src.m_compe_result_flg;
    m_user_type = src.m_user_type;
    CopyIfPresent(m_league_result_data, src.m_league_result_data);
    CopyIfPresent(m_user_info_data, src.m_user_info_data);
}

void AppHttpRequestCompeList::ReadResult(const Json& result) {
    m_result_data = ReadRecords<AppCompeData>(result["compe_list"]);
}

int AppHttpRequestCompeList::GetCompeRaceIndexByMasterData(const AppMasterCompeData& master,
                                                           Rows<AppMasterCompeData> compe_list) {
    // A caller's own list should hold rows of the same convention type, as the loop doesn't check
    // that.
    if (!compe_list) compe_list = AppLocalDbUtil::QueryCompeMasterDataByCompeTypeId(master.compe_type_id);

    // A set, so that a race with several rows counts once.
    std::set<int> earlier_races;
    for (const auto& row : compe_list) {
        // Strictly earlier, so races that start together share an index.
        if (row->compe_race_id != master.compe_race_id && row->start_date < master.start_date)
            earlier_races.insert(row->compe_race_id);
    }
    // Say race 7 starts on day 1, race 8 has two rows on day 2, and master is race 9 on day 3: the
    // set holds 7 and 8, so the index is 3. With no earlier race it is 1.
    return static_cast<int>(earlier_races.size()) + 1;
}

bool AppMenuHttpReqRankingListFlow::Request(Callback on_success, Callback on_error, int rankstadium_type_id,
                                            int league_type_id, int ranking_extract_type) {
    m_request->SetRankstadiumTypeId(rankstadium_type_id);
    m_request->SetLeagueTypeId(league_type_id);
    // The number is cast unchecked, so the caller has to pass an existing eRankingExtractType
    // value.
    m_request->SetRankingExtractType(static_cast<eRankingExtractType>(ranking_extract_type));
    return Send(std::move(on_success), std::move(on_error));
}

bool AppMenuHttpReqCompeRankingListFlow::Request(Callback on_success, Callback on_error, int compe_type_id,
                                                 int compe_race_id, int compe_league_type_id,
                                                 int ranking_extract_type) {
    m_request->SetCompeTypeId(compe_type_id);
    m_request->SetCompeRaceId(compe_race_id);
    m_request->SetCompeLeagueTypeId(compe_league_type_id);
    m_request->SetRankingExtractType(static_cast<eRankingExtractType>(ranking_extract_type));
    return Send(std::move(on_success), std::move(on_error));
}
