// The gachas: what a player may draw, and the draw itself.

#include <algorithm>
#include <set>

#include "base/Enum.h"
#include "base/Random.h"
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

// Lists the open gachas, runs a draw, and fits gacha pages to their sales. A draw passes its
// refusals first, with payment as the last of them, then grants the cards and the bonuses, and
// raises the draw counter at the end. That counter serves twice: for one gacha it enforces the
// player's limit, and summed over all gachas it goes into the seed of the card picks. DrawCards
// must therefore run before the counter is raised, or the same seed would give other cards.
constexpr Refusal NO_SUCH_GACHA{eCode::E1525};
constexpr Refusal COST_SHORT{eCode::E1526};
constexpr Refusal DRAWS_USED{eCode::E1530};
constexpr Refusal SALE_NOT_RUNNING{eCode::E1531};
constexpr Refusal CARDS_FULL{eCode::E1532};

/// The server's own count of a player's draws of each gacha.
constexpr char GACHA_DRAWS[] = "gacha_draws";

/// A gacha is drawn once a call: a draw of many cards is a gacha of its own.
constexpr int EXECTIMES = 1;

// The row appears with the first draw, so a missing one means 0.
int GetDraws(const Player& player, const Json& gacha) {
    const std::optional<Json> draws = player.FindRow(GACHA_DRAWS, {{"gacha_id", gacha["id"]}});
    return draws ? (*draws)["times"].AsInt32() : 0;
}

/// The draws of every gacha so far, which tells one draw of a player from the next.
int64_t GetAllDraws(const Player& player) {
    // Three draws of one gacha and two of another give 5. The sum grows with a draw of either, so
    // changing gachas doesn't bring back an earlier seed.
    int64_t all = 0;
    for (const Json& draws : player.GetRows(GACHA_DRAWS)) all += draws["times"].AsInt64();
    return all;
}

bool IsSaleRunning(const Json& gacha, DateTime now) {
    // A type of 0 means the gacha has no sale, and its sale dates are then not looked at.
    return gacha["limsale_type"].AsInt32() > 0 &&
           IsWithin(gacha["limsale_start_date"].AsString(), gacha["limsale_end_date"].AsString(), now);
}

Json GetCost(const Json& gacha, bool on_sale) {
    // The sale's price stands in parallel columns, so only the prefix differs:
    // limsale_consume_item_kind against consume_item_kind.
    const std::string prefix = on_sale ? "limsale_consume_item_" : "consume_item_";
    return Json::MakeObject({{"item_kind", gacha[prefix + "kind"]},
                             {"item_id", gacha[prefix + "id"]},
                             {"item_amount", gacha[prefix + "amount"]}});
}

bool IsGemCost(const Json& cost) {
    const int kind = cost["item_kind"].AsInt32();
    return kind == ToInt(eItemKind::PaidGem) || kind == ToInt(eItemKind::FreeGem);
}

/// Both kinds of gems pay for a draw that asks for gems, the free ones first; paid ones pay only for themselves.
bool PayCost(Player& player, const Json& cost) {
    // A cost in PaidGem falls through to Take like any other item. False means the player can't
    // pay, which GachaExecute turns into COST_SHORT.
    if (cost["item_kind"].AsInt32() == ToInt(eItemKind::FreeGem))
        return Api::PayGems(player, cost["item_amount"].AsInt32());
    return player.Take(cost);
}

/// Whether the player holds more cards than the gacha lets a draw add to.
bool HasTooManyCards(Call& call, const Json& cost) {
    // Counts the cards held before the draw, not those it will add: with a limit of 100, a player
    // with 100 cards may still draw ten, and one with 101 may not.
    Player& player = call.GetPlayer();
    int64_t limit = player.GetUserData()["support_card_num_max"].AsInt64();
    // Draws paid with gems of either kind get extra room on top of the player's own limit.
    if (IsGemCost(cost)) limit += std::atoll(call.catalog.GetConstant("support_card_ext_num").c_str());
    return std::ssize(player.GetRows(USER_SUPPORT_CARD)) > limit;
}

