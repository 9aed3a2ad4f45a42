#pragma once

// How support cards grow. The client shows these numbers and the server holds players to them.

namespace AppDbTable {

struct GrowthCurveRecord;
struct SupportCardRecord;

/// `coef1` for index 0; 0 from index 8 on.
double GetGrowthCoef(const GrowthCurveRecord& curve, int index);

/// The natural cubic spline through the curve's coefficients, to seven decimals.
double EvaluateGrowthCurve(const GrowthCurveRecord& curve, double level_ratio);

// `lb_num` counts from 1. Both give 0 for one that is out of range.
int GetCardLevelCap(const SupportCardRecord& card, int lb_num);
int GetCardLimitBreakGold(const SupportCardRecord& card, int lb_num);

} // namespace AppDbTable
