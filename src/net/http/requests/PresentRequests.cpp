/*
 * Receives presents, one or several at a time, and works out which items the player got. The
 * receipts read here carry a result and a present id but no item, so Request copies the first item
 * of each present before sending, and the copies are matched with the receipts afterwards. The
 * single flow does this in OnSuccess, the collective flow on demand in GetItems. Release drops the
 * copies along with the base's state.
 */
#include "net/http/requests/PresentRequests.h"

#include "storage/AppItemData.h"
#include "storage/rows/UserRows.h"

using AppDataConst::eReceiveResult;
using AppDbTable::AppUserPresentData;

namespace {

/// A copy, since the receipt deletes the present.
std::shared_ptr<AppItemData> CopyFirstItem(AppUserPresentData& present) {
    const auto& items = present.GetItemList();
    return items.Length() > 0 ? CopyRow(*items[0]) : nullptr;
}

// Maps a result to the text of its notice. Over gives 2022, while Success and any value without a
// case give nullopt, which OnSuccess takes as received.
std::optional<int> FindRefusalText(eReceiveResult result) {
    switch (result) {
        case eReceiveResult::Over: return 2022;
        case eReceiveResult::Expired: return 2023;
        case eReceiveResult::Unconfirmed: return 2035;
        case eReceiveResult::CannotBeMorePossession: return 2036;
        case eReceiveResult::ItemMasterNotFound:
        case eReceiveResult::UserPresentIdNotFound: return 2037;
        default: return std::nullopt;
    }
}

} // namespace

void AppPresentReceiveResultData::DeserializeFrom(const Json& src_data) {
    m_receive_result = AppDataUtil::GetEnumValue<eReceiveResult>(src_data, "receive_result");
    m_user_present_id = AppDataUtil::GetLongValue(src_data, "user_present_id");
}

void AppHttpRequestUserPresentReceive::ReadResult(const Json& result) {
    m_receive_result = ReadRecord<AppPresentReceiveResultData>(result);
}

void AppHttpRequestUserPresentCollectivelyReceive::ReadResult(const Json& result) {
    m_receive_result_list = ReadRecords<AppPresentReceiveResultData>(result["receive_list"]);
}

bool AppMenuHttpReqUserPresentReceiveFlow::Request(Callback on_success, Callback on_error,
                                                   const std::shared_ptr<AppUserPresentData>& present_data) {
    if (!present_data) return false;
    m_item_data = CopyFirstItem(*present_data);
    m_request->SetUserPresentId(present_data->id);
    return Send(std::move(on_success), std::move(on_error));
}

void AppMenuHttpReqUserPresentReceiveFlow::Release() {
    AppMenuReqHttpFlow::Release();
    m_item_data = nullptr;
    m_success_list = nullptr;
}

void AppMenuHttpReqUserPresentReceiveFlow::OnSuccess() {
    // Cleared first, so a refusal can't leave the item of an earlier call in the list.
    m_success_list = nullptr;
    const auto& receipt = m_request->GetReceiveResult();
    if (!receipt) return;

    if (const std::optional<int> text = FindRefusalText(receipt->m_receive_result)) {
        ShowNotice(GetText(*text));
    } else if (m_item_data) {
        m_success_list = Rows<AppItemData>{m_item_data};
    }
    // Comes last, and after a refusal too, so the callback finds the list settled but has to check
    // it for null.
    CallbackSuccess();
}

bool AppMenuHttpReqUserPresentCollectivelyReceiveFlow::Request(
    Callback on_success, Callback on_error, std::span<const std::shared_ptr<AppUserPresentData>> present_data_list) {
    std::vector<int64_t> ids;
    m_item_list.clear();
    for (const auto& present : present_data_list) {
        ids.push_back(present->id);
        // A present without items still sends its id but gets no entry here. If an id comes twice,
        // emplace keeps the first copy.
        if (auto item = CopyFirstItem(*present)) m_item_list.emplace(present->id, std::move(item));
    }
    m_request->SetUserPresentIds(ids);
    return Send(std::move(on_success), std::move(on_error));
}

void AppMenuHttpReqUserPresentCollectivelyReceiveFlow::Release() {
    AppMenuReqHttpFlow::Release();
    m_item_list.clear();
}

Rows<AppItemData> AppMenuHttpReqUserPresentCollectivelyReceiveFlow::GetItems(bool were_received) const {
    std::vector<std::shared_ptr<AppItemData>> items;
    for (const auto& receipt : GetReceiveResultList()) {
        const auto item = m_item_list.find(receipt->m_user_present_id);
        const bool is_received = receipt->m_receive_result == eReceiveResult::Success;
        // A present without a copied item shows up in neither list. If present 5 was a Success and
        // 6 was Expired, both with items, GetItems(true) yields the item of 5 and GetItems(false)
        // that of 6.
        if (item != m_item_list.end() && is_received == were_received) items.push_back(item->second);
    }
    return items.empty() ? nullptr : Rows<AppItemData>(items);
}