/// The cards of one draw, each picked from the gacha's lot by its weight.
std::vector<Json> DrawCards(Call& call, const Json& gacha) {
    std::vector<Json> lot;
    int64_t total = 0;
    for (const Json& row : call.catalog.GetRows(SERVER_GACHA_LOT)) {
        // Rows without a positive weight are left out, so each row in the lot can be picked and
        // the total is above zero.
        if (row["gacha_target_id"] != gacha["gacha_target_id"] || row["weight"].AsInt32() <= 0) continue;
        lot.push_back(row);
        total += row["weight"].AsInt64();
    }
    // Also keeps the remainder below from dividing by a total of zero.
    if (lot.empty()) throw std::runtime_error("gacha " + gacha["id"].Dump() + " has no lot");

    // Seeded by the player and the draw, so that a seed gives each player the same cards whatever others do.
    Player& player = call.GetPlayer();
    // The user id goes into the upper half of the seed, which sets players apart under one
    // draw_seed. This first generator gives the same value for a player at every draw.
    Random seeder(call.house.draw_seed ^ (static_cast<uint64_t>(player.GetUserId()) << 32));
    // The count of draws sets this draw apart from the player's others. The multiplier is odd, so
    // different counts give different products even after wrapping. A draw repeated with the same
    // count picks the same cards.
    Random random(seeder.Next() ^ (static_cast<uint64_t>(GetAllDraws(player)) * 0x9E3779B97F4A7C15ULL));

    std::vector<Json> cards;
    // Each pick is made from the full lot, so one draw can hold the same card more than once.
    for (int i = 0; i < gacha["num_at_once"].AsInt32(); ++i) {
        // The pick lies from 0 to total - 1, and the weights are taken from it until it falls
        // below zero. With weights 70, 25 and 5, a pick of 69 ends at the first row, and 80 leaves
        // 10, then -15, at the second. As the pick is less than the total, some row is always
        // found.
        int64_t pick = static_cast<int64_t>((static_cast<uint64_t>(random.Next()) << 32 | random.Next()) %
                                            static_cast<uint64_t>(total));
        const auto card = std::ranges::find_if(lot, [&](const Json& row) {
            pick -= row["weight"].AsInt64();
            return pick < 0;
        });
        cards.push_back(*card);
    }
    return cards;
}

Json MakeItem(const Json& kind, const Json& id, const Json& amount) {
    return Json::MakeObject({{"item_kind", kind}, {"item_id", id}, {"item_amount", amount}});
}

} // namespace

void Api::GachaList(Call& call) {
    Json list = Json::MakeArray();
    for (const Json& gacha : call.catalog.GetRows(MASTER_GACHA)) {
        if (!call.IsOpen(gacha)) continue;
        list.Append(
            Json::MakeObject({{"gacha_id", gacha["id"]}, {"user_executed_times", GetDraws(call.GetPlayer(), gacha)}}));
    }
    call.SetResult("gacha_list", std::move(list));
}

