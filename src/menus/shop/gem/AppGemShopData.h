#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/http/AppMenuReqHttpFlowBase.h"
#include "net/http/requests/ShopRequests.h"
#include "schema/AppDataConst.h"

class AppItemData;
class Json;

/// One gem product as the shop lists it, with how often this player has bought it.
class AppSaleItemData : public vqBase {
public:
    void DeserializeFrom(const Json& src_data);
    void Dispose() override { InnerClear(); }

    /// Purchases left, or none for a product without a limit.
    std::optional<int> GetRemainingCount() const;

    int m_priority = 0;
    std::string m_name;
    std::string m_description;
    std::string m_product_id;
    std::string m_resource_idstr;
    std::string m_ad_txt;
    int m_price = 0;
    int m_paid_gem_num = 0;
    int m_free_gem_num = 0;
    int m_purchasetimes_each_user = 0; ///< Below 1 for no limit.
    std::shared_ptr<AppItemData> m_bonus_item_data;
    AppDataConst::eStartEndDateType m_start_end_date_type = AppDataConst::eStartEndDateType::None;
    std::string m_start_date;
    std::string m_end_date;
    AppDataConst::eLimsaleType m_limsale_type = AppDataConst::eLimsaleType::None;
    int m_user_purchased_times = 0;

private:
    void InnerClear();
};

namespace Shop {

/// A row of the list as a plain record.
class AppGemShopListData : public vqBase {
public:
    enum class eAdType { None, Sale, Bonus, Limit };

    AppGemShopListData(std::string item_image_url, std::string item_text, std::string item_price_text,
                       std::string ad_text, eAdType ad_type)
        : m_item_image_url(std::move(item_image_url)),
          m_item_text(std::move(item_text)),
          m_item_price_text(std::move(item_price_text)),
          m_ad_text(std::move(ad_text)),
          m_ad_type(ad_type) {}

    const std::string& GetItemImageUrl() const { return m_item_image_url; }
    const std::string& GetItemText() const { return m_item_text; }
    const std::string& GetItemPriceText() const { return m_item_price_text; }
    const std::string& GetAdText() const { return m_ad_text; }
    eAdType GetAdType() const { return m_ad_type; }
    DateTime GetLimitDate() const { return m_limit_date; }
    void SetLimitDate(DateTime date) { m_limit_date = date; }

private:
    std::string m_item_image_url;
    std::string m_item_text;
    std::string m_item_price_text;
    std::string m_ad_text;
    eAdType m_ad_type = eAdType::None;
    DateTime m_limit_date;
};

/// The gem shop's products, what the player has paid this month and the age band the server knows. A refusal that the
/// calls share goes through the request layer's boxes; any other says that the shop can't be shown, and the error
/// callback closes it.
class AppMenuHttpRequestGemShopData : public AppMenuReqHttpFlow<AppHttpRequestPurchaseSaleItemList> {
public:
    static constexpr int TEXT_NO_HANDLE = 3068;

    using Rows = std::vector<std::shared_ptr<AppSaleItemData>>;

    bool Request(Callback success_method, Callback error_method);
    void Release() override;

    int GetDataCount() const { return int(m_shop_list_data.size()); }
    std::shared_ptr<AppSaleItemData> GetGemShopListData(int index) const;
    const Rows& GetGemShopListData() const { return m_shop_list_data; }
    int GetThisMonthTotalPaid() const { return m_this_month_total_paid; }
    AppDataConst::eAgeConfirmType GetAgeConfirm() const { return m_age_confirm; }

private:
    void OnSuccess() override;
    bool CheckApplicationError() override { return ShowErrorBox(eErrTypeID::Normal, TEXT_NO_HANDLE); }
    void CreateData(const Json& result);

    Rows m_shop_list_data;
    int m_this_month_total_paid = 0;
    AppDataConst::eAgeConfirmType m_age_confirm = AppDataConst::eAgeConfirmType::None;
};

/// Hands the store's receipt to the server. A refusal of the purchase itself says why, with the failure's title, and
/// the error callback fetches the list again; the calls' common refusals go their own way.
class AppMenuHttpRequestGemShopPurchase : public AppMenuReqHttpFlow<AppHttpRequestPurchaseGems> {
public:
    static constexpr int TEXT_FAILURE_TITLE = 2702;
    static constexpr int TEXT_NO_STORE = 3049;
    static constexpr int TEXT_UNAVAILABLE = 3050;
    static constexpr int TEXT_PAST_LIMIT = 3048;
    static constexpr int TEXT_BAD_RECEIPT = 3051;

    bool Request(const std::string& product_id, AppDataConst::eAgeConfirmType band, const std::string& receipt,
                 Callback success_method, Callback error_method);

private:
    bool CheckApplicationError() override;
};

} // namespace Shop
