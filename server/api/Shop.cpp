// The gem shop with the test store that stands in for a phone's, and the card slots that gems buy.

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>

#include "base/Enum.h"
#include "schema/AppDataConst.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"
#include "server/api/Payments.h"

using namespace AppDataConst;
using namespace AppTableNameDef;
using eCode = AppHttpResult::eCode;

namespace {

// A purchase refused changes nothing, and the client says that the gems could not be bought.
constexpr Refusal NO_STORE{eCode::E2001};
constexpr Refusal PRODUCT_UNAVAILABLE{eCode::E2002}; ///< Not on sale, or bought as often as it may be.
constexpr Refusal PAST_MONTHLY_LIMIT{eCode::E2003};
constexpr Refusal BAD_RECEIPT{eCode::E2004}; ///< Not the test store's, not of this product, or used before.

/// The server's own record of each purchase from the test store.
constexpr char GEM_PURCHASE[] = "gem_purchase";
/// The kind of the store's claims that are the order ids that purchases used, whoever brought them.
constexpr char GEM_ORDER[] = "gem_order";
/// Gems that purchases brought, a row for each kind, as the purchase history lists them.
constexpr char GEM_HISTORY[] = "gem_history";

constexpr char TEST_STORE[] = "test";
constexpr int HISTORY_LOAD_MAX = 250;

/// What a player may spend in a month, by the age band that the player gave. Past 5,000 the band must be known, and
/// a total that reaches the band's limit is refused.
constexpr int UNASKED_MONTHLY_LIMIT = 5000;
int GetMonthlyLimit(eAgeConfirmType band) {
    switch (band) {
        case eAgeConfirmType::None:
        case eAgeConfirmType::Under16: return UNASKED_MONTHLY_LIMIT;
        case eAgeConfirmType::Under20: return 20000;
        case eAgeConfirmType::AndOver20: return std::numeric_limits<int>::max();
    }
    return UNASKED_MONTHLY_LIMIT;
}

bool IsWithinMonthlyLimit(int64_t total, eAgeConfirmType band) {
    return total <= UNASKED_MONTHLY_LIMIT || (band != eAgeConfirmType::None && total < GetMonthlyLimit(band));
}

std::string GetMonth(std::string_view date) {
    return std::string(date.substr(0, std::string_view("yyyy-MM").size()));
}

int64_t GetMonthPaidTotal(const Player& player, DateTime now) {
    const std::string month = GetMonth(now.ToString());
    int64_t total = 0;
    for (const Json& purchase : player.GetRows(GEM_PURCHASE)) {
        if (GetMonth(purchase["purchase_date"].AsString()) == month) total += purchase["price"].AsInt64();
    }
    return total;
}

int GetPurchasedTimes(const Player& player, const Json& product) {
    int times = 0;
    for (const Json& purchase : player.GetRows(GEM_PURCHASE)) times += purchase["product_id"] == product["product_id"];
    return times;
}

std::vector<Json> GetOpenProducts(Call& call) {
    std::vector<Json> products;
    for (const Json& row : call.catalog.GetRows(MASTER_SALE_ITEM)) {
        if (call.IsOpen(row)) products.push_back(row);
    }
    return products;
}

/// The test store's receipt: {"store": "test", "order_id": ..., "product_id": ...}. The store gives an order id once,
/// whoever brings it.
std::string ReadOrderId(Store& purchases, std::string_view receipt, const Json& product) {
    const std::optional<Json> parsed = Json::Parse(receipt);
    if (!parsed || !parsed->IsObject()) throw BAD_RECEIPT;
    const Json& store = (*parsed)["store"];
    const Json& order = (*parsed)["order_id"];
    if (!store.IsString() || store.AsString() != TEST_STORE || !order.IsString() || order.AsString().empty() ||
        (*parsed)["product_id"] != product["product_id"])
        throw BAD_RECEIPT;
    // A store of an earlier server kept its order ids only in the purchases.
    if (!purchases.HasClaims(GEM_ORDER)) {
        for (const auto& [user_id, purchase] : purchases.GetAllRows(GEM_PURCHASE))
            purchases.Claim(GEM_ORDER, purchase["order_id"].AsString());
    }
    if (!purchases.Claim(GEM_ORDER, order.AsString())) throw BAD_RECEIPT;
    return order.AsString();
}

void AddHistory(Player& player, DateTime now, eGemKind kind, int gained) {
    if (gained <= 0) return;
    const char* column = kind == eGemKind::PaidGem ? "paid_gem_num" : "free_gem_num";
    player.Insert(GEM_HISTORY, {{"gain_date", now.ToString()},
                                {"gain_gem_num", gained},
                                {"remain_gem_num", player.GetUserData()[column]},
                                {"gem_kind", ToInt(kind)}});
}

int GetConstant(Call& call, std::string_view key) {
    return std::atoi(call.catalog.GetConstant(key).c_str());
}

} // namespace

void Api::PurchaseSaleItemList(Call& call) {
    const Player& player = call.GetPlayer();
    Json list = Json::MakeArray();
    for (const Json& product : GetOpenProducts(call)) {
        // A product bought as often as each player may buy it is sold out for this player, and leaves the shop.
        const int limit = product["purchasetimes_each_user"].AsInt32();
        const int purchased = GetPurchasedTimes(player, product);
        if (limit >= 1 && purchased >= limit) continue;
        list.Append(Json::MakeObject({{"sale_item_info", product}, {"user_purchased_times", purchased}}));
    }
    call.SetResult("sale_item_list", std::move(list));
    call.SetResult("month_paid_total", GetMonthPaidTotal(player, call.now));
    // The band is asked at every purchase that needs it: the store keeps no player's age.
    call.SetResult("age_confirm_type", ToInt(eAgeConfirmType::None));
}

