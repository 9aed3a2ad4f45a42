/*
 * Declares, for three mission calls, the records of a reply, the request that carries the
 * parameters and reads the reply, and the flow that menus use. Each flow's getter passes on what
 * its request last read and keeps no copy. The flows differ mainly in CheckApplicationError, which
 * picks the error box and its type. Callers start with Request and read the list once the call has
 * succeeded.
 */
#pragma once

#include "net/http/AppHttpApi.h"
#include "net/http/AppMenuReqHttpFlowBase.h"
#include "net/http/Records.h"

/// Where the player stands with one mission.
struct AppUserMissionSummaryData {
    void DeserializeFrom(const Json& record);

    // The reward and character calls take this 64-bit id; m_mission_id is a separate int and can't
    // stand in for it.
    int64_t m_user_mission_id = 0;
    int m_mission_id = 0;
    AppDataConst::eMissionType m_mission_type = AppDataConst::eMissionType::Main;
    AppDataConst::eMissionState m_mission_state = AppDataConst::eMissionState::NotCleared;
    int m_mission_progress = 0;
};

struct AppUserMissionReceiveResultData {
    void DeserializeFrom(const Json& record);

    int64_t m_user_mission_id = 0;
    AppDataConst::eMissionReceiveResult m_mission_receive_result = AppDataConst::eMissionReceiveResult::None;
};

// One mission's outcome within a character call. The result sits in each record, so a reply that
// succeeded as a whole may still hold refused missions; IsSuccessUserMissionResult tells them
// apart.
struct AppUserMissionCharaEntryResultData {
    void DeserializeFrom(const Json& record);

    int64_t m_user_mission_id = 0;
    AppDataConst::eMissionCharaEntryResult m_mission_chara_entry_result = AppDataConst::eMissionCharaEntryResult::None;
};

class AppHttpRequestUserMissionList : public AppHttpApi<"UserMissionList"> {
public:
    void SetMissionTypeList(const std::vector<int>& types) { m_mission_type_list = types; }
    // Refers to the member that ReadResult assigns, so a later reply changes what the caller sees.
    const Rows<AppUserMissionSummaryData>& GetUserMissionSummaryList() const { return m_user_mission_summary_list; }

private:
    void ReadResult(const Json& result) override;

    // Built with this and the parameter's name, which ties the field to one request object.
    Field<std::vector<int>> m_mission_type_list{this, "mission_type_list"};
    Rows<AppUserMissionSummaryData> m_user_mission_summary_list;
};

class AppHttpRequestUserMissionRewardReceive : public AppHttpApi<"UserMissionRewardReceive"> {
public:
    void SetUserMissionIds(const std::vector<int64_t>& ids) { m_user_mission_ids = ids; }
    const Rows<AppUserMissionReceiveResultData>& GetUserMissionReceiveResultList() const {
        return m_user_mission_receive_result_list;
    }

private:
    void ReadResult(const Json& result) override;

    Field<std::vector<int64_t>> m_user_mission_ids{this, "user_mission_ids"};
    Rows<AppUserMissionReceiveResultData> m_user_mission_receive_result_list;
};

/// Redeems missions that unlock a character.
class AppHttpRequestUserMissionCharaEntry : public AppHttpApi<"UserMissionCharaEntry"> {
public:
    void SetUserMissionIds(const std::vector<int64_t>& ids) { m_user_mission_ids = ids; }
    const Rows<AppUserMissionCharaEntryResultData>& GetUserMissionCharaEntryResultList() const {
        return m_user_mission_chara_entry_result_list;
    }

private:
    void ReadResult(const Json& result) override;

    Field<std::vector<int64_t>> m_user_mission_ids{this, "user_mission_ids"};
    Rows<AppUserMissionCharaEntryResultData> m_user_mission_chara_entry_result_list;
};

class AppMenuHttpReqUserMissionListFlow : public AppMenuReqHttpFlow<AppHttpRequestUserMissionList> {
public:
    bool Request(Callback on_success, Callback on_error, const std::vector<int>& mission_type_list, bool is_filter);
    const Rows<AppUserMissionSummaryData>& GetUserMissionSummaryList() const {
        return m_request->GetUserMissionSummaryList();
    }

private:
    /// The missions that the server could not read lead to the title, with a word of their own.
    static constexpr int TEXT_LIST_FAILED = 2044;

    // E1081 is tested first because it alone brings its own text. After that, storage errors lead
    // to the title and the rest get a Normal box.
    bool CheckApplicationError() override {
        if (m_error_str == AppHttpResult::eCode::E1081)
            return ShowErrorBox(eErrTypeID::ChangeTitleRoom, TEXT_LIST_FAILED);
        return ShowErrorBox(IsStorageError() ? eErrTypeID::ChangeTitleRoom : eErrTypeID::Normal);
    }
};

class AppMenuHttpReqUserMissionRewardReceiveFlow : public AppMenuReqHttpFlow<AppHttpRequestUserMissionRewardReceive> {
public:
    // The ids in mission_id_list are user mission ids, since they go to SetUserMissionIds
    // unchanged.
    bool Request(Callback on_success, Callback on_error, const std::vector<int64_t>& mission_id_list);
    const Rows<AppUserMissionReceiveResultData>& GetUserMissionReceiveResultList() const {
        return m_request->GetUserMissionReceiveResultList();
    }

private:
    static constexpr int TEXT_RECEIVE_FAILED = 2045;

    // The fallback is the reverse of the list flow's. Here only menu errors stay Normal, so an
    // error that is neither a menu nor a storage error leads to the title, where the list flow
    // would show a Normal box.
    bool CheckApplicationError() override {
        if (m_error_str == AppHttpResult::eCode::E1082) {
            return ShowErrorBox(eErrTypeID::ChangeTitleRoom, TEXT_RECEIVE_FAILED);
        }
        return ShowErrorBox(IsMenuError() ? eErrTypeID::Normal : eErrTypeID::ChangeTitleRoom);
    }
};

class AppMenuHttpReqUserMissionCharaEntryFlow : public AppMenuReqHttpFlow<AppHttpRequestUserMissionCharaEntry> {
public:
    /// False, and nothing is sent, for a null list.
    bool Request(Callback on_success, Callback on_error, const Array<int64_t>& user_mission_list,
                 eFilterType filter_type);
    const Rows<AppUserMissionCharaEntryResultData>& GetUserMissionCharaEntryResultList() const {
        return m_request->GetUserMissionCharaEntryResultList();
    }

    /// Whether the last reply redeemed that mission; if not, `err_code` says why.
    bool IsSuccessUserMissionResult(int64_t user_mission_id, AppHttpResult::eCode& err_code) const;

private:
    // No error code is singled out here; refusals of single missions arrive as result values in
    // the records.
    bool CheckApplicationError() override { return ShowErrorBox(); }
};
