#pragma once

#include <span>

#include "schema/AppDataConst.h"

/// The arrows of the rules pages: each steps one rule through its choices and wraps around at both ends.
namespace RuleSteps {

/// The next battle rule in the order of the enumeration; a rule that the game lacks stays as it is.
AppDataConst::eBtlRule StepRule(AppDataConst::eBtlRule rule, int step);

/// The next time of the list. A time that the list lacks counts as its first.
int StepTime(std::span<const int> times, int time, int step);

/// The next of `count` values that start at 0.
int StepIndex(int value, int count, int step);

/// Items on or off: any item rule but none turns them off.
AppDataConst::eItemRule ToggleItems(AppDataConst::eItemRule rule);

} // namespace RuleSteps
