/*
 * Reads the trade lists and the gem history, and prepares the months for which that history is
 * requested. Trades nest, so reading the outer list also reads the items of each trade.
 */
#include "net/http/requests/ShopRequests.h"

using namespace AppDataUtil;

void AppTradeItemListData::DeserializeFrom(const Json& src_data) {
    m_trade_item_id = GetIntValue(src_data, "trade_item_id");
    m_user_traded_times = GetIntValue(src_data, "user_traded_times");
}

void AppTradeListData::DeserializeFrom(const Json& src_data) {
    m_trade_id = GetIntValue(src_data, "trade_id");
    m_trade_item_list = ReadJoinedRecords<AppTradeItemListData>(src_data["trade_item_list"]);
}

void AppPurchaseGemsHistoryResultData::DeserializeFrom(const Json& src_data) {
    m_offset = GetIntValue(src_data, "offset");
    m_total_count = GetIntValue(src_data, "total_count");
    m_current_count = GetIntValue(src_data, "current_count");
    // Without this, reading into the same record again would append to the earlier entries.
    m_records.clear();
    for (const Json& record : src_data["records"].Items()) {
        // The braces fill an entry by position, so the order of these values matters.
        m_records.push_back({GetStringValue(record, "gain_date"), GetIntValue(record, "gain_gem_num"),
                             GetIntValue(record, "remain_gem_num"),
                             GetEnumValue<AppDataConst::eGemKind>(record, "gem_kind")});
    }
}

void AppHttpRequestTradeItemList::ReadResult(const Json& result) {
    m_trade_list = ReadJoinedRecords<AppTradeListData>(result["trade_list"]);
}

// Turns each month into the text of its first day, in the order given. Invalid months, years
// outside 2000 to 3000 and repeats are dropped: May 2024 twice plus December 1999 leaves one
// entry. The result replaces the earlier list, even when nothing is left.
void AppHttpRequestPurchaseGemsHistory::SetTargetDateList(std::span<const stTargetDateData> months) {
    constexpr int FIRST_YEAR = 2000;
    constexpr int LAST_YEAR = 3000;

    std::vector<std::string> dates;
    for (const auto& [year, month] : months) {
        const std::optional<DateTime> start = DateTime::FromParts(year, month, 1);
        if (!start || year < FIRST_YEAR || year > LAST_YEAR) continue;
        if (std::ranges::count(dates, start->ToString()) == 0) dates.push_back(start->ToString());
    }
    m_target_date_list = dates;
}

void AppHttpRequestPurchaseGemsHistory::ReadResult(const Json& result) {
    m_result_data = ReadRecord<AppPurchaseGemsHistoryResultData>(result);
}
