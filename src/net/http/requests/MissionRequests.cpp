/*
 * Turns the replies of three mission calls into records and starts those calls for the menus. A
 * flow's Request puts its arguments into its request and then hands the callbacks to Send; when a
 * reply is read, ReadResult fills the request's list, which the flow's getters expose. The
 * character flow can also be asked about one mission at a time, which makes sense only after a
 * reply has been read.
 */
#include "net/http/requests/MissionRequests.h"

using namespace AppDataConst;
using namespace AppDataUtil;
using AppHttpResult::eCode;

void AppUserMissionSummaryData::DeserializeFrom(const Json& record) {
    m_user_mission_id = GetLongValue(record, "user_mission_id");
    m_mission_id = GetIntValue(record, "mission_id");
    m_mission_type = GetEnumValue<eMissionType>(record, "mission_type");
    m_mission_state = GetEnumValue<eMissionState>(record, "mission_state");
    m_mission_progress = GetIntValue(record, "mission_progress");
}

void AppUserMissionReceiveResultData::DeserializeFrom(const Json& record) {
    m_user_mission_id = GetLongValue(record, "user_mission_id");
    m_mission_receive_result = GetEnumValue<eMissionReceiveResult>(record, "mission_receive_result");
}

void AppUserMissionCharaEntryResultData::DeserializeFrom(const Json& record) {
    m_user_mission_id = GetLongValue(record, "user_mission_id");
    m_mission_chara_entry_result = GetEnumValue<eMissionCharaEntryResult>(record, "mission_chara_entry_result");
}

void AppHttpRequestUserMissionList::ReadResult(const Json& result) {
    m_user_mission_summary_list = ReadRecordArray<AppUserMissionSummaryData>(result["mission_list"]);
}

void AppHttpRequestUserMissionRewardReceive::ReadResult(const Json& result) {
    m_user_mission_receive_result_list = ReadRecordArray<AppUserMissionReceiveResultData>(result["receive_list"]);
}

void AppHttpRequestUserMissionCharaEntry::ReadResult(const Json& result) {
    m_user_mission_chara_entry_result_list =
        ReadRecordArray<AppUserMissionCharaEntryResultData>(result["mission_chara_entry_list"]);
}

bool AppMenuHttpReqUserMissionListFlow::Request(Callback on_success, Callback on_error,
                                                const std::vector<int>& mission_type_list, bool is_filter) {
    // The types have to be in the request before Send, which gets only the callbacks and the flag.
    m_request->SetMissionTypeList(mission_type_list);
    return Send(std::move(on_success), std::move(on_error), is_filter);
}

bool AppMenuHttpReqUserMissionRewardReceiveFlow::Request(Callback on_success, Callback on_error,
                                                         const std::vector<int64_t>& mission_id_list) {
    m_request->SetUserMissionIds(mission_id_list);
    return Send(std::move(on_success), std::move(on_error));
}

bool AppMenuHttpReqUserMissionCharaEntryFlow::Request(Callback on_success, Callback on_error,
                                                      const Array<int64_t>& user_mission_list,
                                                      eFilterType filter_type) {
    // A null list stops here, before the request is touched, so the ids of an earlier call stay in
    // place.
    if (!user_mission_list) return false;
    m_request->SetUserMissionIds(user_mission_list.ToVector());
    return Send(std::move(on_success), std::move(on_error), true, false, filter_type);
}

bool AppMenuHttpReqUserMissionCharaEntryFlow::IsSuccessUserMissionResult(int64_t user_mission_id,
                                                                         eCode& err_code) const {
    // Set first, so a code left by an earlier call can't survive a success.
    err_code = AppHttpResult::SUCCESS;
    if (!GetUserMissionCharaEntryResultList()) return false;

    for (const auto& entry : GetUserMissionCharaEntryResultList()) {
        // Records are matched by id, so their order in the reply doesn't matter.
        if (entry->m_user_mission_id != user_mission_id) continue;

        using enum eMissionCharaEntryResult;
        switch (entry->m_mission_chara_entry_result) {
            // None counts as redeemed, just like Success. A value without a case leaves the
            // switch, and the loop goes on to the next record.
            case None:
            case Success: return true;
            case NotClearedMission: err_code = eCode::J1001; return false;
            case AlreadyDone: err_code = eCode::J1002; return false;
            case UserMissionIdNotFound: err_code = eCode::J1003; return false;
            case CharaEntryMasterNotFound: err_code = eCode::J1004; return false;
        }
    }
    // No record settled the matter, so the mission counts as not found. With records 11 (Success)
    // and 12 (AlreadyDone), asking for 12 gives J1002 and asking for 13 ends here with J1003.
    err_code = eCode::J1003;
    return false;
}