void Api::PurchaseGems(Call& call) {
    const std::string& product_id = GetText(call.params, "product_id");
    const auto band = eAgeConfirmType(GetIntegerBetween(call.params, "age_confirm_type", ToInt(eAgeConfirmType::None),
                                                        ToInt(eAgeConfirmType::AndOver20)));
    const std::string& receipt = GetText(call.params, "receipt");
    if (!call.house.has_store) throw NO_STORE;

    const std::vector<Json> products = GetOpenProducts(call);
    const auto found = std::ranges::find(products, Json(product_id), [](const Json& row) { return row["product_id"]; });
    if (found == products.end()) throw PRODUCT_UNAVAILABLE;
    const Json& product = *found;

    Player& player = call.GetPlayer();
    const int limit = product["purchasetimes_each_user"].AsInt32();
    if (limit >= 1 && GetPurchasedTimes(player, product) >= limit) throw PRODUCT_UNAVAILABLE;
    if (!IsWithinMonthlyLimit(GetMonthPaidTotal(player, call.now) + product["price"].AsInt64(), band))
        throw PAST_MONTHLY_LIMIT;
    const std::string order_id = ReadOrderId(call.store, receipt, product);

    player.Insert(GEM_PURCHASE, {{"order_id", order_id},
                                 {"product_id", product_id},
                                 {"price", product["price"]},
                                 {"age_confirm_type", ToInt(band)},
                                 {"purchase_date", call.now.ToString()}});
    const auto grant = [&](eItemKind kind, const Json& amount) {
        player.Grant(Json::MakeObject({{"item_kind", ToInt(kind)}, {"item_id", 0}, {"item_amount", amount}}));
    };
    grant(eItemKind::PaidGem, product["paid_gem_num"]);
    AddHistory(player, call.now, eGemKind::PaidGem, product["paid_gem_num"].AsInt32());
    grant(eItemKind::FreeGem, product["free_gem_num"]);
    AddHistory(player, call.now, eGemKind::FreeGem, product["free_gem_num"].AsInt32());
    if (product["bonus_item_kind"].AsInt32() != 0 && product["bonus_item_amount"].AsInt32() > 0) {
        player.Grant(Json::MakeObject({{"item_kind", product["bonus_item_kind"]},
                                       {"item_id", product["bonus_item_id"]},
                                       {"item_amount", product["bonus_item_amount"]}}));
    }
}

void Api::PurchaseGemsHistory(Call& call) {
    std::set<std::string> months;
    for (const Json& date : GetList(call.params, "target_date_list")) {
        if (!date.IsString() || !DateTime::Parse(date.AsString())) throw Refusal{BAD_REQUEST};
        months.insert(GetMonth(date.AsString()));
    }
    const int offset = GetIntegerBetween(call.params, "offset", 0, std::numeric_limits<int>::max());
    const int count = GetIntegerBetween(call.params, "request_count", 1, HISTORY_LOAD_MAX);

    Json::List records;
    for (const Json& row : call.GetPlayer().GetRows(GEM_HISTORY)) {
        if (!months.contains(GetMonth(row["gain_date"].AsString()))) continue;
        records.push_back(Json::MakeObject({{"gain_date", row["gain_date"]},
                                            {"gain_gem_num", row["gain_gem_num"]},
                                            {"remain_gem_num", row["remain_gem_num"]},
                                            {"gem_kind", row["gem_kind"]},
                                            {"id", row["id"]}}));
    }
    // Newest first; the rows of one purchase in the order they were made.
    std::ranges::stable_sort(records, [](const Json& a, const Json& b) {
        return a["gain_date"].AsString() != b["gain_date"].AsString()
                   ? a["gain_date"].AsString() > b["gain_date"].AsString()
                   : a["id"].AsInt64() < b["id"].AsInt64();
    });

    const size_t first = std::min<size_t>(offset, records.size());
    const size_t last = std::min<size_t>(first + count, records.size());
    Json page = Json::MakeArray();
    for (size_t i = first; i < last; ++i) {
        records[i].Remove("id");
        page.Append(std::move(records[i]));
    }
    call.SetResult("offset", offset);
    call.SetResult("total_count", records.size());
    call.SetResult("current_count", last - first);
    call.SetResult("records", std::move(page));
}

void Api::PurchaseScNumExpansion(Call& call) {
    Player& player = call.GetPlayer();
    const Json user = player.GetUserData();
    const int bought = user["sc_num_expansion_cnt"].AsInt32();
    const int left = std::max(0, GetConstant(call, "sc_num_expansion_cnt_max") - bought);
    const int need_gem = GetConstant(call, "sc_num_expansion_need_gem");
    const int expansions = GetIntegerBetween(call.params, "expansion_num", 1, std::max(1, left));
    if (expansions > left || need_gem <= 0 || !PayGems(player, expansions * need_gem)) throw Refusal{BAD_REQUEST};

    player.Update(USER_DATA, player.GetUserData(),
                  {{"sc_num_expansion_cnt", bought + expansions},
                   {"support_card_num_max", user["support_card_num_max"].AsInt32() + expansions}});
}
