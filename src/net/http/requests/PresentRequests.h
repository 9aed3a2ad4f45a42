/*
 * Declares the calls that receive one present or several, with a shared record for the outcome and
 * a flow for each call. Both flows hold copies of items from Request until the reply, since a
 * receipt names the present but not its contents. After a success the single flow offers a
 * finished list, whereas the collective flow builds its lists anew from receipts and copies each
 * time they are asked for.
 */
#pragma once

#include <map>

#include "net/http/AppHttpApi.h"
#include "net/http/AppMenuReqHttpFlowBase.h"
#include "net/http/Records.h"

/// How the receipt of one present went.
struct AppPresentReceiveResultData {
    void DeserializeFrom(const Json& src_data);

    AppDataConst::eReceiveResult m_receive_result = AppDataConst::eReceiveResult::Success;
    // The collective flow finds the copied item of a receipt by this id.
    int64_t m_user_present_id = 0;
};

class AppHttpRequestUserPresentReceive : public AppHttpApi<"UserPresentReceive"> {
public:
    void SetUserPresentId(int64_t id) { m_user_present_id = id; }
    // Null until a reply has been read, so OnSuccess checks it before use.
    const std::shared_ptr<AppPresentReceiveResultData>& GetReceiveResult() const { return m_receive_result; }

private:
    void ReadResult(const Json& result) override;

    Field<int64_t> m_user_present_id{this, "user_present_id"};
    std::shared_ptr<AppPresentReceiveResultData> m_receive_result;
};

class AppHttpRequestUserPresentCollectivelyReceive : public AppHttpApi<"UserPresentCollectivelyReceive"> {
public:
    void SetUserPresentIds(const std::vector<int64_t>& ids) { m_user_present_ids = ids; }
    const Rows<AppPresentReceiveResultData>& GetReceiveResultList() const { return m_receive_result_list; }

private:
    void ReadResult(const Json& result) override;

    Field<std::vector<int64_t>> m_user_present_ids{this, "user_present_ids"};
    Rows<AppPresentReceiveResultData> m_receive_result_list;
};

/// A present that can't be taken is no error: a box says why, and the success list stays null.
class AppMenuHttpReqUserPresentReceiveFlow : public AppMenuReqHttpFlow<AppHttpRequestUserPresentReceive> {
public:
    /// False, and nothing is sent, without a present.
    bool Request(Callback on_success, Callback on_error,
                 const std::shared_ptr<AppDbTable::AppUserPresentData>& present_data);
    void Release() override;

    // Holds one item at most. Null doesn't prove a refusal, because a present that was received
    // but had no item leaves it null as well.
    const Rows<AppItemData>& GetReceiveSuccessList() const { return m_success_list; }

private:
    void OnSuccess() override;
    bool CheckApplicationError() override { return ShowErrorBox(); }

    // The copy waits here from Request until OnSuccess puts it into m_success_list.
    std::shared_ptr<AppItemData> m_item_data;
    Rows<AppItemData> m_success_list;
};

class AppMenuHttpReqUserPresentCollectivelyReceiveFlow
    : public AppMenuReqHttpFlow<AppHttpRequestUserPresentCollectivelyReceive> {
public:
    bool Request(Callback on_success, Callback on_error,
                 std::span<const std::shared_ptr<AppDbTable::AppUserPresentData>> present_data_list);
    void Release() override;

    const Rows<AppPresentReceiveResultData>& GetReceiveResultList() const { return m_request->GetReceiveResultList(); }

    /// The first item of each present that was taken, or was not. Null when there is none.
    Rows<AppItemData> GetReceiveSuccessList() const { return GetItems(true); }
    Rows<AppItemData> GetReceiveFailedList() const { return GetItems(false); }

private:
    Rows<AppItemData> GetItems(bool were_received) const;
    bool CheckApplicationError() override { return ShowErrorBox(); }

    // Keyed by present id, so the receipts may come in any order.
    std::map<int64_t, std::shared_ptr<AppItemData>> m_item_list;
};
