#pragma once

#include <span>
#include <vector>

// How support cards grow. The client shows these numbers and the server holds players to them.

namespace AppDbTable {

struct GrowthCostRecord;
struct GrowthCurveRecord;
struct SupportCardRecord;

/// So many of one item.
struct ItemAmount {
    bool operator==(const ItemAmount&) const = default;

    int kind = 0;
    int id = 0;
    int amount = 0;
};

/// Gold and items, each item once.
struct Price {
    /// Adds to the amount of an item already there; an item of kind 0 is none.
    void AddItem(int kind, int id, int amount);

    int gold = 0;
    std::vector<ItemAmount> items;
};

/// Where a thing that grows stands: its cost table, its level, the highest level it may reach, and what it has paid
/// towards the next level.
struct GrowthStand {
    int cost_type = 0;
    int level = 0;
    int level_cap = 0;
    int exp = 0;
};

/// The `next_cost` and items of every level passed on the way up `level_up` levels, less the `exp` already paid.
/// Nothing for no levels, for passing the cap, or when no step is paid for. Steps of other cost types are passed over.
Price GetLevelUpPrice(const GrowthStand& stand, int level_up, std::span<const GrowthCostRecord> steps);

/// What a card at that limit break and level sells for.
Price GetCardSalePrice(const SupportCardRecord& card, int lb_num, int level);

/// `coef1` for index 0; 0 from index 8 on.
double GetGrowthCoef(const GrowthCurveRecord& curve, int index);

/// The natural cubic spline through the curve's coefficients, to seven decimals.
double EvaluateGrowthCurve(const GrowthCurveRecord& curve, double level_ratio);

// `lb_num` counts from 1. Both give 0 for one that is out of range.
int GetCardLevelCap(const SupportCardRecord& card, int lb_num);
int GetCardLimitBreakGold(const SupportCardRecord& card, int lb_num);

} // namespace AppDbTable
