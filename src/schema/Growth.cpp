/*
 * Works out how a support card grows: the spline that turns a level ratio into a value, the caps
 * and gold of its limit breaks, and the prices of levelling up and selling. The curve side uses a
 * matrix inverted beforehand, so slopes give second derivatives and these give the cubic of one
 * segment. The price side sums table rows into a Price that merges equal items. All functions work
 * from their arguments alone.
 */
#include "schema/Growth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "schema/records/CharacterRecords.h"

namespace AppDbTable {
namespace {

constexpr int COEF_NUM = 8;
constexpr int INNER_KNOTS = COEF_NUM - 1;

/// The last knot really is 0, not 1.4. Every card's values depend on it, and INV_UMAT was worked out for it.
constexpr double XJ[COEF_NUM + 1] = {-0.2, 0.0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 0.0};

/// The inverse of the spline's tridiagonal matrix over XJ.
constexpr double INV_UMAT[INNER_KNOTS][INNER_KNOTS] = {
    {1.339745734, -0.358982937, 0.096186015, -0.025761124, 0.006858481, -0.0016728, -0.00016728},
    {-0.358982937, 1.43593175, -0.384744062, 0.103044496, -0.027433924, 0.006691201, 0.00066912},
    {0.096186015, -0.384744062, 1.442790231, -0.386416862, 0.102877216, -0.025092004, -0.0025092},
    {-0.025761124, 0.103044496, -0.386416862, 1.442622951, -0.384074941, 0.093676815, 0.009367681},
    {0.006858481, -0.027433924, 0.102877216, -0.384074941, 1.433422549, -0.349615256, -0.034961526},
    {-0.0016728, 0.006691201, -0.025092004, 0.093676815, -0.349615256, 1.304784209, 0.130478421},
    {-0.00016728, 0.00066912, -0.0025092, 0.009367681, -0.034961526, 0.130478421, -0.486952158},
};

constexpr double ROUNDING = 10'000'000;

// The curve relies on the zero: it asks for a coefficient at index 8, one past the last, as the
// value at the last knot.
template <class Value, size_t SIZE>
Value ElementOrZero(const std::array<Value, SIZE>& values, int index) {
    return index >= 0 && index < static_cast<int>(SIZE) ? values[static_cast<size_t>(index)] : Value();
}

/// From knot `j` to the next.
double GetSlope(const GrowthCurveRecord& curve, int j) {
    return (GetGrowthCoef(curve, j + 1) - GetGrowthCoef(curve, j)) / (XJ[j + 1] - XJ[j]);
}

/// At knot `i + 1`.
double GetSecondDerivative(const GrowthCurveRecord& curve, int i) {
    double sum = 0;
    // The last knot has no row in the matrix: a natural spline does not bend at its ends.
    if (i == INNER_KNOTS) return sum;
    // Each term is six times the change of slope at knot `k + 1`, the right side of the spline's
    // equations; row `i` of the inverse turns them into the solution.
    for (int k = 0; k < INNER_KNOTS; ++k) sum += INV_UMAT[i][k] * (6 * (GetSlope(curve, k + 1) - GetSlope(curve, k)));
    return sum;
}

} // namespace

double GetGrowthCoef(const GrowthCurveRecord& curve, int index) {
    return ElementOrZero(std::array{curve.coef1, curve.coef2, curve.coef3, curve.coef4, curve.coef5, curve.coef6,
                                    curve.coef7, curve.coef8},
                         index);
}

double EvaluateGrowthCurve(const GrowthCurveRecord& curve, double level_ratio) {
    // Finds the segment by its left knot, searching from the right. A ratio equal to a knot
    // belongs to the segment before it: 0.4 stops at knot 2, which stands at 0.2, and 0.5 at knot
    // 3. Ratios of 0 and below use knot 1, whose cubic is carried on to the left.
    int knot = INNER_KNOTS;
    while (knot > 1 && !(level_ratio > XJ[knot])) --knot;

    const double width = XJ[knot + 1] - XJ[knot];
    const double bend = GetSecondDerivative(curve, knot - 1);
    const double next_bend = GetSecondDerivative(curve, knot);
    const double linear = GetSlope(curve, knot) - width * (2 * bend + next_bend) / 6;
    const double cubic = (next_bend - bend) / (6 * width);
    const double t = level_ratio - XJ[knot];
    const double value = GetGrowthCoef(curve, knot) + linear * t + bend / 2 * t * t + cubic * t * t * t;
    return std::round(value * ROUNDING) / ROUNDING;
}

int GetCardLevelCap(const SupportCardRecord& card, int lb_num) {
    // An lb_num of 1 reads level_max_lb0, and 7 is past the end and gives 0.
    if (lb_num < 1) return 0;
    return ElementOrZero(std::array{card.level_max_lb0, card.level_max_lb1, card.level_max_lb2, card.level_max_lb3,
                                    card.level_max_lb4, card.level_max_lb5},
                         lb_num - 1);
}

int GetCardLimitBreakGold(const SupportCardRecord& card, int lb_num) {
    if (lb_num < 1) return 0;
    return ElementOrZero(
        std::array{card.lb_cost_gold1, card.lb_cost_gold2, card.lb_cost_gold3, card.lb_cost_gold4, card.lb_cost_gold5},
        lb_num - 1);
}

void Price::AddItem(int kind, int id, int amount) {
    if (kind == 0) return;
    const auto same =
        std::ranges::find_if(items, [&](const ItemAmount& item) { return item.kind == kind && item.id == id; });
    if (same == items.end()) {
        items.push_back({kind, id, amount});
    } else {
        same->amount += amount;
    }
}

Price GetLevelUpPrice(const GrowthStand& stand, int level_up, std::span<const GrowthCostRecord> steps) {
    if (level_up <= 0 || level_up > stand.level_cap - stand.level) return {};
    // The row stored under a level pays for leaving it, so the last one needed is one below the
    // target: from 3 up 2 levels takes the rows for 3 and 4. With costs of 100 and 150 and 30
    // experience paid, the gold is 220.
    const int last_level = stand.level + level_up - 1;
    // The experience already earned counts against the steps that are paid for, and only when there are some.
    Price price{.gold = -stand.exp};
    bool pays_a_step = false;
    for (int level = stand.level; level <= last_level; ++level) {
        const auto step = std::ranges::find_if(steps, [&](const GrowthCostRecord& each) {
            return each.growth_cost_type == stand.cost_type && each.level == level;
        });
        // A level without a row adds nothing and doesn't end the climb.
        if (step == steps.end()) continue;
        pays_a_step = true;
        price.gold += step->next_cost;
        for (const auto& [kind, id, amount] :
             {std::array{step->next_item_kind1, step->next_item_id1, step->next_item_amount1},
              std::array{step->next_item_kind2, step->next_item_id2, step->next_item_amount2},
              std::array{step->next_item_kind3, step->next_item_id3, step->next_item_amount3},
              std::array{step->next_item_kind4, step->next_item_id4, step->next_item_amount4},
              std::array{step->next_item_kind5, step->next_item_id5, step->next_item_amount5}}) {
            price.AddItem(kind, id, amount);
        }
    }
    return pays_a_step ? price : Price{};
}

Price GetCardSalePrice(const SupportCardRecord& card, int lb_num, int level) {
    // At lb_num 3 and level 20, with 100 gold per card and 5 per level, that is 300 + 100 = 400.
    // The item amount is not multiplied by either.
    Price price{.gold = lb_num * card.sl_gold_per_card + level * card.sl_gold_per_level};
    price.AddItem(card.sl_item_kind, card.sl_item_id, card.sl_item_amount);
    return price;
}

} // namespace AppDbTable
