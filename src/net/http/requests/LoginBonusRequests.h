#pragma once

#include "net/http/AppHttpApi.h"
#include "net/http/AppMenuReqHttpFlowBase.h"
#include "net/http/MasterRecord.h"
#include "storage/rows/RewardRows.h"

/// One day of a login-bonus campaign.
struct AppUserLogboFrameSummaryData : MasterRecord<AppUserLogboFrameSummaryData, AppDbTable::AppMasterLogboRewardData> {
    void DeserializeFrom(const Json& src_data);
    int GetMasterId() const { return m_logbo_reward_id; }

    int m_logbo_reward_id = 0;
    AppDataConst::eLogboReceiveStatus m_logbo_receive_status = AppDataConst::eLogboReceiveStatus::None;
};

/// A running login-bonus campaign, with its days.
struct AppUserLogboSummaryData : MasterRecord<AppUserLogboSummaryData, AppDbTable::AppMasterLogboData> {
    void DeserializeFrom(const Json& src_data);
    int GetMasterId() const { return m_logbo_id; }

    int m_logbo_id = 0;
    Rows<AppUserLogboFrameSummaryData> m_user_logbo_frame_summary_data_list;
};

/// Collects today's login bonuses.
class AppHttpRequestUserLogboRewardReceive : public AppHttpApi<"UserLogboRewardReceive"> {
public:
    const Rows<AppUserLogboSummaryData>& GetUserLogboSummaryDataList() const { return m_user_logbo_summary_data_list; }

private:
    void ReadResult(const Json& result) override;

    Rows<AppUserLogboSummaryData> m_user_logbo_summary_data_list;
};

class AppMenuHttpReqUserLogboRewardReceiveFlow : public AppMenuReqHttpFlow<AppHttpRequestUserLogboRewardReceive> {
public:
    bool Request(Callback on_success, Callback on_error) { return Send(std::move(on_success), std::move(on_error)); }
    const Rows<AppUserLogboSummaryData>& GetUserLogboSummaryDataList() const {
        return m_request->GetUserLogboSummaryDataList();
    }

private:
    bool CheckApplicationError() override { return ShowErrorBox(); }
};
