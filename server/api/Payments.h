#pragma once

#include <vector>

#include "schema/Growth.h"
#include "schema/records/CharacterRecords.h"
#include "server/api/Call.h"

/// What strengthening pays with: the player's gold and items, and the cost table it is priced by.
namespace Api {

int GetGold(const Player& player);

/// Refuses the call when the gold is short; nothing for a price of 0 or less.
void PayGold(Player& player, int gold, Refusal refusal);

/// Spends free gems before paid ones: false, with nothing spent, when both together are short.
bool PayGems(Player& player, int gems);

/// Refuses the call when any item is short. Items are counted by id, whatever their kind.
void PayItems(Player& player, const AppDbTable::Price& price, Refusal refusal);

/// The steps of that cost type.
std::vector<AppDbTable::GrowthCostRecord> GetGrowthCosts(Catalog& catalog, int cost_type);

} // namespace Api
