#pragma once

#include <span>

#include "net/http/AppHttpApi.h"
#include "net/http/MasterRecord.h"
#include "storage/rows/ShopRows.h"

// The shop's calls. What a trade or purchase does to the player's things arrives as row changes.

/// One of the goods of a trade.
struct AppTradeItemListData : MasterRecord<AppTradeItemListData, AppDbTable::AppMasterTradeItemData> {
    void DeserializeFrom(const Json& src_data);
    int GetMasterId() const { return m_trade_item_id; }

    int m_trade_item_id = 0;
    int m_user_traded_times = 0;
};

/// A list of goods that medals buy.
struct AppTradeListData : MasterRecord<AppTradeListData, AppDbTable::AppMasterTradeData> {
    void DeserializeFrom(const Json& src_data);
    int GetMasterId() const { return m_trade_id; }

    int m_trade_id = 0;
    Rows<AppTradeItemListData> m_trade_item_list;
};

/// One load of the gem purchase history.
struct AppPurchaseGemsHistoryResultData {
    struct stPurchaseGemsHistory {
        std::string gain_date;
        int gain_gem_num = 0;
        int remain_gem_num = 0;
        AppDataConst::eGemKind gem_kind{};
    };

    void DeserializeFrom(const Json& src_data);

    int m_offset = 0;
    int m_total_count = 0;   ///< In the months that were asked for.
    int m_current_count = 0; ///< In this load.
    std::vector<stPurchaseGemsHistory> m_records;
};

class AppHttpRequestTradeList : public AppHttpApi<"TradeList"> {};

class AppHttpRequestTradeItemList : public AppHttpApi<"TradeItemList"> {
public:
    void SetTradeType(AppDataConst::eTradeType type) { m_trade_type = type; }
    const Rows<AppTradeListData>& GetTradeList() const { return m_trade_list; }

private:
    void ReadResult(const Json& result) override;

    Field<AppDataConst::eTradeType> m_trade_type{this, "trade_type", AppDataConst::eTradeType::Normal};
    Rows<AppTradeListData> m_trade_list;
};

class AppHttpRequestTradeExecute : public AppHttpApi<"TradeExecute"> {
public:
    void SetTradeId(int trade_id) { m_trade_id = trade_id; }
    void SetTradeItemId(int trade_item_id) { m_trade_item_id = trade_item_id; }
    void SetTradeNum(int trade_num) { m_trade_num = trade_num; }

private:
    Field<int> m_trade_id{this, "trade_id"};
    Field<int> m_trade_item_id{this, "trade_item_id"};
    Field<int> m_trade_num{this, "trade_num"};
};

class AppHttpRequestPurchaseGemsHistory : public AppHttpApi<"PurchaseGemsHistory"> {
public:
    struct stTargetDateData {
        int year = 0;
        int month = 0;
    };

    /// Months that can't be meant, and repeats, are left out.
    void SetTargetDateList(std::span<const stTargetDateData> months);
    void SetOffset(int offset) { m_offset = offset; }
    void SetRequestCount(int request_count) { m_request_count = request_count; }

    const std::shared_ptr<AppPurchaseGemsHistoryResultData>& GetResultData() const { return m_result_data; }

private:
    void ReadResult(const Json& result) override;

    Field<std::vector<std::string>> m_target_date_list{this, "target_date_list"};
    Field<int> m_offset{this, "offset"};
    Field<int> m_request_count{this, "request_count"};
    std::shared_ptr<AppPurchaseGemsHistoryResultData> m_result_data;
};

/// What the gem shop has on sale.
class AppHttpRequestPurchaseSaleItemList : public AppHttpApi<"PurchaseSaleItemList"> {
public:
    /// The reply's result; null unless it was a success.
    const Json& GetResultData() const { return m_result_data; }

private:
    void ReadResult(const Json& result) override { m_result_data = result; }

    Json m_result_data;
};

/// Hands the store's receipt for a product to the server, which grants the gems within the month's limit of the age
/// band given.
class AppHttpRequestPurchaseGems : public AppHttpApi<"PurchaseGems"> {
public:
    void SetProductId(std::string product_id) { m_product_id = std::move(product_id); }
    void SetAgeConfirmType(AppDataConst::eAgeConfirmType type) { m_age_confirm_type = type; }
    void SetReceipt(std::string receipt) { m_receipt = std::move(receipt); }

private:
    Field<std::string> m_product_id{this, "product_id"};
    Field<AppDataConst::eAgeConfirmType> m_age_confirm_type{this, "age_confirm_type",
                                                            AppDataConst::eAgeConfirmType::None};
    Field<std::string> m_receipt{this, "receipt"};
};

/// Buys room for more support cards.
class AppHttpRequestPurchaseScNumExpansion : public AppHttpApi<"PurchaseScNumExpansion"> {
public:
    void SetExpansionNum(int expansion_num) { m_expansion_num = expansion_num; }

private:
    Field<int> m_expansion_num{this, "expansion_num"};
};
