/*
 * Turns the server's gem shop answer into sorted product records, and sends a purchase's receipt
 * with its product and age band. On success the list request rebuilds its data before the base
 * class carries on, so the records are ready by then. The purchase request picks a text of its own
 * for four refusal codes and leaves the others to the shared error box.
 */
#include "menus/shop/gem/AppGemShopData.h"

#include <algorithm>

#include "base/Json.h"
#include "schema/AppDataUtil.h"
#include "storage/AppItemData.h"
#include "storage/AppLocalize.h"

using namespace AppDataUtil;
using eCode = AppHttpResult::eCode;

// Serves as both `Dispose` and the first step of `DeserializeFrom`, so a record can be filled
// again with nothing left of the last product.
void AppSaleItemData::InnerClear() {
    m_priority = 0;
    m_name.clear();
    m_description.clear();
    m_product_id.clear();
    m_resource_idstr.clear();
    m_ad_txt.clear();
    m_price = m_paid_gem_num = m_free_gem_num = m_purchasetimes_each_user = 0;
    // The member is emptied before the bonus is disposed, so this record never points to a
    // disposed object.
    if (const auto bonus = std::exchange(m_bonus_item_data, nullptr)) bonus->Dispose();
    m_start_end_date_type = AppDataConst::eStartEndDateType::None;
    m_start_date.clear();
    m_end_date.clear();
    m_limsale_type = AppDataConst::eLimsaleType::None;
    m_user_purchased_times = 0;
}

void AppSaleItemData::DeserializeFrom(const Json& src_data) {
    InnerClear();
    // The product's own fields sit in this nested object, while the player's purchase count is
    // read from the row around it. Missing keys are tolerated throughout.
    const Json& info = GetDictionaryValue(src_data, "sale_item_info", eMustExists::False);
    const auto number = [&](std::string_view key) { return GetIntValue(info, key, eMustExists::False); };
    const auto text = [&](std::string_view key) { return GetStringValue(info, key, eMustExists::False); };
    m_priority = number("priority");
    m_name = text("name");
    m_description = text("description");
    m_product_id = text("product_id");
    m_resource_idstr = text("resource_idstr");
    m_ad_txt = text("ad_txt");
    m_price = number("price");
    m_paid_gem_num = number("paid_gem_num");
    m_free_gem_num = number("free_gem_num");
    m_purchasetimes_each_user = number("purchasetimes_each_user");
    // Made even when the row has no bonus keys, so a non-null pointer doesn't prove that there is
    // a bonus.
    m_bonus_item_data =
        std::make_shared<AppItemData>(number("bonus_item_kind"), number("bonus_item_id"), number("bonus_item_amount"));
    m_start_end_date_type = static_cast<AppDataConst::eStartEndDateType>(number("start_end_date_type"));
    m_start_date = text("start_date");
    m_end_date = text("end_date");
    m_limsale_type = static_cast<AppDataConst::eLimsaleType>(number("limsale_type"));
    m_user_purchased_times = GetIntValue(src_data, "user_purchased_times", eMustExists::False);
}

// A limit of 3 with 1 bought gives 2, and with 3 bought gives 0. That 0 means sold out, whereas an
// empty result means unlimited, so callers must test for a value first.
std::optional<int> AppSaleItemData::GetRemainingCount() const {
    if (m_purchasetimes_each_user < 1) return std::nullopt;
    return m_purchasetimes_each_user - m_user_purchased_times;
}

namespace Shop {

bool AppMenuHttpRequestGemShopData::Request(Callback success_method, Callback error_method) {
    return SendInFront(std::move(success_method), std::move(error_method));
}

void AppMenuHttpRequestGemShopData::OnSuccess() {
    CreateData(m_request->GetResultData());
    AppMenuReqHttpFlow::OnSuccess();
}

void AppMenuHttpRequestGemShopData::CreateData(const Json& result) {
    m_shop_list_data.clear();
    for (const Json& row : GetJsonValue(result, "sale_item_list", eMustExists::False).Items()) {
        auto item = std::make_shared<AppSaleItemData>();
        item->DeserializeFrom(row);
        m_shop_list_data.push_back(std::move(item));
    }
    // Highest priority first, with ties left in the server's order: 1, 5, 5 becomes both fives as
    // they came, then 1.
    std::ranges::stable_sort(m_shop_list_data, std::greater{}, &AppSaleItemData::m_priority);
    m_this_month_total_paid = GetIntValue(result, "month_paid_total", eMustExists::False);
    // Clamped before the cast, so the band always lies between 0 and `AndOver20`: -1 becomes 0,
    // and anything higher becomes `AndOver20`.
    m_age_confirm = static_cast<AppDataConst::eAgeConfirmType>(
        std::clamp(GetIntValue(result, "age_confirm_type", eMustExists::False), 0,
                   ToInt(AppDataConst::eAgeConfirmType::AndOver20)));
}

std::shared_ptr<AppSaleItemData> AppMenuHttpRequestGemShopData::GetGemShopListData(int index) const {
    // The sign is tested before the cast to `size_t`, which would turn -1 into a huge index.
    return index >= 0 && index < GetDataCount() ? m_shop_list_data[size_t(index)] : nullptr;
}

void AppMenuHttpRequestGemShopData::Release() {
    AppMenuReqHttpFlow::Release();
    // Only the products go; the month's total and the age band keep their values until the next
    // answer.
    m_shop_list_data.clear();
}

bool AppMenuHttpRequestGemShopPurchase::Request(const std::string& product_id, AppDataConst::eAgeConfirmType band,
                                                const std::string& receipt, Callback success_method,
                                                Callback error_method) {
    // The fields must be set before `SendInFront`, which sends the request they belong to.
    m_request->SetProductId(product_id);
    m_request->SetAgeConfirmType(band);
    m_request->SetReceipt(receipt);
    return SendInFront(std::move(success_method), std::move(error_method));
}

bool AppMenuHttpRequestGemShopPurchase::CheckApplicationError() {
    static constexpr CodeText FAILURES[] = {{eCode::E2001, TEXT_NO_STORE},
                                            {eCode::E2002, TEXT_UNAVAILABLE},
                                            {eCode::E2003, TEXT_PAST_LIMIT},
                                            {eCode::E2004, TEXT_BAD_RECEIPT}};
    const std::optional<int> text = FindErrorText(FAILURES);
    if (!text) return ShowErrorBox();
    // The shop stays, and shows the list again.
    m_error_type = eErrTypeID::Normal;
    // The error callback runs through the notice if one can be shown, and directly if not, so the
    // caller hears of the refusal either way.
    if (!TryShowNotice(GetText(*text), BindStrong(this, &AppMenuHttpRequestGemShopPurchase::CallbackError),
                       GetText(TEXT_FAILURE_TITLE)))
        CallbackError();
    return true;
}

} // namespace Shop
