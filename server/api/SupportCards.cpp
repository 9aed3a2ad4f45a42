/*
 * Handles four requests on a player's support cards: marking a favourite, levelling up, using up a
 * second copy to raise a card's limit, and selling. A handler finds the card among the player's
 * rows, and its master record where a cap or price is needed, before it changes anything. The
 * lookup helpers take the refusal to throw, so one check can answer with the code of whichever
 * request called it.
 */
#include <algorithm>
#include <set>

#include "base/Enum.h"
#include "schema/AppDataConst.h"
#include "schema/AppTableNameDef.h"
#include "schema/Growth.h"
#include "schema/records/CharacterRecords.h"
#include "schema/records/Record.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"
#include "server/api/Payments.h"

using namespace AppTableNameDef;
using namespace Api;
using AppDbTable::GrowthCostRecord;
using AppDbTable::Price;
using AppDbTable::SupportCardRecord;
using eCode = AppHttpResult::eCode;

namespace {

// Each sends the player back to the title: a client that asks for these has lost track of its cards.
constexpr Refusal INVALID_UPGRADE{eCode::E1072};
constexpr Refusal UPGRADE_GOLD_SHORT{eCode::E1071};
constexpr Refusal UPGRADE_MATERIAL_SHORT{eCode::E1077};
constexpr Refusal INVALID_LIMIT_BREAK{eCode::E1101};
constexpr Refusal LIMIT_BREAK_GOLD_SHORT{eCode::E1105};
constexpr Refusal INVALID_SALE{eCode::E1121};

constexpr int SALE_MAX = 20;
constexpr const char* DECK_CARD_COLUMNS[] = {"user_support_card_id1", "user_support_card_id2", "user_support_card_id3"};

// The id is that of the player's own row, not the kind of card, which is in support_card_id.
Json RequireCard(const Player& player, int64_t id, Refusal refusal) {
    std::optional<Json> card = player.FindRow(USER_SUPPORT_CARD, {{"id", id}});
    if (!card) throw refusal;
    return std::move(*card);
}

SupportCardRecord RequireMaster(Catalog& catalog, const Json& card, Refusal refusal) {
    const Json::List& masters = catalog.GetRows(MASTER_SUPPORT_CARD);
    const auto master =
        std::ranges::find_if(masters, [&](const Json& row) { return row["id"] == card["support_card_id"]; });
    if (master == masters.end()) throw refusal;
    return RecordFromJson<SupportCardRecord>(*master);
}

/// Whether the card stands in a slot of any of the player's decks.
bool IsInDeck(const Player& player, const Json& card) {
    return std::ranges::any_of(player.GetRows(USER_DECK_SET), [&](const Json& slot) {
        return std::ranges::any_of(DECK_CARD_COLUMNS, [&](const char* column) { return slot[column] == card["id"]; });
    });
}

/// A favourite or a card in a deck is the player's to keep: it can't be sold or used up.
void RequireSpare(const Player& player, const Json& card, Refusal refusal) {
    // Both limit break and sale rely on this before they delete a card, so no deck slot is left
    // pointing at a deleted row.
    if (card["favorite_flg"].AsInt32() != 0 || IsInDeck(player, card)) throw refusal;
}

/// The distinct card ids of a sale.
std::vector<int64_t> GetSaleIds(const Json& params) {
    std::vector<int64_t> ids;
    for (const Json& id : GetList(params, "user_support_card_ids")) {
        if (!id.IsInteger()) throw Refusal{Api::BAD_REQUEST};
        ids.push_back(id.AsInt64());
    }
    // A repeated id would be priced twice but name only one card: for 5, 5 the set holds one id
    // against two in the list, so the sale is refused. Exactly SALE_MAX ids still pass.
    if (ids.empty() || ids.size() > SALE_MAX || std::set(ids.begin(), ids.end()).size() != ids.size())
        throw INVALID_SALE;
    return ids;
}

} // namespace

void Api::UserSupportCardFavorite(Call& call) {
    Player& player = call.GetPlayer();
    const Json card = RequireCard(player, GetInteger(call.params, "user_support_card_id"), INVALID_UPGRADE);
    const int flag = GetIntegerBetween(call.params, "favorite_flg", ToInt(AppDataConst::eFavoriteFlg::None),
                                       ToInt(AppDataConst::eFavoriteFlg::Favorite));
    player.Update(USER_SUPPORT_CARD, card, {{"favorite_flg", flag}});
}

