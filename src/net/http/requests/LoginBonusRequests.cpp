#include "net/http/requests/LoginBonusRequests.h"

using namespace AppDataUtil;

void AppUserLogboFrameSummaryData::DeserializeFrom(const Json& src_data) {
    m_logbo_reward_id = GetIntValue(src_data, "logbo_reward_id");
    m_logbo_receive_status = GetEnumValue<AppDataConst::eLogboReceiveStatus>(src_data, "logbo_receive_status");
}

void AppUserLogboSummaryData::DeserializeFrom(const Json& src_data) {
    m_logbo_id = GetIntValue(src_data, "logbo_id");
    m_user_logbo_frame_summary_data_list = ReadJoinedRecords<AppUserLogboFrameSummaryData>(src_data["frame_list"]);
}

void AppHttpRequestUserLogboRewardReceive::ReadResult(const Json& result) {
    m_user_logbo_summary_data_list = ReadJoinedRecords<AppUserLogboSummaryData>(result["logbo_list"]);
}