void Api::GachaExecute(Call& call) {
    const int64_t gacha_id = GetInteger(call.params, "gacha_id");
    const bool on_sale = GetIntegerBetween(call.params, "limsale_flag", 0, 1) == 1;
    // The client states the count itself, and anything but one is refused before a gacha is looked
    // for.
    if (GetInteger(call.params, "exectimes") != EXECTIMES) throw Refusal{BAD_REQUEST};

    const Json::List& gachas = call.catalog.GetRows(MASTER_GACHA);
    // A gacha that exists but isn't open is refused just like an unknown id.
    const auto found = std::ranges::find_if(
        gachas, [&](const Json& row) { return row["id"].AsInt64() == gacha_id && call.IsOpen(row); });
    if (found == gachas.end()) throw NO_SUCH_GACHA;
    const Json& gacha = *found;

    Player& player = call.GetPlayer();
    const int draws = GetDraws(player, gacha);
    const int limit = gacha["exectimes_each_user"].AsInt32();
    // A limit of 0 means that the gacha may be drawn without end.
    if (limit > 0 && draws >= limit) throw DRAWS_USED;
    if (on_sale && !IsSaleRunning(gacha, call.now)) throw SALE_NOT_RUNNING;
    const Json cost = GetCost(gacha, on_sale);
    if (HasTooManyCards(call, cost)) throw CARDS_FULL;
    // Last of the refusals, so that none of the others can come after something was taken.
    if (!PayCost(player, cost)) throw COST_SHORT;

    // Taken before any card is granted, so that is_new tells what the player had before this draw.
    std::set<int> held;
    for (const Json& card : player.GetRows(USER_SUPPORT_CARD)) held.insert(card["support_card_id"].AsInt32());

    Json results = Json::MakeArray();
    for (const Json& card : DrawCards(call, gacha)) {
        const Json item = MakeItem(ToInt(eItemKind::SupportCard), card["item_id"], 1);
        player.Grant(item);
        Json result = item;
        // The set grows with the draw: if a card not yet held comes twice, the first is new and
        // the second isn't.
        result.Set("is_new", held.insert(card["item_id"].AsInt32()).second ? 1 : 0);
        result.Set("prise_target_id", card["id"]);
        results.Append(std::move(result));
    }

    Json bonuses = Json::MakeArray();
    for (const char* n : {"1", "2", "3"}) {
        const Json bonus = MakeItem(gacha[std::string("bonus_item_kind") + n], gacha[std::string("bonus_item_id") + n],
                                    gacha[std::string("bonus_item_amount") + n]);
        // An unused bonus column has kind 0 or no amount, and is neither granted nor shown.
        if (bonus["item_kind"].AsInt32() == 0 || bonus["item_amount"].AsInt32() <= 0) continue;
        player.Grant(bonus);
        bonuses.Append(bonus);
    }

    // Uses the count read before the draw, and is stored only once the cards have been picked with
    // the old sum.
    player.Put(GACHA_DRAWS, {{"gacha_id", gacha["id"]}}, {{"times", draws + 1}});
    call.SetResult("gacha_result", std::move(results));
    call.SetResult("gacha_bonus", std::move(bonuses));
}

namespace Api {

// Works on its own copy of the page. If a gacha that shows the page has a sale running, the marked
// parts stay and lose their markers; otherwise they go entirely.
std::string ShowGachaPage(Catalog& catalog, DateTime now, std::string_view page, std::string html) {
    static constexpr std::string_view SALE_BEGINS = "<!-- sale -->";
    static constexpr std::string_view SALE_ENDS = "<!-- /sale -->";

    // The slash makes the whole file name match, so that a page b.html isn't taken for ab.html.
    const std::string ending = "/" + std::string(page);
    const bool on_sale = std::ranges::any_of(catalog.GetRows(MASTER_GACHA), [&](const Json& gacha) {
        return gacha["url"].AsString().ends_with(ending) && IsSaleRunning(gacha, now);
    });
    // The search goes on from the same position, because the erased text has moved what follows to
    // it.
    for (size_t begin = html.find(SALE_BEGINS); begin != std::string::npos; begin = html.find(SALE_BEGINS, begin)) {
        const size_t end = html.find(SALE_ENDS, begin);
        // A part that is never closed is left in the page as it stands, with its marker.
        if (end == std::string::npos) break;
        if (on_sale) {
            // The closing marker goes first; erasing the opening one before it would shift the
            // position held in end.
            html.erase(end, SALE_ENDS.size());
            html.erase(begin, SALE_BEGINS.size());
        } else {
            html.erase(begin, end + SALE_ENDS.size() - begin);
        }
    }
    return html;
}

} // namespace Api
