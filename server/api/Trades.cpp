// The medal exchanges: lists of goods that medals buy, each good as often as its limit allows.

#include <algorithm>

#include "base/Enum.h"
#include "schema/AppDataConst.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"

using namespace AppDataConst;
using namespace AppTableNameDef;
using eCode = AppHttpResult::eCode;

namespace {

constexpr Refusal MEDALS_SHORT{eCode::E1128};
constexpr Refusal GOOD_UNAVAILABLE{eCode::E1130}; ///< Gone, or exchanged as often as it may be.

/// The server's own count of each player's exchanges of each good.
constexpr char TRADE_COUNTS[] = "trade_counts";

/// Medals of the normal exchange, and those of every other.
constexpr int NORMAL_MEDAL = 6001;
constexpr int RARE_MEDAL = 6002;

/// Far beyond any price or amount of a good, and small enough that one times a count stays a number.
constexpr int64_t MAX_TRADE_AMOUNT = 1'000'000'000;

int GetMedal(int trade_type) {
    return trade_type == ToInt(eTradeType::Normal) ? NORMAL_MEDAL : RARE_MEDAL;
}

int GetTraded(const Player& player, const Json& good) {
    const std::optional<Json> counts = player.FindRow(TRADE_COUNTS, {{"trade_item_id", good["id"]}});
    return counts ? std::max(0, (*counts)["times"].AsInt32()) : 0;
}

std::vector<Json> GetGoods(Call& call, const Json& trade) {
    std::vector<Json> goods;
    for (const Json& good : call.catalog.GetRows(MASTER_TRADE_ITEM)) {
        if (good["target_id"] == trade["trade_item_target_id"] && good["delete_flg"].AsInt32() == 0)
            goods.push_back(good);
    }
    return goods;
}

} // namespace

void Api::TradeItemList(Call& call) {
    const int64_t type = GetInteger(call.params, "trade_type");
    if (type != ToInt(eTradeType::Normal) && type != ToInt(eTradeType::Limit) && type != ToInt(eTradeType::Premium))
        throw Refusal{BAD_REQUEST};

    Json trades = Json::MakeArray();
    for (const Json& trade : call.catalog.GetRows(MASTER_TRADE)) {
        if (trade["trade_type"].AsInt64() != type || !call.IsOpen(trade)) continue;
        Json goods = Json::MakeArray();
        for (const Json& good : GetGoods(call, trade)) {
            goods.Append(Json::MakeObject(
                {{"trade_item_id", good["id"]}, {"user_traded_times", GetTraded(call.GetPlayer(), good)}}));
        }
        trades.Append(Json::MakeObject({{"trade_id", trade["id"]}, {"trade_item_list", std::move(goods)}}));
    }
    call.SetResult("trade_list", std::move(trades));
}

void Api::TradeExecute(Call& call) {
    const int64_t trade_id = GetInteger(call.params, "trade_id");
    const int64_t good_id = GetInteger(call.params, "trade_item_id");
    GetInteger(call.params, "trade_num");

    const Json::List& trades = call.catalog.GetRows(MASTER_TRADE);
    const auto trade = std::ranges::find_if(
        trades, [&](const Json& row) { return row["id"].AsInt64() == trade_id && call.IsOpen(row); });
    if (trade == trades.end()) throw GOOD_UNAVAILABLE;
    const std::vector<Json> goods = GetGoods(call, *trade);
    const auto good = std::ranges::find_if(goods, [&](const Json& row) { return row["id"].AsInt64() == good_id; });
    if (good == goods.end()) throw GOOD_UNAVAILABLE;

    // The count is what the good's limit leaves, and nothing else: the price and the goods are counted in it.
    Player& player = call.GetPlayer();
    const int traded = GetTraded(player, *good);
    const int64_t left = std::max<int64_t>(0, (*good)["trade_item_num_max"].AsInt32() - traded);
    const int64_t times = GetInteger(call.params, "trade_num");
    if (times < 1) throw Refusal{BAD_REQUEST};
    if (times > left) throw GOOD_UNAVAILABLE;

    const int64_t price_each = (*good)["consume_item_amount"].AsInt64();
    const int64_t amount_each = (*good)["item_amount"].AsInt64();
    if (price_each < 0 || price_each > MAX_TRADE_AMOUNT || amount_each < 1 || amount_each > MAX_TRADE_AMOUNT)
        throw GOOD_UNAVAILABLE;
    const Json price = Json::MakeObject({{"item_kind", ToInt(eItemKind::RareMedal)},
                                         {"item_id", GetMedal((*trade)["trade_type"].AsInt32())},
                                         {"item_amount", price_each * times}});
    if (!player.Take(price)) throw MEDALS_SHORT;

    const Json goods_bought = Json::MakeObject(
        {{"item_kind", (*good)["item_kind"]}, {"item_id", (*good)["item_id"]}, {"item_amount", amount_each * times}});
    // Cards take a place each, and none is made past the player's places.
    if ((*good)["item_kind"].AsInt32() == ToInt(eItemKind::SupportCard) && !player.CanHold(goods_bought))
        throw GOOD_UNAVAILABLE;
    player.Grant(goods_bought);
    player.Put(TRADE_COUNTS, {{"trade_item_id", (*good)["id"]}}, {{"times", traded + times}});
}
