/*
 * Spends a player's gold, gems and items by writing the lowered numbers through Player::Update,
 * which dates and logs them. Gold and items throw the caller's refusal when short, while gems
 * return false.
 */
#include "server/api/Payments.h"

#include <algorithm>

#include "schema/AppTableNameDef.h"
#include "schema/records/Record.h"

using namespace AppTableNameDef;

namespace Api {

int GetGold(const Player& player) {
    return player.GetUserData()["gold_num"].AsInt32();
}

void PayGold(Player& player, int gold, Refusal refusal) {
    if (gold <= 0) return;
    if (GetGold(player) < gold) throw refusal;
    player.Update(USER_DATA, player.GetUserData(), {{"gold_num", GetGold(player) - gold}});
}

bool PayGems(Player& player, int gems) {
    if (gems <= 0) return true;
    const Json user = player.GetUserData();
    const int64_t free = user["free_gem_num"].AsInt64();
    const int64_t paid = user["paid_gem_num"].AsInt64();
    // Both balances are checked together before the split, so a refused price leaves them as they
    // were.
    if (free + paid < gems) return false;

    // With 30 free and 100 paid gems, a price of 50 takes 30 free and 20 paid, leaving 0 and 80.
    const int64_t from_free = std::min<int64_t>(free, gems);
    player.Update(USER_DATA, user, {{"free_gem_num", free - from_free}, {"paid_gem_num", paid - (gems - from_free)}});
    return true;
}

void PayItems(Player& player, const AppDbTable::Price& price, Refusal refusal) {
    for (const AppDbTable::ItemAmount& item : price.items) {
        const std::optional<Json> owned = player.FindRow(USER_ITEM, {{"item_id", item.id}});
        const int num = owned ? (*owned)["num"].AsInt32() : 0;
        if (num < item.amount) throw refusal;
        player.Update(USER_ITEM, *owned, {{"num", num - item.amount}});
    }
}

// Turns the matching master rows into records, in the order of the table; a type without rows
// gives an empty list.
std::vector<AppDbTable::GrowthCostRecord> GetGrowthCosts(Catalog& catalog, int cost_type) {
    std::vector<AppDbTable::GrowthCostRecord> steps;
    for (const Json& row : catalog.GetRows(MASTER_GROWTH_COST)) {
        if (row["growth_cost_type"].AsInt32() == cost_type) {
            steps.push_back(RecordFromJson<AppDbTable::GrowthCostRecord>(row));
        }
    }
    return steps;
}

} // namespace Api
