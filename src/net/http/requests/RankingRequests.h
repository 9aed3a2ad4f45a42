#pragma once

#include "app/AppMenuConst.h"
#include "net/http/AppHttpApi.h"
#include "net/http/AppMenuReqHttpFlowBase.h"
#include "net/http/Records.h"

// The two ranked modes, the rank stadium and the conventions ("compe"): their events and their rankings.

class AppUserSummaryData;
/// The player's grade before and after the last change of league, as `eRankGrade` codes.
struct LeagueResult {
    void DeserializeFrom(const Json& dict);

    int m_pre_rank_grade = 0;
    int m_now_rank_grade = 0;
};

/// The player's place in an event.
struct EventStanding {
    void DeserializeFrom(const Json& dict);

    int m_rank_no = 0;
    int m_rank_border = 0;
    int m_rating = 0;
    int m_point = 0;
};

/// One page of a ranking.
struct RankingPage {
    void DeserializeFrom(const Json& dict);

    Rows<AppUserSummaryData> m_user_list;
};

class AppHttpRequestRankstadiumList : public AppHttpApi<"RankstadiumList"> {
public:
    using AppLeagueResultData = LeagueResult;

    struct AppUserInfoData : EventStanding {
        void DeserializeFrom(const Json& dict);

        int m_mission_rankstadium_id = 0; ///< 0 or less for none.
        int m_mission_rankstadium_val = 0;
    };

    struct AppRankstadiumData {
        void DeserializeFrom(const Json& dict);

        /// Where `src` has no league result or standing, this one's stay.
        void CopyFrom(const AppRankstadiumData& src);

        int m_rankstadium_id = 0;
        AppDataConst::eRankstadiumStatusType m_rankstadium_status_type{};
        AppDataConst::eRankstadiumResultFlg m_rankstadium_result_flg{};
        std::shared_ptr<AppLeagueResultData> m_league_result_data;
        std::shared_ptr<AppUserInfoData> m_user_info_data;
    };

    const Rows<AppRankstadiumData>& GetResultData() const { return m_result_data; }

private:
    void ReadResult(const Json& result) override;

    Rows<AppRankstadiumData> m_result_data;
};

class AppHttpRequestCompeList : public AppHttpApi<"CompeList"> {
public:
    using AppLeagueResultData = LeagueResult;
    using AppUserInfoData = EventStanding;

    struct AppCompeData {
        void DeserializeFrom(const Json& dict);

        /// Where `src` has no league result or standing, this one's stay.
        void CopyFrom(const AppCompeData& src);

        int m_compe_id = 0;
        AppDataConst::eCompeStatusType m_compe_status_type{};
        AppDataConst::eCompeResultFlg m_compe_result_flg{};
        /// The user's part in the convention: a final's administrators make and watch its rooms.
        AppMenuConst::eConventionUserType m_user_type = AppMenuConst::eConventionUserType::Player;
        std::shared_ptr<AppLeagueResultData> m_league_result_data;
        std::shared_ptr<AppUserInfoData> m_user_info_data;
    };

    /// Which race of its convention a row is, counted from 1. Without `compe_list` the convention's rows are queried.
    static int GetCompeRaceIndexByMasterData(const AppDbTable::AppMasterCompeData& master,
                                             Rows<AppDbTable::AppMasterCompeData> compe_list = nullptr);

    const Rows<AppCompeData>& GetResultData() const { return m_result_data; }

private:
    void ReadResult(const Json& result) override;

    Rows<AppCompeData> m_result_data;
};

template <ApiName NAME>
class RankingRequest : public AppHttpApi<NAME> {
public:
    using AppResultData = RankingPage;

    void SetRankingExtractType(AppDataConst::eRankingExtractType type) { m_ranking_extract_type = type; }
    const std::shared_ptr<AppResultData>& GetResultData() const { return m_result_data; }

private:
    void ReadResult(const Json& result) override { m_result_data = ReadRecord<AppResultData>(result); }

    RequestFields::Field<AppDataConst::eRankingExtractType> m_ranking_extract_type{
        this, "ranking_extract_type", AppDataConst::eRankingExtractType::Type1};
    std::shared_ptr<AppResultData> m_result_data;
};

class AppHttpRequestRankingList : public RankingRequest<"RankingList"> {
public:
    void SetRankstadiumTypeId(int id) { m_rankstadium_type_id = id; }
    void SetLeagueTypeId(int id) { m_league_type_id = id; }

private:
    Field<int> m_rankstadium_type_id{this, "rankstadium_type_id"};
    Field<int> m_league_type_id{this, "league_type_id"};
};

class AppHttpRequestCompeRankingList : public RankingRequest<"CompeRankingList"> {
public:
    void SetCompeTypeId(int id) { m_compe_type_id = id; }
    void SetCompeRaceId(int id) { m_compe_race_id = id; }
    void SetCompeLeagueTypeId(int id) { m_compe_league_type_id = id; }

private:
    Field<int> m_compe_type_id{this, "compe_type_id"};
    Field<int> m_compe_race_id{this, "compe_race_id"};
    Field<int> m_compe_league_type_id{this, "compe_league_type_id"};
};

/// The menus can't stay on a list that failed, so every error leads to the title.
template <class HttpRequest>
class RankedListFlow : public AppMenuReqHttpFlow<HttpRequest> {
public:
    const auto& GetResultData() const { return this->m_request->GetResultData(); }

private:
    bool CheckApplicationError() override { return this->ShowErrorBox(); }
};

class AppMenuHttpReqRankStadiumListFlow : public RankedListFlow<AppHttpRequestRankstadiumList> {
public:
    bool Request(Callback on_success, Callback on_error) { return Send(std::move(on_success), std::move(on_error)); }
};

class AppMenuHttpReqCompeListFlow : public RankedListFlow<AppHttpRequestCompeList> {
public:
    bool Request(Callback on_success, Callback on_error) { return Send(std::move(on_success), std::move(on_error)); }
};

class AppMenuHttpReqRankingListFlow : public RankedListFlow<AppHttpRequestRankingList> {
public:
    bool Request(Callback on_success, Callback on_error, int rankstadium_type_id, int league_type_id,
                 int ranking_extract_type);
};

class AppMenuHttpReqCompeRankingListFlow : public RankedListFlow<AppHttpRequestCompeRankingList> {
public:
    bool Request(Callback on_success, Callback on_error, int compe_type_id, int compe_race_id, int compe_league_type_id,
                 int ranking_extract_type);
};