void Api::UserSupportCardUpgrade(Call& call) {
    Player& player = call.GetPlayer();
    const Json card = RequireCard(player, GetInteger(call.params, "user_support_card_id"), INVALID_UPGRADE);
    const int64_t level_up = GetInteger(call.params, "level");
    const SupportCardRecord master = RequireMaster(call.catalog, card, INVALID_UPGRADE);

    const int level = card["level"].AsInt32();
    // The cap follows the limit breaks made so far, but never goes above the master's own
    // level_max.
    const int cap = std::min(GetCardLevelCap(master, card["lb_num"].AsInt32()), master.level_max);
    // The request counts levels to add, not the level to reach: at level 18 with a cap of 20, only
    // 1 or 2 pass, and at the cap nothing does. Subtracting on the right keeps a huge request from
    // overflowing, and the check must come before the narrowing to int.
    if (level_up < 1 || level_up > cap - level) throw INVALID_UPGRADE;

    const int levels = static_cast<int>(level_up);
    const Price price = GetLevelUpPrice({master.growth_cost_type, level, master.level_max, card["exp"].AsInt32()},
                                        levels, GetGrowthCosts(call.catalog, master.growth_cost_type));
    PayGold(player, price.gold, UPGRADE_GOLD_SHORT);
    PayItems(player, price, UPGRADE_MATERIAL_SHORT);
    // The exp held so far went into the price above, so the new level starts from zero.
    player.Update(USER_SUPPORT_CARD, card, {{"level", level + levels}, {"exp", 0}});
}

void Api::UserSupportCardLimitBreak(Call& call) {
    Player& player = call.GetPlayer();
    const int64_t base_id = GetInteger(call.params, "base_user_support_card_id");
    const int64_t consume_id = GetInteger(call.params, "consumption_user_support_card_id");
    // One card given as both would match its own kind below, and would then be raised and deleted.
    if (base_id == consume_id) throw INVALID_LIMIT_BREAK;
    const Json base = RequireCard(player, base_id, INVALID_LIMIT_BREAK);
    const Json consume = RequireCard(player, consume_id, INVALID_LIMIT_BREAK);
    if (base["support_card_id"] != consume["support_card_id"]) throw INVALID_LIMIT_BREAK;
    // Only the card used up must be spare; the base may be a favourite or stand in a deck.
    RequireSpare(player, consume, INVALID_LIMIT_BREAK);

    const SupportCardRecord master = RequireMaster(call.catalog, base, INVALID_LIMIT_BREAK);
    const int lb_num = base["lb_num"].AsInt32();
    if (lb_num >= master.lb_num_max) throw INVALID_LIMIT_BREAK;

    PayGold(player, GetCardLimitBreakGold(master, lb_num), LIMIT_BREAK_GOLD_SHORT);
    // The gain is one step whatever the consumed card had reached; its own level and limit breaks
    // are lost with it. With a maximum of 4, a base at 3 becomes 4 and is refused from then on.
    player.Update(USER_SUPPORT_CARD, base, {{"lb_num", lb_num + 1}});
    player.Delete(USER_SUPPORT_CARD, consume);
}

void Api::UserSupportCardSell(Call& call) {
    Player& player = call.GetPlayer();
    Price sale;
    std::vector<Json> cards;
    // Every card is checked and priced before the first is deleted, so a refusal partway through
    // the list leaves all of them in place.
    for (const int64_t id : GetSaleIds(call.params)) {
        Json card = RequireCard(player, id, INVALID_SALE);
        RequireSpare(player, card, INVALID_SALE);
        const Price price = GetCardSalePrice(RequireMaster(call.catalog, card, INVALID_SALE), card["lb_num"].AsInt32(),
                                             card["level"].AsInt32());
        sale.gold += price.gold;
        for (const AppDbTable::ItemAmount& item : price.items) sale.AddItem(item.kind, item.id, item.amount);
        cards.push_back(std::move(card));
    }

    for (const Json& card : cards) player.Delete(USER_SUPPORT_CARD, card);

    // What the player can't hold is lost, as the sale's warning says.
    Json::List items;
    player.Grant(Json::MakeObject(
        {{"item_kind", ToInt(AppDataConst::eItemKind::Gold)}, {"item_id", 0}, {"item_amount", sale.gold}}));
    for (const AppDbTable::ItemAmount& item : sale.items) {
        const Json granted =
            Json::MakeObject({{"item_kind", item.kind}, {"item_id", item.id}, {"item_amount", item.amount}});
        player.Grant(granted);
        items.push_back(granted);
    }
    // These are the amounts of the sale price, not what the grants managed to add. Gold is
    // reported only here and is not repeated in the item list.
    call.SetResult("gold_num", sale.gold);
    call.SetResult("item_data_list", Json::MakeArray(std::move(items)));
}
